#pragma once

#include <string>

#include "archive/Game.h"
#include "archive/GameDraws.h"

namespace analyses {

// The tested number right-aligned in two characters and two blanks: four characters, so "7"
// after "17" leaves no stray digit.
std::string SkipTestedNumberField(int testedNumber);

// The heading of periods 1..5 (31 characters) or period 6 (25 characters); empty for any other
// period.
std::string SkipPeriodHeading(int selectedPeriod);
// The same for any game over its held draws: SkipPeriodHeading for 6/49; for another game
// "  Past 4 Years - 416 draws" ("  Past 4 Years - 60 of 416 draws" when fewer are held) or
// "  Draws since October 27, 1999" (the oldest held draw), each followed by twelve blanks so that
// it wipes a longer heading drawn before it.
std::string SkipPeriodHeading(const archive::Game& game, const archive::GameDraws& draws, int selectedPeriod);

}  // namespace analyses
