/*
 * Watches each tool widget through an event filter. A mouse move records the pointer and the
 * hovered tool and restarts a single-shot timer, whose timeout calls Show. Show asks for the
 * tool's text and opens one shared TipWindow, made on first use. While a tip is up, each move asks
 * for the text again and hides or redraws the tip at once. Leaving, hiding, clicking or turning
 * the wheel hides it, and Show checks every switch again because any of them may change during the
 * delay.
 */
#include "platform/tooltip/TipControl.h"

#include "platform/tooltip/TipWindow.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>

namespace {

constexpr char kToolProperty[] = "qelovanTipTool";

} // namespace

TipControl::TipControl(QObject* parent)
    : QObject(parent)
    , m_background(255, 255, 225)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &TipControl::Show);
}

// Removes the filter only from tools still alive; the QPointer of a destroyed tool reads null.
TipControl::~TipControl()
{
    for (const Tool& tool : m_tools) {
        if (tool.widget)
            tool.widget->removeEventFilter(this);
    }
}

void TipControl::AddTool(QWidget* tool, const QString& text)
{
    AddTool(tool, text, nullptr);
}

void TipControl::AddTool(QWidget* tool, TextAt text)
{
    AddTool(tool, QString(), std::move(text));
}

void TipControl::AddTool(QWidget* widget, const QString& text, TextAt textAt)
{
    if (!widget)
        return;
    // Adding a known widget only replaces its text source; its active flag and its filter stay as
    // they were.
    if (Tool* tool = Find(widget)) {
        tool->text = text;
        tool->textAt = std::move(textAt);
        return;
    }
    m_tools.push_back({ widget, text, std::move(textAt), true });
    // The property marks the widget for IsTool, so code that has only the widget can tell.
    widget->setProperty(kToolProperty, true);
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
}

bool TipControl::IsTool(const QWidget* widget)
{
    return widget && widget->property(kToolProperty).toBool();
}

bool TipControl::SetToolActive(QWidget* widget, bool active)
{
    Tool* tool = Find(widget);
    if (!tool)
        return false;
    tool->active = active;
    // Only the tool under the pointer needs its tip hidden or started now.
    if (m_hovered != widget)
        return true;
    if (!active) {
        m_timer.stop();
        if (m_window)
            m_window->hide();
    } else if (!IsShown() && m_active) {
        // Switched on under a resting pointer: the tip still comes.
        m_timer.start(m_delay);
    }
    return true;
}

void TipControl::Refresh(QWidget* widget)
{
    if (widget && m_hovered == widget && IsShown())
        Show();
}

void TipControl::Activate(bool active)
{
    m_active = active;
    if (!active) {
        m_timer.stop();
        if (m_window)
            m_window->hide();
    }
}

void TipControl::Pop()
{
    if (m_window)
        m_window->hide();
    if (m_hovered && m_active)
        m_timer.start(m_delay);
}

bool TipControl::IsShown() const
{
    return m_window && m_window->isVisible();
}

QString TipControl::ShownText() const
{
    return IsShown() ? m_window->Text() : QString();
}

// The null check keeps a null argument from matching a tool whose widget has been destroyed, since
// that QPointer also reads null.
TipControl::Tool* TipControl::Find(const QObject* widget)
{
    const auto it = std::find_if(m_tools.begin(), m_tools.end(),
        [widget](const Tool& t) { return widget && t.widget == widget; });
    return it == m_tools.end() ? nullptr : &*it;
}

QString TipControl::TextOf(const Tool& tool, const QPoint& pos) const
{
    return tool.textAt ? tool.textAt(pos) : tool.text;
}

void TipControl::Show()
{
    Tool* tool = Find(m_hovered);
    // Checked again here because the switches or the hovered tool can change while the timer runs.
    if (!m_active || !tool || !tool->active)
        return;
    const QString text = TextOf(*tool, tool->widget->mapFromGlobal(m_globalPos));
    if (text.isEmpty()) {
        if (m_window)
            m_window->hide();
        return;
    }
    if (!m_window)
        m_window = std::make_unique<TipWindow>();
    m_window->SetBackground(m_background);
    m_window->SetMaxWidth(m_maxWidth);
    m_window->setFont(m_hasFont ? m_font : tool->widget->font());
    m_window->ShowText(m_globalPos, text, m_format);
}

bool TipControl::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove: {
        Tool* tool = Find(watched);
        if (!tool)
            break;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The pointer and hovered tool are recorded even for an inactive tool, so switching it on
        // later shows the tip where the pointer rests.
        m_globalPos = mouse->globalPosition().toPoint();
        m_hovered = tool->widget;
        if (!m_active || !tool->active)
            break;
        if (IsShown()) {
            // Follows the text under the pointer: a cell or a changed text shows at once.
            const QString text = TextOf(*tool, mouse->position().toPoint());
            if (text.isEmpty())
                m_window->hide();
            else if (text != m_window->Text())
                Show();
        } else {
            // The delay counts from the last move: a tip waits for the pointer to rest.
            m_timer.start(m_delay);
        }
        break;
    }
    case QEvent::Leave:
    case QEvent::Hide:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        // Only events of the hovered tool end its tip. Leave and Hide also forget the tool, while
        // after a press or a wheel turn it stays hovered, so Pop or the next move can start the
        // delay again.
        if (m_hovered == watched) {
            m_timer.stop();
            if (m_window)
                m_window->hide();
            if (event->type() == QEvent::Leave || event->type() == QEvent::Hide)
                m_hovered = nullptr;
        }
        break;
    default:
        break;
    }
    // Never consumes the event; the tool still gets it.
    return false;
}
