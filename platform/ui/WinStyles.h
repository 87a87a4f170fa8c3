/*
 * Some of these groups are single flags. Others are small enumerations packed into a masked field,
 * which must be compared after masking. A zero-valued member is a default that shows only as the
 * absence of its group's other bits.
 */
#pragma once
// Style bits of dialog templates and controls, with the values Windows gives them, so templates
// read like the resource scripts they stand for. Only the bits that the dialogs use are here.

// Windows (dialogs and controls).
constexpr unsigned WS_POPUP = 0x80000000;
constexpr unsigned WS_CHILD = 0x40000000;
// Templates only: the control starts hidden (resource scripts write NOT WS_VISIBLE).
constexpr unsigned WS_HIDDEN = 0x20000000;
constexpr unsigned WS_VISIBLE = 0x10000000;
constexpr unsigned WS_DISABLED = 0x08000000;
// WS_CAPTION is WS_BORDER | WS_DLGFRAME, so style & WS_CAPTION is nonzero with either bit alone. A
// caption needs both: (style & WS_CAPTION) == WS_CAPTION.
constexpr unsigned WS_CAPTION = 0x00C00000;
constexpr unsigned WS_BORDER = 0x00800000;
constexpr unsigned WS_DLGFRAME = 0x00400000;
constexpr unsigned WS_VSCROLL = 0x00200000;
constexpr unsigned WS_HSCROLL = 0x00100000;
constexpr unsigned WS_SYSMENU = 0x00080000;
constexpr unsigned WS_THICKFRAME = 0x00040000;
constexpr unsigned WS_GROUP = 0x00020000;
constexpr unsigned WS_TABSTOP = 0x00010000;
// These two share their bits with WS_GROUP and WS_TABSTOP. Which meaning a bit has depends on
// whether a window with a caption or a control carries it.
constexpr unsigned WS_MINIMIZEBOX = 0x00020000;
constexpr unsigned WS_MAXIMIZEBOX = 0x00010000;

// Dialogs.
constexpr unsigned DS_MODALFRAME = 0x0080;
constexpr unsigned DS_SETFONT = 0x0040;
constexpr unsigned DS_CONTROL = 0x0400;
constexpr unsigned DS_CENTER = 0x0800;

// Buttons.
constexpr unsigned BS_PUSHBUTTON = 0x0000;
constexpr unsigned BS_DEFPUSHBUTTON = 0x0001;
constexpr unsigned BS_CHECKBOX = 0x0002;
constexpr unsigned BS_AUTOCHECKBOX = 0x0003;
constexpr unsigned BS_RADIOBUTTON = 0x0004;
constexpr unsigned BS_AUTORADIOBUTTON = 0x0009;
constexpr unsigned BS_OWNERDRAW = 0x000B;
// Button types are numbers, not flags. BS_AUTORADIOBUTTON (0x9) & BS_DEFPUSHBUTTON (0x1) is
// nonzero, so a test of single bits would call an auto radio button a default push button.
constexpr unsigned BS_TYPEMASK = 0x000F;
constexpr unsigned BS_LEFTTEXT = 0x0020;
constexpr unsigned BS_MULTILINE = 0x2000;
constexpr unsigned BS_NOTIFY = 0x4000;
constexpr unsigned BS_FLAT = 0x8000;

