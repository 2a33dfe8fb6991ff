/*
 * Counts the draws of each number in a look-back period, which runs from its first row to the
 * newest.
 */
#include "analyses/PeriodCounts.h"

#include "archive/Periods.h"

namespace analyses {

int PeriodFirstRow(int period) {
    if (period < 1 || period > archive::kPeriodCount) return archive::kNextDrawRow;
    return archive::periodStartRow[period];
}

PeriodCounts CountDraws(const archive::FourYearTable& table, int period) {
    PeriodCounts result;
    for (int r = PeriodFirstRow(period); r <= archive::kRingSlots; ++r) {
        for (const std::uint8_t n : table.Row(r)) {
            if (n >= 1 && n <= 49) ++result.counts[n];
        }
    }
    // Skips no number; an empty period scales as all-zero counts.
    result.scale = ScaleCounts(result.counts, 0, 331);
    return result;
}

}  // namespace analyses
