#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "archive/Game.h"
#include "archive/GameDraws.h"
#include "base/Result.h"
#include "evidence/Backtest.h"
#include "evidence/Evidence.h"
#include "evidence/History.h"
#include "evidence/Numbers.h"
#include "evidence/Pairs.h"
#include "evidence/Shape.h"
#include "evidence/Ticket.h"

namespace analyses {

// The held draws of a game as the statistics read them: its pool, picks and draws a week, each
// draw's numbers ascending. Fails, naming the draw, when a held draw is not k distinct numbers of
// 1..N (the statistics would be wrong, so nothing is shown).
base::Result<evidence::History> EvidenceHistory(const archive::Game& game, const archive::GameDraws& draws);

// Everything the Evidence view and `report evidence|numbers|backtest` show of one history: the
// tests against a fair draw, the numbers one by one, and the backtest of the ratings. The tests'
// simulation is the library's: 10,000 fair histories from its fixed seed.
struct EvidenceFigures {
    evidence::EvidenceTable tests;
    std::vector<evidence::NumberRow> numbers;
    std::array<evidence::BacktestRow, 4> backtest;
    std::array<double, 4> backtestHolmP{1, 1, 1, 1};  // over the four ratings; 1 with no draw tested
    std::vector<evidence::PairRow> pairs;
    std::vector<evidence::ShapeRow> shape;
    std::string numbersSummary;
    std::string backtestSummary;
    std::string pairsSummary;
    std::string shapeSummary;
};
EvidenceFigures ComputeEvidenceFigures(const evidence::History& history,
                                       const evidence::SimulationOptions& options = {});

// Holm's adjusted p-values of the four ratings' p-values (1 where no draw was tested).
std::array<double, 4> BacktestHolmP(const std::array<evidence::BacktestRow, 4>& rows);

// One plain sentence over the numbers: those whose Benjamini–Hochberg q-value is below 0.05,
// or that none is.
std::string NumbersSummary(const std::vector<evidence::NumberRow>& numbers);
// One plain sentence over the backtest: the ratings whose mean differs from chance at the 5%
// level after Holm's correction over the four, and whether they do better or worse; or that
// none does; or that no draw could be tested.
std::string BacktestSummary(const std::array<evidence::BacktestRow, 4>& rows, int drawsPerWeek);

// One plain sentence over the pairs: what a fair draw expects of each, and the pairs drawn
// together most and least often (three named at most of each).
std::string PairsSummary(const std::vector<evidence::PairRow>& pairs);
// One plain sentence over the shape: the mean of each measure over the draws beside a fair draw's.
std::string ShapeSummary(const std::vector<evidence::ShapeRow>& shape, std::size_t draws);
// One plain sentence over a ticket's check: the draws with 3 or more matches beside a fair draw's
// expectation, and its most matches.
std::string TicketSummary(const evidence::TicketCheck& check, std::span<const int> ticket);

// The shape rows of one measure, in increasing value.
std::vector<evidence::ShapeRow> RowsOf(const std::vector<evidence::ShapeRow>& shape, std::string_view measure);
// A measure's rows gathered into at most maxBins runs of equal width (the last perhaps shorter),
// from the lowest value up: each run's values, drawn and expected summed.
struct ShapeBin {
    int lowest = 0;
    int highest = 0;
    int drawn = 0;
    double expected = 0;
};
std::vector<ShapeBin> BinShape(const std::vector<evidence::ShapeRow>& rows, int maxBins);

// How many pairs were drawn together c times, for c = 0 up to the most any pair was, beside a
// fair draw's expectation: each pair's count is binomial (D draws, chance k(k−1)/(N(N−1))), so
// the pairs expect N(N−1)/2 times its probability; the last row also takes the chance of more.
// Rows as the shape's ("together", c, pairs, expected), for BinShape.
std::vector<evidence::ShapeRow> PairCountRows(const std::vector<evidence::PairRow>& pairs, std::size_t draws,
                                              int pool, int picks);

// "3 8 12 15 17 20": the numbers ascending.
std::string TicketText(std::span<const int> numbers);
// The numbers of a draw that are on the ticket, ascending.
std::vector<int> MatchedNumbers(const std::vector<std::uint8_t>& draw, std::span<const int> ticket);

// "six of 1..49".
std::string GameWords(int picks, int pool);
// "10,000".
std::string Thousands(int n);

// A figure to 4 decimals ("0.3036", "-1.2500"), "n/a" when there is none (NaN).
std::string FourDecimals(double value);
// A figure at full precision, with the fewest significant digits that read back to the same
// double ("0.30356092998497364", "0.1", "12", "1e-80"); empty when there is none (NaN).
std::string FullPrecision(double value);

}  // namespace analyses
