#pragma once
// The text that readers find in a PDF of Qt's writer, for search and copy. The writer names each
// glyph in its font's map (ToUnicode) by the lowest code point that the face maps to the glyph,
// not by the text drawn: 户 reads as 戶 where a face draws both alike, a ligature or a joined
// Arabic letter as a presentation form or as nothing. MendPdfTextMaps writes the file again from
// what was drawn (DrawnText.h), for both kinds of reader:
// - each font's map names each glyph by the characters it stood for on its own, in their
//   logical order; a reader that takes characters in the order written (MuPDF) reads that;
// - each line's runs are written in their logical order, where the layout draws them in the
//   order they stand on the line;
// - where a drawing of a glyph stands for other text than its map says (a letter with its marks,
//   a glyph drawn for two texts, a glyph of a right-to-left run), the drawing is given its text
//   as marked content (ActualText) for a reader that places characters by where they are drawn
//   and turns right-to-left stretches round (poppler), in the order it finds them, with marks
//   of direction where it would take a colon or a blank for part of a left-to-right word.
// Only the maps and the pages' content change; the cross-reference table moves with them, each of
// its entries checked to land on its object. A file that is not as expected (not Qt's writer's,
// a table in more than one section, glyphs other than those drawn, a font other than the face
// drawn) is left as it is, and the run log is told why (platform/notes).
#include "platform/webview/DrawnText.h"

#include <QByteArray>
#include <QString>

// The PDF with its glyph maps written from what was drawn on its pages, in the order drawn; the
// bytes as they were when they are not a PDF as Qt's writer writes it or do not hold that text.
QByteArray MendPdfTextMaps(const QByteArray& pdf, const DrawnText& drawn);

// Whether the bytes are a whole PDF as Qt's writer writes one: its cross-reference table, in one
// section, read whole, each of its entries landing on its object.
bool IsWholePdf(const QByteArray& pdf);
