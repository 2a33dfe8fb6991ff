#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>

#include "archive/ArchiveStore.h"
#include "archive/DrawArchive.h"
#include "archive/Game.h"
#include "archive/GameStore.h"
#include "archive/ImportRows.h"
#include "archive/Transfer.h"
#include "base/Result.h"

namespace app {

// Reads a file to import ("-": standard input, read from in) as import does: a PDF (by its first
// bytes) through the PDF reader, else CSV or lines of draws, read line by line; the rows of a CSV
// and our own lines are draws of fileGame, the record's rows draws of its games. The rows, or
// why not, naming the file and the place.
// Whether file ("-": standard input) can be opened as ReadImportFile opens it (a regular file,
// without waiting), so that a command can refuse it before it locks or makes the data folder.
base::Status CheckImportFile(const std::string& file);

base::Result<archive::ImportRows> ReadImportFile(const std::string& file, std::istream& in,
                                                 const archive::Game& fileGame = archive::ClassicGame());

// What import does with a file for the 6/49 game once the archive is read: ReadImportFile, then
// the new draws entered into archive (archive::ApplyImport), the rows of other games skipped, as
// `sortilex import --game florida-lotto-6-49` does. The outcome, or why nothing can be imported,
// naming the file and the place. A file dropped on the window, which shows the 6/49 game, is
// imported through it.
base::Result<archive::ImportOutcome> ImportDrawsFrom(const std::string& file, std::istream& in,
                                                     const archive::DrawArchive& archive);

// What `sortilex import` does with a file: ReadImportFile (the rows of a CSV and our own lines
// being chosen's, else the 6/49 game's), then the rows entered into every game they hold, or
// into chosen alone (archive::ApplyGamesImport over the known games). The outcome of every game
// entered, or why nothing can be imported: the file and the place, or the held draws' problem.
base::Result<archive::GamesImport> ImportGamesFrom(const std::string& file, std::istream& in,
                                                   const archive::DrawArchive& archive,
                                                   const archive::HeldGameDraws& held, const archive::Game* chosen,
                                                   std::span<const archive::Game> known = archive::BuiltInGames());

// What the page's Import does with a file, where the person chose the game of a file that does
// not say its own: the rows of a CSV and our own lines are fileGame's, the record's rows its
// games'; then every game the rows hold is entered, as `sortilex import` enters them (for a CSV or
// lines, the same as `import --game` with fileGame).
base::Result<archive::GamesImport> ImportFileOfGames(const std::string& file, const archive::Game& fileGame,
                                                     const archive::DrawArchive& archive,
                                                     const archive::HeldGameDraws& held,
                                                     std::span<const archive::Game> known);

// ImportGamesFrom for bytes read from in (a download) rather than a file, named name (its
// address) in every refusal.
base::Result<archive::GamesImport> ImportGamesFromStream(const std::string& name, std::istream& in,
                                                         const archive::DrawArchive& archive,
                                                         const archive::HeldGameDraws& held,
                                                         const archive::Game* chosen,
                                                         std::span<const archive::Game> known = archive::BuiltInGames());

// What SaveImport wrote. classicSaved: archive.bin holds the new draws of the 6/49 game (also
// when a later step failed). notDurable: the files were written, but their folder could not be
// flushed to disk; what to tell the person.
struct ImportSaved {
    bool classicSaved = false;
    std::optional<std::string> notDurable;
};

// Keeps what an import adds, all or nothing as far as the files allow: each other game's new
// file is written aside (archive::GameDrawsSave), archive.bin saved through the store, then the
// others take their places. readOnlyReason, when not empty, is why nothing may be written.
// saved says what was written, also on failure. read, when given, is what was read of the games'
// files: one that another program changed since is not replaced.
base::Status SaveImport(archive::ArchiveStore& store, const std::string& readOnlyReason,
                        const archive::GamesImport& imported, ImportSaved& saved,
                        const archive::GameFilesRead* read = nullptr);

}  // namespace app
