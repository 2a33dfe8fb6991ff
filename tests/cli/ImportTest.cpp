// sortilex import on made-up copies of the published record: its PDF, the text pdftotext makes of
// it, the same draws as CSV; the refusals; the PDF reader's child process and its limits.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "services/PdfText.h"
#include "cli/Sortilex.h"
#include "archive/DrawArchive.h"
#include "archive/DrawFileLine.h"
#include "archive/GameStore.h"
#include "tests/archive/ArchiveFixtures.h"
#include "tests/support/CommandLine.h"
#include "tests/support/RecordFixture.h"

namespace {

namespace fs = std::filesystem;

using testing_support::Outcome;
using testing_support::Sortilex;

// Reads the whole file as bytes: binary mode leaves line ends and zero bytes alone, so a PDF comes
// back exactly as it lies on disk.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a program (no shell) with standard input from a file, its output into out and err.
Outcome RunProgram(const std::vector<std::string>& command, const fs::path& input, const fs::path& folder) {
    // Both output files have fixed names, so a second run in the same folder overwrites the first.
    // That does no harm, because the Outcome already holds their text as strings.
    const fs::path out = folder / "run.out", err = folder / "run.err";
    const pid_t child = ::fork();
    if (child == 0) {
        // The files are opened after the fork, so that the test process keeps its own standard
        // streams. If one cannot be opened, the child ends with 126; a program that cannot be
        // started gives 127.
        const int in = ::open(input.c_str(), O_RDONLY);
        const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || o < 0 || e < 0) ::_exit(126);
        ::dup2(in, 0), ::dup2(o, 1), ::dup2(e, 2);
        // execvp wants a null-terminated array of writable char pointers. They point into args, a
        // copy of the command, which must stay alive and unresized until the exec.
        std::vector<char*> argv;
        std::vector<std::string> args = command;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    // Waiting for the child's end comes before reading its files; read sooner, they could be
    // missing or cut short.
    int status = 0;
    ::waitpid(child, &status, 0);
    // A normal end gives the program's own exit code. A death by signal gives 128 plus the signal
    // number, as shells report it: a segmentation fault, signal 11, becomes 139.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), ReadText(out), ReadText(err)};
}

// The archive after entering the 146 later draws one by one, as Data Entry enters the next draw.
std::vector<std::uint8_t> EnteredOneByOne(int draws = 146) {
    // Starts from the shipped archive of 453 draws, so the default 146 entries bring it to 599.
    // The returned block is the byte image that the tests expect to find in archive.bin.
    archive::DrawArchive entered = archive::DrawArchive::Shipped();
    const std::vector<archive::Draw> later = fixtures::LaterDraws();
    for (int i = 0; i < draws; ++i) EXPECT_TRUE(archive::EnterNextDraw(entered, later[static_cast<std::size_t>(i)]));
    return entered.ToBlock();
}

// GoogleTest takes only letters, digits and underscores in the name of a parameterized case, so
// all other characters become underscores: "csv with a gap" turns into "csv_with_a_gap". The cast
// matters because isalnum is undefined for a negative char.
std::string CaseName(std::string name) {
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// The record made once for every test: the 37-page PDF, its pdftotext -layout text, the 599 draws
// of the 6/49 game as CSV.
class Record {
public:
    // The static local is built on the first call and destroyed at program exit. Tests that never
    // ask for the record don't pay for making it, and those that do share the same files, which
    // must therefore stay unchanged.
    static const Record& Get() {
        static const Record record;
        return record;
    }
    fs::path folder, pdf, text, csv, semicolonCsv;

private:
    Record() {
        // mkdtemp writes the folder's real name over the six X characters, so the pattern has to
        // be a writable string and not a literal.
        std::string pattern = (fs::temp_directory_path() / "sortilex-record-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        pdf = folder / "record.pdf", text = folder / "record.txt", csv = folder / "record.csv";
        semicolonCsv = folder / "record-semicolon.csv";
        const std::vector<fixtures::RecordRow> rows = fixtures::FullRecord();
        // The tests further down rely on this count, with 37 form feeds and the words "Page 37 of
        // 37". EXPECT is used here because the ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_EQ(fixtures::PageCount(rows), 37);
        EXPECT_TRUE(fixtures::WriteRecordPdf(pdf.string(), rows));
        EXPECT_EQ(RunProgram({"pdftotext", "-layout", pdf.string(), text.string()}, "/dev/null", folder).exitCode, 0)
            << "pdftotext (poppler-utils) is needed";
        // The unnamed stream is flushed and closed at the end of this statement, so the file is
        // complete before anything reads it.
        std::ofstream(csv, std::ios::binary) << fixtures::RecordCsv(fixtures::SixOf49Rows());
        std::ofstream(semicolonCsv, std::ios::binary) << fixtures::RecordCsv(fixtures::SixOf49Rows(), ';');
    }
    ~Record() {
        // With an error code, remove_all reports a failure there instead of throwing out of the
        // destructor at program exit.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

class ImportTest : public archive::testing::TempFolderTest {
protected:
    // The fixture names this folder but does not make it. Tests can thus check that a refused or
    // dry run leaves it absent.
    std::string Data() const { return (root() / "data").string(); }
    fs::path ArchiveBin() const { return root() / "data" / "archive.bin"; }
    // A data folder that already holds the first n later draws.
    void HoldLaterDraws(int n) {
        std::string text;
        const std::vector<archive::Draw> later = fixtures::LaterDraws();
        for (int i = 0; i < n; ++i) {
            // Draws count from 0, and the shipped ones are 0 to 452, so the first later draw is
            // number 453, dated 1997-01-11. A line reads as an ISO date followed by six numbers,
            // all parted by spaces.
            text += archive::IsoDateText(archive::DrawDate(453 + i));
            for (const std::uint8_t number : later[static_cast<std::size_t>(i)]) text += " " + std::to_string(number);
            text += "\n";
        }
        // The draws go in through the import command itself, so the archive file is one the
        // program wrote. The ASSERT below needs a function that returns void, and on failure it
        // leaves this helper, not the calling test.
        const Outcome held = Sortilex({"import", "-", "--data-dir", Data()}, text);
        ASSERT_EQ(held.exitCode, 0) << held.err;
    }
};

// The start of the summary for an import of the whole record into a fresh data folder. The text
// after the last semicolon depends on whether the source also holds the later games.
const char* const kAdded =
    "Imported 146 draws (1997-01-11 to 1999-10-23); 453 already held and the same; ";

// The end of the summary of the whole record: its rows of the later games are imported too.
const char* const kLaterGames =
    "0 rows of other games skipped.\n"
    "Florida Lotto: imported 2648 draws (1999-10-27 to 2025-03-08); 0 already held and the same; 0 scheduled dates "
    "with no draw.\n"
    "Florida Lotto Double Play: imported 403 draws (2021-05-01 to 2025-03-08); 0 already held and the same; 0 "
    "scheduled dates with no draw.";

struct Source {
    const char* name;
    // A pointer to a member of Record, not a path: the cases are listed when the tests are
    // registered, and this way listing them does not build the record.
    fs::path Record::*file;
    const char* skipped;  // the end of the summary
};

// Joins the temporary folder of ImportTest with a case's parameter, so the sources are imported
// into separate data folders and cannot see one another's draws.
class ImportSourceTest : public ImportTest, public ::testing::WithParamInterface<Source> {};

TEST_P(ImportSourceTest, AddsThe146DrawsAsEnteredOneByOneThenNothing) {
    // The member access binds tighter than the pointer-to-member operator, so GetParam().file is
    // taken first and then applied to the record.
    const fs::path file = Record::Get().*GetParam().file;
    const Outcome imported = Sortilex({"import", file.string(), "--data-dir", Data()});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(imported.out, kAdded + std::string(GetParam().skipped) + "\n");
    EXPECT_EQ(imported.err, "");
    // Comparing bytes, not draws, proves that an import leaves the same archive file as entry by
    // hand, whatever the format of the source.
    EXPECT_EQ(ReadBytes(ArchiveBin()), EnteredOneByOne());
    // The record's later games are each in a file of their own; the CSV holds the 6/49 game alone.
    for (const char* id : {"florida-lotto", "florida-lotto-double-play"}) {
        const archive::Game& game = *archive::FindBuiltInGame(id);
        const fs::path games = root() / "data" / (std::string(id) + ".draws");
        // This compares addresses, not text. It works because the cases for the PDF and its text
        // store the very pointer kLaterGames; a case with its own copy of the words would take the
        // wrong branch.
        if (GetParam().skipped != kLaterGames) {
            EXPECT_FALSE(fs::exists(games));
            continue;
        }
        const base::Result<archive::GameDraws> held = archive::LoadGameDraws(Data(), game);
        ASSERT_TRUE(held) << held.Error();
        // The expected draws come from the rows the PDF was made from, filtered by game, so a row
        // lost or put under the wrong game shows up here.
        EXPECT_EQ(*held, fixtures::RecordDrawsOf(fixtures::FullRecord(), game)) << id;
    }

    const Outcome again = Sortilex({"import", file.string(), "--data-dir", Data()});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    // The 599 are the 453 shipped draws and the 146 just added. Importing the same file again must
    // be harmless and must leave the archive bytes as they were.
    EXPECT_TRUE(again.out.starts_with("Imported 0 draws; all 599 given are already held and the same; "))
        << again.out;
    EXPECT_EQ(ReadBytes(ArchiveBin()), EnteredOneByOne());
}

INSTANTIATE_TEST_SUITE_P(
    Record, ImportSourceTest,
    ::testing::Values(Source{"pdf", &Record::pdf, kLaterGames},
                      Source{"pdftotext", &Record::text, kLaterGames},
                      Source{"csv", &Record::csv, "0 rows of other games skipped."},
                      Source{"semicolon_csv", &Record::semicolonCsv, "0 rows of other games skipped."}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ImportTest, EnteringThe146DrawsInDataEntryWritesTheSameArchive) {
    // The Data Entry selector, then for each draw: one draw ahead (the next draw), Enter/Change
    // Data, a click on each of its six numbers in the grid, Save New Data and Exit.
    std::string script = "press 1006\n";
    for (const archive::Draw& draw : fixtures::LaterDraws()) {
        script += "press 1022\npress 1020\n";
        // The grid runs down its columns, seven numbers in each, 41 pixels apart across and 39
        // down. Number 8 has quotient 1 and remainder 0, so the click falls at 100, 158; number 49
        // has 6 and 6, so it falls at 305, 392.
        for (const std::uint8_t n : draw)
            script += "click " + std::to_string(59 + 41 * ((n - 1) / 7)) + " " + std::to_string(158 + 39 * ((n - 1) % 7)) + "\n";
        script += "press 1000\n";
    }
    script += "press 1013\nstate\n";
    const Outcome entered = Sortilex({"--headless", "--data-dir", Data()}, script);
    ASSERT_EQ(entered.exitCode, 0) << entered.err;
    // The state line must show 599 in both counts, which catches a click that missed its number or
    // a save that did not advance the archive.
    EXPECT_NE(entered.out.find("drawTotal=599 archiveDrawCount=599"), std::string::npos) << entered.out;
    EXPECT_EQ(ReadBytes(ArchiveBin()), EnteredOneByOne());

    // A second data folder is needed: in the first one the draws are already held, and the import
    // would add nothing.
    const fs::path imported = root() / "imported";
    ASSERT_EQ(Sortilex({"import", Record::Get().pdf.string(), "--data-dir", imported.string()}).exitCode, 0);
    EXPECT_EQ(ReadBytes(imported / "archive.bin"), ReadBytes(ArchiveBin()));
}

TEST_F(ImportTest, StandardInputTakesThePdfAndTheText) {
    // The program itself, reading its own standard input.
    const fs::path program = SORTILEX_BINARY_DIR "/app/sortilex";
    // A real process is started here, so the PDF's binary bytes pass through an actual file
    // descriptor. The in-process helper below is handed its input as a string instead.
    const Outcome pdf = RunProgram({program.string(), "import", "-", "--data-dir", Data()}, Record::Get().pdf, root());
    ASSERT_EQ(pdf.exitCode, 0) << pdf.err;
    EXPECT_TRUE(pdf.out.starts_with(kAdded)) << pdf.out;
    EXPECT_EQ(ReadBytes(ArchiveBin()), EnteredOneByOne());

    // Again a fresh folder, so that the text has to bring in all 146 draws by itself.
    const fs::path fresh = root() / "fresh";
    const Outcome text = Sortilex({"import", "-", "--data-dir", fresh.string()}, ReadText(Record::Get().text));
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(ReadBytes(fresh / "archive.bin"), EnteredOneByOne());
}

TEST_F(ImportTest, DryRunSaysTheSameAndWritesNothing) {
    const Outcome fresh = Sortilex({"import", Record::Get().pdf.string(), "--data-dir", Data(), "--dry-run"});
    ASSERT_EQ(fresh.exitCode, 0) << fresh.err;
    EXPECT_TRUE(fresh.out.starts_with("Would import 146 draws (1997-01-11 to 1999-10-23); 453 already held"))
        << fresh.out;
    EXPECT_FALSE(fs::exists(Data()));  // no archive, no lock, not even the folder

    // Now with part of the record held: 453 and 20 make 473 held, and 146 less 20 leaves 126 to
    // add. The first of those falls 20 weeks after 1997-01-11, on 1997-05-31. The option also
    // stands before --data-dir this time, so its place is seen not to matter.
    HoldLaterDraws(20);
    const std::vector<std::uint8_t> before = ReadBytes(ArchiveBin());
    const Outcome held = Sortilex({"import", Record::Get().csv.string(), "--dry-run", "--data-dir", Data()});
    ASSERT_EQ(held.exitCode, 0) << held.err;
    EXPECT_TRUE(held.out.starts_with("Would import 126 draws (1997-05-31 to 1999-10-23); 473 already held"))
        << held.out;
    EXPECT_EQ(ReadBytes(ArchiveBin()), before);
}

// A stream that gives some lines, then fails as a broken device would.
class FailingBuffer : public std::streambuf {
public:
    // The get area covers the whole string, so reading runs normally up to its last character. The
    // pointers lead into the member start_, which must not be changed after this.
    explicit FailingBuffer(std::string start) : start_(std::move(start)) {
        setg(start_.data(), start_.data(), start_.data() + start_.size());
    }

protected:
    // Called once the given characters are used up. An istream catches the exception and sets its
    // badbit, which differs from the plain end of input that returning eof would signal.
    int_type underflow() override { throw std::ios_base::failure("the device failed"); }

private:
    std::string start_;
};

TEST_F(ImportTest, AReadErrorIsAnErrorNeverAShorterInput) {
    // Both lines are complete and follow the shipped draws, so a reader that took the failure for
    // the end of the input would import two draws and exit with 0.
    FailingBuffer buffer("01/11/97 1-2-3-4-5-6\n01/18/97 1-2-3-4-5-7\n");
    std::istream in(&buffer);
    std::ostringstream out, err;
    std::vector<std::string> args = {"sortilex", "import", "-", "--data-dir", Data()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    EXPECT_EQ(app::RunSortilex(static_cast<int>(argv.size()), argv.data(), in, out, err), 1);
    EXPECT_EQ(err.str(), "sortilex: cannot read standard input: the stream failed (nothing was imported)\n");
    EXPECT_EQ(out.str(), "");

    // A file that opens but cannot be read.
    const Outcome file = Sortilex({"import", "/proc/self/mem", "--data-dir", Data()});
    EXPECT_EQ(file.exitCode, 1);
    EXPECT_EQ(file.err, "sortilex: cannot read /proc/self/mem: Input/output error (nothing was imported)\n");
    EXPECT_FALSE(fs::exists(ArchiveBin()));
}

TEST_F(ImportTest, TheTextSavedAsUtf16ImportsAsTheText) {
    const std::string text = ReadText(Record::Get().text);
    // The byte order mark FF FE announces little-endian UTF-16. A zero byte after each character
    // then makes a valid code unit, which holds as long as the text is plain ASCII: "1" becomes 31
    // 00.
    std::string utf16 = "\xFF\xFE";
    // The braces build a string of two characters. With parentheses the same arguments would mean
    // a count and a fill character.
    for (const char c : text) utf16 += std::string{c, '\0'};
    const fs::path file = root() / "unicode.txt";
    std::ofstream(file, std::ios::binary) << utf16;
    const Outcome imported = Sortilex({"import", file.string(), "--data-dir", Data()});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_TRUE(imported.out.starts_with(kAdded)) << imported.out;
    EXPECT_EQ(ReadBytes(ArchiveBin()), EnteredOneByOne());
}

TEST_F(ImportTest, EndlessInputOnStandardInputIsRefusedAtItsFirstLongLine) {
    const fs::path program = SORTILEX_BINARY_DIR "/app/sortilex";
    // /dev/zero never ends and never gives a newline, so waiting for the end of the input or of
    // the line would hang the test. The limit on a line's length is what stops the reading.
    const Outcome zeros = RunProgram({program.string(), "import", "-", "--data-dir", Data()}, "/dev/zero", root());
    EXPECT_EQ(zeros.exitCode, 1);
    EXPECT_NE(zeros.err.find("standard input: line 1: The line is longer than 64 KiB"), std::string::npos) << zeros.err;
    EXPECT_FALSE(fs::exists(ArchiveBin()));
}

TEST_F(ImportTest, AMissingFileMakesNoDataFolder) {
    const Outcome missing = Sortilex({"import", (root() / "missing.txt").string(), "--data-dir", Data()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, "sortilex: cannot open " + (root() / "missing.txt").string() +
                               ": No such file or directory (nothing was imported)\n");
    EXPECT_FALSE(fs::exists(Data()));  // no folder, no lock
}

TEST_F(ImportTest, DryRunBelongsToImportAlone) {
    // Three misuses: with another command, with the headless mode, and with import but no file
    // named. Exit code 2 marks a wrong command line, against 1 for input that was refused.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"export", "--dry-run"}, {"--headless", "--dry-run"}, {"import", "--dry-run"}}) {
        const Outcome run = Sortilex(args);
        EXPECT_EQ(run.exitCode, 2) << args[0] << " " << args[1];
        EXPECT_TRUE(run.err.ends_with("\nsee sortilex --help\n")) << run.err;
    }
    // The proper use as a contrast, with "-" for standard input. A single draw is worded in the
    // singular and with one date instead of a range.
    EXPECT_EQ(Sortilex({"import", "--dry-run", "-", "--data-dir", Data()}, "01/11/97 1-2-3-4-5-6\n").out,
              "Would import 1 draw (1997-01-11); 0 already held and the same; 0 rows of other games skipped.\n");
    EXPECT_EQ(Sortilex({"import", "--data-dir", Data(), "a.txt", "b.txt"}).exitCode, 2);  // one file at a time
}

TEST_F(ImportTest, APdfLockedOnlyAgainstChangesOpens) {
    const fs::path locked = root() / "locked.pdf";
    // The empty first password is the one for opening, so any reader may open the file; the owner
    // password guards the restrictions. Extracting text is among what is forbidden here, and the
    // import is still expected to work.
    ASSERT_EQ(RunProgram({"qpdf", "--encrypt", "", "owner-secret", "256", "--modify=none", "--extract=n", "--",
                   Record::Get().pdf.string(), locked.string()},
                  "/dev/null", root())
                  .exitCode,
              0)
        << "qpdf is needed";
    const Outcome imported = Sortilex({"import", locked.string(), "--data-dir", Data()});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(ReadBytes(ArchiveBin()), EnteredOneByOne());
}

// Each kind of refusal once, from the file on the command line to the message on standard error,
// with the archive left as it was: the PDF reader's own (damaged, locked, scanned), a row's page
// and line in a PDF, a refusal when the rows are entered after held draws, a line of text, and
// what is not a file. Every refusal of what is read, with its message, is in the one table of
// tests/archive/ImportReadersTest.
struct Refusal {
    const char* name;
    // A function and not a ready path, because the file has to be made in the temporary folder of
    // the running test, which does not exist yet when the cases are listed.
    std::function<fs::path(const fs::path& folder)> make;  // the file to import
    // A part of the message, searched for within standard error, so the case may leave out the
    // temporary path in front of it.
    const char* says;
};

fs::path Write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

fs::path PdfOf(const fs::path& path, std::vector<fixtures::RecordRow> rows) {
    EXPECT_TRUE(fixtures::WriteRecordPdf(path.string(), rows));
    return path;
}

// Replaces the first match alone. If there is none, the check fails and replace then throws
// out_of_range, so a case cannot go on with unchanged text.
std::string ChangedLine(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

std::vector<Refusal> Refusals() {
    return {
        {"damaged pdf", [](const fs::path& f) { return Write(f / "d.pdf", "%PDF-1.7\n%\xE2\xE3\n1 0 obj\n<< /Ty"); },
         "standard.pdf: The file begins like a PDF but cannot be read as one: it is damaged."},
        {"pdf with a password",
         [](const fs::path& f) {
             // Unlike the PDF locked only against changes, this one has a non-empty password for
             // opening, so its text cannot be reached without it.
             const fs::path out = f / "secret.pdf";
             RunProgram({"qpdf", "--encrypt", "user-secret", "owner-secret", "256", "--", Record::Get().pdf.string(),
                  out.string()},
                 "/dev/null", f);
             return out;
         },
         "The PDF needs a password to open."},
        {"scanned pdf",
         [](const fs::path& f) {
             EXPECT_TRUE(fixtures::WriteScannedPdf((f / "scan.pdf").string()));
             return f / "scan.pdf";
         },
         "The PDF holds no text"},
        {"pdf row of the later game before its end",
         [](const fs::path& f) {
             std::vector<fixtures::RecordRow> rows = fixtures::SixOf49Rows();
             // The rows run from the newest draw back, so row 0 is 10/23/99 and row 1 is 10/16/99.
             // The value 53 is above the 49 allowed on that date.
             rows[1].drawn[2] = 53;  // 10/16/99, the first column's second row
             return PdfOf(f / "bad-row.pdf", rows);
         },
         ": page 1, line 8: The draw of \"10/16/99\": \"53\" is not a number from 1 to 49."},
        {"pdf row that disagrees with a held draw",
         [](const fs::path& f) {
             std::vector<fixtures::RecordRow> rows = fixtures::SixOf49Rows();
             // Row 0 is draw 598, so draw 452, the last shipped one, is at row 598 - 452 = 146.
             // Only its last number differs, 44 for 45, and a draw already held must never be
             // overwritten.
             rows[598 - 452].drawn = {1, 16, 21, 23, 39, 44};  // January 4, 1997 is 1 16 21 23 39 45
             return PdfOf(f / "changed.pdf", rows);
         },
         ": page 2, line 53: The draw of Saturday January 4, 1997 is 1 16 21 23 39 45, not 1 16 21 23 39 44."},
        {"csv with a gap",
         [](const fs::path& f) {
             std::vector<fixtures::RecordRow> rows = fixtures::SixOf49Rows();
             rows.erase(rows.begin() + 50);  // Saturday November 7, 1998
             return Write(f / "gap.csv", fixtures::RecordCsv(rows));
         },
         ": line 51: The draw of Saturday November 14, 1998 leaves a gap: the draw of Saturday November 7, 1998 is "
         "missing."},
        // A device is no file of draws (endless zeros through standard input: EndlessInput...).
        {"a device", [](const fs::path&) { return fs::path("/dev/zero"); },
         "/dev/zero is not a regular file (a pipe, a socket or a device)"},
        {"a folder", [](const fs::path& f) { return f; }, "is a folder, not a file of draws"},
        // Opened without waiting for a writer that never comes.
        {"a fifo",
         [](const fs::path& f) {
             EXPECT_EQ(::mkfifo((f / "fifo").c_str(), 0600), 0);
             return f / "fifo";
         },
         "fifo is not a regular file (a pipe, a socket or a device)"},
        {"text with a draw written another way among the record's",
         [](const fs::path& f) {
             return Write(f / "weekday.txt", ChangedLine(ReadText(Record::Get().text), "\n", "\nSat 1997-01-25  1 2 3 4 5 8\n"));
         },
         "weekday.txt: line 2: The line holds a date and six numbers, but not as a draw is written"},
    };
}

class ImportRefusalTest : public ImportTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ImportRefusalTest, LeavesTheArchiveAsItWasAndSaysWhy) {
    // Three held draws give the archive file real contents, so the comparison at the end would
    // notice a file that was rewritten, emptied or partly extended.
    HoldLaterDraws(3);
    const std::vector<std::uint8_t> before = ReadBytes(ArchiveBin());
    fs::path file = GetParam().make(root());
    // The damaged PDF is named so that the message shows the whole line.
    if (file.filename() == "d.pdf") fs::rename(file, root() / "standard.pdf"), file = root() / "standard.pdf";
    const Outcome run = Sortilex({"import", file.string(), "--data-dir", Data()});
    EXPECT_EQ(run.exitCode, 1);
    // No summary may appear on standard output, as that would tell a script that something had
    // been imported.
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("(nothing was imported)"), std::string::npos) << run.err;
    EXPECT_EQ(ReadBytes(ArchiveBin()), before);
}

INSTANTIATE_TEST_SUITE_P(Record, ImportRefusalTest, ::testing::ValuesIn(Refusals()),
                         [](const auto& param) { return CaseName(param.param.name); });

// The PDF reader's child process: whatever it does, the program gets a clean refusal.
struct ChildCase {
    const char* name;
    std::vector<std::string> command;
    app::PdfTextLimits limits;
    const char* says;
};

// The default for text is 64 shifted left by 20 bits, 67,108,864 bytes or 64 MiB. Limits not set
// here, such as memoryBytes, keep the defaults of PdfTextLimits.
app::PdfTextLimits Limits(int cpu, double wall, std::size_t text = std::size_t{64} << 20) {
    app::PdfTextLimits limits;
    limits.cpuSeconds = cpu;
    limits.wallSeconds = wall;
    limits.textBytes = text;
    return limits;
}

// Ordinary commands stand in for the reader, with limits chosen so that the intended one trips
// first. Sleeping uses almost no processor time, so the 0.3 seconds of wall time end it, shown as
// 0 in the message; the busy loop meets its 1 second of processor time long before the 20 of wall
// time. Exit code 3 is how the child reports a password.
std::vector<ChildCase> ChildCases() {
    return {
        {"crash", {"/bin/sh", "-c", "kill -SEGV $$"}, Limits(5, 10), "The PDF reader crashed on this file"},
        {"endless wait", {"/bin/sleep", "30"}, Limits(5, 0.3), "took longer than 0 seconds"},
        {"endless work", {"/bin/sh", "-c", "while :; do :; done"}, Limits(1, 20), "more than 1 seconds of processor time"},
        {"endless text", {"/usr/bin/yes"}, Limits(5, 10, 1 << 20), "more than 1 MiB of text"},
        {"password", {"/bin/sh", "-c", "exit 3"}, Limits(5, 10), "needs a password"},
        {"missing reader", {"/nonexistent/sortilex-pdf-text"}, Limits(5, 10), "Sortilex is not installed completely"},
    };
}

class PdfReaderChildTest : public ::testing::TestWithParam<ChildCase> {};

TEST_P(PdfReaderChildTest, EndsInARefusal) {
    // The bytes are a bare PDF header; none of the commands looks at them, so the outcome depends
    // on the command and its limits alone.
    const base::Result<std::string> text = app::PdfPagesText(GetParam().command, "%PDF-1.4\n", GetParam().limits);
    ASSERT_FALSE(text);
    EXPECT_NE(text.Error().find(GetParam().says), std::string::npos) << text.Error();
}

INSTANTIATE_TEST_SUITE_P(Child, PdfReaderChildTest, ::testing::ValuesIn(ChildCases()),
                         [](const auto& param) { return CaseName(param.param.name); });

TEST(PdfReaderTest, AMemoryLimitTooSmallForTheReaderIsARefusal) {
    app::PdfTextLimits limits;
    // 4 shifted left by 20 bits is 4 MiB. The message itself is left open, because a process short
    // of memory can fail at different points; what counts is an error with some text.
    limits.memoryBytes = std::size_t{4} << 20;
    const base::Result<std::string> text =
        app::PdfPagesText({app::PdfTextHelperPath().string()}, ReadText(Record::Get().pdf), limits);
    ASSERT_FALSE(text);
    EXPECT_FALSE(text.Error().empty());
}

TEST(PdfReaderTest, IsFoundBesideTheProgramAndHandsBackEveryPage) {
    const fs::path helper = app::PdfTextHelperPath();
    EXPECT_EQ(helper.filename(), "sortilex-pdf-text");
    const base::Result<std::string> text = app::PdfPagesText({helper.string()}, ReadText(Record::Get().pdf));
    ASSERT_TRUE(text) << text.Error();
    // A form feed closes each page, so 37 of them mean that no page was dropped or merged. The
    // search for the last page's footer shows that the text also runs to its end.
    EXPECT_EQ(std::count(text->begin(), text->end(), '\f'), 37);
    EXPECT_NE(text->find("Page 37 of 37"), std::string::npos);
}

}  // namespace
