#pragma once

#include <array>
#include <string>

#include "evidence/ChanceTests.h"
#include "evidence/FairHistories.h"
#include "evidence/History.h"

namespace evidence {

// The evidence table: does the history differ from a fair draw of k of 1..N?
//
// Rows in this order: frequency, gaps, repeats, pairs (df N(N−1)/2 − 1), absence (the longest
// current absence; df 0, its p-value comes from the fair histories alone). Five tests at 5%
// each would find something in nearly a quarter of fair histories, so the sentence judges each
// test by its Holm-adjusted p-value over the tests made (at most five): a test rejects a fair
// draw when that is below 0.05, which keeps the chance that any test rejects a fair history at
// most 5%. Holm rather than Bonferroni: the same guarantee, and it misses fewer differences.
inline constexpr double kLevel = 0.05;

struct EvidenceTable {
    std::array<EvidenceRow, 5> rows;
    std::array<double, 5> holmP{1, 1, 1, 1, 1};  // 1 for a test not made
    // One plain sentence, for example "Nothing here differs from a fair draw: no test rejects
    // at the 5% level after Holm's correction over the five tests."
    std::string summary;
};

EvidenceTable ComputeEvidence(const History& history, const SimulationOptions& options = {});

// The sentence for rows and their Holm-adjusted p-values (figures to 4 decimals).
std::string EvidenceSummary(const std::array<EvidenceRow, 5>& rows, const std::array<double, 5>& holmP);

}  // namespace evidence
