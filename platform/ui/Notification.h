#pragma once
// What a control tells its dialog: the control id, a notification code with the values Windows
// gives them, and the details some handlers read (key of a key press, row and column of a click).
#include <QPoint>

// Buttons; menu commands arrive as BN_CLICKED (code 0) too.
constexpr int BN_CLICKED = 0;
constexpr int BN_DOUBLECLICKED = 5;
constexpr int BN_SETFOCUS = 6;
constexpr int BN_KILLFOCUS = 7;
// Statics with SS_NOTIFY.
constexpr int STN_CLICKED = 0;
constexpr int STN_DBLCLK = 1;
// Edits.
constexpr int EN_SETFOCUS = 0x0100;
constexpr int EN_KILLFOCUS = 0x0200;
constexpr int EN_CHANGE = 0x0300;
// Combo boxes.
constexpr int CBN_SELCHANGE = 1;
constexpr int CBN_DBLCLK = 2;
constexpr int CBN_SETFOCUS = 3;
constexpr int CBN_KILLFOCUS = 4;
constexpr int CBN_EDITCHANGE = 5;
// List boxes.
constexpr int LBN_SELCHANGE = 1;
constexpr int LBN_DBLCLK = 2;
constexpr int LBN_SETFOCUS = 4;
constexpr int LBN_KILLFOCUS = 5;
// Common to list controls (and other common controls).
constexpr int NM_CLICK = -2;
constexpr int NM_DBLCLK = -3;
constexpr int NM_RCLICK = -5;
constexpr int NM_SETFOCUS = -7;
constexpr int NM_KILLFOCUS = -8;
// List controls.
constexpr int LVN_ITEMCHANGED = -101;
constexpr int LVN_COLUMNCLICK = -108;
constexpr int LVN_KEYDOWN = -155;
// Sliders and spin buttons: the user moved the position (Windows sends these scroll messages to
// the dialog); Notification::value holds the new position.
constexpr int WM_HSCROLL = 0x0114;
constexpr int WM_VSCROLL = 0x0115;
// Date-time pickers.
constexpr int DTN_DATETIMECHANGE = -759;

struct Notification
{
    int id = 0; // control id
    int code = 0; // one of the codes above
    int item = -1; // list rows: the row hit, -1 for none
    int subItem = -1; // list rows: the column hit
    int key = 0; // LVN_KEYDOWN: the Qt key
    int value = 0; // WM_HSCROLL, WM_VSCROLL: the new position
    QPoint point; // clicks: where, in the control's coordinates
    unsigned newState = 0; // LVN_ITEMCHANGED: the row's LVIS_* states now
    unsigned oldState = 0; // LVN_ITEMCHANGED: and before
};