// Statics.
constexpr unsigned SS_LEFT = 0x0000;
constexpr unsigned SS_CENTER = 0x0001;
constexpr unsigned SS_RIGHT = 0x0002;
constexpr unsigned SS_ICON = 0x0003;
constexpr unsigned SS_BLACKRECT = 0x0004;
constexpr unsigned SS_GRAYRECT = 0x0005;
constexpr unsigned SS_WHITERECT = 0x0006;
constexpr unsigned SS_BLACKFRAME = 0x0007;
constexpr unsigned SS_GRAYFRAME = 0x0008;
constexpr unsigned SS_WHITEFRAME = 0x0009;
constexpr unsigned SS_LEFTNOWORDWRAP = 0x000C;
constexpr unsigned SS_OWNERDRAW = 0x000D;
constexpr unsigned SS_BITMAP = 0x000E;
constexpr unsigned SS_ETCHEDFRAME = 0x0012;
// The mask is five bits wide because SS_ETCHEDFRAME (0x12) lies above 0xF.
constexpr unsigned SS_TYPEMASK = 0x001F;
constexpr unsigned SS_NOPREFIX = 0x0080;
constexpr unsigned SS_NOTIFY = 0x0100;
constexpr unsigned SS_CENTERIMAGE = 0x0200;
constexpr unsigned SS_SUNKEN = 0x1000;
constexpr unsigned SS_ENDELLIPSIS = 0x4000;
constexpr unsigned SS_PATHELLIPSIS = 0x8000;
constexpr unsigned SS_WORDELLIPSIS = 0xC000;
// SS_WORDELLIPSIS sets both bits, so it contains SS_ENDELLIPSIS and SS_PATHELLIPSIS. Compare
// (style & SS_ELLIPSISMASK) with one value.
constexpr unsigned SS_ELLIPSISMASK = 0xC000;

// Edits.
constexpr unsigned ES_LEFT = 0x0000;
constexpr unsigned ES_CENTER = 0x0001;
constexpr unsigned ES_RIGHT = 0x0002;
constexpr unsigned ES_MULTILINE = 0x0004;
constexpr unsigned ES_UPPERCASE = 0x0008;
constexpr unsigned ES_PASSWORD = 0x0020;
constexpr unsigned ES_AUTOVSCROLL = 0x0040;
constexpr unsigned ES_AUTOHSCROLL = 0x0080;
constexpr unsigned ES_READONLY = 0x0800;
constexpr unsigned ES_WANTRETURN = 0x1000;
constexpr unsigned ES_NUMBER = 0x2000;

// Combo boxes.
constexpr unsigned CBS_SIMPLE = 0x0001;
constexpr unsigned CBS_DROPDOWN = 0x0002;
constexpr unsigned CBS_DROPDOWNLIST = 0x0003;
// CBS_DROPDOWNLIST (0x3) holds the bits of CBS_SIMPLE and CBS_DROPDOWN, so the type is (style &
// CBS_TYPEMASK).
constexpr unsigned CBS_TYPEMASK = 0x0003;
constexpr unsigned CBS_AUTOHSCROLL = 0x0040;
constexpr unsigned CBS_SORT = 0x0100;

// List boxes.
constexpr unsigned LBS_NOTIFY = 0x0001;
constexpr unsigned LBS_SORT = 0x0002;
constexpr unsigned LBS_MULTIPLESEL = 0x0008;
constexpr unsigned LBS_NOINTEGRALHEIGHT = 0x0100;
constexpr unsigned LBS_EXTENDEDSEL = 0x0800;

// Sliders.
constexpr unsigned TBS_HORZ = 0x0000;
constexpr unsigned TBS_VERT = 0x0002;
constexpr unsigned TBS_NOTICKS = 0x0010;
constexpr unsigned TBS_BOTH = 0x0008;

// Spin buttons.
constexpr unsigned UDS_WRAP = 0x0001;
constexpr unsigned UDS_SETBUDDYINT = 0x0002;
constexpr unsigned UDS_ALIGNRIGHT = 0x0004;
constexpr unsigned UDS_AUTOBUDDY = 0x0010;
constexpr unsigned UDS_ARROWKEYS = 0x0020;
constexpr unsigned UDS_HORZ = 0x0040;

// Progress bars.
constexpr unsigned PBS_SMOOTH = 0x0001;
constexpr unsigned PBS_VERTICAL = 0x0004;

// Date-time pickers.
constexpr unsigned DTS_SHORTDATEFORMAT = 0x0000;
constexpr unsigned DTS_UPDOWN = 0x0001;
constexpr unsigned DTS_LONGDATEFORMAT = 0x0004;
// DTS_TIMEFORMAT (0x9) includes the DTS_UPDOWN bit, so style & DTS_UPDOWN is also nonzero for a
// time picker.
constexpr unsigned DTS_TIMEFORMAT = 0x0009;
