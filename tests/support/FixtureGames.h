#pragma once

#include <optional>

#include <algorithm>
#include <array>
#include <cstdint>

#include "archive/Calendar.h"
#include "archive/Game.h"
#include "archive/GameDraws.h"

// Made-up games in the shape of lotteries that publish their draws as CSV, for the tests of import.
namespace fixtures {

// Five of 1..69 and one extra number of 1..26, drawn on Mondays, Wednesdays and Saturdays.
inline archive::Game FiveOf69PlusOne() {
    using archive::WeekdayBit;
    return {"five-of-69", "Five of 69", 69, 5,
            static_cast<archive::WeekdaySet>(WeekdayBit(1) | WeekdayBit(3) | WeekdayBit(6)), archive::Date{2015, 10, 7},
            1, 26, std::nullopt, false};
}

// Six of 1..59 and a bonus ball of 1..59, drawn on Wednesdays and Saturdays.
inline archive::Game SixOf59() {
    using archive::WeekdayBit;
    return {"six-of-59", "Six of 59", 59, 6, static_cast<archive::WeekdaySet>(WeekdayBit(3) | WeekdayBit(6)),
            archive::Date{2015, 10, 10}, 1, 59, std::nullopt, false};
}

// A small made-up game: six of 1..20, drawn on Wednesdays and Saturdays from 2020-01-01.
inline archive::Game SixOf20() {
    using archive::WeekdayBit;
    return {"six-of-20", "Six of 20", 20, 6, static_cast<archive::WeekdaySet>(WeekdayBit(3) | WeekdayBit(6)),
            archive::Date{2020, 1, 1}, 0, 0, std::nullopt, false};
}

// Its draws 0..count-1, on its days from 2020-01-01 (a Wednesday) on: draw i holds the numbers
// (6i + j) mod 20 + 1 for j = 0..5, so that every 10 draws hold each number three times and draw
// i + 10 is draw i again.
inline archive::GameDraws SixOf20Draws(int count = 60) {
    const archive::Game game = SixOf20();
    archive::GameDraws draws(game);
    archive::Date date{2020, 1, 1};
    for (int i = 0; i < count; ++i) {
        std::array<std::uint8_t, 6> numbers{};
        for (int j = 0; j < 6; ++j) numbers[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>((6 * i + j) % 20 + 1);
        std::sort(numbers.begin(), numbers.end());
        draws.Append(date, numbers, {});
        date = archive::NextScheduled(game, date);
    }
    return draws;
}

}  // namespace fixtures
