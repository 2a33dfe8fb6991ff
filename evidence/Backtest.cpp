/*
 * Replays a history to see whether four ways of rating numbers match later draws better than
 * chance. ComputeBacktest steps through the draws that have a full look-back span behind them; for
 * each, RatingPicks builds one key per number from the earlier draws, FirstK turns the keys into k
 * picks, and Matches compares these with the draw itself. The overdue picks use integer weights
 * instead of the floating-point scores, so that ties are exact. The history is read and not
 * changed, and its draws must be in time order with the numbers of each draw ascending.
 */
#include "evidence/Backtest.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <numeric>

#include "evidence/ChanceTests.h"
#include "evidence/Distributions.h"

namespace evidence {

namespace {

// Draws of each number (index 1..N) among the draws [from, to).
std::vector<int> CountBetween(const History& history, std::size_t from, std::size_t to) {
    // One slot more than the pool, so that a number is its own index; slot 0 stays 0, and FirstK
    // relies on this layout.
    std::vector<int> counts(static_cast<std::size_t>(history.pool) + 1, 0);
    for (std::size_t t = from; t < to; ++t) {
        for (const std::uint8_t n : history.draws[t]) ++counts[n];
    }
    return counts;
}

// Per segment, the counts of each number in it.
std::array<std::vector<int>, 5> SegmentCounts(const History& history, std::size_t t) {
    // The subtraction is unsigned and would wrap for a t below the span, which is why the callers
    // assert t first.
    const std::size_t start = t - static_cast<std::size_t>(OverdueSpan(history.drawsPerWeek));
    std::array<std::vector<int>, 5> counts;
    const std::array<OverdueSegment, 5> segments = OverdueSegments(history.drawsPerWeek);
    for (std::size_t s = 0; s < segments.size(); ++s) {
        const std::size_t first = start + static_cast<std::size_t>(segments[s].first);
        counts[s] = CountBetween(history, first, first + static_cast<std::size_t>(segments[s].length));
    }
    return counts;
}

// The k numbers first in the order "key before other key, then the lower number", ascending.
template <typename Key, typename Before>
std::vector<int> FirstK(const std::vector<Key>& key, int k, Before before) {
    // Slot 0 of key stands for no number, so the candidates are 1 to key.size() − 1; k must not
    // exceed their count.
    std::vector<int> numbers(key.size() - 1);
    std::iota(numbers.begin(), numbers.end(), 1);
    const auto middle = numbers.begin() + k;
    // Breaking ties by number leaves no two candidates equal, so the result does not depend on the
    // sorting algorithm. With std::less, k = 2 and keys 5, 3, 7, 3 for the numbers 1 to 4, the
    // picks are 2 and 4; with k = 1, just 2.
    std::partial_sort(numbers.begin(), middle, numbers.end(), [&](int a, int b) {
        const Key& ka = key[static_cast<std::size_t>(a)];
        const Key& kb = key[static_cast<std::size_t>(b)];
        return before(ka, kb) || (!before(kb, ka) && a < b);
    });
    numbers.erase(middle, numbers.end());
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// The binary search needs the draw in ascending order; the picks may come in any order.
int Matches(const std::vector<int>& picks, const std::vector<std::uint8_t>& draw) {
    int matches = 0;
    for (const int n : picks) matches += std::binary_search(draw.begin(), draw.end(), n) ? 1 : 0;
    return matches;
}

}  // namespace

std::string_view RatingName(Rating rating) {
    switch (rating) {
        case Rating::kOverdue: return "overdue";
        case Rating::kHot: return "hot";
        case Rating::kCold: return "cold";
        case Rating::kAbsent: return "absent";
    }
    return "";
}

int OverdueSpan(int drawsPerWeek) { return 208 * drawsPerWeek; }
int HotSpan(int drawsPerWeek) { return 52 * drawsPerWeek; }

std::array<OverdueSegment, 5> OverdueSegments(int drawsPerWeek) {
    const int d = drawsPerWeek;
    // Periods of 208, 104, 52, 26 and 13 weeks, each ending at t.
    const std::array<int, 5> period{208 * d, 104 * d, 52 * d, 26 * d, 13 * d};
    std::array<OverdueSegment, 5> segments;
    for (std::size_t s = 0; s < segments.size(); ++s) {
        // A segment ends where the next shorter period begins, so the five meet without gap or
        // overlap and a draw is counted once. For d = 1 and s = 1: first = 208 − 104 = 104, end =
        // 208 − 52 = 156, length 52, divisor 52, weight 2.
        const int first = period[0] - period[s];
        const int end = s + 1 < segments.size() ? period[0] - period[s + 1] : period[0];
        segments[s] = {first, end - first, period[s] / 2, static_cast<int>(s) + 1};
    }
    return segments;
}

std::vector<double> OverdueScores(const History& history, std::size_t t) {
    assert(t >= static_cast<std::size_t>(OverdueSpan(history.drawsPerWeek)) && t <= history.DrawCount());
    const std::array<std::vector<int>, 5> counts = SegmentCounts(history, t);
    const std::array<OverdueSegment, 5> segments = OverdueSegments(history.drawsPerWeek);
    const double share = static_cast<double>(history.picks) / history.pool;
    std::vector<double> score(static_cast<std::size_t>(history.pool) + 1, 0.0);
    for (std::size_t s = 0; s < segments.size(); ++s) {
        for (std::size_t n = 1; n < score.size(); ++n) {
            // Subtracting makes a number drawn less than its share score higher. With k/N = 0.1
            // and d = 1, three draws in the last segment take off (3/6 − 0.1)·5 = 2, while none
            // there adds 0.5.
            score[n] -= (static_cast<double>(counts[s][n]) / segments[s].divisor - share) * segments[s].weight;
        }
    }
    score[0] = 0;
    return score;
}

std::vector<std::int64_t> OverdueWeights(const History& history, std::size_t t) {
    assert(t >= static_cast<std::size_t>(OverdueSpan(history.drawsPerWeek)) && t <= history.DrawCount());
    const std::array<std::vector<int>, 5> counts = SegmentCounts(history, t);
    const std::array<OverdueSegment, 5> segments = OverdueSegments(history.drawsPerWeek);
    std::int64_t common = 1;
    // The common multiple makes each division below exact. For d = 1 it is 312, and the factors
    // from oldest to newest segment are 3, 12, 36, 96 and 260.
    for (const OverdueSegment& segment : segments) common = std::lcm(common, std::int64_t{segment.divisor});
    std::vector<std::int64_t> weight(static_cast<std::size_t>(history.pool) + 1, 0);
    for (std::size_t s = 0; s < segments.size(); ++s) {
        const std::int64_t factor = segments[s].weight * (common / segments[s].divisor);
        // The k/N part of the score is the same for every number, so leaving it out does not alter
        // the order.
        for (std::size_t n = 1; n < weight.size(); ++n) weight[n] += factor * counts[s][n];
    }
    return weight;
}

std::vector<int> RatingPicks(const History& history, std::size_t t, Rating rating) {
    assert(t >= static_cast<std::size_t>(OverdueSpan(history.drawsPerWeek)) && t <= history.DrawCount());
    const int k = history.picks;
    switch (rating) {
        case Rating::kOverdue:
            // Ascending order, because the smallest weight is the highest score.
            return FirstK(OverdueWeights(history, t), k, std::less<std::int64_t>());
        case Rating::kHot:
            // The assertion above also covers this subtraction, the hot span being a quarter of
            // the overdue span.
            return FirstK(CountBetween(history, t - static_cast<std::size_t>(HotSpan(history.drawsPerWeek)), t), k,
                          std::greater<int>());
        case Rating::kCold:
            return FirstK(CountBetween(history, t - static_cast<std::size_t>(HotSpan(history.drawsPerWeek)), t), k,
                          std::less<int>());
        case Rating::kAbsent:
            return FirstK(Absences(history, t), k, std::greater<int>());
    }
    return {};
}

std::array<BacktestRow, 4> ComputeBacktest(const History& history) {
    const int n = history.pool;
    const int k = history.picks;
    const std::size_t first = static_cast<std::size_t>(OverdueSpan(history.drawsPerWeek));
    // Compared before subtracting, as the unsigned difference would wrap for a short history. With
    // d = 1, 210 draws give two tests, t = 208 and t = 209.
    const int tested = history.DrawCount() > first ? static_cast<int>(history.DrawCount() - first) : 0;
    // With the picks fixed before a fair draw, the matches follow the hypergeometric law. For k =
    // 6 and N = 53 the mean is 36/53, about 0.679, and the variance about 0.544.
    const double chance = static_cast<double>(k) * k / n;
    const double variance = k * (static_cast<double>(k) / n) * (static_cast<double>(n - k) / n) *
                            (static_cast<double>(n - k) / (n - 1));
    double threeOrMoreShare = 0;
    for (int x = 3; x <= k; ++x) threeOrMoreShare += HypergeometricPmf(n, k, k, x);
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

    std::array<BacktestRow, 4> rows;
    for (std::size_t r = 0; r < kRatings.size(); ++r) {
        std::vector<int> matches;
        matches.reserve(static_cast<std::size_t>(tested));
        for (std::size_t t = first; t < history.DrawCount(); ++t) {
            // The picks see the draws before t, and draw t serves just to judge them; letting it
            // into the keys would favour the hot rating.
            matches.push_back(Matches(RatingPicks(history, t, kRatings[r]), history.draws[t]));
        }
        BacktestRow& row = rows[r];
        row.rating = RatingName(kRatings[r]);
        row.drawsTested = tested;
        row.chanceMean = chance;
        row.threeOrMore = static_cast<int>(std::count_if(matches.begin(), matches.end(), [](int m) { return m >= 3; }));
        row.threeOrMoreChance = tested * threeOrMoreShare;
        // Leaves before the divisions by tested; both three-or-more fields are already 0 here.
        if (tested == 0) {
            row.meanMatches = row.ciLow = row.ciHigh = row.pValue = kNaN;
            continue;
        }
        row.meanMatches = std::accumulate(matches.begin(), matches.end(), 0.0) / tested;
        const double root = std::sqrt(static_cast<double>(tested));
        // The sample deviation divides by tested − 1, so one test gives a mean but no interval.
        if (tested >= 2) {
            double squares = 0;
            for (const int m : matches) squares += (m - row.meanMatches) * (m - row.meanMatches);
            const double halfWidth = 1.96 * std::sqrt(squares / (tested - 1)) / root;
            row.ciLow = row.meanMatches - halfWidth;
            row.ciHigh = row.meanMatches + halfWidth;
        } else {
            row.ciLow = row.ciHigh = kNaN;
        }
        // Takes the variance from the chance law, not from the sample, so a p-value exists even
        // for a single test.
        row.pValue = NormalTwoSidedP((row.meanMatches - chance) / (std::sqrt(variance) / root));
    }
    return rows;
}

}  // namespace evidence
