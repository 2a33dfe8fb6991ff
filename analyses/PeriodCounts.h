#pragma once

#include "analyses/CountScale.h"
#include "archive/DrawRows.h"
#include "archive/FourYearTable.h"
#include "archive/Game.h"

namespace analyses {

// The first FourYearTable row of a look-back period; kNextDrawRow, past the filled rows so that
// nothing is read, for period 6 and for any value outside 1..6.
int PeriodFirstRow(int period);

// The draws of look-back period p among a game's held draws (oldest first): for p = 1..5 the
// newest PeriodDraws(game, p), or every held draw when fewer are held; for p = 6 every held
// draw; none for any other value.
archive::DrawRows PeriodRows(const archive::Game& game, archive::DrawRows draws, int period);
// True when fewer draws are held than period p (1..5) asks, so that it takes every held draw.
bool IsPeriodShort(const archive::Game& game, int heldDraws, int period);

// How often each number was drawn in one look-back period, and the scale of the chart that
// shows it.
struct PeriodCounts {
    NumberCounts counts{};
    CountScale scale;
};

// Counts the numbers 1..N of PeriodRows(game, draws, period); the bars span 331 pixels.
PeriodCounts CountDraws(const archive::Game& game, archive::DrawRows draws, int period);
// The 6/49 game's four-year table, rows PeriodFirstRow(period)..208: period 6, which the table
// does not hold, counts nothing.
PeriodCounts CountDraws(const archive::FourYearTable& table, int period);

}  // namespace analyses
