#pragma once
// HTML tips for the windows of a dialog. The owner attaches the manager to its window, registers
// windows (tools) with an HTML text (Qt rich text), and sets each one's text and switches its tip
// on and off. A derived class may answer the text itself (OnTooltipTextRequest). A text of the
// form <txt res='HTML:NAME'> lays the tip out from the program's template ":/HTML/NAME", whose
// tags <field id="N"/> are filled with OnFieldTextRequest (N): escaped, with line breaks kept,
// or as markup when the tag says <field id="N" html/>.
//
// Not a QObject, so that a list control can derive from both.
#include <QPoint>
#include <QPointer>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

class QWidget;
class TipControl;

class CVXPTooltipManager
{
public:
    CVXPTooltipManager();
    virtual ~CVXPTooltipManager();
    CVXPTooltipManager(const CVXPTooltipManager&) = delete;
    CVXPTooltipManager& operator=(const CVXPTooltipManager&) = delete;

    // Time the pointer rests before a tip shows, and the width at which its text wraps.
    void SetDelay(int ms);
    void SetMaxWidth(int pixels);

    // The window whose tools the manager serves; tips take its font.
    bool Attach(QWidget* window);
    QWidget* AttachedWindow() const { return m_window; }

    // Registers a window as a tool with a text; an inactive tool shows nothing until switched on.
    bool AddWindow(QWidget* window, const QString& html = QString(), bool active = true);
    // Both answer false for a window that is not registered.
    bool SetText(QWidget* window, const QString& html);
    bool EnableTip(QWidget* window, bool on);

    // The tip on screen, for checks.
    bool IsTipShown() const;
    QString ShownTipHtml() const;

    // The template laid out with this manager's field texts; empty when there is no template.
    QString ExpandTemplate(const QString& name);

protected:
    // The tip text for a tool at a point of it (the tool's coordinates): by default its
    // registered text. A null or empty text shows no tip.
    virtual QString OnTooltipTextRequest(QWidget* window, int x, int y);
    // A field of a template; a null text leaves the field empty.
    virtual QString OnFieldTextRequest(int field);

private:
    QString RegisteredText(const QWidget* window) const;
    QString TipAt(QWidget* window, const QPoint& pos);

    std::unique_ptr<TipControl> m_tips;
    QPointer<QWidget> m_window;
    std::vector<std::pair<QPointer<QWidget>, QString>> m_texts;
};
