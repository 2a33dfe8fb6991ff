#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <string_view>

#include "archive/ArchiveStore.h"
#include "archive/DrawArchive.h"
#include "archive/Game.h"
#include "archive/GameDraws.h"
#include "archive/GameShelf.h"
#include "platform/Desktop.h"
#include "shell/BackgroundWork.h"
#include "shell/CommandTable.h"
#include "shell/ViewRow.h"
#include "shell/ViewState.h"
#include "shell/ViewWindow.h"

namespace shell {

class ViewWindow;
class MainWindow;

// Everything the windows share: the desktop, the archive, the view state, the table of views (its
// rows made by the program's entry, since views live in upper layers) and the command table built
// from it.
class Program {
public:
    // store may be null (no persistence: changes stay in memory). views must outlive the program;
    // without them the main window opens nothing. games: the games known and the draws of each
    // but the 6/49 game, whose draws are the archive's; the 6/49 game is shown first.
    Program(platform::Desktop& desktop, archive::DrawArchive archive, archive::ArchiveStore* store,
            ViewTable views = {}, archive::GameShelf games = {});
    ~Program();

    platform::Desktop& desktop() const { return desktop_; }
    ViewState& state() { return state_; }
    const ViewState& state() const { return state_; }
    const archive::DrawArchive& archive() const { return archive_; }

    // The game shown and its held draws, oldest first (the 6/49 game's are the archive's, kept in
    // step with every save).
    const archive::Game& game() const { return game_; }
    const archive::GameDraws& gameDraws() const;
    // Every game known, and the draws each holds.
    const archive::GameShelf& games() const { return games_; }
    // Shows the game of that id: the views read it from now on, the tested number kept when the
    // game has it (else 1). Refused, with the reason, for an id no game has and for a game that
    // holds no draw.
    base::Status ShowGame(std::string_view id);
    // Called after the game shown or its draws have changed (the window's title follows them).
    void SetGameShownHandler(std::function<void()> shown) { gameShown_ = std::move(shown); }
    // A person chose the game shown (the Game menu): the handler remembers it for the next start.
    void GameChosen() {
        if (gameChosen_) gameChosen_();
    }
    void SetGameChosenHandler(std::function<void()> chosen) { gameChosen_ = std::move(chosen); }

    using SaveDone = std::function<void(base::Status)>;
    // Makes a written archive durable and reports the outcome once, perhaps later: the browser
    // keeps its files in IndexedDB, which confirms a copy only after the call has returned.
    using Persist = std::function<void(SaveDone kept)>;

    // Writes changed to the store first, then waits for the persist step (if one is set); only
    // when both succeed does it replace the archive in memory (and drawTotal) and call done with
    // success. On failure nothing changes in memory, the store is written back to it, and done
    // gets the reason. Until done is called, SavePending() is true.
    void SaveArchive(archive::DrawArchive changed, SaveDone done);
    // The same where no persist step is set: done at once.
    base::Status SaveArchive(archive::DrawArchive changed);
    // The persist step alone, for files written beside the archive (the other games' draws):
    // SavePending() is true until done is called; done at once where no persist step is set.
    void KeepWritten(SaveDone done);
    void SetPersist(Persist persist) { persist_ = std::move(persist); }
    // The changed draws of the game shown, with SaveArchive's contract: written to the game's file
    // (ID.draws; for the 6/49 game archive.bin, through SaveArchive), then persisted, and only then
    // taken into memory. The 6/49 game's changed draws must keep its calendar and may differ from
    // the held ones only in the newest four years' draws and in draws added after them.
    void SaveGameDraws(archive::GameDraws changed, SaveDone done);
    base::Status SaveGameDraws(archive::GameDraws changed);
    // The archive as another process left it in the store (the window's update), taken without
    // a save.
    void ReplaceArchive(archive::DrawArchive changed) { TakeArchive(std::move(changed)); }
    // The games and their draws as another process left them (the window's update): the game
    // shown stays when it still holds draws, else the 6/49 game is shown.
    void ReplaceGames(archive::GameShelf games);
    bool SavePending() const { return savePending_; }

    // Work that runs apart from the windows (BackgroundWork); its done runs in the session's Settle.
    BackgroundWork& work() { return work_; }

    ViewTable views() const { return views_; }
    const CommandTable& commands() const { return commands_; }
    // A command of the layers above (the import's chooser, the update) in the one table.
    void AddCommand(int command, ViewWindow::Handler handler) { commands_[command] = std::move(handler); }
    // Makes the view of that row over parent and shows it. Null when the table has no such view.
    ViewWindow* OpenView(ViewCode code, ViewWindow& parent);

    using RandomSet = std::vector<std::uint8_t>;
    // A new random set of the game shown (k of 1..N) from the session's clock, for Generate; the
    // session sets how it is drawn.
    RandomSet DrawRandomSet() const;
    void SetRandomDraw(std::function<RandomSet()> draw) { randomDraw_ = std::move(draw); }

    // Creates and shows the main window (its constructor does the start-up work).
    MainWindow& CreateMainWindow();
    MainWindow* mainWindow() const { return mainWindow_; }

    // A modal message box over owner (caption and one word-wrapped text, "OK").
    void ShowMessage(ViewWindow& owner, const std::string& caption, const std::string& text);
    // Whether the open dialog is a message box of this text.
    bool ShowsMessage(const std::string& text) const;

    // A short note that something was done (a draw saved), shown where it changes no view: the
    // window's title, for a while. Where the program runs without a window it goes nowhere.
    using StatusHandler = std::function<void(const std::string& status)>;
    void SetStatusHandler(StatusHandler handler) { statusHandler_ = std::move(handler); }
    void ShowStatus(const std::string& status) const {
        if (statusHandler_) statusHandler_(status);
    }

    // Start-up work of the main window on the archive: rows 1..208 from the ring, row 209 zeros.
    void BuildFourYearTable() { archive_.BuildFourYearTable(); }
    // Called by the main window as it is destroyed.
    void ForgetMainWindow() { mainWindow_ = nullptr; }

private:
    void TakeArchive(archive::DrawArchive changed);
    // The main window and the handler told that the game shown or its draws changed.
    void TellGameShown();

    platform::Desktop& desktop_;
    archive::DrawArchive archive_;
    archive::ArchiveStore* store_;
    Persist persist_;
    bool savePending_ = false;
    ViewState state_;
    archive::GameShelf games_;
    archive::Game game_;
    archive::GameDraws classicDraws_;  // the archive's draws as a game's
    std::function<void()> gameShown_;
    std::function<void()> gameChosen_;
    ViewTable views_;
    CommandTable commands_;
    std::function<RandomSet()> randomDraw_;
    StatusHandler statusHandler_;
    BackgroundWork work_;
    MainWindow* mainWindow_ = nullptr;
};

}  // namespace shell
