/*
 * Turns a game's held draws into the tables, sentences and number texts of the evidence
 * statistics. EvidenceHistory sorts and checks the draws; ComputeEvidenceFigures passes the
 * resulting history to the evidence functions and then builds sentences from their tables. The
 * remaining functions regroup rows for display, describe a ticket and format figures. Nothing is
 * kept between calls: each result depends on the arguments alone, so the whole computation can run
 * apart from the view that shows it.
 */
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

// Spells out 0 to 4 and writes larger counts in digits, so four ratings read "the four ratings".
std::string CountWord(std::size_t n) {
    static const char* const words[] = {"no", "one", "two", "three", "four"};
    return n < 5 ? words[n] : std::to_string(n);
}

}  // namespace

base::Result<evidence::History> EvidenceHistory(const archive::Game& game, const archive::GameDraws& draws) {
    using Failure = base::Result<evidence::History>;
    // Draws are added in the order they are held, so index i here is draw i of the game. The view
    // pairs its date texts with the draws by that index.
    evidence::History history{game.pool, game.picks, archive::DrawsPerWeek(game), {}};
    history.draws.reserve(static_cast<std::size_t>(draws.size()));
    for (int i = 0; i < draws.size(); ++i) {
        const std::span<const std::uint8_t> numbers = draws.Numbers(i);
        std::vector<std::uint8_t> draw(numbers.begin(), numbers.end());
        // The copy is sorted, not the held draw; the history needs ascending numbers, and the
        // check below sees them in that order.
        std::sort(draw.begin(), draw.end());
        // The first draw that fails ends the whole conversion. Leaving it out instead would shift
        // the indexes of the later draws and change the statistics unnoticed.
        if (const base::Status valid = archive::CheckGameDraw(game, draw, draws.Extras(i)); !valid.Ok()) {
            return Failure::Failure(game.name + ", the draw of " + archive::IsoDateText(draws.DateOf(i)) + ": " +
                                    valid.Error() + "; it cannot be compared with a fair draw");
        }
        history.draws.push_back(std::move(draw));
    }
    // This second check looks at the history as a whole, so its message names the game but no
    // date.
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
    figures.pairs = evidence::ComputePairs(history);
    figures.shape = evidence::ComputeShape(history);
    // The sentences read the tables filled above, so they have to come after them. The tests bring
    // their own summary and need none here.
    figures.numbersSummary = NumbersSummary(figures.numbers);
    figures.backtestSummary = BacktestSummary(figures.backtest, history.drawsPerWeek);
    figures.pairsSummary = PairsSummary(figures.pairs);
    figures.shapeSummary = ShapeSummary(figures.shape, history.DrawCount());
    return figures;
}

// The result is matched to the ratings by position, so adjusted[r] belongs to rows[r]. Holm's
// method turns the p-values 0.01, 0.04, 0.03 and 0.5 into 0.04, 0.09, 0.09 and 0.5.
std::array<double, 4> BacktestHolmP(const std::array<evidence::BacktestRow, 4>& rows) {
    std::array<double, 4> adjusted{1, 1, 1, 1};
    // The first row's drawsTested speaks for the four. With no draw tested the p-values are not
    // read, and the ones stay, so no rating can look significant.
    if (rows.front().drawsTested == 0) return adjusted;
    std::vector<double> p;
    for (const evidence::BacktestRow& row : rows) p.push_back(row.pValue);
    const std::vector<double> holm = evidence::HolmAdjusted(p);
    std::copy(holm.begin(), holm.end(), adjusted.begin());
    return adjusted;
}

