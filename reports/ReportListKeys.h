#pragma once
// Up and Down in a list of reports are taken before the list sees them: the report shown moves
// by one row with the key and stops at either end, whatever the list's own current item is.
#include <optional>

class CListCtrl;

// For Up or Down with the focus in list (or in a child of it): the row the key chooses from
// row, the report shown (-1 for none), or -1 when the list ends there. Empty for any other key,
// or with the focus elsewhere: the key is then not the list's.
std::optional<int> ArrowKeyRow(int key, const CListCtrl& list, int row);
