#pragma once

#include <cstdint>

#include "analyses/CountScale.h"
#include "archive/DrawRows.h"
#include "archive/FourYearTable.h"
#include "archive/Game.h"
#include "platform/Geometry.h"

namespace analyses {

// For each number, how many draws of one look-back period hold both it and the tested number.
// The tested number's own count is taken out as timesDrawn and set to 0 in counts; it takes no
// part in the scale (bars span 317 pixels).
struct CoDrawCounts {
    NumberCounts counts{};
    int timesDrawn = 0;
    CountScale scale;
};
// Over PeriodRows(game, draws, period), numbers 1..N.
CoDrawCounts CountCoDraws(const archive::Game& game, archive::DrawRows draws, int period, int testedNumber);
// The 6/49 game's four-year table, rows PeriodFirstRow(period)..208.
CoDrawCounts CountCoDraws(const archive::FourYearTable& table, int period, int testedNumber);

// The chart area that takes clicks: x 45..632, y 31..392.
bool IsInClickArea(platform::Point client);
// The number whose column holds x: trunc((x - 45) / 12) + 1, 1 for 45..56, 49 for 621..632.
std::int16_t NumberAtColumn(int x);

}  // namespace analyses
