/*
 * Fits a straight line through the hits and misses of one number over a period and turns the
 * result into chart texts and line end points. FlagDraws makes a 0/1 series, FitFlags fits it and
 * MakeRegressionRow formats it; RegressionRows runs these steps for the five look-back periods.
 * The four-year table takes the same path as rows of the 6/49 game.
 */
#include "analyses/Regression.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "analyses/PeriodCounts.h"
#include "analyses/PeriodTitles.h"
#include "archive/GameRules.h"
#include "shell/TextPadding.h"

namespace analyses {

namespace {

// Shortens but never pads, so callers pad first to reach a fixed width.
std::string Cut(std::string text, std::size_t characters) {
    if (text.size() > characters) text.resize(characters);
    return text;
}

int TruncToInt(double value) { return static_cast<int>(std::trunc(value)); }

}  // namespace

DrawnFlags FlagDraws(const archive::FourYearTable& table, int testedNumber) {
    DrawnFlags flags{};
    for (int k = 1; k <= archive::kFourYearDraws; ++k) {
        for (const std::uint8_t n : table.Row(k)) {
            if (n == testedNumber) flags[static_cast<std::size_t>(k)] = 1;
        }
    }
    return flags;
}

// Works in two passes: the means first, then the sums of deviations from them. For flags 0, 1 the
// means are 1.5 and 0.5, sumXY and sumXX are both 0.5, so the slope is 1 and the intercept -1.
PeriodRegression FitFlags(std::span<const std::uint8_t> flags) {
    PeriodRegression fit;
    fit.n = static_cast<int>(flags.size());
    if (flags.empty()) return fit;
    const double n = fit.n;

    double sumX = 0, sumY = 0;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        sumX += static_cast<int>(i) + 1;
        sumY += flags[i];
    }
    fit.meanX = sumX / n;
    fit.meanY = sumY / n;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        const double dx = (static_cast<int>(i) + 1) - fit.meanX;
        const double dy = flags[i] - fit.meanY;
        fit.sumXY += dx * dy;
        fit.sumXX += dx * dx;
        fit.sumYY += dy * dy;
    }
    // A single draw has no trend: its line is flat.
    fit.slope = fit.sumXX != 0 ? fit.sumXY / fit.sumXX : 0;
    fit.intercept = fit.meanY - fit.slope * fit.meanX;
    fit.covariance = fit.sumXY / n;
    fit.sdX = std::sqrt(fit.sumXX / n);
    fit.sdY = std::sqrt(fit.sumYY / n);
    // sdY is 0 when the number came in none of the draws or in all of them; the correlation would
    // then divide by zero.
    fit.hasCorrelation = fit.sdX != 0 && fit.sdY != 0;
    if (fit.hasCorrelation) fit.correlation = (fit.covariance / fit.sdX) / fit.sdY;

    fit.lineStart = fit.intercept;
    fit.lineEnd = n * fit.slope + fit.intercept;
    fit.hasFactor = std::fabs(fit.lineEnd - fit.lineStart) / n < 10.0;
    // The line's rise over n positions divided by n is the slope, so the factor is 1000 times the
    // slope: for flags 0, 1 the line runs from -1 to 1 and the factor is 1000 * 2 / 2 = 1000.
    if (fit.hasFactor) fit.regressionFactor = 1000 * (fit.lineEnd - fit.lineStart) / n;
    return fit;
}

PeriodRegression FitPeriod(const DrawnFlags& flags, int period) {
    assert(period >= 1 && period <= archive::kLookBackPeriods);
    const auto first = static_cast<std::size_t>(archive::periodStartRow[period]);
    // Rows run from the period's start up to the one before kNextDrawRow, and the first of them
    // becomes x = 1. The period must be in 1..5, as it indexes periodStartRow directly.
    return FitFlags(std::span(flags).subspan(first, archive::kNextDrawRow - first));
}

// Positions are zero-based here, unlike the flags of the four-year table, which start at element
// 1.
std::vector<std::uint8_t> FlagDraws(archive::DrawRows draws, int testedNumber) {
    std::vector<std::uint8_t> flags(static_cast<std::size_t>(draws.size()), 0);
    for (int i = 0; i < draws.size(); ++i) {
        for (const std::uint8_t n : draws[i]) {
            if (n == testedNumber) flags[static_cast<std::size_t>(i)] = 1;
        }
    }
    return flags;
}

