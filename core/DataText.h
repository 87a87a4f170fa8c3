#pragma once
// Data in a sentence of the language file. A path, file name, number, date, name, phone number,
// address or measure placed into a translated text is set apart as a unit of its own, so that in
// a right-to-left sentence the bidirectional algorithm keeps the value's characters in their own
// order: without it "001/004/iris/bulk11.jpg" shows as "iris/bulk11.jpg/001/004" in an Arabic
// line and "+44 20 7946 0321" as "0321 7946 20 44+".
//
// The marks are Unicode's isolates (U+2066 or U+2068 ... U+2069): nothing of the value mixes
// with the words around it. They take no room and show nothing, so every language gets them;
// they are for what is shown, never for what is stored, compared or logged. Each line of a value
// is isolated on its own (a line break ends an isolate anyway); empty lines stay without marks.
#include <QString>

// Paths, file names, numbers, measures, dates and phone numbers: left to right, as they are
// written in every language; a folder with an Arabic name does not turn a path around.
QString IsolatedData(const QString& value);

// Names, addresses, words and typed texts: in the direction of their own first letter, so a
// Latin name reads left to right in an Arabic sentence and an Arabic one right to left in any.
QString IsolatedText(const QString& value);
