// A file dropped on the window: imported into the 6/49 game that the window shows, as `sortilex
// import --game florida-lotto-6-49` imports it, while the main window shows; the summary or the
// error in a message box, the new history shown at once.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "reports/Report.h"
#include "archive/ArchiveStore.h"
#include "archive/DrawArchive.h"
#include "resources/CommandIds.h"
#include "shell/ViewState.h"
#include "tests/archive/ArchiveFixtures.h"
#include "tests/support/CommandLine.h"
#include "tests/support/RecordFixture.h"
#include "tests/support/ScriptedProgram.h"

namespace {

namespace fs = std::filesystem;

using namespace resources;
using sortilex_test::ScriptedProgram;

// Reads the whole file in binary mode, so no byte is translated and two archives can be compared
// exactly. A file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sets the program's drop beside the import command: each works in a data folder of its own under
// the temporary root, and a test compares the message with the printed summary and the two
// archive.bin files byte for byte.
class DropTest : public archive::testing::TempFolderTest {
protected:
    // The base class goes first, because root() is used right after it. The unnamed ofstream is
    // destroyed at the end of its statement, so the CSV is flushed and closed before a test drops
    // it.
    void SetUp() override {
        TempFolderTest::SetUp();
        csv_ = (root() / "record.csv").string();
        std::ofstream(csv_) << fixtures::RecordCsv(fixtures::SixOf49Rows());
    }

    // The program over the data folder data, as `sortilex` starts it there.
    std::unique_ptr<ScriptedProgram> Start(const fs::path& data) {
        // The program gets a plain pointer to its store, so the fixture owns the store and
        // outlives the program, which is a local of the test body. Holding it by unique_ptr keeps
        // its address when the vector grows. The folder starts without an archive.bin, and Load
        // then gives the 453 draws the tests start from.
        stores_.push_back(std::make_unique<archive::ArchiveStore>(data));
        return std::make_unique<ScriptedProgram>(stores_.back()->Load().archive, generator::TimeOfDay{12, 34, 56, 78},
                                                 stores_.back().get());
    }
    // What `sortilex import FILE --game florida-lotto-6-49` prints and writes in a folder of its own.
    std::pair<std::string, std::vector<std::uint8_t>> ImportedByTheCommand(const std::string& file) {
        const fs::path data = root() / "by-the-command";
        const testing_support::Outcome run = testing_support::Sortilex(
            {"import", file, "--game", "florida-lotto-6-49", "--data-dir", data.string()});
        // An ASSERT cannot be used in a function that returns a value, so a failed command is
        // reported here and the test goes on.
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return {run.out, Bytes(data / "archive.bin")};
    }

