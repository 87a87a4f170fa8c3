#pragma once
// Dialog templates as C++ data: what a resource script says about a dialog and its controls.
// The tables live in resources/, one place per dialog; this is their shape.
#include "platform/ui/WinStyles.h"

#include <QString>
#include <QStringList>
#include <vector>

// The control classes of a template. Variants (alignment, password, drop-list, report view ...)
// are style bits, as in a resource script.
enum class ControlKind {
    Button, // BS_PUSHBUTTON, BS_DEFPUSHBUTTON, BS_OWNERDRAW, BS_MULTILINE
    CheckBox, // BS_AUTOCHECKBOX, BS_CHECKBOX
    RadioButton, // BS_AUTORADIOBUTTON; WS_GROUP starts a new group
    GroupBox,
    Static, // SS_LEFT/CENTER/RIGHT text; SS_*FRAME, SS_*RECT, SS_BITMAP, SS_ICON pictures
    Edit, // ES_MULTILINE, ES_PASSWORD, ES_READONLY, ES_NUMBER, ES_WANTRETURN
    ComboBox, // CBS_DROPDOWN, CBS_DROPDOWNLIST, CBS_SORT
    ListBox, // LBS_NOTIFY, LBS_SORT
    ListCtrl, // LVS_REPORT, LVS_ICON, LVS_SINGLESEL ...
    Progress,
    Slider, // TBS_VERT
    Spin, // UDS_*
    DateTime, // DTS_*
    Custom, // a placeholder that the dialog replaces (Bind) or draws in
};

// A rectangle in dialog units.
struct DlgRect
{
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
};

struct ControlTemplate
{
    int id = 0;
    ControlKind kind = ControlKind::Static;
    // The caption; for SS_BITMAP and SS_ICON statics the Qt resource path of the picture.
    QString text;
    unsigned style = 0;
    DlgRect rect;
    // Combo boxes and list boxes: the initial items.
    QStringList items = {};
    // One-line edits and editable combo boxes: the most characters the user may type (the
    // EM_LIMITTEXT that the dialog's data exchange sets); 0 for none.
    int textLimit = 0;
};

struct DialogTemplate
{
    int id = 0;
    int cx = 0; // size in dialog units
    int cy = 0;
    QString fontName;
    int fontSize = 8; // points
    // WS_CAPTION | WS_SYSMENU (titled), WS_POPUP | WS_BORDER (thin border, no caption),
    // WS_CHILD (a page inside another window), plus WS_MINIMIZEBOX, WS_MAXIMIZEBOX,
    // WS_THICKFRAME (sizing border).
    unsigned style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    QString caption;
    std::vector<ControlTemplate> controls;

    const ControlTemplate* Find(int controlId) const
    {
        for (const ControlTemplate& control : controls)
            if (control.id == controlId)
                return &control;
        return nullptr;
    }
};
