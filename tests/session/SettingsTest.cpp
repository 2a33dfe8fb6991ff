/*
 * Checks that a chosen game is kept in a settings file and decides which game is shown at the next
 * start. SettingsText and ChosenGameOfText are the two directions of the format, tested in memory,
 * while SaveChosenGame and LoadChosenGame take it through a folder. GameToShowFirst then weighs a
 * remembered id against one named outright and against the draws the shelf holds. The last test
 * drives a whole Session, whose menu commands write the choice that LoadChosenGame reads back.
 */
#include "session/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "resources/CommandIds.h"
#include "session/Opening.h"
#include "session/Session.h"
#include "shell/ViewWindow.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(SettingsTest, TheChosenGameIsReadBackAndADamagedFileMeansNone) {
    const std::string good = app::SettingsText("florida-lotto");
    EXPECT_EQ(good.substr(0, 20), "sortilex-settings 1\n");
    EXPECT_EQ(app::ChosenGameOfText(good), "florida-lotto");
    std::string flipped = good;
    flipped[good.find("lotto")] = 'L';  // the checksum no longer fits
    std::string otherVersion = good;
    // The first line is 20 characters long with its line end, so index 18 is the version digit.
    otherVersion[18] = '2';
    // The rest are a text short of its last byte, an empty one, and one SettingsText wrote itself
    // around an id of the wrong form, which the reader has to refuse.
    for (const std::string& bad : {flipped, otherVersion, good.substr(0, good.size() - 1), std::string(),
                                   app::SettingsText("Not An Id")}) {
        EXPECT_EQ(app::ChosenGameOfText(bad), std::nullopt) << bad;
    }
}

TEST(SettingsTest, SavedIsLoadedAndAMissingFileMeansNone) {
    const fs::path dir = testing_support::MakeTempFolder("sortilex-settings");
    EXPECT_EQ(app::LoadChosenGame(dir), std::nullopt);
    ASSERT_TRUE(app::SaveChosenGame(dir, "florida-lotto").Ok());
    EXPECT_EQ(app::LoadChosenGame(dir), "florida-lotto");
    // A second save replaces the first choice; it does not add to it.
    ASSERT_TRUE(app::SaveChosenGame(dir, "florida-lotto-6-49").Ok());
    EXPECT_EQ(app::LoadChosenGame(dir), "florida-lotto-6-49");
    // Extra bytes after a complete text count as damage too.
    std::ofstream(app::SettingsPath(dir), std::ios::app) << "more";
    EXPECT_EQ(app::LoadChosenGame(dir), std::nullopt);
    // Where the file cannot be written, the message names it and why.
    fs::remove_all(dir);
    // A plain file now has the folder's name, so no folder can be made beneath it and the save
    // must fail.
    std::ofstream(dir) << "a file where the folder should be";
    const base::Status saved = app::SaveChosenGame(dir / "data", "florida-lotto");
    ASSERT_FALSE(saved.Ok());
    EXPECT_NE(saved.Error().find((dir / "data" / "settings.conf").string()), std::string::npos) << saved.Error();
    fs::remove(dir);
}

TEST(SettingsTest, TheFirstGameIsTheNamedOneElseTheRememberedOneIfItCanBeShown) {
    std::vector<archive::Game> games(archive::BuiltInGames().begin(), archive::BuiltInGames().end());
    // Only games[1], the Florida Lotto, gets a draw. Double Play is therefore a known game that
    // cannot be shown, unlike "gone", which is no game at all.
    archive::GameDraws held(games[1]);
    const std::array<std::uint8_t, 6> numbers{1, 2, 3, 4, 5, 6};
    held.Append({1999, 10, 27}, numbers, {});
    const archive::GameShelf shelf(games, {{"florida-lotto", held}});
    // An empty shown stands for the 6/49 game. A remembered game that cannot be shown is passed
    // over with exit code 0, but a named one is an error: 2 for an unknown id, 1 for a game
    // without draws. A bad name does not fall back on the remembered game.
    const struct {
        std::optional<std::string> named, remembered, shown;
        int exitCode;
    } cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, 0},
        {std::nullopt, "florida-lotto", "florida-lotto", 0},
        {std::nullopt, "florida-lotto-double-play", std::nullopt, 0},  // holds nothing: 6/49
        {std::nullopt, "gone", std::nullopt, 0},
        {"florida-lotto-6-49", "florida-lotto", std::nullopt, 0},
        {"florida-lotto", std::nullopt, "florida-lotto", 0},
        {"gone", "florida-lotto", std::nullopt, 2},
        {"florida-lotto-double-play", std::nullopt, std::nullopt, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named.value_or("-") + " / " + c.remembered.value_or("-"));
        const app::FirstGame first = app::GameToShowFirst(shelf, c.named, c.remembered);
        EXPECT_EQ(first.id, c.shown);
        EXPECT_EQ(first.exitCode, c.exitCode);
        // There is a problem text exactly when the exit code is not 0.
        EXPECT_EQ(first.problem.empty(), c.exitCode == 0);
    }
    EXPECT_EQ(app::GameToShowFirst(shelf, "gone", std::nullopt).problem,
              "there is no game 'gone'; the games are florida-lotto-6-49, florida-lotto, florida-lotto-double-play");
}

// Choosing in the Game menu shows the game and keeps the choice; the check mark follows it.
TEST(SettingsTest, TheGameMenuShowsTheGameChosenAndKeepsIt) {
    const fs::path dir = testing_support::MakeTempFolder("sortilex-settings-menu");
    std::vector<archive::Game> games(archive::BuiltInGames().begin(), archive::BuiltInGames().end());
    archive::GameDraws held(games[1]);
    const std::array<std::uint8_t, 6> numbers{1, 2, 3, 4, 5, 6};
    held.Append({1999, 10, 27}, numbers, {});
    app::Session::Start start;
    start.games = archive::GameShelf(games, {{"florida-lotto", held}});
    start.keepChoiceIn = dir;
    app::Session session(archive::DrawArchive::Shipped(), nullptr, start);

    ASSERT_TRUE(session.Choose(resources::GameCommand(1)));
    EXPECT_EQ(session.program().game().id, "florida-lotto");
    EXPECT_EQ(session.Top().Caption(), "Sortilex - Florida Lotto - newest draw 1999-10-27");
    EXPECT_EQ(app::LoadChosenGame(dir), "florida-lotto");
    // The Game menu is the second on the bar, and its items stand in the order of games, as the
    // numbers given to GameCommand do.
    const platform::Menu& menu = *session.Top().GetMenu()->Items()[1].popup;
    EXPECT_TRUE(menu.Items()[1].checked);
    EXPECT_FALSE(menu.Items()[0].checked);
    EXPECT_FALSE(session.Choose(resources::GameCommand(2)));  // grey: it holds no draw

    ASSERT_TRUE(session.Choose(resources::GameCommand(0)));
    EXPECT_EQ(session.Top().Caption(), "Sortilex");
    // Going back to the 6/49 game is stored as a choice like any other, not by clearing the file.
    EXPECT_EQ(app::LoadChosenGame(dir), "florida-lotto-6-49");
    fs::remove_all(dir);
}

}  // namespace
