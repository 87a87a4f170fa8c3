#pragma once
// The plain static control: a text (mnemonics taken out unless SS_NOPREFIX, never read as rich
// text; with an ellipsis style one line, shortened to fit: EllipsisLine; either way laid out in
// its own direction on the side the template gives it, platform/text/OwnDirection.h), or a picture
// area (SS_*FRAME, SS_*RECT, SS_BITMAP, SS_ICON) that a dialog draws into through a paint handler.
// A picture named by its file (or resource) is opened when the control is first painted (or the
// picture asked for), not when the dialog is made, as platform/image/OnDemand.h opens pictures.
// Without SS_NOTIFY it lets the mouse through to its dialog, as a Windows static does, so a dialog
// sees the mouse over its picture areas.
#include "platform/image/OnDemand.h"

#include <QLabel>
#include <functional>

class QFontMetrics;
class QPainter;

// A text as one line shows it: each line break (CR LF, CR or LF) a blank.
QString OneLineText(const QString& text);

// The one line that a static with an ellipsis style (SS_ENDELLIPSIS, SS_WORDELLIPSIS,
// SS_PATHELLIPSIS in the style) shows in the width: each line break a blank, as a Windows static
// draws a single line, and the start of the text followed by "…" where the room ends (for a path
// the start and the end around "…"). Without an ellipsis style the text as it is.
QString EllipsisLine(const QString& text, unsigned style, const QFontMetrics& metrics, int width);

class CStatic : public QLabel
{
    Q_OBJECT
public:
    explicit CStatic(QWidget* parent = nullptr);

    void SetBitmap(const QPixmap& picture);
    void SetBitmapFile(const QString& path);
    QPixmap GetBitmap() const { return m_picture.Get(); }

    // Drawing of the dialog's own, over the control's contents and under its frame, in the
    // control's coordinates. Ask for it with update().
    using PaintHandler = std::function<void(QPainter& painter, const QRect& client)>;
    void SetPaintHandler(PaintHandler handler);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintEllipsisLine();

    PixmapOnDemand m_picture;
    PaintHandler m_paint;
};
