#pragma once

#include <string_view>
#include <vector>

#include "evidence/History.h"

namespace evidence {

// The tests of a history against a fair draw of k of 1..N, each a row of the evidence table.
// D is the number of draws of the history.

// A test with too few draws to be made (for instance no bin of a binned test expecting 5) is
// not tested: statistic 0, df 0, p 1, and it takes no part in the correction over the tests.
struct EvidenceRow {
    std::string_view test;
    double statistic = 0;
    int df = 0;
    double pValue = 1;
    bool tested = false;
};

// A binned test's bin: the value `value`, or every value from it up when `orMore`.
struct Bin {
    int value = 0;
    bool orMore = false;
    int observed = 0;
    double expected = 0;
};
struct BinnedTest {
    std::vector<Bin> bins;
    EvidenceRow row;
};

// The last bin of a binned test is the largest "v or more" that expects at least this many.
inline constexpr double kSmallestLastBin = 5.0;

// "frequency": X² = Σ (c − E)²/E over the N numbers, E = D·k/N, times (N−1)/(N−k). Because the
// k numbers of a draw are distinct, the plain sum has mean N−k, not N−1; the factor restores
// the chi-square law with df N−1.
EvidenceRow FrequencyTest(const History& history);

// "gaps": every gap j − i between two successive draws i < j of one number, pooled over the
// numbers, against the geometric law P(g) = (1−p)^(g−1)·p, p = k/N. Bins g = 1 .. G−1 and
// "G or more", G the largest value whose "G or more" bin expects at least 5 (M gaps in all:
// M·(1−p)^(G−1) >= 5); df = bins − 1.
BinnedTest GapsTest(const History& history);

// "repeats": for every draw after the first, how many of its numbers the previous draw held,
// against the hypergeometric law of k drawn from N with k marked. Bins 0 .. m−1 and "m or
// more", m the largest value whose "m or more" bin expects at least 5; df = bins − 1.
BinnedTest RepeatsTest(const History& history);

// The pairs' X² = Σ (c − E)²/E over the N(N−1)/2 pairs, E = D·k(k−1)/(N(N−1)).
double PairsChiSquare(const History& history);

// Draws since each number was last drawn among the first `before` draws (index 1..pool, index
// 0 unused): 0 for a number of draw before−1, `before` for a number none of them holds.
std::vector<int> Absences(const History& history, std::size_t before);
// The longest current absence over the whole history (0 for an empty one).
int LongestAbsence(const History& history);

}  // namespace evidence
