/*
 * Runs the tests on one history, corrects their p-values together and puts the outcome into a
 * sentence. Three rows come straight from their test functions, while the pairs and absence rows
 * share one simulation that tallies both figures. Only rows marked as tested enter the correction,
 * and the sentence is built last because it reads the finished rows and their adjusted values.
 */
#include "evidence/Evidence.h"

#include <cassert>
#include <cstdio>
#include <vector>

#include "evidence/Distributions.h"
#include "evidence/Pairs.h"

namespace evidence {

namespace {

// A corrected p-value to 4 decimals; one that would print as 0.0000 is "below 0.0001".
std::string CorrectedP(double p) {
    if (p < 0.00005) return "corrected p below 0.0001";
    char text[32];
    std::snprintf(text, sizeof text, "corrected p %.4f", p);
    return text;
}

const char* CountWord(std::size_t n) {
    static const char* const words[] = {"no", "one", "two", "three", "four", "five"};
    assert(n < 6);
    return words[n];
}

}  // namespace

EvidenceTable ComputeEvidence(const History& history, const SimulationOptions& options) {
    EvidenceTable table;
    table.rows[0] = FrequencyTest(history);
    table.rows[1] = GapsTest(history).row;
    table.rows[2] = RepeatsTest(history).row;

    EvidenceRow& pairs = table.rows[3];
    EvidenceRow& absence = table.rows[4];
    pairs.test = "pairs";
    absence.test = "absence";
    // Without draws these two rows keep their default figures and only carry their names.
    if (!history.draws.empty()) {
        const std::uint64_t squares = PairCounts(history).SquareSum();
        const int longest = LongestAbsence(history);
        const FairHistoryTally tally =
            TallyFairHistories(history.pool, history.picks, history.DrawCount(), squares, longest, options);
        pairs.statistic = PairsChiSquare(history);
        // One less than the number of distinct pairs: 49 numbers form 1176 pairs, so df is 1175.
        pairs.df = history.pool * (history.pool - 1) / 2 - 1;
        pairs.pValue = SimulatedP(tally.pairsAtLeast, tally.histories);
        pairs.tested = true;
        absence.statistic = longest;
        absence.pValue = SimulatedP(tally.absenceAtLeast, tally.histories);
        absence.tested = true;
    }

    std::vector<double> made;
    for (const EvidenceRow& row : table.rows) {
        if (row.tested) made.push_back(row.pValue);
    }
    const std::vector<double> adjusted = HolmAdjusted(made);
    // The adjusted list holds only the tests made, so its index moves on only at tested rows: if
    // row 1 was not tested, row 2 takes adjusted[1].
    std::size_t next = 0;
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        if (table.rows[i].tested) table.holmP[i] = adjusted[next++];
    }
    table.summary = EvidenceSummary(table.rows, table.holmP);
    return table;
}

std::string EvidenceSummary(const std::array<EvidenceRow, 5>& rows, const std::array<double, 5>& holmP) {
    std::size_t made = 0;
    std::vector<std::string> rejecting;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].tested) continue;
        ++made;
        if (holmP[i] < kLevel) {
            rejecting.push_back("the " + std::string(rows[i].test) + " test (" + CorrectedP(holmP[i]) + ")");
        }
    }
    if (made == 0) return "Too few draws to compare with a fair draw: no test can be made.";
    const std::string correction =
        std::string(" at the 5% level after Holm's correction over the ") + CountWord(made) + (made == 1 ? " test." : " tests.");
    if (rejecting.empty()) return "Nothing here differs from a fair draw: no test rejects" + correction;
    std::string list = rejecting.front();
    // The last entry is joined by "and", those before it by commas, so three entries read "A, B
    // and C".
    for (std::size_t i = 1; i < rejecting.size(); ++i) {
        list += (i + 1 == rejecting.size() ? " and " : ", ") + rejecting[i];
    }
    return "This history differs from a fair draw: " + list + (rejecting.size() == 1 ? " rejects" : " reject") +
           " it" + correction;
}

}  // namespace evidence
