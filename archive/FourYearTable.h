#pragma once

#include <array>
#include <span>

#include "archive/Draw.h"
#include "archive/DrawRows.h"

namespace archive {

// The last 208 draws, oldest first, in rows 1..208, and row 209, the next draw (six zeros).
class FourYearTable {
public:
    const Draw& Row(int r) const { return rows_[static_cast<std::size_t>(r)]; }
    Draw& Row(int r) { return rows_[static_cast<std::size_t>(r)]; }
    // Rows 1..208 as the analyses read any game's draws.
    DrawRows Rows() const { return RowsOf(std::span(rows_).subspan(1, kFourYearDraws)); }
    bool operator==(const FourYearTable&) const = default;

private:
    std::array<Draw, kNextDrawRow + 1> rows_{};  // row 0 unused
};

}  // namespace archive
