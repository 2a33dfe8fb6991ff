/*
 * Sets the observed values of four measures of a draw beside the exact number of possible draws
 * that share each value. ComputeShape takes one measure at a time, gets its law from
 * ComputeShapeLaw, tallies the history with ShapeOf and turns both into rows. The two sides must
 * define a measure identically, because a draw's value less the law's lowest is used directly as
 * an index into the tally.
 */
#include "evidence/Shape.h"

#include <cassert>

#include "evidence/Distributions.h"

namespace evidence {

namespace {

// Subsets of j numbers with value v, built number by number: ways[j][v].
using Ways = std::vector<std::vector<std::uint64_t>>;

// For a measure that adds a value per number taken (sum: n; odd: 1 when n is odd; low: 1 when
// n <= ⌊N/2⌋).
template <typename ValueOf>
std::vector<std::uint64_t> AdditiveLaw(int pool, int picks, int largest, ValueOf valueOf) {
    const auto k = static_cast<std::size_t>(picks);
    // Row j covers subsets of j numbers and column v the values 0 to largest, so largest must be
    // at least the greatest value a full pick can reach.
    Ways ways(k + 1, std::vector<std::uint64_t>(static_cast<std::size_t>(largest) + 1, 0));
    // The empty subset has value 0, and every other count grows from it.
    ways[0][0] = 1;
    for (int n = 1; n <= pool; ++n) {
        const auto add = static_cast<std::size_t>(valueOf(n));
        for (std::size_t j = k; j >= 1; --j) {  // downwards: each number is taken at most once
            // The test runs before the decrement, so v goes from the last column down to add and v
            // - add never wraps below zero. For a sum with pool 3 and 2 picks, the final row has 1
            // at each of 3, 4 and 5, for {1,2}, {1,3} and {2,3}.
            for (std::size_t v = ways[j].size(); v-- > add;) ways[j][v] += ways[j - 1][v - add];
        }
    }
    return ways[k];
}

// Consecutive pairs: the state also says whether the number before was taken.
std::vector<std::uint64_t> ConsecutiveLaw(int pool, int picks) {
    // There must be at least one pick: k numbers hold at most k - 1 consecutive pairs, so the
    // tables have k value columns. With pool 3 and 2 picks the law is {1, 2}: {1,3} has no pair,
    // while {1,2} and {2,3} have one each.
    const auto k = static_cast<std::size_t>(picks);
    // ways[taken][j][v]
    std::array<Ways, 2> ways;
    for (Ways& w : ways) w.assign(k + 1, std::vector<std::uint64_t>(k, 0));
    // Before number 1 nothing has been taken, so taking 1 cannot complete a pair.
    ways[0][0][0] = 1;
    for (int n = 1; n <= pool; ++n) {
        // A fresh table for each number, since both new states draw on both old ones and must not
        // see counts already moved on.
        std::array<Ways, 2> next;
        for (Ways& w : next) w.assign(k + 1, std::vector<std::uint64_t>(k, 0));
        for (std::size_t taken = 0; taken < 2; ++taken) {
            for (std::size_t j = 0; j <= k; ++j) {
                for (std::size_t v = 0; v < k; ++v) {
                    const std::uint64_t w = ways[taken][j][v];
                    // This also keeps the index below in range: a reachable state with its last
                    // number taken has v < j, so v + 1 stays under k, whereas an empty state with
                    // v = k - 1 would step past the row.
                    if (w == 0) continue;
                    next[0][j][v] += w;  // n left out
                    if (j < k) next[1][j + 1][v + taken] += w;  // n taken, after n−1 when taken
                }
            }
        }
        ways = std::move(next);
    }
    std::vector<std::uint64_t> law(k);
    // A finished subset may or may not contain the last number, so both states count.
    for (std::size_t v = 0; v < k; ++v) law[v] = ways[0][k][v] + ways[1][k][v];
    return law;
}

}  // namespace

std::string_view ShapeMeasureName(ShapeMeasure measure) {
    switch (measure) {
        case ShapeMeasure::kSum: return "sum";
        case ShapeMeasure::kOdd: return "odd";
        case ShapeMeasure::kLow: return "low";
        case ShapeMeasure::kConsecutive: return "consecutive";
    }
    return "";
}

// The consecutive measure compares only neighbours, so it relies on ascending numbers. The halving
// drops the remainder: with a pool of 49, 24 is low and 25 is not.
int ShapeOf(const std::vector<std::uint8_t>& draw, int pool, ShapeMeasure measure) {
    int value = 0;
    for (std::size_t i = 0; i < draw.size(); ++i) {
        const int n = draw[i];
        switch (measure) {
            case ShapeMeasure::kSum: value += n; break;
            case ShapeMeasure::kOdd: value += n % 2; break;
            case ShapeMeasure::kLow: value += n <= pool / 2 ? 1 : 0; break;
            case ShapeMeasure::kConsecutive: value += i > 0 && draw[i - 1] + 1 == n ? 1 : 0; break;
        }
    }
    return value;
}

ShapeLaw ComputeShapeLaw(int pool, int picks, ShapeMeasure measure) {
    ShapeLaw law;
    switch (measure) {
        case ShapeMeasure::kSum: {
            // The sum of the largest numbers: for 6 of 49, 6 * 93 / 2 = 279, which is 44 + ... +
            // 49. The smallest sum is 21.
            const int largest = picks * (2 * pool - picks + 1) / 2;
            law.lowest = picks * (picks + 1) / 2;
            const std::vector<std::uint64_t> all = AdditiveLaw(pool, picks, largest, [](int n) { return n; });
            // Sums below the lowest cannot occur with a full pick, so they are cut off and index 0
            // stands for the lowest sum.
            law.subsets.assign(all.begin() + law.lowest, all.end());
            break;
        }
        case ShapeMeasure::kOdd:
            law.subsets = AdditiveLaw(pool, picks, picks, [](int n) { return n % 2; });
            break;
        case ShapeMeasure::kLow:
            law.subsets = AdditiveLaw(pool, picks, picks, [pool](int n) { return n <= pool / 2 ? 1 : 0; });
            break;
        case ShapeMeasure::kConsecutive:
            law.subsets = ConsecutiveLaw(pool, picks);
            break;
    }
    return law;
}

std::vector<ShapeRow> ComputeShape(const History& history) {
    const double subsets = Choose(history.pool, history.picks);
    const double d = static_cast<double>(history.DrawCount());
    std::vector<ShapeRow> rows;
    for (const ShapeMeasure measure : kShapeMeasures) {
        const ShapeLaw law = ComputeShapeLaw(history.pool, history.picks, measure);
        std::vector<int> drawn(law.subsets.size(), 0);
        for (const std::vector<std::uint8_t>& draw : history.draws) {
            const int value = ShapeOf(draw, history.pool, measure) - law.lowest;
            assert(value >= 0 && static_cast<std::size_t>(value) < drawn.size());
            ++drawn[static_cast<std::size_t>(value)];
        }
        for (std::size_t i = 0; i < law.subsets.size(); ++i) {
            // For 1000 draws of 6 from 49, no odd number is expected 1000 * 134596 / 13983816, or
            // about 9.63 times.
            rows.push_back({ShapeMeasureName(measure), law.lowest + static_cast<int>(i), drawn[i],
                            d * static_cast<double>(law.subsets[i]) / subsets});
        }
    }
    return rows;
}

}  // namespace evidence
