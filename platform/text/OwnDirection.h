#pragma once
// Each text the program shows is laid out in its own direction: that of its first strong letter
// (left to right when it has none), as Qt lays out a label's text. The program's windows stay
// left to right in every language, so a text keeps the side of its control that the template
// gives it; only the order within it follows its direction, so that an Arabic text's closing
// period, and the ellipsis of a text cut short, stand at its end (its left), and a path placed
// after its words stands after them.
#include <QString>
#include <Qt>

// The flags with which QPainter::drawText and QStyle::drawItemText lay a text out in its own
// direction, aligned as told on the side told (a right-to-left text does not mirror it).
int OwnDirectionFlags(const QString& text, Qt::Alignment alignment);

// For a text that Qt lays out in its widget's direction with no way to be told otherwise (a
// menu's items, a list's items, a drop-down list's field): a right-to-left text set apart between
// the marks that give it its own direction. Any other text, empty included, stays as it is.
QString InOwnDirection(const QString& text);
