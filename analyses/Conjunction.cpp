/*
 * Counts how often each number shared a draw with a tested number over a look-back period, and
 * maps a click on the chart to a number's column. The four-year-table overload only chooses the
 * rows; the general one tallies them, moves the tested number's own count to timesDrawn and scales
 * the rest.
 */
#include "analyses/Conjunction.h"

#include "analyses/PeriodCounts.h"
#include "archive/GameRules.h"

namespace analyses {

CoDrawCounts CountCoDraws(const archive::Game& game, archive::DrawRows draws, int period, int testedNumber) {
    CoDrawCounts result;
    const archive::DrawRows rows = PeriodRows(game, draws, period);
    for (int i = 0; i < rows.size(); ++i) {
        const std::span<const std::uint8_t> draw = rows[i];
        for (const std::uint8_t n : draw) {
            if (n != testedNumber) continue;
            for (const std::uint8_t m : draw) {
                if (m >= 1 && m <= game.pool) ++result.counts[m];
            }
            break;
        }
    }
    // The tested number tallies itself once in each draw that holds it, so its own count is the
    // number of those draws.
    if (testedNumber >= 1 && testedNumber <= game.pool) {
        const auto tested = static_cast<std::size_t>(testedNumber);
        result.timesDrawn = result.counts[tested];
        result.counts[tested] = 0;
    }
    result.scale = ScaleCounts(result.counts, testedNumber, 317, game.pool);
    return result;
}

CoDrawCounts CountCoDraws(const archive::FourYearTable& table, int period, int testedNumber) {
    // A period starting past the table's last row is counted over an empty set of rows.
    const bool held = PeriodFirstRow(period) <= archive::kFourYearDraws;
    const archive::DrawRows rows = held ? table.Rows() : archive::DrawRows{};
    return CountCoDraws(archive::ClassicGame(), rows, period, testedNumber);
}

bool IsInClickArea(platform::Point client) {
    return client.x >= 45 && client.x <= 632 && client.y >= 31 && client.y <= 392;
}

// An x of 57 gives trunc(12 / 12) + 1 = 2.
std::int16_t NumberAtColumn(int x) {
    return static_cast<std::int16_t>(static_cast<int>((x - 45) / 12.0) + 1);
}

}  // namespace analyses
