#include "evidence/Distributions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace evidence {
namespace {

struct TablePoint {
    double df;
    double x;
    double upperTail;
};

// Critical values of the chi-square law, from the NIST/SEMATECH e-Handbook of Statistical
// Methods, section 1.3.6.7.4 (upper-tail and lower-tail tables, x to three decimals).
constexpr TablePoint kChiSquareTable[] = {
    {1, 3.841, 0.05},    {1, 6.635, 0.01},    {1, 10.828, 0.001}, {2, 5.991, 0.05},
    {5, 11.070, 0.05},   {5, 15.086, 0.01},   {10, 18.307, 0.05}, {10, 23.209, 0.01},
    {20, 31.410, 0.05},  {50, 67.505, 0.05},  {50, 76.154, 0.01}, {100, 124.342, 0.05},
    {100, 135.807, 0.01}, {100, 149.449, 0.001}, {10, 3.940, 0.95}, {100, 77.929, 0.95},
};

TEST(ChiSquareSurvival, MatchesThePublishedCriticalValues) {
    for (const TablePoint& point : kChiSquareTable) {
        // The table's x is rounded to 3 decimals, which moves the tail by less than 0.03%.
        EXPECT_NEAR(ChiSquareSurvival(point.x, point.df), point.upperTail, point.upperTail * 5e-4)
            << "df " << point.df << ", x " << point.x;
    }
}

TEST(ChiSquareSurvival, MatchesTheClosedFormsOfOneAndTwoDegrees) {
    for (const double x : {0.01, 0.5, 1.0, 3.0, 10.0, 40.0}) {
        EXPECT_NEAR(ChiSquareSurvival(x, 1), std::erfc(std::sqrt(x / 2)), 1e-14) << x;
        EXPECT_NEAR(ChiSquareSurvival(x, 2), std::exp(-x / 2), 1e-14) << x;
    }
    EXPECT_EQ(ChiSquareSurvival(0, 4), 1.0);
}

// For an even df = 2m, P(X² >= x) = P(Poisson(x/2) <= m − 1), a sum of Poisson terms, here
// added in log space.
double PoissonAtMost(int m, double lambda) {
    double largest = -INFINITY;
    std::vector<double> logTerms;
    for (int i = 0; i <= m; ++i) {
        logTerms.push_back(-lambda + i * std::log(lambda) - std::lgamma(i + 1.0));
        largest = std::max(largest, logTerms.back());
    }
    double sum = 0;
    for (const double t : logTerms) sum += std::exp(t - largest);
    return std::exp(largest) * sum;
}

TEST(ChiSquareSurvival, StaysAccurateForTheDegreesOfNinetyNumbersPairs) {
    // df 4004: the pairs of 90 numbers, less one.
    for (const double x : {3700.0, 3900.0, 4004.0, 4100.0, 4300.0, 4500.0}) {
        const double expected = PoissonAtMost(2002 - 1, x / 2);
        EXPECT_NEAR(ChiSquareSurvival(x, 4004), expected, expected * 1e-9) << x;
    }
}

TEST(BinomialPmf, AddsUpToThePublishedCumulativeTables) {
    // Cumulative binomial sums to four decimals, as in Table A.1 of Walpole, Myers, Myers and
    // Ye, "Probability and Statistics for Engineers and Scientists".
    struct Row {
        int n;
        double p;
        int r;
        double atMost;
    };
    for (const Row row : {Row{10, 0.3, 2, 0.3828}, Row{10, 0.3, 3, 0.6496}, Row{20, 0.5, 5, 0.0207},
                          Row{20, 0.5, 6, 0.0577}, Row{15, 0.4, 4, 0.2173}, Row{20, 0.3, 6, 0.6080}}) {
        double sum = 0;
        for (int c = 0; c <= row.r; ++c) sum += BinomialPmf(row.n, row.p, c);
        EXPECT_NEAR(sum, row.atMost, 5e-5) << row.n << " " << row.p << " " << row.r;
    }
    EXPECT_NEAR(BinomialPmf(10, 0.5, 5), 252.0 / 1024, 1e-14);
    EXPECT_EQ(BinomialPmf(10, 0.5, 11), 0.0);
}

TEST(BinomialTwoSidedP, SumsEveryCountNoMoreLikelyThanTheOneSeen) {
    // 3 of 10 at 1/2: the counts 0..3 and their mirrors 7..10, (1 + 10 + 45 + 120)·2 / 1024.
    EXPECT_NEAR(BinomialTwoSidedP(10, 0.5, 3), 352.0 / 1024, 1e-14);
    // 6 of 10 at 0.3: P(6..10) + P(0), the only count below as unlikely as 6:
    // 0.036756909 + 0.009001692 + 0.0014467005 + 0.000137781 + 0.0000059049 + 0.0282475249.
    EXPECT_NEAR(BinomialTwoSidedP(10, 0.3, 6), 0.0755965123, 1e-12);
    // The most likely count has p-value 1.
    EXPECT_NEAR(BinomialTwoSidedP(20, 0.5, 10), 1.0, 1e-15);
    // The example of R's binom.test: 682 giant plants of 925 against 3/4, p-value 0.3825.
    EXPECT_NEAR(BinomialTwoSidedP(925, 0.75, 682), 0.3825, 5e-5);
}

TEST(BinomialTwoSidedP, ManyCountsGiveWhatEachGivesAlone) {
    const std::vector<int> counts{0, 3, 5, 9, 20};
    const std::vector<double> together = BinomialTwoSidedP(20, 0.3, counts);
    for (std::size_t i = 0; i < counts.size(); ++i) {
        EXPECT_DOUBLE_EQ(together[i], BinomialTwoSidedP(20, 0.3, counts[i]));
    }
}

TEST(HypergeometricPmf, GivesTheOddsOfSixOfFortyNine) {
    // The published odds of a 6/49 ticket: 3 right 1 in 56.66 (246,820 of 13,983,816 tickets),
    // 6 right 1 in 13,983,816, none right 6,096,454 of them.
    EXPECT_DOUBLE_EQ(HypergeometricPmf(49, 6, 6, 3), 246820.0 / 13983816);
    EXPECT_DOUBLE_EQ(HypergeometricPmf(49, 6, 6, 6), 1.0 / 13983816);
    EXPECT_DOUBLE_EQ(HypergeometricPmf(49, 6, 6, 0), 6096454.0 / 13983816);
    EXPECT_EQ(HypergeometricPmf(49, 6, 6, 7), 0.0);
    EXPECT_DOUBLE_EQ(Choose(49, 6), 13983816);
    EXPECT_EQ(Choose(5, 6), 0.0);
}

TEST(NormalTwoSidedP, MatchesTheNormalTable) {
    EXPECT_NEAR(NormalTwoSidedP(1.959964), 0.05, 1e-6);
    EXPECT_NEAR(NormalTwoSidedP(-2.575829), 0.01, 1e-6);
    EXPECT_DOUBLE_EQ(NormalTwoSidedP(0), 1.0);
}

TEST(BenjaminiHochberg, WorksTheFifteenPValuesOfTheOriginalPaper) {
    // Benjamini and Hochberg (1995), section 3.2: at q = 0.05 the four smallest are discoveries.
    const std::vector<double> p{0.0001, 0.0004, 0.0019, 0.0095, 0.0201, 0.0278, 0.0298, 0.0344,
                                0.0459, 0.3240, 0.4262, 0.5719, 0.6528, 0.7590, 1.0000};
    const std::vector<double> q = BenjaminiHochberg(p);
    // q(i) = min over j >= i of 15·p(j)/j: 15·0.0001/1, 15·0.0004/2, 15·0.0019/3, 15·0.0095/4,
    // 15·0.0201/5; the sixth and seventh take the seventh's 15·0.0298/7, as 15·0.0278/6 is larger.
    const std::vector<double> expected{0.0015,          0.003,           0.0095,  0.035625, 0.0603,
                                       15 * 0.0298 / 7, 15 * 0.0298 / 7, 0.0645,  0.0765,   0.486,
                                       15 * 0.4262 / 11, 0.714875,       15 * 0.6528 / 13, 15 * 0.7590 / 14, 1.0};
    for (std::size_t i = 0; i < p.size(); ++i) EXPECT_NEAR(q[i], expected[i], 1e-12) << i;
    // The order given is kept.
    EXPECT_EQ(BenjaminiHochberg({0.5, 0.01}), (std::vector<double>{0.5, 0.02}));
}

TEST(HolmAdjusted, StepsDownAndNeverDecreases) {
    // Sorted 0.005, 0.01, 0.03, 0.04: 4·0.005, 3·0.01, 2·0.03, then max(0.06, 1·0.04).
    const std::vector<double> adjusted = HolmAdjusted({0.01, 0.04, 0.03, 0.005});
    const std::vector<double> expected{0.03, 0.06, 0.06, 0.02};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(adjusted[i], expected[i], 1e-15) << i;
    EXPECT_EQ(HolmAdjusted({0.6, 0.9}), (std::vector<double>{1.0, 1.0}));
}

}  // namespace
}  // namespace evidence
