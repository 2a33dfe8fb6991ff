/*
 * Turns the words of the command line into one Options value, or into a message that says what is
 * wrong with them. After any leading --data-dir the next word picks one of three grammars: report
 * and check go to parsers of their own, game and games to a loop that collects values by name, and
 * the rest to a general loop where the action may change from the window's run to export, import
 * or update on the way. A single cursor moves forward through the words, and an option's value is
 * taken from it as the option is met. Rules that need the whole line are checked after the loops.
 */
#include "cli/Options.h"

#include <charconv>
#include <cstddef>
#include <utility>

namespace app {

namespace {

using Parsed = base::Result<Options>;

// True for the bare option and for the form with a value attached: "--scale" and "--scale=2" match
// "--scale", "--scaled" does not. The character after the name must be '=', which keeps
// "--extra-pool=3" from being taken for "--extra". The size is compared first so that
// arg[name.size()] stays inside the text.
bool Is(const std::string& arg, const std::string& name) {
    return arg == name || (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 && arg[name.size()] == '=');
}

// The words of the command line, read from the front.
class Words {
public:
    // Keeps a reference, not a copy, so the vector has to outlive this object; in ParseOptions it
    // is the caller's args.
    explicit Words(const std::vector<std::string>& words) : words_(words) {}

    bool Done() const { return next_ >= words_.size(); }
    // Neither Peek nor Take looks for the end of the list, so Done has to be asked first.
    const std::string& Peek() const { return words_[next_]; }
    // The reference points into the list, not at the cursor, so an arg taken in a loop is still
    // good after ValueOf has taken the word that follows it.
    const std::string& Take() { return words_[next_++]; }
    // A copy of the words not yet taken; the cursor stays where it is.
    std::vector<std::string> Rest() const {
        return {words_.begin() + static_cast<std::ptrdiff_t>(next_), words_.end()};
    }

    // The value of the option just taken as arg: after its '=' ("--name=value") or the next word.
    base::Result<std::string> ValueOf(const std::string& arg, const std::string& name) {
        // Everything after the first '=' is the value, so "--source=a=b" gives "a=b". "--name="
        // gives an empty value and leaves the next word alone; callers that cannot use an empty
        // value test for it themselves.
        if (arg.size() > name.size() && arg[name.size()] == '=') return arg.substr(name.size() + 1);
        if (Done()) return base::Result<std::string>::Failure(name + " needs a value");
        // The next word is taken whatever it looks like: in "--game --csv" the game's id becomes
        // "--csv".
        return Take();
    }
    base::Result<std::string> FolderOf(const std::string& arg, const std::string& name) {
        base::Result<std::string> folder = ValueOf(arg, name);
        // Refuses both "--data-dir=" and an empty word after --data-dir, so a folder named on the
        // command line is never an empty path.
        if (folder.Ok() && folder->empty()) return base::Result<std::string>::Failure(name + " needs a folder");
        return folder;
    }

private:
    const std::vector<std::string>& words_;
    std::size_t next_ = 0;
};

// from_chars stops at the first character that is no digit, so end must have reached the end of
// the text: "4x" is refused for that, "" and "+4" because no number starts there, "0" and "17" by
// the range.
base::Result<int> ScaleOf(const std::string& value) {
    int scale = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), scale);
    if (ec != std::errc{} || end != value.data() + value.size() || scale < 1 || scale > 16) {
        return base::Result<int>::Failure("--scale needs a whole number from 1 to 16, not '" + value + "'");
    }
    return scale;
}

base::Result<generator::TimeOfDay> ClockOf(const std::string& value) {
    if (const std::optional<generator::TimeOfDay> clock = generator::ParseTimeOfDay(value)) return *clock;
    return base::Result<generator::TimeOfDay>::Failure("--clock needs a time of day HH:MM:SS.CC, not '" + value + "'");
}

