// `report` and `export` with --game: the game's tables and draws from its file, the 6/49 game
// unless told, and what is said when the game is unknown, holds nothing or cannot be read.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "archive/GameStore.h"
#include "tests/archive/ArchiveFixtures.h"
#include "tests/support/CommandLine.h"
#include "tests/support/RecordFixture.h"

namespace {

namespace fs = std::filesystem;

using testing_support::Outcome;
using testing_support::Sortilex;

// Runs report and export as a user would, through the command line, and compares exit code, output
// and error text. Tests that need draws first import the full record, or a few lines, into a data
// folder below their own temporary folder, and later runs read it back through the --data-dir
// option that Run adds. Exit code 2 marks a request that is itself wrong, and 1 a well-formed one
// for a game that has no draws or an unreadable file. Failed runs must also print nothing on
// standard output.
const archive::Game& Lotto() { return *archive::FindBuiltInGame("florida-lotto"); }

// Cuts at a carriage return or a line feed, so it serves the CSV output, whose lines end in both,
// as well as the plain text. Without a line end the search gives npos and substr returns the whole
// text.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

class GameReportCommandTest : public archive::testing::TempFolderTest {
protected:
    // Gives the path without making the folder, so a test can check that a run did not create it.
    fs::path Data() const { return root() / "data"; }
    // Takes the arguments by value because the data folder is appended to them. The option thus
    // comes last, after whatever the test passes.
    Outcome Run(std::vector<std::string> args, const std::string& input = "") {
        args.insert(args.end(), {"--data-dir", Data().string()});
        return Sortilex(args, input);
    }
    void ImportTheRecord() {
        const fs::path record = root() / "record.txt";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the import opens it.
        std::ofstream(record, std::ios::binary) << fixtures::RecordText(fixtures::FullRecord());
        const Outcome imported = Run({"import", record.string()});
        // ASSERT returns from this helper alone. The calling test goes on after a failed import,
        // and its own checks then fail as well.
        ASSERT_EQ(imported.exitCode, 0) << imported.err;
    }
};

TEST_F(GameReportCommandTest, AGameThatHoldsNoDrawPrintsNothing) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"report", "frequency", "--game", "florida-lotto"}, {"export", "--game", "florida-lotto"}}) {
        const Outcome run = Run(args);
        EXPECT_EQ(run.exitCode, 1) << args[0];
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "sortilex: Florida Lotto holds no draw yet: sortilex import FILE adds them (the published "
                           "record, or a CSV or lines with --game florida-lotto). Nothing was printed.\n");
    }
    // Neither command may create the data folder just by looking for draws in it.
    EXPECT_FALSE(fs::exists(Data()));
}

