// Import into every game at once: the record's three games, a game chosen with --game, and games
// of one's own from the CSV files lotteries publish. Each lands in its own file, a second import
// adds nothing, and a refusal leaves every file as it was.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "archive/ArchiveStore.h"
#include "archive/DrawArchive.h"
#include "archive/DrawFileLine.h"
#include "archive/GameStore.h"
#include "session/Import.h"
#include "tests/archive/ArchiveFixtures.h"
#include "tests/support/CommandLine.h"
#include "tests/support/FixtureGames.h"
#include "tests/support/RecordFixture.h"

namespace {

namespace fs = std::filesystem;

using testing_support::Outcome;
using testing_support::Sortilex;

// Imports the lottery's record, CSV files and plain lines, then compares the summary, the draws
// read back from the data folder and the bytes of its files. The fixture builds input from the
// same rows that the expected draws are made from, so whole games can be compared. Refused and
// repeated imports are checked by a snapshot of the folder before and after. The built-in games go
// through the command line; games of one's own go through the import and save functions directly.
const archive::Game& Lotto() { return *archive::FindBuiltInGame("florida-lotto"); }
const archive::Game& DoublePlay() { return *archive::FindBuiltInGame("florida-lotto-double-play"); }

// Returns the path it was given, so a test can write a file and name it to the import in one
// expression. The stream is closed before the return.
fs::path Write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// The record as text, one row a line, with the rows for which drop is true left out.
std::string RecordTextWithout(const std::function<bool(const fixtures::RecordRow&)>& drop) {
    // A fresh copy of the rows, so dropping some does not touch the record that the expected draws
    // come from.
    std::vector<fixtures::RecordRow> rows = fixtures::FullRecord();
    std::erase_if(rows, drop);
    return fixtures::RecordText(rows);
}

// Replaces the text from the first match up to the end of its line. The line feed stays, so the
// lines below keep their numbers, which the expected messages rely on.
std::string ChangedRow(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    // EXPECT lets the function go on; with no match, replace then throws std::out_of_range, so the
    // test cannot pass on an unchanged record.
    EXPECT_NE(at, std::string::npos) << from;
    const std::size_t end = text.find('\n', at);
    return text.replace(at, end - at, to);
}

class ImportGamesTest : public archive::testing::TempFolderTest {
protected:
    fs::path Data() const { return root() / "data"; }
    // Puts the command first and the data folder last. No text is passed for standard input; a
    // test that needs some calls Sortilex itself.
    Outcome Import(std::vector<std::string> args) {
        args.insert(args.begin(), "import");
        args.insert(args.end(), {"--data-dir", Data().string()});
        return Sortilex(args);
    }
    archive::GameDraws Held(const archive::Game& game) const {
        const base::Result<archive::GameDraws> held = archive::LoadGameDraws(Data(), game);
        EXPECT_TRUE(held) << held.Error();
        // The check above does not stop the function, so a failed load gives an empty set of draws
        // here instead of reading a value that is not there.
        return held ? *held : archive::GameDraws(game);
    }
    // Every file of the data folder and its bytes.
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> Files() const {
        std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(Data()))
            files.emplace_back(entry.path().filename().string(), ReadBytes(entry.path()));
        // Directory order is not fixed, so the entries are sorted to make two snapshots
        // comparable.
        std::sort(files.begin(), files.end());
        return files;
    }
};

