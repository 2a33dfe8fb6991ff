// A headless script is read line by line, every read checked: what cannot be read is an error
// with its reason and exit code 2, never a shorter script that seems to have run.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "script/Automation.h"
#include "script/ScriptLines.h"
#include "session/Session.h"
#include "tests/archive/StoreFixtures.h"
#include "tests/support/ChildProgram.h"

namespace {

namespace fs = std::filesystem;
using sortilex_test::ChildRun;

constexpr std::size_t kLongest = app::ScriptLines::kMaxLineLength;

// Where the script comes from, made in the folder work.
struct ScriptSource {
    std::vector<std::string> args;  // besides --headless, --data-dir and --clock
    fs::path input;                 // standard input, when not empty
};

struct StreamCase {
    const char* name;
    ScriptSource (*make)(const fs::path& work);
    int exitCode;
    std::string err;        // all of standard error, with WORK for the folder
    const char* out;        // the start of standard output
    bool inThisProcess;     // also run through the command line in this process
};

void PrintTo(const StreamCase& c, std::ostream* out) { *out << c.name; }

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

const StreamCase kStreamCases[] = {
    {"script is a folder", [](const fs::path& w) { return ScriptSource{{"--script", w.string()}, {}}; }, 2,
     "error: line 1: cannot read the script WORK: Is a directory\n", "", true},
    {"standard input is a folder", [](const fs::path& w) { return ScriptSource{{}, w}; }, 2,
     "error: line 1: cannot read standard input: Is a directory\n", "", false},
    {"script is missing", [](const fs::path& w) { return ScriptSource{{"--script", (w / "none").string()}, {}}; }, 2,
     "sortilex: cannot read the script WORK/none: No such file or directory\n", "", true},
    {"a line too long after a good one",
     [](const fs::path& w) {
         Write(w / "s", "state\n#" + std::string(kLongest, 'x') + "\nstate\n");
         return ScriptSource{{"--script", (w / "s").string()}, {}};
     },
     2, "error: line 2: the line is longer than 65536 bytes\n", "activeView=0 ", true},
    {"the longest line, then the rest",
     [](const fs::path& w) {
         Write(w / "s", "#" + std::string(kLongest - 1, 'x') + "\nstate\n");
         return ScriptSource{{"--script", (w / "s").string()}, {}};
     },
     0, "", "activeView=0 ", true},
    {"the last line without its new line",
     [](const fs::path& w) {
         Write(w / "s", "press 1000\nstate");
         return ScriptSource{{"--script", (w / "s").string()}, {}};
     },
     0, "", "activeView=1 ", true},
    {"endless input without a new line", [](const fs::path&) { return ScriptSource{{"--script", "/dev/zero"}, {}}; }, 2,
     "error: line 1: the line is longer than 65536 bytes\n", "", true},
};

class ScriptStreamTest : public archive::testing::TempFolderTest, public testing::WithParamInterface<StreamCase> {
protected:
    fs::path work() const { return root() / "work"; }
    void SetUp() override {
        TempFolderTest::SetUp();
        fs::create_directories(work());
        source_ = GetParam().make(work());
    }
    std::vector<std::string> Args() const {
        std::vector<std::string> args = {"--headless", "--data-dir", (root() / "data").string(), "--clock", "12:00:00.00"};
        args.insert(args.end(), source_.args.begin(), source_.args.end());
        return args;
    }
    void Expect(int exitCode, const std::string& out, const std::string& err) const {
        std::string expected = GetParam().err;
        for (std::size_t at; (at = expected.find("WORK")) != std::string::npos;) expected.replace(at, 4, work().string());
        EXPECT_EQ(exitCode, GetParam().exitCode);
        EXPECT_EQ(err, expected);
        EXPECT_TRUE(out.starts_with(GetParam().out)) << out.substr(0, 200);
        if (std::string(GetParam().out).empty()) {
            EXPECT_EQ(out, "");
        }
        EXPECT_FALSE(fs::exists(root() / "data" / "archive.bin"));
    }
    ScriptSource source_;
};

TEST_P(ScriptStreamTest, TheRealProgram) {
    ChildRun run;
    run.args = Args();
    run.inputFrom = source_.input;
    const sortilex_test::ChildResult result = sortilex_test::RunChild(run, root());
    Expect(result.exitCode, result.out, result.err);
}

TEST_P(ScriptStreamTest, InThisProcess) {
    if (!GetParam().inThisProcess) GTEST_SKIP() << "standard input is this process's own";
    const testing_support::Outcome result = testing_support::Sortilex(Args());
    Expect(result.exitCode, result.out, result.err);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptStreamTest, testing::ValuesIn(kStreamCases), archive::testing::CaseName<StreamCase>);

// A stream whose reading fails after its first line (read with it: the stream reads ahead).
class FailingBuffer : public std::streambuf {
protected:
    int_type underflow() override {
        if (served_) throw std::ios_base::failure("the disk went away");
        served_ = true;
        setg(line_, line_, line_ + 6);
        return traits_type::to_int_type(line_[0]);
    }

private:
    char line_[7] = "state\n";
    bool served_ = false;
};

TEST(ScriptStreamFailureTest, IsAnErrorNeverTheEnd) {
    app::Session session;
    FailingBuffer buffer;
    std::istream script(&buffer);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(app::RunScript(session, script, out, err), 2);
    EXPECT_EQ(err.str(), "error: line 1: cannot read the script: the stream failed\n");
    EXPECT_EQ(out.str(), "");
}

// Memory stays bounded: a line of 300 MB read with far less address space than that is refused as
// too long, never a lack of memory or a shorter script.
TEST(ScriptMemoryTest, AHugeLineUnderAMemoryLimitIsRefusedAsTooLong) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any such limit";
#else
    char pattern[] = "/tmp/sortilex-huge-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path work = pattern;
    const fs::path huge = work / "huge";
    {
        const int fd = ::open(huge.c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, off_t{300} << 20), 0);  // a hole: no room taken on the disk
        ::close(fd);
    }
    ChildRun run;
    run.args = {"--headless", "--data-dir", (work / "data").string()};
    run.inputFrom = huge;
    run.addressSpace = 200ul << 20;
    const sortilex_test::ChildResult result = sortilex_test::RunChild(run, work);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, "error: line 1: the line is longer than 65536 bytes\n");
    fs::remove_all(work);
#endif
}

}  // namespace
