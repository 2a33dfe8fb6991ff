// --game for the window's run and the headless one, and the script's game command.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cli/Options.h"
#include "session/Settings.h"
#include "tests/support/CommandLine.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Outcome;
using testing_support::Sortilex;

// Starts the program without a window, feeds it a script on standard input and reads back the
// window titles and menu items it prints. The fixture gives a test its own data folder and can put
// two Florida Lotto draws in it; the 6/49 game needs no import, since the program comes with its
// history. A game is chosen either by --game at the start or by the script's game command, and one
// without draws is refused both ways.
class GameWindowTest : public ::testing::Test {
protected:
    GameWindowTest() : dir(testing_support::MakeTempFolder("sortilex-game-window")) {}
    ~GameWindowTest() override { fs::remove_all(dir); }
    std::string Dir() const { return dir.string(); }
    // Two draws of the 53-number game.
    void ImportFloridaLotto() {
        const fs::path lines = dir / "lines.txt";
        // The dates are a Wednesday and a Saturday, the weekdays this game draws on; another day
        // would be refused. The 53 lies beyond the 6/49 pool. The unnamed stream closes the file
        // before the import reads it.
        std::ofstream(lines) << "1999-10-27 3 9 21 33 40 52\n1999-10-30 1 2 3 4 5 53\n";
        const Outcome imported = Sortilex({"--data-dir", Dir(), "import", lines.string(), "--game", "florida-lotto"});
        ASSERT_EQ(imported.exitCode, 0) << imported.err;
    }
    fs::path dir;
};

TEST_F(GameWindowTest, GameIsAnOptionOfTheRun) {
    const base::Result<app::Options> options = app::ParseOptions({"--headless", "--game", "florida-lotto"});
    ASSERT_TRUE(options.Ok()) << options.Error();
    EXPECT_EQ(options->action, app::Options::Action::Run);
    EXPECT_EQ(options->game, "florida-lotto");
    // An empty id is refused while the options are parsed, before a data folder or a list of games
    // comes into play.
    EXPECT_FALSE(app::ParseOptions({"--headless", "--game="}).Ok());
}

TEST_F(GameWindowTest, AGameThatCannotBeShownEndsTheStartWithItsReason) {
    const Outcome unknown = Sortilex({"--headless", "--data-dir", Dir(), "--game", "pick-3"}, "state\n");
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.err,
              "sortilex: there is no game 'pick-3'; the games are florida-lotto-6-49, florida-lotto, "
              "florida-lotto-double-play\n");
    // The script's state command would have printed something; empty output shows that the run
    // ended before reading it.
    EXPECT_EQ(unknown.out, "");
    const Outcome empty = Sortilex({"--headless", "--data-dir", Dir(), "--game", "florida-lotto"}, "state\n");
    // The id is known here but has no draws, hence exit code 1 and not the 2 of an unknown id.
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_NE(empty.err.find("Florida Lotto holds no draw yet"), std::string::npos) << empty.err;
}

TEST_F(GameWindowTest, TheHeadlessRunShowsTheNamedGameAndTheScriptChoosesAnother) {
    ImportFloridaLotto();
    // The choice a window kept plays no part in a headless run.
    ASSERT_TRUE(app::SaveChosenGame(dir, "florida-lotto").Ok());
    // A title without a game's name stands for the 6/49 game, although the saved choice is the
    // Florida Lotto.
    const Outcome plain = Sortilex({"--headless", "--data-dir", Dir()}, "windows\n");
    EXPECT_EQ(plain.out, "\"Sortilex\" 0 0 640 480\n") << plain.err;

    const Outcome run = Sortilex({"--headless", "--data-dir", Dir(), "--game", "florida-lotto"},
                                 "windows\ngame florida-lotto-6-49\nwindows\ngame florida-lotto\nwindows\n"
                                 "game florida-lotto-double-play\n");
    // One title for each of the three windows commands: the game from the command line, then the
    // two the script switched to. They stay in the output although the script's last line fails.
    EXPECT_EQ(run.out,
              "\"Sortilex - Florida Lotto - newest draw 1999-10-30\" 0 0 640 480\n"
              "\"Sortilex\" 0 0 640 480\n"
              "\"Sortilex - Florida Lotto - newest draw 1999-10-30\" 0 0 640 480\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("line 6: Florida Lotto Double Play holds no draw yet"), std::string::npos) << run.err;
    // Still the one the window chose.
    EXPECT_EQ(app::LoadChosenGame(dir), "florida-lotto");
}

TEST_F(GameWindowTest, TheGameMenuChecksTheGameShown) {
    ImportFloridaLotto();
    const Outcome run = Sortilex({"--headless", "--data-dir", Dir()}, "game florida-lotto\nmenu-items\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The check mark must have moved to 1301 with the game command. 1302 is grey because that game
    // has no draws in this folder, while 1300 is enabled without an import.
    EXPECT_NE(run.out.find("popup \"About\"\n12 enabled \"About Sortilex\"\n1201 enabled \"Evidence...\"\n"
                           "1401 enabled \"Import Draws...\"\n1402 enabled \"Update from the Lottery...\"\nend\n"
                           "popup \"Game\"\n1300 enabled \"Florida Lotto 6/49\"\n1301 enabled checked \"Florida Lotto\"\n"
                           "1302 grey \"Florida Lotto Double Play\"\nend\npopup \"Help\"\n"),
              std::string::npos)
        << run.out;
}

}  // namespace
