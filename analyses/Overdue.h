#pragma once

#include <array>
#include <cstdint>

#include "analyses/CountScale.h"
#include "archive/DrawRows.h"
#include "archive/FourYearTable.h"
#include "archive/Game.h"

namespace analyses {

// The rating axis: 0 to 10, one step every 33 pixels, so a bar's rating is its height / 33.
inline constexpr int kPixelsPerRating = 33;

// The 'OVERDUE' rating of every number over the last four years: the weighted shortfall of its
// draws in five segments of growing weight, shifted so that the smallest score is 0.
struct OverdueScores {
    std::array<double, archive::kMaxPool + 1> overdueScore{};  // index 1..N; 0 unused
    double minScore = 0;
    double maxScore = -200.0;
    std::int16_t barScale = 1;   // pixels per unit of score
    double barFactor = 0.25;     // barScale * 0.25
    std::array<int, archive::kMaxPool + 1> barHeight{};  // 4 * trunc(score * barFactor): multiples of 4 pixels
};
// Segment s = 1..5 is the older half of period s among the newest PeriodDraws(game, 1) draws,
// segment 5 the whole of period 5; its counts are divided by PeriodHalfDraws(game, s) and
// compared with k/N, the share of draws that hold any one number. When fewer draws are held,
// the segments keep what is held of them: a segment that holds none raises every score alike.
OverdueScores ComputeOverdue(const archive::Game& game, archive::DrawRows draws);
// The 6/49 game's four-year table.
OverdueScores ComputeOverdue(const archive::FourYearTable& table);

}  // namespace analyses