TEST_F(ImportGamesTest, TheRecordFillsItsThreeGamesThenAddsNothing) {
    const fs::path record = Write(root() / "record.txt", fixtures::RecordText(fixtures::FullRecord()));
    const Outcome imported = Import({record.string()});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    // The 6/49 game starts from the history the program comes with: 453 of its 599 draws are
    // already held, which leaves 146 to import. The two other games start empty and take what the
    // record has for them.
    EXPECT_EQ(imported.out,
              "Imported 146 draws (1997-01-11 to 1999-10-23); 453 already held and the same; 0 rows of other games "
              "skipped.\n"
              "Florida Lotto: imported 2648 draws (1999-10-27 to 2025-03-08); 0 already held and the same; 0 scheduled "
              "dates with no draw.\n"
              "Florida Lotto Double Play: imported 403 draws (2021-05-01 to 2025-03-08); 0 already held and the same; 0 "
              "scheduled dates with no draw.\n");
    // The summary gives counts and dates only; this compares the draws themselves with the
    // record's rows.
    EXPECT_EQ(Held(Lotto()), fixtures::RecordDrawsOf(fixtures::FullRecord(), Lotto()));
    EXPECT_EQ(Held(DoublePlay()), fixtures::RecordDrawsOf(fixtures::FullRecord(), DoublePlay()));

    const auto files = Files();
    const Outcome again = Import({record.string()});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.out,
              "Imported 0 draws; all 599 given are already held and the same; 0 rows of other games skipped.\n"
              "Florida Lotto: imported 0 draws; all 2648 given are already held and the same.\n"
              "Florida Lotto Double Play: imported 0 draws; all 403 given are already held and the same.\n");
    // Importing the same record again must leave the files the same to the byte, not merely hold
    // the same draws.
    EXPECT_EQ(Files(), files);
}

TEST_F(ImportGamesTest, ScheduledDatesWithNoDrawAreNamed) {
    // Drops whatever row has one of the two dates. Both lie before the Double Play's first draw in
    // May 2021, so only the Florida Lotto gets gaps: 2648 - 2 = 2646 draws.
    const auto missing = [](const fixtures::RecordRow& row) {
        return row.date == archive::Date{2001, 5, 2} || row.date == archive::Date{2003, 7, 19};
    };
    const Outcome imported = Import({"--dry-run", Write(root() / "gaps.txt", RecordTextWithout(missing)).string()});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    // The line feed in front makes sure that the summary line starts with the game's name.
    EXPECT_NE(imported.out.find("\nFlorida Lotto: would import 2646 draws (1999-10-27 to 2025-03-08); 0 already held "
                                "and the same; 2 scheduled dates with no draw (2001-05-02, 2003-07-19).\n"),
              std::string::npos)
        << imported.out;
    // A dry run reports what it would do and must not even create the data folder.
    EXPECT_FALSE(fs::exists(Data()));
}

// One bad record: the name labels the test, change turns the good record's text into the bad one,
// and says is a piece of the message expected.
struct Refusal {
    const char* name;
    std::function<std::string(const std::string& record)> change;
    const char* says;
};

// The first two cases break a rule of the game and are reported with the line they stand on. The
// last two are valid rows that disagree with a draw already held, so they depend on the test
// importing part of the record first; their message names the draw instead.
std::vector<Refusal> Refusals() {
    return {
        // The record runs newest first: its line 3 is the Florida Lotto's draw of Wednesday March 5, 2025.
        {"a Florida Lotto draw on a Thursday",
         [](const std::string& r) { return ChangedRow(r, "03/05/25", "03/06/25   1 - 2 - 3 - 4 - 5 - 6     LOTTO"); },
         ": line 3: Florida Lotto draws on Wednesdays and Saturdays; Thursday March 6, 2025 is not one of them."},
        {"a Florida Lotto number 54",
         [](const std::string& r) { return ChangedRow(r, "03/08/25", "03/08/25   1 - 2 - 3 - 4 - 5 - 54     LOTTO"); },
         ": line 1: The draw of \"03/08/25\": \"54\" is not a number from 1 to 53."},
        {"a held Double Play draw changed",
         [](const std::string& r) { return ChangedRow(r, "05/01/21", "05/01/21   1 - 2 - 3 - 4 - 5 - 6     LOTTO DP"); },
         "The Florida Lotto Double Play draw of Saturday May 1, 2021 is "},
        {"a held 6/49 draw changed",
         [](const std::string& r) { return ChangedRow(r, "10/23/99", "10/23/99   1 - 2 - 3 - 4 - 5 - 6"); },
         "The draw of Saturday October 23, 1999 is "},
    };
}

