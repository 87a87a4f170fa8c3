#pragma once
// A read-only one-line field shows data too long for it as the program's other data-bearing
// controls do: its start and "…" at its end, laid out in the text's own direction, with the
// whole text in a tooltip; Qt's edit would cut it through a letter at the field's edge. While
// the field has the focus it shows its text as Qt does, to be selected and copied from. A field
// the user can type in scrolls as before. A field that shows tips of its own (a tooltip edit)
// gets no second one.
class QLineEdit;

// From now on, for as long as the edit is read-only; calling it again does nothing more.
void EndLongDataInEllipsis(QLineEdit* edit);
