#pragma once

#include <optional>
#include <string_view>

namespace generator {

struct TimeOfDay {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int hundredths = 0;
    int TotalHundredths() const { return ((hours * 60 + minutes) * 60 + seconds) * 100 + hundredths; }
};

// "HH:MM:SS.CC", or nullopt when malformed or out of range.
std::optional<TimeOfDay> ParseTimeOfDay(std::string_view text);

// The time of day, or a fixed reading for tests and scripted runs (--clock, script "clock").
class Clock {
public:
    TimeOfDay Now() const;
    void Fix(TimeOfDay reading) { fixed_ = reading; }

private:
    std::optional<TimeOfDay> fixed_;
};

}  // namespace generator
