#pragma once

#include <string>
#include <string_view>

#include "archive/Game.h"

namespace analyses {

// The chart title of a look-back period 1..5 ("Past 4 Years - 208 Draws"); empty for any other
// value, which draws no title.
std::string_view PeriodTitle(int period);

// "Past 4 Years" .. "Past 3 Months" for the look-back periods 1..5; empty for any other value.
std::string_view PeriodLabel(int period);
// The title of a look-back period 1..5 of a game, in its draws: "Past 4 Years - 416 Draws" for
// a game drawn twice a week, PeriodTitle(period) for 6/49; empty for any other value.
std::string PeriodTitle(const archive::Game& game, int period);

// The title a view shows for look-back period 1..5 over held draws of a game: PeriodTitle(period)
// for 6/49; PeriodTitle(game, period) for any other game, or, when fewer draws are held than the
// period asks, "Past 4 Years - 60 of 416 Draws"; empty for any other period.
std::string ShownPeriodTitle(const archive::Game& game, int heldDraws, int period);

}  // namespace analyses
