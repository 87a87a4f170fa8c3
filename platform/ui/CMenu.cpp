/*
 * Keeps a popup menu as a vector of items that exists between CreatePopupMenu and DestroyMenu, and
 * adding items needs a created menu. Items are found by position or by command id through one
 * const Find, which the non-const overload reuses; separators hold id 0 and never match a command
 * id. TrackPopupMenu hands the menu to Prompts::PopupMenu and then either returns the choice or
 * queues it as a BN_CLICKED command to the nearest CDialog above the owner. A separate
 * application-wide filter makes every QMenu ignore double clicks.
 */
#include "platform/ui/CMenu.h"

#include "platform/ui/CDialog.h"
#include "platform/ui/Prompts.h"

#include <QApplication>
#include <QMenu>

bool CMenu::CreatePopupMenu()
{
    // A second create fails and leaves the items alone, so a created menu must be destroyed before
    // it is created again.
    if (m_created)
        return false;
    m_created = true;
    m_items.clear();
    return true;
}

bool CMenu::DestroyMenu()
{
    // Reports whether a menu existed, so a second destroy returns false.
    const bool was = m_created;
    m_created = false;
    m_items.clear();
    return was;
}

bool CMenu::AppendMenu(unsigned flags, int id, const QString& text)
{
    if (!m_created)
        return false;
    // A separator's id is stored as 0, so GetMenuItemID gives 0 for it.
    m_items.push_back({ flags, (flags & MF_SEPARATOR) ? 0 : id, text });
    return true;
}

bool CMenu::InsertMenu(unsigned position, unsigned flags, int id, const QString& text)
{
    if (!m_created)
        return false;
    // Appending is the fallback: with three items, position 5 or an unknown command id inserts as
    // the fourth item.
    auto at = m_items.end();
    if (flags & MF_BYPOSITION) {
        if (position < m_items.size())
            at = m_items.begin() + position;
    } else if (Item* item = Find(position, MF_BYCOMMAND)) {
        // Turns Find's pointer back into an iterator; nothing changes the vector between the two.
        at = m_items.begin() + (item - m_items.data());
    }
    // MF_BYPOSITION only says how the insert is placed, so the stored flags don't keep it.
    m_items.insert(at, { flags & ~MF_BYPOSITION, (flags & MF_SEPARATOR) ? 0 : id, text });
    return true;
}

bool CMenu::DeleteMenu(unsigned position, unsigned flags)
{
    Item* item = Find(position, flags);
    if (!item)
        return false;
    m_items.erase(m_items.begin() + (item - m_items.data()));
    return true;
}

CMenu::Item* CMenu::Find(unsigned item, unsigned flags)
{
    // The const_cast is sound because this overload only runs on a non-const menu.
    return const_cast<Item*>(static_cast<const CMenu*>(this)->Find(item, flags));
}

const CMenu::Item* CMenu::Find(unsigned item, unsigned flags) const
{
    if (flags & MF_BYPOSITION)
        return item < m_items.size() ? &m_items[item] : nullptr;
    // The first non-separator item with the id wins; later items with a duplicate id can't be
    // reached by command.
    for (const Item& candidate : m_items)
        if (!(candidate.flags & MF_SEPARATOR) && candidate.id == int(item))
            return &candidate;
    return nullptr;
}

unsigned CMenu::CheckMenuItem(unsigned item, unsigned check)
{
    // The check argument is also the lookup flag: CheckMenuItem(2, MF_BYPOSITION | MF_CHECKED)
    // checks the third item and returns 0 if it was unchecked.
    Item* found = Find(item, check);
    if (!found)
        return 0xFFFFFFFF;
    const unsigned previous = found->flags & MF_CHECKED;
    found->flags = (found->flags & ~MF_CHECKED) | (check & MF_CHECKED);
    return previous;
}

unsigned CMenu::EnableMenuItem(unsigned item, unsigned enable)
{
    Item* found = Find(item, enable);
    if (!found)
        return 0xFFFFFFFF;
    const unsigned previous = found->flags & (MF_GRAYED | MF_DISABLED);
    // Both bits are replaced together, so MF_ENABLED (0) clears a gray and a disable at once.
    found->flags
        = (found->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return previous;
}

unsigned CMenu::GetMenuState(unsigned item, unsigned flags) const
{
    const Item* found = Find(item, flags);
    return found ? found->flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_SEPARATOR)
                 : 0xFFFFFFFF;
}

int CMenu::GetMenuItemCount() const
{
    // The -1 tells a menu never created apart from an empty one, which gives 0.
    return m_created ? int(m_items.size()) : -1;
}

int CMenu::GetMenuItemID(int position) const
{
    if (position < 0 || size_t(position) >= m_items.size())
        return -1;
    return m_items[size_t(position)].id;
}

QString CMenu::GetMenuString(unsigned item, unsigned flags) const
{
    const Item* found = Find(item, flags);
    return found ? found->text : QString();
}

int CMenu::TrackPopupMenu(unsigned flags, int x, int y, QWidget* owner)
{
    // A menu that was never created, or one with no items, is not shown.
    if (!m_created || m_items.empty())
        return 0;
    const int chosen = Prompts::PopupMenu(owner, *this, QPoint(x, y), flags);
    if (flags & TPM_RETURNCMD)
        return chosen;
    CDialog* dialog = nullptr;
    // Walks the parent chain from owner. A null owner, or no CDialog above it, drops the choice,
    // yet the result is still 1.
    for (QWidget* w = owner; w && !dialog; w = w->parentWidget())
        dialog = qobject_cast<CDialog*>(w);
    if (chosen != 0 && dialog) {
        // As on Windows, the command arrives after the menu has gone.
        QMetaObject::invokeMethod(
            dialog, [dialog, chosen] { dialog->SendCommand(chosen, BN_CLICKED); },
            Qt::QueuedConnection);
    }
    return 1;
}

namespace {

class MenuDoubleClickFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning true consumes only double clicks aimed at a QMenu; every other event passes
        // on.
        return event->type() == QEvent::MouseButtonDblClick && qobject_cast<QMenu*>(watched);
    }
};

} // namespace

void InstallMenuDoubleClickFilter()
{
    // The static pointer turns later calls into no-ops. The filter is parented to qApp, so the
    // application deletes it. A call made before the application exists installs nothing, and a
    // later call still can.
    static MenuDoubleClickFilter* filter = nullptr;
    if (!filter && qApp) {
        filter = new MenuDoubleClickFilter(qApp);
        qApp->installEventFilter(filter);
    }
}
