/*
 * Checks the text form of a draw archive in both directions: ExportDraws writes it, and
 * ImportDraws merges dated lines into an archive. Import returns a result that holds either the
 * new archive with counts of added and already held draws, or an error that starts with the line
 * number. Several tests feed exported text back into a shorter archive and compare the two ends.
 * The others cover the accepted line formats, a table of rejected texts and the limit of 32767
 * draws.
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
#include "tests/archive/ArchiveFixtures.h"

namespace archive {
namespace {

// Opened in binary mode so that line ends arrive unchanged, as the export is compared byte for
// byte. A file that can't be opened gives an empty string.
std::string ShippedFileText() {
    std::ifstream in(SORTILEX_SOURCE_DIR "/data/florida-lotto-1988-05-07-to-1997-01-04.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Index 0 is the first draw, May 7, 1988, and each index is a week later. The ten characters and
// the terminator fit in the buffer, since even index 32767 falls in the year 2616.
std::string IsoDateTextOf(int drawIndex) {
    const Date date = DrawDate(drawIndex);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(ExportDrawsTest, WritesTheShippedHistoryExactlyAsTheShippedFile) {
    const std::string shippedText = ShippedFileText();
    // A missing data file is reported here by itself instead of as a long text mismatch.
    ASSERT_FALSE(shippedText.empty());
    EXPECT_EQ(ExportDraws(DrawArchive::Shipped()), shippedText);
}

// The file's 453 draws are already held with the same numbers, so they are matched and not
// appended again.
TEST(ImportDrawsTest, TheShippedFileAddsNothing) {
    const base::Result<ImportOutcome> imported = ImportDraws(DrawArchive::Shipped(), ShippedFileText());
    ASSERT_TRUE(imported) << imported.Error();
    EXPECT_EQ(imported->added, 0);
    EXPECT_EQ(imported->archive, DrawArchive::Shipped());
}

TEST(ImportDrawsTest, ExportOfALongerArchiveRoundTripsOntoTheShippedHistory) {
    const std::vector<Draw> madeUp = testing::MadeUpDraws(300);
    DrawArchive longer = DrawArchive::Shipped();
    // Each call appends one draw to longer in place, so the made-up draws follow the 453 shipped
    // ones in order.
    for (const Draw& draw : madeUp) ASSERT_TRUE(EnterNextDraw(longer, draw));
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
    // Indexes 452 and 453 are the two sides of the seam: the last shipped draw and the first
    // imported one.
    EXPECT_EQ(read.ArchiveRow(453), madeUp.front());
    EXPECT_EQ(read.ArchiveRow(752), madeUp.back());
    EXPECT_EQ(read.RingSlot(129), madeUp[299]);
    EXPECT_EQ(read.RingSlot(130), madeUp[92]);
    // Slot 1 lies 128 slots before the newest in slot 129, so it holds made-up index 171, which is
    // draw 625 = 3 * 208 + 1.
    EXPECT_EQ(read.RingSlot(1), madeUp[299 - 128]);
    // The four-year table runs from oldest to newest: row 1 is made-up index 299 - 207 = 92 and
    // row 208 is index 299.
    EXPECT_EQ(read.FourYearRow(1), madeUp[92]);
    EXPECT_EQ(read.FourYearRow(208), madeUp[299]);
}

// The last of the 32767 weekly draws falls in 2616, so the dates pass 2100, 2200, 2300 and 2500,
// which are not leap years, and still need only four year digits.
TEST(ImportDrawsTest, RoundTripsTheLargestArchiveWhoseDatesRunPast2100) {
    const std::vector<Draw> draws = testing::MadeUpDraws(32767, 7);
    const DrawArchive largest = *DrawArchive::FromDraws(draws);
    // The start archive must be cut from the same draws: the export also lists its first 453, and
    // a held draw with other numbers would make the import fail.
    const DrawArchive start = *DrawArchive::FromDraws(std::span(draws).first(453));
    const base::Result<ImportOutcome> imported = ImportDraws(start, ExportDraws(largest));
    ASSERT_TRUE(imported) << imported.Error();
    EXPECT_EQ(imported->added, 32767 - 453);
    EXPECT_EQ(imported->archive, largest);
}

TEST(ImportDrawsTest, ReadsPublishedLinesInAnyOrderWithCommentsAndGameNames) {
    // The text opens with a UTF-8 byte order mark and mixes CRLF with LF line ends, blank lines,
    // both date styles and numbers out of order. The dates are shuffled too, January 18 before
    // January 11, so the lines have to be put in date order before checking for gaps.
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
    // January 11, 18 and 25 are new; January 4 is the last shipped draw, given with the same
    // numbers, so it counts as already held.
    EXPECT_EQ(imported->added, 3);
    EXPECT_EQ(imported->alreadyHeld, 1);
    const DrawArchive& after = imported->archive;
    EXPECT_EQ(after.archiveDrawCount(), 456);
    EXPECT_EQ(after.ArchiveRow(453), (Draw{2, 9, 17, 26, 38, 41}));
    // The line gives 45-3-12-7-30-22; the archive keeps the numbers ascending.
    EXPECT_EQ(after.ArchiveRow(454), (Draw{3, 7, 12, 22, 30, 45}));
    EXPECT_EQ(after.ArchiveRow(455), (Draw{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(after.FourYearRow(208), (Draw{1, 2, 3, 4, 5, 6}));
    // Three draws after position 37 give position 40.
    EXPECT_EQ(after.ringPosition(), 40);
    EXPECT_TRUE(DrawArchive::FromBlock(after.ToBlock()));
}

TEST(ImportDrawsTest, TwoDigitYearsFrom88AreThe1900sAndBelowThe2000s) {
    DrawArchive archive = DrawArchive::Shipped();
    // Draw 1304 is Saturday May 3, 2013.
    for (const Draw& draw : testing::MadeUpDraws(1304 - 453)) ASSERT_TRUE(EnterNextDraw(archive, draw));
    // The archive now holds 1304 draws, the last at index 1303 on April 27, 2013, so a line for
    // May 4 is exactly the next one due and leaves no gap.
    ASSERT_EQ(DrawDate(1303), (Date{2013, 4, 27}));
    // In the record's lines a row of 2013 belongs to a later game; as CSV it is the person's own.
    const base::Result<ImportOutcome> record = ImportDraws(archive, "05/07/88 15-17-30-42-44-49\n05/04/13 1-2-3-4-5-6\n");
    ASSERT_TRUE(record) << record.Error();
    EXPECT_EQ(record->added, 0);
    EXPECT_EQ(record->alreadyHeld, 1);
    ASSERT_TRUE(record->firstOtherGame);
    EXPECT_EQ(*record->firstOtherGame, (Date{2013, 5, 4}));
    // With the same dates and numbers separated by commas, the 2013 line is appended as a draw.
    const base::Result<ImportOutcome> csv = ImportDraws(archive, "05/07/88,15,17,30,42,44,49\n05/04/13,1,2,3,4,5,6\n");
    ASSERT_TRUE(csv) << csv.Error();
    EXPECT_EQ(csv->added, 1);
}

struct BadImport {
    const char* name;
    std::string text;
    // Counted from 1 over the lines of the text, comment lines included.
    int line;
    const char* says;
};

const std::string kComment = "# made-up draws\n";

// Most texts break one rule and keep the others, so the expected message shows which check
// answered. April 30, 1988, for example, is a Saturday one week before the first draw, so the
// weekday check can't be what rejects it.
std::vector<BadImport> BadImports() {
    return {
        {"five numbers", kComment + "1997-01-11 1 2 3 4 5\n", 2, "exactly six numbers"},
        {"seven numbers", kComment + "1997-01-11 1 2 3 4 5 6 7\n", 2, "exactly six numbers"},
        {"number 50", kComment + "1997-01-11 1 2 3 4 5 50\n", 2, "\"50\" is not a number from 1 to 49"},
        {"number 0", kComment + "01/11/97 0-2-3-4-5-6\n", 2, "\"0\" is not a number from 1 to 49"},
        {"number with letters", kComment + "1997-01-11 1 2 3 4 5 6x\n", 2, "not a number"},
        {"repeated number", kComment + "01/11/97 5-2-3-4-5-6\n", 2, "5 appears twice"},
        {"not a Saturday", kComment + "1997-01-12 1 2 3 4 5 6\n", 2, "January 12, 1997 is a Sunday, not a Saturday"},
        {"not a date", kComment + "1997-02-30 1 2 3 4 5 6\n", 2, "is not a date"},
        {"month 13", kComment + "13/01/97 1-2-3-4-5-6\n", 2, "has the day first"},
        {"day 32", kComment + "01/32/97 1-2-3-4-5-6\n", 2, "is not a date"},
        {"before the first draw", kComment + "1988-04-30 1 2 3 4 5 6\n", 2, "before the first draw"},
        {"own date badly written", kComment + "1997-1-11 1 2 3 4 5 6\n", 2, "is not a date of the form YYYY-MM-DD"},
        {"date without numbers", kComment + "page text 01/11/97 and more\n", 2, "is not followed by six numbers"},
        {"five joined numbers", kComment + "01/11/97 1-2-3-4-5\n", 2, "six numbers joined"},
        {"number after joined numbers", kComment + "01/11/97 1-2-3-4-5-6 7\n", 2, "Unexpected"},
        {"gap", kComment + "1997-01-11 1 2 3 4 5 6\n1997-01-25 1 2 3 4 5 6\n", 3, "January 18, 1997 is missing"},
        {"gap before the first new draw", kComment + "1997-01-18 1 2 3 4 5 6\n", 2, "January 11, 1997 is missing"},
        {"disagrees with a held draw", kComment + "1997-01-04 1 16 21 23 39 44\n", 2,
         "is 1 16 21 23 39 45, not 1 16 21 23 39 44"},
        {"new draw twice", kComment + "1997-01-11 1 2 3 4 5 6\n01/11/97 1-2-3-4-5-6\n", 3, "already given on line 2"},
        {"past the largest archive", kComment + IsoDateTextOf(32767) + " 1 2 3 4 5 6\n", 2, "at most 32767 draws"},
        {"good line then bad line", kComment + "1997-01-11 1 2 3 4 5 6\n1997-01-18 1 2 3 4 5\n", 3, "six numbers"},
    };
}

class BadImportTest : public ::testing::TestWithParam<BadImport> {};

void PrintTo(const BadImport& bad, std::ostream* out) { *out << bad.name; }

TEST_P(BadImportTest, ImportsNothingAndNamesTheLine) {
    const base::Result<ImportOutcome> imported = ImportDraws(DrawArchive::Shipped(), GetParam().text);
    ASSERT_FALSE(imported);
    EXPECT_TRUE(imported.Error().starts_with("line " + std::to_string(GetParam().line) + ": ")) << imported.Error();
    EXPECT_TRUE(Contains(imported.Error(), GetParam().says)) << imported.Error();
}

INSTANTIATE_TEST_SUITE_P(BadFiles, BadImportTest, ::testing::ValuesIn(BadImports()),
                         [](const ::testing::TestParamInfo<BadImport>& param) {
                             // Spaces become underscores, as in number_50, because GoogleTest
                             // allows no spaces in a test name.
                             std::string name = param.param.name;
                             for (char& c : name) if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// The line carries the date right after the last held draw, with a valid set of numbers, so the
// full archive is the only reason left to refuse it.
TEST(ImportDrawsTest, RefusesToGrowTheLargestArchive) {
    const std::vector<Draw> draws = testing::MadeUpDraws(32767, 3);
    const DrawArchive largest = *DrawArchive::FromDraws(draws);
    const base::Result<ImportOutcome> imported = ImportDraws(largest, IsoDateTextOf(32767) + " 1 2 3 4 5 6\n");
    ASSERT_FALSE(imported);
    EXPECT_TRUE(Contains(imported.Error(), "32767")) << imported.Error();
}

}  // namespace
}  // namespace archive
