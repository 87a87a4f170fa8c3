#pragma once
// Which texts of a shown dialog do not fit their controls. Each text is laid out as Qt draws it,
// in the font of its control and the fonts that stand in for characters it lacks (a CJK font's
// line is a third taller), against the room that the control's style leaves it, as Qt lays the
// control out:
// - a push button, check box, radio button or combo box: its size less what the style adds around
//   a text when it sizes such a control for it (frame, padding, indicator, arrow); a caption of
//   one line has the control's height, a combo box's text the field's;
// - a group-box title: the frame's width, from where the style puts the title;
// - a static: where QLabel puts its text; an edit: the style's contents less the edit's own
//   margins; a button that draws itself: its rectangle inside its outline;
// - a cell of a report list: its column, on its row; where the columns were made to fill the
//   list, only the part beside its vertical scroll bar;
// - an icon's caption: its item's text room, on one line (a caption wrapped onto a second line is
//   cut by a strip made for one); in a strip (icons in one row), its line inside the strip's
//   visible height, above a horizontal scroll bar that shows.
// A text on one line must be no wider than its room and its line, from the highest ascent to the
// lowest descent of its fonts, no higher. A word-wrapped static, a multi-line text and a
// read-only text box without a scroll bar must show every line down to its baseline; any other
// box of several lines (one that scrolls) must show, without scrolling, as many lines of its text
// as it shows lines of its own font so (the lines it is made for), though a Chinese, Korean or
// Arabic line is taller, and every line whose letters show in it down to their baseline: a line
// shows without scrolling when it, the document's margin below it and the pixel Qt keeps fit in
// the box's viewport, else the box scrolls, and a line seen in part beside a scroll bar is cut. A
// one-line box lower than a line with its margins (arrows to scroll by) shows its line's ink. A
// static's line that runs right to left, or is aligned right, keeps a clear column of no ink
// inside the dialog's client edge, or the border the dialog paints there, at both edges: an
// Arabic line's final full stop stands at its left end.
//
// The program's own texts (a text of the language file or of a dialog template, or one put
// together of such texts with nothing but blanks and punctuation between them) must show whole.
// Data (names, file names, values, products, catalogue texts) may be longer than any control: it
// must show on its lines, and a line too wide for its control must end in "…" (an ellipsis
// style, a shortened combo-box field, a list cell) or be one the user scrolls along (an edit).
#include <QSet>
#include <QSize>
#include <QString>
#include <vector>

class QWidget;
struct DialogTemplate;

// The texts the program takes from a language file and from the dialog templates.
class KnownTexts
{
public:
    // Reads every value of the language file (an installed UTF-16LE file, "|" read as CR LF)
    // and every text and combo item of the dialog templates.
    KnownTexts(const QString& languageFile, const std::vector<const DialogTemplate*>& templates);

    // True when the text is one of them or is built of them.
    bool IsProgramText(const QString& text) const;

private:
    void Add(const QString& text);

    QSet<QString> m_texts;
    std::vector<QString> m_byLength; // longest first, for taking a built text apart
};

struct FitFinding
{
    int id = 0;
    QString text; // as shown, mnemonic marks taken out
    QSize needed;
    QSize available;
};

// The findings for the visible controls of a dialog that is shown, in the order of its widgets;
// a report list's cells are found under the list's id.
std::vector<FitFinding> FindUnfittingTexts(const QWidget& dialog, const KnownTexts& known);

// The list-column headers of the dialog whose text is cut in its section; the id is the list's.
std::vector<FitFinding> FindCutHeaders(const QWidget& dialog);
