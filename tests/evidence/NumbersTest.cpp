/*
 * Pins the rows of ComputeNumbers for three made-up histories: one row for each number of the
 * pool, holding its draws, the expected count, a p-value and a q-value. The first history has
 * varied counts, compared with values worked out separately; the second gives every number the
 * same count; the third has no draws at all. Where rows are read by index their count is asserted
 * first, so a short result ends the test before the reading.
 */
#include "evidence/Numbers.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/evidence/Fixtures.h"

namespace evidence {
namespace {

TEST(ComputeNumbers, GivesEachNumberItsExactBinomialPAndItsQValue) {
    // Six of 20, 40 draws: expected 40·6/20 = 12. The p-values were worked with exact
    // fractions: the sum of P(X = j), X binomial(40, 0.3), over every j no more likely than c;
    // the q-values as min over the ranks above of 20·p/rank.
    const std::vector<int> drawn{15, 10, 16, 21, 14, 10, 10, 11, 12, 17, 10, 6, 11, 9, 12, 9, 12, 11, 9, 15};
    const std::vector<double> p{0.30356092998497364, 0.6054936587957255,  0.17042953773513125, 0.0030172883438161877,
                                0.49267635718085545, 0.6054936587957255,  0.6054936587957255,  0.8634261793994384,
                                1.0,                 0.08707382189094577, 0.6054936587957255,  0.03853799406342286,
                                0.8634261793994384,  0.38847717851229513, 1.0,                 0.38847717851229513,
                                1.0,                 0.8634261793994384,  0.38847717851229513, 0.30356092998497364};
    // The minimum over later ranks shows at number 1: its p of 0.30356 reaches rank 6, where
    // 20·0.30356/6 = 1.012, but 0.38848 at rank 9 gives 20·0.38848/9 = 0.8633, which is smaller
    // and so becomes the q-value.
    const std::vector<double> q{0.8632826189162114, 0.8649909411367506, 0.8521476886756563, 0.06034576687632376,
                                0.8649909411367506, 0.8649909411367506, 0.8649909411367506, 1.0,
                                1.0,                0.5804921459396385, 0.8649909411367506, 0.38537994063422865,
                                1.0,                0.8632826189162114, 1.0,                0.8632826189162114,
                                1.0,                1.0,                0.8632826189162114, 0.8632826189162114};
    const std::vector<NumberRow> rows = ComputeNumbers(testing::SixOfTwenty());
    ASSERT_EQ(rows.size(), 20U);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].number, static_cast<int>(i) + 1);
        EXPECT_EQ(rows[i].drawn, drawn[i]) << rows[i].number;
        EXPECT_DOUBLE_EQ(rows[i].expected, 12.0);
        EXPECT_NEAR(rows[i].pValue, p[i], 1e-12) << rows[i].number;
        EXPECT_NEAR(rows[i].qValue, q[i], 1e-12) << rows[i].number;
    }
}

TEST(ComputeNumbers, ACountAtTheMostLikelyValueHasPOne) {
    // Halves: 10 of 20 draws at 1/2 each.
    for (const NumberRow& row : ComputeNumbers(testing::Halves())) {
        EXPECT_EQ(row.drawn, 10);
        EXPECT_DOUBLE_EQ(row.expected, 10.0);
        EXPECT_NEAR(row.pValue, 1.0, 1e-12);
        EXPECT_NEAR(row.qValue, 1.0, 1e-12);
    }
}

TEST(ComputeNumbers, AnEmptyHistoryExpectsNothing) {
    // With no draws 0 is the only possible count, so its probability, and with it p, is 1; the
    // expectation is 0 draws times 6/12.
    const std::vector<NumberRow> rows = ComputeNumbers(testing::HistoryOf(12, 6, {}));
    ASSERT_EQ(rows.size(), 12U);
    EXPECT_EQ(rows[0].drawn, 0);
    EXPECT_EQ(rows[0].expected, 0.0);
    EXPECT_NEAR(rows[0].pValue, 1.0, 1e-15);
}

}  // namespace
}  // namespace evidence
