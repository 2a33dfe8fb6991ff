// The program as a web page. The page mounts the data folder on the browser's IndexedDB and
// loads it before main runs, holds the single-copy lock (a second tab never starts the
// program), and calls the functions below for its own buttons.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>
#include <string_view>

#include "script/Automation.h"
#include "cli/Options.h"
#include "reports/Report.h"
#include "reports/ReportOptions.h"
#include "services/PrintScreen.h"
#include "session/ImportOnScreen.h"
#include "session/Opening.h"
#include "session/Session.h"
#include "session/Settings.h"
#include "archive/ArchiveStore.h"
#include "archive/GameDraws.h"
#include "archive/Game.h"
#include "archive/GameRules.h"
#include "archive/GameBook.h"
#include "archive/Transfer.h"
#include "platform/WebDisplay.h"
#include "reports/Report.h"
#include "reports/ViewReport.h"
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

// The game shown has changed: the page's title and the canvas's label name it.
EM_JS(void, sortilex_game_shown, (const char* name), {
    if (Module.onGameShown) Module.onGameShown(UTF8ToString(name));
});

// The main window is gone: the page says so and lets the lock go.
EM_JS(void, sortilex_ended, (), {
    if (Module.onEnded) Module.onEnded();
});

// Tab on the program's last control: the page moves the focus on to its own controls.
EM_JS(void, sortilex_leave_canvas, (), {
    if (Module.onLeaveCanvas) Module.onLeaveCanvas();
});

// The open view, or what it shows, has changed: the page asks for its table again.
EM_JS(void, sortilex_view_changed, (), {
    if (Module.onViewChanged) Module.onViewChanged();
});
// clang-format on

// Text as a JSON string.
std::string Json(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    static const char kHex[] = "0123456789abcdef";
                    out += "\\u00";
                    out += kHex[(c >> 4) & 0xF];
                    out += kHex[c & 0xF];
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

// The report's table as JSON for the page's HTML table: {"title", "summary", "columns": [{"heading",
// "text"}], "rows": [[cell...]]}.
std::string TableJson(const ReportTable& table) {
    std::string out = "{\"title\":" + Json(table.title) + ",\"summary\":" + Json(table.summary) + ",\"columns\":[";
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        if (i > 0) out += ',';
        out += "{\"heading\":" + Json(table.columns[i].heading) +
               ",\"text\":" + (table.columns[i].text ? "true" : "false") + "}";
    }
    out += "],\"rows\":[";
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        if (r > 0) out += ',';
        out += '[';
        for (std::size_t i = 0; i < table.rows[r].size(); ++i) {
            if (i > 0) out += ',';
            out += Json(table.rows[r][i]);
        }
        out += ']';
    }
    return out + "]}";
}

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

// The game the page opens on: the one its address names (?game=ID, passed as --game), else the
// one chosen last, else the 6/49 game. One the address names that cannot be shown is said in
// problem, and the page opens as it would without it.
FirstGame FirstGameOf(const Options& options, const Opening& opening, std::string& problem) {
    const std::optional<std::string> remembered = LoadChosenGame(kDataDir);
    FirstGame first = GameToShowFirst(opening.games, options.game, remembered);
    if (first.problem.empty()) return first;
    if (options.game)
        problem = "The game " + *options.game + " of the page's address cannot be shown: " + first.problem;
    first = GameToShowFirst(opening.games, std::nullopt, remembered);
    return first.problem.empty() ? first : FirstGame{};
}

Session::Start StartOf(const Options& options, const Opening& opening, std::string& gameProblem) {
    Session::Start start = opening.SessionStart(options.clock);
    // The page is built without threads: long work (the Evidence view's figures) runs whole at
    // an idle turn, once the frame that says "working" is on the screen (Show below).
    start.work = shell::BackgroundWork::Mode::IdleTurns;
    start.game = FirstGameOf(options, opening, gameProblem).id;
    return start;
}

