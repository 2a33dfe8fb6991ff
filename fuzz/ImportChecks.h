#pragma once

// What must hold after any import the fuzz targets make onto the shipped history.
#include <algorithm>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "archive/DrawArchive.h"
#include "archive/Game.h"
#include "archive/GameDraws.h"
#include "archive/GameStore.h"
#include "archive/ImportFields.h"
#include "archive/Transfer.h"

namespace fuzz {

inline void Require(bool condition) {
    if (!condition) std::abort();
}

// The 6/49 archive after an import keeps the held draws and is a valid archive.
inline void RequireHeldKept(const archive::ImportOutcome& imported) {
    using archive::DrawArchive;
    const DrawArchive& shipped = DrawArchive::Shipped();
    const DrawArchive& after = imported.archive;
    Require(after.archiveDrawCount() == shipped.archiveDrawCount() + imported.added);
    for (int i = 0; i < shipped.archiveDrawCount(); ++i) Require(after.ArchiveRow(i) == shipped.ArchiveRow(i));
    const base::Result<DrawArchive> reread = DrawArchive::FromBlock(after.ToBlock());
    Require(reread && *reread == after);
}

// A refusal names its place; an import keeps the held draws, is a valid archive, and its export
// imports back to it.
inline void RequireSoundImport(const base::Result<archive::ImportOutcome>& imported, std::string_view placePrefix) {
    using archive::DrawArchive;
    const DrawArchive& shipped = DrawArchive::Shipped();
    if (!imported) {
        Require(imported.Error().starts_with(placePrefix));
        return;
    }
    RequireHeldKept(*imported);
    const DrawArchive& after = imported->archive;
    const base::Result<archive::ImportOutcome> again = archive::ImportDraws(shipped, archive::ExportDraws(after));
    Require(again && again->archive == after);
    Require(!archive::ImportSummary(*imported, false).empty());
}

// The games an import may enter besides the built-in ones: one with an extra number.
inline const std::vector<archive::Game>& KnownGames() {
    static const std::vector<archive::Game> games = [] {
        std::vector<archive::Game> known(archive::BuiltInGames().begin(), archive::BuiltInGames().end());
        known.push_back({"five-of-69", "Five of 69", 69, 5,
                         static_cast<archive::WeekdaySet>(archive::WeekdayBit(1) | archive::WeekdayBit(3) |
                                                          archive::WeekdayBit(6)),
                         std::nullopt, 1, 26, std::nullopt, false});
        return known;
    }();
    return games;
}

// Held draws for every game but 6/49: the Florida Lotto's first two, none of the others.
inline archive::GameDraws FuzzHeldDraws(const archive::Game& game) {
    archive::GameDraws held(game);
    if (game.id == "florida-lotto") {
        const std::uint8_t first[] = {2, 5, 14, 18, 48, 53}, second[] = {5, 9, 12, 15, 31, 47};
        held.Append({1999, 10, 27}, first, {});
        held.Append({1999, 10, 30}, second, {});
    }
    return held;
}

// A game's outcome keeps its held draws, holds only draws the game can have on increasing dates
// of its weekdays, names as missing only scheduled dates without a draw after the newest held one,
// reads back from its file's bytes, and adds nothing when its own draws are imported again.
inline void RequireSoundGameImport(const archive::GameImport& imported) {
    const archive::Game& game = *imported.game;
    const archive::GameDraws held = FuzzHeldDraws(game);
    const archive::GameDraws& after = imported.draws;
    Require(after.size() == held.size() + imported.added);
    for (int i = 0; i < held.size(); ++i) Require(after.DateOf(i) == held.DateOf(i));
    std::vector<archive::ImportRow> rows;
    for (int i = 0; i < after.size(); ++i) {
        const archive::Date& date = after.DateOf(i);
        Require(archive::IsRealDate(date) && archive::IsScheduled(game, date));
        Require(i == 0 || archive::IsBefore(after.DateOf(i - 1), date));
        Require(archive::CheckGameDraw(game, after.Numbers(i), after.Extras(i)).Ok());
        rows.emplace_back(date, after.Numbers(i), after.Extras(i), archive::Place{0, i + 1});
    }
    // Missing dates in order, each scheduled, none a draw's (a walk beside the draws), the first
    // after the newest held draw. Of a gap of centuries, the ends are checked.
    const std::span<const archive::Date> missing = imported.missing;
    const std::size_t ends = 2000;
    std::size_t d = 0;
    for (std::size_t i = 0; i < missing.size(); ++i) {
        if (i == ends && missing.size() > 2 * ends) {
            i = missing.size() - ends;
            d = 0;
        }
        const archive::Date& date = missing[i];
        Require(archive::IsScheduled(game, date) && archive::IsBefore(date, after.Dates().back()));
        Require(i == 0 || archive::IsBefore(missing[i - 1], date));
        while (d < after.Dates().size() && archive::IsBefore(after.Dates()[d], date)) ++d;
        Require(d < after.Dates().size() && !(after.Dates()[d] == date));
    }
    if (!held.empty() && !missing.empty()) Require(archive::IsBefore(held.Dates().back(), missing.front()));
    const base::Result<archive::GameDraws> reread = archive::GameDrawsOfBytes(game, archive::GameDrawsBytes(game, after));
    Require(reread && *reread == after);
    const base::Result<archive::GameImport> again = archive::ApplyGameImport(game, after, rows);
    Require(again && again->added == 0 && again->alreadyHeld == after.size() && again->draws == after);
    Require(!archive::GameImportSummary(imported, true).empty());
}

// The rows entered into every game they hold, and into the chosen game alone: a refusal names
// its place, every outcome is sound.
inline void RequireSoundGamesImport(const archive::ImportRows& rows, const archive::Game& chosen,
                                    std::string_view placePrefix) {
    const std::vector<archive::Game>& known = KnownGames();
    const archive::HeldGameDraws held = [](const archive::Game& game) { return FuzzHeldDraws(game); };
    for (const archive::Game* game : {static_cast<const archive::Game*>(nullptr), &chosen}) {
        const base::Result<archive::GamesImport> imported =
            archive::ApplyGamesImport(archive::DrawArchive::Shipped(), held, known, rows, game);
        if (!imported) {
            Require(imported.Error().starts_with(placePrefix));
            continue;
        }
        if (imported->classic) RequireHeldKept(*imported->classic);
        for (const archive::GameImport& outcome : imported->games) RequireSoundGameImport(outcome);
        Require(!archive::GamesImportSummary(*imported, false).empty());
    }
}

}  // namespace fuzz
