/*
 * Finds the extremes of the counts, leaving out one number, and derives from their spread whole
 * pixels per count and the axis label step.
 */
#include "analyses/CountScale.h"

namespace analyses {

CountScale ScaleCounts(const NumberCounts& counts, int skippedNumber, int pixelRange, int pool) {
    CountScale scale;
    for (int n = 1; n <= pool; ++n) {
        if (n == skippedNumber) continue;
        const int count = counts[static_cast<std::size_t>(n)];
        if (count > scale.maxCount) scale.maxCount = count;
        if (count < scale.minCount) scale.minCount = count;
    }
    // Counts from 2 to 12 in 317 pixels give trunc(317 / 10) = 31 pixels a count and labelStep
    // trunc(16 / 31) + 1 = 1.
    int spread = scale.maxCount - scale.minCount;
    if (spread < 1) spread = 1;
    scale.barScale = static_cast<std::int16_t>(static_cast<double>(pixelRange) / spread);
    if (scale.barScale == 0) scale.barScale = 1;
    scale.labelStep = static_cast<std::int16_t>(static_cast<int>(16.0 / scale.barScale) + 1);
    return scale;
}

}  // namespace analyses
