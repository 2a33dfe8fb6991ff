#pragma once

#include <array>
#include <cstdint>

namespace generator {

// The large digits are grids of 3 cells by 7 rows. A row pattern says which of its cells (left,
// middle, right) are lit; a digit shape is the pattern number of each row, top row first.
inline constexpr int kDigitRows = 7;
inline constexpr int kDigitColumns = 3;

inline constexpr std::array<std::array<std::uint8_t, kDigitColumns>, 7> rowPatterns{{
    {0, 0, 1},
    {0, 1, 0},
    {0, 1, 1},
    {1, 0, 0},
    {1, 0, 1},
    {1, 1, 0},
    {1, 1, 1},
}};

inline constexpr std::array<std::array<std::uint8_t, kDigitRows>, 10> digitShapes{{
    {6, 4, 4, 4, 4, 4, 6},
    {1, 1, 1, 1, 1, 1, 1},
    {6, 4, 0, 1, 3, 3, 6},
    {6, 4, 0, 2, 0, 4, 6},
    {3, 4, 4, 6, 0, 0, 0},
    {6, 3, 3, 6, 0, 4, 6},
    {6, 4, 3, 3, 6, 4, 6},
    {6, 0, 0, 1, 1, 3, 3},
    {6, 4, 6, 1, 6, 4, 6},
    {6, 4, 6, 0, 0, 4, 6},
}};

// Whether cell column (0..2) of row (0..6) of digit (0..9) is lit.
constexpr bool IsLit(int digit, int row, int column) {
    return rowPatterns[digitShapes[static_cast<std::size_t>(digit)][static_cast<std::size_t>(row)]]
                      [static_cast<std::size_t>(column)] == 1;
}

}  // namespace generator
