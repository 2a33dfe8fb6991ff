#include "analyses/Regression.h"

#include <cassert>
#include <cmath>
#include <cstdio>

#include "archive/GameRules.h"
#include "shell/TextPadding.h"

namespace analyses {

namespace {

std::string Cut(std::string text, std::size_t characters) {
    if (text.size() > characters) text.resize(characters);
    return text;
}

int TruncToInt(double value) { return static_cast<int>(std::trunc(value)); }

constexpr const char* kPeriodLabels[archive::kLookBackPeriods] = {"Past 4 Years", "Past 2 Years", "Past 1 Year",
                                                                  "Past 6 Months", "Past 3 Months"};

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

PeriodRegression FitPeriod(const DrawnFlags& flags, int period) {
    assert(period >= 1 && period <= archive::kLookBackPeriods);
    const int first = archive::periodStartRow[period];
    PeriodRegression fit;
    fit.n = archive::kFourYearDraws + 1 - first;
    const double n = fit.n;

    double sumX = 0, sumY = 0;
    for (int k = first; k <= archive::kFourYearDraws; ++k) {
        sumX += k - first + 1;
        sumY += flags[static_cast<std::size_t>(k)];
    }
    fit.meanX = sumX / n;
    fit.meanY = sumY / n;
    for (int k = first; k <= archive::kFourYearDraws; ++k) {
        const double dx = (k - first + 1) - fit.meanX;
        const double dy = flags[static_cast<std::size_t>(k)] - fit.meanY;
        fit.sumXY += dx * dy;
        fit.sumXX += dx * dx;
        fit.sumYY += dy * dy;
    }
    fit.slope = fit.sumXY / fit.sumXX;
    fit.intercept = fit.meanY - fit.slope * fit.meanX;
    fit.covariance = fit.sumXY / n;
    fit.sdX = std::sqrt(fit.sumXX / n);
    fit.sdY = std::sqrt(fit.sumYY / n);
    fit.hasCorrelation = fit.sdX != 0 && fit.sdY != 0;
    if (fit.hasCorrelation) fit.correlation = (fit.covariance / fit.sdX) / fit.sdY;

    fit.lineStart = fit.intercept;
    fit.lineEnd = n * fit.slope + fit.intercept;
    fit.hasFactor = std::fabs(fit.lineEnd - fit.lineStart) / n < 10.0;
    if (fit.hasFactor) fit.regressionFactor = 1000 * (fit.lineEnd - fit.lineStart) / n;
    return fit;
}

RegressionRow MakeRegressionRow(const PeriodRegression& fit, int period) {
    assert(period >= 1 && period <= archive::kLookBackPeriods);
    using shell::LeftPadded;
    RegressionRow row;
    row.rowY = 15 * period + 3;
    row.label = kPeriodLabels[period - 1];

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
    row.expectedText = "{12.24%}";

    // The line ends at the right edge at its period's height and rises 270 pixels per unit of
    // frequency, the scale of the draw lines.
    const int d = TruncToInt(270 * fit.lineEnd) - TruncToInt(270 * fit.lineStart);
    const int baseY = 331 - 34 * period;
    const int leftX = 3 * archive::periodStartRow[period] + 6;
    row.lineFrom = {leftX, baseY + d};
    row.lineTo = {629, baseY};
    return row;
}

RegressionRowSet RegressionRows(const archive::FourYearTable& table, int testedNumber) {
    const DrawnFlags flags = FlagDraws(table, testedNumber);
    RegressionRowSet rows;
    for (int p = 1; p <= archive::kLookBackPeriods; ++p) {
        rows[static_cast<std::size_t>(p - 1)] = MakeRegressionRow(FitPeriod(flags, p), p);
    }
    return rows;
}

std::string FixedPoint(double value, int decimals) {
    const int length = std::snprintf(nullptr, 0, "%.*f", decimals, value);
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

}  // namespace analyses
