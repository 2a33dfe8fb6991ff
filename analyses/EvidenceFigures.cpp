#include "analyses/EvidenceFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "archive/DrawFileLine.h"
#include "evidence/Distributions.h"

namespace analyses {

namespace {

constexpr double kLevel = evidence::kLevel;
// The numbers the sentence names at most; the table shows them all.
constexpr std::size_t kNamedNumbers = 5;

// A p- or q-value in a sentence: to 4 decimals, or "below 0.0001" where that would read 0.0000.
std::string InSentence(double p) { return p < 0.00005 ? "below 0.0001" : FourDecimals(p); }

std::string CountWord(std::size_t n) {
    static const char* const words[] = {"no", "one", "two", "three", "four"};
    return n < 5 ? words[n] : std::to_string(n);
}

}  // namespace

base::Result<evidence::History> EvidenceHistory(const archive::Game& game, const archive::GameDraws& draws) {
    using Failure = base::Result<evidence::History>;
    evidence::History history{game.pool, game.picks, archive::DrawsPerWeek(game), {}};
    history.draws.reserve(static_cast<std::size_t>(draws.size()));
    for (int i = 0; i < draws.size(); ++i) {
        const std::span<const std::uint8_t> numbers = draws.Numbers(i);
        std::vector<std::uint8_t> draw(numbers.begin(), numbers.end());
        std::sort(draw.begin(), draw.end());
        if (const base::Status valid = archive::CheckGameDraw(game, draw, draws.Extras(i)); !valid.Ok()) {
            return Failure::Failure(game.name + ", the draw of " + archive::IsoDateText(draws.DateOf(i)) + ": " +
                                    valid.Error() + "; it cannot be compared with a fair draw");
        }
        history.draws.push_back(std::move(draw));
    }
    if (const base::Status checked = evidence::CheckHistory(history); !checked.Ok()) {
        return Failure::Failure(game.name + ": " + checked.Error());
    }
    return history;
}

EvidenceFigures ComputeEvidenceFigures(const evidence::History& history, const evidence::SimulationOptions& options) {
    EvidenceFigures figures;
    figures.tests = evidence::ComputeEvidence(history, options);
    figures.numbers = evidence::ComputeNumbers(history);
    figures.backtest = evidence::ComputeBacktest(history);
    figures.backtestHolmP = BacktestHolmP(figures.backtest);
    figures.numbersSummary = NumbersSummary(figures.numbers);
    figures.backtestSummary = BacktestSummary(figures.backtest, history.drawsPerWeek);
    return figures;
}

std::array<double, 4> BacktestHolmP(const std::array<evidence::BacktestRow, 4>& rows) {
    std::array<double, 4> adjusted{1, 1, 1, 1};
    if (rows.front().drawsTested == 0) return adjusted;
    std::vector<double> p;
    for (const evidence::BacktestRow& row : rows) p.push_back(row.pValue);
    const std::vector<double> holm = evidence::HolmAdjusted(p);
    std::copy(holm.begin(), holm.end(), adjusted.begin());
    return adjusted;
}

std::string NumbersSummary(const std::vector<evidence::NumberRow>& numbers) {
    const std::string over = "over the " + std::to_string(numbers.size()) + " numbers";
    if (numbers.empty() || numbers.front().expected == 0) {
        return "No draw is held: no number can be compared with a fair draw.";
    }
    std::vector<const evidence::NumberRow*> unusual;
    for (const evidence::NumberRow& row : numbers) {
        if (row.qValue < kLevel) unusual.push_back(&row);
    }
    if (unusual.empty()) {
        return "No number is drawn unusually often or seldom: every q-value (the false discovery rate " + over +
               ") is 0.05 or more.";
    }
    std::string list;
    for (std::size_t i = 0; i < std::min(unusual.size(), kNamedNumbers); ++i) {
        const evidence::NumberRow& row = *unusual[i];
        if (i > 0) list += ", ";
        list += std::to_string(row.number) + (row.drawn > row.expected ? " (more often" : " (less often") + ", q " +
                InSentence(row.qValue) + ")";
    }
    if (unusual.size() > kNamedNumbers) list += " and " + std::to_string(unusual.size() - kNamedNumbers) + " more";
    return "Drawn unusually often or seldom, q below 0.05 " + over + ": " + list + ".";
}

std::string BacktestSummary(const std::array<evidence::BacktestRow, 4>& rows, int drawsPerWeek) {
    if (rows.front().drawsTested == 0) {
        return "Too few draws to test the ratings: a draw is tested only when four years of draws (" +
               std::to_string(evidence::OverdueSpan(drawsPerWeek)) + ") come before it.";
    }
    const std::array<double, 4> holm = BacktestHolmP(rows);
    const std::string level =
        " at the 5% level after Holm's correction over the " + CountWord(rows.size()) + " ratings";
    std::vector<std::string> differing;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (!(holm[r] < kLevel)) continue;
        const bool more = rows[r].meanMatches > rows[r].chanceMean;
        differing.push_back("the " + std::string(rows[r].rating) + " rating (" + (more ? "more" : "fewer") +
                            " matches, corrected p " + InSentence(holm[r]) + ")");
    }
    if (differing.empty()) {
        return "No rating does better or worse than chance: no mean of matches differs from chance (" +
               FourDecimals(rows.front().chanceMean) + " a draw)" + level + ".";
    }
    std::string list = differing.front();
    for (std::size_t i = 1; i < differing.size(); ++i) {
        list += (i + 1 == differing.size() ? " and " : ", ") + differing[i];
    }
    std::string sentence = list + (differing.size() == 1 ? " differs" : " differ") + " from chance" + level + ".";
    sentence.front() = 'T';
    return sentence;
}

std::string GameWords(int picks, int pool) {
    static constexpr std::array<std::string_view, 9> kWords{"",     "",    "two",   "three", "four",
                                                            "five", "six", "seven", "eight"};
    const std::string count =
        picks >= 2 && picks <= 8 ? std::string(kWords[static_cast<std::size_t>(picks)]) : std::to_string(picks);
    return count + " of 1.." + std::to_string(pool);
}

std::string Thousands(int n) {
    const std::string digits = std::to_string(n);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && digits[i - 1] != '-' && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

std::string FourDecimals(double value) {
    if (std::isnan(value)) return "n/a";
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", value);
    const std::string figure = text;
    return figure == "-0.0000" ? "0.0000" : figure;
}

std::string FullPrecision(double value) {
    if (std::isnan(value)) return "";
    char text[64];
    // A whole number as one (%g would write 1000 as 1e+03).
    if (value == std::trunc(value) && std::fabs(value) < 0x1p53) {
        std::snprintf(text, sizeof text, "%.0f", value);
        return text;
    }
    // The fewest significant digits that read back to the same double; 17 always do. (The
    // page's C++ library has no std::to_chars for doubles.)
    for (int digits = 1; digits < 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value) return text;
    }
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

}  // namespace analyses
