#pragma once

#include <atomic>
#include <filesystem>
#include <deque>
#include <memory>
#include <mutex>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "archive/ArchiveStore.h"
#include "archive/DrawArchive.h"
#include "archive/GameShelf.h"
#include "generator/Clock.h"
#include "platform/Desktop.h"
#include "platform/Display.h"
#include "platform/WindowDisplay.h"
#include "platform/DrawCommand.h"
#include "portal/FileChooser.h"
#include "session/ViewTable.h"
#include "shell/Program.h"

namespace shell {
class MainWindow;
class ViewWindow;
}  // namespace shell

namespace app {

// What `sortilex update` said when the window ran it: its exit code, standard output and error.
struct UpdateRun {
    int exitCode = 0;
    std::string out;
    std::string err;
};
// Runs the update, blocking; each line of its progress ("Downloading 1.2 MB of 3.4 MB") is
// handed to progress as it comes, on the update's thread.
using UpdateRunner = std::function<UpdateRun(const std::function<void(const std::string&)>& progress)>;

// One run of the program: the desktop, the program over the archive and the table of its views,
// and the main window. Everything that drives the program (the window, the
// headless script, the tests, the benchmark, the fuzzer) drives a Session, through input events.
class Session {
public:
    struct Start {
        std::optional<generator::TimeOfDay> clock;   // fixed before the first random set is drawn
        platform::DrawRecorder* recorder = nullptr;  // traces from the main window's first paint
        bool printScreen = false;                    // Ctrl+P and Print Screen save a picture
        std::optional<std::string> notice;           // a message box over the main window
        bool paintWhenNeeded = false;                // nothing drawn until PaintFromNowOn (a script's first line)
        bool endWithNotice = false;                  // the program ends when that box is closed
        shell::ViewTable views = ProgramViews();     // what the main window opens (tests add their own)
        archive::GameShelf games;                    // the games known and their draws (the built-in ones, none held)
        std::optional<std::string> game;             // the game shown first (one of games that holds draws); else 6/49
        // Where the game chosen in the Game menu is kept for the next start (settings.conf of
        // that data folder); none: not kept (the headless run, tests).
        std::optional<std::filesystem::path> keepChoiceIn;
        // Files named on the command line ("Open with"): each imported as a drop once the main
        // window shows, the next once the message about the one before is closed.
        std::vector<std::string> files;
        // The desktop's file chooser of "Import Draws..." (the portal, for a window); it blocks
        // until the person has chosen and runs apart from the windows. Null where there is none
        // (headless): the item then says how to import instead.
        std::function<portal::Choice(const portal::ChooseRequest&)> chooseFile;
        // "Update from the Lottery...": `sortilex update` over the data folder, run apart from the
        // windows (a child process, for a window). Null where there is none: the item then says
        // how to update instead.
        UpdateRunner runUpdate;
        // Where work too long for one turn runs (shell::BackgroundWork): threads on the desktop,
        // the loop's idle turns in the page, which has none.
        shell::BackgroundWork::Mode work = shell::BackgroundWork::Mode::Threads;

        static Start WithClock(std::optional<generator::TimeOfDay> reading) {
            Start start;
            start.clock = reading;
            return start;
        }
        static Start Traced(platform::DrawRecorder* to) {
            Start start;
            start.recorder = to;
            return start;
        }
    };

    // store may be null (changes stay in memory). The main window is up and painted.
    Session(archive::DrawArchive archive, archive::ArchiveStore* store, const Start& start);
    explicit Session(archive::DrawArchive archive = archive::DrawArchive::Shipped(),
                     archive::ArchiveStore* store = nullptr)
        : Session(std::move(archive), store, Start{}) {}
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    // An open file chooser is closed, so that its thread ends with the program.
    ~Session();

    platform::Desktop& desktop() { return desktop_; }
    const platform::Desktop& desktop() const { return desktop_; }
    shell::Program& program() { return program_; }
    const shell::Program& program() const { return program_; }
    // The time of day that the random sets are drawn from.
    generator::Clock& clock() { return clock_; }
    shell::MainWindow* mainWindow() const { return program_.mainWindow(); }
    // The topmost window (the open view, else the main window).
    shell::ViewWindow& Top() const;
    // True once the main window has closed (quit, "Exit Program", Alt+F4 on it).
    bool Ended() const;

