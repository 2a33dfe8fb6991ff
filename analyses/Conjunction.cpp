#include "analyses/Conjunction.h"

#include "analyses/PeriodCounts.h"
#include "archive/Draw.h"
#include "archive/GameRules.h"

namespace analyses {

CoDrawCounts CountCoDraws(const archive::FourYearTable& table, int period, int testedNumber) {
    CoDrawCounts result;
    for (int r = PeriodFirstRow(period); r <= archive::kFourYearDraws; ++r) {
        const archive::Draw& draw = table.Row(r);
        for (const std::uint8_t n : draw) {
            if (n != testedNumber) continue;
            for (const std::uint8_t m : draw) {
                if (m >= archive::kLowestNumber && m <= archive::kHighestNumber) ++result.counts[m];
            }
            break;
        }
    }
    if (testedNumber >= archive::kLowestNumber && testedNumber <= archive::kHighestNumber) {
        const auto tested = static_cast<std::size_t>(testedNumber);
        result.timesDrawn = result.counts[tested];
        result.counts[tested] = 0;
    }
    result.scale = ScaleCounts(result.counts, testedNumber, 317);
    return result;
}

bool IsInClickArea(platform::Point client) {
    return client.x >= 45 && client.x <= 632 && client.y >= 31 && client.y <= 392;
}

std::int16_t NumberAtColumn(int x) {
    return static_cast<std::int16_t>(static_cast<int>((x - 45) / 12.0) + 1);
}

}  // namespace analyses
