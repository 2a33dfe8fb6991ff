/*
 * Checks the least-squares fit of a number's draws over a period and the texts and line ends made
 * from it. FlagDraws turns the table into one flag per row, FitPeriod fits those flags against the
 * position in the period, and MakeRegressionRow formats the fit for the chart; RegressionRows
 * gives the rows of all five periods at once. Hand-made flags keep the sums small enough to work
 * out on paper, and the shipped history then covers the whole path.
 */
#include "analyses/Regression.h"

#include <gtest/gtest.h>

#include "archive/GameRules.h"
#include "tests/analyses/ChartTables.h"

namespace analyses {
namespace {

// The tested number drawn only in the given rows.
DrawnFlags FlagsAt(std::initializer_list<int> rows) {
    DrawnFlags flags{};
    for (int r : rows) flags[static_cast<std::size_t>(r)] = 1;
    return flags;
}

TEST(Regression, DrawnOnlyInTheLastOfThirteenDrawsRisesToTheRight) {
    const PeriodRegression fit = FitPeriod(FlagsAt({208}), 5);
    EXPECT_EQ(fit.n, 13);
    // Positions count from 1 within the period, so row 208 is x = 13 and the mean is 7. The single
    // draw gives sumXY = 13 - 7 = 6, and the slope is 6 / 182 = 0.032967.
    EXPECT_DOUBLE_EQ(fit.meanX, 7);
    EXPECT_DOUBLE_EQ(fit.meanY, 1.0 / 13);
    EXPECT_DOUBLE_EQ(fit.sumXX, 182);
    EXPECT_NEAR(fit.sumXY, 6, 1e-12);
    EXPECT_NEAR(fit.slope, 0.032967, 1e-6);
    EXPECT_NEAR(fit.intercept, -0.153846, 1e-6);
    EXPECT_NEAR(fit.lineEnd, 0.274725, 1e-6);
    // 6 / sqrt(182 * 12/13) = 6 / sqrt(168). Its square, 36 / 168, is the 21.429% below.
    EXPECT_NEAR(fit.correlation, 0.462910, 1e-6);

    const RegressionRow row = MakeRegressionRow(fit, 5);
    EXPECT_EQ(row.rowY, 78);
    // The factor is the slope times 1000.
    EXPECT_EQ(row.factorText, "  32.97");
    EXPECT_EQ(row.correlationText, "  0.4629");
    EXPECT_EQ(row.determinationText, "{21.429%}");
    EXPECT_EQ(row.frequencyText, " 7.69%");
    // The intercept and line end times 270 are -41.5 and 74.2, truncated to -41 and 74. The right
    // end is fixed at y = 161, so the left end takes the whole difference: 161 + 115 = 276.
    EXPECT_EQ(row.lineFrom, (platform::Point{594, 276}));  // y1 -41, y2 74, d 115
    EXPECT_EQ(row.lineTo, (platform::Point{629, 161}));
}

TEST(Regression, DrawnOnlyInTheFirstOfThirteenDrawsMirrorsTheTrend) {
    const RegressionRow row = MakeRegressionRow(FitPeriod(FlagsAt({196}), 5), 5);
    EXPECT_EQ(row.factorText, " -32.97");
    EXPECT_EQ(row.correlationText, " -0.4629");
    EXPECT_EQ(row.determinationText, "{21.429%}");
    EXPECT_EQ(row.frequencyText, " 7.69%");
    EXPECT_EQ(row.lineFrom, (platform::Point{594, 161 - 115}));  // d = -32 - 83
}

TEST(Regression, NumberNeverDrawnInThePeriodShowsDashesAndAFlatLine) {
    // Row 195 is the last one before period 5 starts at 196, so a start one row too early would
    // show here.
    const RegressionRow row = MakeRegressionRow(FitPeriod(FlagsAt({1, 50, 195}), 5), 5);
    EXPECT_EQ(row.correlationText, "  --.---");
    EXPECT_EQ(row.determinationText, "{--.---%}");
    EXPECT_EQ(row.factorText, "   0.00");
    EXPECT_EQ(row.frequencyText, " 0.00%");
    EXPECT_EQ(row.lineFrom, (platform::Point{594, 161}));
}

TEST(Regression, NumberDrawnInEveryDrawHasNoCorrelationAndAFullFrequency) {
    DrawnFlags flags{};
    flags.fill(1);
    // With every flag set the flags do not vary, so the correlation is undefined just as for a
    // number never drawn.
    const RegressionRow row = MakeRegressionRow(FitPeriod(flags, 4), 4);
    EXPECT_EQ(row.correlationText, "  --.---");
    EXPECT_EQ(row.factorText, "   0.00");
    EXPECT_EQ(row.frequencyText, "100.00");  // "100.00%" cut to six characters
    EXPECT_EQ(row.lineFrom, (platform::Point{555, 195}));
}

TEST(Regression, TextsLongerThanTheirFieldAreCut) {
    PeriodRegression fit = FitPeriod(FlagsAt({208}), 5);
    // The fit is changed by hand to reach the widest texts. Both the correlation and the
    // determination text follow from this one field.
    fit.correlation = -1.0;
    const RegressionRow perfect = MakeRegressionRow(fit, 5);
    EXPECT_EQ(perfect.correlationText, " -1.0000");
    EXPECT_EQ(perfect.determinationText, "{100.000%");

    fit.hasFactor = false;
    EXPECT_EQ(MakeRegressionRow(fit, 5).factorText, " ---.--");
    fit.hasFactor = true;
    // Rounding comes before cutting: "-1234.57" has eight characters and loses the last to fit
    // seven.
    fit.regressionFactor = -1234.567;
    EXPECT_EQ(MakeRegressionRow(fit, 5).factorText, "-1234.5");
}

TEST(FixedPoint, RoundsAsPrintfDoes) {
    EXPECT_EQ(FixedPoint(0.5, 4), "0.5000");
    EXPECT_EQ(FixedPoint(-0.04316, 4), "-0.0432");
    EXPECT_EQ(FixedPoint(2.675, 2), "2.67");  // 2.67499999... in binary
    EXPECT_EQ(FixedPoint(0.125, 2), "0.12");  // exact half: to even
    EXPECT_EQ(FixedPoint(100.0, 3), "100.000");
    const std::string huge = FixedPoint(1e70, 2);  // longer than any text of the view: not cut
    // 71 digits, the point and two decimals.
    EXPECT_EQ(huge.size(), 74u);
    EXPECT_EQ(huge.substr(70), "0.00");
}

// Expected texts and line ends of one period. The texts include their padding, since each field
// has a fixed width: 7, 8, 9 and 6 characters.
struct ShippedRow {
    const char* factor;
    const char* correlation;
    const char* determination;
    const char* frequency;
    platform::Point from;
    platform::Point to;
};

TEST(Regression, TestedNumberOneOnTheShippedHistory) {
    // The determination is squared from the unrounded correlation: 0.1684 squared would give
    // 2.836%, not 2.837%.
    const ShippedRow expected[5] = {
        {"  -0.23", " -0.0432", "{ 0.187%}", "12.02%", {9, 283}, {629, 297}},
        {"   1.31", "  0.1336", "{ 1.786%}", " 9.62%", {321, 300}, {629, 263}},
        {"   3.59", "  0.1684", "{ 2.837%}", "11.54%", {477, 279}, {629, 229}},
        {"  16.41", "  0.3411", "{11.636%}", "15.38%", {555, 309}, {629, 195}},
        {" -10.99", " -0.0891", "{ 0.794%}", "30.77%", {594, 123}, {629, 161}},
    };
    const std::array<RegressionRow, 5> rows = RegressionRows(testing::ShippedTable(), 1);
    for (int p = 0; p < 5; ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_EQ(rows[p].rowY, 15 * (p + 1) + 3);
        EXPECT_EQ(rows[p].factorText, expected[p].factor);
        EXPECT_EQ(rows[p].correlationText, expected[p].correlation);
        EXPECT_EQ(rows[p].determinationText, expected[p].determination);
        EXPECT_EQ(rows[p].frequencyText, expected[p].frequency);
        EXPECT_EQ(rows[p].lineFrom, expected[p].from);
        EXPECT_EQ(rows[p].lineTo, expected[p].to);
    }
}

TEST(Regression, FlagsMarkTheRowsHoldingTheTestedNumber) {
    const DrawnFlags flags = FlagDraws(testing::ShippedTable(), 1);
    int drawn[5] = {};
    for (int p = 0; p < 5; ++p) {
        // Periods are numbered from 1, hence p + 1. All of them end at row 208, so each count
        // includes those of the shorter periods.
        const int first = archive::periodStartRow[p + 1];
        for (int k = first; k <= 208; ++k) drawn[p] += flags[static_cast<std::size_t>(k)];
    }
    // Rows count from 1, so element 0 belongs to no draw and must stay clear.
    EXPECT_EQ(flags[0], 0);
    EXPECT_EQ(drawn[0], 25);
    EXPECT_EQ(drawn[1], 10);
    EXPECT_EQ(drawn[2], 6);
    EXPECT_EQ(drawn[3], 4);
    EXPECT_EQ(drawn[4], 4);
    EXPECT_EQ(flags[208], 1);  // the newest draw is 1 16 21 23 39 45
}

}  // namespace
}  // namespace analyses
