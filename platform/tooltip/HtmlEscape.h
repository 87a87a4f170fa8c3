#pragma once
// Texts that go into tip markup: escaped so that a name, a path or a product text can never add
// markup of its own or leave an attribute value.
#include <QString>

// & < > " and ' as entities; safe in element text and in attribute values of either quote.
QString HtmlEscape(const QString& text);

// HtmlEscape, with each line break (CR LF, LF or a lone CR) shown as "<br/>".
QString HtmlEscapeLines(const QString& text);
