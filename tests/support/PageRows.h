#pragma once
// A page's text as a reader meets it, to hold a page's PDF or printed copy against its view by
// words and lines. Invisible marks (direction marks, the places of pictures) are left out and
// every word is taken in Unicode's compatibility form, so that the Arabic presentation forms a
// PDF gives back read as the letters laid out.
#include <QString>
#include <QStringList>
#include <vector>

class QTextDocument;

// Lines of words, each from left to right as they show.
using PageLines = std::vector<QStringList>;

// Every line of a laid-out document, as its view shows them.
PageLines ViewLines(QTextDocument& document);
// The rows of a PDF, page after page, top down: the words that stand at one height, from left
// to right, the lines of cells side by side together. With bands, each page's first and last
// row are left out (a printed page's header and footer).
PageLines PdfRows(const QString& pdf, bool bands = false);

// How the PDF's rows fail to read as the view's lines, described; empty when every line of the
// view stands whole, its words in its order, on one row of the PDF, and the PDF holds no other
// word. A line that holds Arabic is held to the PDF by its letters alone, without lam and alef: a
// PDF gives no text back for their ligature and splits the word where it stood.
QString Unlike(const PageLines& view, const PageLines& pdf);
