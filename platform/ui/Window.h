#pragma once
// Window-like access to any control widget of a dialog: its control id and template style, and
// its text as Windows gives it (multi-line texts with CR LF line breaks, mnemonics included).
#include <QString>

class QWidget;

// 0 when the widget has no control id.
int GetDlgCtrlID(const QWidget* widget);
void SetDlgCtrlID(QWidget* widget, int id);

// The style bits the widget was made with (0 when none were given).
unsigned GetWindowStyle(const QWidget* widget);
void SetWindowStyle(QWidget* widget, unsigned style);

// Buttons, statics, group boxes, edits (single and multi-line), combo boxes (their edit or
// selected item), date pickers; any other widget: its window title. A button's or group box's
// caption is shown in its own direction (platform/text/OwnDirection.h); GetWindowText gives it
// back as it was set.
QString GetWindowText(const QWidget* widget);
void SetWindowText(QWidget* widget, const QString& text);

// The most characters that the user can type or paste into a one-line edit or the field of an
// editable combo box (EM_LIMITTEXT); 0 lifts the limit. A paste keeps what fits. As on Windows,
// text set with SetWindowText (SetDlgItemText) is not cut. Multi-line edits take no limit.
void SetLimitText(QWidget* edit, int maxChars);
// The limit of such a field; 0 when it has none.
int GetLimitText(const QWidget* edit);
