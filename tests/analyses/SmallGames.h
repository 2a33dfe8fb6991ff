#pragma once

#include <cstdint>
#include <optional>

#include "archive/Game.h"
#include "archive/GameDraws.h"

// Made-up games small enough to work their figures out by hand: six of 1..20, drawn twice a
// week (Wednesdays and Saturdays from Wednesday January 3, 2024) or once (Saturdays from
// January 4, 2020).
//
// Draw i holds the six numbers that follow 6i round 1..20: ((6i + j) mod 20) + 1 for j = 0..5.
// 6i mod 20 runs 0, 6, 12, 18, 4, 10, 16, 2, 8, 14 for i = 0..9 and then again, so ten draws
// make a round that holds every number 3 times, and number 1 (6i mod 20 one of 0, 16 and 18) is
// in the draws i = 0, 3 and 6 of every round: 0, 3, 6, 10, 13, 16, 20, ...
namespace analyses::testing {

inline archive::Game SixOf20TwiceAWeek() {
    using archive::WeekdayBit;
    return {"six-of-20", "Six of 20", 20, 6, static_cast<archive::WeekdaySet>(WeekdayBit(3) | WeekdayBit(6)),
            archive::Date{2024, 1, 3}, 0, 0, std::nullopt, false};
}

inline archive::Game SixOf20Weekly() {
    return {"six-of-20-weekly", "Six of 20 weekly", 20, 6, archive::WeekdayBit(6), archive::Date{2020, 1, 4}, 0, 0,
            std::nullopt, false};
}

// count draws of the round above on the game's days from its first draw on.
inline archive::GameDraws RoundDraws(const archive::Game& game, int count) {
    archive::GameDraws draws(game);
    archive::Date date = *game.firstDraw;
    for (int i = 0; i < count; ++i) {
        std::uint8_t numbers[6];
        const int first = 6 * i % 20;  // the numbers first + 1 .. first + 6, round 20
        int k = 0;
        for (int n = 1; n <= 20; ++n) {
            if ((n - 1 - first + 20) % 20 < 6) numbers[k++] = static_cast<std::uint8_t>(n);
        }
        if (i > 0) date = archive::NextScheduled(game, date);
        draws.Append(date, numbers, {});
    }
    return draws;
}

}  // namespace analyses::testing
