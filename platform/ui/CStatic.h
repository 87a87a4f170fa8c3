#pragma once
// The plain static control: a text (mnemonics taken out unless SS_NOPREFIX, never read as rich
// text), or a picture area (SS_*FRAME, SS_*RECT, SS_BITMAP, SS_ICON) that a dialog draws into
// through a paint handler. Without SS_NOTIFY it lets the mouse through to its dialog, as a
// Windows static does, so a dialog sees the mouse over its picture areas.
#include <QLabel>
#include <functional>

class QPainter;

class CStatic : public QLabel {
    Q_OBJECT
public:
    explicit CStatic(QWidget* parent = nullptr);

    void SetBitmap(const QPixmap& picture);
    QPixmap GetBitmap() const { return m_picture; }

    // Drawing of the dialog's own, over the control's contents and under its frame, in the
    // control's coordinates. Ask for it with update().
    using PaintHandler = std::function<void(QPainter& painter, const QRect& client)>;
    void SetPaintHandler(PaintHandler handler);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
    PaintHandler m_paint;
};
