#include "cli/Sortilex.h"

#include <iostream>

#include <unistd.h>

#include "reports/ArchiveToPrint.h"
#include "script/Automation.h"
#include "cli/ExportFile.h"
#include "cli/GamesCommand.h"
#include "cli/ImportCommand.h"
#include "cli/UpdateCommand.h"
#include "cli/WindowUpdate.h"
#include "session/Import.h"
#include "session/Opening.h"
#include "cli/Options.h"
#include "services/RaiseSocket.h"
#include "reports/Report.h"
#include "script/ScriptLines.h"
#include "session/Session.h"
#include "session/Settings.h"
#include "shell/GameTexts.h"
#include "services/StandardOutput.h"
#include "archive/ArchiveStore.h"
#include "archive/GameBook.h"
#include "archive/Transfer.h"
#include "platform/WindowDisplay.h"
#include "portal/FileChooser.h"

namespace app {

namespace {

std::filesystem::path DataDir(const Options& options) {
    return std::filesystem::path(options.dataDir.value());  // set by RunCommand
}

// An error that ends a start before its window opens: on standard error, and for a start that
// would have opened a window on a desktop, in a message box too (a launcher shows no terminal).
void ReportStartError(const Options& options, std::ostream& err, const std::string& message) {
    err << "sortilex: " << message << '\n';
    // Where the box cannot be shown either (no window module), the line above has said it all.
    if (!options.headless && platform::DesktopAvailable()) (void)platform::ShowErrorBox("Sortilex", message);
}

// The second copy of a windowed start asks the running one to come to the front; the words to
// add to its message.
std::string AskTheRunningCopyToRaise(const std::filesystem::path& dataDir) {
    const std::optional<std::filesystem::path> socket = RaiseSocketPath(dataDir);
    if (!socket) return " (it could not be asked to come to the front: XDG_RUNTIME_DIR names no usable folder)";
    const base::Status asked = AskToRaise(*socket);
    if (!asked.Ok()) return " (it could not be asked to come to the front: " + asked.Error() + ")";
    return "; it was asked to come to the front";
}

// The running copy's door for later copies, made while this copy holds the lock; null (and
// said why) when it cannot be made, which costs only the raising.
std::unique_ptr<RaiseListener> ListenForRaise(const std::filesystem::path& dataDir, std::ostream& err) {
    const std::optional<std::filesystem::path> socket = RaiseSocketPath(dataDir);
    if (!socket) return nullptr;
    base::Result<std::unique_ptr<RaiseListener>> listening = RaiseListener::Listen(*socket);
    if (!listening.Ok()) {
        err << "sortilex: " << listening.Error() << " (a second copy cannot bring this one to the front)\n";
        return nullptr;
    }
    return std::move(*listening);
}

// The window's title on the desktop from its first frame: the game it opens on and its newest draw.
std::string FirstTitle(const archive::GameShelf& games, const FirstGame& first, const archive::DrawArchive& archive) {
    if (!first.id) return shell::DesktopTitle(archive::ClassicGame(), archive::ClassicDraws(archive.FullArchive()));
    const archive::Game& game = *games.Find(*first.id);
    return shell::DesktopTitle(game, games.Draws(game));
}

// sortilex export [--game ID]: the held draws of the game in the form import reads back; with a
// FILE, the draws that stored file holds.
int Export(const Options& options, std::ostream& out, std::ostream& err) {
    if (!options.exportFile.empty()) {
        const archive::Game* game = &archive::ClassicGame();
        base::Result<std::vector<archive::Game>> known = archive::KnownGames(DataDir(options));
        if (options.game) {
            if (!known) {
                err << "sortilex: " << known.Error() << '\n';
                return 1;
            }
            game = archive::FindGame(*known, *options.game);
            if (game == nullptr) {
                err << "sortilex: there is no game '" << *options.game << "'; the games are "
                    << archive::GameIdsText(*known) << '\n';
                return 2;
            }
        }
        return ExportFile(options.exportFile, *game, out, err);
    }
    const GameToPrint held = ReadGameToPrint(DataDir(options), options.game);
    if (!held.problem.empty()) {
        err << "sortilex: " << held.problem << '\n';
        return held.exitCode;
    }
    out << archive::ExportGameDraws(held.draws);
    return 0;
}

int Run(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
    const std::filesystem::path dataDir = DataDir(options);
    // One copy a data folder; a second copy leaves before any window.
    base::Result<std::optional<archive::ArchiveStore>> locked = LockedStore(dataDir);
    if (!locked.Ok()) {
        ReportStartError(options, err, locked.Error());
        return 1;
    }
    if (!locked->has_value()) {
        const std::string raised = options.headless ? "" : AskTheRunningCopyToRaise(dataDir);
        if (!options.files.empty()) {
            // "Open with" while a copy runs: the files cannot reach it, and the person is told so.
            ReportStartError(options, err, "Sortilex is already running on " + dataDir.string() + raised +
                                               ". Drop " + std::filesystem::path(options.files.front()).filename().string() +
                                               (options.files.size() > 1 ? " and the other files" : "") +
                                               " on its window to import the draws (nothing was imported).");
            return 1;
        }
        // A windowed second copy has done its job once the first is raised; a headless one has
        // not run its script, which its caller must be told.
        err << "sortilex: Sortilex is already running on " << dataDir.string()
            << (options.headless ? "; the script was not run" : raised) << '\n';
        return options.headless ? 1 : 0;
    }
    archive::ArchiveStore& store = **locked;

    // The script is opened before anything is shown; the real program reads its standard input
    // through the descriptor, whose reads report their errors.
    std::unique_ptr<ScriptLines> script;
    if (options.script) {
        base::Result<std::unique_ptr<ScriptLines>> opened = OpenScriptFile(*options.script);
        if (!opened.Ok()) {
            err << "sortilex: " << opened.Error() << '\n';
            return 2;
        }
        script = std::move(*opened);
    } else if (options.headless) {
        script = std::make_unique<ScriptLines>(StandardInput(in), "standard input");
    }

    Opening opening = OpenArchive(store);
    if (opening.notice) err << "sortilex: " << *opening.notice << '\n';
    // A file that cannot be read is never replaced by the built-in history: the program ends,
    // in the window after a message box that says why.
    const bool unusable = opening.Unusable();
    if (unusable && options.headless) return 1;
    // The headless run shows the 6/49 game unless told, so that a script prints the same every time.
    const FirstGame first =
        GameToShowFirst(opening.games, options.game, options.headless ? std::nullopt : LoadChosenGame(dataDir));
    if (!first.problem.empty()) {
        ReportStartError(options, err, first.problem);
        return first.exitCode;
    }

    // Listening before the window opens (a copy started meanwhile waits in the socket's queue);
    // serving once there is a window to raise, and no longer than it exists.
    std::unique_ptr<RaiseListener> raise;
    std::unique_ptr<platform::WindowDisplay> window;
    if (!options.headless) {
        if (!unusable) raise = ListenForRaise(dataDir, err);
        base::Result<std::unique_ptr<platform::WindowDisplay>> display =
            platform::OpenWindowDisplay(FirstTitle(opening.games, first, opening.loaded.archive), platform::kScreenWidth, platform::kScreenHeight,
                                        options.scale);
        if (!display.Ok()) {
            ReportStartError(options, err, "cannot open a window: " + display.Error());
            return 1;
        }
        window = std::move(*display);
    }

    Session::Start start = opening.SessionStart(options.clock);
    start.printScreen = !unusable;
    // A headless run draws when its script first asks for something: an empty one draws nothing.
    start.paintWhenNeeded = options.headless;
    start.game = first.id;
    if (!options.headless && !unusable && !store.ReadOnly()) start.keepChoiceIn = dataDir;
    if (!unusable) start.files = options.files;
    // Only a window asks the desktop's file chooser (the D-Bus library is loaded then).
    if (!options.headless) start.chooseFile = portal::ChooseFile;
    // The update runs as a child process, so that this one loads no network library; it works
    // under this copy's lock.
    if (!unusable && store.ReadOnlyReason().empty()) {
        start.runUpdate = [dataDir, &store](const std::function<void(const std::string&)>& progress) {
            std::error_code error;
            const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
            if (error) return UpdateRun{1, "", "sortilex: cannot find the program's own file: " + error.message() + "\n"};
            return RunUpdateChild(program, dataDir, store.LockDescriptor(), progress);
        };
    }
    Session session(std::move(opening.loaded.archive), opening.store, start);
    if (options.headless) return RunScript(session, *script, out, err);
    platform::WindowDisplay& shown = *window;
    if (raise) raise->Start([&shown] { shown.RequestRaise(); });
    const int code = app::Run(session, shown);
    raise.reset();
    return unusable ? 1 : code;
}

int RunCommand(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err) {
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    const base::Result<Options> parsed = ParseOptions(arguments);
    if (!parsed.Ok()) {
        err << "sortilex: " << parsed.Error() << "\nsee sortilex --help\n";
        return 2;
    }
    Options options = *parsed;
    if (!options.dataDir && options.action != Options::Action::Help && options.action != Options::Action::Version) {
        const base::Result<std::filesystem::path> dataDir = archive::DefaultDataDir();
        if (!dataDir.Ok()) {
            ReportStartError(options, err, dataDir.Error());
            return 1;
        }
        options.dataDir = dataDir->string();
    }
    switch (options.action) {
        case Options::Action::Help:
            out << "Sortilex analyses the Florida Lotto 6/49 draw history.\n\n" << UsageText();
            return 0;
        case Options::Action::Version:
            out << "sortilex " << SORTILEX_VERSION << '\n';
            return 0;
        case Options::Action::Export:
            return Export(options, out, err);
        case Options::Action::Import:
            return RunImport(options, in, out, err);
        case Options::Action::GameAdd:
            return RunGameAdd(options, out, err);
        case Options::Action::GameSet:
            return RunGameSet(options, out, err);
        case Options::Action::Games:
            return RunGames(options, out, err);
        case Options::Action::Update:
            return RunUpdate(options, out, err);
        case Options::Action::Report:
            return RunReport(DataDir(options), options.report, out, err);
        case Options::Action::Run:
            break;
    }
    return Run(options, in, out, err);
}

}  // namespace

int RunSortilex(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err) {
    return FinishOutput(out, err, RunCommand(argc, argv, in, out, err));
}

int RunSortilex(int argc, char** argv) {
    PrepareProcess();
    DescriptorOutput standardOutput(STDOUT_FILENO);
    std::ostream out(&standardOutput);
    return RunSortilex(argc, argv, std::cin, out, std::cerr);
}

}  // namespace app