TEST_F(GameReportCommandTest, AnUnknownGameOrANumberOutsideTheGameIsRefused) {
    const Outcome unknown = Run({"report", "draws", "--game", "powerball"});
    EXPECT_EQ(unknown.exitCode, 2);
    // The whole error text is compared: the list of known games stands in place of the pointer to
    // the help that the option errors below end with.
    EXPECT_EQ(unknown.err, "sortilex: there is no game 'powerball'; the games are florida-lotto-6-49, florida-lotto, "
                           "florida-lotto-double-play\n");
    EXPECT_EQ(Run({"export", "--game=powerball"}).exitCode, 2);

    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // The numbers tried lie one past the pool: 54 for the two 53-number games, 50 for the 49
    // numbers used without --game. The second case gives --number before --game and still gets the
    // limit of 53, so the number must be judged once the game is known, not as it is read. The
    // options are tried both as two arguments and joined with an equals sign.
    for (const Case& c : {
             Case{{"report", "regression", "--game", "florida-lotto", "--number", "54"},
                  "sortilex: --number needs a whole number from 1 to 53, not '54'\n"},
             Case{{"report", "regression", "--number=54", "--game=florida-lotto-double-play"},
                  "sortilex: --number needs a whole number from 1 to 53, not '54'\n"},
             Case{{"report", "regression", "--number", "50"}, "sortilex: --number needs a whole number from 1 to 49, not '50'\n"},
             Case{{"report", "skipping", "--game", "florida-lotto", "--period", "7"},
                  "sortilex: --period needs 1 to 5 (4 years, 2 years, 1 year, 6 months, 3 months) or 6 (since the "
                  "oldest held draw), not '7'\n"},
             Case{{"report", "frequency", "--game="}, "sortilex: --game needs a game's id\n"},
         }) {
        const Outcome run = Run(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.says;
        EXPECT_EQ(run.out, "");
        // FirstLine drops the line end that the expected texts carry, so it is put back before
        // comparing.
        EXPECT_EQ(FirstLine(run.err) + "\n", c.says);
        EXPECT_TRUE(run.err.ends_with("\nsee sortilex --help\n")) << run.err;
    }
    // Called without Run, which would append --data-dir and so leave --game no longer the last
    // argument.
    const Outcome noGame = Sortilex({"export", "--game"});
    EXPECT_EQ(noGame.exitCode, 2);
    EXPECT_EQ(FirstLine(noGame.err), "sortilex: --game needs a value");
}

TEST_F(GameReportCommandTest, TheRecordsGamesReportWithTheirOwnNumbersAndPeriods) {
    ImportTheRecord();
    const Outcome frequency = Run({"report", "frequency", "--game", "florida-lotto", "--csv"});
    ASSERT_EQ(frequency.exitCode, 0) << frequency.err;
    // The last column is named after the date of the game's first draw, so it differs from the
    // 6/49 header checked further down.
    EXPECT_EQ(FirstLine(frequency.out),
              "number,past_4_years,past_2_years,past_year,past_6_months,past_3_months,since_1999_10_27");
    // The line end in front ties the match to the start of a row; a bare "53," could also be found
    // among the counts.
    EXPECT_NE(frequency.out.find("\r\n53,"), std::string::npos);  // numbers 1..53
    EXPECT_EQ(frequency.out.find("\r\n54,"), std::string::npos);

    const Outcome text = Run({"report", "frequency", "--game", "florida-lotto"});
    EXPECT_EQ(FirstLine(text.out), "Frequency Analyzer of Florida Lotto: times each number was drawn in each period "
                                   "(2648 draws, 1999-10-27 to 2025-03-08)");

    const Outcome regression = Run({"report", "regression", "--game", "florida-lotto", "--number", "53", "--csv"});
    ASSERT_EQ(regression.exitCode, 0) << regression.err;
    // 6 / 53 = 0.11320..., shown as 11.32%. The 6/49 game would give 12.24%, so a chance taken
    // from the wrong pool shows here.
    EXPECT_NE(regression.out.find(",11.32%\r\n"), std::string::npos) << regression.out;  // 6 of 53

    // The Double Play holds 403 draws, fewer than the 416 of four years twice a week.
    const Outcome overdue = Run({"report", "overdue", "--game", "florida-lotto-double-play"});
    // Four years of 52 weeks with two draws a week make 4 * 52 * 2 = 416. Holding fewer is no
    // error: the run succeeds and its heading says how many draws the ratings rest on.
    ASSERT_EQ(overdue.exitCode, 0) << overdue.err;
    EXPECT_EQ(FirstLine(overdue.out), "'OVERDUE' Chart of Florida Lotto Double Play: every number rated 0 (hot) to 10 "
                                      "(cold) over the past 4 years (to 2025-03-08); only 403 draws are held, fewer "
                                      "than the 416 of 4 years: the ratings take all 403");

    // Without --game, and with the 6/49 game's id, the 6/49 game as always.
    const Outcome classic = Run({"report", "frequency", "--csv"});
    EXPECT_EQ(FirstLine(classic.out),
              "number,past_4_years,past_2_years,past_year,past_6_months,past_3_months,since_1988_05_07");
    // The whole output is compared here, not just the header, so naming the default game must
    // change nothing at all.
    EXPECT_EQ(Run({"report", "frequency", "--csv", "--game", "florida-lotto-6-49"}).out, classic.out);
    EXPECT_EQ(Run({"export", "--game", "florida-lotto-6-49"}).out, Run({"export"}).out);
}

TEST_F(GameReportCommandTest, ExportOfAGameImportsBackIntoAnotherFolder) {
    ImportTheRecord();
    const Outcome exported = Run({"export", "--game", "florida-lotto"});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_EQ(FirstLine(exported.out), "1999-10-27  8 10 36 45 50 51");

    const fs::path other = root() / "other";
    // The dash makes the import read standard input, which is given the text just exported.
    const Outcome imported = Sortilex({"import", "-", "--game", "florida-lotto", "--data-dir", other.string()}, exported.out);
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(imported.out, "Florida Lotto: imported 2648 draws (1999-10-27 to 2025-03-08); 0 already held and the "
                            "same; 0 scheduled dates with no draw.\n");
    const base::Result<archive::GameDraws> there = archive::LoadGameDraws(other, Lotto());
    ASSERT_TRUE(there.Ok()) << there.Error();
    // The draws are compared with those built straight from the record's rows. Comparing the two
    // exports alone would miss a fault that export and import share.
    EXPECT_EQ(*there, fixtures::RecordDrawsOf(fixtures::FullRecord(), Lotto()));
    EXPECT_EQ(Sortilex({"export", "--game", "florida-lotto", "--data-dir", other.string()}).out, exported.out);
}

TEST_F(GameReportCommandTest, AGameOfOnesOwnWithAnExtraNumberReportsAndExportsIt) {
    // Kept without a data folder so that the same command can add the game to a second folder at
    // the end of the test.
    const std::vector<std::string> add = {"game", "add", "five-of-35", "--name", "Five of 35", "--pool", "35",
                                          "--picks", "5", "--days", "tue,fri", "--extra", "1", "--extra-pool", "10"};
    ASSERT_EQ(Run(add).exitCode, 0);
    // Tuesday January 2 and Friday January 5, 2024.
    const std::string lines = "2024-01-02 3 1 35 20 7 + 10\n2024-01-05 2 4 6 8 10 + 1\n";
    // The first line gives its numbers out of order, 3 1 35 20 7. The report and the export below
    // must both show them as 1 3 7 20 35, with the extra number 10 kept apart and not sorted in
    // among them.
    const Outcome imported = Run({"import", "-", "--game", "five-of-35"}, lines);
    ASSERT_EQ(imported.exitCode, 0) << imported.err;

    const Outcome draws = Run({"report", "draws", "--game", "five-of-35", "--csv"});
    ASSERT_EQ(draws.exitCode, 0) << draws.err;
    EXPECT_EQ(draws.out, "date,n1,n2,n3,n4,n5,e1\r\n2024-01-02,1,3,7,20,35,10\r\n2024-01-05,2,4,6,8,10,1\r\n");
    const Outcome regression = Run({"report", "regression", "--game", "five-of-35", "--number", "35", "--csv"});
    ASSERT_EQ(regression.exitCode, 0) << regression.err;
    // 5 / 35 = 0.14285..., shown as 14.29%. The extra number has its own pool and does not count;
    // 6 of 35 would give 17.14%.
    EXPECT_NE(regression.out.find(",14.29%\r\n"), std::string::npos) << regression.out;  // 5 of 35
    const Outcome tooHigh = Run({"report", "regression", "--game", "five-of-35", "--number", "36"});
    EXPECT_EQ(tooHigh.exitCode, 2);
    // The message names the game, and the text ends there without the pointer to the help that the
    // built-in games' limits come with.
    EXPECT_EQ(tooHigh.err, "sortilex: --number needs a whole number from 1 to 35 for Five of 35, not '36'\n");

    const Outcome exported = Run({"export", "--game", "five-of-35"});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_EQ(exported.out, "2024-01-02  1  3  7 20 35 + 10\n2024-01-05  2  4  6  8 10 +  1\n");
    // Read back into another data folder that knows the game.
    const fs::path other = root() / "other";
    // An export holds draws but not the game's pool, picks or days, so the other folder must be
    // given the game before it can take them.
    std::vector<std::string> addThere = add;
    addThere.insert(addThere.end(), {"--data-dir", other.string()});
    ASSERT_EQ(Sortilex(addThere).exitCode, 0);
    ASSERT_EQ(Sortilex({"import", "-", "--game", "five-of-35", "--data-dir", other.string()}, exported.out).exitCode, 0);
    EXPECT_EQ(Sortilex({"export", "--game", "five-of-35", "--data-dir", other.string()}).out, exported.out);
}

TEST_F(GameReportCommandTest, ADamagedGameFileIsSaidAndLeftAsItIs) {
    ImportTheRecord();
    const fs::path file = archive::GameDrawsPath(Data(), Lotto());
    std::vector<std::uint8_t> bytes = ReadBytes(file);
    // 0x55 flips four bits of one byte. A single flipped bit would not do, because a draws file
    // can have one wrong bit set right when it is read.
    bytes[bytes.size() / 2] ^= 0x55;
    // Opening the file for output empties it first, so the changed bytes replace the old content,
    // and the stream is closed before the runs below.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"report", "trend", "--game", "florida-lotto"}, {"export", "--game", "florida-lotto"}}) {
        const Outcome run = Run(args);
        EXPECT_EQ(run.exitCode, 1) << args[0];
        EXPECT_EQ(run.out, "");
        // The message must name the damaged file, so the user can tell which one to look at.
        EXPECT_NE(run.err.find(file.filename().string()), std::string::npos) << run.err;
        EXPECT_TRUE(run.err.ends_with(" Nothing was printed.\n")) << run.err;
    }
    // Report and export only read: the damaged file is neither repaired on disk nor moved aside.
    EXPECT_EQ(ReadBytes(file), bytes);
    // The draws of another game lie in a file of their own and must stay readable.
    EXPECT_EQ(Run({"report", "draws", "--game", "florida-lotto-double-play"}).exitCode, 0);  // the others are sound
}

}  // namespace
