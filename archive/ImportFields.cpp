/*
 * Supplies the small parsers on which the line readers are built. They check form and number range
 * and quote the offending text in their failures, but do not ask whether a date exists in the
 * calendar: day 31 of February passes here and is left to DrawIndexOfDate. ReadUnsigned lies under
 * all the date and number parsing, and its digit limit is what keeps values within an int.
 */
#include "archive/ImportFields.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

namespace archive {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits only, 1..maxDigits of them.
bool ReadUnsigned(std::string_view text, std::size_t maxDigits, int& value) {
    // Callers pass at most 9 digits, and 999999999 still fits a 32-bit int, so the sum below
    // cannot overflow. Signs and blanks are refused, leading zeros accepted.
    if (text.empty() || text.size() > maxDigits) return false;
    value = 0;
    for (const char c : text) {
        if (!IsDigit(c)) return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsImportBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsImportBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool IsBlankOrComment(std::string_view line) {
    const std::string_view trimmed = TrimBlanks(line);
    return trimmed.empty() || trimmed.front() == '#';
}

std::string QuoteText(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text.substr(0, 40)) quoted += (c >= 32 && c < 127) ? c : '?';
    if (text.size() > 40) quoted += "...";
    return quoted + "\"";
}

// Deliberately loose, with up to 9 digits in each part: "13/45/1997" counts as a date here, so
// that ParseSlashDate can refuse it with a fitting message instead of its being taken for page
// text.
bool LooksLikeSlashDate(std::string_view token) {
    const std::size_t first = token.find('/');
    if (first == std::string_view::npos) return false;
    const std::size_t second = token.find('/', first + 1);
    if (second == std::string_view::npos || token.find('/', second + 1) != std::string_view::npos) return false;
    int unused = 0;
    return ReadUnsigned(token.substr(0, first), 9, unused) &&
           ReadUnsigned(token.substr(first + 1, second - first - 1), 9, unused) &&
           ReadUnsigned(token.substr(second + 1), 9, unused);
}

base::Result<Date> ParseSlashDate(std::string_view token) {
    const std::size_t first = token.find('/');
    const std::size_t second = first == std::string_view::npos ? first : token.find('/', first + 1);
    int m = 0, d = 0, y = 0;
    const std::size_t yearDigits = second == std::string_view::npos ? 0 : token.size() - second - 1;
    // The test for a missing slash must come first, because the positions used after it mean
    // nothing without both slashes. The year length is tested apart since ReadUnsigned would also
    // take one or three digits.
    if (second == std::string_view::npos || !ReadUnsigned(token.substr(0, first), 2, m) ||
        !ReadUnsigned(token.substr(first + 1, second - first - 1), 2, d) || (yearDigits != 2 && yearDigits != 4) ||
        !ReadUnsigned(token.substr(second + 1), 4, y))
        return base::Result<Date>::Failure(QuoteText(token) + " is not a date of the form MM/DD/YY or MM/DD/YYYY.");
    if (m > 12)
        return base::Result<Date>::Failure(QuoteText(token) +
                                           " has the day first; write dates month first (MM/DD/YYYY) or as YYYY-MM-DD.");
    // 88 becomes 1988 and 87 becomes 2087; a year written with four digits is kept as it is.
    if (yearDigits == 2) y += y >= 88 ? 1900 : 2000;
    return Date{y, m, d};
}

base::Result<Date> ParseIsoDate(std::string_view token) {
    int y = 0, m = 0, d = 0;
    // The length is tested first so that token[4] and token[7] exist.
    if (token.size() == 10 && token[4] == '-' && token[7] == '-' && ReadUnsigned(token.substr(0, 4), 4, y) &&
        ReadUnsigned(token.substr(5, 2), 2, m) && ReadUnsigned(token.substr(8, 2), 2, d))
        return Date{y, m, d};
    return base::Result<Date>::Failure(QuoteText(token) + " is not a date of the form YYYY-MM-DD.");
}

base::Result<Draw> ParseSixNumbers(const std::vector<std::string_view>& fields) {
    if (fields.size() != 6)
        return base::Result<Draw>::Failure("There are " + std::to_string(fields.size()) + " numbers, not six.");
    Draw draw{};
    for (std::size_t j = 0; j < 6; ++j) {
        int value = 0;
        if (!ReadUnsigned(fields[j], 2, value) || value < kLowestNumber || value > kHighestNumber)
            return base::Result<Draw>::Failure(QuoteText(fields[j]) + " is not a number from 1 to 49.");
        // Only the j numbers already stored are searched; the later places still hold their
        // initial zeros.
        if (std::find(draw.begin(), draw.begin() + static_cast<std::ptrdiff_t>(j), value) !=
            draw.begin() + static_cast<std::ptrdiff_t>(j))
            return base::Result<Draw>::Failure("The number " + std::to_string(value) + " appears twice.");
        draw[j] = static_cast<std::uint8_t>(value);
    }
    // Sorting gives equal draws equal arrays, whatever order the file used, so they can be
    // compared with ==.
    std::sort(draw.begin(), draw.end());
    return draw;
}

bool IsBefore(const Date& a, const Date& b) {
    return std::tie(a.year, a.month, a.day) < std::tie(b.year, b.month, b.day);
}

}  // namespace archive
