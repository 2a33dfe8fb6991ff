/*
 * Turns held draws into text lines, applies parsed import rows to held draws, and words the
 * outcome for the person. An import works on a copy: each row is checked against its game's
 * calendar and the draws held, new rows are sorted by date in a map, and they are then appended
 * oldest first. The first fault ends the whole import with a message that opens with the place of
 * the row where there is one, so a caller gets either a complete outcome or a failure. The classic
 * game is addressed by draw index, since its dates follow from the index; the other games are
 * addressed by date. The summaries read the finished outcome and rely on the new draws being the
 * last ones in it.
 */
#include "archive/Transfer.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "archive/Calendar.h"
#include "archive/DrawFileLine.h"
#include "archive/DrawText.h"
#include "archive/ImportFields.h"

namespace archive {

namespace {

base::Result<ImportOutcome> PlaceFailure(const Place& place, const std::string& message) {
    return base::Result<ImportOutcome>::Failure(PlaceText(place) + ": " + message);
}

std::string Plural(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// "2 rows of other games skipped (1999-10-27 to 2025-03-08)".
std::string SkippedText(int count, const std::optional<Date>& first, const std::optional<Date>& last) {
    // The two dates are set together by Skipped::Add, so testing first is enough before last is
    // read. With no rows skipped there are no dates and the text is just "0 rows of other games
    // skipped".
    std::string text = Plural(count, "row", "rows") + " of other games skipped";
    if (first) {
        text += " (" + IsoDateText(*first);
        if (count > 1) text += " to " + IsoDateText(*last);
        text += ")";
    }
    return text;
}

}  // namespace

std::string ExportDraws(const DrawArchive& archive) {
    std::string text;
    // A line takes 10 characters of date, six numbers of 3 each (a space and two columns) and a
    // newline: 10 + 18 + 1 = 29.
    text.reserve(29 * static_cast<std::size_t>(archive.archiveDrawCount()));
    for (int i = 0; i < archive.archiveDrawCount(); ++i) {
        text += IsoDateText(DrawDate(i));
        for (const std::uint8_t number : archive.ArchiveRow(i)) {
            char cell[8];
            std::snprintf(cell, sizeof cell, " %2d", number);
            text += cell;
        }
        text += '\n';
    }
    return text;
}

std::string ExportGameDraws(const GameDraws& draws) {
    std::string text;
    const auto cells = static_cast<std::size_t>(draws.picks() + draws.extra());
    // An upper estimate per line: 11 for the date and the newline, 3 for each number, and 3 more
    // that cover the " +" of games with extra numbers. For 5 picks and 1 extra that is 11 + 18 + 3
    // = 32, of which 31 are used.
    text.reserve(static_cast<std::size_t>(draws.size()) * (11 + 3 * cells + 3));
    const auto appendNumber = [&text](std::uint8_t number) {
        char cell[8];
        std::snprintf(cell, sizeof cell, " %2d", number);
        text += cell;
    };
    for (int i = 0; i < draws.size(); ++i) {
        text += IsoDateText(draws.DateOf(i));
        for (const std::uint8_t number : draws.Numbers(i)) appendNumber(number);
        // The plus sign separates the picks from the extras, and is left out for a game that has
        // none.
        if (draws.extra() > 0) text += " +";
        for (const std::uint8_t number : draws.Extras(i)) appendNumber(number);
        text += '\n';
    }
    return text;
}

namespace {

// The dates of the rows that no game entered takes.
struct Skipped {
    int count = 0;
    std::optional<Date> first, last;

