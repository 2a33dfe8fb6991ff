/*
 * Checks that draws written as text can be read back into the archive, and that imported rows land
 * in the right game or are refused with a reason. The first tests run ExportDraws and ImportDraws
 * on a DrawArchive that mostly starts from the 453 shipped draws, so many expected rows and ring
 * slots follow from that count. The later ones parse text with ReadDrawText and pass the rows to
 * ApplyGameImport for one game or ApplyGamesImport for several. Summaries and refusals are largely
 * compared as whole sentences, so their wording is part of what is tested.
 */
#include "archive/Transfer.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "archive/Calendar.h"
#include "archive/DrawFileLine.h"
#include "archive/DrawText.h"
#include "tests/archive/ArchiveFixtures.h"
#include "tests/support/FixtureGames.h"

namespace archive {
namespace {

// Opened in binary mode so that line ends arrive as they stand in the file; the export is compared
// with this text byte for byte. A file that cannot be opened gives an empty string, which is why
// the export test first asserts that the text is not empty.
std::string ShippedFileText() {
    std::ifstream in(SORTILEX_SOURCE_DIR "/data/florida-lotto-1988-05-07-to-1997-01-04.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string IsoDateTextOf(int drawIndex) {
    const Date date = DrawDate(drawIndex);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(ExportDrawsTest, WritesTheShippedHistoryExactlyAsTheShippedFile) {
    const std::string shippedText = ShippedFileText();
    ASSERT_FALSE(shippedText.empty());
    EXPECT_EQ(ExportDraws(DrawArchive::Shipped()), shippedText);
}

TEST(ImportDrawsTest, TheShippedFileAddsNothing) {
    const base::Result<ImportOutcome> imported = ImportDraws(DrawArchive::Shipped(), ShippedFileText());
    ASSERT_TRUE(imported) << imported.Error();
    EXPECT_EQ(imported->added, 0);
    EXPECT_EQ(imported->archive, DrawArchive::Shipped());
}

TEST(ImportDrawsTest, ExportOfALongerArchiveRoundTripsOntoTheShippedHistory) {
    const std::vector<Draw> madeUp = testing::MadeUpDraws(300);
    DrawArchive longer = DrawArchive::Shipped();
    for (const Draw& draw : madeUp) ASSERT_TRUE(EnterNextDraw(longer, draw));
    // The export carries the 453 shipped draws as well as the 300 new ones. The import has to
    // recognise the shipped ones as held, so added is 300 and not 753.
    const base::Result<ImportOutcome> imported = ImportDraws(DrawArchive::Shipped(), ExportDraws(longer));
    ASSERT_TRUE(imported) << imported.Error();
    EXPECT_EQ(imported->added, 300);

    // 453 + 300 = 753 draws, 3 passes of the ring and 129 slots: the newest (the 300th made up)
    // in slot 129, and in slot 130 the oldest of the last 208, draw 546 (the 93rd made up).
    const DrawArchive& read = imported->archive;
    EXPECT_EQ(read.ringPosition(), 129);
    EXPECT_EQ(read.ringWraps(), 3);
    ASSERT_EQ(read.archiveDrawCount(), 753);
    EXPECT_EQ(read.ArchiveRow(0), (Draw{15, 17, 30, 42, 44, 49}));
    EXPECT_EQ(read.ArchiveRow(452), (Draw{1, 16, 21, 23, 39, 45}));
    EXPECT_EQ(read.ArchiveRow(453), madeUp.front());
    EXPECT_EQ(read.ArchiveRow(752), madeUp.back());
    EXPECT_EQ(read.RingSlot(129), madeUp[299]);
    EXPECT_EQ(read.RingSlot(130), madeUp[92]);
    // Slot 1 was written 128 draws before slot 129, in the same pass of the ring: 299 - 128 = 171
    // is the 172nd made-up draw, which is draw 625 = 3 * 208 + 1.
    EXPECT_EQ(read.RingSlot(1), madeUp[299 - 128]);
    // The four-year table shows the same 208 draws as the ring but in order of date from row 1, so
    // its first row equals slot 130 and its last equals slot 129.
    EXPECT_EQ(read.FourYearRow(1), madeUp[92]);
    EXPECT_EQ(read.FourYearRow(208), madeUp[299]);
}

TEST(ImportDrawsTest, RoundTripsTheLargestArchiveWhoseDatesRunPast2100) {
    const std::vector<Draw> draws = testing::MadeUpDraws(32767, 7);
    const DrawArchive largest = *DrawArchive::FromDraws(draws);
    // The start is cut from the same made-up draws, not from the shipped history, because held
    // rows have to agree with the imported ones. The last draw falls 32766 weeks after May 7,
    // 1988, in 2616, so the dates pass 2100, a year divisible by four that is no leap year.
    const DrawArchive start = *DrawArchive::FromDraws(std::span(draws).first(453));
    const base::Result<ImportOutcome> imported = ImportDraws(start, ExportDraws(largest));
    ASSERT_TRUE(imported) << imported.Error();
    EXPECT_EQ(imported->added, 32767 - 453);
    EXPECT_EQ(imported->archive, largest);
}

TEST(ImportDrawsTest, ReadsPublishedLinesInAnyOrderWithCommentsAndGameNames) {
    const std::string text =
        "\xEF\xBB\xBF# made-up draws after the shipped history\r\n"
        "\n"
        "01/18/97  45-3-12-7-30-22  LOTTO\r\n"
        "   \t\n"
        "1997-01-11 2 9 17 26 38 41\n"
        "01/04/97 1-16-21-23-39-45 LOTTO 6/49\n"
        "01/25/1997 06-05-04-03-02-01\n";
    const base::Result<ImportOutcome> imported = ImportDraws(DrawArchive::Shipped(), text);
    ASSERT_TRUE(imported) << imported.Error();
    // The new draws are January 11, 18 and 25, given in the order 18, 11, 25. Rows 453 to 455
    // below are in order of date, so the import may not enter rows simply as they come.
    EXPECT_EQ(imported->added, 3);
    EXPECT_EQ(imported->alreadyHeld, 1);
    const DrawArchive& after = imported->archive;
    EXPECT_EQ(after.archiveDrawCount(), 456);
    EXPECT_EQ(after.ArchiveRow(453), (Draw{2, 9, 17, 26, 38, 41}));
    EXPECT_EQ(after.ArchiveRow(454), (Draw{3, 7, 12, 22, 30, 45}));
    EXPECT_EQ(after.ArchiveRow(455), (Draw{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(after.FourYearRow(208), (Draw{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(after.ringPosition(), 40);
    EXPECT_TRUE(DrawArchive::FromBlock(after.ToBlock()));
}

TEST(ImportDrawsTest, TwoDigitYearsFrom88AreThe1900sAndBelowThe2000s) {
    DrawArchive archive = DrawArchive::Shipped();
    // Draw 1304 is Saturday May 3, 2013.
    for (const Draw& draw : testing::MadeUpDraws(1304 - 453)) ASSERT_TRUE(EnterNextDraw(archive, draw));
    // With 851 made-up draws added the archive holds 1304, the last at index 1303 because indexes
    // count from 0. The next date it can take is a week later, May 4, 2013, which both imports
    // below write as 05/04/13.
    ASSERT_EQ(DrawDate(1303), (Date{2013, 4, 27}));
    // In the record's lines a row of 2013 belongs to a later game; as CSV it is the person's own.
    const base::Result<ImportOutcome> record = ImportDraws(archive, "05/07/88 15-17-30-42-44-49\n05/04/13 1-2-3-4-5-6\n");
    ASSERT_TRUE(record) << record.Error();
    EXPECT_EQ(record->added, 0);
    EXPECT_EQ(record->alreadyHeld, 1);
    ASSERT_TRUE(record->firstOtherGame);
    EXPECT_EQ(*record->firstOtherGame, (Date{2013, 5, 4}));
    // The same two rows with commas throughout are read as CSV, and now the row of 2013 is entered
    // as the next draw instead of being set aside for another game.
    const base::Result<ImportOutcome> csv = ImportDraws(archive, "05/07/88,15,17,30,42,44,49\n05/04/13,1,2,3,4,5,6\n");
    ASSERT_TRUE(csv) << csv.Error();
    EXPECT_EQ(csv->added, 1);
}

// The refusals of an import's lines are in the one table of tests/archive/ImportReadersTest.

TEST(ImportDrawsTest, RefusesToGrowTheLargestArchive) {
    const std::vector<Draw> draws = testing::MadeUpDraws(32767, 3);
    const DrawArchive largest = *DrawArchive::FromDraws(draws);
    // The last held index is 32766, so index 32767 gives the date that would come next. The row is
    // otherwise acceptable, and the limit on the number of draws is what refuses it.
    const base::Result<ImportOutcome> imported = ImportDraws(largest, IsoDateTextOf(32767) + " 1 2 3 4 5 6\n");
    ASSERT_FALSE(imported);
    EXPECT_TRUE(Contains(imported.Error(), "32767")) << imported.Error();
}

// Imports into the games that followed the 6/49 game, and into games of one's own.

const Game& Lotto() { return *FindBuiltInGame("florida-lotto"); }
// Kept at namespace scope because BadGameImport stores just the address of its game, which has to
// stay valid until the tests run.
const Game kFiveOf69 = fixtures::FiveOf69PlusOne();

// Draws of a game from lines "YYYY-MM-DD n n n n n n [+ e]", checked as they are made.
GameDraws DrawsOf(const Game& game, const std::string& lines) {
    GameDraws draws(game);
    const base::Result<ImportRows> rows = ReadDrawText(lines, game);
    // An ASSERT macro returns without a value, so it cannot stand in a function that returns one.
    // The failure is recorded here, and the condition after it skips rows that could not be read,
    // leaving the draws empty.
    EXPECT_TRUE(rows) << rows.Error();
    if (rows)
        for (const ImportRow& row : rows->Of(game.id)) draws.Append(row.date, row.Numbers(), row.Extras());
    return draws;
}

// Reads and applies in one step. Whichever of the two fails, its message comes back unchanged, so
// the table of bad imports can compare complete messages from either.
base::Result<GameImport> Import(const Game& game, const GameDraws& held, const std::string& lines) {
    const base::Result<ImportRows> rows = ReadDrawText(lines, game);
    if (!rows) return base::Result<GameImport>::Failure(rows.Error());
    return ApplyGameImport(game, held, rows->Of(game.id));
}

// Wednesday October 27 and Saturday October 30, 1999.
const std::string kHeld = "1999-10-27 2 5 14 18 48 53\n1999-10-30 5 9 12 15 31 47\n";

struct GoodGameImport {
    const char* name;
    std::string held;
    std::string text;
    std::string summary;  // not a dry run
    std::vector<std::string> newDates;
};

// Florida Lotto draws on Wednesdays and Saturdays, and missing dates are counted from the newest
// held draw. Between October 30 and November 24 lie November 3, 6, 10, 13, 17 and 20; the 13th is
// imported, so five are missing and all are named. Up to December 4 there are nine, so the summary
// names three, says 6 more and gives the last. With nothing held the count starts at the oldest
// new draw.
std::vector<GoodGameImport> GoodGameImports() {
    return {
        {"new draws in any order beside a held one", kHeld,
         "1999-11-06 1 2 3 4 5 6\n1999-10-30 47 31 15 12 9 5\n1999-11-03 7 8 9 10 11 12\n",
         "Florida Lotto: imported 2 draws (1999-11-03 to 1999-11-06); 1 already held and the same; 0 scheduled dates "
         "with no draw.",
         {"1999-11-03", "1999-11-06"}},
        {"scheduled dates with no draw named, from the newest held draw on", kHeld,
         "1999-11-24 1 2 3 4 5 6\n1999-11-13 1 2 3 4 5 6\n",
         "Florida Lotto: imported 2 draws (1999-11-13 to 1999-11-24); 0 already held and the same; 5 scheduled dates "
         "with no draw (1999-11-03, 1999-11-06, 1999-11-10, 1999-11-17, 1999-11-20).",
         {"1999-11-13", "1999-11-24"}},
        {"more than five such dates: the first three and the last", kHeld, "1999-12-04 1 2 3 4 5 6\n",
         "Florida Lotto: imported 1 draw (1999-12-04); 0 already held and the same; 9 scheduled dates with no draw "
         "(1999-11-03, 1999-11-06, 1999-11-10 and 6 more, the last on 1999-12-01).",
         {"1999-12-04"}},
        {"nothing held: dates only between the new draws", "", "2000-01-08 1 2 3 4 5 6\n2000-01-01 1 2 3 4 5 6\n",
         "Florida Lotto: imported 2 draws (2000-01-01 to 2000-01-08); 0 already held and the same; 1 scheduled date "
         "with no draw (2000-01-05).",
         {"2000-01-01", "2000-01-08"}},
        {"every draw held already", kHeld, kHeld,
         "Florida Lotto: imported 0 draws; all 2 given are already held and the same.", {}},
        {"no draw of the game", kHeld, "# nothing\n", "Florida Lotto: imported 0 draws; the file holds no draw of the game.",
         {}},
    };
}

class GoodGameImportTest : public ::testing::TestWithParam<GoodGameImport> {};

TEST_P(GoodGameImportTest, AddsTheNewDrawsAfterTheHeldOnes) {
    const GameDraws held = DrawsOf(Lotto(), GetParam().held);
    const base::Result<GameImport> imported = Import(Lotto(), held, GetParam().text);
    ASSERT_TRUE(imported) << imported.Error();
    EXPECT_EQ(GameImportSummary(*imported, false), GetParam().summary);
    ASSERT_EQ(imported->draws.size(), held.size() + static_cast<int>(GetParam().newDates.size()));
    for (int i = 0; i < held.size(); ++i) EXPECT_EQ(imported->draws.DateOf(i), held.DateOf(i));
    for (std::size_t i = 0; i < GetParam().newDates.size(); ++i)
        EXPECT_EQ(IsoDateText(imported->draws.DateOf(held.size() + static_cast<int>(i))), GetParam().newDates[i]);
    const std::string dryRun = GameImportSummary(*imported, true);
    EXPECT_TRUE(dryRun.starts_with("Florida Lotto: would import ")) << dryRun;
}

INSTANTIATE_TEST_SUITE_P(Games, GoodGameImportTest, ::testing::ValuesIn(GoodGameImports()),
                         [](const auto& param) {
                             // GoogleTest wants letters, digits and underscores in a case name, so
                             // other characters are replaced: "no draw of the game" becomes
                             // no_draw_of_the_game. Names must still differ afterwards. The cast
                             // is needed because isalnum is undefined for negative char values.
                             std::string name = param.param.name;
                             for (char& c : name) if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST(GameImportTest, KeepsTheNumbersAndExtrasOfEachNewDraw) {
    const base::Result<GameImport> imported =
        Import(kFiveOf69, GameDraws(kFiveOf69), "2025-03-08 59 9 10 41 56 + 13\n2025-03-05 1 2 3 4 5 26\n");
    ASSERT_TRUE(imported) << imported.Error();
    ASSERT_EQ(imported->draws.size(), 2);
    EXPECT_EQ(GameNumbersText(imported->draws.Numbers(0), imported->draws.Extras(0)), "1 2 3 4 5 + 26");
    EXPECT_EQ(GameNumbersText(imported->draws.Numbers(1), imported->draws.Extras(1)), "9 10 41 56 59 + 13");
    // Wednesday to Saturday: Monday and Wednesday before it are not between them.
    EXPECT_TRUE(imported->missing.empty());
}

struct BadGameImport {
    const char* name;
    const Game* game;
    std::string held;
    std::string text;
    const char* says;  // the whole message
};

std::vector<BadGameImport> BadGameImports() {
    const std::string comment = "# made up\n";
    // New draws go after the newest held one, which is why October 30 is refused once November 3
    // is held. A repeated date is refused even when both rows agree, whether or not it is held. In
    // the last case the five main numbers agree and the extra alone differs, 14 against 13.
    return {
        {"not one of its weekdays", &Lotto(), kHeld, comment + "1999-11-04 1 2 3 4 5 6\n",
         "line 2: Florida Lotto draws on Wednesdays and Saturdays; Thursday November 4, 1999 is not one of them."},
        {"before its first draw", &Lotto(), "", "1999-10-23 1 2 3 4 5 6\n",
         "line 1: Florida Lotto's first draw was on Wednesday October 27, 1999; Saturday October 23, 1999 is before it."},
        {"not a date", &Lotto(), kHeld, "1999-11-31 1 2 3 4 5 6\n", "line 1: 1999-11-31 is not a date."},
        {"disagrees with a held draw", &Lotto(), kHeld, "1999-10-27 2 5 14 18 48 52\n",
         "line 1: The Florida Lotto draw of Wednesday October 27, 1999 is 2 5 14 18 48 53, not 2 5 14 18 48 52."},
        {"a date the held draws skipped", &Lotto(), "1999-10-27 2 5 14 18 48 53\n1999-11-03 1 2 3 4 5 6\n",
         "1999-10-30 1 2 3 4 5 6\n",
         "line 1: Florida Lotto holds no draw of Saturday October 30, 1999, and a new draw must come after the newest "
         "one held, of Wednesday November 3, 1999."},
        {"a new date twice", &Lotto(), kHeld, "1999-11-06 1 2 3 4 5 6\n1999-11-06 1 2 3 4 5 6\n",
         "line 2: The Florida Lotto draw of Saturday November 6, 1999 is already given on line 1."},
        {"a held date twice", &Lotto(), kHeld, "1999-10-27 2 5 14 18 48 53\n1999-10-27 2 5 14 18 48 53\n",
         "line 2: The Florida Lotto draw of Wednesday October 27, 1999 is already given on line 1."},
        {"an extra number other than the held one's", &kFiveOf69, "2025-03-08 9 10 41 56 59 + 13\n",
         "2025-03-08 9 10 41 56 59 + 14\n",
         "line 1: The Five of 69 draw of Saturday March 8, 2025 is 9 10 41 56 59 + 13, not 9 10 41 56 59 + 14."},
    };
}

class BadGameImportTest : public ::testing::TestWithParam<BadGameImport> {};

TEST_P(BadGameImportTest, ImportsNothingAndSaysWhy) {
    const base::Result<GameImport> imported =
        Import(*GetParam().game, DrawsOf(*GetParam().game, GetParam().held), GetParam().text);
    ASSERT_FALSE(imported);
    EXPECT_EQ(imported.Error(), GetParam().says);
}

INSTANTIATE_TEST_SUITE_P(Games, BadGameImportTest, ::testing::ValuesIn(BadGameImports()),
                         [](const auto& param) {
                             std::string name = param.param.name;
                             for (char& c : name) if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// The record's three games at once: rows on both sides of the 6/49 game's end, Double Play rows.
const std::string kRecord =
    "03/08/25 29 - 36 - 50 - 30- 53 - 33 LOTTO     03/08/25 40 - 51- 12 -    7- 29 - 20 LOTTO DP\n"
    "10/30/99   12 - 47- 5 -     9- 15 - 31        10/27/99   14 - 53- 48 -    2-  5 - 18\n"
    "01/11/97 13-49-41-27-3-29                      01/04/97   21 - 45- 1 -    23- 16 - 39\n";

// A null chosen game means that rows go to their own games; the reader still needs one game to
// read by and is then given the 6/49 game. The default for held starts the later games with no
// draws, so their rows count as new, while the 6/49 rows meet the shipped history.
base::Result<GamesImport> ImportRecord(const std::string& text, const Game* chosen,
                                       const HeldGameDraws& held = [](const Game& game) { return GameDraws(game); }) {
    const base::Result<ImportRows> rows = ReadDrawText(text, chosen ? *chosen : ClassicGame());
    if (!rows) return base::Result<GamesImport>::Failure(rows.Error());
    return ApplyGamesImport(DrawArchive::Shipped(), held, BuiltInGames(), *rows, chosen);
}

TEST(GamesImportTest, EntersEachRowIntoItsGameWithALineAGame) {
    // The six rows split into three for Florida Lotto, one for Double Play and two for the 6/49
    // game, of which January 4 is held already. Double Play has no held draw and one new one, so
    // no missing date can lie between draws.
    const base::Result<GamesImport> imported = ImportRecord(kRecord, nullptr);
    ASSERT_TRUE(imported) << imported.Error();
    // Every Wednesday and Saturday from 1999-10-27 to 2025-03-08 is 2648 dates (the made-up
    // record's count): 2645 of them lie between the draws of 1999-10-30 and 2025-03-08.
    EXPECT_EQ(GamesImportSummary(*imported, false),
              (std::vector<std::string>{
                  "Imported 1 draw (1997-01-11); 1 already held and the same; 0 rows of other games skipped.",
                  "Florida Lotto: imported 3 draws (1999-10-27 to 2025-03-08); 0 already held and the same; 2645 "
                  "scheduled dates with no draw (1999-11-03, 1999-11-06, 1999-11-10 and 2642 more, the last on "
                  "2025-03-05).",
                  "Florida Lotto Double Play: imported 1 draw (2025-03-08); 0 already held and the same; 0 scheduled "
                  "dates with no draw."}));
    // The 6/49 rows after the held history must still follow it without a gap.
    const std::string gap = "01/25/97 1-2-3-4-5-6\n" + kRecord;
    // January 18 is in neither the history nor the text, so January 25 cannot follow January 11.
    // The later games merely list such dates; the 6/49 game refuses, and the rows of the others
    // are refused with it.
    const base::Result<GamesImport> refused = ImportRecord(gap, nullptr);
    ASSERT_FALSE(refused);
    EXPECT_TRUE(Contains(refused.Error(), "leaves a gap")) << refused.Error();
}

TEST(GamesImportTest, AChosenGameTakesItsRowsAloneAndCountsTheOthers) {
    const base::Result<GamesImport> lotto = ImportRecord(kRecord, &Lotto());
    ASSERT_TRUE(lotto) << lotto.Error();
    const std::vector<std::string> lines = GamesImportSummary(*lotto, true);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("Florida Lotto: would import 3 draws (1999-10-27 to 2025-03-08);")) << lines[0];
    EXPECT_TRUE(lines[0].ends_with("; 3 rows of other games skipped (1997-01-04 to 2025-03-08).")) << lines[0];

    const base::Result<GamesImport> classic = ImportRecord(kRecord, &ClassicGame());
    ASSERT_TRUE(classic) << classic.Error();
    EXPECT_EQ(GamesImportSummary(*classic, false),
              (std::vector<std::string>{"Imported 1 draw (1997-01-11); 1 already held and the same; 4 rows of other "
                                        "games skipped (1999-10-27 to 2025-03-08)."}));
}

TEST(GamesImportTest, OneFaultyGameImportsNothingIntoAny) {
    // The 6/49 rows are sound; the Florida Lotto's Wednesday draw is written on a Thursday.
    const std::string thursday = kRecord + "10/28/99 1-2-3-4-5-6 LOTTO\n";
    const base::Result<GamesImport> refused = ImportRecord(thursday, nullptr);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.Error(),
              "line 4: Florida Lotto draws on Wednesdays and Saturdays; Thursday October 28, 1999 is not one of them.");

    // Held draws are asked for through a callback that may fail. One failure, here for Double
    // Play, is enough to refuse the whole import, and its message is passed on unchanged.
    const base::Result<GamesImport> unreadable =
        ImportRecord(kRecord, nullptr, [](const Game& game) -> base::Result<GameDraws> {
            if (game.id == "florida-lotto-double-play") return base::Result<GameDraws>::Failure("the file is damaged");
            return GameDraws(game);
        });
    ASSERT_FALSE(unreadable);
    EXPECT_EQ(unreadable.Error(), "the file is damaged");
}

TEST(GamesImportTest, AFileOfNoDrawsSpeaksOfThe6Of49GameAsBefore) {
    const base::Result<GamesImport> none = ImportRecord("Page 1 of 37\n", nullptr);
    ASSERT_TRUE(none) << none.Error();
    EXPECT_EQ(GamesImportSummary(*none, false),
              (std::vector<std::string>{
                  "Imported 0 draws; the file holds no draw of the 6/49 game; 0 rows of other games skipped."}));
    // Rows of the later games alone: a line for each of them, none for the 6/49 game.
    const base::Result<GamesImport> later = ImportRecord(kRecord.substr(0, kRecord.find('\n') + 1), nullptr);
    ASSERT_TRUE(later) << later.Error();
    // The record's first line holds one Florida Lotto row and one Double Play row. Without 6/49
    // rows the classic part is absent, unlike for a text with no draws at all, where the summary
    // still speaks of that game.
    EXPECT_FALSE(later->classic);
    ASSERT_EQ(later->games.size(), 2u);
    EXPECT_EQ(later->games[0].game->id, "florida-lotto");
    EXPECT_EQ(later->games[1].game->id, "florida-lotto-double-play");
}


}  // namespace
}  // namespace archive
