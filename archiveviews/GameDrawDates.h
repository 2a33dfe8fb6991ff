#pragma once

#include <string>
#include <vector>

#include "archive/Calendar.h"
#include "archive/Game.h"
#include "archive/GameDraws.h"

namespace archiveviews {

// "Wednesday October 27, 1999", "Saturday May  7, 1988": the weekday, the month, the day in two
// characters, the year, as the 6/49 game's draws are written.
std::string DrawDayText(const archive::Date& date);

// The date of draw i of a game's held draws, and of the draw still to be entered (i == size):
// the game's next scheduled date after its newest draw.
archive::Date GameDrawDate(const archive::Game& game, const archive::GameDraws& draws, int i);

// The rows that the Data Entry selector walks for a game: its newest FourYearDraws(game) draws
// (every held one when it holds fewer), row rows + 1 the draw still to be entered. Row r is draw
// drawCount - rows + r - 1.
int EntryRows(const archive::Game& game, int drawCount);

// One line of text at (x, y).
struct PlacedText {
    int x = 0;
    int y = 0;
    std::string text;
    bool operator==(const PlacedText&) const = default;
};

// The heading over a selector's draw: "Florida 'Lotto 6/49' Numbers Drawn on:" at (345, 60) for
// the 6/49 game; for any other "NAME Numbers Drawn on:" centred in the draw half (x 313..632) at
// y 60 when it fits in 300 pixels, else the name alone centred at y 36 (cut, with "...", to 300
// pixels) above "Numbers Drawn on:".
std::vector<PlacedText> SelectorHeading(const archive::Game& game);

// The left edge of number box j = 1..k of a selector's draw, each 35 pixels wide: 48 pixels apart
// (336 for j = 1 with six numbers) centred on the six boxes' span; seven or eight share
// x 321..626 between them.
int SelectorBoxLeft(int j, int picks);

}  // namespace archiveviews
