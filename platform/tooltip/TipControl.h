#pragma once
// The tooltip control of a window: tools are widgets whose tip appears once the pointer has
// rested on them for the delay, stays while the pointer rests or moves within the tool, and goes
// when the pointer leaves, a button is pressed or the text becomes empty. Tips show whether or not
// the program is active. A tool's text is fixed or answered at the pointer's position.
#include <QColor>
#include <QFont>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

class QWidget;
class TipWindow;

class TipControl : public QObject
{
public:
    // The tip text at a point of the tool (the tool's coordinates); empty for no tip.
    using TextAt = std::function<QString(const QPoint& pos)>;

    explicit TipControl(QObject* parent = nullptr);
    ~TipControl() override;

    // A tool with a fixed text, or with a text asked for whenever a tip is due or the pointer
    // moves under a shown one. Adding a tool again replaces its text. The tool gets mouse tracking.
    void AddTool(QWidget* tool, const QString& text);
    void AddTool(QWidget* tool, TextAt text);
    // False when the widget is not a tool. Switching on the tool under the pointer shows its
    // tip after the delay, without waiting for the pointer to move.
    bool SetToolActive(QWidget* tool, bool active);
    // Shows the tool's present text when its tip is on screen.
    void Refresh(QWidget* tool);

    // Whether a tooltip control shows the widget's tips: whatever else would give the widget a
    // tip leaves it to that one.
    static bool IsTool(const QWidget* widget);

    // Switches every tool's tip on or off; off hides a shown tip.
    void Activate(bool active);

    void SetDelay(int ms) { m_delay = ms; }
    void SetMaxTipWidth(int pixels) { m_maxWidth = pixels; }
    void SetTipBkColor(const QColor& colour) { m_background = colour; }
    // Tips take this font; without one, the tool's own.
    void SetFont(const QFont& font)
    {
        m_font = font;
        m_hasFont = true;
    }
    void SetTextFormat(Qt::TextFormat format) { m_format = format; }

    // Hides a shown tip; while the pointer stays on the tool, it comes back after the delay.
    void Pop();

    // The tip on screen, for checks: shown or not, and its text.
    bool IsShown() const;
    QString ShownText() const;
    const TipWindow* Window() const { return m_window.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Tool
    {
        QPointer<QWidget> widget;
        QString text;
        TextAt textAt;
        bool active = true;
    };

    Tool* Find(const QObject* widget);
    QString TextOf(const Tool& tool, const QPoint& pos) const;
    void Show();
    void AddTool(QWidget* tool, const QString& text, TextAt textAt);

    std::vector<Tool> m_tools;
    std::unique_ptr<TipWindow> m_window;
    QTimer m_timer;
    QPointer<QWidget> m_hovered;
    QPoint m_globalPos;
    QColor m_background;
    QFont m_font;
    Qt::TextFormat m_format = Qt::PlainText;
    int m_delay = 500;
    int m_maxWidth = 0;
    bool m_active = true;
    bool m_hasFont = false;
};
