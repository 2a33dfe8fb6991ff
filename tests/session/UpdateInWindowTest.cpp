// "Update from the Lottery...": the update runs apart from the windows behind a box that shows
// its progress and holds the input; then the draws as the update left them in the data folder,
// and what it said in a message box.
#include <filesystem>
#include <future>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "archive/ArchiveStore.h"
#include "archive/DrawArchive.h"
#include "archive/GameShelf.h"
#include "resources/CommandIds.h"
#include "session/Import.h"
#include "tests/archive/ArchiveFixtures.h"
#include "tests/support/ScriptedProgram.h"

namespace {

namespace fs = std::filesystem;

using sortilex_test::ScriptedProgram;

// Every text of the open dialog, one after the other.
std::string DialogText(const platform::Desktop& desktop) {
    std::string text;
    if (const platform::DialogTemplate* dialog = desktop.ActiveDialog())
        for (const platform::DialogControl& control : dialog->controls) text += control.text + "|";
    return text;
}

class UpdateInWindowTest : public archive::testing::TempFolderTest {};

TEST_F(UpdateInWindowTest, ShowsTheProgressHoldsTheInputThenTheNewDrawsAndTheResult) {
    archive::ArchiveStore store(root() / "data");
    std::promise<void> progressed, finish;
    std::shared_future<void> finished = finish.get_future().share();
    app::Session::Start start;
    start.runUpdate = [&](const std::function<void(const std::string&)>& progress) {
        progress("Downloading 1.0 MB of 2.0 MB");
        progressed.set_value();
        finished.wait();
        // What the child does: the data folder written, here through a store of its own.
        archive::ArchiveStore child(root() / "data");
        std::istringstream line("01/11/97 1-2-3-4-5-6\n");
        const base::Result<archive::ImportOutcome> later = app::ImportDrawsFrom("-", line, child.Load().archive);
        EXPECT_TRUE(later.Ok());
        if (later.Ok()) {
            EXPECT_TRUE(child.Save(later->archive).Ok());
        }
        return app::UpdateRun{0, "Imported 1 draw (1997-01-11); 453 already held and the same; 0 rows of other games "
                                 "skipped.\n", "Downloading 2.0 MB of 2.0 MB\n"};
    };
    start.clock = generator::TimeOfDay{12, 34, 56, 78};
    ScriptedProgram program(store.Load().archive, &store, start);
    app::Session& session = program.session();

    ASSERT_TRUE(session.Choose(resources::cmUpdateFromLottery));
    progressed.get_future().wait();
    session.Settle();
    EXPECT_EQ(DialogText(program.desktop()), "Downloading the lottery's record of draws...\nDownloading 1.0 MB of 2.0 "
                                             "MB\n\nThe window takes no input until the update ends.|");
    // Its box has no button, and neither a key nor a click ends it or reaches a window.
    platform::InputEvent enter;
    enter.kind = platform::InputEvent::Kind::Key;
    enter.key.key = platform::Key::Return;
    session.Step(enter);
    session.Click({320, 300});
    EXPECT_TRUE(program.desktop().HasDialog());
    EXPECT_EQ(program.state().activeView, shell::kMainWindowOnly);

    finish.set_value();
    session.FinishWork();
    EXPECT_EQ(DialogText(program.desktop()),
              "Imported 1 draw (1997-01-11); 453 already held and the same; 0 rows of other games skipped.|OK|");
    EXPECT_EQ(program.state().drawTotal, 454);
    // The store knows the file the update wrote: a save here is not refused.
    EXPECT_TRUE(store.Save(program.program().archive()).Ok());
}

TEST_F(UpdateInWindowTest, TheOtherGamesDrawsTheUpdateWroteAreShownAfterIt) {
    archive::ArchiveStore store(root() / "data");
    ASSERT_TRUE(store.Save(store.Load().archive).Ok());
    app::Session::Start start;
    start.runUpdate = [&](const std::function<void(const std::string&)>&) {
        // What the child does: the first draw of the 53-number game written to its file.
        std::vector<std::string> notices;
        archive::GameShelf shelf = archive::GameShelf::Load(root() / "data", "", notices);
        const archive::Game* lotto = shelf.Find("florida-lotto");
        EXPECT_NE(lotto, nullptr);
        if (lotto != nullptr) {
            archive::GameDraws draws(*lotto);
            const std::uint8_t numbers[] = {3, 9, 21, 33, 40, 52};
            draws.Append(archive::Date{1999, 10, 27}, numbers, {});
            EXPECT_TRUE(shelf.Save(*lotto, draws).Ok());
        }
        return app::UpdateRun{0, "Florida Lotto: imported 1 draw.\n", ""};
    };
    ScriptedProgram program(store.Load().archive, &store, start);
    ASSERT_TRUE(program.program().games().Find("florida-lotto") != nullptr);
    EXPECT_TRUE(program.program().games().Draws(*program.program().games().Find("florida-lotto")).empty());

    ASSERT_TRUE(program.session().Choose(resources::cmUpdateFromLottery));
    program.session().FinishWork();
    const archive::GameShelf& games = program.program().games();
    const archive::GameDraws& held = games.Draws(*games.Find("florida-lotto"));
    ASSERT_EQ(held.size(), 1);
    EXPECT_EQ(held.DateOf(0), (archive::Date{1999, 10, 27}));
    // The game can now be shown.
    EXPECT_TRUE(program.program().ShowGame("florida-lotto").Ok());
}

TEST_F(UpdateInWindowTest, ARefusalIsShownWithoutTheProgramsName) {
    app::Session::Start start;
    start.runUpdate = [](const std::function<void(const std::string&)>&) {
        return app::UpdateRun{1, "", "Downloading 0.1 MB\nsortilex: http://127.0.0.1:1/l6.pdf answered 404 Not Found "
                                     "(nothing was imported)\n"};
    };
    ScriptedProgram program(start);
    EXPECT_EQ(program.Do("menu " + std::to_string(resources::cmUpdateFromLottery) + "\ndialog\n"),
              "\"Update from the Lottery\"\n\"http://127.0.0.1:1/l6.pdf answered 404 Not Found (nothing was "
              "imported)\"\n");
    EXPECT_EQ(program.state().drawTotal, 453);
}

}  // namespace
