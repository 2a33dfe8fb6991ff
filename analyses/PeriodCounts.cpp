/*
 * Picks the draws of a look-back period, counts how often the numbers occur in them and scales the
 * counts for a chart. The four-year table goes through the same counting as any other game, passed
 * on as rows of the 6/49 game.
 */
#include "analyses/PeriodCounts.h"

#include "archive/GameRules.h"

namespace analyses {

int PeriodFirstRow(int period) {
    if (period < 1 || period > archive::kPeriodCount) return archive::kNextDrawRow;
    return archive::periodStartRow[period];
}

archive::DrawRows PeriodRows(const archive::Game& game, archive::DrawRows draws, int period) {
    if (draws.empty() || period == archive::kPeriodCount) return draws;
    // Newest keeps the end of the list, since draws are held oldest first.
    if (period >= 1 && period <= archive::kLookBackPeriods) return draws.Newest(archive::PeriodDraws(game, period));
    return draws.Newest(0);
}

bool IsPeriodShort(const archive::Game& game, int heldDraws, int period) {
    return period >= 1 && period <= archive::kLookBackPeriods && heldDraws < archive::PeriodDraws(game, period);
}

PeriodCounts CountDraws(const archive::Game& game, archive::DrawRows draws, int period) {
    PeriodCounts result;
    const archive::DrawRows rows = PeriodRows(game, draws, period);
    for (int i = 0; i < rows.size(); ++i) {
        for (const std::uint8_t n : rows[i]) {
            // The check keeps the index within 1..pool; any other value in a row is skipped.
            if (n >= 1 && n <= game.pool) ++result.counts[n];
        }
    }
    result.scale = ScaleCounts(result.counts, 0, 331, game.pool);
    return result;
}

PeriodCounts CountDraws(const archive::FourYearTable& table, int period) {
    // Period 6 gives kNextDrawRow and so empty rows. Without this test PeriodRows would take
    // period 6 as every row of the table.
    const bool held = PeriodFirstRow(period) <= archive::kFourYearDraws;
    const archive::DrawRows rows = held ? table.Rows() : archive::DrawRows{};
    return CountDraws(archive::ClassicGame(), rows, period);
}

}  // namespace analyses
