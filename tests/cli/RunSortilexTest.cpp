/*
 * Runs whole command lines through Sortilex, or only their parsing through app::ParseOptions, and
 * checks the exit code, both output streams and what is left on disk. Tests on DataFolderTest get
 * a temporary folder of their own, and the runs within one test share state only through the files
 * there, so an export shows what an earlier import saved and their order matters. In these tests
 * exit code 2 answers a wrong command line or script, and 1 a folder, archive or input file that
 * kept the work from being done. The parameterized suites hold one command line per row, so a new
 * case is a new row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "cli/Options.h"
#include "cli/Sortilex.h"
#include "archive/ArchiveStore.h"
#include "archive/DrawArchive.h"
#include "archive/InstanceLock.h"
#include "archive/Transfer.h"
#include "tests/support/CommandLine.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

using testing_support::Outcome;
using testing_support::Sortilex;

// Gives each test a folder of its own, made before the body runs and removed with all its contents
// afterwards.
class DataFolderTest : public testing::Test {
protected:
    void SetUp() override {
        // The running test's name goes into the folder's name, which tells apart the folders of
        // different tests.
        dir = testing_support::MakeTempFolder(
            "sortilex-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    // Runs after a failed ASSERT as well. Locals of the test body, such as a held InstanceLock or
    // an open stream, are already destroyed by then.
    void TearDown() override { fs::remove_all(dir); }
    std::string Dir() const { return dir.string(); }
    fs::path dir;
};

// The one line that says what is wrong, then where the usage is: not the whole usage.
TEST(OptionsTest, BadCommandLinesSayWhatIsWrongPointToTheHelpAndGiveTwo) {
    // The type is spelled out because a nested braced list has none that the loop could deduce.
    // Every row has at least one word, since the failure messages print args[0].
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {"--bogus"},
             {"--scale"},
             {"--scale", "0"},
             {"--scale", "two"},
             {"--clock", "7 o'clock"},
             {"--data-dir"},
             {"export", "one", "two"},
             {"import"},
             {"export", "--headless"},
             {"import", "draws.txt", "--scale", "2"},
         }) {
        const Outcome run = Sortilex(args);
        EXPECT_EQ(run.exitCode, 2) << args[0];
        // The leading line break puts the pointer to the help on a line of its own. With exactly
        // two line breaks in all, the complaint before it must fit on one line.
        EXPECT_TRUE(run.err.ends_with("\nsee sortilex --help\n")) << run.err << args[0];
        EXPECT_TRUE(run.err.starts_with("sortilex: ")) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 2) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

// "Open with": the words that are not options are files to import once the window shows, as
// drops are, in the order given; with --headless before the script's first line.
TEST(OptionsTest, FilesOnTheCommandLineAreImportedAsDrops) {
    // The 2 belongs to --scale and must not end up among the files, while l6.pdf after it must:
    // files may stand on either side of an option.
    const base::Result<app::Options> window = app::ParseOptions({"draws.csv", "--scale", "2", "l6.pdf"});
    ASSERT_TRUE(window.Ok()) << window.Error();
    EXPECT_EQ(window->action, app::Options::Action::Run);
    EXPECT_EQ(window->files, (std::vector<std::string>{"draws.csv", "l6.pdf"}));
    const base::Result<app::Options> headless = app::ParseOptions({"--headless", "./import"});
    ASSERT_TRUE(headless.Ok()) << headless.Error();
    EXPECT_EQ(headless->files, (std::vector<std::string>{"./import"}));
    EXPECT_FALSE(app::ParseOptions({"-"}).Ok());  // standard input is import's, not a drop's
}

// "Open with" while another copy holds the folder: the files cannot reach it, and that is said.
TEST_F(DataFolderTest, FilesForAFolderAnotherCopyHoldsAreNotLostWithoutAWord) {
    auto lock = archive::InstanceLock::Acquire(dir / "data");
    // Acquire can succeed without giving a lock, so both the result and the optional inside it are
    // checked. The lock lives to the end of the body and plays the part of the other copy.
    ASSERT_TRUE(lock.Ok() && lock->has_value());
    // Neither file exists, and the message is still about the running copy. Two are given so that
    // it must speak of "the other files"; it names the first without its folder.
    const Outcome run = Sortilex({"--headless", "--data-dir", (dir / "data").string(), (dir / "a.csv").string(),
                                  (dir / "b.csv").string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "sortilex: Sortilex is already running on " + (dir / "data").string() +
                           ". Drop a.csv and the other files on its window to import the draws (nothing was imported).\n");
}

TEST_F(DataFolderTest, HeadlessRunImportsTheFilesOfTheCommandLineFirst) {
    const fs::path file = dir / "later.txt";
    // The date is month/day/year: 01/11/97 is read as 1997-01-11, the Saturday after the last
    // built-in draw of 1997-01-04.
    std::ofstream(file) << "01/11/97 1-2-3-4-5-6\n";
    // The script does not ask for the import. Its first line, dialog, already finds the box with
    // the result, and ok closes it.
    const Outcome run = Sortilex({"--headless", "--data-dir", (dir / "data").string(), file.string()}, "dialog\nok\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "\"Import\"\n\"Imported 1 draw (1997-01-11); 0 already held and the same; 0 rows of other games "
                       "skipped.\"\n");
    // A second run reads the folder afresh, so the draw shows up here only if the first run saved
    // it. Export pads each number to two places, hence the wider gaps before 1 to 6.
    const Outcome exported = Sortilex({"export", "--data-dir", (dir / "data").string()});
    EXPECT_TRUE(exported.out.ends_with("1997-01-04  1 16 21 23 39 45\n1997-01-11  1  2  3  4  5  6\n"));
}

TEST(OptionsTest, HelpAndVersionAnswerOnStandardOutput) {
    const Outcome help = Sortilex({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
    EXPECT_NE(help.out.find("import FILE"), std::string::npos);
    const Outcome version = Sortilex({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // rfind with position 0 can match only at the very start, so a result of 0 means "begins
    // with". The same test is used throughout these cases.
    EXPECT_EQ(version.out.rfind("sortilex ", 0), 0u);
    EXPECT_EQ(version.err, "");
    EXPECT_EQ(Sortilex({"-h"}).out, help.out);
    EXPECT_EQ(Sortilex({"-V"}).out, version.out);
}

TEST(OptionsTest, ParsesEveryOption) {
    // --script is joined to its value by an equals sign while the others take the next word; both
    // forms must work in one command line.
    const auto parsed = app::ParseOptions({"--headless", "--script=s.txt", "--data-dir", "d", "--scale", "3", "--clock",
                                           "01:02:03.04"});
    // Comparing the error text instead of calling Ok() makes a failure print the reason for the
    // refusal.
    ASSERT_EQ(parsed.Error(), "");
    EXPECT_TRUE(parsed->headless);
    EXPECT_EQ(*parsed->script, "s.txt");
    EXPECT_EQ(*parsed->dataDir, "d");
    EXPECT_EQ(parsed->scale, 3);
    // 1 hour, 2 minutes and 3 seconds are 3723 seconds, or 372300 hundredths; the .04 adds 4.
    EXPECT_EQ(parsed->clock->TotalHundredths(), 372304);
    const auto import = app::ParseOptions({"import", "new.txt", "--data-dir", "d"});
    ASSERT_EQ(import.Error(), "");
    ASSERT_TRUE(import.Ok());
    EXPECT_EQ(import->action, app::Options::Action::Import);
    EXPECT_EQ(import->importFile, "new.txt");
}

// The short options and the subcommand among the options, in either order.
struct ParsedCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must differ from row to row.
    const char* name;
    std::vector<std::string> args;
    app::Options::Action action;
    // Without a value when the command line names no folder, which is not the same as an empty
    // folder name.
    std::optional<std::string> dataDir;
    std::string importFile;
};

class OptionOrderTest : public testing::TestWithParam<ParsedCase> {};

TEST_P(OptionOrderTest, Parses) {
    const ParsedCase& c = GetParam();
    const auto parsed = app::ParseOptions(c.args);
    // Has to be an ASSERT: the lines below reach into the parsed options, which a refused command
    // line does not have.
    ASSERT_TRUE(parsed.Ok()) << parsed.Error();
    EXPECT_EQ(parsed->action, c.action);
    EXPECT_EQ(parsed->dataDir, c.dataDir);
    EXPECT_EQ(parsed->importFile, c.importFile);
}

// A word is a command only where no option or command is waiting for a value. In "--data-dir
// export import f" the folder is called export and the action is Import; in "import export" the
// file is called export.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionOrderTest,
    testing::Values(
        ParsedCase{"ShortHelp", {"-h"}, app::Options::Action::Help, {}, ""},
        ParsedCase{"ShortVersion", {"-V"}, app::Options::Action::Version, {}, ""},
        ParsedCase{"VersionAfterSubcommand", {"export", "-V"}, app::Options::Action::Version, {}, ""},
        ParsedCase{"DataDirBeforeExport", {"--data-dir", "d", "export"}, app::Options::Action::Export, "d", ""},
        ParsedCase{"DataDirJoinedBeforeExport", {"--data-dir=d", "export"}, app::Options::Action::Export, "d", ""},
        ParsedCase{"DataDirAfterExport", {"export", "--data-dir", "d"}, app::Options::Action::Export, "d", ""},
        ParsedCase{"DataDirBeforeImport", {"--data-dir", "d", "import", "new.txt"}, app::Options::Action::Import, "d",
                   "new.txt"},
        ParsedCase{"DataDirNamedExport", {"--data-dir", "export", "import", "f"}, app::Options::Action::Import,
                   "export", "f"},
        ParsedCase{"ImportOfAFileNamedExport", {"import", "export"}, app::Options::Action::Import, {}, "export"},
        ParsedCase{"DataDirBeforeReport", {"--data-dir", "d", "report", "draws"}, app::Options::Action::Report, "d", ""},
        ParsedCase{"DataDirAfterReport", {"report", "draws", "--data-dir=d"}, app::Options::Action::Report, "d", ""}),
    [](const testing::TestParamInfo<ParsedCase>& param) { return std::string(param.param.name); });

// Each refusal names the option and what it needs; the first one met is the one told.
struct RefusedCase {
    const char* name;
    std::vector<std::string> args;
    // The complete message as ParseOptions gives it, without the "sortilex: " that the program
    // prints in front.
    std::string error;
};

class OptionRefusalTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(OptionRefusalTest, SaysWhy) {
    const auto parsed = app::ParseOptions(GetParam().args);
    ASSERT_FALSE(parsed.Ok());
    EXPECT_EQ(parsed.Error(), GetParam().error);
}

// A missing value and an empty one are told apart: --data-dir as the last word "needs a value",
// --data-dir= "needs a folder". Words are judged from left to right, so --bogus is refused
// although --help follows it. A file name standing before a command is refused as well, since
// files are taken as drops only when no command is given.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionRefusalTest,
    testing::Values(
        RefusedCase{"ValueMissingAtTheEnd", {"--headless", "--scale"}, "--scale needs a value"},
        RefusedCase{"LeadingDataDirWithoutValue", {"--data-dir"}, "--data-dir needs a value"},
        RefusedCase{"EmptyLeadingDataDir", {"--data-dir=", "report", "draws"}, "--data-dir needs a folder"},
        RefusedCase{"EmptyDataDirAfterExport", {"export", "--data-dir", ""}, "--data-dir needs a folder"},
        RefusedCase{"ScaleOutOfRange", {"--scale=17"}, "--scale needs a whole number from 1 to 16, not '17'"},
        RefusedCase{"ScaleNotANumber", {"--scale", "2x"}, "--scale needs a whole number from 1 to 16, not '2x'"},
        RefusedCase{"ClockNotATime", {"--clock", "noon"}, "--clock needs a time of day HH:MM:SS.CC, not 'noon'"},
        RefusedCase{"FirstRefusalWins", {"--scale", "0", "--bogus"}, "--scale needs a whole number from 1 to 16, not '0'"},
        RefusedCase{"UnknownOption", {"--bogus", "--help"}, "unknown option '--bogus'"},
        RefusedCase{"StrayWord", {"export", "archive.bin", "stray"}, "unexpected argument 'stray'"},
        RefusedCase{"FileBeforeACommand", {"draws.csv", "import", "more.csv"}, "unexpected argument 'draws.csv'"},
        RefusedCase{"EmptyGame", {"import", "f", "--game="}, "--game needs a game's id"},
        RefusedCase{"GameWithoutValue", {"import", "f", "--game"}, "--game needs a value"},
        RefusedCase{"ImportWithoutFile", {"--data-dir", "d", "import"}, "import needs the file to read"},
        RefusedCase{"ExportWithWindowOption", {"--headless", "export"}, "export takes only --data-dir and --game"},
        RefusedCase{"ImportWithWindowOption", {"import", "f", "--clock", "01:00:00.00"},
                    "import takes only --data-dir, --dry-run and --game"}),
    [](const testing::TestParamInfo<RefusedCase>& param) { return std::string(param.param.name); });

// Checks only that these are refused, not with which words. Each row needs two words or more,
// because the failure message prints args[0] and args[1].
TEST(OptionsTest, SubcommandsStillRefuseWindowOptionsAndASecondSubcommand) {
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {"--headless", "export"},
             {"--scale", "2", "import", "f"},
             {"export", "export"},
             {"export", "import", "f"},
             {"--data-dir", "d", "import"},
         }) {
        EXPECT_FALSE(app::ParseOptions(args).Ok()) << args[0] << ' ' << args[1];
    }
}

TEST_F(DataFolderTest, HeadlessRunReadsTheScriptFromStandardInput) {
    const Outcome run = Sortilex({"--headless", "--data-dir", Dir(), "--clock", "10:00:00.00"}, "state\nwindows\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.rfind("activeView=0 testedNumber=1 ", 0), 0u) << run.out;
    // The line breaks on both sides of the searched text make it match a whole line of the windows
    // listing, after the line printed by state.
    EXPECT_NE(run.out.find("\n\"Sortilex\" 0 0 640 480\n"), std::string::npos);
    // The same clock gives the same random set.
    EXPECT_EQ(Sortilex({"--headless", "--data-dir", Dir(), "--clock", "10:00:00.00"}, "state\n").out,
              run.out.substr(0, run.out.find('\n') + 1));
    EXPECT_FALSE(fs::exists(dir / "archive.bin"));  // nothing is written until a save
}

TEST_F(DataFolderTest, ScriptFileAndItsErrors) {
    const fs::path script = dir / "script.txt";
    std::ofstream(script) << "press 1001\nmenu 617\nstate\npress 4000\nstate\n";
    const Outcome run = Sortilex({"--headless", "--script", script.string(), "--data-dir", Dir()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "error: line 4: \"Regression Analyzer\" has no button 4000\n");
    EXPECT_EQ(run.out.rfind("activeView=2 testedNumber=17 ", 0), 0u);
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1);

    // A script file that cannot be found ends with 2, as a wrong line in a script does, and the
    // message names the file.
    const Outcome missing = Sortilex({"--headless", "--script", (dir / "none.txt").string(), "--data-dir", Dir()});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("none.txt"), std::string::npos);
}

TEST_F(DataFolderTest, SecondCopyOnTheSameFolderLeavesAtOnceAnotherFolderStarts) {
    // The test itself holds the lock for the rest of its body, in place of a first copy. Were held
    // dropped earlier, the runs below would start normally.
    auto held = archive::InstanceLock::Acquire(dir);
    ASSERT_TRUE(held.Ok());
    ASSERT_TRUE(held->has_value());
    const Outcome second = Sortilex({"--headless", "--data-dir", Dir()}, "state\n");
    EXPECT_EQ(second.exitCode, 1);  // its script was not run, which its caller must know
    EXPECT_EQ(second.out, "");  // no window, no script
    EXPECT_EQ(std::count(second.err.begin(), second.err.end(), '\n'), 1) << second.err;
    EXPECT_NE(second.err.find("already running on " + Dir() + "; the script was not run"), std::string::npos)
        << second.err;
    // Without --headless it also leaves before opening any window.
    EXPECT_EQ(Sortilex({"--data-dir", Dir()}).exitCode, 0);

    // This folder lies inside the held one, so the run also shows that a lock covers its own
    // folder and not those below it.
    const fs::path other = dir / "other";
    const Outcome elsewhere = Sortilex({"--headless", "--data-dir", other.string()}, "state\n");
    EXPECT_EQ(elsewhere.exitCode, 0);
    EXPECT_EQ(elsewhere.out.rfind("activeView=0", 0), 0u);
}

// Mixes what import must accept: a comment line, two date forms, numbers parted by dashes or
// spaces, and a word after the numbers. The later draw comes first, so the import must also put
// the draws in order.
const char* const kNewDraws =
    "# two made-up Saturdays after the shipped history\n"
    "01/18/97 3-9-14-22-37-48 LOTTO\n"
    "1997-01-11 2 8 19 27 33 41\n";

TEST_F(DataFolderTest, ImportAppendsAndExportRoundTrips) {
    const fs::path file = dir / "new.txt";
    std::ofstream(file) << kNewDraws;
    const Outcome imported = Sortilex({"import", file.string(), "--data-dir", Dir()});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_NE(imported.out.find("2 draws"), std::string::npos) << imported.out;
    EXPECT_NE(imported.out.find("1997-01-18"), std::string::npos) << imported.out;

    const Outcome state = Sortilex({"--headless", "--data-dir", Dir()}, "state\n");
    // The built-in history has 453 draws and the file adds 2, which makes 455.
    EXPECT_NE(state.out.find("drawTotal=455 archiveDrawCount=455"), std::string::npos) << state.out;

    const Outcome exported = Sortilex({"export", "--data-dir", Dir()});
    ASSERT_EQ(exported.exitCode, 0);
    EXPECT_EQ(Sortilex({"--data-dir", Dir(), "export"}).out, exported.out);
    // Export prints one line a draw and no heading, so the line breaks count the draws.
    EXPECT_EQ(std::count(exported.out.begin(), exported.out.end(), '\n'), 455);
    // The draw of 1997-01-11 stands before that of 1997-01-18, although the file had them the
    // other way round.
    EXPECT_NE(exported.out.find("1997-01-11  2  8 19 27 33 41\n1997-01-18  3  9 14 22 37 48\n"), std::string::npos);

    // Into a fresh folder, the export brings back the same archive.
    const fs::path fresh = dir / "fresh";
    // The file holds the built-in draws as well as the two new ones. Importing it must accept
    // those already held, or a full export could not be read back.
    const fs::path all = dir / "all.txt";
    std::ofstream(all) << exported.out;
    const Outcome again = Sortilex({"import", all.string(), "--data-dir", fresh.string()});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(Sortilex({"export", "--data-dir", fresh.string()}).out, exported.out);
}

TEST_F(DataFolderTest, BadImportNamesTheLineAndChangesNothing) {
    const fs::path file = dir / "bad.txt";
    std::ofstream(file) << "1997-01-11 2 8 19 27 33 41\n1997-01-18 2 2 19 27 33 41\n";
    const Outcome run = Sortilex({"import", file.string(), "--data-dir", Dir()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("2"), std::string::npos);
    EXPECT_EQ(run.out, "");
    // A fresh folder has no archive.bin until something is saved, so its absence shows that
    // nothing was.
    EXPECT_FALSE(fs::exists(dir / "archive.bin"));
}

TEST_F(DataFolderTest, ImportRefusesWhileACopyRuns) {
    const fs::path file = dir / "new.txt";
    std::ofstream(file) << kNewDraws;
    auto held = archive::InstanceLock::Acquire(dir);
    ASSERT_TRUE(held.Ok() && held->has_value());
    // The same text is imported without trouble in ImportAppendsAndExportRoundTrips, so only the
    // held lock can be the reason for the refusal.
    const Outcome run = Sortilex({"import", file.string(), "--data-dir", Dir()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("running"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(dir / "archive.bin"));
}

TEST_F(DataFolderTest, DamagedArchiveIsReportedInAMessageBoxAndSetAside) {
    std::ofstream(dir / "archive.bin", std::ios::binary) << "not an archive";
    // The box is read and closed first, then state shows what the program goes on with: the 453
    // draws of the built-in history.
    const Outcome run = Sortilex({"--headless", "--data-dir", Dir()}, "dialog\nok\nstate\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(run.err.empty());
    EXPECT_EQ(run.out.rfind("\"Sortilex\"\n\"", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("damaged"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("drawTotal=453"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "archive.bin"));
    // The damaged file is kept under a longer name. Only the beginning of that name is fixed here,
    // so the folder is searched for it.
    bool setAside = false;
    for (const auto& entry : fs::directory_iterator(dir)) {
        setAside = setAside || entry.path().filename().string().rfind("archive.bin.damaged-", 0) == 0;
    }
    EXPECT_TRUE(setAside);
}

}  // namespace

namespace {

TEST(UnusableDataFolderTest, IsReportedAndEndsWithOne) {
    // A plain file where a parent folder should be. No folder can be made below it, whatever
    // rights the user running the tests has, so the failure does not depend on permissions.
    const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "sortilex-not-a-folder";
    std::ofstream(file) << "a file";
    for (const char* action : {"run", "import", "export"}) {
        // Only import and export are commands; "run" is just this loop's label for a start without
        // one, and its script line state must print nothing.
        std::vector<std::string> args;
        if (std::string(action) == "import") args = {"import", file.string()};
        if (std::string(action) == "export") args = {"export"};
        if (std::string(action) == "run") args = {"--headless"};
        args.insert(args.end(), {"--data-dir", (file / "data").string()});
        const Outcome run = Sortilex(args, "state\n");
        // Export too: a folder below a file is no empty folder to print the built-in history of.
        EXPECT_EQ(run.exitCode, 1) << action;
        EXPECT_NE(run.err.find("data"), std::string::npos) << action << run.err;
        EXPECT_EQ(run.out, "") << action;
    }
    // There is no fixture here to clean up. The checks above are all EXPECT, so a failed one still
    // lets the test reach this line.
    std::filesystem::remove(file);
}

}  // namespace

namespace {

struct BadReport {
    const char* name;
    // The words between report and --data-dir, both of which the test adds itself.
    std::vector<std::string> args;
    // A telling part of the message, not the whole of it; the test searches for it.
    const char* says;
};

class BadReportTest : public testing::TestWithParam<BadReport> {};

TEST_P(BadReportTest, SaysWhatIsWrongAndEndsWithTwo) {
    const BadReport& c = GetParam();
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), "report");
    // Because this is put at the end, the row NumberMissing really runs "--number --data-dir ...".
    // The expected "needs a value" shows that an option is not swallowed as the value of the one
    // before it.
    args.insert(args.end(), {"--data-dir", (fs::path(testing::TempDir()) / "sortilex-bad-report").string()});
    const Outcome run = Sortilex(args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("sortilex: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
}

// The date rows each fail for a different reason: 1997-01-05 is a Sunday, 1988-04-30 is a Saturday
// but one week before the first draw, and 1999-10-23 is a Saturday later than the last built-in
// draw. Period 6 on conjunction has a message of its own, apart from the one for 7, which tells
// what that view takes.
INSTANTIATE_TEST_SUITE_P(
    Values, BadReportTest,
    testing::Values(BadReport{"NoWhat", {}, "report needs what to show: frequency, regression,"},
                    BadReport{"UnknownWhat", {"histogram"}, "report cannot show 'histogram'"},
                    BadReport{"TwoWhats", {"chart", "trend"}, "one thing at a time"},
                    BadReport{"NumberZero", {"trend", "--number", "0"}, "--number needs a whole number from 1 to 49, not '0'"},
                    BadReport{"NumberFifty", {"regression", "--number=50"}, "not '50'"},
                    BadReport{"NumberWord", {"skipping", "--number", "six"}, "not 'six'"},
                    BadReport{"NumberMissing", {"skipping", "--number"}, "--number needs a value"},
                    BadReport{"PeriodSeven", {"skipping", "--period", "7"}, "--period needs 1 to 5"},
                    BadReport{"PeriodSixWhereTheViewHasNone", {"conjunction", "--period", "6"}, "takes --period 1 to 5"},
                    BadReport{"PeriodForFrequency", {"frequency", "--period", "2"}, "frequency takes no --period"},
                    BadReport{"NumberForOverdue", {"overdue", "--number", "6"}, "overdue takes no --number"},
                    BadReport{"DateForSkipping", {"skipping", "--date", "1997-01-04"}, "skipping takes no --date"},
                    BadReport{"DateNotASaturday", {"chart", "--date", "1997-01-05"}, "not a Saturday"},
                    BadReport{"DateNotHeld", {"trend", "--date", "1999-10-23"}, "the newest is 1997-01-04"},
                    BadReport{"DateBeforeTheFirstDraw", {"chart", "--date", "1988-04-30"}, "before the first draw"},
                    BadReport{"DateMisshapen", {"chart", "--date", "4 Jan 1997"}, "YYYY-MM-DD"},
                    BadReport{"UnknownOption", {"draws", "--tsv"}, "unknown option '--tsv'"}),
    [](const testing::TestParamInfo<BadReport>& bad) { return std::string(bad.param.name); });

TEST_F(DataFolderTest, ReportReadsTheArchiveOfTheDataFolder) {
    const auto shipped = archive::DrawArchive::Shipped().FullArchive();
    std::vector<archive::Draw> draws(shipped.begin(), shipped.end());
    // Adds 146 weekly draws to the 453 built in, 599 in all, which moves the last date from
    // 1997-01-04 to 1999-10-23. A draw is given without a date; its place in the list decides it.
    for (int i = 0; i < 146; ++i) {
        // Runs from 1 to 44, so the sixth number, a + 5, is at most 49. The last round has i =
        // 145: 145 % 44 is 13, a is 14, and the draw is 14 to 19.
        const auto a = static_cast<std::uint8_t>(i % 44 + 1);
        draws.push_back({a, static_cast<std::uint8_t>(a + 1), static_cast<std::uint8_t>(a + 2),
                         static_cast<std::uint8_t>(a + 3), static_cast<std::uint8_t>(a + 4),
                         static_cast<std::uint8_t>(a + 5)});
    }
    ASSERT_TRUE(archive::ArchiveStore(dir).Save(*archive::DrawArchive::FromDraws(draws)).Ok());

    const Outcome csv = Sortilex({"report", "draws", "--csv", "--data-dir", Dir()});
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    EXPECT_EQ(csv.err, "");
    // CSV lines end with a carriage return and a line feed, in the heading line as well.
    EXPECT_EQ(csv.out.rfind("date,n1,n2,n3,n4,n5,n6\r\n1988-05-07,15,17,30,42,44,49\r\n", 0), 0u);
    EXPECT_NE(csv.out.find("\r\n1999-10-23,14,15,16,17,18,19\r\n"), std::string::npos);
    // One heading line and 599 draws.
    EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 1 + 599);

    // Plain text: the title line, a blank line, the headings, one line a draw of the graph.
    const Outcome text = Sortilex({"report", "--data-dir=" + Dir(), "trend", "--date", "1999-10-16", "--number", "14"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    // Number 14 is in both draws, so the level is 7.17 and then 14.34, while Y shrinks from 212 to
    // 205 as the curve climbs. Draws are counted from 0, which makes the last of 599 number 598.
    EXPECT_EQ(text.out,
              "Trend Graph: number 14 from 1999-10-16 to 1999-10-23 (2 draws); the curve rises 7.17 at a hit and sinks 1 "
              "otherwise\n\n"
              "Draw  Date        Hit  Level    Y\n"
              " 597  1999-10-16    1   7.17  212\n"    // 13..18
              " 598  1999-10-23    1  14.34  205\n");  // 14..19
}

// Commands that only print from the archive print nothing from one that is not sound, and leave
// it where it is for the program's next start: a backup taken with export must not be the built-in
// history in its place.
TEST_F(DataFolderTest, ExportAndReportOfAnArchiveThatIsNotSoundPrintNothingAndLeaveIt) {
    // Starts from a sound archive and changes a single byte, so that the file counts as one to be
    // mended and not as damaged beyond use.
    std::vector<std::uint8_t> mendable = archive::DrawArchive::Shipped().ToBlock();
    mendable[1254 + 6 * 10 + 3] = 14;  // a draw of the built-in history changed
    const struct {
        const char* name;
        std::string bytes;  // empty: a folder in place of archive.bin
        const char* says;
    } kFiles[] = {
        {"damaged", "not an archive", "is damaged and cannot be used"},
        {"needs mending", std::string(mendable.begin(), mendable.end()), "needed mending"},
        {"cannot be read", "", "it is not a regular file"},
    };
    for (const auto& file : kFiles) {
        // Clears what the case before left. remove_all also takes a folder that is not empty,
        // which a plain remove would refuse.
        fs::remove_all(dir / "archive.bin");
        if (file.bytes.empty()) {
            // The inner folder gives the check below something to find: it would be gone if
            // archive.bin had been replaced or emptied.
            fs::create_directories(dir / "archive.bin" / "inside");
        } else {
            std::ofstream(dir / "archive.bin", std::ios::binary) << file.bytes;
        }
        // The file is written once for both commands, so report runs on whatever export left
        // behind.
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{"export"}, std::vector<std::string>{"report", "draws", "--csv"}}) {
            std::vector<std::string> args = command;
            args.insert(args.end(), {"--data-dir", Dir()});
            const Outcome run = Sortilex(args);
            EXPECT_EQ(run.exitCode, 1) << file.name << ' ' << command[0];
            EXPECT_EQ(run.out, "") << file.name << ' ' << command[0];
            EXPECT_NE(run.err.find(file.says), std::string::npos) << run.err;
            EXPECT_NE(run.err.find("Nothing was printed."), std::string::npos) << run.err;
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
            if (!file.bytes.empty()) {
                std::ifstream kept(dir / "archive.bin", std::ios::binary);
                // Compared byte for byte: even an archive that could be mended must not be written
                // back by a command that only prints.
                EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), file.bytes) << file.name;
            } else {
                EXPECT_TRUE(fs::is_directory(dir / "archive.bin" / "inside"));
            }
            std::size_t entries = 0;
            // Each comparison adds 0 or 1, so this counts whatever lies beside archive.bin. A copy
            // set aside, a temporary file or a lock file left behind would all make it more than
            // 0.
            for (const auto& entry : fs::directory_iterator(dir)) entries += entry.path().filename() != "archive.bin";
            EXPECT_EQ(entries, 0u) << file.name << ": nothing was set aside or made";
        }
    }
}

TEST(ReportOptionsTest, HelpShowsTheUsageWithTheReport) {
    // report without a word for what to show is refused in BadReportTest; with --help it answers
    // with the usage and ends with 0.
    const Outcome help = Sortilex({"report", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("sortilex report WHAT [--data-dir DIR] [--number N] [--period P] [--date YYYY-MM-DD] [--csv]"),
              std::string::npos);
}

}  // namespace
