/*
 * Gives CheckHistory histories it must refuse and compares the reason word for word, then gives it
 * some it must accept. The cases go from the game's own figures to the contents of its draws, so a
 * change to a limit or to a message shows up here.
 */
#include "evidence/History.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/evidence/Fixtures.h"

namespace evidence {
namespace {

TEST(CheckHistory, RefusesWhatTheStatisticsCannotTake) {
    struct Case {
        History history;
        std::string reason;
    };
    // The first case breaks two limits, pool 2 and picks 1, and expects the pool's reason, so the
    // pool is checked first. Picks stop at 8 or one below the pool, whichever is less: 4 for a
    // pool of 5. Draws are counted from 0.
    const std::vector<Case> cases = {
        {{2, 1, 1, {}}, "a game draws from 3 to 127 numbers; this one has 2"},
        {{128, 6, 1, {}}, "a game draws from 3 to 127 numbers; this one has 128"},
        {{49, 1, 1, {}}, "a game of 49 numbers draws 2 to 8 of them; this one draws 1"},
        {{49, 9, 1, {}}, "a game of 49 numbers draws 2 to 8 of them; this one draws 9"},
        {{5, 5, 1, {}}, "a game of 5 numbers draws 2 to 4 of them; this one draws 5"},
        {{49, 6, 0, {}}, "a game draws at least once a week; this one 0 times"},
        {testing::HistoryOf(12, 6, {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5}}), "draw 1: holds 5 numbers, not 6"},
        {testing::HistoryOf(12, 6, {{0, 2, 3, 4, 5, 6}}), "draw 0: number 0 is not within 1..12"},
        {testing::HistoryOf(12, 6, {{1, 2, 3, 4, 5, 13}}), "draw 0: number 13 is not within 1..12"},
        {testing::HistoryOf(12, 6, {{1, 2, 3, 5, 4, 6}}), "draw 0: the numbers are not distinct and ascending"},
        {testing::HistoryOf(12, 6, {{1, 2, 3, 3, 5, 6}}), "draw 0: the numbers are not distinct and ascending"},
    };
    for (const Case& c : cases) {
        const base::Status status = CheckHistory(c.history);
        EXPECT_FALSE(status) << c.reason;
        EXPECT_EQ(status.Error(), c.reason);
    }
    EXPECT_TRUE(CheckHistory(testing::Halves()));
    EXPECT_TRUE(CheckHistory(testing::SixOfTwenty()));
    // The largest pool and picks together, with no draws: an empty history is valid.
    EXPECT_TRUE(CheckHistory(History{127, 8, 7, {}}));
}

}  // namespace
}  // namespace evidence