// A time limit in whole seconds, 1 to 3600.
base::Result<int> SecondsOf(const char* name, const std::string& value) {
    int seconds = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
    // Same strict reading as in ScaleOf: "90" passes, while "90s", "1.5", "0" and "3601" are
    // refused with the option's name in the message.
    if (error != std::errc() || end != value.data() + value.size() || seconds < 1 || seconds > 3600)
        return base::Result<int>::Failure(std::string(name) + " needs a number of seconds from 1 to 3600, not '" +
                                          value + "'");
    return seconds;
}

}  // namespace

// One literal made of adjoining strings. Nothing ties it to the parser, so an option that is added
// or changed in ParseOptions has to be changed here by hand.
const char* UsageText() {
    return "Usage: sortilex [--scale N] [--data-dir DIR] [--clock HH:MM:SS.CC] [--game ID] [FILE...]\n"
           "       sortilex --headless [--script FILE] [--data-dir DIR] [--clock HH:MM:SS.CC] [--game ID] [FILE...]\n"
           "       sortilex [--data-dir DIR] export [FILE] [--game ID]\n"
           "       sortilex [--data-dir DIR] import FILE [--dry-run] [--game ID]\n"
           "       sortilex [--data-dir DIR] game add ID --name NAME --pool N --picks K --days DAYS\n"
           "                [--extra E --extra-pool M] [--source URL]\n"
           "       sortilex [--data-dir DIR] game set ID --source URL\n"
           "       sortilex [--data-dir DIR] games [--csv]\n"
           "       sortilex [--data-dir DIR] update [--game ID] [--source URL] [--dry-run] [--ca-file F]\n"
           "                [--connect-timeout S] [--stall-timeout S]\n"
           "       sortilex report WHAT [--data-dir DIR] [--number N] [--period P] [--date YYYY-MM-DD] [--csv]\n"
           "                [--game ID] [--from YYYY-MM-DD] [--to YYYY-MM-DD]\n"
           "       sortilex check N1 ... Nk [--data-dir DIR] [--game ID] [--from YYYY-MM-DD] [--to YYYY-MM-DD]\n"
           "                [--csv]\n"
           "       sortilex -h | --help | -V | --version\n"
           "\n"
           "  --headless         no window: read script commands from FILE or standard input\n"
           "  --script FILE      the script to run headless\n"
           "  --data-dir DIR     where the draw archive is kept\n"
           "                     (default $XDG_DATA_HOME/sortilex or ~/.local/share/sortilex)\n"
           "  --scale N          show each screen pixel as an N by N block (default: largest that fits)\n"
           "  --clock T          use the time of day T (HH:MM:SS.CC) for the random numbers\n"
           "  FILE...            import the draws of each file as a file dropped on the main window\n"
           "                     is imported, once the window shows (./import for a file of that name)\n"
           "  export             print every held draw of the game, one a line\n"
           "  export FILE        print the draws a stored file holds (an archive.bin or a copy kept\n"
           "                     aside, or with --game a game's file of draws), changing nothing;\n"
           "                     of a damaged one, those that can be trusted\n"
           "  import FILE        add the draws after the newest held ones from FILE (- for standard\n"
           "                     input) to each game it holds: the Florida Lottery's record (its PDF\n"
           "                     or the text copied out of it, with every Florida Lotto game), CSV,\n"
           "                     or lines as export writes them\n"
           "  --dry-run          with import: say what would be imported, change nothing\n"
           "  --game ID          the game (florida-lotto-6-49 unless told; florida-lotto,\n"
           "                     florida-lotto-double-play or one added): with import, the game of\n"
           "                     a CSV or of lines; of the record, only that game's draws are\n"
           "                     imported; with export and report, the game whose draws are printed;\n"
           "                     for the window and --headless, the game shown (the window: else the\n"
           "                     one chosen last in its Game menu)\n"
           "  game add ID        add a game of one's own: N numbers (10..90), K of them a draw (3..8,\n"
           "                     fewer than N), drawn on DAYS (wed,sat; full names and any case\n"
           "                     accepted), perhaps with E extra numbers (1..2) of 1..M a draw;\n"
           "                     --source URL: where update downloads its record from\n"
           "  game set ID        --source URL: the game's record is downloaded from URL (https://,\n"
           "                     or http:// written so)\n"
           "  games              list every game, the draws it holds and its source (--csv: as CSV)\n"
           "  update             download each game's published record (the Florida games': the\n"
           "                     Florida Lottery's, one download for all three) and import what is\n"
           "                     new as import does, and every game that has a source; --game ID:\n"
           "                     that game only; --source URL: the record at URL instead; --ca-file\n"
           "                     F: trust the authority in F; --connect-timeout S (default 15),\n"
           "                     --stall-timeout S (default 30); --progress: the progress as lines\n"
           "  report WHAT        print the figures of one view as a table (--csv: as CSV); WHAT is\n"
           "                     frequency, regression, conjunction, overdue, skipping, chart, trend\n"
           "                     or draws, or the Evidence view's evidence, numbers, backtest, pairs\n"
           "                     (every pair's draws) or shape (sums, odd, low, consecutive), each\n"
           "                     beside what a fair draw gives;\n"
           "                     --number N: the tested number 1..49, 1..N of the game (default 1);\n"
           "                     --period P: 1..5 as the period buttons (default 1), 6 every held\n"
           "                     draw, since May 7, 1988 (skipping); --date: a held draw's date\n"
           "                     (default the newest; for trend, the first)\n"
           "  --from, --to       with report draws, numbers, evidence, pairs and shape, and check:\n"
           "                     only the held draws on or after --from and on or before --to\n"
           "                     (either may be left out; any days, not only draws' dates)\n"
           "  check N1 ... Nk    check a ticket of k numbers of the game against every held draw: the\n"
           "                     draws matching 0..k of them beside a fair draw's, and the draws with\n"
           "                     3 or more (--csv: the table as CSV)\n"
           "  -h, --help         print this summary\n"
           "  -V, --version      print the version\n"
           "\n"
           "--data-dir may stand before or after export, import, update, game add, game set, games and\n"
           "report.\n";
}

