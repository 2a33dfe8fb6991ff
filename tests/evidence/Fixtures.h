#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "evidence/FairDraw.h"
#include "evidence/History.h"

namespace evidence::testing {

inline History HistoryOf(int pool, int picks, std::initializer_list<std::vector<std::uint8_t>> draws, int perWeek = 1) {
    return History{pool, picks, perWeek, std::vector<std::vector<std::uint8_t>>(draws)};
}

// A made-up six of 1..12, 20 draws: {1..6} and {7..12} in turn, so that every figure can be
// worked by hand: each number drawn 10 times, every gap 2, no draw repeating a number of the
// one before, the pairs within each half drawn 10 times and the others never.
inline History Halves() {
    History history{12, 6, 1, {}};
    for (int t = 0; t < 20; ++t) {
        history.draws.push_back(t % 2 == 0 ? std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}
                                           : std::vector<std::uint8_t>{7, 8, 9, 10, 11, 12});
    }
    return history;
}

// A made-up six of 1..20, 40 draws, oldest first.
inline History SixOfTwenty() {
    return History{20, 6, 1, {
    { 1,  4,  5,  6,  9, 11}, { 3,  4,  5,  6, 14, 20}, { 4,  7, 14, 15, 16, 19}, { 3, 11, 14, 18, 19, 20},
    { 3,  7, 10, 13, 16, 17}, { 2,  3,  4,  7,  8, 17}, { 6,  9, 10, 18, 19, 20}, { 1,  4,  8,  9, 10, 17},
    { 1,  2,  3,  8,  9, 10}, { 3,  5,  9, 11, 14, 15}, { 4,  5,  6, 13, 14, 20}, { 2,  4,  7,  8, 16, 17},
    { 1,  3,  4,  6, 10, 20}, { 2, 11, 13, 14, 15, 17}, { 1,  2,  4,  6, 11, 15}, { 3,  4,  9, 11, 17, 19},
    { 1,  2,  3,  4,  7, 10}, { 1,  6, 15, 17, 18, 20}, { 5, 10, 14, 17, 19, 20}, { 4,  7,  8, 13, 18, 20},
    { 4,  5,  8, 10, 13, 15}, { 1,  3,  5, 15, 16, 19}, { 4,  7, 10, 13, 17, 19}, { 1,  4,  5, 10, 12, 18},
    { 2, 10, 12, 13, 14, 19}, { 3,  4,  7, 15, 16, 20}, { 1,  3, 11, 17, 18, 20}, { 1,  2,  4,  9, 10, 18},
    { 3,  7,  8, 10, 12, 13}, { 2,  5, 13, 17, 18, 19}, { 1,  3,  4, 11, 15, 16}, { 4,  7, 10, 11, 13, 15},
    { 2,  3,  5, 12, 18, 20}, { 1,  4,  8,  9, 12, 16}, { 1,  5,  6, 10, 12, 20}, { 1,  5,  8,  9, 14, 17},
    { 8,  9, 10, 13, 15, 18}, { 3,  6,  9, 10, 16, 20}, { 5,  6,  8, 15, 16, 20}, { 4,  5,  9, 11, 18, 20},
    }};
}

// `draws` fair draws of the game, from the library's own generator.
inline History FairHistory(int pool, int picks, int draws, std::uint64_t seed) {
    History history{pool, picks, 1, {}};
    FairDraw fair(pool, picks, seed);
    for (int t = 0; t < draws; ++t) {
        const std::span<const std::uint8_t> draw = fair.Next();
        history.draws.emplace_back(draw.begin(), draw.end());
    }
    return history;
}

}  // namespace evidence::testing
