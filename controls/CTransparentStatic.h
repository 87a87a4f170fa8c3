#pragma once
// A static text drawn straight onto its parent's background (nothing erased), optionally on a
// rounded rectangle of a colour of its own. The text follows the label's alignment, laid out in
// its own direction on that side (platform/text/OwnDirection.h): a vertically centred text is one
// line; with an ellipsis style (SS_ENDELLIPSIS, SS_PATHELLIPSIS, SS_WORDELLIPSIS) it shows the one
// line of EllipsisLine (platform/ui/CStatic.h); otherwise it wraps when the label wraps.
#include <QColor>
#include <QLabel>

class CTransparentStatic : public QLabel
{
    Q_OBJECT
public:
    explicit CTransparentStatic(QWidget* parent = nullptr);

    // Switches the rounded background on or off; the owner repaints.
    void SetRoundRect(bool on) { m_bRoundRect = on; }
    // Sets the rounded background's colour and repaints.
    void SetRoundRectColor(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_bRoundRect = false;
    QColor m_crRoundRect = QColor(192, 192, 192);
};
