#pragma once
// Popup menus with command ids, built as on Windows and shown at a screen point. Showing goes
// through the prompt answerer (Prompts.h), so tests answer menus as they answer message boxes.
#include <QPoint>
#include <QString>
#include <vector>

class QWidget;

// Item flags.
constexpr unsigned MF_STRING = 0x0000;
constexpr unsigned MF_ENABLED = 0x0000;
constexpr unsigned MF_UNCHECKED = 0x0000;
constexpr unsigned MF_BYCOMMAND = 0x0000;
constexpr unsigned MF_GRAYED = 0x0001;
constexpr unsigned MF_DISABLED = 0x0002;
constexpr unsigned MF_CHECKED = 0x0008;
constexpr unsigned MF_BYPOSITION = 0x0400;
constexpr unsigned MF_SEPARATOR = 0x0800;

// TrackPopupMenu flags.
constexpr unsigned TPM_LEFTALIGN = 0x0000;
constexpr unsigned TPM_TOPALIGN = 0x0000;
constexpr unsigned TPM_LEFTBUTTON = 0x0000;
constexpr unsigned TPM_RIGHTBUTTON = 0x0002;
constexpr unsigned TPM_CENTERALIGN = 0x0004;
constexpr unsigned TPM_RIGHTALIGN = 0x0008;
constexpr unsigned TPM_VCENTERALIGN = 0x0010;
constexpr unsigned TPM_BOTTOMALIGN = 0x0020;
constexpr unsigned TPM_NONOTIFY = 0x0080;
constexpr unsigned TPM_RETURNCMD = 0x0100;

class CMenu
{
public:
    struct Item
    {
        unsigned flags = MF_STRING; // MF_SEPARATOR, MF_CHECKED, MF_GRAYED, MF_DISABLED
        int id = 0;
        QString text; // "&" marks the mnemonic; text after a tab is shown as a shortcut
    };

    bool CreatePopupMenu();
    bool DestroyMenu();
    bool IsMenu() const { return m_created; }

    bool AppendMenu(unsigned flags, int id = 0, const QString& text = QString());
    // Inserts before the item named by position (MF_BYPOSITION) or command id; a position past
    // the end appends.
    bool InsertMenu(unsigned position, unsigned flags, int id = 0, const QString& text = QString());
    bool DeleteMenu(unsigned position, unsigned flags);
    // Return the item's previous state (MF_CHECKED / MF_UNCHECKED, MF_ENABLED / MF_GRAYED /
    // MF_DISABLED), or 0xFFFFFFFF when there is no such item.
    unsigned CheckMenuItem(unsigned item, unsigned check);
    unsigned EnableMenuItem(unsigned item, unsigned enable);
    unsigned GetMenuState(unsigned item, unsigned flags) const;
    int GetMenuItemCount() const;
    // 0 for a separator, -1 for no item.
    int GetMenuItemID(int position) const;
    QString GetMenuString(unsigned item, unsigned flags) const;
    const std::vector<Item>& Items() const { return m_items; }

    // Shows the menu at a screen point. With TPM_RETURNCMD it returns the chosen command (0 when
    // the menu was dismissed); otherwise the chosen command goes to the owner dialog (the nearest
    // CDialog at or above owner) once the menu has closed, and the result is nonzero.
    int TrackPopupMenu(unsigned flags, int x, int y, QWidget* owner);

private:
    Item* Find(unsigned item, unsigned flags);
    const Item* Find(unsigned item, unsigned flags) const;

    bool m_created = false;
    std::vector<Item> m_items;
};

// An application-wide filter that makes every popup menu ignore double clicks. The program
// installs it once at start; calling it again does nothing.
void InstallMenuDoubleClickFilter();
