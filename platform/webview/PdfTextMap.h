#pragma once
// The text a PDF of Qt's writer gives to search and copy. The writer tells a reader which
// characters each glyph stands for (each font's ToUnicode map) by the lowest code point that the
// face maps to the glyph, not by the text it drew: a face that draws two characters with one
// glyph reads as the other one (户 as 戶, 胶 as 㬵, 月 as the radical ⽉, and a radical typed on
// purpose stays one only by chance), and a glyph that no code point names (a ligature, a joined
// Arabic letter, a mark placed for its letter) reads as a presentation form or as nothing.
//
// The mend writes each map from what was drawn (DrawnText.h): each glyph reads as the characters
// of the cluster that the layout made it from. It first checks that the file holds what was
// drawn: the glyphs of every text object of every page, numbered as the writer numbers a font's
// glyphs (in the order of their first use), are the glyphs drawn, run by run, and the writer's
// own map names each glyph by a character that the face drawn draws with it. A letter drawn with
// its marks reads as one on the letter's glyph, which a reader keeps in place; where its glyph or
// a mark's is drawn elsewhere for another text, each glyph reads as its own characters, and a
// reader places a mark by where it is drawn. Where one glyph was drawn for two texts (户 and 戶
// on one page), it reads as the one drawn more often.
// Only the maps change; every other byte of the file stays, the cross-reference table moved to
// the maps' new lengths, and each of its entries is checked to land on its object. A file that
// is not as expected (not Qt's writer's, a table in more than one section, glyphs other than
// those drawn) is left as it is.
#include "platform/webview/DrawnText.h"

#include <QByteArray>
#include <QString>

// The PDF with its glyph maps written from what was drawn on its pages, in the order drawn; the
// bytes as they were when they are not a PDF as Qt's writer writes it or do not hold that text.
QByteArray MendPdfTextMaps(const QByteArray& pdf, const DrawnText& drawn);

// Whether the bytes are a whole PDF as Qt's writer writes one: its cross-reference table, in one
// section, read whole, each of its entries landing on its object.
bool IsWholePdf(const QByteArray& pdf);