std::string ExpectedFrequencyText(const archive::Game& game) {
    // Padding keeps the width for small shares: 6 of 80 gives "{ 7.50%}".
    return Cut("{" + shell::LeftPadded(FixedPoint(100.0 * game.picks / game.pool, 2), 5) + "%}", 8);
}

RegressionRow MakeRegressionRow(const PeriodRegression& fit, int period, const archive::Game& game) {
    assert(period >= 1 && period <= archive::kLookBackPeriods);
    using shell::LeftPadded;
    RegressionRow row;
    row.rowY = 15 * period + 3;
    row.label = PeriodLabel(period);

    // Dashes stand in when there is no correlation, for instance for a number that was never drawn
    // in the period.
    std::string correlation = "--.---";
    std::string determination = "--.---";
    if (fit.hasCorrelation) {
        correlation = FixedPoint(fit.correlation, 4);
        determination = FixedPoint(fit.correlation * fit.correlation * 100, 3);
    }
    row.correlationText = Cut(LeftPadded(correlation, 8), 8);
    row.determinationText = Cut("{" + LeftPadded(determination, 6) + "%}", 9);

    const std::string factor = fit.hasFactor ? FixedPoint(fit.regressionFactor, 2) : " ---.--";
    row.factorText = Cut(LeftPadded(factor, 7), 7);

    row.frequencyText = Cut(LeftPadded(FixedPoint(fit.meanY * 100, 2), 5) + "%", 6);
    row.expectedText = ExpectedFrequencyText(game);

    // The line ends at the right edge at its period's height and rises 270 pixels per unit of
    // frequency, the scale of the draw lines.
    const int d = TruncToInt(270 * fit.lineEnd) - TruncToInt(270 * fit.lineStart);
    // The periods' lines end 34 pixels apart, from y = 297 for period 1 to 161 for period 5, which
    // keeps them from sharing one end point.
    const int baseY = 331 - 34 * period;
    const int leftX = 3 * archive::periodStartRow[period] + 6;
    row.lineFrom = {leftX, baseY + d};
    row.lineTo = {629, baseY};
    return row;
}

RegressionRowSet RegressionRows(const archive::Game& game, archive::DrawRows draws, int testedNumber) {
    const std::vector<std::uint8_t> flags = FlagDraws(draws, testedNumber);
    RegressionRowSet rows;
    for (int p = 1; p <= archive::kLookBackPeriods; ++p) {
        const std::size_t taken = static_cast<std::size_t>(PeriodRows(game, draws, p).size());
        // Flags are made once for all draws, and each period takes its tail, the newest ones.
        // PeriodRows never returns more rows than are held, so last() stays in range; with none
        // held the fit is all zeros.
        const PeriodRegression fit = FitFlags(std::span(flags).last(taken));
        rows[static_cast<std::size_t>(p - 1)] = MakeRegressionRow(fit, p, game);
    }
    return rows;
}

RegressionRowSet RegressionRows(const archive::FourYearTable& table, int testedNumber) {
    return RegressionRows(archive::ClassicGame(), table.Rows(), testedNumber);
}

// As printf's "%.*f" writes it, in one pass (to_chars is that, where the C++ library has it for
// floating point): a report writes thousands.
std::string FixedPoint(double value, int decimals) {
    char text[400];  // the longest double in fixed notation, with a few decimals
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    if (written.ec != std::errc()) return {};
    return std::string(text, written.ptr);
#else
    const int length = std::snprintf(text, sizeof text, "%.*f", decimals, value);
    // snprintf returns the length the full text needs, so a value of 400 or more means the text
    // was cut; an empty string is returned then, as in the other branch.
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof text) return {};
    return std::string(text, static_cast<std::size_t>(length));
#endif
}

// Multiplying before the integer division keeps the marks spread evenly: with a span of 416, draws
// 1, 2 and 416 stand at 7, 9 and 630. The span must not be 0.
int DrawMarkX(int k, int span) { return 6 + 624 * k / span; }

// The division is whole, so a span of 208 gives 3 and the wide mark, while 209 already gives 2 and
// the narrow one.
int DrawMarkWidth(int span) { return 624 / span >= 3 ? 2 : 1; }

}  // namespace analyses
