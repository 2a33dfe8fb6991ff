#include "archive/DrawFileLine.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace archive {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::vector<std::string_view> SplitBlanks(std::string_view text) {
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !IsBlank(text[i])) ++i;
        if (i > start) tokens.push_back(text.substr(start, i - start));
    }
    return tokens;
}

// Digits only, at most maxDigits of them.
bool ReadUnsigned(std::string_view text, std::size_t maxDigits, int& value) {
    if (text.empty() || text.size() > maxDigits) return false;
    value = 0;
    for (const char c : text) {
        if (!IsDigit(c)) return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// A printable quote of what the person wrote, kept short.
std::string Quote(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text.substr(0, 40)) quoted += (c >= 32 && c < 127) ? c : '?';
    if (text.size() > 40) quoted += "...";
    return quoted + "\"";
}

base::Result<Date> ParseIsoDate(std::string_view token) {
    int y = 0, m = 0, d = 0;
    if (token.size() == 10 && token[4] == '-' && token[7] == '-' && ReadUnsigned(token.substr(0, 4), 4, y) &&
        ReadUnsigned(token.substr(5, 2), 2, m) && ReadUnsigned(token.substr(8, 2), 2, d))
        return Date{y, m, d};
    return base::Result<Date>::Failure(Quote(token) + " is not a date of the form YYYY-MM-DD.");
}

base::Result<Date> ParsePublishedDate(std::string_view token) {
    const std::size_t first = token.find('/');
    const std::size_t second = first == std::string_view::npos ? first : token.find('/', first + 1);
    int y = 0, m = 0, d = 0;
    if (second != std::string_view::npos && ReadUnsigned(token.substr(0, first), 2, m) &&
        ReadUnsigned(token.substr(first + 1, second - first - 1), 2, d) && token.size() - second - 1 == 2 &&
        ReadUnsigned(token.substr(second + 1), 2, y))
        return Date{y >= 88 ? 1900 + y : 2000 + y, m, d};
    return base::Result<Date>::Failure(Quote(token) + " is not a date of the form MM/DD/YY.");
}

// Six numbers 1..49, none twice, sorted.
base::Result<Draw> CollectNumbers(const std::vector<std::string_view>& tokens) {
    Draw draw{};
    for (std::size_t j = 0; j < 6; ++j) {
        int value = 0;
        if (!ReadUnsigned(tokens[j], 2, value) || value < kLowestNumber || value > kHighestNumber)
            return base::Result<Draw>::Failure(Quote(tokens[j]) + " is not a number from 1 to 49.");
        for (std::size_t k = 0; k < j; ++k) {
            if (draw[k] == value)
                return base::Result<Draw>::Failure("The number " + std::to_string(value) + " appears twice.");
        }
        draw[j] = static_cast<std::uint8_t>(value);
    }
    std::sort(draw.begin(), draw.end());
    return draw;
}

std::vector<std::string_view> SplitDashes(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dash = text.find('-', start);
        parts.push_back(text.substr(start, dash == std::string_view::npos ? std::string_view::npos : dash - start));
        if (dash == std::string_view::npos) return parts;
        start = dash + 1;
    }
}

// Days from 1970-01-01 of a proleptic Gregorian date (any month 1..12, day as given).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int GregorianMonthLength(int year, int month) {
    if (month != 2) return daysInMonth[static_cast<std::size_t>(month)];
    return (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) ? 29 : 28;
}

std::string ReadableDate(const Date& date) {
    return std::string(monthNames[static_cast<std::size_t>(date.month)]) + " " + std::to_string(date.day) + ", " +
           std::to_string(date.year);
}

}  // namespace

base::Result<DatedDraw> ParseDrawFileLine(std::string_view line) {
    const std::vector<std::string_view> tokens = SplitBlanks(line);
    if (tokens.empty()) return base::Result<DatedDraw>::Failure("The line is empty.");
    const std::string_view dateToken = tokens[0];
    const bool published = dateToken.find('/') != std::string_view::npos;
    base::Result<Date> date = published ? ParsePublishedDate(dateToken) : ParseIsoDate(dateToken);
    if (!date) return base::Result<DatedDraw>::Failure(date.Error());

    std::vector<std::string_view> numbers;
    if (published) {
        if (tokens.size() < 2)
            return base::Result<DatedDraw>::Failure("The date is not followed by six numbers joined by \"-\".");
        numbers = SplitDashes(tokens[1]);
        if (numbers.size() != 6)
            return base::Result<DatedDraw>::Failure(Quote(tokens[1]) + " is not six numbers joined by \"-\".");
        // What follows is the game's name; a stray number there is more likely a mistake.
        if (tokens.size() > 2 && !IsLetter(tokens[2][0]))
            return base::Result<DatedDraw>::Failure("Unexpected " + Quote(tokens[2]) + " after the six numbers.");
    } else {
        numbers.assign(tokens.begin() + 1, tokens.end());
        if (numbers.size() != 6)
            return base::Result<DatedDraw>::Failure("The date must be followed by exactly six numbers; there are " +
                                              std::to_string(numbers.size()) + " items.");
    }
    base::Result<Draw> draw = CollectNumbers(numbers);
    if (!draw) return base::Result<DatedDraw>::Failure(draw.Error());
    return DatedDraw{*date, *draw};
}

base::Result<int> DrawIndexOfDate(const Date& date) {
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31)
        return base::Result<int>::Failure(IsoDateText(date) + " is not a date.");
    const std::int64_t days = DaysFromCivil(date.year, date.month, date.day) - DaysFromCivil(1988, 5, 7);
    if (days < 0) return base::Result<int>::Failure(ReadableDate(date) + " is before the first draw, May 7, 1988.");
    // The program's walk counts a February 29 in every fourth year, so from 2100 on its dates run a
    // few days behind the Gregorian calendar: look at the neighbouring indexes too.
    const std::int64_t estimate = days / 7;
    for (std::int64_t i = std::max<std::int64_t>(0, estimate - 1); i <= estimate + 1; ++i) {
        if (i > kMaxDraws) break;
        if (DrawDate(static_cast<int>(i)) == date) return static_cast<int>(i);
    }
    if (estimate > kMaxDraws) return base::Result<int>::Failure(ReadableDate(date) + " lies beyond the last draw an archive can hold.");
    if (date.day > GregorianMonthLength(date.year, date.month)) return base::Result<int>::Failure(IsoDateText(date) + " is not a date.");
    if (days % 7 != 0)
        return base::Result<int>::Failure(ReadableDate(date) + " is a " + dayNames[static_cast<std::size_t>((days % 7 + 6) % 7)] +
                                    ", not a Saturday.");
    return base::Result<int>::Failure(ReadableDate(date) + " is not a draw date in this program's calendar.");
}

std::string IsoDateText(const Date& date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

}  // namespace archive
