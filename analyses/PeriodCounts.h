#pragma once

#include "analyses/CountScale.h"
#include "archive/FourYearTable.h"

namespace analyses {

// The first FourYearTable row of a look-back period; kNextDrawRow, past the filled rows so that
// nothing is read, for period 6 and for any value outside 1..6.
int PeriodFirstRow(int period);

// How often each number was drawn in one look-back period of the FourYearTable, and the scale
// of the chart that shows it.
struct PeriodCounts {
    NumberCounts counts{};
    CountScale scale;
};

// Counts rows PeriodFirstRow(period)..208; the bars span 331 pixels.
PeriodCounts CountDraws(const archive::FourYearTable& table, int period);

}  // namespace analyses
