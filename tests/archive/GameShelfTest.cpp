/*
 * Checks a shelf of games loaded from a folder on disk, and what it does with files it cannot use.
 * Each test makes its own temporary folder, puts files there, loads a shelf from it and then looks
 * at three things: the draws held, the notices gathered and the files left. Load reports trouble
 * through the notices vector and still returns a shelf, so the tests check both together. The
 * folder is removed on a test's last line, so an ASSERT that stops a test early leaves its folder
 * behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../support/TempFolder.h"
#include "archive/GameBook.h"
#include "archive/GameShelf.h"
#include "archive/GameStore.h"

namespace {

namespace fs = std::filesystem;

// The pointer is dereferenced unchecked, so the id must be that of a built-in game.
const archive::Game& FloridaLotto() { return *archive::FindBuiltInGame("florida-lotto"); }

// October 27 and 30, 1999 are a Wednesday and the Saturday after it, two draw dates in a row. The
// empty last argument of Append says that the game draws no extra numbers.
archive::GameDraws TwoDraws() {
    archive::GameDraws draws(FloridaLotto());
    const std::array<std::uint8_t, 6> a{3, 9, 21, 33, 40, 52}, b{1, 2, 3, 4, 5, 53};
    draws.Append({1999, 10, 27}, a, {});
    draws.Append({1999, 10, 30}, b, {});
    return draws;
}

TEST(GameShelfTest, LoadsEveryKnownGameAndItsDraws) {
    const fs::path dir = testing_support::MakeTempFolder("sortilex-shelf-load");
    ASSERT_TRUE(archive::SaveGameDraws(dir, FloridaLotto(), TwoDraws()).Ok());
    std::vector<std::string> notices;
    const archive::GameShelf shelf = archive::GameShelf::Load(dir, "", notices);
    EXPECT_TRUE(notices.empty());
    ASSERT_EQ(shelf.Games().size(), 3u);
    EXPECT_EQ(shelf.Draws(FloridaLotto()), TwoDraws());
    // No file was saved for this game, which gives an empty list of draws and no notice.
    EXPECT_TRUE(shelf.Draws(*shelf.Find("florida-lotto-double-play")).empty());
    EXPECT_EQ(shelf.Find("six-of-20"), nullptr);
    fs::remove_all(dir);
}

// A damaged file: moved aside by the copy that may write (which then saves a new one), left in
// place by a read-only copy, which saves nothing.
TEST(GameShelfTest, ADamagedFileIsKeptAsideOnlyByACopyThatMayWrite) {
    for (const bool mayWrite : {true, false}) {
        SCOPED_TRACE(mayWrite ? "may write" : "read-only");
        const fs::path dir = testing_support::MakeTempFolder("sortilex-shelf-damaged");
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before Load reads it.
        std::ofstream(dir / "florida-lotto.draws") << "not a file of draws";
        std::vector<std::string> notices;
        // The second argument carries the reason why this copy may not write.
        archive::GameShelf shelf =
            archive::GameShelf::Load(dir, mayWrite ? "" : "the lock file cannot be written", notices);
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_NE(notices[0].find("florida-lotto.draws"), std::string::npos) << notices[0];
        EXPECT_TRUE(shelf.Draws(FloridaLotto()).empty());
        EXPECT_EQ(fs::exists(dir / "florida-lotto.draws"), !mayWrite);
        // When writing is allowed, the name is free by now because Load moved the damaged file
        // away. When it is not, Save must fail and leave the draws held in memory as they were,
        // hence the size of 0 below.
        const archive::GameShelf::Written saved = shelf.Save(FloridaLotto(), TwoDraws());
        EXPECT_EQ(saved.Ok(), mayWrite) << (saved.Ok() ? "" : saved.Error());
        EXPECT_EQ(shelf.Draws(FloridaLotto()).size(), mayWrite ? 2 : 0);
        if (!mayWrite) {
            EXPECT_NE(saved.Error().find("florida-lotto.draws"), std::string::npos) << saved.Error();
            std::ifstream kept(dir / "florida-lotto.draws");
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not a file of draws");
        }
        fs::remove_all(dir);
    }
}

TEST(GameShelfTest, AGameBookThatCannotBeUsedLeavesTheBuiltInGames) {
    const fs::path dir = testing_support::MakeTempFolder("sortilex-shelf-book");
    // The first line has the form of a header and the second is no game, so the book as a whole is
    // refused with one notice.
    std::ofstream(archive::GameBookPath(dir)) << "sortilex-games 1\nnonsense\n";
    std::vector<std::string> notices;
    const archive::GameShelf shelf = archive::GameShelf::Load(dir, "", notices);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("Only the built-in games are shown."), std::string::npos) << notices[0];
    EXPECT_EQ(shelf.Games().size(), 3u);
    fs::remove_all(dir);
}

}  // namespace
