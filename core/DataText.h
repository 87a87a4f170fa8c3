#pragma once
// Data in a sentence of the language file. A path, file name, number, date, name, phone number,
// address or measure placed into a translated text is set apart as a unit of its own, so that in
// a right-to-left sentence the bidirectional algorithm keeps the value's characters in their own
// order: without it "001/004/iris/bulk11.jpg" shows as "iris/bulk11.jpg/001/004" in an Arabic
// line and "+44 20 7946 0321" as "0321 7946 20 44+".
//
// The marks are Unicode's first-strong isolate (U+2068) and pop directional isolate (U+2069):
// the value reads in the direction of its own first letter (a Latin path left to right, an Arabic
// name right to left), and nothing of it mixes with the words around it. They take no room and
// show nothing, so every language gets them; they are for what is shown, never for what is
// stored, compared or logged.
#include <QString>

// The value with each of its lines isolated on its own (a line break ends an isolate anyway, and
// each line then takes the direction of its own first letter); empty lines stay without marks.
QString IsolatedData(const QString& value);
