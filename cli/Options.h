#pragma once

#include <optional>
#include <string>
#include <vector>

#include "reports/ReportOptions.h"
#include "base/Result.h"
#include "generator/Clock.h"

namespace app {

// What the command line asks for.
struct Options {
    enum class Action { Run, Help, Version, Export, Import, Report, GameAdd, GameSet, Games, Update };
    Action action = Action::Run;
    bool headless = false;
    std::optional<std::string> script;    // --script FILE (implies --headless)
    std::optional<std::string> dataDir;   // --data-dir DIR
    int scale = 0;                        // --scale N; 0: the largest that fits
    std::optional<generator::TimeOfDay> clock;  // --clock HH:MM:SS.CC
    std::string importFile;               // import FILE ("-": standard input)
    std::vector<std::string> files;       // sortilex [--headless] FILE...: each imported as a drop
    std::string exportFile;               // export FILE: a stored file read back; empty: the held draws
    bool dryRun = false;                  // import or update --dry-run
    std::optional<std::string> game;      // --game ID: import, export, update, the window, --headless
    std::optional<std::string> source;    // update --source URL
    std::optional<std::string> caFile;    // update --ca-file F
    std::optional<int> connectTimeout;    // update --connect-timeout S (seconds)
    std::optional<int> stallTimeout;      // update --stall-timeout S (seconds)
    bool progress = false;                // update --progress: its progress as lines, terminal or not
    ReportRequest report;                 // report WHAT and its options
    // game add ID --name NAME --pool N --picks K --days DAYS [--extra E --extra-pool M]
    // [--source URL], and game set ID --source URL (id and source alone), as written: the
    // command judges the values.
    struct GameAdd {
        std::string id;
        std::optional<std::string> name, pool, picks, days, extra, extraPool, source;
    } gameAdd;
    bool csv = false;                     // games --csv
};

// The options, or the reason they cannot be used (one line; the caller points to --help).
base::Result<Options> ParseOptions(const std::vector<std::string>& arguments);

// The usage text, ending in a new line.
const char* UsageText();

}  // namespace app
