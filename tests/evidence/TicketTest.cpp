/*
 * Checks the two steps a player's ticket goes through: ValidateTicket accepts it or gives the
 * reason for refusing it, and CheckTicket counts its matches against each draw of a history. The
 * check yields a row for each possible number of matches and a list of the draws with three or
 * more, by index from 0 in the order of the history.
 */
#include "evidence/Ticket.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/evidence/Fixtures.h"

namespace evidence {
namespace {

TEST(ValidateTicket, RefusesATicketThatIsNotOfTheGame) {
    struct Case {
        std::vector<int> ticket;
        std::string reason;
    };
    // Each ticket has one thing wrong, so the expected reason does not depend on which check comes
    // first.
    const std::vector<Case> cases = {
        {{1, 2, 3, 4, 5}, "a ticket of this game holds 6 numbers; this one holds 5"},
        {{1, 2, 3, 4, 5, 6, 7}, "a ticket of this game holds 6 numbers; this one holds 7"},
        {{}, "a ticket of this game holds 6 numbers; this one holds 0"},
        {{1, 2, 3, 4, 5, 50}, "50 is not a number of this game, which draws from 1 to 49"},
        {{0, 2, 3, 4, 5, 6}, "0 is not a number of this game, which draws from 1 to 49"},
        {{-3, 2, 3, 4, 5, 6}, "-3 is not a number of this game, which draws from 1 to 49"},
        {{17, 2, 3, 17, 5, 6}, "17 is on the ticket twice"},
    };
    for (const Case& c : cases) {
        const base::Status status = ValidateTicket(c.ticket, 49, 6);
        EXPECT_FALSE(status);
        EXPECT_EQ(status.Error(), c.reason);
    }
    // Unsorted, and holding both ends of the range, 1 and 49: neither order nor a boundary number
    // is a reason to refuse.
    EXPECT_TRUE(ValidateTicket(std::vector<int>{49, 1, 17, 3, 22, 8}, 49, 6));
}

TEST(CheckTicket, CountsTheMatchesOfEveryDraw) {
    const std::vector<int> ticket{20, 3, 17, 8, 15, 12};  // any order
    const TicketCheck check = CheckTicket(testing::SixOfTwenty(), ticket);
    // Counted in the fixture; expected 40·C(6,m)·C(14,6−m)/C(20,6).
    const std::vector<int> draws{2, 11, 20, 7, 0, 0, 0};
    // For two matches, C(6,2)·C(14,4) = 15·1001 = 15015, so 40·15015/38760 = 15.5 draws are
    // expected.
    const std::vector<double> subsets{3003, 12012, 15015, 7280, 1365, 84, 1};
    ASSERT_EQ(check.rows.size(), 7U);
    for (std::size_t m = 0; m < check.rows.size(); ++m) {
        EXPECT_EQ(check.rows[m].matches, static_cast<int>(m));
        EXPECT_EQ(check.rows[m].draws, draws[m]) << m;
        EXPECT_NEAR(check.rows[m].expected, 40 * subsets[m] / 38760, 1e-12) << m;
    }
    // Seven indices, as many as the row for three matches counts; the rows for four to six are 0.
    EXPECT_EQ(check.threeOrMore, (std::vector<std::size_t>{5, 17, 25, 26, 28, 32, 38}));

    const TicketCheck low = CheckTicket(testing::SixOfTwenty(), std::vector<int>{1, 2, 3, 4, 5, 6});
    const std::vector<int> lowDraws{1, 11, 14, 9, 5, 0, 0};
    for (std::size_t m = 0; m < low.rows.size(); ++m) EXPECT_EQ(low.rows[m].draws, lowDraws[m]) << m;
    // Here 9 draws with three matches and 5 with four make the 14 indices.
    EXPECT_EQ(low.threeOrMore, (std::vector<std::size_t>{0, 1, 5, 8, 10, 12, 14, 16, 21, 23, 27, 30, 32, 34}));
}

TEST(CheckTicket, ListsEveryDrawWithThreeOrMore) {
    // Halves: three of each half match every draw.
    const TicketCheck check = CheckTicket(testing::Halves(), std::vector<int>{1, 2, 3, 7, 8, 9});
    EXPECT_EQ(check.rows[3].draws, 20);
    EXPECT_EQ(check.threeOrMore.size(), 20U);
    const TicketCheck half = CheckTicket(testing::Halves(), std::vector<int>{1, 2, 3, 4, 5, 6});
    EXPECT_EQ(half.rows[0].draws, 10);
    EXPECT_EQ(half.rows[6].draws, 10);
    // The fixture alternates the halves, starting with 1..6, so the ticket matches at the even
    // indices.
    EXPECT_EQ(half.threeOrMore, (std::vector<std::size_t>{0, 2, 4, 6, 8, 10, 12, 14, 16, 18}));
}

}  // namespace
}  // namespace evidence
