#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "archive/Draw.h"
#include "archive/DrawRows.h"
#include "archive/Game.h"

namespace analyses {

// The last cell collects every gap of this many draws or more.
inline constexpr int kLongGap = 99;

// How often the tested number skipped g draws: gapCounts[g] for g = 0..98, gapCounts[99] for
// 99 draws or more.
struct GapTable {
    std::array<int, 100> gapCounts{};
};

// Number of draws of the period whose gaps count: PeriodDraws(game, p) for periods 1..5 (208,
// 104, 52, 26, 13 for 6/49); for period 6 every draw after the first (lastIndex), since the
// first draw has no gap before it, and so for a period that asks for more draws than that.
int SkipWindowLength(const archive::Game& game, int selectedPeriod, int lastIndex);
// The 6/49 game's.
int SkipWindowLength(int selectedPeriod, int lastIndex);

// A gap ends with a draw of the tested number and counts when that draw lies in the period; it
// reaches back to the number's previous draw, however far, or to the first draw. The run of draws
// since the number's latest draw counts as one more gap, whatever the period. A period outside
// 1..6 leaves every cell 0.
GapTable CountSkipGaps(const archive::Game& game, archive::DrawRows draws, int testedNumber, int selectedPeriod);
// The 6/49 game's FullArchive.
GapTable CountSkipGaps(std::span<const archive::Draw> fullArchive, int testedNumber, int selectedPeriod);

}  // namespace analyses
