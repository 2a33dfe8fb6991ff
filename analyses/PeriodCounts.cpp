#include "analyses/PeriodCounts.h"

#include "archive/GameRules.h"

namespace analyses {

int PeriodFirstRow(int period) {
    if (period < 1 || period > archive::kPeriodCount) return archive::kNextDrawRow;
    return archive::periodStartRow[period];
}

PeriodCounts CountDraws(const archive::FourYearTable& table, int period) {
    PeriodCounts result;
    for (int r = PeriodFirstRow(period); r <= archive::kFourYearDraws; ++r) {
        for (const std::uint8_t n : table.Row(r)) {
            if (n >= archive::kLowestNumber && n <= archive::kHighestNumber) ++result.counts[n];
        }
    }
    result.scale = ScaleCounts(result.counts, 0, 331);
    return result;
}

}  // namespace analyses
