/*
 * Checks how the program switches between games and saves their draws. A program holds the 6/49
 * archive and a shelf of games; ShowGame decides which game's draws gameDraws returns, and
 * SaveGameDraws writes the changed draws of that game, to archive.bin for the 6/49 game and to a
 * file of its own for the made-up one. Memory takes the new draws after the write has succeeded
 * and, where a persist step is set, after that step has confirmed it. The tests with a folder read
 * the file back to see that disk and memory agree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "../support/FixtureGames.h"
#include "../support/TempFolder.h"
#include "archive/ArchiveStore.h"
#include "archive/Calendar.h"
#include "archive/GameBook.h"
#include "archive/GameStore.h"
#include "platform/Desktop.h"
#include "shell/Program.h"

namespace {

namespace fs = std::filesystem;

// The built-in games and the made-up six of 20 with its 60 draws, kept in dir (none: in memory).
archive::GameShelf ShelfWithSixOf20(std::optional<fs::path> dir = std::nullopt) {
    std::vector<archive::Game> games(archive::BuiltInGames().begin(), archive::BuiltInGames().end());
    games.push_back(fixtures::SixOf20());
    if (!dir) return archive::GameShelf(games, {{"six-of-20", fixtures::SixOf20Draws()}});
    bool refused = false;
    // The game and its draws have to be in the folder before Load below can find them. Going
    // through the disk also gives the shelf a reading of the file, against which later saves are
    // checked.
    EXPECT_TRUE(archive::AddGame(*dir, fixtures::SixOf20(), refused).Ok());
    EXPECT_TRUE(archive::SaveGameDraws(*dir, fixtures::SixOf20(), fixtures::SixOf20Draws()).Ok());
    std::vector<std::string> notices;
    archive::GameShelf shelf = archive::GameShelf::Load(*dir, "", notices);
    EXPECT_TRUE(notices.empty());
    return shelf;
}

// Takes the draws by value, so the caller's stay as they are. They must not be empty: the new date
// is the next scheduled one after the last draw.
archive::GameDraws WithOneMore(archive::GameDraws draws, std::array<std::uint8_t, 6> numbers, const archive::Game& game) {
    draws.Append(archive::NextScheduled(game, draws.DateOf(draws.size() - 1)), numbers, {});
    return draws;
}

TEST(ProgramGameTest, ShowsThe649GameWhoseDrawsFollowTheArchive) {
    platform::Desktop desktop;
    shell::Program program(desktop, archive::DrawArchive::Shipped(), nullptr);
    EXPECT_EQ(program.game().id, "florida-lotto-6-49");
    // Indexes start at 0, so the newest of 453 draws is 452. The draw added below gets index 453
    // and the date one week later.
    ASSERT_EQ(program.gameDraws().size(), 453);
    EXPECT_EQ(program.gameDraws().DateOf(452), (archive::Date{1997, 1, 4}));

    const archive::Draw next{2, 8, 19, 27, 33, 41};
    // Without a store the save succeeds in memory alone, and the 6/49 game's draws must follow the
    // archive at once.
    ASSERT_TRUE(program.SaveArchive(*archive::WithNextDraw(program.archive(), next)).Ok());
    ASSERT_EQ(program.gameDraws().size(), 454);
    EXPECT_EQ(program.gameDraws().DateOf(453), (archive::Date{1997, 1, 11}));
    const std::span<const std::uint8_t> newest = program.gameDraws().Numbers(453);
    EXPECT_TRUE(std::equal(newest.begin(), newest.end(), next.begin()));
}

TEST(ProgramGameTest, ShowGameRefusesAnUnknownIdAndAGameWithoutDraws) {
    platform::Desktop desktop;
    shell::Program program(desktop, archive::DrawArchive::Shipped(), nullptr, {}, ShelfWithSixOf20());
    // Neither refusal may change the game shown, which the loop checks after each. The unknown id
    // is answered with the ids on the shelf in their order, the made-up game last.
    const struct {
        const char* id;
        const char* error;
    } refusals[] = {
        {"pick-3", "there is no game 'pick-3'; the games are florida-lotto-6-49, florida-lotto, "
                   "florida-lotto-double-play, six-of-20"},
        {"florida-lotto", "Florida Lotto holds no draw yet: sortilex import FILE adds them (the published record, "
                          "or a CSV or lines with --game florida-lotto)."},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.id);
        const base::Status shown = program.ShowGame(refusal.id);
        ASSERT_FALSE(shown.Ok());
        EXPECT_EQ(shown.Error(), refusal.error);
        EXPECT_EQ(program.game().id, "florida-lotto-6-49");
    }
}

TEST(ProgramGameTest, ShowGameSwitchesTheDrawsAndKeepsATestedNumberTheGameHas) {
    platform::Desktop desktop;
    shell::Program program(desktop, archive::DrawArchive::Shipped(), nullptr, {}, ShelfWithSixOf20());
    int told = 0;
    program.SetGameShownHandler([&told] { ++told; });
    // The second game has 20 numbers: 17 and the limit 20 stay, while 21 and 49 do not exist there
    // and fall back to 1.
    for (const auto& [tested, kept] : std::map<int, int>{{17, 17}, {20, 20}, {21, 1}, {49, 1}}) {
        SCOPED_TRACE(tested);
        // Back to the 6/49 game first, whose pool has all four tested numbers.
        ASSERT_TRUE(program.ShowGame("florida-lotto-6-49").Ok());
        program.state().testedNumber = static_cast<std::int16_t>(tested);
        ASSERT_TRUE(program.ShowGame("six-of-20").Ok());
        EXPECT_EQ(program.game().pool, 20);
        EXPECT_EQ(program.gameDraws(), fixtures::SixOf20Draws());
        EXPECT_EQ(program.state().testedNumber, kept);
    }
    // Four cases with two calls of ShowGame make 8. The very first call names the game already
    // shown, and it is told as well.
    EXPECT_EQ(told, 8);
    ASSERT_TRUE(program.ShowGame("florida-lotto-6-49").Ok());
    EXPECT_EQ(program.gameDraws().size(), 453);
}

TEST(ProgramGameTest, SaveGameDrawsWritesTheGameFileThenTakesTheDraws) {
    const fs::path dir = testing_support::MakeTempFolder("sortilex-program-game-save");
    archive::ArchiveStore store(dir);
    platform::Desktop desktop;
    // The store and the shelf use the same folder, so a write to the wrong file would show up
    // there.
    shell::Program program(desktop, archive::DrawArchive::Shipped(), &store, {}, ShelfWithSixOf20(dir));
    ASSERT_TRUE(program.ShowGame("six-of-20").Ok());
    const archive::GameDraws changed = WithOneMore(fixtures::SixOf20Draws(), {1, 2, 3, 4, 5, 6}, fixtures::SixOf20());

    ASSERT_TRUE(program.SaveGameDraws(changed).Ok());
    EXPECT_EQ(program.gameDraws(), changed);
    EXPECT_EQ(*archive::LoadGameDraws(dir, fixtures::SixOf20()), changed);
    EXPECT_FALSE(fs::exists(dir / "archive.bin"));  // the 6/49 game's file is not touched
    // A second save checks the file against what the first wrote.
    const archive::GameDraws again = WithOneMore(changed, {7, 8, 9, 10, 11, 12}, fixtures::SixOf20());
    ASSERT_TRUE(program.SaveGameDraws(again).Ok());
    EXPECT_EQ(*archive::LoadGameDraws(dir, fixtures::SixOf20()), again);
    fs::remove_all(dir);
}

TEST(ProgramGameTest, ASaveRefusedChangesNothing) {
    const fs::path dir = testing_support::MakeTempFolder("sortilex-program-game-refused");
    archive::ArchiveStore store(dir);
    platform::Desktop desktop;
    shell::Program program(desktop, archive::DrawArchive::Shipped(), &store, {}, ShelfWithSixOf20(dir));
    ASSERT_TRUE(program.ShowGame("six-of-20").Ok());
    // Another program rewrote the file since this copy read it.
    const archive::GameDraws theirs = fixtures::SixOf20Draws(59);
    // Written past the program, so the file no longer matches what its shelf has read.
    ASSERT_TRUE(archive::SaveGameDraws(dir, fixtures::SixOf20(), theirs).Ok());

    const base::Status saved =
        program.SaveGameDraws(WithOneMore(fixtures::SixOf20Draws(), {1, 2, 3, 4, 5, 6}, fixtures::SixOf20()));
    ASSERT_FALSE(saved.Ok());
    EXPECT_NE(saved.Error().find("another program changed it"), std::string::npos) << saved.Error();
    // The refused save leaves the 60 draws in memory and the other program's draws in the file;
    // neither side is merged or overwritten.
    EXPECT_EQ(program.gameDraws(), fixtures::SixOf20Draws());
    EXPECT_EQ(*archive::LoadGameDraws(dir, fixtures::SixOf20()), theirs);
    fs::remove_all(dir);
}

// As for the archive: until the browser confirms, memory holds the old draws; a refusal puts the
// file back to them.
TEST(ProgramGameTest, ADelayedPersistStepDecidesTheOutcome) {
    for (const bool kept : {true, false}) {
        SCOPED_TRACE(kept ? "kept" : "refused");
        const fs::path dir = testing_support::MakeTempFolder("sortilex-program-game-persist");
        archive::ArchiveStore store(dir);
        platform::Desktop desktop;
        shell::Program program(desktop, archive::DrawArchive::Shipped(), &store, {}, ShelfWithSixOf20(dir));
        ASSERT_TRUE(program.ShowGame("six-of-20").Ok());
        shell::Program::SaveDone confirm;
        // Keeps the callback instead of calling it, so the save stays pending until the test
        // answers in the browser's place.
        program.SetPersist([&confirm](shell::Program::SaveDone done) { confirm = std::move(done); });
        std::optional<base::Status> outcome;
        const archive::GameDraws changed =
            WithOneMore(fixtures::SixOf20Draws(), {1, 2, 3, 4, 5, 6}, fixtures::SixOf20());
        // The outcome comes through the callback, since it is not yet known when this call
        // returns.
        program.SaveGameDraws(changed, [&outcome](base::Status saved) { outcome = saved; });

        ASSERT_TRUE(confirm);
        EXPECT_TRUE(program.SavePending());
        EXPECT_FALSE(outcome.has_value());
        EXPECT_EQ(program.gameDraws(), fixtures::SixOf20Draws());
        confirm(kept ? base::Status{} : base::Status::Failure("the browser's storage is full"));

        ASSERT_TRUE(outcome.has_value());
        EXPECT_EQ(outcome->Ok(), kept);
        EXPECT_FALSE(program.SavePending());
        // Memory and file must end alike: with the added draw if kept, with the draws from before
        // if refused.
        const archive::GameDraws expected = kept ? changed : fixtures::SixOf20Draws();
        EXPECT_EQ(program.gameDraws(), expected);
        EXPECT_EQ(*archive::LoadGameDraws(dir, fixtures::SixOf20()), expected);
        fs::remove_all(dir);
    }
}

// The 6/49 game's changed draws go to archive.bin as Data Entry's saves do: a corrected newest
// draw and a new one give the archive that WithChangedDraw and WithNextDraw give.
TEST(ProgramGameTest, The649GamesDrawsAreSavedAsItsArchive) {
    const fs::path dir = testing_support::MakeTempFolder("sortilex-program-classic-save");
    archive::ArchiveStore store(dir);
    platform::Desktop desktop;
    archive::DrawArchive shipped = archive::DrawArchive::Shipped();
    shipped.BuildFourYearTable();
    // The program and the expected archive below start from the same copy, so the whole archives
    // can be compared.
    shell::Program program(desktop, shipped, &store);

    archive::GameDraws changed(archive::ClassicGame());
    // Copies indexes 0 to 451 and leaves out the newest draw, 452, which is appended again on its
    // own date with corrected numbers. With the added one this makes 454 draws.
    for (int i = 0; i < 452; ++i) changed.Append(program.gameDraws().DateOf(i), program.gameDraws().Numbers(i), {});
    const std::array<std::uint8_t, 6> corrected{1, 2, 3, 4, 5, 6}, added{7, 14, 21, 28, 35, 42};
    changed.Append(archive::Date{1997, 1, 4}, corrected, {});
    changed.Append(archive::Date{1997, 1, 11}, added, {});
    ASSERT_TRUE(program.SaveGameDraws(changed).Ok());

    // The correction comes first and the new draw second, because 452 is the index of the newest
    // draw before one is added.
    const archive::DrawArchive expected =
        *archive::WithNextDraw(archive::WithChangedDraw(shipped, 208, 452, {1, 2, 3, 4, 5, 6}), {7, 14, 21, 28, 35, 42});
    EXPECT_EQ(program.archive(), expected);
    EXPECT_EQ(store.Load().archive, expected);
    EXPECT_EQ(program.gameDraws(), changed);

    // A draw off the calendar, and one older than four years, are refused and change nothing.
    archive::GameDraws offCalendar = changed;
    // Four days after the last draw, a Wednesday, while this game's draws lie a week apart on
    // Saturdays.
    offCalendar.Append(archive::Date{1997, 1, 15}, added, {});
    archive::GameDraws tooOld(archive::ClassicGame());
    // Just index 10 differs from the saved draws. It lies 443 draws before the newest, more than
    // eight years at one a week.
    for (int i = 0; i < changed.size(); ++i)
        tooOld.Append(changed.DateOf(i), i == 10 ? std::span<const std::uint8_t>(corrected) : changed.Numbers(i), {});
    for (const archive::GameDraws& refused : {offCalendar, tooOld}) {
        EXPECT_FALSE(program.SaveGameDraws(refused).Ok());
        EXPECT_EQ(program.archive(), expected);
    }
    fs::remove_all(dir);
}

}  // namespace