std::string NumbersSummary(const std::vector<evidence::NumberRow>& numbers) {
    const std::string over = "over the " + std::to_string(numbers.size()) + " numbers";
    // An expected count of 0 in the first row is taken to mean that there are no draws, since a
    // fair draw expects the same of each number.
    if (numbers.empty() || numbers.front().expected == 0) {
        return "No draw is held: no number can be compared with a fair draw.";
    }
    std::vector<const evidence::NumberRow*> unusual;
    for (const evidence::NumberRow& row : numbers) {
        // These point into the caller's vector, which is not changed while they are in use.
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
        // One entry reads "7 (more often, q 0.0123)"; the direction comes from comparing the drawn
        // count with the expected one.
        list += std::to_string(row.number) + (row.drawn > row.expected ? " (more often" : " (less often") + ", q " +
                InSentence(row.qValue) + ")";
    }
    // With 8 unusual numbers, five are named and the list ends in " and 3 more".
    if (unusual.size() > kNamedNumbers) list += " and " + std::to_string(unusual.size() - kNamedNumbers) + " more";
    return "Drawn unusually often or seldom, q below 0.05 " + over + ": " + list + ".";
}

std::string BacktestSummary(const std::array<evidence::BacktestRow, 4>& rows, int drawsPerWeek) {
    if (rows.front().drawsTested == 0) {
        return "Too few draws to test the ratings: a draw is tested only when four years of draws (" +
               std::to_string(evidence::OverdueSpan(drawsPerWeek)) + ") come before it.";
    }
    const std::array<double, 4> holm = BacktestHolmP(rows);
    // Both outcomes below end in this phrase, so the level and the correction are stated the same
    // way whether or not a rating differs.
    const std::string level =
        " at the 5% level after Holm's correction over the " + CountWord(rows.size()) + " ratings";
    std::vector<std::string> differing;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Written as a negation so that a NaN p-value is passed over as well, as a rating that
        // does not differ.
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
        // Commas join the entries up to the last, which gets "and": three entries read "a, b and
        // c".
        list += (i + 1 == differing.size() ? " and " : ", ") + differing[i];
    }
    std::string sentence = list + (differing.size() == 1 ? " differs" : " differ") + " from chance" + level + ".";
    // Each entry starts with "the", so overwriting the first letter with T is enough to begin the
    // sentence. The list holds at least one entry here.
    sentence.front() = 'T';
    return sentence;
}

namespace {

// "3 and 27, 10 and 44 and 2 more (14 times each)": the pairs drawn `count` times.
std::string PairsDrawn(const std::vector<evidence::PairRow>& pairs, int count) {
    constexpr std::size_t kNamed = 3;
    std::vector<std::string> named;
    std::size_t more = 0;
    for (const evidence::PairRow& row : pairs) {
        if (row.drawn != count) continue;
        // The first three pairs in the order of the rows are named; further ones with the same
        // count are only counted.
        if (named.size() < kNamed) {
            named.push_back(std::to_string(row.first) + " and " + std::to_string(row.second));
        } else {
            ++more;
        }
    }
    std::string text;
    for (std::size_t i = 0; i < named.size(); ++i) text += (i > 0 ? ", " : "") + named[i];
    if (more > 0) text += " and " + Thousands(static_cast<int>(more)) + " more";
    // Looking at the named pairs is enough, because pairs are left over only once three have been
    // named.
    const bool several = named.size() > 1;
    // A count of 0 leaves early, so the text ends in "(never)" and not in "0 times".
    if (count == 0) return text + " (never)";
    return text + " (" + (count == 1 ? std::string("once") : std::to_string(count) + " times") + (several ? " each)" : ")");
}

}  // namespace

std::string PairsSummary(const std::vector<evidence::PairRow>& pairs) {
    if (pairs.empty() || pairs.front().expected == 0) return "No draw is used: no pair can be compared with a fair draw.";
    // Counts cannot be negative, so 0 is a sound start for the largest, while the smallest has to
    // start from a real row. When all pairs have the same count, both lists name the same pairs.
    int most = 0;
    int least = pairs.front().drawn;
    for (const evidence::PairRow& row : pairs) {
        most = std::max(most, row.drawn);
        least = std::min(least, row.drawn);
    }
    // A pool of 49 has 49 * 48 / 2 = 1,176 pairs.
    return "A fair draw expects each of the " + Thousands(static_cast<int>(pairs.size())) + " pairs together " +
           FourDecimals(pairs.front().expected) + " times. Drawn together most often: " + PairsDrawn(pairs, most) +
           "; least often: " + PairsDrawn(pairs, least) + ".";
}

