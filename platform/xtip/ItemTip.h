#pragma once
// The item tip of the tip lists: an item's whole text as a tooltip when it does not fit the list.
#include <QString>

class QAbstractItemView;
class QHelpEvent;

// Answers a tooltip request on the view's viewport: shows the item's text (as plain text, even
// when it looks like markup) when it is wider than the item's room, else hides any tip. True
// when the request has been answered.
bool ShowClippedItemTip(QAbstractItemView* view, QHelpEvent* event);

// A tip showing a text as it is typed (even when it looks like markup), its lines unwrapped.
QString PlainTip(const QString& text);

// Whether the item's text is wider than its room in the view.
bool IsItemTextClipped(const QAbstractItemView* view, int row);
