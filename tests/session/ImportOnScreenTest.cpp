// The page's Import: a file entered into every game it holds while the main window shows, with
// the same summary lines and the same files as `sortilex import`; a CSV of the game the person
// chose as `import --game`; the message only once the persist step has answered, and a refused
// one puts every file back as it was.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "archive/ArchiveStore.h"
#include "archive/Game.h"
#include "resources/CommandIds.h"
#include "session/ImportOnScreen.h"
#include "tests/archive/ArchiveFixtures.h"
#include "tests/support/CommandLine.h"
#include "tests/support/RecordFixture.h"
#include "tests/support/ScriptedProgram.h"

namespace {

namespace fs = std::filesystem;

using Files = std::vector<std::pair<std::string, std::vector<std::uint8_t>>>;

fs::path Write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

class ImportOnScreenTest : public archive::testing::TempFolderTest {
protected:
    fs::path Data() const { return root() / "data"; }

    // The program over the data folder, as the page starts it there, with a persist step that
    // waits for the test's answer as IndexedDB's does.
    sortilex_test::ScriptedProgram& Start() {
        fs::create_directories(Data());  // the page's folder is there before the program starts
        store_ = std::make_unique<archive::ArchiveStore>(Data());
        program_ = std::make_unique<sortilex_test::ScriptedProgram>(store_->Load().archive,
                                                                    generator::TimeOfDay{12, 34, 56, 78}, store_.get());
        program_->program().SetPersist([this](shell::Program::SaveDone kept) { kept_ = std::move(kept); });
        return *program_;
    }
    // Imports file as the page does, then answers the persist step (when one is asked) with
    // answer; the message box's text.
    std::string Import(const fs::path& file, const std::string& game, const base::Status& answer = {}) {
        app::ImportGamesOnScreen(program_->session(), Data(), file.string(), game);
        if (kept_) {
            EXPECT_TRUE(program_->program().SavePending());
            EXPECT_FALSE(program_->desktop().HasDialog()) << "the summary shows before the draws are kept";
            shell::Program::SaveDone kept = std::move(kept_);
            kept_ = nullptr;
            kept(answer);
        }
        EXPECT_FALSE(program_->program().SavePending());
        program_->session().Settle();
        std::string text;
        if (const platform::DialogTemplate* dialog = program_->desktop().ActiveDialog()) {
            for (const platform::DialogControl& c : dialog->controls)
                if (c.kind == platform::DialogControl::Kind::Text) text += c.text;
        }
        program_->Do("ok\n");
        return text;
    }