    // One input event through the desktop. Quit asks the main window to close; so does Close,
    // but while the open view holds work not saved (an entry) it first says so in a message box,
    // and only a second Close while that box is open ends the program.
    // A file dropped on the window is imported into the 6/49 game as `sortilex import --game
    // florida-lotto-6-49` imports it while the main window shows; a message box gives the summary
    // or the error. Over a view the message box asks
    // the person to return to the main window first. A file dropped while a dialog is open waits
    // until it is closed (the status says so), then comes as if dropped then.
    void Deliver(const platform::InputEvent& event);
    // Runs until nothing is pending and every paint is done, with the results of the background
    // work that has finished (and, once the notice that ends the program is closed, closes the
    // main window); a file of the command line still to import is imported once no dialog is
    // open. Work still running goes on.
    void Settle();
    // Waits for every background work to finish, then Settle: for a script or a test, which look
    // only at what is settled (the Evidence view's figures, not its "working").
    void FinishWork();
    // Deliver, then Settle.
    void Step(const platform::InputEvent& event);
    // Ends a start with paintWhenNeeded: what waits is painted now, and every Settle paints.
    void PaintFromNowOn();

    // Driving the program as a person would, through input alone, then Settle.
    // A press and release of the left mouse button at a point of the top window's client area
    // (the dialog's, while one is open).
    void Click(platform::Point client);
    // A button of the top window pressed: a click at its centre (Desktop::InputToPress). False
    // when the window has no such button or the pointer cannot reach it.
    bool Press(int buttonId);
    // A menu command of the top window chosen with the keys (Desktop::InputToChoose). False when
    // there is no such item, it is grey or the keys cannot reach it.
    bool Choose(int command);

private:
    // Every event of input in turn, then Settle; false when there is none.
    bool DeliverAll(const std::vector<platform::InputEvent>& input);
    void ImportDroppedFile(const std::string& file);
    // The next file dropped while a dialog was open, once none is.
    void ImportWaitingDrop();
    // Close: the warning about work not saved, or the end.
    void CloseRequested();
    // "Import Draws...": the desktop's file chooser, whose file is then imported as a drop.
    void ChooseFileToImport();
    // "Update from the Lottery...": the update run in the background behind a box that shows
    // its progress, which holds the input until it ends; then the draws as the update left them
    // and what it said.
    void UpdateFromLottery();
    void ShowUpdateProgress();
    // Runs what waits for the main window to show with no dialog over it and no save under way
    // (the files of the command line, the chosen file, the message about the chooser), the
    // first of them; false when nothing waits or it cannot run yet.
    bool RunNextWhenFree();

    generator::Clock clock_;  // outlives the views that read it
    platform::Desktop desktop_;
    shell::Program program_;
    bool endWithNotice_ = false;
    std::vector<std::string> waitingDrops_;  // dropped while a dialog was open, oldest first
    std::deque<std::function<void()>> whenFree_;
    std::function<portal::Choice(const portal::ChooseRequest&)> chooseFile_;
    bool choosing_ = false;  // the file chooser is open
    std::shared_ptr<std::atomic<bool>> closeChooser_ = std::make_shared<std::atomic<bool>>(false);
    archive::ArchiveStore* store_ = nullptr;
    UpdateRunner runUpdate_;
    // While the update runs: its latest progress line, written on its thread.
    struct UpdateProgress {
        std::mutex mutex;
        std::string line;
        bool changed = false;
    };
    std::shared_ptr<UpdateProgress> updating_;
};

// The end of each turn of every edge's loop (the window's below, the script's, the browser's
// callback), once it has handed its input to the session: everything settled, then the screen
// shown. False, and nothing shown, once the program has ended.
bool Present(Session& session, platform::Display& display);
// The window's loop: the screen shown, then each input event the display waits for delivered
// and presented, until the main window is gone or the display has no more input. Returns the
// exit code.
int Run(Session& session, platform::WindowDisplay& display);

}  // namespace app