    const std::string& csv() const { return csv_; }

private:
    std::string csv_;
    std::vector<std::unique_ptr<archive::ArchiveStore>> stores_;
};

TEST_F(DropTest, OnTheMainWindowImportsAsTheCommandDoesAndShowsTheNewHistory) {
    const auto [summary, written] = ImportedByTheCommand(csv());
    const fs::path data = root() / "data";
    auto program = Start(data);
    // The dialog command prints the title and the text, each in quotes on its own line. The
    // printed summary ends in a newline that the message box does not show, so its last character
    // is cut off.
    EXPECT_EQ(program->Do("drop " + csv() + "\ndialog\n"), "\"Import\"\n\"" + summary.substr(0, summary.size() - 1) + "\"\n");
    // rfind with position 0 asks whether the summary starts with this text. 146 new draws and 453
    // held ones make the 599 expected below.
    EXPECT_EQ(summary.rfind("Imported 146 draws (1997-01-11 to 1999-10-23); 453 already held and the same;", 0), 0u)
        << summary;
    // The box is still open here, so the archive has to be saved before the message is answered.
    EXPECT_EQ(Bytes(data / "archive.bin"), written);

    // At once: drawTotal, the four-year table and every view.
    program->Do("ok\n");
    EXPECT_EQ(program->state().drawTotal, 599);
    const archive::DrawArchive& held = program->program().archive();
    EXPECT_EQ(held.FourYearRow(208), fixtures::LaterDraws().back());
    program->Do("press " + std::to_string(cmArchivesAndTrend) + "\n");
    EXPECT_EQ(program->state().cursorLimit, 599);
    app::ReportRequest overdue;
    overdue.kind = app::ReportKind::Overdue;
    // The command's bytes are read back into a second archive, so the report from the running
    // program's memory is checked against one built from the saved file.
    archive::DrawArchive imported = *archive::DrawArchive::FromBlock(written);
    EXPECT_EQ(app::BuildReport(held, overdue)->rows, app::BuildReport(imported, overdue)->rows);

    // Dropped again: nothing new, and it says so.
    program->Do("press " + std::to_string(cmExit) + "\n");
    // The view opened above has to be left first, since a drop over a view imports nothing.
    EXPECT_NE(program->Do("drop " + csv() + "\ndialog\n").find("already held"), std::string::npos);
    EXPECT_EQ(Bytes(data / "archive.bin"), written);
}

TEST_F(DropTest, ThePublishedPdfImportsAsTheCommandImportsIt) {
    const std::string pdf = (root() / "record.pdf").string();
    ASSERT_TRUE(fixtures::WriteRecordPdf(pdf, fixtures::FullRecord()).Ok());
    const auto [summary, written] = ImportedByTheCommand(pdf);
    const fs::path data = root() / "data";
    auto program = Start(data);
    const std::string shown = program->Do("drop " + pdf + "\ndialog\n");
    EXPECT_EQ(shown, "\"Import\"\n\"" + summary.substr(0, summary.size() - 1) + "\"\n");
    // The record holds rows of other games too; the import has to pass over them and say so.
    EXPECT_NE(shown.find("rows of other games skipped"), std::string::npos) << shown;
    EXPECT_EQ(Bytes(data / "archive.bin"), written);
}

TEST_F(DropTest, OverAViewAsksToReturnToTheMainWindowAndImportsNothing) {
    const fs::path data = root() / "data";
    auto program = Start(data);
    program->Do("press " + std::to_string(cmRegressionAnalyses) + "\n");
    const std::string shown = program->Do("drop " + csv() + "\ndialog\nok\nstate\n");
    EXPECT_NE(shown.find("return to the main window first"), std::string::npos) << shown;
    EXPECT_NE(shown.find("record.csv"), std::string::npos) << shown;
    // The space after the number belongs to the match: without it activeView=2 would also be found
    // in activeView=20.
    EXPECT_NE(shown.find("activeView=2 "), std::string::npos) << shown;
    EXPECT_NE(shown.find("drawTotal=453 "), std::string::npos) << shown;
    // Starting the program does not write archive.bin either, so its absence shows that nothing
    // was saved.
    EXPECT_FALSE(fs::exists(data / "archive.bin"));
}

// The first row is good and the second has five numbers instead of six. One bad line rejects the
// whole file, so the count stays at 453 and not 454.
TEST_F(DropTest, ABadFileShowsTheErrorAndChangesNothing) {
    const fs::path bad = root() / "bad.txt";
    std::ofstream(bad) << "01/11/97 3-12-19-27-33-41\n01/18/97 3-12-19-27-33\n";
    const fs::path data = root() / "data";
    auto program = Start(data);
    const std::string shown = program->Do("drop " + bad.string() + "\ndialog\nok\nstate\n");
    EXPECT_NE(shown.find("bad.txt"), std::string::npos) << shown;
    EXPECT_NE(shown.find("line 2"), std::string::npos) << shown;
    EXPECT_NE(shown.find("(nothing was imported)"), std::string::npos) << shown;
    EXPECT_NE(shown.find("drawTotal=453 "), std::string::npos) << shown;
    EXPECT_FALSE(fs::exists(data / "archive.bin"));

    const std::string missing = program->Do("drop " + (root() / "none.txt").string() + "\ndialog\n");
    EXPECT_NE(missing.find("cannot open"), std::string::npos) << missing;
}

// A file dropped while a dialog is open waits: the dialog stays as it is, the status says so, and
// once it is closed the file is imported as if dropped then.
TEST_F(DropTest, WhileADialogIsOpenTheDropWaitsUntilItIsClosed) {
    const auto [summary, written] = ImportedByTheCommand(csv());
    const fs::path data = root() / "data";
    auto program = Start(data);
    std::vector<std::string> statuses;
    program->program().SetStatusHandler([&statuses](const std::string& status) { statuses.push_back(status); });
    program->Do("menu " + std::to_string(cmAbout) + "\n");
    const std::string before = program->Do("dialog\n");
    EXPECT_EQ(program->Do("drop " + csv() + "\ndialog\n"), before);
    EXPECT_FALSE(fs::exists(data / "archive.bin"));
    // Comparing the whole vector asks for exactly one status, which names the file without its
    // folder.
    EXPECT_EQ(statuses, std::vector<std::string>{"record.csv is imported once the message is closed"});

    // This ok closes the About box and sets off the waiting import, whose own message is then the
    // open dialog.
    EXPECT_EQ(program->Do("ok\ndialog\n"), "\"Import\"\n\"" + summary.substr(0, summary.size() - 1) + "\"\n");
    EXPECT_EQ(Bytes(data / "archive.bin"), written);
    program->Do("ok\n");
    // After the second ok no dialog is left, so the waiting file was imported once and not again.
    EXPECT_FALSE(program->desktop().HasDialog());
    EXPECT_EQ(program->state().drawTotal, 599);
}

// Over a view, a file that waited for a dialog gets the view's answer once the dialog is closed.
TEST_F(DropTest, AWaitingDropOverAViewAsksToReturnToTheMainWindow) {
    const fs::path data = root() / "data";
    auto program = Start(data);
    program->Do("press " + std::to_string(cmRegressionAnalyses) + "\nmenu " + std::to_string(cmRegressionAnalysesHelp) + "\n");
    // Without an open dialog the drop would be answered at once, and the test would no longer
    // cover the waiting.
    ASSERT_TRUE(program->desktop().HasDialog());
    program->Do("drop " + csv() + "\n");
    // The view is still open when ok closes its help, so the waiting file meets the same refusal
    // as one dropped then.
    const std::string shown = program->Do("ok\ndialog\n");
    EXPECT_NE(shown.find("return to the main window first"), std::string::npos) << shown;
    EXPECT_FALSE(fs::exists(data / "archive.bin"));
}

}  // namespace
