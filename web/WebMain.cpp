// The program as a web page. The page mounts the data folder on the browser's IndexedDB and
// loads it before main runs, holds the single-copy lock (a second tab never starts the
// program), and calls the functions below for its own buttons.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "script/Automation.h"
#include "cli/Options.h"
#include "reports/Report.h"
#include "reports/ReportOptions.h"
#include "services/PrintScreen.h"
#include "session/ImportOnScreen.h"
#include "session/Opening.h"
#include "session/Session.h"
#include "archive/ArchiveStore.h"
#include "archive/Game.h"
#include "archive/GameRules.h"
#include "archive/GameBook.h"
#include "archive/Transfer.h"
#include "platform/WebDisplay.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"
#include "shell/ViewWindow.h"

namespace app {
namespace {

// The page's IndexedDB mount.
const char* const kDataDir = "/sortilex";

// clang-format off
// Why the page could not load the draws kept in the browser ("" when it could).
EM_JS(char*, sortilex_load_error, (), {
    return allocateUTF8(Module.sortilexLoadError || "");
});

// Copies the data folder into IndexedDB; the page calls sortilex_persisted with the outcome.
EM_JS(void, sortilex_sync_out, (), {
    Module.sortilexSaving = true;
    FS.syncfs(false, function(error) {
        Module.sortilexSaving = false;
        const reason = error ? String(error.message || error) : "";
        Module.ccall("sortilex_persisted", null, ["string"], [reason]);
    });
});

// The same without waiting: a damaged archive.bin moved aside stays aside on the next visit.
EM_JS(void, sortilex_sync_out_unwatched, (), {
    FS.syncfs(false, function() {});
});

// Offers the canvas, which shows the screen, as a PNG download.
EM_JS(void, sortilex_download_picture, (const char* name), {
    Module.sortilexDownloadCanvas(UTF8ToString(name));
});

// The main window is gone: the page says so and lets the lock go.
EM_JS(void, sortilex_ended, (), {
    if (Module.onEnded) Module.onEnded();
});
// clang-format on

// How the page opens the data folder, as every run does, unless the browser could not read what it
// keeps of it into memory: then, as for an archive file that cannot be used, nothing is ever
// saved (a save would put the little that was read over the draws the browser holds), the
// built-in history is shown, and the program ends once the person has read why.
Opening OpenInBrowser(archive::ArchiveStore& store) {
    char* loadError = sortilex_load_error();
    const std::string reason = loadError;
    std::free(loadError);
    if (reason.empty()) {
        Opening opening = OpenArchive(store);
        // A damaged archive.bin moved aside stays aside on the next visit.
        if (opening.loaded.problem) sortilex_sync_out_unwatched();
        return opening;
    }
    Opening opening;
    opening.loaded.archive = archive::DrawArchive::Shipped();
    opening.loaded.state = archive::ArchiveStore::State::Unusable;
    opening.loaded.problem = "The draws kept in this browser could not be read (" + reason +
                             "). Nothing is saved until they have been read: they stay as they are. Reload the "
                             "page to try again.";
    opening.notice = opening.loaded.problem;
    return opening;
}

Session::Start StartOf(const Options& options, const Opening& opening) {
    Session::Start start = opening.SessionStart(options.clock);
    // The page is built without threads: long work (the Evidence view's figures) runs whole at
    // an idle turn, once the frame that says "working" is on the screen (Show below).
    start.work = shell::BackgroundWork::Mode::IdleTurns;
    return start;
}

class WebProgram {
public:
    // The page has loaded the data folder from IndexedDB before main.
    explicit WebProgram(const Options& options)
        : store_(kDataDir),
          opening_(OpenInBrowser(store_)),
          session_(std::move(opening_.loaded.archive), opening_.store, StartOf(options, opening_)),
          display_(platform::kScreenWidth, platform::kScreenHeight,
                   [this](const platform::InputEvent& event) { Handle(event); }) {
        shell::Program& program = session_.program();
        program.SetPersist([this](shell::Program::SaveDone kept) {
            kept_ = std::move(kept);
            sortilex_sync_out();
        });
        InstallPrintScreen(program, [this](const platform::Bitmap& screen, const std::string& name) {
            display_.Present(screen);
            sortilex_download_picture(name.c_str());
            return SavedPicture{name + "\nin the browser's downloads", {}};
        });
        Show();
    }

