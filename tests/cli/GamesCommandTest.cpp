// Games of one's own: game add refuses what cannot be held and changes nothing then, games lists
// every game with the draws it holds, and import --game files draws under an added game.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "archive/GameBook.h"
#include "tests/archive/ArchiveFixtures.h"
#include "tests/support/CommandLine.h"
#include "tests/support/RecordFixture.h"

namespace {

namespace fs = std::filesystem;

using testing_support::Outcome;
using testing_support::Sortilex;

// Adds games through the command line and checks what the data folder holds afterwards, byte for
// byte. The tests take a snapshot of the folder, run a command that must be refused or must only
// look, and compare with a second snapshot. The others follow an added game through import and
// listing, next to the built-in games. Files needs the data folder to exist, so each test first
// adds a game, which creates it.
class GamesCommandTest : public archive::testing::TempFolderTest {
protected:
    fs::path Data() const { return root() / "data"; }
    Outcome Run(std::vector<std::string> args) {
        args.insert(args.end(), {"--data-dir", Data().string()});
        return Sortilex(args);
    }
    // Puts the command in front, and Run puts the data folder behind, so a case lists just the id
    // and the options of its game.
    Outcome Add(std::vector<std::string> args) {
        args.insert(args.begin(), {"game", "add"});
        return Run(args);
    }
    fs::path Write(const std::string& name, const std::string& text) const {
        std::ofstream(root() / name, std::ios::binary) << text;
        return root() / name;
    }
    // Gives the name and content of what lies in the folder, so comparing two results shows a file
    // that was added, removed, renamed or changed.
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> Files() const {
        std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(Data()))
            files.emplace_back(entry.path().filename().string(), ReadBytes(entry.path()));
        // A directory is listed in no fixed order; without the sort, two snapshots of the same
        // files could differ.
        std::sort(files.begin(), files.end());
        return files;
    }
};

TEST_F(GamesCommandTest, RefusalsSayWhyAndLeaveEveryFileAsItWas) {
    // This game is there for two reasons: its id must be found taken in the last case, and its
    // files give the snapshot something to protect.
    ASSERT_EQ(Add({"six-of-20", "--name", "Six of 20", "--pool", "20", "--picks", "6", "--days", "wed,sat"}).exitCode, 0);
    const auto before = Files();
    // The numeric cases sit just outside a limit, 9 and 91 for the pool, 2 and 9 for the picks, 3
    // for the extras, while their other values are acceptable, so that the reason given can only
    // be the one expected. "eight" uses the allowed 8 picks to get as far as the extras. "noday"
    // puts a good day before the bad one: one unknown day refuses the whole list.
    const struct {
        std::vector<std::string> args;
        std::string reason;
    } cases[] = {
        {{"big", "--name", "Big", "--pool", "91", "--picks", "6", "--days", "sat"},
         "the pool must be 10 to 90 numbers, not 91"},
        {{"small", "--name", "Small", "--pool", "9", "--picks", "3", "--days", "sat"},
         "the pool must be 10 to 90 numbers, not 9"},
        {{"two", "--name", "Two", "--pool", "40", "--picks", "2", "--days", "sat"},
         "a draw must hold 3 to 8 numbers, not 2"},
        {{"nine", "--name", "Nine", "--pool", "40", "--picks", "9", "--days", "sat"},
         "a draw must hold 3 to 8 numbers, not 9"},
        {{"all", "--name", "All", "--pool", "10", "--picks", "10", "--days", "sat"},
         "a draw must hold 3 to 8 numbers, not 10"},
        {{"eight", "--name", "Eight", "--pool", "10", "--picks", "8", "--days", "sat", "--extra", "3", "--extra-pool",
          "20"},
         "a draw may hold 0 to 2 extra numbers, not 3"},
        {{"odd", "--name", "Odd", "--pool", "4x", "--picks", "6", "--days", "sat"},
         "--pool needs a whole number, not '4x'"},
        {{"noday", "--name", "No day", "--pool", "40", "--picks", "6", "--days", "sat,funday"}, "--days: "},
        {{"Upper", "--name", "Upper", "--pool", "40", "--picks", "6", "--days", "sat"},
         "the game id 'Upper' must be 1 to 40 lower-case letters, digits or '-', starting with a letter"},
        {{"comma", "--name", "A, B", "--pool", "40", "--picks", "6", "--days", "sat"},
         "the game's name must be 1 to 60 characters, without commas, quotes or tabs"},
        {{"florida-lotto", "--name", "Mine", "--pool", "40", "--picks", "6", "--days", "sat"},
         "the game id 'florida-lotto' is taken by Florida Lotto"},
        {{"six-of-20", "--name", "Again", "--pool", "40", "--picks", "6", "--days", "sat"},
         "the game id 'six-of-20' is taken by Six of 20"},
    };
    for (const auto& c : cases) {
        const Outcome refused = Add(c.args);
        EXPECT_EQ(refused.exitCode, 2) << c.args[0];
        // Searched for and not compared whole, as the message has more around the reason; for
        // "noday" just the option's name is expected.
        EXPECT_NE(refused.err.find(c.reason), std::string::npos) << c.args[0] << ": " << refused.err;
        EXPECT_NE(refused.err.find("(no game was added)"), std::string::npos) << refused.err;
        // Compared inside the loop, so a refusal that wrote something is reported under the id
        // that caused it.
        EXPECT_EQ(Files(), before) << c.args[0];
    }
}

