#pragma once
// The text a PDF of Qt's writer gives to search and copy. Qt's writer tells a reader which
// characters each glyph stands for (the font's ToUnicode map) by the lowest code point that the
// font maps to the glyph, not by the text it drew:
// - a CJK face draws the Kangxi radical and the ideograph of the same shape with one glyph, so
//   月 (U+6708) reads as the radical ⽉ (U+2F49) and a search for a Chinese name finds nothing;
// - a shaped Arabic letter reads as its presentation form (ﻟ for ل, ﻼ for لا), and a Latin
//   ligature as one (ﬁ for fi), which no search typed on a keyboard finds.
// The mend reads each glyph as the letters it is drawn for: a radical as its ideograph (by its
// decomposition, else as the installed CJK faces draw it alike), a presentation form as its
// letters. A ligature of right-to-left letters is given in the order
// they stand on the page, as the glyphs around it are, so a reader that turns the line round
// reads it as typed. Only the maps change; every other byte of the file stays, its cross-reference
// table moved to the maps' new lengths.
#include <QByteArray>
#include <QString>

// The letters one glyph is read as, for the code point that Qt's writer names it by: the code
// point itself unless it is a radical that stands for an ideograph, a Latin ligature or an
// Arabic presentation form (in the order its letters stand on the page).
QString PdfGlyphText(char32_t named);

// The PDF with its glyph maps mended; the bytes as they were when they are not a PDF as Qt's
// writer writes it (one cross-reference table, maps as plain streams).
QByteArray MendPdfTextMaps(const QByteArray& pdf);

// The PDF file mended in place (a new file renamed over it); false when it cannot be read or
// written, true also when there was nothing to mend.
bool MendPdfTextMapsOf(const QString& pdfPath);
