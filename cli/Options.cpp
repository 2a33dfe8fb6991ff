#include "cli/Options.h"

#include <charconv>

namespace app {

namespace {

// "--name=value" or "--name value"; advances i past what it used.
std::optional<std::string> OptionValue(const std::vector<std::string>& args, std::size_t& i, const std::string& name,
                                       std::string& error) {
    const std::string& arg = args[i];
    if (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 && arg[name.size()] == '=') {
        return arg.substr(name.size() + 1);
    }
    if (i + 1 >= args.size()) {
        error = name + " needs a value";
        return std::nullopt;
    }
    return args[++i];
}

bool Is(const std::string& arg, const std::string& name) {
    return arg == name || (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 && arg[name.size()] == '=');
}

}  // namespace

const char* UsageText() {
    return "Usage: sortilex [--scale N] [--data-dir DIR] [--clock HH:MM:SS.CC]\n"
           "       sortilex --headless [--script FILE] [--data-dir DIR] [--clock HH:MM:SS.CC]\n"
           "       sortilex [--data-dir DIR] export\n"
           "       sortilex [--data-dir DIR] import FILE [--dry-run] [--game ID]\n"
           "       sortilex report WHAT [--data-dir DIR] [--number N] [--period P] [--date YYYY-MM-DD] [--csv]\n"
           "       sortilex -h | --help | -V | --version\n"
           "\n"
           "  --headless         no window: read script commands from FILE or standard input\n"
           "  --script FILE      the script to run headless\n"
           "  --data-dir DIR     where the draw archive is kept\n"
           "                     (default $XDG_DATA_HOME/sortilex or ~/.local/share/sortilex)\n"
           "  --scale N          show each screen pixel as an N by N block (default: largest that fits)\n"
           "  --clock T          use the time of day T (HH:MM:SS.CC) for the random numbers\n"
           "  export             print every held draw, one a line\n"
           "  import FILE        add the draws after the newest held ones from FILE (- for standard\n"
           "                     input) to each game it holds: the Florida Lottery's record (its PDF\n"
           "                     or the text copied out of it, with every Florida Lotto game), CSV,\n"
           "                     or lines as export writes them\n"
           "  --dry-run          with import: say what would be imported, change nothing\n"
           "  --game ID          with import: the game of a CSV or of lines (florida-lotto-6-49\n"
           "                     unless told; florida-lotto, florida-lotto-double-play); of the\n"
           "                     record, only that game's draws are imported\n"
           "  report WHAT        print the figures of one view as a table (--csv: as CSV); WHAT is\n"
           "                     frequency, regression, conjunction, overdue, skipping, chart, trend\n"
           "                     or draws; --number N: the tested number 1..49 (default 1);\n"
           "                     --period P: 1..5 as the period buttons (default 1), 6 since May 7,\n"
           "                     1988 (skipping); --date: a held Saturday (default the newest)\n"
           "  -h, --help         print this summary\n"
           "  -V, --version      print the version\n"
           "\n"
           "--data-dir may stand before or after export, import and report.\n";
}

base::Result<Options> ParseOptions(const std::vector<std::string>& args) {
    Options o;
    std::string error;
    bool windowOptions = false;  // options that only the program's run uses
    // report reads its own options; the data folder may also be named before it.
    std::size_t first = 0;
    std::optional<std::string> dataDirBefore;
    while (first < args.size() && Is(args[first], "--data-dir")) {
        const std::optional<std::string> v = OptionValue(args, first, "--data-dir", error);
        if (!v) return base::Result<Options>::Failure(std::move(error));
        if (v->empty()) return base::Result<Options>::Failure("--data-dir needs a folder");
        dataDirBefore = *v;
        ++first;
    }
    if (first < args.size() && args[first] == "report") {
        const base::Result<ReportCommand> report = ParseReportCommand({args.begin() + first + 1, args.end()});
        if (!report.Ok()) return base::Result<Options>::Failure(report.Error());
        o.action = report->help ? Options::Action::Help : Options::Action::Report;
        o.report = report->request;
        o.dataDir = report->dataDir ? report->dataDir : dataDirBefore;
        return o;
    }
    bool subcommand = false;  // export or import already named
    // The subcommand may stand anywhere among the options: it is the first word that is not one.
    for (std::size_t i = 0; i < args.size() && error.empty(); ++i) {
        const std::string& arg = args[i];
        if (!subcommand && (arg == "export" || arg == "import")) {
            subcommand = true;
            o.action = arg == "export" ? Options::Action::Export : Options::Action::Import;
        } else if (arg == "--help" || arg == "-h") {
            o.action = Options::Action::Help;
            return o;
        } else if (arg == "--version" || arg == "-V") {
            o.action = Options::Action::Version;
            return o;
        } else if (Is(arg, "--data-dir")) {
            if (auto v = OptionValue(args, i, "--data-dir", error)) {
                if (v->empty()) error = "--data-dir needs a folder";
                o.dataDir = *v;
            }
        } else if (arg == "--dry-run" && o.action == Options::Action::Import) {
            o.dryRun = true;
        } else if (Is(arg, "--game") && o.action == Options::Action::Import) {
            if (auto v = OptionValue(args, i, "--game", error)) {
                if (v->empty()) error = "--game needs a game's id";
                o.game = *v;
            }
        } else if (arg == "--headless") {
            o.headless = true;
            windowOptions = true;
        } else if (Is(arg, "--script")) {
            if (auto v = OptionValue(args, i, "--script", error)) {
                o.script = *v;
                o.headless = true;
            }
            windowOptions = true;
        } else if (Is(arg, "--scale")) {
            if (auto v = OptionValue(args, i, "--scale", error)) {
                int scale = 0;
                const auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), scale);
                if (ec != std::errc{} || end != v->data() + v->size() || scale < 1 || scale > 16) {
                    error = "--scale needs a whole number from 1 to 16, not '" + *v + "'";
                }
                o.scale = scale;
            }
            windowOptions = true;
        } else if (Is(arg, "--clock")) {
            if (auto v = OptionValue(args, i, "--clock", error)) {
                o.clock = generator::ParseTimeOfDay(*v);
                if (!o.clock) error = "--clock needs a time of day HH:MM:SS.CC, not '" + *v + "'";
            }
            windowOptions = true;
        } else if (o.action == Options::Action::Import && o.importFile.empty() &&
                   (arg == "-" || arg.rfind("-", 0) != 0)) {
            o.importFile = arg;  // the file may stand before or after the options
        } else if (arg.rfind("-", 0) == 0) {
            error = "unknown option '" + arg + "'";
        } else {
            error = "unexpected argument '" + arg + "'";
        }
    }
    if (error.empty() && o.action == Options::Action::Import && o.importFile.empty()) {
        error = "import needs the file to read";
    }
    if (error.empty() && windowOptions && o.action != Options::Action::Run) {
        error = o.action == Options::Action::Export ? "export takes only --data-dir"
                                                    : "import takes only --data-dir, --dry-run and --game";
    }
    if (!error.empty()) return base::Result<Options>::Failure(std::move(error));
    return o;
}

}  // namespace app
