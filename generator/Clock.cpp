/*
 * Gives a time of day as hours, minutes, seconds and hundredths, either parsed from strict text or
 * read from the local clock. A clock that holds a fixed time returns it on every call.
 */
#include "generator/Clock.h"

#include <chrono>
#include <ctime>

namespace generator {

namespace {

// Two decimal digits at text[at], or -1.
int TwoDigits(std::string_view text, std::size_t at) {
    const char tens = text[at];
    const char ones = text[at + 1];
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return -1;
    return (tens - '0') * 10 + (ones - '0');
}

}  // namespace

std::optional<TimeOfDay> ParseTimeOfDay(std::string_view text) {
    // The length is checked first, so the fixed positions below all lie within the text.
    if (text.size() != 11 || text[2] != ':' || text[5] != ':' || text[8] != '.') return std::nullopt;
    const TimeOfDay t{TwoDigits(text, 0), TwoDigits(text, 3), TwoDigits(text, 6), TwoDigits(text, 9)};
    // A non-digit arrives as -1 and is refused here; hundredths need no upper check, as two digits
    // reach at most 99.
    if (t.hours < 0 || t.hours > 23 || t.minutes < 0 || t.minutes > 59 || t.seconds < 0 || t.seconds > 59 ||
        t.hundredths < 0) {
        return std::nullopt;
    }
    return t;
}

TimeOfDay Clock::Now() const {
    if (fixed_) return *fixed_;
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
    // Cut, not rounded: 345 ms gives 34.
    const int hundredths =
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond).count() / 10);
    return {local.tm_hour, local.tm_min, local.tm_sec, hundredths < 0 ? 0 : hundredths % 100};
}

}  // namespace generator