    // What `sortilex import` makes of the same file in a folder of its own: its lines, and the
    // folder's files.
    // Imports into the same folder add to what it holds.
    std::pair<std::string, Files> ByTheCommand(const fs::path& file, std::vector<std::string> more = {}) {
        const fs::path data = root() / "by-the-command";
        std::vector<std::string> args{"import", file.string(), "--data-dir", data.string()};
        args.insert(args.end(), more.begin(), more.end());
        const testing_support::Outcome run = testing_support::Sortilex(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        std::string lines = run.out;
        if (!lines.empty() && lines.back() == '\n') lines.pop_back();
        return {lines, FilesOf(data)};
    }

    // The data folder's files and their bytes (the lock left out).
    static Files FilesOf(const fs::path& folder) {
        Files files;
        if (!fs::exists(folder)) return files;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            if (entry.path().filename() != "sortilex.lock")
                files.emplace_back(entry.path().filename().string(), ReadBytes(entry.path()));
        std::sort(files.begin(), files.end());
        return files;
    }

    sortilex_test::ScriptedProgram& program() { return *program_; }

private:
    std::unique_ptr<archive::ArchiveStore> store_;
    std::unique_ptr<sortilex_test::ScriptedProgram> program_;
    shell::Program::SaveDone kept_;
};

TEST_F(ImportOnScreenTest, TheRecordFillsEveryGameAsTheCommandDoesThenAddsNothing) {
    const fs::path record = Write(root() / "record.txt", fixtures::RecordText(fixtures::FullRecord()));
    const auto [lines, files] = ByTheCommand(record);
    ASSERT_NE(lines.find("Florida Lotto Double Play: imported"), std::string::npos) << lines;
    Start();
    // The game chosen for a CSV or a file of lines does not change where the record's rows go.
    EXPECT_EQ(Import(record, "florida-lotto-double-play"), lines);
    EXPECT_EQ(FilesOf(Data()), files);
    EXPECT_EQ(program().state().drawTotal, 599);

    const std::string again = Import(record, "florida-lotto-6-49");
    EXPECT_NE(again.find("Imported 0 draws"), std::string::npos) << again;
    EXPECT_NE(again.find("Florida Lotto: imported 0 draws"), std::string::npos) << again;
    EXPECT_EQ(FilesOf(Data()), files);
}

TEST_F(ImportOnScreenTest, ACsvIsOfTheGameChosenAsWithImportGame) {
    const archive::Game& lotto = *archive::FindBuiltInGame("florida-lotto");
    const fs::path csv = Write(root() / "lotto.csv", fixtures::WinningNumbersCsv(fixtures::MadeUpGameDraws(lotto, 12)));
    const auto [lines, files] = ByTheCommand(csv, {"--game", "florida-lotto"});
    Start();
    EXPECT_EQ(Import(csv, "florida-lotto"), lines);
    EXPECT_EQ(lines.rfind("Florida Lotto: imported 12 draws (1999-10-27 to", 0), 0u) << lines;
    EXPECT_EQ(FilesOf(Data()), files);
    EXPECT_EQ(program().state().drawTotal, 453);

    const std::string unknown = Import(csv, "no-such-game");
    EXPECT_NE(unknown.find("There is no game 'no-such-game'"), std::string::npos) << unknown;
    EXPECT_EQ(FilesOf(Data()), files);
}

TEST_F(ImportOnScreenTest, ARefusedPersistStepPutsEveryFileBack) {
    // Held first: the 6/49 game and the Florida Lotto's rows up to 2010; then the whole record,
    // whose save the browser refuses. The Florida Lotto's file goes back to its bytes, the Double
    // Play's (new) goes, archive.bin stays.
    std::vector<fixtures::RecordRow> early = fixtures::FullRecord();
    std::erase_if(early, [](const fixtures::RecordRow& row) { return row.date.year >= 2010 || row.label == "LOTTO DP"; });
    const fs::path earlyFile = Write(root() / "early.txt", fixtures::RecordText(early));
    Start();
    ASSERT_EQ(Import(earlyFile, "florida-lotto-6-49"), ByTheCommand(earlyFile).first);
    const Files before = FilesOf(Data());
    ASSERT_EQ(before.size(), 3u);  // archive.bin and its sums, the Florida Lotto's file

    const fs::path record = Write(root() / "record.txt", fixtures::RecordText(fixtures::FullRecord()));
    const std::string refused = Import(record, "florida-lotto-6-49", base::Status::Failure("the quota is used up"));
    EXPECT_NE(refused.find("the quota is used up"), std::string::npos) << refused;
    EXPECT_NE(refused.find("(nothing was imported)"), std::string::npos) << refused;
    EXPECT_EQ(FilesOf(Data()), before);
    EXPECT_EQ(program().state().drawTotal, 599);

    // Nothing of the refused import is carried by the next save.
    const auto [lines, files] = ByTheCommand(record);
    EXPECT_EQ(Import(record, "florida-lotto-6-49"), lines);
    EXPECT_EQ(FilesOf(Data()), files);
}

TEST_F(ImportOnScreenTest, OverAViewAsksToReturnToTheMainWindowAndWritesNothing) {
    const fs::path record = Write(root() / "record.txt", fixtures::RecordText(fixtures::FullRecord()));
    Start();
    program().Do("press " + std::to_string(resources::cmRegressionAnalyses) + "\n");
    const std::string shown = Import(record, "florida-lotto-6-49");
    EXPECT_NE(shown.find("return to the main window first"), std::string::npos) << shown;
    EXPECT_TRUE(FilesOf(Data()).empty());
}

}  // namespace
