#pragma once
// Data in a sentence of the language file. A path, file name, number, date, name, phone number,
// address or measure placed into a translated text is set apart as a unit of its own, so that in
// a right-to-left sentence the bidirectional algorithm keeps the value's characters in their own
// order: without it "001/004/iris/bulk11.jpg" shows as "iris/bulk11.jpg/001/004" in an Arabic
// line and "+44 20 7946 0321" as "0321 7946 20 44+".
//
// The marks take no room and show nothing, so the program's own texts get them in every
// language; they are for what is shown, never for what is stored, compared or logged. Each line
// of a value is set apart on its own; empty lines stay without marks.
//
// Two kinds of value:
// - data (paths, file names, numbers, measures, dates, phone numbers): left to right, as they are
//   written in every language; a folder with an Arabic name does not turn a path around;
// - text (names, addresses, words, typed texts): in the direction of its own first letter, so a
//   Latin name reads left to right in an Arabic sentence and an Arabic one right to left in any.
#include <QString>

// For the program's controls: Unicode's isolates (U+2066 or U+2068 ... U+2069), which keep the
// value and the words around it from acting on each other at all.
QString IsolatedData(const QString& value);
QString IsolatedText(const QString& value);

// For report pages: Unicode's embeddings (U+202A or U+202B ... U+202C), what HTML 4 makes of a
// span with a dir attribute. They stand in the page file itself, so every reader honours them as
// written: the web page view and the PDF of a right-to-left page (Qt's rich text), every browser,
// and the PDF converter's engine, which honours no isolates.
QString EmbeddedData(const QString& value);
QString EmbeddedText(const QString& value);