std::string ShapeSummary(const std::vector<evidence::ShapeRow>& shape, std::size_t draws) {
    if (draws == 0) return "No draw is used: the shape of no draw can be compared with a fair draw.";
    // The mean of a measure over the draws (drawn) or under a fair draw.
    const auto mean = [&](std::string_view measure, bool drawn) {
        double sum = 0;
        for (const evidence::ShapeRow& row : shape) {
            // Both columns hold numbers of draws, not shares, which is why the sum is divided by
            // the draws. If 4 draws have 3 odd numbers and 6 have 2, the mean is (12 + 12) / 10 =
            // 2.4000.
            if (row.measure == measure) sum += row.value * (drawn ? row.drawn : row.expected);
        }
        return FourDecimals(sum / static_cast<double>(draws));
    };
    return "On average a draw's numbers sum to " + mean("sum", true) + ", " + mean("odd", true) + " of them are odd, " +
           mean("low", true) + " low, and it holds " + mean("consecutive", true) +
           " pairs n, n+1; a fair draw gives " + mean("sum", false) + ", " + mean("odd", false) + ", " +
           mean("low", false) + " and " + mean("consecutive", false) + ".";
}

std::string TicketSummary(const evidence::TicketCheck& check, std::span<const int> ticket) {
    int draws = 0;
    int threeOrMore = 0;
    double fair = 0;
    int most = 0;
    for (const evidence::CheckRow& row : check.rows) {
        draws += row.draws;
        // The last row with a draw in it wins, so the rows have to come in rising order of
        // matches.
        if (row.draws > 0) most = row.matches;
        // Rows below 3 matches count towards the total of draws but not towards the tally or its
        // fair expectation.
        if (row.matches < 3) continue;
        threeOrMore += row.draws;
        fair += row.expected;
    }
    if (draws == 0) return "No draw is used: the ticket " + TicketText(ticket) + " cannot be checked.";
    // The match count serves as an index here, so the row for m matches must stand at position m.
    const int atMost = check.rows[static_cast<std::size_t>(most)].draws;
    return "The ticket " + TicketText(ticket) + " matches 3 or more numbers in " + Thousands(threeOrMore) + " of the " +
           Thousands(draws) + (draws == 1 ? " draw" : " draws") + ", where a fair draw expects " + FourDecimals(fair) +
           "; at most " + std::to_string(most) + ", in " + Thousands(atMost) + (atMost == 1 ? " draw." : " draws.");
}

std::vector<evidence::ShapeRow> RowsOf(const std::vector<evidence::ShapeRow>& shape, std::string_view measure) {
    std::vector<evidence::ShapeRow> rows;
    for (const evidence::ShapeRow& row : shape) {
        // Copied in the order found, so the values rise only as they do in the shape table itself;
        // BinShape relies on that for its lowest and highest.
        if (row.measure == measure) rows.push_back(row);
    }
    return rows;
}

std::vector<ShapeBin> BinShape(const std::vector<evidence::ShapeRow>& rows, int maxBins) {
    std::vector<ShapeBin> bins;
    if (rows.empty() || maxBins < 1) return bins;
    // The width is rounded up so that the runs cannot exceed maxBins. Ten rows in at most 4 runs
    // give (10 + 3) / 4 = 3, hence runs of 3, 3, 3 and 1.
    const std::size_t width = (rows.size() + static_cast<std::size_t>(maxBins) - 1) / static_cast<std::size_t>(maxBins);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Row 0 always opens a run, so bins.back() below has something to refer to.
        if (i % width == 0) bins.push_back({rows[i].value, rows[i].value, 0, 0});
        ShapeBin& bin = bins.back();
        bin.highest = rows[i].value;
        bin.drawn += rows[i].drawn;
        bin.expected += rows[i].expected;
    }
    return bins;
}

