/*
 * Turns the command line into one action and an exit code. RunSortilex parses the arguments,
 * answers help and version without touching the data folder, and hands export, import and report
 * to their own functions. What remains is Run, which takes the folder's lock, opens the script,
 * loads the archive, builds a Session on it and drives that by script or in a window. Arguments
 * that do not parse and a script that cannot be opened give 2.
 */
#include "app/Sortilex.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "app/Automation.h"
#include "app/Import.h"
#include "app/Options.h"
#include "app/Report.h"
#include "app/Session.h"
#include "archive/ArchiveStore.h"
#include "archive/Calendar.h"
#include "archive/Transfer.h"
#include "platform/WindowDisplay.h"

#ifndef SORTILEX_VERSION
#define SORTILEX_VERSION "unknown"
#endif

namespace app {

namespace {

std::filesystem::path DataDir(const Options& options) {
    return options.dataDir ? std::filesystem::path(*options.dataDir) : archive::DefaultDataDir();
}

// The data folder's instance lock, held until the run ends. Null when the lock cannot be had:
// then the reason has been printed, or busy says that another copy holds it.
std::optional<archive::InstanceLock> LockDataFolder(const std::filesystem::path& dataDir, std::ostream& err,
                                                    bool& busy) {
    busy = false;
    auto lock = archive::InstanceLock::Acquire(dataDir);
    if (!lock.Ok()) {
        err << "sortilex: " << lock.Error() << '\n';
        return std::nullopt;
    }
    // Acquire has three outcomes: a failure, a lock, or an empty optional without an error, which
    // means that another copy holds the folder.
    busy = !lock->has_value();
    return std::move(*lock);
}

int Export(const Options& options, std::ostream& out, std::ostream& err) {
    const archive::ArchiveStore store(DataDir(options));
    const archive::ArchiveStore::Loaded loaded = store.Load();
    // Goes to err so that out carries the draws alone and can be redirected to a file.
    if (loaded.problem) err << "sortilex: " << *loaded.problem << '\n';
    out << archive::ExportDraws(loaded.archive);
    // A stream that failed while writing turns into exit code 1.
    return out ? 0 : 1;
}

int Run(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
    const std::filesystem::path dataDir = DataDir(options);
    // One copy a data folder; a second copy leaves before any window.
    bool busy = false;
    // Named, and declared before store and session, so that the lock is let go only after both are
    // gone.
    const std::optional<archive::InstanceLock> lock = LockDataFolder(dataDir, err, busy);
    if (!lock) {
        if (!busy) return 1;
        err << "sortilex: Sortilex is already running on " << dataDir.string() << '\n';
        return 0;
    }

    std::ifstream scriptFile;
    if (options.script) {
        scriptFile.open(*options.script);
        // Checked before the archive is loaded, so that a mistyped script name ends the run before
        // Load can touch the folder.
        if (!scriptFile) {
            err << "sortilex: cannot read the script " << *options.script << '\n';
            return 2;
        }
    }

    // Load may set a damaged archive.bin aside or rewrite it, hence the lock first. The store is
    // declared before session, so the pointer given to session stays valid for all of its life.
    const archive::ArchiveStore store(dataDir);
    archive::ArchiveStore::Loaded loaded = store.Load();
    if (loaded.problem) err << "sortilex: " << *loaded.problem << '\n';

    Session::Start start;
    start.clock = options.clock;
    start.printScreen = true;
    start.notice = loaded.problem;
    Session session(std::move(loaded.archive), &store, start);
    if (options.headless) {
        return RunScript(session, options.script ? scriptFile : in, out, err);
    }
    base::Result<std::unique_ptr<platform::Display>> display =
        platform::OpenWindowDisplay("Sortilex", platform::kScreenWidth, platform::kScreenHeight, options.scale);
    if (!display.Ok()) {
        err << "sortilex: cannot open a window: " << display.Error() << '\n';
        return 1;
    }
    return app::Run(session, **display);
}

}  // namespace

int RunSortilex(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err) {
    // Skips the program's name: argc 3 gives two arguments. With argc 0 the range is empty instead
    // of starting past its end.
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    const base::Result<Options> parsed = ParseOptions(arguments);
    if (!parsed.Ok()) {
        err << "sortilex: " << parsed.Error() << '\n' << UsageText();
        return 2;
    }
    const Options& options = *parsed;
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
        case Options::Action::Report:
            return RunReport(DataDir(options), options.report, out, err);
        case Options::Action::Run:
            break;
    }
    return Run(options, in, out, err);
}

int RunSortilex(int argc, char** argv) {
    return RunSortilex(argc, argv, std::cin, std::cout, std::cerr);
}

}  // namespace app
