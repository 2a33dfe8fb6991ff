/*
 * Drives one run of the program by turning input events into program actions and then letting
 * everything they caused come to rest. Deliver acts on an event at once, while Settle paints,
 * hands over the results of finished background work and then starts what was waiting. Drops wait
 * in waitingDrops_ and other postponed actions in whenFree_, since an import or a message has to
 * find no dialog open and no save under way. The file chooser and the update run as background
 * work and share their results with the session through shared pointers, read in the completion
 * step. Each turn of the window's loop is one Deliver followed by Present, which settles before it
 * shows the screen.
 */
#include "session/Session.h"

#include <cassert>
#include <filesystem>
#include <memory>
#include <sstream>

#include "session/Import.h"
#include "session/Settings.h"
#include "services/PrintScreen.h"
#include "generator/RandomSet.h"
#include "resources/CommandIds.h"
#include "resources/Resources.h"
#include "shell/GameTexts.h"
#include "shell/MainWindow.h"
#include "shell/ViewWindow.h"

namespace app {

// Handlers, clock and recorder are in place before the main window is created, because its first
// paint and first random set already use them. endWithNotice_ needs a notice as well: without a
// box to close, the Settle at the end would find no dialog and close the main window immediately.
Session::Session(archive::DrawArchive archive, archive::ArchiveStore* store, const Start& start)
    : program_(desktop_, std::move(archive), store, start.views, start.games),
      endWithNotice_(start.notice && start.endWithNotice),
      chooseFile_(start.chooseFile),
      store_(store),
      runUpdate_(start.runUpdate) {
    // Nothing is imported yet. The closures hold their own copy of the name and run from Settle,
    // one at a time, so a notice on screen holds them all back until it is closed.
    for (const std::string& file : start.files) whenFree_.push_back([this, file] { ImportDroppedFile(file); });
    program_.AddCommand(resources::cmImportDraws, [this](shell::ViewWindow&, int) { ChooseFileToImport(); });
    program_.AddCommand(resources::cmUpdateFromLottery, [this](shell::ViewWindow&, int) { UpdateFromLottery(); });
    program_.work().SetMode(start.work);
    // Has to come before DrawRandomSet below, which reads this clock, so that a start with a fixed
    // time draws its first set from that time.
    if (start.clock) clock_.Fix(*start.clock);
    if (start.recorder != nullptr) desktop_.SetRecorder(start.recorder);
    // A traced start records the first paint as it happens.
    desktop_.SetPaintDeferred(start.paintWhenNeeded && start.recorder == nullptr);
    // Clock and game are read at each draw, not captured here, so the set follows whichever game
    // is shown at that moment.
    program_.SetRandomDraw([this] {
        return generator::generateRandomSet(clock_.Now(), program_.game().picks, program_.game().pool);
    });
    if (start.printScreen) InstallPrintScreen(program_);
    if (start.game) {
        const base::Status shown = program_.ShowGame(*start.game);
        assert(shown.Ok());
        (void)shown;
    }
    if (start.keepChoiceIn) {
        program_.SetGameChosenHandler([this, folder = *start.keepChoiceIn] {
            // A failed save is only reported: the chosen game stays shown for this run. Without a
            // main window there is nowhere to show the message and the failure passes silently.
            if (base::Status kept = SaveChosenGame(folder, program_.game().id); !kept && program_.mainWindow())
                program_.ShowMessage(*program_.mainWindow(), "Game", kept.Error());
        });
    }
    shell::MainWindow& main = program_.CreateMainWindow();
    program_.state().randomSet = program_.DrawRandomSet();
    if (start.notice) program_.ShowMessage(main, "Sortilex", *start.notice);
    Settle();
}

Session::~Session() {
    // This body runs before the members are destroyed, so a chooser job that is still blocking
    // sees the flag while program_ and its work exist. The job shares ownership of the flag, so
    // its pointer to it stays valid.
    closeChooser_->store(true);
}

shell::ViewWindow& Session::Top() const {
    // Needs an open window, as the result is dereferenced unchecked; CloseRequested tests
    // mainWindow() first for that reason. The cast relies on every window of this desktop being a
    // ViewWindow.
    return *static_cast<shell::ViewWindow*>(desktop_.TopWindow());
}

void Session::Settle() {
    desktop_.RunUntilIdle();
    // The update's thread only stores its latest line; the box is redrawn here, on the thread that
    // owns the windows.
    ShowUpdateProgress();
    while (program_.work().RunFinished()) desktop_.RunUntilIdle();
    // The flag is cleared before the close request, so a later Settle does not ask the main window
    // to close a second time.
    if (endWithNotice_ && !desktop_.HasDialog()) {
        endWithNotice_ = false;
        if (shell::MainWindow* main = program_.mainWindow()) main->OnCloseRequest();
        desktop_.RunUntilIdle();
    }
    ImportWaitingDrop();
    // An action that opens a message or leaves a save pending stops the loop. With three files on
    // the command line, the first shows its summary, and the second is imported by the Settle that
    // follows the closing of that box.
    while (RunNextWhenFree()) {
        desktop_.RunUntilIdle();
        while (program_.work().RunFinished()) desktop_.RunUntilIdle();
    }
}

void Session::ImportWaitingDrop() {
    // At most one drop is taken for each Settle, and the others keep their order. Once the main
    // window is gone the rest are discarded, since no message about them could be shown.
    if (waitingDrops_.empty() || desktop_.HasDialog() || program_.SavePending()) return;
    if (program_.mainWindow() == nullptr || desktop_.QuitRequested()) {
        waitingDrops_.clear();
        return;
    }
    const std::string file = waitingDrops_.front();
    waitingDrops_.erase(waitingDrops_.begin());
    ImportDroppedFile(file);
    desktop_.RunUntilIdle();
}

bool Session::RunNextWhenFree() {
    // A program that ends with its notice imports nothing: its archive is not the person's.
    if (whenFree_.empty() || endWithNotice_ || desktop_.HasDialog() || program_.SavePending()) return false;
    // Unlike a waiting drop, which over an open view gets a message asking to return to the main
    // window, these actions stay queued until that window is back.
    if (program_.mainWindow() == nullptr || program_.state().activeView != shell::kMainWindowOnly) return false;
    // Taken out of the queue before it runs, so the action may itself add to whenFree_ without
    // disturbing the entry being run.
    const std::function<void()> next = std::move(whenFree_.front());
    whenFree_.pop_front();
    next();
    return true;
}

namespace {

// What the person is told where no file chooser can be asked: the two other ways in.
std::string WithoutChooser(const std::string& reason) {
    return "The desktop's file chooser cannot be opened: " + reason +
           ".\n\nTo import draws, drop the file on this window, or type in a terminal:\n"
           "sortilex import FILE";
}

portal::ChooseRequest ImportRequest() {
    portal::ChooseRequest request;
    request.title = "Import Draws";
    request.acceptLabel = "Import";
    request.filters = {{"Draws (PDF, CSV or text)", {"*.pdf", "*.PDF", "*.csv", "*.CSV", "*.txt", "*.TXT"},
                        {"application/pdf", "text/csv", "text/plain"}},
                       {"Every file", {"*"}, {}}};
    return request;
}

}  // namespace

// choosing_ stays set from here until the completion step, so choosing the menu item again while a
// chooser is open does nothing.
void Session::ChooseFileToImport() {
    constexpr const char* kCaption = "Import Draws";
    if (program_.state().activeView != shell::kMainWindowOnly || choosing_ || program_.mainWindow() == nullptr) return;
    if (!chooseFile_) {
        program_.ShowMessage(*program_.mainWindow(), kCaption, WithoutChooser("this run has no window"));
        return;
    }
    // The chooser is another program's window: this one keeps answering while it is open.
    choosing_ = true;
    // Written by the job and read by the completion step, which runs from Settle after the job has
    // ended; it therefore needs no lock.
    auto choice = std::make_shared<portal::Choice>();
    program_.work().Start([choose = chooseFile_, choice, close = closeChooser_] {
                              // request.cancel is a plain pointer. The captured close keeps the
                              // flag it points to alive for as long as the job runs, even past the
                              // end of the session.
                              portal::ChooseRequest request = ImportRequest();
                              request.cancel = close.get();
                              *choice = choose(request);
                          },
                          [this, choice] {
                              choosing_ = false;
                              using Answer = portal::Choice::Answer;
                              // The answers are queued, not acted on here: the person may have
                              // opened a view or a dialog while the chooser was up. Cancelling
                              // leaves no trace.
                              switch (choice->answer) {
                                  case Answer::Chosen:
                                      whenFree_.push_back([this, file = choice->path.string()] { ImportDroppedFile(file); });
                                      break;
                                  case Answer::Cancelled:
                                      break;
                                  case Answer::NoPortal:
                                  case Answer::Failed:
                                      whenFree_.push_back([this, reason = choice->reason] {
                                          program_.ShowMessage(*program_.mainWindow(), kCaption, WithoutChooser(reason));
                                      });
                                      break;
                              }
                          });
}

void Session::FinishWork() {
    desktop_.RunUntilIdle();  // what shows while the work runs is painted first, as in the window
    program_.work().FinishAll();
    Settle();
}

bool Session::Ended() const {
    return program_.mainWindow() == nullptr || desktop_.QuitRequested();
}

// Quit and Close are handled ahead of the update check, so the program can be ended during an
// update, while a file dropped then is ignored and not queued. Quit skips the warning about
// unsaved work that Close gives.
void Session::Deliver(const platform::InputEvent& event) {
    if (event.kind == platform::InputEvent::Kind::Quit) {
        if (shell::MainWindow* main = program_.mainWindow()) main->OnCloseRequest();
        return;
    }
    if (event.kind == platform::InputEvent::Kind::Close) {
        CloseRequested();
        return;
    }
    // While the update writes the data folder nothing else may: the window shows and moves, and
    // its controls wait.
    if (updating_) return;
    if (event.kind == platform::InputEvent::Kind::DropFile) {
        if (program_.mainWindow() == nullptr) return;
        // A drop also waits behind earlier ones when no dialog is open any more, which keeps the
        // files in the order they were dropped.
        if (desktop_.HasDialog() || program_.SavePending() || !waitingDrops_.empty()) {
            waitingDrops_.push_back(event.file);
            program_.ShowStatus(std::filesystem::path(event.file).filename().string() +
                                " is imported once the message is closed");
            return;
        }
        ImportDroppedFile(event.file);
        return;
    }
    desktop_.HandleEvent(event);
}

void Session::CloseRequested() {
    shell::MainWindow* main = program_.mainWindow();
    if (main == nullptr) return;
    const std::string unsaved = Top().UnsavedWork();
    if (!unsaved.empty()) {
        const std::string warning = unsaved + " Close the window again to end Sortilex without saving.";
        // The box on screen is the only record that the warning was given. A second Close while it
        // is open goes on to end the program; if the box was dismissed in between, the next Close
        // warns again.
        if (!program_.ShowsMessage(warning)) {
            program_.ShowMessage(Top(), "Sortilex", warning);
            return;
        }
    }
    main->OnCloseRequest();
}

// Works on the archive in memory but changes nothing there by itself: the import yields a new
// archive, which SaveArchive is given only if draws were added. Each path ends in a message or in
// a save whose callback shows one.
void Session::ImportDroppedFile(const std::string& file) {
    constexpr const char* kCaption = "Import";
    if (program_.state().activeView != shell::kMainWindowOnly) {
        program_.ShowMessage(Top(), kCaption,
                             "To import the draws of " + std::filesystem::path(file).filename().string() +
                                 ", return to the main window first (Exit) and drop the file there.");
        return;
    }
    // "-" would be standard input to import; a dropped file of that name is a file.
    const std::string path = file == "-" ? "./-" : file;
    std::istringstream noInput;
    const base::Result<archive::ImportOutcome> imported = ImportDrawsFrom(path, noInput, program_.archive());
    if (!imported.Ok()) {
        program_.ShowMessage(*program_.mainWindow(), kCaption, imported.Error() + " (nothing was imported)");
        return;
    }
    const std::string summary = archive::ImportSummary(*imported, false);
    // With no new draws, for instance when a file is imported twice, there is nothing to write and
    // the save is skipped.
    if (imported->added == 0) {
        program_.ShowMessage(*program_.mainWindow(), kCaption, summary);
        return;
    }
    // In the browser the save is confirmed later; input waits meanwhile, so the main window is
    // still there.
    program_.SaveArchive(imported->archive, [this, summary](base::Status saved) {
        program_.ShowMessage(*program_.mainWindow(), kCaption,
                             saved.Ok() ? summary : saved.Error() + " (nothing was imported)");
    });
}

void Session::PaintFromNowOn() {
    if (!desktop_.PaintDeferred()) return;
    desktop_.SetPaintDeferred(false);
    Settle();
}

namespace {

constexpr const char* kUpdateCaption = "Update from the Lottery";

std::string UpdateBoxText(const std::string& progress) {
    return "Downloading the lottery's record of draws...\n" + progress +
           "\n\nThe window takes no input until the update ends.";
}

// What the update said, for a person: its summary, or its refusal without the program's name
// and without the progress lines.
std::string UpdateResultText(const UpdateRun& run) {
    // Joins the lines that are not empty, with the "sortilex: " prefix (10 characters) cut off.
    // "sortilex: no network\n\n" becomes "no network". Progress lines are dropped only from
    // standard error.
    const auto lines = [](const std::string& text, bool refusals) {
        std::istringstream in(text);
        std::string line, said;
        while (std::getline(in, line)) {
            if (refusals && line.starts_with("Downloading ")) continue;
            if (line.starts_with("sortilex: ")) line.erase(0, 10);
            if (!line.empty()) said += (said.empty() ? "" : "\n") + line;
        }
        return said;
    };
    const std::string out = lines(run.out, false);
    const std::string err = lines(run.err, true);
    // On success standard error is ignored. On failure what was printed comes first and the
    // refusal after it; exit code 3 with no output at all gives "The update failed (exit status
    // 3)."
    if (run.exitCode == 0) return out.empty() ? "Nothing was imported." : out;
    std::string text = err.empty() ? "The update failed (exit status " + std::to_string(run.exitCode) + ")." : err;
    if (!out.empty()) text = out + "\n" + text;
    return text;
}

}  // namespace

void Session::UpdateFromLottery() {
    if (program_.state().activeView != shell::kMainWindowOnly || updating_ || program_.mainWindow() == nullptr) return;
    if (!runUpdate_) {
        program_.ShowMessage(*program_.mainWindow(), kUpdateCaption,
                             "The update cannot run here (the data folder cannot be written). In a terminal:\nsortilex update");
        return;
    }
    // A non-null updating_ is what marks an update as under way: it blocks a second one and makes
    // Deliver hold back input. The fields are set without the lock because the job has not started
    // yet.
    updating_ = std::make_shared<UpdateProgress>();
    updating_->line = "Connecting...";
    updating_->changed = true;
    ShowUpdateProgress();
    auto run = std::make_shared<UpdateRun>();
    shell::BackgroundWork& work = program_.work();
    work.Start(
        [runner = runUpdate_, run, progress = updating_, &work] {
            *run = runner([&progress, &work](const std::string& line) {
                {
                    // The lock is released before Wake, so the loop it wakes can read the line
                    // without waiting for this thread.
                    const std::lock_guard<std::mutex> lock(progress->mutex);
                    progress->line = line;
                    progress->changed = true;
                }
                work.Wake();
            });
        },
        [this, run] {
            // Reset before the box is closed: ShowUpdateProgress opens the box again whenever
            // updating_ is set and no dialog is open.
            updating_.reset();
            if (desktop_.HasDialog()) desktop_.EndDialog();
            // The draws as the update left them; the store knows the file again, so that the
            // next save here finds it as it was read.
            if (store_ != nullptr) {
                archive::ArchiveStore::Loaded loaded = store_->Inspect();
                using State = archive::ArchiveStore::State;
                // In any other state the archive already in memory is kept.
                if (loaded.state == State::Read || loaded.state == State::Fresh)
                    program_.ReplaceArchive(std::move(loaded.archive));
                // The other games' files as the update left them: their draws and the Game menu.
                std::vector<std::string> notices;
                program_.ReplaceGames(archive::GameShelf::Load(store_->DataDir(), store_->ReadOnlyReason(), notices));
            }
            const std::string text = UpdateResultText(*run);
            // Put at the front, so the update's result is told before files or messages that were
            // already waiting.
            whenFree_.push_front([this, text] { program_.ShowMessage(*program_.mainWindow(), kUpdateCaption, text); });
        });
}

void Session::ShowUpdateProgress() {
    if (!updating_ || program_.mainWindow() == nullptr) return;
    std::string line;
    {
        const std::lock_guard<std::mutex> lock(updating_->mutex);
        // An unchanged line leaves the open box alone. If the box is missing it is built again
        // even without news.
        if (!updating_->changed && desktop_.HasDialog()) return;
        updating_->changed = false;
        line = updating_->line;
    }
    // The box has no button: it goes when the update ends.
    platform::DialogTemplate box = resources::MessageBoxDialog(kUpdateCaption, UpdateBoxText(line));
    std::erase_if(box.controls, [](const platform::DialogControl& c) { return c.kind == platform::DialogControl::Kind::Button; });
    desktop_.OpenDialog(box, *program_.mainWindow());
    desktop_.RunUntilIdle();
}

void Session::Step(const platform::InputEvent& event) {
    Deliver(event);
    Settle();
}

// All events go in before the one Settle, so a press and its release belong to the same turn. The
// callers pass an empty list when no input can reach the target, which gives false.
bool Session::DeliverAll(const std::vector<platform::InputEvent>& input) {
    for (const platform::InputEvent& event : input) Deliver(event);
    Settle();
    return !input.empty();
}

void Session::Click(platform::Point client) {
    // The point is relative to the client area and events use screen coordinates: with the area at
    // (100, 50), a click at (8, 4) is sent to (108, 54).
    const platform::Rect area = desktop_.HasDialog() ? desktop_.DialogClientScreenRect() : Top().ClientScreenRect();
    const platform::Point at{area.left + client.x, area.top + client.y};
    DeliverAll({{platform::InputEvent::Kind::MouseDown, at, {}}, {platform::InputEvent::Kind::MouseUp, at, {}}});
}

bool Session::Press(int buttonId) {
    const platform::Button* button = Top().FindButton(buttonId);
    return button != nullptr && DeliverAll(desktop_.InputToPress(*button));
}

bool Session::Choose(int command) {
    return DeliverAll(desktop_.InputToChoose(Top(), command));
}

bool Present(Session& session, platform::Display& display) {
    // Comes before the Ended test, because settling can itself close the main window.
    session.Settle();
    if (session.Ended()) return false;
    // A start that paints when needed may have drawn nothing yet: nothing to show.
    platform::Desktop& desktop = session.desktop();
    if (!desktop.PaintDeferred()) {
        const platform::Bitmap& screen = desktop.Screen();  // first: its first fill is painting too
        display.Present(screen, desktop.TakePaintedRegion());
    }
    return true;
}

int Run(Session& session, platform::WindowDisplay& display) {
    display.SetIcon(&resources::Icon);
    shell::Program& program = session.program();
    const auto title = [&display, &program] { display.SetTitle(shell::DesktopTitle(program.game(), program.gameDraws())); };
    title();
    // These handlers refer to the local title and to display, so each is taken back before
    // returning; the session may be used after both are gone.
    program.SetGameShownHandler(title);
    session.desktop().SetMinimizeHandler([&display] { display.Minimize(); });
    display.SetDragArea([&session](platform::Point p) { return session.desktop().IsDragArea(p); });
    session.program().SetStatusHandler([&display](const std::string& status) { display.SetStatus(status); });
    // Work that finishes on its own thread wakes the loop, which then shows its result.
    session.program().work().SetWake([&display] { display.RequestWake(); });
    if (Present(session, display)) {
        while (const std::optional<platform::InputEvent> event = display.WaitEvent()) {
            session.Deliver(*event);
            if (!Present(session, display)) break;
        }
    }
    // Work that finished since the last Present still delivers its results here, while the
    // handlers are connected.
    session.Settle();
    session.program().work().SetWake(nullptr);
    program.SetGameShownHandler(nullptr);
    session.desktop().SetMinimizeHandler(nullptr);
    session.program().SetStatusHandler(nullptr);
    display.SetDragArea(nullptr);
    return 0;
}

}  // namespace app