    // Can be called for one game after another: the count adds up and the dates widen to the
    // earliest and latest seen. The rows need not be in date order.
    void Add(std::span<const ImportRow> rows) {
        for (const ImportRow& row : rows) {
            ++count;
            if (!first || IsBefore(row.date, *first)) first = row.date;
            if (!last || IsBefore(*last, row.date)) last = row.date;
        }
    }
};

// Works in three passes: sort the rows into held and new, check that the new ones follow on
// without a gap, then enter them. The maps point into rows, so rows must stay in place until this
// returns.
base::Result<ImportOutcome> ApplyClassicImport(const DrawArchive& archive, std::span<const ImportRow> rows,
                                               const Skipped& skipped) {
    const int held = archive.archiveDrawCount();
    std::map<int, const ImportRow*> newDraws;  // by draw index
    std::map<int, const ImportRow*> heldGiven;  // the rows of held draws, by draw index
    ImportOutcome outcome;
    // The new draws go into this copy; the caller's archive stays as it was, also when a later row
    // fails.
    outcome.archive = archive;

    for (const ImportRow& row : rows) {
        // The date decides the place in the archive. A date that gives no index is refused here,
        // before the index is used to read a row.
        const base::Result<int> index = DrawIndexOfDate(row.date);
        if (!index) return PlaceFailure(row.place, index.Error());
        // Indexes count from 0, so with 3000 draws held, index 2999 is the newest held draw and
        // 3000 is the first new one. A held draw must agree with the archive; an import does not
        // overwrite it.
        if (*index < held) {
            if (archive.ArchiveRow(*index) != row.SixNumbers())
                return PlaceFailure(row.place, "The draw of " + DrawDateWords(*index) + " is " +
                                                   NumbersText(archive.ArchiveRow(*index)) + ", not " +
                                                   NumbersText(row.SixNumbers()) + ".");
            // A held draw given twice is as wrong as a new one given twice.
            if (const auto earlier = heldGiven.find(*index); earlier != heldGiven.end())
                return PlaceFailure(row.place, "The draw of " + DrawDateText(*index) + " is already given on " +
                                                   PlaceText(earlier->second->place) + ".");
            heldGiven.emplace(*index, &row);
            ++outcome.alreadyHeld;
            continue;
        }
        // Index kMaxDraws would be draw number kMaxDraws + 1, hence >= and not >.
        if (*index >= kMaxDraws)
            return PlaceFailure(row.place, "The archive can hold at most 32767 draws; the draw of " +
                                               DrawDateWords(*index) + " would be number " +
                                               std::to_string(*index + 1) + ".");
        if (const auto earlier = newDraws.find(*index); earlier != newDraws.end())
            return PlaceFailure(row.place, "The draw of " + DrawDateWords(*index) + " is already given on " +
                                               PlaceText(earlier->second->place) + ".");
        newDraws.emplace(*index, &row);
    }

    // The new draws must continue the archive without a gap.
    int expected = held;
    // The map runs in index order, so the file may list its draws in any order. With 3000 held and
    // new indexes 3000 and 3002, the second is met while 3001 is expected, and the message names
    // 3001 as missing.
    for (const auto& [index, row] : newDraws) {
        if (index != expected)
            return PlaceFailure(row->place, "The draw of " + DrawDateWords(index) + " leaves a gap: the draw of " +
                                                DrawDateWords(expected) + " is missing.");
        ++expected;
    }

    for (const auto& [index, row] : newDraws) {
        // Entered one by one, as Data Entry enters the next draw.
        if (const base::Status entered = EnterNextDraw(outcome.archive, row->SixNumbers()); !entered)
            return PlaceFailure(row->place, entered.Error());
        ++outcome.added;
    }

    outcome.otherGames = skipped.count;
    outcome.firstOtherGame = skipped.first;
    outcome.lastOtherGame = skipped.last;
    return outcome;
}

// "Wednesday May 2, 2001".
std::string LongDateText(const Date& date) {
    // Both name tables are indexed directly, the months by date.month without an offset, so the
    // date must be a real one.
    return std::string(dayNames[static_cast<std::size_t>(WeekdayOf(date))]) + " " +
           monthNames[static_cast<std::size_t>(date.month)] + " " + std::to_string(date.day) + ", " +
           std::to_string(date.year);
}

// "Wednesdays and Saturdays".
std::string WeekdaysPlural(WeekdaySet days) {
    std::vector<std::string> names;
    for (int w = 0; w < 7; ++w)
        if ((days & WeekdayBit(w)) != 0) names.push_back(std::string(dayNames[static_cast<std::size_t>(w)]) + "s");
    std::string text;
    // The last name is joined with " and ", those between with a comma: three names read "a, b and
    // c", and a single one has no joiner.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

// The four-iterator form of std::equal compares lengths as well, so a row with more or fewer
// numbers is different, not read past its end. The order of the numbers counts.
bool SameDraw(const GameDraws& draws, int i, const ImportRow& row) {
    const auto numbers = draws.Numbers(i);
    const auto extras = draws.Extras(i);
    return std::equal(numbers.begin(), numbers.end(), row.Numbers().begin(), row.Numbers().end()) &&
           std::equal(extras.begin(), extras.end(), row.Extras().begin(), row.Extras().end());
}

}  // namespace

// Imports the classic game alone: rows of other games are counted as skipped and do not make the
// import fail.
base::Result<ImportOutcome> ApplyImport(const DrawArchive& archive, const ImportRows& rows) {
    Skipped skipped;
    for (const GameRows& game : rows.games)
        if (game.game != kClassicGameId) skipped.Add(game.rows);
    return ApplyClassicImport(archive, rows.Of(kClassicGameId), skipped);
}

base::Result<GameImport> ApplyGameImport(const Game& game, const GameDraws& held, std::span<const ImportRow> rows) {
    using R = base::Result<GameImport>;
    const auto fail = [](const Place& place, const std::string& message) {
        return R::Failure(PlaceText(place) + ": " + message);
    };
    // Checked before any row, because the rows are compared with the held draws and appended to
    // them on the footing that both have the game's count of numbers.
    if (held.picks() != game.picks || held.extra() != game.extra)
        return R::Failure("The held draws of " + game.name + " do not have the game's numbers.");
    const std::span<const Date> heldDates = held.Dates();
    GameImport outcome;
    // The outcome keeps a pointer, not a copy, so the game must outlive it; GameImportSummary
    // reads the name through it.
    outcome.game = &game;
    std::map<int, const ImportRow*> newDraws;  // by day number
    std::map<int, const ImportRow*> heldGiven;  // the rows of held draws, by day number
    const std::string drawOf = "The " + game.name + " draw of ";

    for (const ImportRow& row : rows) {
        // Comes first because the later checks and messages work out weekdays and look up month
        // names from the date. This message therefore uses the plain ISO text.
        if (!IsRealDate(row.date)) return fail(row.place, IsoDateText(row.date) + " is not a date.");
        const auto date = [&row] { return LongDateText(row.date); };  // for the messages
        if (game.firstDraw && IsBefore(row.date, *game.firstDraw))
            return fail(row.place, game.name + "'s first draw was on " + LongDateText(*game.firstDraw) + "; " + date() +
                                       " is before it.");
        if (!IsScheduled(game, row.date))
            return fail(row.place, game.name + " draws on " + WeekdaysPlural(game.days) + "; " + date() +
                                       " is not one of them.");
        if (const base::Status fits = CheckGameDraw(game, row.Numbers(), row.Extras()); !fits)
            return fail(row.place, drawOf + date() + ": " + fits.Error());
        // The binary search needs the held dates in ascending order. It ends in one of three
        // cases: the date is held, it falls before the newest held draw without being held, or it
        // is past them all and is new.
        const auto at = std::lower_bound(heldDates.begin(), heldDates.end(), row.date, IsBefore);
        if (at != heldDates.end() && *at == row.date) {
            const int i = static_cast<int>(at - heldDates.begin());
            if (!SameDraw(held, i, row))
                return fail(row.place, drawOf + date() + " is " + GameNumbersText(held.Numbers(i), held.Extras(i)) +
                                           ", not " + GameNumbersText(row.Numbers(), row.Extras()) + ".");
            if (const auto earlier = heldGiven.find(DayNumber(row.date)); earlier != heldGiven.end())
                return fail(row.place, drawOf + date() + " is already given on " + PlaceText(earlier->second->place) + ".");
            heldGiven.emplace(DayNumber(row.date), &row);
            ++outcome.alreadyHeld;
            continue;
        }
        // Draws can only be appended, so a date before the first held draw or in a hole between
        // two is refused. When nothing is held the search ends at the end and any date that passed
        // the checks above is new.
        if (at != heldDates.end())
            return fail(row.place, game.name + " holds no draw of " + date() +
                                       ", and a new draw must come after the newest one held, of " +
                                       LongDateText(heldDates.back()) + ".");
        const int day = DayNumber(row.date);
        if (const auto earlier = newDraws.find(day); earlier != newDraws.end())
            return fail(row.place, drawOf + date() + " is already given on " + PlaceText(earlier->second->place) + ".");
        newDraws.emplace(day, &row);
    }

    outcome.draws = held;
    outcome.draws.Reserve(held.size() + static_cast<int>(newDraws.size()));
    // The scheduled days between one draw and the next that have none, day by day (1970-01-01
    // was a Thursday).
    std::optional<int> previous;
    // With no held draws there is nothing to count from, so no dates before the first new draw are
    // reported as missing.
    if (!held.empty()) previous = DayNumber(heldDates.back());
    for (const auto& [day, row] : newDraws) {
        if (previous) {
            // Day 0 gives (0 + 11) % 7 = 4, Thursday when Sunday is 0. The 11 is 4 plus a full
            // week, which keeps the sum positive for days before 1970, where d % 7 can be as low
            // as -6: day -1 gives 10 % 7 = 3, Wednesday.
            for (int d = *previous + 1; d < day; ++d)
                if ((game.days & WeekdayBit(((d % 7) + 11) % 7)) != 0) outcome.missing.push_back(DateOfDayNumber(d));
        }
        previous = day;
        outcome.draws.Append(row->date, row->Numbers(), row->Extras());
        ++outcome.added;
    }
    return outcome;
}

// Applies the rows of several games as one: a fault in any of them drops what was worked out for
// the others. With chosen set, only that game is entered and the rest of the file is counted as
// skipped.
base::Result<GamesImport> ApplyGamesImport(const DrawArchive& archive, const HeldGameDraws& held,
                                           std::span<const Game> known, const ImportRows& rows, const Game* chosen) {
    using R = base::Result<GamesImport>;
    const auto isKnownId = [&](std::string_view id) {
        return std::any_of(known.begin(), known.end(), [&](const Game& g) { return g.id == id; });
    };
    if (chosen && !isKnownId(chosen->id)) return R::Failure("There is no game " + chosen->id + ".");
    // Holds even when chosen names another game: an unknown game in the file fails the import and
    // is not skipped.
    for (const GameRows& game : rows.games) {
        if (!isKnownId(game.game))
            return R::Failure("The file holds draws of a game this copy does not know, " + game.game + ".");
    }
    // A chosen game is entered even without rows, so that its summary can say the file holds none
    // of its draws. With no game chosen, a file without any rows counts as a classic import of
    // nothing, for the same reason.
    const auto entered = [&](const Game& game) {
        if (chosen) return game.id == chosen->id;
        return !rows.Of(game.id).empty() || (rows.Count() == 0 && IsClassicGame(game));
    };
    Skipped skipped;
    // Without a chosen game every game that has rows is entered, so nothing is skipped.
    for (const GameRows& game : rows.games)
        if (chosen && game.game != chosen->id) skipped.Add(game.rows);

    GamesImport outcome;
    // Going through known, not the file, gives the results the order of the known games. Held
    // draws are asked for only when their game is entered.
    for (const Game& game : known) {
        if (!entered(game)) continue;
        if (IsClassicGame(game)) {
            base::Result<ImportOutcome> classic = ApplyClassicImport(archive, rows.Of(game.id), skipped);
            if (!classic) return R::Failure(classic.Error());
            outcome.classic = std::move(*classic);
            continue;
        }
        const base::Result<GameDraws> heldDraws = held(game);
        if (!heldDraws) return R::Failure(heldDraws.Error());
        base::Result<GameImport> imported = ApplyGameImport(game, *heldDraws, rows.Of(game.id));
        if (!imported) return R::Failure(imported.Error());
        imported->otherGames = skipped.count;
        imported->firstOtherGame = skipped.first;
        imported->lastOtherGame = skipped.last;
        outcome.games.push_back(std::move(*imported));
    }
    return outcome;
}

base::Result<ImportOutcome> ImportDraws(const DrawArchive& archive, std::string_view text) {
    return ApplyImport(archive, TRY(ReadDrawText(text)));
}

std::string ImportSummary(const ImportOutcome& outcome, bool dryRun) {
    // The new draws are the last ones, so with 3005 draws of which 5 were added, they run from
    // index 3000 to 3004.
    const int firstNew = outcome.archive.archiveDrawCount() - outcome.added;
    std::string line = dryRun ? "Would import " : "Imported ";
    line += Plural(outcome.added, "draw", "draws");
    if (outcome.added > 0) {
        line += " (" + IsoDateText(DrawDate(firstNew));
        if (outcome.added > 1) line += " to " + IsoDateText(DrawDate(firstNew + outcome.added - 1));
        line += ")";
    }
    if (outcome.added == 0 && outcome.alreadyHeld == 0)
        line += "; the file holds no draw of the 6/49 game";
    else if (outcome.added == 0)
        line += "; " + std::string(outcome.alreadyHeld == 1 ? "the one draw" : "all " + std::to_string(outcome.alreadyHeld)) +
                " given " + (outcome.alreadyHeld == 1 ? "is" : "are") + " already held and the same";
    else
        line += "; " + std::to_string(outcome.alreadyHeld) + " already held and the same";
    // Written even when nothing was skipped, unlike in GameImportSummary.
    line += "; " + SkippedText(outcome.otherGames, outcome.firstOtherGame, outcome.lastOtherGame);
    return line + ".";
}

std::string GameImportSummary(const GameImport& outcome, bool dryRun) {
    std::string line = outcome.game->name + (dryRun ? ": would import " : ": imported ");
    line += Plural(outcome.added, "draw", "draws");
    if (outcome.added > 0) {
        // The dates are read from the draws themselves, as another game's dates cannot be worked
        // out from an index.
        const int firstNew = outcome.draws.size() - outcome.added;
        line += " (" + IsoDateText(outcome.draws.DateOf(firstNew));
        if (outcome.added > 1) line += " to " + IsoDateText(outcome.draws.DateOf(outcome.draws.size() - 1));
        line += ")";
    }
    if (outcome.added == 0 && outcome.alreadyHeld == 0)
        line += "; the file holds no draw of the game";
    else if (outcome.added == 0)
        line += "; " + std::string(outcome.alreadyHeld == 1 ? "the one draw" : "all " + std::to_string(outcome.alreadyHeld)) +
                " given " + (outcome.alreadyHeld == 1 ? "is" : "are") + " already held and the same";
    else
        line += "; " + std::to_string(outcome.alreadyHeld) + " already held and the same";
    // Missing dates are looked for only ahead of new draws, so without any there is nothing to say
    // about them.
    if (outcome.added > 0) {
        const std::vector<Date>& missing = outcome.missing;
        line += "; " + Plural(static_cast<int>(missing.size()), "scheduled date", "scheduled dates") + " with no draw";
        if (!missing.empty()) {
            // Up to five dates are listed in full. From six on, three are listed and the rest
            // counted, so six read as three dates "and 3 more", followed by the last one.
            const std::size_t listed = missing.size() <= 5 ? missing.size() : 3;
            line += " (";
            for (std::size_t i = 0; i < listed; ++i) line += (i > 0 ? ", " : "") + IsoDateText(missing[i]);
            if (listed < missing.size())
                line += " and " + std::to_string(missing.size() - listed) + " more, the last on " + IsoDateText(missing.back());
            line += ")";
        }
    }
    if (outcome.otherGames > 0)
        line += "; " + SkippedText(outcome.otherGames, outcome.firstOtherGame, outcome.lastOtherGame);
    return line + ".";
}

std::vector<std::string> GamesImportSummary(const GamesImport& outcome, bool dryRun) {
    std::vector<std::string> lines;
    if (outcome.classic) lines.push_back(ImportSummary(*outcome.classic, dryRun));
    for (const GameImport& game : outcome.games) lines.push_back(GameImportSummary(game, dryRun));
    return lines;
}

}  // namespace archive