// WithParamInterface adds GetParam to a fixture that is already a test class, so the helpers above
// can be used for the parameterized test.
class ImportGamesRefusalTest : public ImportGamesTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ImportGamesRefusalTest, LeavesEveryFileAsItWas) {
    // The three games partly held: the record up to June 2021.
    const auto later = [](const fixtures::RecordRow& row) { return row.date.year * 100 + row.date.month > 202106; };
    // Year and month form one number: June 2021 is 2021 * 100 + 6 = 202106 and is kept, July gives
    // 202107 and is dropped. The Double Play's draw of May 1, 2021, which one case changes, is
    // therefore held.
    ASSERT_EQ(Import({Write(root() / "part.txt", RecordTextWithout(later)).string()}).exitCode, 0);
    ASSERT_FALSE(Held(DoublePlay()).empty());
    const auto files = Files();
    ASSERT_EQ(files.size(), 5u);  // archive.bin and its sums, the two games' files, the lock

    // Besides the one bad row, this record has years of draws that are not yet held. None of them
    // may be saved, not even those of the games without a fault.
    const fs::path file = Write(root() / "record.txt", GetParam().change(fixtures::RecordText(fixtures::FullRecord())));
    const Outcome run = Import({file.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
    // The message ends by saying that nothing was imported; the snapshot below checks that this is
    // true.
    EXPECT_TRUE(run.err.ends_with(" (nothing was imported)\n")) << run.err;
    EXPECT_EQ(Files(), files);
}

// GoogleTest accepts only letters, digits and underscores in a parameter's name, so the other
// characters are replaced: "a held 6/49 draw changed" becomes a_held_6_49_draw_changed. The names
// must also stay distinct after that.
INSTANTIATE_TEST_SUITE_P(Games, ImportGamesRefusalTest, ::testing::ValuesIn(Refusals()), [](const auto& param) {
    std::string name = param.param.name;
    // Goes through the copy by reference, so the characters are changed in place. The cast in the
    // check matters because isalnum is undefined for a negative char.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

TEST_F(ImportGamesTest, AChosenGameTakesTheCsvOrLinesAndTheRecordsRowsOfItsOwn) {
    // The Florida Lotto's first ten draws in the layout of a Winning Numbers CSV.
    const archive::GameDraws lotto = fixtures::RecordDrawsOf(fixtures::FullRecord(), Lotto());
    // Filled from the held form of the draws, with no extra numbers, since the CSV writer takes
    // its rows in the fixture's own type.
    std::vector<fixtures::GameDraw> first;
    for (int i = 0; i < 10; ++i)
        first.push_back({lotto.DateOf(i), std::vector<int>(lotto.Numbers(i).begin(), lotto.Numbers(i).end()), {}});
    const fs::path csv = Write(root() / "lotto.csv", fixtures::WinningNumbersCsv(first));
    const Outcome imported = Import({csv.string(), "--game", "florida-lotto"});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    // Two draws a week from Wednesday October 27 make the tenth fall on Saturday November 27, so
    // no scheduled date is missing.
    EXPECT_EQ(imported.out, "Florida Lotto: imported 10 draws (1999-10-27 to 1999-11-27); 0 already held and the same; "
                            "0 scheduled dates with no draw.\n");
    // Choosing a game must keep the import away from the 6/49 archive, which is not written even
    // in its starting state.
    EXPECT_FALSE(fs::exists(Data() / "archive.bin"));

    // The record's rows of the Florida Lotto alone; the others counted and skipped.
    const fs::path record = Write(root() / "record.txt", fixtures::RecordText(fixtures::FullRecord()));
    const Outcome rest = Import({"--game=florida-lotto", record.string()});
    ASSERT_EQ(rest.exitCode, 0) << rest.err;
    // 2648 - 10 = 2638 draws are new. The skipped rows are those of the two other games, 599 + 403
    // = 1002, and the dates in brackets span both.
    EXPECT_EQ(rest.out, "Florida Lotto: imported 2638 draws (1999-12-01 to 2025-03-08); 10 already held and the same; 0 "
                        "scheduled dates with no draw; 1002 rows of other games skipped (1988-05-07 to 2025-03-08).\n");
    // The ten draws from the CSV and the rest from the record must join into the same draws as the
    // record alone gives.
    EXPECT_EQ(Held(Lotto()), lotto);
    EXPECT_FALSE(fs::exists(Data() / "archive.bin"));
    EXPECT_FALSE(fs::exists(Data() / "florida-lotto-double-play.draws"));

    // Lines of our own for the Double Play; a draw not on its weekdays is refused.
    const Outcome lines = Import({"-", "--game", "florida-lotto-double-play"});
    // Standard input is empty here. That is reported as a file without draws of the game, not as
    // an error.
    EXPECT_EQ(lines.out, "Florida Lotto Double Play: imported 0 draws; the file holds no draw of the game.\n");
    const Outcome friday = Sortilex({"import", "-", "--game", "florida-lotto-double-play", "--data-dir", Data().string()},
                                    "2021-05-01 1 2 3 4 5 6\n2021-05-07 1 2 3 4 5 6\n");
    EXPECT_EQ(friday.exitCode, 1);
    // The first line is a valid Saturday draw; the Friday on the second refuses both. For lines
    // from standard input the message says so where a file's name would stand.
    EXPECT_EQ(friday.err, "sortilex: standard input: line 2: Florida Lotto Double Play draws on Wednesdays and "
                          "Saturdays; Friday May 7, 2021 is not one of them. (nothing was imported)\n");
}

TEST_F(ImportGamesTest, AnUnknownGameIsRefusedWithTheKnownOnes) {
    const Outcome unknown = Import({"-", "--game", "powerball"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.out, "");
    EXPECT_EQ(unknown.err, "sortilex: there is no game 'powerball'; the games are florida-lotto-6-49, florida-lotto, "
                           "florida-lotto-double-play\n");
    // The id is checked before anything is written, so the data folder does not come into being.
    EXPECT_FALSE(fs::exists(Data()));
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"export", "--game"}, {"import", "-", "--game"}, {"import", "-", "--game="}}) {
        // Run without --data-dir behind it, so that --game really is the last argument in the
        // first two cases. A missing value and an empty one both end with the pointer to the help,
        // unlike the unknown id above.
        const Outcome run = Sortilex(args);
        EXPECT_EQ(run.exitCode, 2) << args[0] << " " << args.back();
        EXPECT_TRUE(run.err.ends_with("\nsee sortilex --help\n")) << run.err;
    }
}

// Games of one's own, entered as `sortilex import --game ID` enters them (the command line knows
// only the built-in games): the file read, the rows entered, the files saved.
class OwnGamesTest : public ImportGamesTest {
protected:
    // The import is handed this list of games. It starts with the built-in ones, and the
    // constructor adds two from the fixtures before a test runs.
    std::vector<archive::Game> known = {archive::BuiltInGames().begin(), archive::BuiltInGames().end()};
    OwnGamesTest() {
        known.push_back(fixtures::FiveOf69PlusOne());
        known.push_back(fixtures::SixOf59());
    }
    // The summary lines, or the refusal.
    std::string ImportAs(const archive::Game& game, const fs::path& file) {
        // Reads the state of the data folder anew on each call, so a second import sees what the
        // first one saved.
        archive::ArchiveStore store(Data());
        const archive::ArchiveStore::Loaded loaded = store.Inspect();
        // The import wants a stream for standard input; it stays empty because these tests name a
        // file.
        std::istringstream noInput;
        // Looks up a game's held draws when asked for them, so the import can compare new rows
        // with what the folder has.
        const archive::HeldGameDraws held = [this](const archive::Game& g) { return archive::LoadGameDraws(Data(), g); };
        const base::Result<archive::GamesImport> imported =
            app::ImportGamesFrom(file.string(), noInput, loaded.archive, held, &game, known);
        // Nothing has been saved at this point, so a refusal returns with the files untouched. It
        // comes back as plain text, like the summary, and the tests compare one string either way.
        if (!imported) return imported.Error();
        app::ImportSaved saved;
        // Saving is a step of its own after the whole file was accepted, and a failure to save is
        // returned as text too.
        if (const base::Status done = app::SaveImport(store, "", *imported, saved); !done) return done.Error();
        std::string lines;
        for (const std::string& line : archive::GamesImportSummary(*imported, false)) lines += line + "\n";
        return lines;
    }
};

TEST_F(OwnGamesTest, LotteriesCsvFilesFillTheirGamesThenAddNothing) {
    // Pairs a game with the writer for its lottery's CSV layout and with one date to leave out,
    // which must come back in the summary as a scheduled date with no draw.
    struct Case {
        archive::Game game;
        std::function<std::string(const std::vector<fixtures::GameDraw>&)> csv;
        archive::Date skipped;  // a scheduled date without a draw
    };
    const Case cases[] = {
        {fixtures::FiveOf69PlusOne(), fixtures::WinningNumbersCsv, {2015, 10, 12}},
        {fixtures::SixOf59(), fixtures::BallColumnsCsv, {2015, 10, 17}},
    };
    // The import functions are called directly here, not through the command, so the folder is
    // made first.
    fs::create_directories(Data());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game.id);
        // Made without the skipped date, so the 119 draws span 120 scheduled dates.
        const std::vector<fixtures::GameDraw> draws = fixtures::MadeUpGameDraws(c.game, 119, {c.skipped});
        const fs::path file = Write(root() / (c.game.id + ".csv"), c.csv(draws));
        // front and back serve as the first and last date, which relies on the made-up draws
        // running from oldest to newest.
        EXPECT_EQ(ImportAs(c.game, file),
                  c.game.name + ": imported 119 draws (" + archive::IsoDateText(draws.front().date) + " to " +
                      archive::IsoDateText(draws.back().date) + "); 0 already held and the same; 1 scheduled date with "
                      "no draw (" + archive::IsoDateText(c.skipped) + ").\n");
        EXPECT_EQ(Held(c.game), fixtures::HeldDrawsOf(c.game, draws));

        const auto files = Files();
        // The same file again: the 119 draws count as held, and the gap is not reported a second
        // time.
        EXPECT_EQ(ImportAs(c.game, file), c.game.name + ": imported 0 draws; all 119 given are already held and the same.\n");
        EXPECT_EQ(Files(), files);

        // Two more draws, and a held one changed (the sixth oldest, on the CSV's line 121 - 5 + 1):
        // nothing is imported.
        std::vector<fixtures::GameDraw> changed = fixtures::MadeUpGameDraws(c.game, 121, {c.skipped});
        // Moves the extra number on by one and wraps at the end, so it stays in range and still
        // differs. With a pool of 10, 4 becomes 5 and 10 becomes 1. The row is thus valid in
        // itself and can be refused only because it differs from the held draw.
        changed[5].extras[0] = changed[5].extras[0] % c.game.extraPool + 1;
        const std::string refused = ImportAs(c.game, Write(root() / "changed.csv", c.csv(changed)));
        EXPECT_NE(refused.find(": line 117: The " + c.game.name + " draw of "), std::string::npos) << refused;
        // The two new draws are valid, but they must not be saved from a file that is refused.
        EXPECT_EQ(Files(), files);
    }
    // Checked after both games: games of one's own leave the 6/49 archive unwritten.
    EXPECT_FALSE(fs::exists(Data() / "archive.bin"));
}

}  // namespace
