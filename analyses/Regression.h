#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "archive/DrawRows.h"
#include "archive/FourYearTable.h"
#include "archive/Game.h"
#include "archive/GameRules.h"
#include "platform/Geometry.h"

namespace analyses {

// drawnFlag[k] = 1 when FourYearTable row k (1..208) holds the tested number; element 0 stays 0.
using DrawnFlags = std::array<std::uint8_t, archive::kFourYearDraws + 1>;
DrawnFlags FlagDraws(const archive::FourYearTable& table, int testedNumber);
// flags[i] = 1 when draw i holds the tested number.
std::vector<std::uint8_t> FlagDraws(archive::DrawRows draws, int testedNumber);

// The least-squares line through the flags of one period, x being the position 1..n of a row
// within the period.
struct PeriodRegression {
    int n = 0;
    double meanX = 0, meanY = 0;
    double sumXY = 0, sumXX = 0, sumYY = 0;
    double slope = 0, intercept = 0;
    double covariance = 0, sdX = 0, sdY = 0;
    bool hasCorrelation = false;  // sdX and sdY both non-zero
    double correlation = 0;
    double lineStart = 0, lineEnd = 0;  // the line's value at positions 0 and n
    bool hasFactor = false;             // |lineEnd - lineStart| / n < 10
    double regressionFactor = 0;
};
// The line through all the flags given, x being the position 1..n of each. A single flag has a
// flat line (slope 0); no flag leaves every figure 0.
PeriodRegression FitFlags(std::span<const std::uint8_t> flags);
// Period 1..5 of the four-year table's flags.
PeriodRegression FitPeriod(const DrawnFlags& flags, int period);

// One period's row of texts, each already cut to the characters drawn, and its regression line.
struct RegressionRow {
    int rowY = 0;
    std::string_view label;         // "Past 4 Years" .. "Past 3 Months"
    std::string factorText;         // 7 characters
    std::string correlationText;    // 8 characters
    std::string determinationText;  // 9 characters: "{" determination "%}"
    std::string frequencyText;      // 6 characters: frequency "%"
    std::string expectedText;       // 8 characters: the frequency of any one number, k in N
    platform::Point lineFrom;
    platform::Point lineTo;
};
// The line's pixels are those of the 6/49 game's chart, whatever the game.
RegressionRow MakeRegressionRow(const PeriodRegression& fit, int period,
                                const archive::Game& game = archive::ClassicGame());
// "{12.24%}" for 6 of 49, "{11.32%}" for 6 of 53: k/N in percent, padded to 5 characters.
std::string ExpectedFrequencyText(const archive::Game& game);

// One row for each look-back period 1..5.
using RegressionRowSet = std::array<RegressionRow, archive::kLookBackPeriods>;
// The periods' rows over PeriodRows(game, draws, p).
RegressionRowSet RegressionRows(const archive::Game& game, archive::DrawRows draws, int testedNumber);
// The 6/49 game's four-year table.
RegressionRowSet RegressionRows(const archive::FourYearTable& table, int testedNumber);

// value with the given decimals, rounded as printf rounds, "-" when negative.
std::string FixedPoint(double value, int decimals);

// Where draw k (1 the oldest .. span the newest) of the four years' span of draws stands on the
// chart: x = 6 + trunc(624·k / span), 3k + 6 for the 6/49 game's 208; its mark is 2 pixels wide
// while the draws stand 3 pixels or more apart, else 1.
int DrawMarkX(int k, int span);
int DrawMarkWidth(int span);

}  // namespace analyses
