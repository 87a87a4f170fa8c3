#pragma once
// Each paragraph of a multi-line edit starts on its own direction's side, as a one-line edit's
// text does: the template's alignment holds for a paragraph whose first strong letter runs left
// to right and is mirrored for one that runs right to left, so an Arabic paragraph of a
// left-aligned edit starts at the right. Qt's plain-text edit aligns every paragraph alike.
// A paragraph wider than an edit that does not wrap keeps the template's side, where the
// scroll bar reaches all of it.
class QPlainTextEdit;

// From now on, through every text set or typed; the edit's text, font and options stay. Calling
// it again on the same edit does nothing more.
void AlignParagraphsByDirection(QPlainTextEdit* edit);