    // Input from the page's callbacks: each event handed to the session, then the screen
    // presented. While a save is being made durable it waits, in order.
    void Handle(const platform::InputEvent& event) {
        waiting_.push_back([this, event] { session_.Deliver(event); });
        RunWaiting();
    }

    void Persisted(const std::string& reason) {
        shell::Program::SaveDone kept = std::move(kept_);
        kept_ = nullptr;
        if (kept) {
            kept(reason.empty() ? base::Status{}
                                : base::Status::Failure("The draws could not be kept in this browser's storage (" +
                                                        reason + ")."));
        }
        Show();
        RunWaiting();
    }

    // One line of the automation's script language (the page's tests drive the program with it).
    std::string Execute(const std::string& line) {
        if (!automation_) automation_ = std::make_unique<Automation>(session_, automationOut_);
        automationOut_.str("");
        const base::Status done = automation_->Execute(line);
        Show();
        return automationOut_.str() + (done.Ok() ? "" : "error: " + done.Error() + "\n");
    }

    // The benchmark's full paint of the top window, as the desktop's benchmark paints it, times
    // over; with present, each paint is also put on the canvas. Milliseconds in all.
    double Repaint(int times, bool present) {
        const double start = emscripten_get_now();
        for (int i = 0; i < times && !session_.Ended(); ++i) {
            session_.Top().InvalidateClient(false);
            session_.Settle();
            if (present) display_.PresentAlways(session_.desktop().Screen());
        }
        return emscripten_get_now() - start;
    }

    // The page's floor: the whole frame the canvas shows put on it again, times over.
    // Milliseconds in all.
    double Upload(int times) {
        display_.PresentAlways(session_.desktop().Screen());
        const double start = emscripten_get_now();
        for (int i = 0; i < times; ++i) display_.UploadWhole();
        return emscripten_get_now() - start;
    }

    std::string Export() const { return archive::ExportDraws(session_.program().archive()); }

    // The CSV of a report over the held draws, asked in the command line's words ("pairs --from
    // 1990-01-01", "check 3 8 12 15 17 20"), or "error: " and why it cannot be made.
    std::string ReportCsv(const std::string& line) const {
        std::vector<std::string> words;
        std::istringstream split(line);
        for (std::string word; split >> word;) words.push_back(word);
        const bool check = !words.empty() && words.front() == "check";
        if (check) words.erase(words.begin());
        const base::Result<ReportCommand> command = check ? ParseCheckCommand(words) : ParseReportCommand(words);
        if (!command.Ok()) return "error: " + command.Error();
        if (command->request.game && *command->request.game != archive::kClassicGameId) {
            return "error: the page holds only the draws of " + archive::ClassicGame().name;
        }
        const base::Result<ReportTable> table = BuildReport(session_.program().archive(), command->request);
        return table.Ok() ? CsvText(*table) : "error: " + table.Error();
    }

    // A file the page put in the current folder, imported into every game it holds as `sortilex
    // import` does; the rows of a CSV or a file of lines are of the game the person chose
    // (fileGame, an id). It waits behind a save like any input; false when a dialog is open.
    bool Import(const std::string& name, const std::string& fileGame) {
        if (session_.desktop().HasDialog()) return false;
        waiting_.push_back([this, name, fileGame] {
            // Input that waited before it may have opened a dialog: the import then waits for it too.
            if (session_.desktop().HasDialog()) {
                heldImport_ = [this, name, fileGame] { ImportGamesOnScreen(session_, kDataDir, name, fileGame); };
                return;
            }
            ImportGamesOnScreen(session_, kDataDir, name, fileGame);
        });
        RunWaiting();
        return true;
    }

