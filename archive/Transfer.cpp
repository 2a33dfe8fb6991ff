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

}  // namespace

std::string ExportDraws(const DrawArchive& archive) {
    std::string text;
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

base::Result<ImportOutcome> ApplyImport(const DrawArchive& archive, const ImportRows& rows) {
    const int held = archive.archiveDrawCount();
    std::map<int, const ImportRow*> newDraws;  // by draw index
    ImportOutcome outcome;
    outcome.archive = archive;

    for (const ImportRow& row : rows.draws) {
        const base::Result<int> index = DrawIndexOfDate(row.date);
        if (!index) return PlaceFailure(row.place, index.Error());
        if (*index < held) {
            if (archive.ArchiveRow(*index) != row.numbers)
                return PlaceFailure(row.place, "The draw of " + DrawDateText(*index) + " is " +
                                                   NumbersText(archive.ArchiveRow(*index)) + ", not " +
                                                   NumbersText(row.numbers) + ".");
            ++outcome.alreadyHeld;
            continue;
        }
        if (*index >= kMaxDraws)
            return PlaceFailure(row.place, "The archive can hold at most 32767 draws; the draw of " +
                                               DrawDateText(*index) + " would be number " +
                                               std::to_string(*index + 1) + ".");
        if (const auto earlier = newDraws.find(*index); earlier != newDraws.end())
            return PlaceFailure(row.place, "The draw of " + DrawDateText(*index) + " is already given on " +
                                               PlaceText(earlier->second->place) + ".");
        newDraws.emplace(*index, &row);
    }

    // The new draws must continue the archive without a gap.
    int expected = held;
    for (const auto& [index, row] : newDraws) {
        if (index != expected)
            return PlaceFailure(row->place, "The draw of " + DrawDateText(index) + " leaves a gap: the draw of " +
                                                DrawDateText(expected) + " is missing.");
        ++expected;
    }

    for (const auto& [index, row] : newDraws) {
        // Entered one by one, as Data Entry enters the next draw.
        if (const base::Status entered = EnterNextDraw(outcome.archive, row->numbers); !entered)
            return PlaceFailure(row->place, entered.Error());
        ++outcome.added;
    }

    outcome.otherGames = static_cast<int>(rows.otherGames.size());
    if (!rows.otherGames.empty()) {
        const auto [first, last] = std::minmax_element(rows.otherGames.begin(), rows.otherGames.end(), IsBefore);
        outcome.firstOtherGame = *first;
        outcome.lastOtherGame = *last;
    }
    return outcome;
}

base::Result<ImportOutcome> ImportDraws(const DrawArchive& archive, std::string_view text) {
    return ApplyImport(archive, TRY(ReadDrawText(text)));
}

std::string ImportSummary(const ImportOutcome& outcome, bool dryRun) {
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
    line += "; " + Plural(outcome.otherGames, "row", "rows") + " of other games skipped";
    if (outcome.firstOtherGame) {
        line += " (" + IsoDateText(*outcome.firstOtherGame);
        if (outcome.otherGames > 1) line += " to " + IsoDateText(*outcome.lastOtherGame);
        line += ")";
    }
    return line + ".";
}

}  // namespace archive
