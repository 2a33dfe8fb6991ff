/*
 * Checks how a time of day is read from text, how a clock can be held at a chosen reading, and how
 * a reading alone decides a set of six numbers from 1 to 49. The set tests pass readings straight
 * to generateRandomSet, so no clock is involved in them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "generator/Clock.h"
#include "generator/RandomSet.h"

namespace {

using generator::ParseTimeOfDay;

TEST(ParseTimeOfDayTest, AcceptsOnlyHoursMinutesSecondsHundredths) {
    const auto t = ParseTimeOfDay("23:59:58.07");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->TotalHundredths(), ((23 * 60 + 59) * 60 + 58) * 100 + 7);
    EXPECT_TRUE(ParseTimeOfDay("00:00:00.00"));
    // The last entry has the length and separators of a valid time, so a check of those alone
    // would accept it.
    for (const char* bad : {"24:00:00.00", "12:60:00.00", "12:00:60.00", "1:00:00.00", "12:00:00", "12:00:00.0",
                            "12:00:00.000", "12-00-00.00", "ab:cd:ef.gh", "", " 12:00:00.00", "12:00:00.-1"}) {
        EXPECT_FALSE(ParseTimeOfDay(bad)) << bad;
    }
}

TEST(ClockTest, FixedReadingIsReturnedUntilChanged) {
    generator::Clock clock;
    clock.Fix({1, 2, 3, 4});
    EXPECT_EQ(clock.Now().TotalHundredths(), 372304);
    clock.Fix({0, 0, 0, 1});
    EXPECT_EQ(clock.Now().TotalHundredths(), 1);
}

TEST(RandomSetTest, SixDistinctNumbersAndTheSameForTheSameReading) {
    std::set<std::array<std::uint8_t, 6>> sets;
    for (int h = 0; h < 8640000; h += 4567) {
        // Splits a count of hundredths into fields: 4567 becomes 0 h, 0 min, 45 s and 67
        // hundredths. The step gives 1892 readings across the day.
        const generator::TimeOfDay t{h / 360000, h / 6000 % 60, h / 100 % 60, h % 100};
        const auto set = generator::generateRandomSet(t);
        std::set<int> distinct(set.begin(), set.end());
        ASSERT_EQ(distinct.size(), 6u);
        EXPECT_GE(*distinct.begin(), 1);
        EXPECT_LE(*distinct.rbegin(), 49);
        EXPECT_EQ(generator::generateRandomSet(t), set);
        sets.insert(set);
    }
    EXPECT_GT(sets.size(), 1800u);  // different readings give different sets
}

// The sets a reading gives are the same in every build (the desktop's and the browser's C++
// libraries differ in how they draw a uniform number).
TEST(RandomSetTest, AReadingGivesTheSameSetInEveryBuild) {
    using Set = std::array<std::uint8_t, 6>;
    // The arrays are compared in the order returned, not sorted, so a change in the order of the
    // numbers fails too.
    EXPECT_EQ(generator::generateRandomSet({12, 0, 0, 0}), (Set{30, 45, 41, 44, 24, 5}));
    EXPECT_EQ(generator::generateRandomSet({12, 34, 56, 78}), (Set{7, 17, 21, 4, 44, 22}));
}

}  // namespace
