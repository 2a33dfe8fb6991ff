/*
 * Measures how far a history strays from a fair draw, and how long each number has been away. The
 * gaps and repeats tests tally their observations, derive the expected counts from a probability
 * law, let Bins merge the thin upper tail into one bin, and leave the chi-square sum and p-value
 * to BinnedRow. The frequency test makes its own row, since its statistic needs a correction
 * factor, and the pairs function returns a bare sum. Absences are found by walking back from a
 * chosen draw, so they can be taken at an earlier point of the history as well.
 */
#include "evidence/ChanceTests.h"

#include <algorithm>
#include <cmath>

#include "evidence/Distributions.h"
#include "evidence/Pairs.h"

namespace evidence {

namespace {

// X² over the bins, df = bins − 1; fewer than two bins is no test.
EvidenceRow BinnedRow(std::string_view test, const std::vector<Bin>& bins) {
    EvidenceRow row{test};
    // Returns the row's defaults, tested false and p 1, which also covers the empty bin list of a
    // history too short to fill one.
    if (bins.size() < 2) return row;
    for (const Bin& bin : bins) {
        const double difference = bin.observed - bin.expected;
        row.statistic += difference * difference / bin.expected;
    }
    // One degree of freedom is lost because the expected counts add up to the observed total.
    row.df = static_cast<int>(bins.size()) - 1;
    row.pValue = ChiSquareSurvival(row.statistic, row.df);
    row.tested = true;
    return row;
}

// The observed counts gathered into the bins 0..last−1 (shifted by `first`) and "last or more".
std::vector<Bin> Bins(const std::vector<int>& observed, int first, int last, const std::vector<double>& expected,
                      double tail) {
    std::vector<Bin> bins;
    for (int v = first; v <= last; ++v) {
        const bool orMore = v == last;
        // expected is indexed by the value itself, not by the bin's position, so a caller starting
        // at 1 must fill slot 0. The last bin takes tail instead.
        Bin bin{v, orMore, 0, orMore ? tail : expected[static_cast<std::size_t>(v)]};
        if (orMore) {
            for (std::size_t u = static_cast<std::size_t>(v); u < observed.size(); ++u) bin.observed += observed[u];
        } else if (static_cast<std::size_t>(v) < observed.size()) {
            bin.observed = observed[static_cast<std::size_t>(v)];
        }
        bins.push_back(bin);
    }
    return bins;
}

}  // namespace

EvidenceRow FrequencyTest(const History& history) {
    EvidenceRow row{"frequency"};
    // Without draws the expected count would be 0 and the sum 0/0.
    if (history.draws.empty()) return row;
    const std::vector<int> counts = CountNumbers(history);
    const int n = history.pool;
    const double expected = static_cast<double>(history.DrawCount()) * history.picks / n;
    double sum = 0;
    for (int number = 1; number <= n; ++number) {
        const double difference = counts[static_cast<std::size_t>(number)] - expected;
        sum += difference * difference / expected;
    }
    // For N = 53 and k = 6 the factor is 52/47, about 1.106.
    row.statistic = sum * (n - 1) / (n - history.picks);
    row.df = n - 1;
    row.pValue = ChiSquareSurvival(row.statistic, row.df);
    row.tested = true;
    return row;
}

BinnedTest GapsTest(const History& history) {
    const std::size_t d = history.DrawCount();
    std::vector<int> gaps(std::max<std::size_t>(d, 1), 0);  // index g = 1..D−1
    // The draw count d is no draw's index, so it marks a number not yet seen.
    std::vector<std::size_t> lastDrawn(static_cast<std::size_t>(history.pool) + 1, d);
    int total = 0;
    for (std::size_t t = 0; t < d; ++t) {
        for (const std::uint8_t n : history.draws[t]) {
            // A number's first draw closes no gap. Drawn at 2, 5 and 6, it adds the gaps 3 and 1;
            // the stretches before 2 and after 6 are left out.
            if (lastDrawn[n] != d) {
                ++gaps[t - lastDrawn[n]];
                ++total;
            }
            lastDrawn[n] = t;
        }
    }

    const double p = static_cast<double>(history.picks) / history.pool;
    const double q = 1.0 - p;
    BinnedTest result;
    if (total >= kSmallestLastBin) {
        // expected[g] = M·q^(g−1)·p; the tail from G on is M·q^(G−1).
        int last = 1;
        double tail = total;
        std::vector<double> expected{0.0};
        // On each pass tail is the expected count of gaps of last or more. With 10 gaps and p =
        // 0.5, one pass gives bin 1 an expectation of 5 and leaves 5 for "2 or more"; the next
        // tail, 2.5, would be too small.
        while (tail * q >= kSmallestLastBin) {
            expected.push_back(tail * p);
            tail *= q;
            ++last;
        }
        result.bins = Bins(gaps, 1, last, expected, tail);
    }
    result.row = BinnedRow("gaps", result.bins);
    return result;
}

BinnedTest RepeatsTest(const History& history) {
    const int k = history.picks;
    std::vector<int> repeats(static_cast<std::size_t>(k) + 1, 0);
    std::vector<bool> inPrevious(static_cast<std::size_t>(history.pool) + 1, false);
    for (std::size_t t = 0; t < history.DrawCount(); ++t) {
        const std::vector<std::uint8_t>& draw = history.draws[t];
        if (t > 0) {
            int held = 0;
            for (const std::uint8_t n : draw) held += inPrevious[n] ? 1 : 0;
            ++repeats[static_cast<std::size_t>(held)];
            // The old marks are cleared before the new ones are set; the other way round, a number
            // in both draws would lose its mark.
            for (const std::uint8_t n : history.draws[t - 1]) inPrevious[n] = false;
        }
        for (const std::uint8_t n : draw) inPrevious[n] = true;
    }

    // D draws make D − 1 comparisons; the check keeps the unsigned subtraction from wrapping on an
    // empty history.
    const double pairsOfDraws = history.DrawCount() > 1 ? static_cast<double>(history.DrawCount() - 1) : 0.0;
    std::vector<double> expected(static_cast<std::size_t>(k) + 1);
    for (int x = 0; x <= k; ++x) {
        expected[static_cast<std::size_t>(x)] = pairsOfDraws * HypergeometricPmf(history.pool, k, k, x);
    }
    // The largest m whose "m or more" expects 5, the tail summed from the top for accuracy.
    BinnedTest result;
    double tail = 0;
    // The tail grows as m falls, so the first m to reach the limit is the largest. Four
    // comparisons cannot expect 5 in all and leave no bins; stopping at m = 0 leaves one bin, and
    // the row stays untested.
    for (int m = k; m >= 0; --m) {
        tail += expected[static_cast<std::size_t>(m)];
        if (tail >= kSmallestLastBin) {
            result.bins = Bins(repeats, 0, m, expected, tail);
            break;
        }
    }
    result.row = BinnedRow("repeats", result.bins);
    return result;
}

double PairsChiSquare(const History& history) {
    const PairCounts counts(history);
    const double expected = static_cast<double>(history.DrawCount()) * PairChance(history.pool, history.picks);
    double sum = 0;
    for (int first = 1; first <= history.pool; ++first) {
        // Starting above first visits each unordered pair once: a pool of 4 gives 6 pairs.
        for (int second = first + 1; second <= history.pool; ++second) {
            const double difference = counts.Count(first, second) - expected;
            sum += difference * difference / expected;
        }
    }
    return sum;
}

std::vector<int> Absences(const History& history, std::size_t before) {
    // The starting value before doubles as the mark for "not found": a number that is found gets
    // at most before − 1. The caller must keep before within the draw count.
    std::vector<int> absence(static_cast<std::size_t>(history.pool) + 1, static_cast<int>(before));
    absence[0] = 0;
    int unseen = history.pool;
    // Going from the newest draw back, the first sighting is the latest one, and the walk ends
    // once the whole pool has been seen.
    for (std::size_t back = 1; back <= before && unseen > 0; ++back) {
        for (const std::uint8_t n : history.draws[before - back]) {
            if (absence[n] == static_cast<int>(before)) {
                absence[n] = static_cast<int>(back - 1);
                --unseen;
            }
        }
    }
    return absence;
}

int LongestAbsence(const History& history) {
    const std::vector<int> absence = Absences(history, history.DrawCount());
    // Slot 0 holds 0, so it cannot raise the maximum.
    return *std::max_element(absence.begin(), absence.end());
}

}  // namespace evidence
