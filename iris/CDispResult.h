#pragma once
// The result dialog of one finding: the zone, colour and mark, and the four texts from the zone
// file to edit, with the products of the current product database to add to the second
// recommendation. Its texts come and go through the hand-off section [Qelo] of Analysis.ini;
// "Add to report" writes the edited texts back there, Cancel writes nothing.
#include "controls/CVXPListCtrl.h"
#include "core/CIni.h"
#include "platform/image/FreeImageBitmap.h"
#include "platform/ui/CDialog.h"

struct SharedState;

class CDispResult : public CDialog
{
    Q_OBJECT
public:
    // The hand-off file, the language file and the data folder come from the shared state;
    // parent is the analysis dialog, whose owner is the main window.
    explicit CDispResult(SharedState& state, QWidget* parent = nullptr);
    ~CDispResult() override;

    void FillProductList();
    // Appends the product of row m_nLastProduct to the second recommendation.
    void AppendProduct();
    // Paints the organ picture fitted into the frame's rectangle, on white.
    void PaintOrganPicture(QPainter& painter, const QRect& frame) const;

    QString m_strFindingHeader;
    QString m_strSymptom;
    QString m_strResult;
    QString m_strRecommend;
    QString m_strRecommend1;
    QString m_strWarning;

    CIni m_iniData; // the hand-off file
    CIni m_iniLanguage;
    int m_nLanguage = 0;
    QString m_strProductFolder; // the product database folder, ending in "/"
    int m_nLastProduct = -1;
    QString m_strOrganPicture;
    FreeImageBitmap m_pOrganPicture;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void UpdateData(bool saveAndValidate);
    void OnProductClick(const Notification& notification);
    void OnProductKeyDown(const Notification& notification);
    void OnUndoAddProduct();
    void PlaceBesideMainWindow();
    void FitProductColumns();
    QString Say(const char* key) const;

    SharedState& m_state;
    CVXPListCtrl* m_listProducts = nullptr;
    QString m_strProductList;
};
