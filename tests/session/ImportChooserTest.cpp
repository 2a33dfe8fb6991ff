// "Import Draws..." and the files of the command line: the file the desktop's chooser gives, and
// each file named on the command line, is imported as a dropped file is; where no chooser
// answers, a message names the two other ways in.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "archive/ArchiveStore.h"
#include "resources/CommandIds.h"
#include "tests/archive/ArchiveFixtures.h"
#include "tests/support/RecordFixture.h"
#include "tests/support/ScriptedProgram.h"

namespace {

namespace fs = std::filesystem;

using sortilex_test::ScriptedProgram;

// Each test gets a CSV and a data folder of its own under root(). The store starts empty, so every
// program here begins with the 453 draws it holds without a saved archive.
class ImportChooserTest : public archive::testing::TempFolderTest {
protected:
    void SetUp() override {
        // The base SetUp comes first because both paths below are built from root().
        TempFolderTest::SetUp();
        csv_ = root() / "record one.csv";
        std::ofstream(csv_) << fixtures::RecordCsv(fixtures::SixOf49Rows());
        store_ = std::make_unique<archive::ArchiveStore>(root() / "data");
    }
    // The program keeps a bare pointer to the fixture's store, so it must go before the fixture
    // does; the tests hold it in a local for that reason. The clock is fixed so that no run
    // depends on the time of day.
    std::unique_ptr<ScriptedProgram> Start(app::Session::Start start) {
        start.clock = generator::TimeOfDay{12, 34, 56, 78};
        return std::make_unique<ScriptedProgram>(store_->Load().archive, store_.get(), start);
    }
    // The choice is copied into the function, but asked is only pointed to: it must outlive the
    // program and is filled in when the chooser is called, not before.
    static std::function<portal::Choice(const portal::ChooseRequest&)> Answering(portal::Choice choice,
                                                                              portal::ChooseRequest* asked = nullptr) {
        return [choice, asked](const portal::ChooseRequest& request) {
            if (asked != nullptr) *asked = request;
            return choice;
        };
    }
    static std::string ChooseImport() { return "menu " + std::to_string(resources::cmImportDraws) + "\n"; }

    fs::path csv_;
    std::unique_ptr<archive::ArchiveStore> store_;
};

// The file's rows split into 146 new and 453 held, and 453 + 146 = 599 is the total the tests
// expect after the import.
constexpr char kSummary[] =
    "Imported 146 draws (1997-01-11 to 1999-10-23); 453 already held and the same; 0 rows of other games skipped.";

TEST_F(ImportChooserTest, TheChosenFileIsImportedAsADropIs) {
    portal::Choice chosen;
    chosen.answer = portal::Choice::Answer::Chosen;
    chosen.path = csv_;
    portal::ChooseRequest asked;
    app::Session::Start start;
    start.chooseFile = Answering(chosen, &asked);
    auto program = Start(start);
    // The menu command and the ok print nothing, so the whole output is the dialog's title and
    // text, each in quotes on its own line.
    EXPECT_EQ(program->Do(ChooseImport() + "dialog\nok\n"), "\"Import\"\n\"" + std::string(kSummary) + "\"\n");
    EXPECT_EQ(program->state().drawTotal, 599);
    EXPECT_EQ(store_->Load().archive.archiveDrawCount(), 599);  // saved, as a drop saves
    // The chooser was asked for the files import reads.
    EXPECT_EQ(asked.title, "Import Draws");
    // An assertion that stops the test, since front() of an empty list is undefined.
    ASSERT_FALSE(asked.filters.empty());
    const std::vector<std::string> types = asked.filters.front().mediaTypes;
    EXPECT_EQ(types, (std::vector<std::string>{"application/pdf", "text/csv", "text/plain"}));
}

TEST_F(ImportChooserTest, ACancelledChoiceChangesNothingAndSaysNothing) {
    portal::Choice cancelled;
    cancelled.answer = portal::Choice::Answer::Cancelled;
    app::Session::Start start;
    start.chooseFile = Answering(cancelled);
    auto program = Start(start);
    EXPECT_EQ(program->Do(ChooseImport()), "");
    EXPECT_FALSE(program->desktop().HasDialog());
    EXPECT_EQ(program->state().drawTotal, 453);
    // The missing file shows that neither loading the archive at the start nor a cancelled choice
    // writes one.
    EXPECT_FALSE(fs::exists(root() / "data" / "archive.bin"));
}

TEST_F(ImportChooserTest, WithoutAPortalAMessageNamesTheDropAndTheCommand) {
    // Two ways to have no chooser: with a window, one is set and answers NoPortal with its reason;
    // without, chooseFile stays empty and the message gives a reason of its own. Both must name
    // the same two other ways in.
    for (const bool window : {true, false}) {
        portal::Choice none;
        none.answer = portal::Choice::Answer::NoPortal;
        none.reason = "no desktop portal answers on the session bus (stand-in)";
        app::Session::Start start;
        if (window) start.chooseFile = Answering(none);
        auto program = Start(start);
        const std::string shown = program->Do(ChooseImport() + "dialog\n");
        EXPECT_NE(shown.find(window ? "no desktop portal answers on the session bus (stand-in)" : "this run has no window"),
                  std::string::npos)
            << shown;
        EXPECT_NE(shown.find("drop the file on this window"), std::string::npos) << shown;
        EXPECT_NE(shown.find("sortilex import FILE"), std::string::npos) << shown;
        EXPECT_EQ(program->state().drawTotal, 453);
    }
}

TEST_F(ImportChooserTest, FilesOfTheCommandLineAreImportedOneAfterTheOther) {
    const fs::path missing = root() / "missing.csv";
    app::Session::Start start;
    // The file that fails comes second, so the final total of 599 also shows that its failure
    // leaves the first file's draws in place.
    start.files = {csv_.string(), missing.string()};
    auto program = Start(start);
    // The first at once, the second once the first's message is closed.
    EXPECT_EQ(program->Do("dialog\n"), "\"Import\"\n\"" + std::string(kSummary) + "\"\n");
    const std::string second = program->Do("ok\ndialog\n");
    EXPECT_NE(second.find(missing.string()), std::string::npos) << second;
    EXPECT_NE(second.find("(nothing was imported)"), std::string::npos) << second;
    // Nothing waits behind the second message, so closing it opens no third.
    EXPECT_EQ(program->Do("ok\n"), "");
    EXPECT_FALSE(program->desktop().HasDialog());
    EXPECT_EQ(program->state().drawTotal, 599);
}

}  // namespace
