/*
 * Holds the table of built-in games and answers what other code asks of a game: which weekdays it
 * draws on, how many draws a look-back period spans, and whether its description can be accepted.
 * Weekday sets go from text to bits and back through one Sunday-first numbering, which the date
 * functions share. Date questions go through day numbers counted from 1970-01-01, so stepping from
 * day to day needs no month arithmetic. The only state is a constant table made on first use.
 */
#include "archive/Game.h"

#include <array>
#include <bit>
#include <cctype>
#include <chrono>

namespace archive {

namespace {

// The position is the weekday number, so the order must match WeekdayBit and WeekdayOf: index 3 is
// "wed", bit 3, value 8.
constexpr std::array<std::string_view, 7> kShortDayNames = {"sun", "mon", "tue", "wed", "thu", "fri", "sat"};

// A local static is built at the first call, so it is ready even for code that runs before main.
// The functions below hand out references and pointers into it, and ClassicGame takes entry 0, so
// the 6/49 game must stay first.
const std::array<Game, 3>& Games() {
    static const std::array<Game, 3> games = {
        Game{std::string(kClassicGameId), "Florida Lotto 6/49", kHighestNumber, kNumbersPerDraw,
             WeekdayBit(kDrawWeekday), Date{1988, 5, 7}, 0, 0, std::nullopt, true},
        Game{"florida-lotto", "Florida Lotto", 53, 6, static_cast<WeekdaySet>(WeekdayBit(3) | WeekdayBit(6)),
             Date{1999, 10, 27}, 0, 0, std::nullopt, true},
        Game{"florida-lotto-double-play", "Florida Lotto Double Play", 53, 6,
             static_cast<WeekdaySet>(WeekdayBit(3) | WeekdayBit(6)), std::nullopt, 0, 0, std::nullopt, true},
    };
    return games;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The cast matters: tolower is undefined for a negative char, which a byte above 127 is where
    // char is signed.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// Converts without checking. IsRealDate asks ok() of the result; DayNumber and WeekdayOf expect a
// date that is already real.
std::chrono::year_month_day Civil(const Date& date) {
    return std::chrono::year_month_day{std::chrono::year{date.year}, std::chrono::month{static_cast<unsigned>(date.month)},
                                       std::chrono::day{static_cast<unsigned>(date.day)}};
}

}  // namespace

std::span<const Game> BuiltInGames() { return Games(); }

const Game& ClassicGame() { return Games()[0]; }

const Game* FindBuiltInGame(std::string_view id) {
    for (const Game& game : Games())
        if (game.id == id) return &game;
    return nullptr;
}

bool IsClassicGame(const Game& game) { return game.id == kClassicGameId; }

// The mask keeps bit 7, which is no weekday, out of the count: Wednesday and Saturday are 0x48,
// two bits, so 2 draws a week.
int DrawsPerWeek(const Game& game) { return std::popcount(static_cast<unsigned>(game.days & 0x7f)); }

int PeriodDraws(const Game& game, int period) {
    // Tested before the period is used as an index; a period out of range counts as 0 draws.
    if (period < 1 || period > kLookBackPeriods) return 0;
    return kPeriodWeeks[period] * DrawsPerWeek(game);
}

int PeriodHalfDraws(const Game& game, int period) { return PeriodDraws(game, period) / 2; }

base::Result<WeekdaySet> ParseWeekdays(std::string_view text) {
    WeekdaySet days = 0;
    std::string_view rest = text;
    for (;;) {
        const std::size_t comma = rest.find(',');
        // With no comma left, find gives npos and substr takes the whole rest. An empty word, as
        // in "wed,,sat", after a final comma or in an empty text, matches no day and fails below.
        const std::string word = Lower(Trim(rest.substr(0, comma)));
        int found = -1;
        for (int w = 0; w < 7; ++w) {
            const std::string full = Lower(dayNames[static_cast<std::size_t>(w)]);
            if (word == kShortDayNames[static_cast<std::size_t>(w)] || word == full) found = w;
        }
        if (found < 0) {
            return base::Result<WeekdaySet>::Failure(
                word.empty() ? "the days need weekdays separated by commas, such as wed,sat"
                             : "'" + std::string(Trim(rest.substr(0, comma))) +
                                   "' is not a weekday (sun, mon, tue, wed, thu, fri, sat or their full names)");
        }
        // Joining by OR makes order and repeats harmless: "sat,wed,sat" gives 64 | 8 | 64 = 0x48.
        days = static_cast<WeekdaySet>(days | WeekdayBit(found));
        if (comma == std::string_view::npos) break;
        rest = rest.substr(comma + 1);
    }
    return days;
}

// Walks the bits from Sunday, so equal sets give equal text however they were typed: "sat,wed"
// comes back as "wed,sat". An empty set gives an empty text, which ParseWeekdays refuses.
std::string WeekdaysText(WeekdaySet days) {
    std::string text;
    for (int w = 0; w < 7; ++w) {
        if ((days & WeekdayBit(w)) == 0) continue;
        if (!text.empty()) text += ',';
        text += kShortDayNames[static_cast<std::size_t>(w)];
    }
    return text;
}

// ok() knows the lengths of months and leap years, so 2023-02-29 is refused and 2024-02-29 is
// accepted.
bool IsRealDate(const Date& date) { return date.year >= 1 && date.year <= 9999 && Civil(date).ok(); }

int DayNumber(const Date& date) {
    return static_cast<int>(std::chrono::sys_days{Civil(date)}.time_since_epoch().count());
}

Date DateOfDayNumber(int days) {
    const std::chrono::year_month_day civil{std::chrono::sys_days{std::chrono::days{days}}};
    // The month and day of chrono convert only to unsigned, and only when asked, hence the two
    // casts.
    return Date{static_cast<int>(civil.year()), static_cast<int>(static_cast<unsigned>(civil.month())),
                static_cast<int>(static_cast<unsigned>(civil.day()))};
}

int WeekdayOf(const Date& date) {
    return static_cast<int>(std::chrono::weekday{std::chrono::sys_days{Civil(date)}}.c_encoding());
}

bool IsScheduled(const Game& game, const Date& date) { return (game.days & WeekdayBit(WeekdayOf(date))) != 0; }

// Seven steps meet each weekday once, so a game with a weekday is answered inside the loop. For
// Wednesday and Saturday, after Wednesday 1999-10-27 comes d = 3, Saturday 1999-10-30; a game
// drawn only on the weekday of the given date is found at d = 7.
Date NextScheduled(const Game& game, const Date& after) {
    const int from = DayNumber(after);
    for (int d = 1; d <= 7; ++d) {
        const Date date = DateOfDayNumber(from + d);
        if (IsScheduled(game, date)) return date;
    }
    return DateOfDayNumber(from + 7);  // a game with no weekday; CheckGame refuses one
}

base::Status CheckGameId(std::string_view id) {
    // The empty test comes first because front() of an empty view is undefined.
    const bool formed = !id.empty() && id.size() <= 40 && std::islower(static_cast<unsigned char>(id.front())) &&
                        id.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") == std::string_view::npos;
    if (!formed) {
        return base::Status::Failure("the game id '" + std::string(id) +
                                     "' must be 1 to 40 lower-case letters, digits or '-', starting with a letter");
    }
    return {};
}

base::Status CheckGame(const Game& game) {
    if (const base::Status id = CheckGameId(game.id); !id) return id;
    // GameBookText writes the name between tabs without escaping it, so a tab or a line end in it
    // would break its line in games.conf.
    if (game.name.empty() || game.name.size() > 60 || game.name.find_first_of("\n\r\t,\"") != std::string::npos)
        return base::Status::Failure("the game's name must be 1 to 60 characters, without commas, quotes or tabs");
    if (game.pool < kMinPool || game.pool > kMaxPool) {
        return base::Status::Failure("the pool must be " + std::to_string(kMinPool) + " to " + std::to_string(kMaxPool) +
                                     " numbers, not " + std::to_string(game.pool));
    }
    if (game.picks < kMinPicks || game.picks > kMaxPicks) {
        return base::Status::Failure("a draw must hold " + std::to_string(kMinPicks) + " to " +
                                     std::to_string(kMaxPicks) + " numbers, not " + std::to_string(game.picks));
    }
    if (game.picks >= game.pool) {
        return base::Status::Failure("a draw of " + std::to_string(game.picks) + " numbers needs a pool of more than " +
                                     std::to_string(game.picks));
    }
    if ((game.days & 0x7f) == 0 || (game.days & 0x80) != 0)
        return base::Status::Failure("the game needs at least one weekday");
    if (game.extra < 0 || game.extra > kMaxExtra) {
        return base::Status::Failure("a draw may hold 0 to " + std::to_string(kMaxExtra) + " extra numbers, not " +
                                     std::to_string(game.extra));
    }
    if (game.extra == 0 && game.extraPool != 0)
        return base::Status::Failure("an extra pool needs extra numbers (--extra)");
    // The extra numbers of a draw are distinct, so their pool must hold at least as many numbers
    // as are drawn: 2 extras need a pool of 2 or more.
    if (game.extra > 0 && (game.extraPool < game.extra || game.extraPool > kMaxPool)) {
        return base::Status::Failure("the extra numbers' pool must hold " + std::to_string(game.extra) + " to " +
                                     std::to_string(kMaxPool) + " numbers, not " + std::to_string(game.extraPool));
    }
    if (game.firstDraw && !IsRealDate(*game.firstDraw)) return base::Status::Failure("the first draw's date is not a real day");
    return {};
}

}  // namespace archive