class WebProgram {
public:
    // The page has loaded the data folder from IndexedDB before main. problem: why the command
    // line the page passed could not be followed, if it could not.
    WebProgram(const Options& options, std::string problem)
        : store_(kDataDir),
          opening_(OpenInBrowser(store_)),
          startProblem_(std::move(problem)),
          session_(std::move(opening_.loaded.archive), opening_.store, StartOf(options, opening_, startProblem_)),
          display_(platform::kScreenWidth, platform::kScreenHeight,
                   [this](const platform::InputEvent& event) { Handle(event); }) {
        shell::Program& program = session_.program();
        program.SetPersist([this](shell::Program::SaveDone kept) {
            kept_ = std::move(kept);
            sortilex_sync_out();
        });
        // The choice of the Game menu is kept in the data folder and copied into IndexedDB.
        program.SetGameChosenHandler([this] {
            shell::Program& shown = session_.program();
            if (base::Status kept = SaveChosenGame(kDataDir, shown.game().id); !kept) {
                if (shown.mainWindow() != nullptr) shown.ShowMessage(*shown.mainWindow(), "Game", kept.Error());
                return;
            }
            sortilex_sync_out_unwatched();
        });
        program.SetGameShownHandler([this] { sortilex_game_shown(GameName().c_str()); });
        InstallPrintScreen(program, [this](const platform::Bitmap& screen, const std::string& name) {
            display_.Present(screen, session_.desktop().TakePaintedRegion());
            sortilex_download_picture(name.c_str());
            return SavedPicture{name + "\nin the browser's downloads", {}};
        });
        FitFrameToPage();
        display_.SetFingerTarget([this](platform::Point at) { return session_.desktop().FingerTarget(at, kFingerReach); });
        Show();
    }

    const std::string& GameName() const { return session_.program().game().name; }
    // What the page asked for at the start and could not have ("" when nothing), for the page to say.
    const std::string& StartProblem() const { return startProblem_; }

    // The open view's figures as JSON for the page: {"view": its caption, "name": the report's
    // word, "table": the report's table} or, with no table, {"view", "error": why} ("error" empty
    // for a window that shows no table).
    std::string ViewTable() {
        const ReportState& shown = Report();
        std::string out = "{\"view\":" + Json(session_.Top().Caption());
        if (!shown.request) return out + ",\"error\":\"\"}";
        out += ",\"name\":" + Json(ReportKindName(shown.request->kind));
        if (!shown.table->Ok()) return out + ",\"error\":" + Json(shown.table->Error()) + "}";
        return out + ",\"table\":" + TableJson(**shown.table) + "}";
    }

    // The open view's table as `sortilex report ... --csv` writes it; empty when it has none.
    std::string ViewCsv() {
        const ReportState& shown = Report();
        return shown.request && shown.table->Ok() ? CsvText(**shown.table) : std::string();
    }

