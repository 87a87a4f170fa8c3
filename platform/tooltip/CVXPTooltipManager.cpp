/*
 * Keeps the tool widgets and their texts, and gives the TipControl one callback per tool, so the
 * text is asked for each time a tip is due. The callback goes through the virtual
 * OnTooltipTextRequest. When the whole text is a single resource tag, the callback swaps it for
 * the expanded template from the Qt resources, whose field tags are filled through
 * OnFieldTextRequest. Attach records the window and gives the tips its font.
 */
#include "platform/tooltip/CVXPTooltipManager.h"

#include "platform/tooltip/HtmlEscape.h"
#include "platform/tooltip/TipControl.h"

#include <QFile>
#include <QRegularExpression>
#include <QWidget>

CVXPTooltipManager::CVXPTooltipManager()
    : m_tips(std::make_unique<TipControl>())
{
    m_tips->SetTextFormat(Qt::RichText);
    // Rich-text tips wrap at 400 pixels until SetMaxWidth changes that.
    m_tips->SetMaxTipWidth(400);
}

CVXPTooltipManager::~CVXPTooltipManager() = default;

void CVXPTooltipManager::SetDelay(int ms)
{
    m_tips->SetDelay(ms);
}

void CVXPTooltipManager::SetMaxWidth(int pixels)
{
    m_tips->SetMaxTipWidth(pixels);
}

bool CVXPTooltipManager::Attach(QWidget* window)
{
    if (!window)
        return false;
    m_window = window;
    m_tips->SetFont(window->font());
    return true;
}

bool CVXPTooltipManager::AddWindow(QWidget* window, const QString& html, bool active)
{
    if (!window)
        return false;
    // Every entry for the window is updated instead of stopping at the first, so registering it
    // again never leaves two texts. The tool is then added to the control again, which replaces
    // its callback.
    bool known = false;
    for (auto& [widget, text] : m_texts) {
        if (widget == window) {
            text = html;
            known = true;
        }
    }
    if (!known)
        m_texts.emplace_back(window, html);
    m_tips->AddTool(window, [this, window](const QPoint& pos) { return TipAt(window, pos); });
    m_tips->SetToolActive(window, active);
    return true;
}

bool CVXPTooltipManager::SetText(QWidget* window, const QString& html)
{
    for (auto& [widget, text] : m_texts) {
        if (window && widget == window) {
            text = html;
            // Refresh redraws at once only when this window's tip is on screen; otherwise the new
            // text shows on the next hover.
            m_tips->Refresh(window);
            return true;
        }
    }
    return false;
}

bool CVXPTooltipManager::EnableTip(QWidget* window, bool on)
{
    return m_tips->SetToolActive(window, on);
}

bool CVXPTooltipManager::IsTipShown() const
{
    return m_tips->IsShown();
}

QString CVXPTooltipManager::ShownTipHtml() const
{
    return m_tips->ShownText();
}

QString CVXPTooltipManager::OnTooltipTextRequest(QWidget* window, int, int)
{
    return RegisteredText(window);
}

QString CVXPTooltipManager::OnFieldTextRequest(int)
{
    return QString();
}

QString CVXPTooltipManager::RegisteredText(const QWidget* window) const
{
    for (const auto& [widget, text] : m_texts) {
        if (window && widget == window)
            return text;
    }
    return QString();
}

QString CVXPTooltipManager::TipAt(QWidget* window, const QPoint& pos)
{
    const QString text = OnTooltipTextRequest(window, pos.x(), pos.y());
    static const QRegularExpression resource(
        QStringLiteral("^\\s*<txt\\s+res\\s*=\\s*'HTML:([A-Za-z0-9_]+)'\\s*/?>\\s*$"));
    // Example: "<txt res='HTML:About_1'/>" matches and expands ":/HTML/About_1". Any other text,
    // or a tag with more text around it, is shown as it is.
    const QRegularExpressionMatch match = resource.match(text);
    return match.hasMatch() ? ExpandTemplate(match.captured(1)) : text;
}

QString CVXPTooltipManager::ExpandTemplate(const QString& name)
{
    QFile file(QStringLiteral(":/HTML/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QString page = QString::fromUtf8(file.readAll());

    static const QRegularExpression field(
        QStringLiteral("<field\\s+id\\s*=\\s*\"?(\\d+)\"?(\\s+html)?\\s*/?>"));
    QString out;
    qsizetype done = 0;
    // Copies the page between matches unchanged and replaces each field tag. A tag ending in html
    // inserts the value raw; otherwise the value is escaped, with its line breaks turned into
    // <br/>.
    for (auto it = field.globalMatch(page); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += page.mid(done, m.capturedStart() - done);
        const QString value = OnFieldTextRequest(m.captured(1).toInt());
        out += m.capturedLength(2) > 0 ? value : HtmlEscapeLines(value);
        done = m.capturedEnd();
    }
    out += page.mid(done);
    return out;
}
