#pragma once

#include <cstddef>
#include <cstdint>

#include "evidence/FairDraw.h"

namespace evidence {

// The pairs and absence tests have no usable textbook law (the pair counts of one draw are
// tied together, and the longest absence is a maximum), so their p-values come from fair
// histories: `histories` histories of the same number of draws, each draw a FairDraw of the
// same game, one xoshiro256** stream from `seed` for all of them. With the fixed seed a
// history's p-values are the same on every run and every machine.
inline constexpr int kFairHistories = 10000;
struct SimulationOptions {
    int histories = kFairHistories;
    std::uint64_t seed = kSimulationSeed;
};

// How many of the fair histories reach the observed figures: a pairs X² at least the observed
// (compared exactly, as Σ c² over the pairs: with D fixed, X² = Σ c²/E − D·k(k−1)/2) and a
// longest absence at least the observed.
struct FairHistoryTally {
    int histories = 0;
    int pairsAtLeast = 0;
    int absenceAtLeast = 0;
};
FairHistoryTally TallyFairHistories(int pool, int picks, std::size_t draws, std::uint64_t observedPairSquares,
                                    int observedLongestAbsence, const SimulationOptions& options = {});

// (1 + atLeast) / (1 + histories): the observed history counts as one of the histories, so the
// p-value is never 0 and a fair history's p-value is never below its level more often than the
// level says.
double SimulatedP(int atLeast, int histories);

}  // namespace evidence
