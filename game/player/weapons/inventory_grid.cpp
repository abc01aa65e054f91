/*
 * Holds a fixed table of slots and answers lookups both ways: row and column to slot, with
 * out-of-range input wrapped, and slot to row and column by a linear search.
 */
#include "game/player/weapons/inventory_grid.h"

#include <algorithm>

namespace game::inventory {

const std::vector<std::vector<int>>& rows() {
    static const std::vector<std::vector<int>> grid = {
        {0, 1, 2, 3},     {4, 5, 6, 7, 8},
        {9, 10, 11, 12},  {13, 14, 15, 16, 17, 18, 32},
        {19, 20, 21, 22}, {23, 24, 25, 26, 27, 28, 29},
        {30, 31},
    };
    return grid;
}

int rowCount() {
    return static_cast<int>(rows().size());
}

int wrapRow(int row) {
    const int n = rowCount();
    // In C++ a remainder keeps the dividend's sign, so n is added before the second %: with 7
    // rows, -1 gives -1, then 6.
    return ((row % n) + n) % n;
}

int wrapColumn(int row, int column) {
    const int n = static_cast<int>(rows()[static_cast<size_t>(wrapRow(row))].size());
    return ((column % n) + n) % n;
}

int slotAt(int row, int column) {
    const auto& r = rows()[static_cast<size_t>(wrapRow(row))];
    const int c = std::clamp(wrapColumn(row, column), 0, static_cast<int>(r.size()) - 1);
    return r[static_cast<size_t>(c)];
}

// When the slot is not found, row and column keep the values the caller gave them.
bool find(int slot, int& row, int& column) {
    for (size_t r = 0; r < rows().size(); ++r)
        for (size_t c = 0; c < rows()[r].size(); ++c)
            if (rows()[r][c] == slot) {
                row = static_cast<int>(r);
                column = static_cast<int>(c);
                return true;
            }
    return false;
}

} // namespace game::inventory
