#pragma once
// The window of one tip: plain or rich text on a coloured background with a thin border,
// wrapped at a maximum width, shown below and right of a screen point without taking the focus.
#include <QColor>
#include <QWidget>
#include <memory>

class QTextDocument;

class TipWindow : public QWidget
{
public:
    TipWindow();
    ~TipWindow() override;

    void SetBackground(const QColor& colour) { m_background = colour; }
    // Widest the tip may grow before its text wraps; 0 for no limit.
    void SetMaxWidth(int pixels) { m_maxWidth = pixels; }

    // Lays the text out and shows the window near the point (kept on the point's screen).
    void ShowText(const QPoint& globalPos, const QString& text, Qt::TextFormat format);
    const QString& Text() const { return m_text; }
    const QTextDocument& Document() const { return *m_doc; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<QTextDocument> m_doc;
    QString m_text;
    QColor m_background;
    int m_maxWidth = 0;
};
