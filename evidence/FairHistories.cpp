#include "evidence/FairHistories.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace evidence {

namespace {

__extension__ typedef unsigned __int128 NumberSet;  // bit n for number n, pools up to 127

// One pass per fair history computes both figures.
//
// The pair counts: a (pool+1)² table M where each draw adds 1 at M[a][b] for its numbers a, b in
// the order the draw chose them, so no sorting is needed; the pair {a, b} was drawn M[a][b] +
// M[b][a] times, and Σ c² is summed over the table at the end of the history.
//
// The longest absence needs no bookkeeping per number: fair draws are exchangeable, so the
// history is read as if its first draw were the latest, and the longest absence is the count of
// draws read before the one that completes the set of numbers (D when some number never comes).
template <int K, typename Set>
FairHistoryTally Tally(int pool, std::size_t draws, std::uint64_t observedPairSquares, int observedLongestAbsence,
                       const SimulationOptions& options) {
    FairDraw fair(pool, K, options.seed);
    const std::size_t stride = static_cast<std::size_t>(pool) + 1;
    std::vector<std::uint32_t> counts(stride * stride, 0);
    std::array<std::uint32_t*, kMaxPool + 1> row{};
    for (std::size_t n = 0; n < stride; ++n) row[n] = counts.data() + n * stride;
    const Set everyNumber = static_cast<Set>(((static_cast<NumberSet>(1) << pool) - 1) << 1);

    const auto count = [&row](const std::array<std::uint32_t, K>& n) {
        for (std::size_t i = 0; i + 1 < K; ++i) {
            std::uint32_t* const first = row[n[i]];
            for (std::size_t j = i + 1; j < K; ++j) ++first[n[j]];
        }
    };
    // A draw and the set of its numbers.
    const auto drawWithSet = [&fair, &count]() {
        std::array<std::uint32_t, K> n;
        Set set = 0;
        if constexpr (sizeof(Set) == sizeof(std::uint64_t)) {
            set = fair.template NextInSmallPool<K>(n);
        } else {
            fair.template Next<K>(n);
            for (const std::uint32_t number : n) set |= static_cast<Set>(1) << number;
        }
        count(n);
        return set;
    };
    const auto draw = [&fair, &count]() {
        std::array<std::uint32_t, K> n;
        if constexpr (sizeof(Set) == sizeof(std::uint64_t)) {
            fair.template NextInSmallPool<K>(n);
        } else {
            fair.template Next<K>(n);
        }
        count(n);
    };

    FairHistoryTally tally{options.histories};
    for (int h = 0; h < options.histories; ++h) {
        std::fill(counts.begin(), counts.end(), 0U);
        Set seen = 0;
        std::size_t t = 0;
        for (; t < draws && seen != everyNumber; ++t) seen |= drawWithSet();
        const std::size_t longestAbsence = seen == everyNumber ? t - 1 : draws;
        for (; t < draws; ++t) draw();

        std::uint64_t squares = 0;
        for (std::size_t a = 1; a < stride; ++a) {
            for (std::size_t b = a + 1; b < stride; ++b) {
                const std::uint64_t c = std::uint64_t{row[a][b]} + row[b][a];
                squares += c * c;
            }
        }
        if (squares >= observedPairSquares) ++tally.pairsAtLeast;
        if (longestAbsence >= static_cast<std::size_t>(observedLongestAbsence)) ++tally.absenceAtLeast;
    }
    return tally;
}

template <typename Set>
FairHistoryTally TallyWith(int pool, int picks, std::size_t draws, std::uint64_t observedPairSquares,
                           int observedLongestAbsence, const SimulationOptions& options) {
    switch (picks) {
        case 2: return Tally<2, Set>(pool, draws, observedPairSquares, observedLongestAbsence, options);
        case 3: return Tally<3, Set>(pool, draws, observedPairSquares, observedLongestAbsence, options);
        case 4: return Tally<4, Set>(pool, draws, observedPairSquares, observedLongestAbsence, options);
        case 5: return Tally<5, Set>(pool, draws, observedPairSquares, observedLongestAbsence, options);
        case 6: return Tally<6, Set>(pool, draws, observedPairSquares, observedLongestAbsence, options);
        case 7: return Tally<7, Set>(pool, draws, observedPairSquares, observedLongestAbsence, options);
        default: return Tally<8, Set>(pool, draws, observedPairSquares, observedLongestAbsence, options);
    }
}

}  // namespace

FairHistoryTally TallyFairHistories(int pool, int picks, std::size_t draws, std::uint64_t observedPairSquares,
                                    int observedLongestAbsence, const SimulationOptions& options) {
    return pool <= 63
               ? TallyWith<std::uint64_t>(pool, picks, draws, observedPairSquares, observedLongestAbsence, options)
               : TallyWith<NumberSet>(pool, picks, draws, observedPairSquares, observedLongestAbsence, options);
}

double SimulatedP(int atLeast, int histories) {
    return (1.0 + atLeast) / (1.0 + histories);
}

}  // namespace evidence
