#pragma once
// The inventory overlay's grid: rows of weapon categories, each a list of rig slots, and the
// wrap-around of browsing it.

#include <vector>

namespace game::inventory {

// Rows of slot numbers, in browsing order.
const std::vector<std::vector<int>>& rows();

int rowCount();
// The row wrapped around the rows.
int wrapRow(int row);
// A column of a row, wrapped around it: one below 0 is the row's last, one past its end is 0.
int wrapColumn(int row, int column);
// The slot at a row and column, both wrapped and then clamped into range.
int slotAt(int row, int column);
// Where a slot sits; false when the grid does not hold it.
bool find(int slot, int& row, int& column);

} // namespace game::inventory
