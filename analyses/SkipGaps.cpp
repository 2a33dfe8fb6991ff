/*
 * Counts how many draws a number sits out between its appearances, in one pass over the draws by
 * rising index. The 6/49 overloads only hand their game and archive to the versions for any game.
 */
#include "analyses/SkipGaps.h"

#include <algorithm>
#include <cassert>

#include "archive/GameRules.h"

namespace analyses {

namespace {

void CountGap(GapTable& table, int g) {
    assert(g >= 0);  // a draw holds distinct numbers
    ++table.gapCounts[static_cast<std::size_t>(std::min(g, kLongGap))];
}

}  // namespace

int SkipWindowLength(const archive::Game& game, int selectedPeriod, int lastIndex) {
    if (selectedPeriod >= 1 && selectedPeriod <= archive::kLookBackPeriods) {
        return std::min(archive::PeriodDraws(game, selectedPeriod), lastIndex);
    }
    return lastIndex;
}

int SkipWindowLength(int selectedPeriod, int lastIndex) {
    return SkipWindowLength(archive::ClassicGame(), selectedPeriod, lastIndex);
}

GapTable CountSkipGaps(const archive::Game& game, archive::DrawRows draws, int testedNumber, int selectedPeriod) {
    GapTable table;
    if (selectedPeriod < 1 || selectedPeriod > archive::kPeriodCount) return table;

    // The index just after the number's latest draw, 0 before any. With hits at 3 and 5 in draws
    // 0..9 the gaps are 3 - 0 = 3, 5 - 4 = 1 and, for the open run at the end, 10 - 6 = 4.
    int lastHit = 0;
    const int lastIndex = draws.size() - 1;
    const int windowLength = SkipWindowLength(game, selectedPeriod, lastIndex);
    for (int i = 0; i <= lastIndex; ++i) {
        for (const std::uint8_t number : draws[i]) {
            if (number != testedNumber) continue;
            const int g = i - lastHit;
            lastHit = i + 1;
            // lastHit also moves on hits before the window, so the first gap counted may start
            // outside it.
            if (i > lastIndex - windowLength) CountGap(table, g);
        }
    }
    if (lastHit < lastIndex + 1) CountGap(table, lastIndex + 1 - lastHit);
    return table;
}

GapTable CountSkipGaps(std::span<const archive::Draw> fullArchive, int testedNumber, int selectedPeriod) {
    return CountSkipGaps(archive::ClassicGame(), archive::RowsOf(fullArchive), testedNumber, selectedPeriod);
}

}  // namespace analyses
