#pragma once
// The logo dialog: chooses, removes, enables or disables the report logo of the current product
// database. Only the logged-in administrator changes it; anyone else sees it as it stands.
#include "platform/ui/CDialog.h"

#include <QImage>

struct SharedState;

class CAddLogo : public CDialogEx
{
    Q_OBJECT
public:
    explicit CAddLogo(SharedState& state, QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnImportLogo();
    void OnRemoveLogo();
    // The preview's area in the screen's pixels, which a logo is read no larger than.
    QSize PreviewArea() const;
    void DrawPreview(QPainter& painter, const QRect& frame) const;

    SharedState& m_state;
    QString m_strLogoPath; // the picture shown, empty for none
    QImage m_imgPreview; // the picture of m_strLogoPath, null when it has none
    bool m_bRemoved = false; // "X" was pressed
};