    // Input from the page's callbacks: each event handed to the session, then the screen
    // presented. While a save is being made durable it waits, in order.
    void Handle(const platform::InputEvent& event) {
        if (TabsOutOfProgram(event)) {
            sortilex_leave_canvas();
            return;
        }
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
    // over; with present, each paint is also put on the canvas as any paint is. Milliseconds in all.
    double Repaint(int times, bool present) {
        platform::Desktop& desktop = session_.desktop();
        const double start = emscripten_get_now();
        for (int i = 0; i < times && !session_.Ended(); ++i) {
            session_.Top().InvalidateClient(false);
            session_.Settle();
            if (present) display_.Present(desktop.Screen(), desktop.TakePaintedRegion());
        }
        return emscripten_get_now() - start;
    }

    // The page's floor: the whole frame the canvas shows put on it again, times over.
    // Milliseconds in all.
    double Upload(int times) {
        platform::Desktop& desktop = session_.desktop();
        display_.Present(desktop.Screen(), desktop.TakePaintedRegion());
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
    // A finger reaches a caption's box or a menu item this many pixels away.
    static constexpr int kFingerReach = 8;

    // Tab from the last button of the window that has the focus leaves the canvas, as it leaves
    // any control of a page; the program's own order is unchanged up to there. Not while a dialog
    // is open, which keeps the keys until it is closed.
    bool TabsOutOfProgram(const platform::InputEvent& event) const {
        if (event.kind != platform::InputEvent::Kind::Key || event.key.key != platform::Key::Tab) return false;
        if (event.key.shift || event.key.ctrl || event.key.alt) return false;
        const platform::Desktop& desktop = session_.desktop();
        const platform::Window* window = desktop.FocusWindow();
        if (desktop.HasDialog() || !window || window->Buttons().empty()) return false;
        return desktop.FocusButton() == window->Buttons().back().get();
    }

    // What a window frame offers and a page cannot do: the page is never minimised, and the
    // browser takes Alt+F4 for itself. The main window loses its minimise box (and the system
    // menu its Minimize); Close is named without the key.
    void FitFrameToPage() {
        session_.desktop().SetCloseKeyShown(false);
        if (shell::MainWindow* main = session_.mainWindow()) {
            platform::WindowStyle style = main->Style();
            style.minimizeBox = false;
            main->SetStyle(style);
            main->MarkChromeDirty();
        }
    }

    // The report of the open view, made when first asked for after the view or the draws change.
    struct ReportState {
        std::string key;  // what the table depends on
        std::optional<ReportRequest> request;
        std::optional<base::Result<ReportTable>> table;
    };
    const ReportState& Report() {
        const shell::Program& program = session_.program();
        if (report_.request && !report_.table)
            report_.table = BuildReport(program.game(), program.gameDraws(), *report_.request);
        return report_;
    }

    // After every turn: when the game shown, the open view, its number, period or date, or the
    // draws have changed, the table made before is dropped and the page told.
    void NoteView() {
        const shell::Program& program = session_.program();
        const archive::GameDraws& draws = program.gameDraws();
        const std::optional<ReportRequest> request = OpenViewRequest(program.state(), program.game(), draws);
        std::string key = program.game().id + ' ' + std::to_string(program.state().activeView);
        if (request) {
            key += ' ' + std::to_string(static_cast<int>(request->kind)) + ' ' + std::to_string(request->number) + ' ' +
                   std::to_string(request->period) + ' ' + request->date.value_or("");
        }
        // The draws, in a sum of their numbers weighted by place: an edit in Data Entry changes it.
        std::uint64_t sum = 0;
        std::uint64_t place = 1;
        for (int i = 0; i < draws.size(); ++i) {
            for (const std::uint8_t n : draws.Numbers(i)) sum += n * (place++ % 1000003);
        }
        key += ' ' + std::to_string(draws.size()) + ' ' + std::to_string(sum);
        if (key == report_.key) return;
        report_ = {std::move(key), request, std::nullopt};
        sortilex_view_changed();
    }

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
        NoteView();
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
    std::string startProblem_;
    Session session_;
    platform::WebDisplay display_;
    std::deque<std::function<void()>> waiting_;  // input, and the page's imports, in order
    std::function<void()> heldImport_;            // an import waiting for a dialog to close
    shell::Program::SaveDone kept_;
    std::ostringstream automationOut_;
    std::unique_ptr<Automation> automation_;
    bool ended_ = false;
    bool idleTurnAsked_ = false;
    ReportState report_;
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

EMSCRIPTEN_KEEPALIVE const char* sortilex_view_table() {
    app::reply = app::web->ViewTable();
    return app::reply.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* sortilex_view_csv() {
    app::reply = app::web->ViewCsv();
    return app::reply.c_str();
}

// The game the program shows, for the page's title.
EMSCRIPTEN_KEEPALIVE const char* sortilex_game_name() {
    app::reply = app::web->GameName();
    return app::reply.c_str();
}

// Why the page's address could not be followed at the start (an unknown ?game=), or "".
EMSCRIPTEN_KEEPALIVE const char* sortilex_start_problem() { return app::web->StartProblem().c_str(); }

EMSCRIPTEN_KEEPALIVE void sortilex_print_screen() {
    platform::InputEvent event;
    event.kind = platform::InputEvent::Kind::Key;
    event.key.key = platform::Key::PrintScreen;
    app::web->Handle(event);
}

}  // extern "C"

// The page passes the command line from its address: --clock (?clock=HH:MM:SS.CC, for tests) and
// --game (?game=ID).
int main(int argc, char** argv) {
    const base::Result<app::Options> parsed = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    const app::Options options = parsed.Ok() ? *parsed : app::Options{};
    // Lives as long as the page: the browser calls back into it after main has returned.
    const std::string problem =
        parsed.Ok() ? std::string() : "The page's address cannot be followed: " + parsed.Error();
    app::web = new app::WebProgram(options, problem);
    return 0;
}