    // The games the data folder knows, a line each: id, a tab, name. Empty when games.conf
    // cannot be read (the import then says why).
    static std::string Games() {
        const base::Result<std::vector<archive::Game>> known = archive::KnownGames(kDataDir);
        std::string lines;
        if (known) {
            for (const archive::Game& game : *known) lines += game.id + "\t" + game.name + "\n";
        }
        return lines;
    }

private:
    void RunWaiting() {
        while (!session_.program().SavePending() && !ended_) {
            std::function<void()> deliver;
            if (heldImport_ && !session_.desktop().HasDialog()) {
                deliver = std::move(heldImport_);
                heldImport_ = nullptr;
            } else if (!waiting_.empty()) {
                deliver = std::move(waiting_.front());
                waiting_.pop_front();
            } else {
                break;
            }
            deliver();
            Show();
        }
    }

    // Every paint done and on the canvas; the page told when the main window has gone. Work
    // waiting for an idle turn gets one after the browser has shown this frame.
    void Show() {
        if (!Present(session_, display_)) {
            End();
            return;
        }
        if (session_.program().work().IdleWorkWaiting() && !idleTurnAsked_) {
            idleTurnAsked_ = true;
            emscripten_request_animation_frame(&WebProgram::BeforeNextFrame, this);
        }
    }

    // A frame's callback runs before the browser paints that frame; the one after it, once the
    // frame on the canvas has been painted.
    static EM_BOOL BeforeNextFrame(double, void* program) {
        emscripten_request_animation_frame(&WebProgram::IdleTurn, program);
        return EM_FALSE;
    }
    static EM_BOOL IdleTurn(double, void* program) {
        auto* self = static_cast<WebProgram*>(program);
        self->idleTurnAsked_ = false;
        if (!self->ended_) {
            self->session_.program().work().RunIdleWork();
            self->Show();
        }
        return EM_FALSE;
    }

    void End() {
        if (ended_) return;
        ended_ = true;
        sortilex_ended();
    }

    archive::ArchiveStore store_;
    Opening opening_;  // what the session starts from
    Session session_;
    platform::WebDisplay display_;
    std::deque<std::function<void()>> waiting_;  // input, and the page's imports, in order
    std::function<void()> heldImport_;            // an import waiting for a dialog to close
    shell::Program::SaveDone kept_;
    std::ostringstream automationOut_;
    std::unique_ptr<Automation> automation_;
    bool ended_ = false;
    bool idleTurnAsked_ = false;
};

WebProgram* web = nullptr;
std::string reply;  // what the last call below returns to the page

}  // namespace
}  // namespace app

extern "C" {

EMSCRIPTEN_KEEPALIVE void sortilex_persisted(const char* reason) { app::web->Persisted(reason); }

EMSCRIPTEN_KEEPALIVE const char* sortilex_execute(const char* line) {
    app::reply = app::web->Execute(line);
    return app::reply.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* sortilex_export() {
    app::reply = app::web->Export();
    return app::reply.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* sortilex_report_csv(const char* words) {
    app::reply = app::web->ReportCsv(words);
    return app::reply.c_str();
}

EMSCRIPTEN_KEEPALIVE int sortilex_import(const char* name, const char* fileGame) {
    return app::web->Import(name, fileGame);
}

EMSCRIPTEN_KEEPALIVE const char* sortilex_games() {
    app::reply = app::WebProgram::Games();
    return app::reply.c_str();
}

EMSCRIPTEN_KEEPALIVE double sortilex_bench_repaint(int times, int present) {
    return app::web->Repaint(times, present != 0);
}

EMSCRIPTEN_KEEPALIVE double sortilex_bench_upload(int times) { return app::web->Upload(times); }

EMSCRIPTEN_KEEPALIVE void sortilex_print_screen() {
    platform::InputEvent event;
    event.kind = platform::InputEvent::Kind::Key;
    event.key.key = platform::Key::PrintScreen;
    app::web->Handle(event);
}

}  // extern "C"

// The page passes the command line's --clock from its address (?clock=HH:MM:SS.CC), for tests.
int main(int argc, char** argv) {
    const base::Result<app::Options> parsed = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    const app::Options options = parsed.Ok() ? *parsed : app::Options{};
    // Lives as long as the page: the browser calls back into it after main has returned.
    app::web = new app::WebProgram(options);
    return 0;
}
