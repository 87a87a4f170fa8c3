#pragma once
// Where the characters of a value land when a text that holds it is laid out, to tell whether the
// bidirectional algorithm has kept the value in its own order.
#include <QString>
#include <Qt>

class QTextDocument;

// The characters of data, taken where data first stands in text, in the order they show from
// left to right when text is laid out as one line running in the paragraph direction (a label
// takes the direction of its text's first letter, a text drawn by a widget of its own that of
// the widget), with "|" where other text shows between two of them. A Latin value that keeps its
// order comes back as it is. Empty when text does not hold data.
QString VisualOrder(const QString& text, const QString& data, Qt::LayoutDirection paragraph);

// The same for data where it first stands in a laid-out document (a page as its view shows it).
QString VisualOrder(QTextDocument& document, const QString& data);
