/*
 * Runs one import from the main window and reports the result in a message box. The game is looked
 * up, the file read into an outcome and the games' files staged and committed; last, the program
 * saves the archive or runs its persist step and hands the result to the done callback. What was
 * read of the old files ties the steps together: the save compares against it, and PutBack
 * restores from it when a later step fails.
 */
#include "session/ImportOnScreen.h"

#include <cstdint>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "archive/GameBook.h"
#include "archive/GameStore.h"
#include "archive/Transfer.h"
#include "base/Files.h"
#include "session/Import.h"
#include "shell/MainWindow.h"
#include "shell/ViewWindow.h"

namespace app {

namespace {

namespace fs = std::filesystem;

constexpr const char* kCaption = "Import";

// A game's file as it was before the import replaced it: its bytes, or none.
struct FileBefore {
    fs::path path;
    std::optional<std::vector<std::uint8_t>> bytes;
};

// Errors are dropped here, as this runs after a failure that the person is told about anyway, and
// one file that cannot be restored does not keep the rest from being tried.
void PutBack(const std::vector<FileBefore>& files) {
    for (const FileBefore& file : files) {
        if (file.bytes) {
            (void)base::ReplaceFile(file.path, *file.bytes);
        } else {
            std::error_code ignored;
            fs::remove(file.path, ignored);
        }
    }
}

// "a" and "b" give "a\nb": there is no line feed at the end, so callers add their own spacing.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

}  // namespace

void ImportGamesOnScreen(Session& session, const fs::path& dataDir, const std::string& file,
                         const std::string& fileGameId) {
    shell::Program& program = session.program();
    if (program.mainWindow() == nullptr) return;
    const auto say = [&program](const std::string& text) { program.ShowMessage(*program.mainWindow(), kCaption, text); };
    if (program.state().activeView != shell::kMainWindowOnly) {
        program.ShowMessage(session.Top(), kCaption,
                            "To import the draws of " + fs::path(file).filename().string() +
                                ", return to the main window first (Exit) and import the file there.");
        return;
    }
    const base::Result<std::vector<archive::Game>> known = archive::KnownGames(dataDir);
    if (!known) {
        say(known.Error() + " (nothing was imported)");
        return;
    }
    // fileGame points into known, which therefore has to stay alive and unchanged until the import
    // is done.
    const archive::Game* fileGame = archive::FindGame(*known, fileGameId);
    if (fileGame == nullptr) {
        say("There is no game '" + fileGameId + "'; the games are " + archive::GameIdsText(*known) +
            " (nothing was imported)");
        return;
    }
    archive::GameFilesRead read;
    std::vector<std::string> notices;
    const archive::HeldGameDraws held = [&](const archive::Game& game) {
        return archive::LoadGameDrawsKeepingDamageAside(dataDir, game, read, notices);
    };
    // "-" would be standard input to import; a file of that name is a file.
    const base::Result<archive::GamesImport> imported =
        ImportFileOfGames(file == "-" ? "./-" : file, *fileGame, program.archive(), held, *known);
    const std::string found = notices.empty() ? "" : Lines(notices) + "\n\n";
    if (!imported) {
        say(found + imported.Error() + " (nothing was imported)");
        return;
    }
    const std::string summary = found + Lines(archive::GamesImportSummary(*imported, false));

    // The other games' files first, then archive.bin and the persist step: all kept, or all put back.
    std::vector<FileBefore> before;
    archive::GameDrawsSave games(dataDir, &read);
    for (const archive::GameImport& game : imported->games) {
        if (game.added == 0) continue;
        // held filled read while the import ran. A game that read does not know and one recorded
        // without bytes both end as nullopt, which makes PutBack remove the new file.
        const std::optional<std::vector<std::uint8_t>>* was = read.Find(game.game->id);
        before.push_back({archive::GameDrawsPath(dataDir, *game.game), was ? *was : std::nullopt});
        if (const base::Status staged = games.Stage(*game.game, game.draws); !staged) {
            // The new files are only staged so far and none has taken its place, so there is
            // nothing to put back.
            say(staged.Error() + " (nothing was imported)");
            return;
        }
    }
    const bool classicAdds = imported->classic && imported->classic->added > 0;
    if (before.empty() && !classicAdds) {
        say(summary);
        return;
    }
    // The games go before archive.bin here, the other way round from SaveImport. That works
    // because PutBack can undo them if the archive's save then fails. When only the 6/49 game
    // gains draws, nothing is staged and before is empty.
    const base::Result<std::optional<std::string>> committed = games.Commit();
    if (!committed) {
        PutBack(before);
        say(committed.Error() + " (nothing was imported)");
        return;
    }
    // Written but not yet known to be durable is written: said after the summary.
    const std::string shown = *committed ? summary + "\n\n" + **committed : summary;
    // Input waits while the save is pending, so the main window is still there when it ends.
    auto done = [&program, before = std::move(before), summary = shown](base::Status saved) {
        if (!saved) PutBack(before);
        program.ShowMessage(*program.mainWindow(), kCaption, saved.Ok() ? summary : saved.Error() + " (nothing was imported)");
    };
    if (classicAdds) {
        program.SaveArchive(imported->classic->archive, std::move(done));
    } else {
        program.KeepWritten(std::move(done));
    }
}

}  // namespace app
