/*
 * Turns draws into the rectangles and texts of a picture with a 3-pixel column per draw and a
 * horizontal band per number, and turns a clicked y back into a number. The 6/49 functions use
 * fixed 7-pixel bands, while the others work from a PatternsLayout built for the game and its held
 * draws.
 */
#include "analyses/PatternsLayout.h"

#include <algorithm>
#include <cmath>

#include "archive/GameRules.h"

namespace analyses {

bool IsOnPatternsRow(int y) {
    return y >= kFirstPatternsRowY && y <= kLastPatternsRowY;
}

// Truncation goes toward zero, so y = 18..23, above the first band, would also give 1; test
// IsOnPatternsRow first.
int PatternsNumberAt(int y) {
    return static_cast<int>(std::trunc((y - kFirstPatternsRowY) / 7.0)) + 1;
}

std::vector<PatternMark> PatternMarks(const archive::FourYearTable& table, int testedNumber) {
    std::vector<PatternMark> marks;
    marks.reserve(archive::kFourYearDraws * archive::kNumbersPerDraw);
    for (int k = 1; k <= archive::kFourYearDraws; ++k) {
        for (const std::uint8_t n : table.Row(k)) {
            marks.push_back({{3 * k + 5, 7 * n + 18, 3 * k + 6, 7 * n + 23}, n == testedNumber});
        }
    }
    return marks;
}

PatternsLayout LayOutPatterns(const archive::Game& game, int heldDraws) {
    PatternsLayout layout;
    layout.pool = game.pool;
    // Whole pixels per band: a pool of 53 gets 343 / 53 = 6 and leaves 25 pixels free at the
    // bottom.
    layout.band = (kLastPatternsRowY - kFirstPatternsRowY + 1) / game.pool;
    layout.span = archive::FourYearDraws(game);
    layout.shown = std::min({layout.span, heldDraws, archive::kFourYearDraws});
    return layout;
}

std::vector<PatternMark> PatternMarks(const PatternsLayout& layout, archive::DrawRows draws, int testedNumber) {
    const archive::DrawRows shown = draws.Newest(layout.shown);
    std::vector<PatternMark> marks;
    marks.reserve(static_cast<std::size_t>(shown.size() * shown.picks));
    for (int i = 0; i < shown.size(); ++i) {
        for (const std::uint8_t n : shown[i]) {
            // A number outside 1..pool has no band, so it gets no mark.
            if (n >= 1 && n <= layout.pool) marks.push_back({layout.Mark(layout.FirstColumn() + i, n), n == testedNumber});
        }
    }
    return marks;
}

std::string PatternsTitle(const PatternsLayout& layout) {
    const std::string span = std::to_string(layout.span) + " Draws";
    if (layout.shown == layout.span) return "Past 4 Years - " + span;
    // Fewer than 208 shown here means that the held draws ran out, not the columns.
    if (layout.shown < archive::kFourYearDraws) return "Past 4 Years - " + std::to_string(layout.shown) + " of " + span;
    return "Past 4 Years - Newest " + std::to_string(layout.shown) + " of " + span;
}

std::string IndicatedNumberField(int testedNumber) {
    const std::string digits = std::to_string(testedNumber);
    return digits.size() == 1 ? " " + digits + " " : digits + " ";
}

}  // namespace analyses
