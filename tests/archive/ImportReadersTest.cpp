// The readers of import files: the published record's lines, CSV, and a PDF's page text.
#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "archive/DrawArchive.h"
#include "archive/DrawFileLine.h"
#include "archive/DrawText.h"
#include "archive/Transfer.h"

namespace archive {
namespace {

// Checks what the import readers make of a text. Tables of good texts go through ReadDrawText and
// must give the listed draws with their line numbers; tables of bad texts must fail with a message
// that begins with the line. ReadPdfPagesText is tested apart, since a place there has a page too.
// The last tests carry rows on into the shipped archive through ApplyImport and ImportDraws and
// compare the wording of the failure and of the summary.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// GoogleTest takes only letters, digits and underscores in a parameter's test name, and the names
// in a suite must differ. "a CSV number 50" becomes "a_CSV_number_50"; two names that differ only
// in punctuation would collide.
std::string CaseName(std::string name) {
    // The cast matters because isalnum is undefined for a negative char.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// A row as "1997-01-11 2 9 17 26 38 41 @3" (the line it came from after the @).
std::string RowText(const ImportRow& row) {
    // The page is left out, as the texts compared this way have lines only. The numbers come in
    // the order the row holds them, which is ascending: "19-24-34-37-9-6" gives "6 9 19 24 34 37".
    std::string text = IsoDateText(row.date);
    // to_string turns the byte into digits; appending n itself would add the character with that
    // code.
    for (const std::uint8_t n : row.numbers) text += " " + std::to_string(n);
    return text + " @" + std::to_string(row.place.line);
}

struct GoodText {
    const char* name;
    std::string text;
    std::vector<std::string> rows;  // in the order read
    // ISO dates without a line, one for each skipped row, so a date with two such rows is listed
    // twice.
    std::vector<std::string> otherGames;
};

// Lines count from 1, and skipped lines count as well. In the page text case four lines of heading
// and notice come first, so the draw is @5; the form feed before its date starts no new line. Two
// draws side by side share a line number, the left one first.
std::vector<GoodText> GoodTexts() {
    // The game is decided row by row, not line by line: 10/27/99 with its 53 goes to otherGames
    // while 10/23/99 beside it stays a draw. The words LOTTO DP are enough on their own, as
    // 10/16/99 shows with numbers that would all fit 6/49.
    return {
        {"record columns with blanks and tabs around the dashes",
         "10/23/99   19 - 24- 34 -   37-  9 -  6           10/16/99 38\t-  9-\t49 -    3- 2 - 31\n", 
         {"1999-10-23 6 9 19 24 34 37 @1", "1999-10-16 2 3 9 31 38 49 @1"}, {}},
        {"four-digit years, labels and a multiplier",
         "01/11/1997 13-49-41-27-3-29 LOTTO   01/18/1997 1 - 2 - 3 - 4 - 5 - 6 X3\n",
         {"1997-01-11 3 13 27 29 41 49 @1", "1997-01-18 1 2 3 4 5 6 @1"}, {}},
        {"page text is skipped",
         "FLORIDA LOTTERY                 Winning Numbers History\n"
         "10-MAR-2025                                Page 1 of 37\n"
         "Please note every effort has been made to ensure that the enclosed information is accurate; however, in "
         "the event of an error, the winning\n"
         "                     FLORIDA LOTTO\n"
         "\f01/04/97   21 - 45- 1 -    23- 16 - 39\n",
         {"1997-01-04 1 16 21 23 39 45 @5"}, {}},
        {"rows of the 6/53 game and LOTTO DP rows are other games",
         "10/27/99   14 - 53- 48 -    2-  5 - 18          10/23/99   19 - 24- 34 -   37-  9 -  6\n"
         "03/08/25 40 - 51- 12 -    7- 29 - 20 LOTTO DP   03/08/25 29 - 36 - 50 - 30- 53 - 33 LOTTO\n",
         {"1999-10-23 6 9 19 24 34 37 @1"}, {"1999-10-27", "2025-03-08", "2025-03-08"}},
        {"a LOTTO DP row before the game's end is another game too",
         "10/16/99 38-9-49-3-2-31 LOTTO DP\n", {}, {"1999-10-16"}},
        {"our own lines beside the record's", "# mine\n1997-01-11  2  9 17 26 38 41\n01/18/97 3-7-12-22-30-45\n",
         {"1997-01-11 2 9 17 26 38 41 @2", "1997-01-18 3 7 12 22 30 45 @3"}, {}},
        {"CSV with a header, quotes and further fields",
         "\"Draw Date\",\"Ball 1\",B2,B3,B4,B5,B6,Game\r\n"
         "\"01/11/1997\", 13 ,\"49\",41,27,3,29,\"LOTTO, 6/49\"\r\n"
         ",,,,,,,\r\n"
         "1/18/97,1,2,3,4,5,6\r\n",
         {"1997-01-11 3 13 27 29 41 49 @2", "1997-01-18 1 2 3 4 5 6 @4"}, {}},
        {"CSV without a header, semicolons, ISO dates, rows past 1999 taken as they stand",
         "# exported from a spreadsheet\n2000-01-01;1;2;3;4;5;6\n01/08/2000;7;8;9;10;11;12;x\n",
         {"2000-01-01 1 2 3 4 5 6 @2", "2000-01-08 7 8 9 10 11 12 @3"}, {}},
    };
}

class GoodTextTest : public ::testing::TestWithParam<GoodText> {};

// Both lists are compared whole, so an extra, missing or reordered row fails as surely as a wrong
// number.
TEST_P(GoodTextTest, ReadsEveryDrawWithItsLine) {
    const base::Result<ImportRows> rows = ReadDrawText(GetParam().text);
    ASSERT_TRUE(rows) << rows.Error();
    std::vector<std::string> read, others;
    for (const ImportRow& row : rows->draws) read.push_back(RowText(row));
    for (const Date& date : rows->otherGames) others.push_back(IsoDateText(date));
    EXPECT_EQ(read, GetParam().rows);
    EXPECT_EQ(others, GetParam().otherGames);
}

INSTANTIATE_TEST_SUITE_P(Texts, GoodTextTest, ::testing::ValuesIn(GoodTexts()),
                         [](const auto& param) { return CaseName(param.param.name); });

struct BadText {
    const char* name;
    std::string text;
    const char* place;
    // A fragment that may stand anywhere in the message.
    const char* says;
};

std::vector<BadText> BadTexts() {
    return {
        {"a date without its numbers", "Page 2\n10/23/99   19 - 24- 34 -   37-  9\n", "line 2: ",
         "\"10/23/99\" is not followed by six numbers joined by \"-\" (\"19-24-34-37-9\" is not six numbers)"},
        {"the second column's date without numbers", "10/23/99 19-24-34-37-9-6   10/16/99\n", "line 1: ",
         "\"10/16/99\" is not followed by six numbers"},
        {"numbers without a date", "19 - 24- 34 -   37-  9 -  6\n", "line 1: ", "have no date before them"},
        {"a 6/53-looking row before the game's end", "10/16/99   38 -  9- 53 -    3- 2 - 31\n", "line 1: ",
         "\"53\" is not a number from 1 to 49"},
        {"a stray number after the draw", "10/16/99 38-9-49-3-2-31 7\n", "line 1: ", "Unexpected \"7\""},
        {"a day-first record date", "23/10/99 19-24-34-37-9-6\n", "line 1: ", "has the day first"},
        {"a three-digit year", "10/23/999 19-24-34-37-9-6\n", "line 1: ", "not a date of the form MM/DD/YY"},
        {"a day-first CSV date", "Date,1,2,3,4,5,6\n01/11/1997,1,2,3,4,5,6\n23/01/1997,1,2,3,4,5,6\n", "line 3: ",
         "has the day first"},
        {"a CSV row that is not a draw", "Date,1,2,3,4,5,6\nTotal,1,2,3,4,5,6\n", "line 2: ", "\"Total\" is not a date"},
        {"a CSV row of five numbers", "1997-01-11,1,2,3,4,5\n", "line 1: ", "followed by 5 fields, not the six numbers"},
        {"a CSV number 50", "1997-01-11,1,2,3,4,5,50\n", "line 1: ", "\"50\" is not a number from 1 to 49"},
        {"a CSV quote left open", "1997-01-11,\"1,2,3,4,5,6\n", "line 1: ", "no closing quote"},
        {"a line longer than 64 KiB", "# draws\n" + std::string(70000, ' ') + "\n", "line 2: ", "longer than 64 KiB"},
    };
}

class BadTextTest : public ::testing::TestWithParam<BadText> {};

// One bad row fails the whole text. With a good draw in the first column and a bare date in the
// second, the result is an error and the good draw is not handed back.
TEST_P(BadTextTest, IsRefusedNamingTheLine) {
    const base::Result<ImportRows> rows = ReadDrawText(GetParam().text);
    ASSERT_FALSE(rows);
    EXPECT_TRUE(rows.Error().starts_with(GetParam().place)) << rows.Error();
    EXPECT_TRUE(Contains(rows.Error(), GetParam().says)) << rows.Error();
}

INSTANTIATE_TEST_SUITE_P(Texts, BadTextTest, ::testing::ValuesIn(BadTexts()),
                         [](const auto& param) { return CaseName(param.param.name); });

TEST(PdfPagesTextTest, NumbersLinesWithinEachPage) {
    const std::string pages =
        "FLORIDA LOTTERY\n\n01/11/97 13-49-41-27-3-29\n\f"
        "FLORIDA LOTTERY\n01/18/97 1-2-3-4-5-6    01/04/97 21-45-1-23-16-39\n\f";
    const base::Result<ImportRows> rows = ReadPdfPagesText(pages);
    ASSERT_TRUE(rows) << rows.Error();
    // Fatal on a mismatch, because the lines below index up to draws[2].
    ASSERT_EQ(rows->draws.size(), 3u);
    EXPECT_EQ(rows->draws[0].place.page, 1);
    EXPECT_EQ(rows->draws[0].place.line, 3);
    EXPECT_EQ(rows->draws[2].place.page, 2);
    EXPECT_EQ(rows->draws[2].place.line, 2);

    const base::Result<ImportRows> bad = ReadPdfPagesText("x\n\fFLORIDA LOTTERY\n01/18/97 1-2-3-4-5\n\f");
    ASSERT_FALSE(bad);
    EXPECT_TRUE(bad.Error().starts_with("page 2, line 2: ")) << bad.Error();
}

// The first line holds a comma and a semicolon, both field separators in the CSV cases above, yet
// it must be passed over as page text and the record line below it read.
TEST(PdfPagesTextTest, CommasOfThePageTextNeverMakeItCsv) {
    const base::Result<ImportRows> rows = ReadPdfPagesText("however, in the event of an error; the\n01/11/97 1-2-3-4-5-6\n\f");
    ASSERT_TRUE(rows) << rows.Error();
    EXPECT_EQ(rows->draws.size(), 1u);
}

// Pages of nothing but blanks and line ends are a failure, not an empty list of draws.
TEST(PdfPagesTextTest, APdfWithoutTextIsRefused) {
    const base::Result<ImportRows> rows = ReadPdfPagesText("\f \n\f\n\f");
    ASSERT_FALSE(rows);
    EXPECT_TRUE(Contains(rows.Error(), "holds no text")) << rows.Error();
}

TEST(ApplyImportTest, AFailureNamesThePageAndLine) {
    ImportRows rows;
    // The shipped history already holds January 4, 1997 with other numbers, so this row
    // contradicts it. The place is filled in by hand to show that it reaches the message.
    rows.draws.push_back({Date{1997, 1, 4}, Draw{1, 2, 3, 4, 5, 6}, Place{33, 12}});
    const base::Result<ImportOutcome> imported = ApplyImport(DrawArchive::Shipped(), rows);
    ASSERT_FALSE(imported);
    EXPECT_TRUE(imported.Error().starts_with("page 33, line 12: The draw of Saturday January  4, 1997 is "))
        << imported.Error();
}

TEST(ImportSummaryTest, SaysWhatWasAddedHeldAndSkipped) {
    // Each call starts from the shipped archive, so no import sees an earlier one. An error comes
    // back as the text, which lets the comparison print it.
    const auto summary = [](const std::string& text, bool dryRun) {
        const base::Result<ImportOutcome> imported = ImportDraws(DrawArchive::Shipped(), text);
        return imported ? ImportSummary(*imported, dryRun) : imported.Error();
    };
    // This draw is in the shipped history, so it counts as already held.
    const std::string held = "01/04/97 21-45-1-23-16-39\n";
    const std::string two = "01/11/97 1-2-3-4-5-6  01/18/97 1-2-3-4-5-7\n";
    const std::string others = "10/27/99 14-53-48-2-5-18\n03/08/25 1-2-3-4-5-6 LOTTO DP\n";
    EXPECT_EQ(summary(held + two + others, false),
              "Imported 2 draws (1997-01-11 to 1997-01-18); 1 already held and the same; 2 rows of other games "
              "skipped (1999-10-27 to 2025-03-08).");
    EXPECT_EQ(summary(two, true),
              "Would import 2 draws (1997-01-11 to 1997-01-18); 0 already held and the same; 0 rows of other games "
              "skipped.");
    // The first 25 characters of others are its first row with the line end, leaving one row and
    // the singular wording.
    EXPECT_EQ(summary("01/11/97 1-2-3-4-5-6\n" + others.substr(0, 25), false),
              "Imported 1 draw (1997-01-11); 0 already held and the same; 1 row of other games skipped (1999-10-27).");
    // The same held draw given twice counts as two.
    EXPECT_EQ(summary(held + held, false),
              "Imported 0 draws; all 2 given are already held and the same; 0 rows of other games skipped.");
    // A text without any draw is no failure here; the summary says so instead.
    EXPECT_EQ(summary("Page 1 of 37\n", false),
              "Imported 0 draws; the file holds no draw of the 6/49 game; 0 rows of other games skipped.");
}

}  // namespace
}  // namespace archive