// Fills an Options from the words after the program's name. TRY hands the error of a failed step
// straight to the caller, so the first mistake on the line is the one reported, and a help or
// version word met before it in the loops below wins over whatever follows.
base::Result<Options> ParseOptions(const std::vector<std::string>& args) {
    Options o;
    Words words(args);
    // report reads its own options; the data folder may also be named before it.
    std::optional<std::string> dataDirBefore;
    // A loop rather than a single test, so a repeated leading --data-dir is accepted and the last
    // one counts.
    while (!words.Done() && Is(words.Peek(), "--data-dir")) {
        dataDirBefore = TRY(words.FolderOf(words.Take(), "--data-dir"));
    }
    // These two commands are known only as the first word after the data folder. Further along, as
    // in "--scale 2 report", the general loop takes the word for a file to import.
    if (!words.Done() && (words.Peek() == "report" || words.Peek() == "check")) {
        const bool check = words.Take() == "check";
        // The command word was taken on the line above, so Rest hands over only what follows it.
        const ReportCommand report = TRY(check ? ParseCheckCommand(words.Rest()) : ParseReportCommand(words.Rest()));
        o.action = report.help ? Options::Action::Help : Options::Action::Report;
        o.report = report.request;
        // A folder named among the command's own options wins over one named before it.
        o.dataDir = report.dataDir ? report.dataDir : dataDirBefore;
        return o;
    }
    if (!words.Done() && (words.Peek() == "games" || words.Peek() == "game")) {
        const bool game = words.Take() == "game";
        // "game" as the last word leaves verb empty, which the next test refuses together with any
        // unknown verb.
        const std::string verb = game && !words.Done() ? words.Take() : "";
        if (game && verb != "add" && verb != "set")
            return Parsed::Failure("game needs add or set: game add ID --name NAME --pool N --picks K --days DAYS, "
                                   "or game set ID --source URL");
        const bool adding = game;  // add or set: an id and values
        const bool setting = verb == "set";
        o.action = !game ? Options::Action::Games : setting ? Options::Action::GameSet : Options::Action::GameAdd;
        o.dataDir = dataDirBefore;
        Options::GameAdd& add = o.gameAdd;
        while (!words.Done()) {
            const std::string& arg = words.Take();
            // Ties each option to the field it fills. All seven values are kept as text; whether
            // the numbers and days make a game is judged later by GameOf, when the command runs.
            const std::pair<const char*, std::optional<std::string>*> values[] = {
                {"--name", &add.name},   {"--pool", &add.pool},   {"--picks", &add.picks},
                {"--days", &add.days},   {"--extra", &add.extra}, {"--extra-pool", &add.extraPool},
                {"--source", &add.source}};
            bool matched = false;
            for (const auto& [name, value] : values) {
                // Plain games takes none of these options and game set only --source, so "game set
                // ID --pool 5" matches nothing here and ends as an unknown option. The name is
                // wrapped in a std::string because comparing two char pointers would compare
                // addresses.
                if (!adding || !Is(arg, name) || (setting && std::string(name) != "--source")) continue;
                matched = true;
                // A second value is refused rather than replacing the first, even when the first
                // was empty; --data-dir differs, its last use counts.
                if (value->has_value()) return Parsed::Failure(std::string(name) + " is given twice");
                *value = TRY(words.ValueOf(arg, name));
            }
            if (matched) continue;
            // Returns before the tests for required values, so "game add --help" shows the help
            // instead of asking for an id.
            if (arg == "--help" || arg == "-h") {
                o.action = Options::Action::Help;
                return o;
            } else if (Is(arg, "--data-dir")) {
                o.dataDir = TRY(words.FolderOf(arg, "--data-dir"));
            } else if (!adding && arg == "--csv") {
                o.csv = true;
            } else if (adding && add.id.empty() && arg.rfind("-", 0) != 0) {
                add.id = arg;
            } else if (arg.rfind("-", 0) == 0) {
                return Parsed::Failure("unknown option '" + arg + "' for " +
                                       (setting ? "game set" : adding ? "game add" : "games"));
            } else {
                return Parsed::Failure("unexpected argument '" + arg + "'");
            }
        }
        // The options may come in any order, so what is missing can only be told when every word
        // has been read.
        if (setting) {
            if (add.id.empty()) return Parsed::Failure("game set needs the game's id");
            if (!add.source) return Parsed::Failure("game set needs --source URL");
        } else if (adding) {
            if (add.id.empty()) return Parsed::Failure("game add needs the new game's id");
            if (!add.name) return Parsed::Failure("game add needs --name");
            if (!add.pool) return Parsed::Failure("game add needs --pool");
            if (!add.picks) return Parsed::Failure("game add needs --picks");
            if (!add.days) return Parsed::Failure("game add needs --days");
            // Both or neither: the two has_value() results differ exactly when one was given
            // without the other.
            if (add.extra.has_value() != add.extraPool.has_value())
                return Parsed::Failure("--extra and --extra-pool go together");
        }
        return o;
    }
    // A start value only: a --data-dir met in the loop below replaces it.
    o.dataDir = dataDirBefore;

    bool subcommand = false;     // export or import already named
    bool windowOptions = false;  // options that only the program's run uses
    // The subcommand may stand anywhere among the options: it is the first word that is not one.
    while (!words.Done()) {
        const std::string& arg = words.Take();
        // Only the first such word is a command; in "import export" the second word is the file to
        // import. The action set here decides which later options are known, so --dry-run is
        // accepted after import or update and is an unknown option before them.
        if (!subcommand && (arg == "export" || arg == "import" || arg == "update")) {
            subcommand = true;
            o.action = arg == "export"   ? Options::Action::Export
                       : arg == "import" ? Options::Action::Import
                                         : Options::Action::Update;
        } else if (arg == "--help" || arg == "-h") {
            o.action = Options::Action::Help;
            return o;
        } else if (arg == "--version" || arg == "-V") {
            o.action = Options::Action::Version;
            return o;
        } else if (Is(arg, "--data-dir")) {
            o.dataDir = TRY(words.FolderOf(arg, "--data-dir"));
        } else if (arg == "--dry-run" && (o.action == Options::Action::Import || o.action == Options::Action::Update)) {
            o.dryRun = true;
        } else if (Is(arg, "--game")) {
            // Accepted with every action of this loop, the window's run included, so it does not
            // set windowOptions. Whether the id names a known game is not checked here.
            o.game = TRY(words.ValueOf(arg, "--game"));
            if (o.game->empty()) return Parsed::Failure("--game needs a game's id");
        } else if (Is(arg, "--source") && o.action == Options::Action::Update) {
            o.source = TRY(words.ValueOf(arg, "--source"));
            if (o.source->empty()) return Parsed::Failure("--source needs the record's address");
        } else if (Is(arg, "--ca-file") && o.action == Options::Action::Update) {
            o.caFile = TRY(words.ValueOf(arg, "--ca-file"));
            if (o.caFile->empty()) return Parsed::Failure("--ca-file needs a file of certificates");
        } else if (arg == "--progress" && o.action == Options::Action::Update) {
            o.progress = true;
        } else if ((Is(arg, "--connect-timeout") || Is(arg, "--stall-timeout")) && o.action == Options::Action::Update) {
            const bool connect = Is(arg, "--connect-timeout");
            // The bare name, because arg may read "--stall-timeout=20" and ValueOf finds the '='
            // by the length of the name.
            const char* name = connect ? "--connect-timeout" : "--stall-timeout";
            const std::string value = TRY(words.ValueOf(arg, name));
            (connect ? o.connectTimeout : o.stallTimeout) = TRY(SecondsOf(name, value));
        } else if (arg == "--headless") {
            o.headless = true;
            // Only noted here, not judged, because a command may still follow: "--scale 2 export"
            // is refused after the loop, just as "export --scale 2" is.
            windowOptions = true;
        } else if (Is(arg, "--script")) {
            o.script = TRY(words.ValueOf(arg, "--script"));
            // A script implies a run without a window, so --headless need not be given with it.
            o.headless = true;
            windowOptions = true;
        } else if (Is(arg, "--scale")) {
            const std::string value = TRY(words.ValueOf(arg, "--scale"));
            o.scale = TRY(ScaleOf(value));
            windowOptions = true;
        } else if (Is(arg, "--clock")) {
            const std::string value = TRY(words.ValueOf(arg, "--clock"));
            o.clock = TRY(ClockOf(value));
            windowOptions = true;
        } else if (o.action == Options::Action::Import && o.importFile.empty() &&
                   (arg == "-" || arg.rfind("-", 0) != 0)) {
            o.importFile = arg;  // the file may stand before or after the options
        } else if (o.action == Options::Action::Run && arg.rfind("-", 0) != 0) {
            // A command may still follow these words as well: in "a.csv import b.csv" the first
            // file lands here before the action changes, and the test after the loop refuses it.
            o.files.push_back(arg);  // "Open with": the files to import once the window shows
        } else if (o.action == Options::Action::Export && o.exportFile.empty() && arg.rfind("-", 0) != 0 &&
                   arg != "export" && arg != "import" && arg != "update") {
            o.exportFile = arg;  // a file named as a command is ./export
        } else if (arg.rfind("-", 0) == 0) {
            return Parsed::Failure("unknown option '" + arg + "'");
        } else {
            return Parsed::Failure("unexpected argument '" + arg + "'");
        }
    }
    // Files are collected only while the action is Run, so a filled list with another action means
    // that they stood before the command; the first of them is named.
    if (!o.files.empty() && o.action != Options::Action::Run) {
        return Parsed::Failure("unexpected argument '" + o.files.front() + "'");
    }
    if (o.action == Options::Action::Import && o.importFile.empty()) {
        return Parsed::Failure("import needs the file to read");
    }
    // Help and version have returned from inside the loop, and report, check and the game commands
    // before it, so an action other than Run is export, import or update here. That is why the
    // last arm of the message can speak of update without a test.
    if (windowOptions && o.action != Options::Action::Run) {
        return Parsed::Failure(o.action == Options::Action::Export   ? "export takes only --data-dir and --game"
                               : o.action == Options::Action::Import ? "import takes only --data-dir, --dry-run and --game"
                                                                     : "update takes only --data-dir, --game, --source, "
                                                                       "--dry-run, --ca-file, --connect-timeout, "
                                                                       "--stall-timeout and --progress");
    }
    return o;
}

}  // namespace app
