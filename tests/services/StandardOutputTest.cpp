// Standard output that cannot be written: closed or full is a failure told with its reason and
// exit code 1; a reader that has gone (a broken pipe) ends the output quietly.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/archive/StoreFixtures.h"
#include "tests/support/ChildProgram.h"

namespace {

namespace fs = std::filesystem;
using sortilex_test::ChildRun;
using Output = ChildRun::Output;

// One run of the program and what it must leave behind. Both exitCode and err are compared for
// equality, so an empty err means that the run may write nothing to standard error.
struct OutputCase {
    const char* name;
    std::vector<std::string> args;  // --data-dir DIR is added but to --help and --version
    std::string input;
    Output output;
    int exitCode;
    const char* err;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// OutputCase; with it a failure shows the case's name instead of a dump of its bytes.
void PrintTo(const OutputCase& c, std::ostream* out) { *out << c.name; }

// The words after the last colon are the system's own texts for EBADF and, below, ENOSPC; the
// newline is part of what is compared.
const char* const kClosed = "sortilex: cannot write to standard output: Bad file descriptor\n";
const char* const kFull = "sortilex: cannot write to standard output: No space left on device\n";

const OutputCase kOutputCases[] = {
    {"help closed", {"--help"}, "", Output::Closed, 1, kClosed},
    {"help full", {"--help"}, "", Output::Full, 1, kFull},
    {"help broken pipe", {"--help"}, "", Output::PipeNobodyReads, 0, ""},
    {"version closed", {"--version"}, "", Output::Closed, 1, kClosed},
    {"version full", {"--version"}, "", Output::Full, 1, kFull},
    {"version broken pipe", {"--version"}, "", Output::PipeNobodyReads, 0, ""},
    {"export closed", {"export"}, "", Output::Closed, 1, kClosed},
    {"export full", {"export"}, "", Output::Full, 1, kFull},
    {"export broken pipe", {"export"}, "", Output::PipeNobodyReads, 0, ""},
    {"report closed", {"report", "draws"}, "", Output::Closed, 1, kClosed},
    {"report full", {"report", "draws"}, "", Output::Full, 1, kFull},
    {"report broken pipe", {"report", "draws"}, "", Output::PipeNobodyReads, 0, ""},
    {"headless closed", {"--headless"}, "state\nwindows\n", Output::Closed, 1, kClosed},
    {"headless full", {"--headless"}, "state\nwindows\n", Output::Full, 1, kFull},
    {"headless broken pipe", {"--headless"}, "state\nwindows\n", Output::PipeNobodyReads, 0, ""},
    // Nothing to print, nothing to fail.
    {"headless silent closed", {"--headless"}, "press 1000\n", Output::Closed, 0, ""},
};

class StandardOutputTest : public archive::testing::TempFolderTest, public testing::WithParamInterface<OutputCase> {};
class StandardOutputTestFolder : public archive::testing::TempFolderTest {};

TEST_P(StandardOutputTest, TellsTheReasonOrEndsQuietly) {
    const OutputCase& c = GetParam();
    ChildRun run;
    run.args = c.args;
    // The other commands get a data folder under the test's temporary root, which keeps them off
    // the user's own. args[0] is read here, so a row needs at least one argument.
    if (c.args[0] != "--help" && c.args[0] != "--version") run.args.insert(run.args.end(), {"--data-dir", (root() / "data").string()});
    run.input = c.input;
    run.output = c.output;
    const sortilex_test::ChildResult result = sortilex_test::RunChild(run, root());
    // Writing to a pipe that nobody reads raises SIGPIPE, which by default kills the process. A
    // quiet end has to be a normal exit with code 0, so a death by signal is ruled out first.
    EXPECT_EQ(result.signal, 0) << "ended by signal " << result.signal;
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.err, c.err);
}

INSTANTIATE_TEST_SUITE_P(Cases, StandardOutputTest, testing::ValuesIn(kOutputCases),
                         archive::testing::CaseName<OutputCase>);

}  // namespace

namespace {

// The draws are saved before the summary is printed: a summary that cannot be printed does not
// hide that they were added.
TEST_F(StandardOutputTestFolder, AnImportWhoseSummaryCannotBePrintedSaysTheDrawsWereAdded) {
    const std::string dataDir = (root() / "data").string();
    ChildRun run;
    run.args = {"import", "-", "--data-dir", dataDir};
    run.input = "1997-01-11 3 8 15 22 36 41\n";
    run.output = Output::Full;
    const sortilex_test::ChildResult result = sortilex_test::RunChild(run, root());
    EXPECT_EQ(result.exitCode, 1);
    // The summary has to turn up on standard error together with the reason. The three parts are
    // looked for one by one, which leaves their order open.
    EXPECT_NE(result.err.find("the import is done and saved, but its summary could not be written"), std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("Imported 1 draw (1997-01-11)"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(kFull), std::string::npos) << result.err;

    // A second process over the same folder can know the draw only from what the first one saved.
    // Export pads numbers to two places, hence the double spaces before 3 and 8.
    ChildRun exported;
    exported.args = {"export", "--data-dir", dataDir};
    const sortilex_test::ChildResult held = sortilex_test::RunChild(exported, root());
    EXPECT_NE(held.out.find("1997-01-11  3  8 15 22 36 41"), std::string::npos) << held.out;
}

}  // namespace