TEST_F(GamesCommandTest, ListsEveryGameWithItsHeldDraws) {
    // Days may be written in full and in capitals; the listing below shows them in the short form,
    // "wed,sat".
    ASSERT_EQ(Add({"six-of-20", "--name", "Six of 20", "--pool", "20", "--picks", "6", "--days", "Wednesday,SAT"}).exitCode,
              0);
    ASSERT_EQ(Add({"bonus-40", "--name", "Bonus 40", "--pool", "40", "--picks", "5", "--days", "mon", "--extra", "1",
                   "--extra-pool", "10"})
                  .exitCode,
              0);
    // Newest first, as lotteries publish them: 2024-01-03 is a Wednesday, 2024-01-06 a Saturday.
    const fs::path csv = Write("six.csv",
                               "Draw Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6\n"
                               "01/10/2024,2,4,6,8,10,12\n"
                               "01/06/2024,7,8,9,10,11,20\n"
                               "01/03/2024,1,2,3,4,5,6\n");
    // The file's dates are month first and run newest to oldest. 01/10/2024 is January 10, a
    // Wednesday, so the listing must show 2024-01-03 as the first draw and 2024-01-10 as the
    // newest.
    const Outcome imported = Run({"import", csv.string(), "--game", "six-of-20"});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    const fs::path record = Write("record.txt", fixtures::RecordText(fixtures::FullRecord()));
    // Without --game the record fills the three built-in games in one run, which gives them the
    // counts listed below.
    ASSERT_EQ(Run({"import", record.string()}).exitCode, 0);

    // Each game's source: the lottery's record for the Florida games, or the one set.
    const Outcome set = Run({"game", "set", "six-of-20", "--source", "https://example.org/six.csv"});
    // The source is set after the draws were imported; the listing must show both.
    ASSERT_EQ(set.exitCode, 0) << set.err;
    EXPECT_EQ(set.out, "The record of Six of 20 (six-of-20) is downloaded from https://example.org/six.csv\n");
    const Outcome listed = Run({"games", "--csv"});
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    const std::string florida = "https://files.floridalottery.com/exptkt/l6.pdf";
    // The built-in games come first, then the added ones in the order they were added, not by
    // name: six-of-20 before bonus-40. Days with a comma in them are quoted, or the row would gain
    // a column. A game without draws has a count of 0 and leaves first, newest and, with none set,
    // source empty.
    EXPECT_EQ(listed.out,
              "id,name,pool,picks,days,draws,first,newest,source\r\n"
              "florida-lotto-6-49,Florida Lotto 6/49,49,6,sat,599,1988-05-07,1999-10-23," + florida + "\r\n"
              "florida-lotto,Florida Lotto,53,6,\"wed,sat\",2648,1999-10-27,2025-03-08," + florida + "\r\n"
              "florida-lotto-double-play,Florida Lotto Double Play,53,6,\"wed,sat\",403,2021-05-01,2025-03-08," +
                  florida + "\r\n"
              "six-of-20,Six of 20,20,6,\"wed,sat\",3,2024-01-03,2024-01-10,https://example.org/six.csv\r\n"
              "bonus-40,Bonus 40,40,5,mon,0,,,\r\n");
    const Outcome text = Run({"games"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    // The spaces are part of the check: they are the padding that lines up the columns of the text
    // listing.
    EXPECT_NE(text.out.find("bonus-40                   Bonus 40                     40      5  mon          0\n"),
              std::string::npos)
        << text.out;
}

TEST_F(GamesCommandTest, ADamagedListOfGamesIsSaidAndKept) {
    ASSERT_EQ(Add({"six-of-20", "--name", "Six of 20", "--pool", "20", "--picks", "6", "--days", "sat"}).exitCode, 0);
    const fs::path book = archive::GameBookPath(Data());
    std::vector<std::uint8_t> bytes = ReadBytes(book);
    // One flipped bit in the middle is enough; the list of games must then be refused, not read as
    // far as it goes.
    bytes[bytes.size() / 2] ^= 0x01;
    std::ofstream(book, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    // Taken after the damage, so it is the damaged list that has to survive both commands.
    const auto before = Files();
    // One command only reads the list and the other would rewrite it. An add that went ahead would
    // replace the unreadable list with a new one and lose the games in it.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"games"},
          {"game", "add", "other", "--name", "Other", "--pool", "20", "--picks", "6", "--days", "sat"}}) {
        const Outcome run = Run(args);
        // The command itself is well formed, so the code is 1 and not the 2 of a refused game.
        EXPECT_EQ(run.exitCode, 1) << args[0];
        EXPECT_NE(run.err.find(book.string()), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("damaged"), std::string::npos) << run.err;
        EXPECT_EQ(Files(), before);
    }
}

TEST_F(GamesCommandTest, AnImportKeepsADamagedFileOfDrawsAsideAndADryRunMovesNothing) {
    ASSERT_EQ(Add({"six-of-20", "--name", "Six of 20", "--pool", "20", "--picks", "6", "--days", "sat"}).exitCode, 0);
    // The draws of an added game lie in a file named after its id.
    const fs::path draws = Data() / "six-of-20.draws";
    const std::vector<std::uint8_t> damaged = {'S', 'X', 'G', 'D', 1, 0, 6};
    // The length is written out and must match the seven bytes of the array above.
    std::ofstream(draws, std::ios::binary).write(reinterpret_cast<const char*>(damaged.data()), 7);
    // 2024-01-06 is a Saturday.
    const fs::path csv = Write("six.csv", "Draw Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6\n2024-01-06,1,2,3,4,5,6\n");

    const auto before = Files();
    const Outcome dry = Run({"import", csv.string(), "--game", "six-of-20", "--dry-run"});
    // A dry run may not move the file out of the way, so it stops and names it, where the real
    // import below goes on.
    EXPECT_EQ(dry.exitCode, 1);
    EXPECT_NE(dry.err.find(draws.string()), std::string::npos) << dry.err;
    EXPECT_EQ(Files(), before);

    const Outcome imported = Run({"import", csv.string(), "--game", "six-of-20"});
    // The damage is reported on the error stream, yet the import counts as a success because the
    // new draws were saved.
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_NE(imported.err.find("are damaged"), std::string::npos) << imported.err;
    std::vector<std::string> aside;
    for (const auto& [name, bytes] : Files())
        if (name.starts_with("six-of-20.draws.damaged-")) {
            aside.push_back(name);
            // The old content must be kept exactly as it was under the new name, not repaired or
            // cut.
            EXPECT_EQ(bytes, damaged);
        }
    // Exactly one copy is set aside; the vector also gives the message check below the full name
    // to look for.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(imported.err.find((Data() / aside[0]).string()), std::string::npos) << imported.err;
    const Outcome listed = Run({"games", "--csv"});
    // The count of 1 is the CSV's single draw: nothing was taken over from the damaged file.
    EXPECT_NE(listed.out.find("six-of-20,Six of 20,20,6,sat,1,2024-01-06,2024-01-06,\r\n"), std::string::npos) << listed.out;
}

}  // namespace