std::vector<evidence::ShapeRow> PairCountRows(const std::vector<evidence::PairRow>& pairs, std::size_t draws,
                                              int pool, int picks) {
    int most = 0;
    for (const evidence::PairRow& row : pairs) most = std::max(most, row.drawn);
    std::vector<evidence::ShapeRow> rows;
    // One row for each count from 0 to the largest, even where no pair has it, so a count is also
    // its row's index in the loops below.
    for (int c = 0; c <= most; ++c) rows.push_back({"together", c, 0, 0});
    for (const evidence::PairRow& row : pairs) ++rows[static_cast<std::size_t>(row.drawn)].drawn;
    const double chance = evidence::PairChance(pool, picks);
    const double count = static_cast<double>(pairs.size());
    double below = 0;
    for (int c = 0; c < most; ++c) {
        const double p = evidence::BinomialPmf(static_cast<int>(draws), chance, c);
        rows[static_cast<std::size_t>(c)].expected = count * p;
        below += p;
    }
    // The last row takes what the others leave of the probability, so the expectations add up to
    // the number of pairs. If 10 pairs have chances 0.5 and 0.3 for counts 0 and 1, the rows
    // expect 5, 3 and 2. The max keeps a rounding error from giving a negative figure.
    rows.back().expected = count * std::max(0.0, 1 - below);
    return rows;
}

std::string TicketText(std::span<const int> numbers) {
    // A copy is sorted because the view keeps the ticket in the order of the clicks.
    std::vector<int> sorted(numbers.begin(), numbers.end());
    std::sort(sorted.begin(), sorted.end());
    std::string text;
    for (const int n : sorted) text += (text.empty() ? "" : " ") + std::to_string(n);
    return text;
}

std::vector<int> MatchedNumbers(const std::vector<std::uint8_t>& draw, std::span<const int> ticket) {
    std::vector<int> matched;
    for (const std::uint8_t n : draw) {
        // The draw's own order is kept, so the result ascends because the history's draws do.
        if (std::find(ticket.begin(), ticket.end(), n) != ticket.end()) matched.push_back(n);
    }
    return matched;
}

std::string GameWords(int picks, int pool) {
    static constexpr std::array<std::string_view, 9> kWords{"",     "",    "two",   "three", "four",
                                                            "five", "six", "seven", "eight"};
    // Only 2 to 8 have words; other values are written in digits, as in "10 of 1..80".
    const std::string count =
        picks >= 2 && picks <= 8 ? std::string(kWords[static_cast<std::size_t>(picks)]) : std::to_string(picks);
    return count + " of 1.." + std::to_string(pool);
}

std::string Thousands(int n) {
    const std::string digits = std::to_string(n);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when a multiple of three digits is left, but not at the
        // start or straight after a minus sign: 10000 becomes "10,000" and -123456 becomes
        // "-123,456".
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
    // A tiny negative value such as -0.00001 rounds to "-0.0000"; the sign is dropped so that it
    // reads as zero.
    return figure == "-0.0000" ? "0.0000" : figure;
}

std::string FullPrecision(double value) {
    if (std::isnan(value)) return "";
    char text[64];
    // A whole number as one (%g would write 1000 as 1e+03).
    if (value == std::trunc(value) && std::fabs(value) < 0x1p53) {
        // Below 2^53 in size a whole double is printed exactly by this format.
        std::snprintf(text, sizeof text, "%.0f", value);
        return text;
    }
    // The fewest significant digits that read back to the same double; 17 always do. (The
    // page's C++ library has no std::to_chars for doubles.)
    for (int digits = 1; digits < 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        // 0.1 already reads back at one digit, so it is returned as "0.1" and not with its 17
        // digits.
        if (std::strtod(text, nullptr) == value) return text;
    }
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

}  // namespace analyses
