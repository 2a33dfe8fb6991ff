#pragma once

#include <optional>

#include "archive/Calendar.h"
#include "archive/Game.h"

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

}  // namespace fixtures
