#pragma once
// The row a register list has selected, kept one with the row the list shows highlighted: the
// dialogs of the user and client lists act on the row the user sees.
#include "platform/ui/CListCtrl.h"

// The width inside a list's border, which its columns share.
int ListClientWidth(const CListCtrl& list);

// The highlighted row, -1 for none. A sort moves the highlight with its row.
int HighlightedRow(const CListCtrl& list);
// Highlights the row, or nothing for -1.
void HighlightRow(CListCtrl& list, int row);

// Where Up and Down move a list's selected row (from -1, Down goes to the first row); any
// other key leaves it.
int RowAfterKey(int row, int key, int count);
