// The program as a web page. The page mounts the data folder on the browser's IndexedDB and
// loads it before main runs, holds the single-copy lock (a second tab never starts the
// program), and calls the functions below for its own buttons.
#include <emscripten.h>

#include <deque>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/Options.h"
#include "app/PrintScreen.h"
#include "app/ViewRegistry.h"
#include "archive/ArchiveStore.h"
#include "archive/Calendar.h"
#include "archive/Transfer.h"
#include "platform/Desktop.h"
#include "platform/WebDisplay.h"
#include "shell/Automation.h"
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

std::string IsoDate(int drawIndex) {
    const archive::Date d = archive::DrawDate(drawIndex);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

class WebProgram {
public:
    explicit WebProgram(const Options& options) : store_(kDataDir) {
        archive::ArchiveStore::Loaded loaded = store_.Load();
        program_ = std::make_unique<shell::Program>(desktop_, std::move(loaded.archive), &store_);
        if (options.clock) program_->clock().Fix(*options.clock);
        program_->SetPersist([this](shell::Program::SaveDone kept) {
            kept_ = std::move(kept);
            sortilex_sync_out();
        });
        RegisterAllViews(*program_);
        InstallPrintScreen(*program_, [this](const platform::Bitmap& screen, const std::string& name) {
            display_->Present(screen);
            sortilex_download_picture(name.c_str());
            return SavedPicture{name + "\nin the browser's downloads", ""};
        });
        display_ = std::make_unique<platform::WebDisplay>(
            desktop_.Screen().Width(), desktop_.Screen().Height(),
            [this](const platform::InputEvent& event) { Handle(event); });
        shell::MainWindow& main = program_->CreateMainWindow();

        if (loaded.problem) sortilex_sync_out_unwatched();
        std::string problem = loaded.problem.value_or("");
        char* loadError = sortilex_load_error();
        if (*loadError != '\0')
            problem = std::string("The draws kept in this browser could not be read (") + loadError +
                      "). The program starts from the built-in history.";
        std::free(loadError);
        if (!problem.empty()) program_->ShowMessage(main, "Sortilex", problem);
        Settle();
    }

    // Input from the page. While a save is being made durable it waits, in order.
    void Handle(const platform::InputEvent& event) {
        waiting_.push_back(event);
        RunWaiting();
    }

    void Persisted(const std::string& reason) {
        shell::Program::SaveDone kept = std::move(kept_);
        kept_ = nullptr;
        if (kept) kept(reason.empty() ? base::Status{} : base::Status::Failure(PersistFailure(reason)));
        Settle();
        RunWaiting();
    }

    // One line of the automation's script language (the page's tests drive the program with it).
    std::string Execute(const std::string& line) {
        std::ostringstream out;
        if (!automation_) automation_ = std::make_unique<shell::Automation>(*program_, automationOut_);
        automationOut_.str("");
        const std::optional<std::string> error = automation_->Execute(line);
        Settle();
        out << automationOut_.str();
        if (error) out << "error: " << *error << '\n';
        return out.str();
    }

    // The benchmark's full paint of the top window, as the desktop's benchmark paints it, times
    // over; with present, each paint is also put on the canvas. Milliseconds in all.
    double Repaint(int times, bool present) {
        const double start = emscripten_get_now();
        for (int i = 0; i < times; ++i) {
            if (platform::Window* top = desktop_.TopWindow()) top->InvalidateClient(false);
            desktop_.RunUntilIdle();
            if (present) display_->PresentAlways(desktop_.Screen());
        }
        return emscripten_get_now() - start;
    }

    std::string Export() const { return archive::ExportDraws(program_->archive()); }

    // Reads a file the page put at path; the outcome shows in a message box as the command
    // line's import prints it. Imports only over the main window, as the command line imports
    // only while no copy runs, so no open view shows draws that changed under it. False when a
    // message box or a save is in the way (nothing was read).
    bool Import(const std::string& path, const std::string& name) {
        shell::MainWindow* main = program_->mainWindow();
        if (program_->SavePending() || desktop_.HasDialog() || main == nullptr) return false;
        auto* top = dynamic_cast<shell::ViewWindow*>(desktop_.TopWindow());
        if (top != main) {
            program_->ShowMessage(*top, "Import Draws",
                                  "Draws are imported over the main window: exit this view first (nothing was imported).");
            Settle();
            return true;
        }
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        auto imported = archive::ImportDraws(program_->archive(), text.str());
        if (!imported.Ok()) {
            program_->ShowMessage(*main, "Import Draws", name + ": " + imported.Error() + " (nothing was imported)");
            Settle();
            return true;
        }
        const int added = imported->added;
        const std::string done = "Imported " + std::to_string(added) + (added == 1 ? " draw" : " draws") +
                                 "; the newest draw is " + IsoDate(imported->archive.archiveDrawCount() - 1) + ".";
        if (added == 0) {
            program_->ShowMessage(*main, "Import Draws", done);
            Settle();
            return true;
        }
        program_->SaveArchive(std::move(imported->archive), [this, main, name, done](base::Status saved) {
            if (program_->mainWindow() != main) return;
            program_->ShowMessage(*main, "Import Draws",
                                  saved ? done : name + ": " + saved.Error() + " (nothing was imported)");
        });
        Settle();
        return true;
    }

private:
    std::string PersistFailure(const std::string& reason) const {
        return "The draws could not be kept in this browser's storage (" + reason + ").";
    }

    void RunWaiting() {
        while (!waiting_.empty() && !program_->SavePending() && !ended_) {
            const platform::InputEvent event = waiting_.front();
            waiting_.pop_front();
            desktop_.HandleEvent(event);
            Settle();
        }
    }

    // Every paint done, the screen on the canvas; the page told when the main window has gone.
    void Settle() {
        desktop_.RunUntilIdle();
        display_->Present(desktop_.Screen());
        if (!ended_ && (desktop_.QuitRequested() || program_->mainWindow() == nullptr)) {
            ended_ = true;
            sortilex_ended();
        }
    }

    archive::ArchiveStore store_;
    platform::Desktop desktop_;
    std::unique_ptr<shell::Program> program_;
    std::unique_ptr<platform::WebDisplay> display_;
    std::deque<platform::InputEvent> waiting_;
    shell::Program::SaveDone kept_;
    std::unique_ptr<shell::Automation> automation_;
    std::ostringstream automationOut_;
    bool ended_ = false;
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

EMSCRIPTEN_KEEPALIVE int sortilex_import(const char* path, const char* name) { return app::web->Import(path, name); }

EMSCRIPTEN_KEEPALIVE double sortilex_bench_repaint(int times, int present) {
    return app::web->Repaint(times, present != 0);
}

EMSCRIPTEN_KEEPALIVE void sortilex_print_screen() {
    platform::InputEvent event;
    event.kind = platform::InputEvent::Kind::Key;
    event.key.key = platform::Key::PrintScreen;
    app::web->Handle(event);
}

}  // extern "C"

// The page passes the command line's --clock from its address (?clock=HH:MM:SS.CC), for tests.
int main(int argc, char** argv) {
    const app::ParsedOptions parsed = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    // Lives as long as the page: the browser calls back into it after main has returned.
    app::web = new app::WebProgram(parsed.options);
    return 0;
}
