/*
 * Turns the text fields of lottery import lines into dates and checked draw numbers, or into
 * failures that quote the offending text. The date functions work in two steps: a loose shape test
 * says a token is meant as a date, then a strict parser accepts it or explains the refusal, so a
 * badly formed date gets a precise message. HoldsDateAndSixNumbers looks at a whole line with
 * looser rules still, to recognise a draw in a layout the parsers do not handle. Nothing here
 * keeps state between calls. Views passed in must stay alive during the call, and TrimBlanks hands
 * back a view into the caller's own text.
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
    // The length test comes first and also bounds the result: callers allow at most 9 digits, so
    // the largest value is 999999999, which fits an int. A sign, a blank or an empty text is
    // refused.
    if (text.empty() || text.size() > maxDigits) return false;
    // A refusal can leave a partial value behind ("12x" leaves 12), so value counts only after
    // true.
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

bool LooksLikeSlashDate(std::string_view token) {
    const std::size_t first = token.find('/');
    if (first == std::string_view::npos) return false;
    const std::size_t second = token.find('/', first + 1);
    if (second == std::string_view::npos || token.find('/', second + 1) != std::string_view::npos) return false;
    int unused = 0;
    // Nine digits a part is far wider than a real date needs. "1997/01/25" therefore passes here
    // and then gets ParseSlashDate's message instead of being taken for something other than a
    // date.
    return ReadUnsigned(token.substr(0, first), 9, unused) &&
           ReadUnsigned(token.substr(first + 1, second - first - 1), 9, unused) &&
           ReadUnsigned(token.substr(second + 1), 9, unused);
}

base::Result<Date> ParseSlashDate(std::string_view token) {
    const std::size_t first = token.find('/');
    const std::size_t second = first == std::string_view::npos ? first : token.find('/', first + 1);
    int m = 0, d = 0, y = 0;
    // The length of the year is kept apart from its value, because ReadUnsigned takes one to four
    // digits and "1/2/197" must be refused.
    const std::size_t yearDigits = second == std::string_view::npos ? 0 : token.size() - second - 1;
    // The order of these tests matters: a missing slash ends the chain before any substr uses its
    // position.
    if (second == std::string_view::npos || !ReadUnsigned(token.substr(0, first), 2, m) ||
        !ReadUnsigned(token.substr(first + 1, second - first - 1), 2, d) || (yearDigits != 2 && yearDigits != 4) ||
        !ReadUnsigned(token.substr(second + 1), 4, y))
        return base::Result<Date>::Failure(QuoteText(token) + " is not a date of the form MM/DD/YY or MM/DD/YYYY.");
    // "18/01/1997" is caught because 18 cannot be a month, but "05/06/1997" is ambiguous and is
    // read as May 6. Only the form is settled here; code that needs a day the calendar has must
    // check that itself.
    if (m > 12)
        return base::Result<Date>::Failure(QuoteText(token) +
                                           " has the day first; write dates month first (MM/DD/YYYY) or as YYYY-MM-DD.");
    // The conditional is worked out before the addition: 97 gives 1997, 88 gives 1988 and 87 gives
    // 2087. A four-digit year skips this.
    if (yearDigits == 2) y += y >= 88 ? 1900 : 2000;
    return Date{y, m, d};
}

base::Result<Date> ParseIsoDate(std::string_view token) {
    int y = 0, m = 0, d = 0;
    // The length test must stay first, since it makes the reads at positions 4 and 7 valid.
    if (token.size() == 10 && token[4] == '-' && token[7] == '-' && ReadUnsigned(token.substr(0, 4), 4, y) &&
        ReadUnsigned(token.substr(5, 2), 2, m) && ReadUnsigned(token.substr(8, 2), 2, d))
        return Date{y, m, d};
    return base::Result<Date>::Failure(QuoteText(token) + " is not a date of the form YYYY-MM-DD.");
}

base::Result<Draw> ParseSixNumbers(const std::vector<std::string_view>& fields) {
    // The exact count is checked before the loop, which indexes fields by the positions of the
    // draw.
    if (fields.size() != static_cast<std::size_t>(kNumbersPerDraw))
        return base::Result<Draw>::Failure("There are " + std::to_string(fields.size()) + " numbers, not six.");
    Draw draw{};
    for (std::size_t j = 0; j < draw.size(); ++j) {
        int value = 0;
        if (!ReadUnsigned(fields[j], 2, value) || value < kLowestNumber || value > kHighestNumber)
            return base::Result<Draw>::Failure(QuoteText(fields[j]) + " is not a number from " +
                                               std::to_string(kLowestNumber) + " to " +
                                               std::to_string(kHighestNumber) + ".");
        // Only the j slots already filled are searched. With 5, 12, 5 the third field finds the
        // first and is refused.
        if (std::find(draw.begin(), draw.begin() + static_cast<std::ptrdiff_t>(j), value) !=
            draw.begin() + static_cast<std::ptrdiff_t>(j))
            return base::Result<Draw>::Failure("The number " + std::to_string(value) + " appears twice.");
        draw[j] = static_cast<std::uint8_t>(value);
    }
    // Sorting makes two lines with the same numbers in a different order give equal draws.
    std::sort(draw.begin(), draw.end());
    return draw;
}

namespace {

constexpr std::array<std::string_view, 12> kMonthAbbreviations = {"jan", "feb", "mar", "apr", "may", "jun",
                                                                   "jul", "aug", "sep", "oct", "nov", "dec"};

int MonthOfAbbreviation(std::string_view text) {
    // Returns 1 to 12, with 0 for no month. Full names are refused here, so IsMonthWord passes
    // only the first three letters.
    if (text.size() != 3) return 0;
    std::string lower(text);
    for (char& c : lower) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    for (std::size_t m = 0; m < kMonthAbbreviations.size(); ++m)
        if (lower == kMonthAbbreviations[m]) return static_cast<int>(m) + 1;
    return 0;
}

// "digits-letters-digits", split at its two dashes.
bool SplitMonthNameDate(std::string_view token, std::string_view& day, std::string_view& month, std::string_view& year) {
    const std::size_t first = token.find('-');
    if (first == std::string_view::npos) return false;
    const std::size_t second = token.find('-', first + 1);
    if (second == std::string_view::npos || token.find('-', second + 1) != std::string_view::npos) return false;
    day = token.substr(0, first);
    month = token.substr(first + 1, second - first - 1);
    year = token.substr(second + 1);
    int unused = 0;
    // The three views are already set when this test fails, so they mean something only after
    // true. An empty month needs its own test, because the letter loop below would accept "1--2".
    if (!ReadUnsigned(day, 9, unused) || !ReadUnsigned(year, 9, unused) || month.empty()) return false;
    for (const char c : month)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

}  // namespace

bool LooksLikeMonthNameDate(std::string_view token) {
    std::string_view day, month, year;
    return SplitMonthNameDate(token, day, month, year);
}

base::Result<Date> ParseMonthNameDate(std::string_view token) {
    std::string_view dayText, monthText, yearText;
    int d = 0, y = 0;
    // Zero stands for both a wrong shape and an unknown month. The test of m below comes first, so
    // the text views are not read after a failed split.
    const int m = SplitMonthNameDate(token, dayText, monthText, yearText) ? MonthOfAbbreviation(monthText) : 0;
    if (m == 0 || !ReadUnsigned(dayText, 2, d) || (yearText.size() != 2 && yearText.size() != 4) ||
        !ReadUnsigned(yearText, 4, y))
        return base::Result<Date>::Failure(QuoteText(token) + " is not a date of the form DD-Mon-YYYY.");
    // The same turn of the century as in ParseSlashDate; change both together, or one year would
    // be read differently by the two forms.
    if (yearText.size() == 2) y += y >= 88 ? 1900 : 2000;
    return Date{y, m, d};
}

bool LooksLikeDate(std::string_view token) {
    // The dashed form is judged by length and dash positions alone, so "1997-O1-25" with a letter
    // O still counts as a date and ParseIsoDate can refuse it by name.
    return LooksLikeSlashDate(token) || (token.size() == 10 && token[4] == '-' && token[7] == '-') ||
           LooksLikeMonthNameDate(token);
}

base::Result<Date> ParseAnyDate(std::string_view token) {
    // No valid date of one form has the shape of an earlier one, so the order affects only the
    // message: "2025-Ma-25" fits both dashed shapes and gets the DD-Mon-YYYY one.
    if (LooksLikeSlashDate(token)) return ParseSlashDate(token);
    if (LooksLikeMonthNameDate(token)) return ParseMonthNameDate(token);
    if (token.size() == 10 && token[4] == '-' && token[7] == '-') return ParseIsoDate(token);
    return base::Result<Date>::Failure(QuoteText(token) +
                                       " is not a date of the form YYYY-MM-DD, MM/DD/YYYY, MM/DD/YY or DD-Mon-YYYY.");
}

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Digits joined by one kind of joiner, three parts: "18.01.1997".
bool IsJoinedDate(std::string_view token, char joiner) {
    const std::size_t first = token.find(joiner);
    if (first == std::string_view::npos) return false;
    const std::size_t second = token.find(joiner, first + 1);
    if (second == std::string_view::npos || token.find(joiner, second + 1) != std::string_view::npos) return false;
    int unused = 0;
    // One end must be four digits long (first is also the length of the first part), so
    // "18-01-1997" is a date while "1-2-3" stays three numbers for NumbersIn. With dots a
    // two-digit end is enough, as in "18.01.97".
    return ReadUnsigned(token.substr(0, first), 4, unused) &&
           ReadUnsigned(token.substr(first + 1, second - first - 1), 2, unused) &&
           ReadUnsigned(token.substr(second + 1), 4, unused) &&
           (first == 4 || token.size() - second - 1 == 4 || (joiner == '.' && token.size() - second - 1 == 2));
}

// "Jan", "january", "Sept".
bool IsMonthWord(std::string_view token) {
    // Nine letters is the length of "september", the longest month name.
    if (token.size() < 3 || token.size() > 9) return false;
    for (const char c : token)
        if (!IsLetter(c)) return false;
    return MonthOfAbbreviation(token.substr(0, 3)) != 0;
}

// The numbers a token adds: "7" one, "1-2-3" three, "1997" none.
int NumbersIn(std::string_view token) {
    int count = 0;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = token.find_first_of("-.", start);
        if (end == std::string_view::npos) end = token.size();
        int unused = 0;
        // One piece that is empty or longer than two digits voids the whole token: "1-2-1997" adds
        // none. A trailing joiner as in "5-" leaves an empty last piece, so it adds none too.
        if (!ReadUnsigned(token.substr(start, end - start), 2, unused)) return 0;
        ++count;
        if (end == token.size()) return count;
        start = end + 1;
    }
}

}  // namespace

bool HoldsDateAndSixNumbers(std::string_view text) {
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        // Slash, dash and dot are not breaks, because they hold dates and joined numbers together.
        const auto isBreak = [](char c) {
            return IsImportBlank(c) || c == ',' || c == ';' || c == '|' || c == '"' || c == '\'' || c == '(' ||
                   c == ')' || c == '[' || c == ']' || c == ':';
        };
        while (i < text.size() && isBreak(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !isBreak(text[i])) ++i;
        if (i > start) tokens.push_back(text.substr(start, i - start));
    }
    bool date = false;
    // Marking is finished before counting starts, since a month word can claim the token before it
    // or the one after it.
    std::vector<bool> partOfDate(tokens.size(), false);
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        const std::string_view token = tokens[t];
        if (LooksLikeDate(token) || IsJoinedDate(token, '.') || IsJoinedDate(token, '-')) {
            date = true;
            partOfDate[t] = true;
        } else if (IsMonthWord(token)) {
            // "Jan 18 1997" or "18 Jan 1997": the day and the year beside the month are the date's.
            date = true;
            partOfDate[t] = true;
            // One neighbour at most is claimed, the one before first. A four-digit year needs no
            // mark, as NumbersIn gives 0 for it. Without the mark, "Jan 18 1997 1 2 3 4 5" would
            // count 18 as a sixth number and pass for a draw.
            if (t > 0 && NumbersIn(tokens[t - 1]) == 1) partOfDate[t - 1] = true;
            else if (t + 1 < tokens.size() && NumbersIn(tokens[t + 1]) == 1) partOfDate[t + 1] = true;
        }
    }
    if (!date) return false;
    int numbers = 0;
    for (std::size_t t = 0; t < tokens.size(); ++t)
        if (!partOfDate[t]) numbers += NumbersIn(tokens[t]);
    // More than six is accepted, so a line that also carries a bonus number still counts.
    return numbers >= kNumbersPerDraw;
}

std::string CountText(int count) {
    // The empty entries keep each word at the index of its count; the range test below means they
    // are not returned.
    constexpr std::array<const char*, 9> kWords = {"", "", "", "three", "four", "five", "six", "seven", "eight"};
    if (count >= 3 && count <= 8) return kWords[static_cast<std::size_t>(count)];
    return std::to_string(count);
}

base::Result<GameNumbers> ParseGameNumbers(const std::vector<std::string_view>& fields, int picks, int pool) {
    using R = base::Result<GameNumbers>;
    if (static_cast<int>(fields.size()) != picks)
        return R::Failure("There are " + std::to_string(fields.size()) + " numbers, not " + CountText(picks) + ".");
    // The count equals picks by now, so this stops a picks too large for the fixed array before
    // the loop writes past its end.
    if (fields.size() > kMaxPicks) return R::Failure("A draw holds at most " + CountText(kMaxPicks) + " numbers.");
    GameNumbers numbers{};
    // Marks the end of the used slots. Sorting the whole array would move the zeros of unused
    // slots to the front, where callers expect the draw's numbers.
    const auto end = numbers.begin() + static_cast<std::ptrdiff_t>(fields.size());
    for (std::size_t j = 0; j < fields.size(); ++j) {
        int value = 0;
        // Fields have at most two digits, so no number above 99 can be read, whatever the pool.
        if (!ReadUnsigned(fields[j], 2, value) || value < 1 || value > pool)
            return R::Failure(QuoteText(fields[j]) + " is not a number from 1 to " + std::to_string(pool) + ".");
        const auto filled = numbers.begin() + static_cast<std::ptrdiff_t>(j);
        if (std::find(numbers.begin(), filled, value) != filled)
            return R::Failure("The number " + std::to_string(value) + " appears twice.");
        *filled = static_cast<std::uint8_t>(value);
    }
    std::sort(numbers.begin(), end);
    return numbers;
}

base::Result<ExtraNumbers> ParseExtraNumbers(const std::vector<std::string_view>& fields, int count, int pool) {
    using R = base::Result<ExtraNumbers>;
    if (static_cast<int>(fields.size()) != count)
        return R::Failure("There are " + std::to_string(fields.size()) + " extra numbers, not " + std::to_string(count) + ".");
    if (fields.size() > kMaxExtra) return R::Failure("A draw holds at most " + std::to_string(kMaxExtra) + " extra numbers.");
    ExtraNumbers extras{};
    for (std::size_t j = 0; j < fields.size(); ++j) {
        int value = 0;
        if (!ReadUnsigned(fields[j], 2, value) || value < 1 || value > pool)
            return R::Failure(QuoteText(fields[j]) + " is not an extra number from 1 to " + std::to_string(pool) + ".");
        // One position serves as the end of the search and as the slot to fill. Only extras are
        // compared with each other; one that equals a main number passes here.
        const auto filled = extras.begin() + static_cast<std::ptrdiff_t>(j);
        if (std::find(extras.begin(), filled, value) != filled)
            return R::Failure("The extra number " + std::to_string(value) + " appears twice.");
        *filled = static_cast<std::uint8_t>(value);
    }
    // Left unsorted, since the order drawn is part of the result. Slots past count stay zero, and
    // a count of 0 with no fields succeeds with all zeros.
    return extras;
}

bool IsBefore(const Date& a, const Date& b) {
    // Compares year, then month, then day, and is strict: equal dates give false both ways round,
    // so it can serve as a sort order.
    return std::tie(a.year, a.month, a.day) < std::tie(b.year, b.month, b.day);
}

}  // namespace archive
