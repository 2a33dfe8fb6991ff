// The readers of import files: the published record's lines, CSV, and a PDF's page text, each
// row filed under its game.
#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "archive/Calendar.h"
#include "archive/DrawArchive.h"
#include "archive/DrawFileLine.h"
#include "archive/DrawText.h"
#include "archive/Transfer.h"
#include "archive/Utf16Text.h"
#include "tests/support/FixtureGames.h"

namespace archive {
namespace {

// An empty part is found at position 0, so it counts as contained in any text; a table entry needs
// real words in its message part to prove anything.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Turns a table entry's description into a name GoogleTest accepts, since parameterized test names
// may hold only letters, digits and underscores: "CSV columns in any order" becomes
// "CSV_columns_in_any_order". GoogleTest also wants the names within one suite to be unique, so
// two descriptions must differ in more than their punctuation.
std::string CaseName(std::string name) {
    // The name was taken by value, so the loop rewrites a copy and the table's text stays as it
    // is. The cast to unsigned char matters because isalnum is undefined for negative values,
    // which a plain char may hold.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// Both games live at namespace scope because the tables below keep their addresses; a game local
// to GoodTexts() or BadTexts() would be gone by the time the tests run.
const Game kFiveOf69 = fixtures::FiveOf69PlusOne();
const Game kSixOf59 = fixtures::SixOf59();

// A row as "FL 1999-10-27 2 5 14 18 48 53 @3": its game (6/49, FL for the Florida Lotto, DP for
// its Double Play, else the game's id), date, numbers, "+ " and the extra numbers, and the line.
std::string RowText(const std::string& game, const ImportRow& row) {
    // The id is the one the row was looked up under, not something the row holds, so a row filed
    // under the wrong game shows up as a wrong label. An id other than these three is printed
    // unchanged, as in "five-of-69 2025-03-08 9 10 41 56 59 + 13 @1".
    std::string text = game == "florida-lotto-6-49" ? "6/49" : game == "florida-lotto" ? "FL"
                       : game == "florida-lotto-double-play" ? "DP" : game;
    text += " " + IsoDateText(row.date);
    // to_string takes the uint8_t as an integer and gives its digits; appending the value itself
    // would add the character with that code.
    for (const std::uint8_t n : row.Numbers()) text += " " + std::to_string(n);
    // The plus sign stands for a row that has an extra number, so a row of a game without one ends
    // its numbers with the last of them and goes straight on to "@".
    if (row.extra > 0) text += " +";
    for (const std::uint8_t n : row.Extras()) text += " " + std::to_string(n);
    // Just the line of the place is printed, not the page; pages are checked by the
    // PdfPagesTextTest cases below.
    return text + " @" + std::to_string(row.place.line);
}

// Every row read: the 6/49 game's, the Florida Lotto's, the Double Play's, then the file's game's,
// each in the order read.
std::vector<std::string> RowsText(const ImportRows& rows, const Game& fileGame) {
    // The order here fixes the order of the expected rows in the table. A row filed under an id
    // that is not in the list does not reach the comparison, so a further game that the readers
    // can file rows under has to be added here.
    std::vector<std::string> ids = {"florida-lotto-6-49", "florida-lotto", "florida-lotto-double-play"};
    // A built-in file game such as the 6/49 game is left out, or its rows would be listed twice;
    // the two fixture games are not built in and are added at the end.
    if (!FindBuiltInGame(fileGame.id)) ids.push_back(fileGame.id);
    std::vector<std::string> texts;
    for (const std::string& id : ids)
        for (const ImportRow& row : rows.Of(id)) texts.push_back(RowText(id, row));
    return texts;
}

// The text as a common editor saves "Unicode": UTF-16 with a byte order mark.
std::string Utf16(const std::string& text, bool big = false) {
    // The mark is the code unit FEFF in the chosen byte order, so its two bytes tell a reader
    // which order the rest is in.
    std::string bytes = big ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : text) {
        // Each character is widened with a zero high byte, which is right for the plain ASCII of
        // these tables but would not convert UTF-8 sequences. "D" (44) becomes 44 00 with the
        // little end first and 00 44 with the big end first.
        const char pair[2] = {big ? '\0' : c, big ? c : '\0'};
        // The length is given because one byte of the pair is zero; an append that looks for a
        // terminator would stop there and lose half the unit.
        bytes.append(pair, 2);
    }
    return bytes;
}

// One text that must be read whole, with the rows expected from it. Entries are initialized by
// position, so a new field belongs at the end with a default, as game has, to leave the existing
// entries valid.
struct GoodText {
    const char* name;
    std::string text;
    // In the order RowsText gives, by game and then as read, which need not be the order of the
    // lines in the text. Numbers are in ascending order, with the extra number kept apart after
    // the plus.
    std::vector<std::string> rows;
    // A pointer that owns nothing: the game must outlive the tests, as the namespace-scope
    // fixtures do. Entries that leave it out are read for the 6/49 game.
    const Game* game = &ClassicGame();  // the game of the file's CSV rows and own lines
};

std::vector<GoodText> GoodTexts() {
    // The game of a record row depends on its date and label: 10/23/99 is filed under 6/49 and
    // 10/27/99 under the Florida Lotto, while "LOTTO DP" makes even a row of 10/16/99 a Double
    // Play row. CSV rows and our own lines belong to the file's game whatever their date, so
    // 2000-01-01 in a CSV stays 6/49. Within "09 10 41 56 59 13" the last number is the extra one
    // because the game has one and the header names no column for it.
    return {
        {"record columns with blanks and tabs around the dashes",
         "10/23/99   19 - 24- 34 -   37-  9 -  6           10/16/99 38\t-  9-\t49 -    3- 2 - 31\n", 
         {"6/49 1999-10-23 6 9 19 24 34 37 @1", "6/49 1999-10-16 2 3 9 31 38 49 @1"}},
        {"four-digit years, labels and a multiplier",
         "01/11/1997 13-49-41-27-3-29 LOTTO   01/18/1997 1 - 2 - 3 - 4 - 5 - 6 X3\n",
         {"6/49 1997-01-11 3 13 27 29 41 49 @1", "6/49 1997-01-18 1 2 3 4 5 6 @1"}},
        {"page text is skipped",
         "FLORIDA LOTTERY                 Winning Numbers History\n"
         "10-MAR-2025                                Page 1 of 37\n"
         "Please note every effort has been made to ensure that the enclosed information is accurate; however, in "
         "the event of an error, the winning\n"
         "                     FLORIDA LOTTO\n"
         "\f01/04/97   21 - 45- 1 -    23- 16 - 39\n",
         {"6/49 1997-01-04 1 16 21 23 39 45 @5"}},
        {"rows after the 6/49 game are the Florida Lotto's, LOTTO DP rows its Double Play's",
         "10/27/99   14 - 53- 48 -    2-  5 - 18          10/23/99   19 - 24- 34 -   37-  9 -  6\n"
         "03/08/25 40 - 51- 12 -    7- 29 - 20 LOTTO DP   03/08/25 29 - 36 - 50 - 30- 53 - 33 LOTTO\n",
         {"6/49 1999-10-23 6 9 19 24 34 37 @1", "FL 1999-10-27 2 5 14 18 48 53 @1", "FL 2025-03-08 29 30 33 36 50 53 @2",
          "DP 2025-03-08 7 12 20 29 40 51 @2"}},
        {"rows after the 6/49 game without a label or with a multiplier are the Florida Lotto's",
         "11/24/99   27 - 42- 25 -    8- 26 - 53                 05/02/09 1 - 2- 3 - 4- 5 - 53 X4\n",
         {"FL 1999-11-24 8 25 26 27 42 53 @1", "FL 2009-05-02 1 2 3 4 5 53 @1"}},
        {"a LOTTO DP row before the 6/49 game's end is the Double Play's too",
         "10/16/99 38-9-49-3-2-31 LOTTO DP\n", {"DP 1999-10-16 2 3 9 31 38 49 @1"}},
        {"our own lines beside the record's", "# mine\n1997-01-11  2  9 17 26 38 41\n01/18/97 3-7-12-22-30-45\n",
         {"6/49 1997-01-11 2 9 17 26 38 41 @2", "6/49 1997-01-18 3 7 12 22 30 45 @3"}},
        {"our own lines of a game with an extra number, with or without the plus",
         "2025-03-08 59 9 10 41 56 + 13\n2025-03-05  1 2 3 4 5  26\n03/01/25 1-2-3-4-5-53 LOTTO\n",
         {"FL 2025-03-01 1 2 3 4 5 53 @3", "five-of-69 2025-03-08 9 10 41 56 59 + 13 @1",
          "five-of-69 2025-03-05 1 2 3 4 5 + 26 @2"},
         &kFiveOf69},
        {"CSV with a header, quotes and further fields",
         "\"Draw Date\",\"Ball 1\",B2,B3,B4,B5,B6,Game\r\n"
         "\"01/11/1997\", 13 ,\"49\",41,27,3,29,\"LOTTO, 6/49\"\r\n"
         ",,,,,,,\r\n"
         "1/18/97,1,2,3,4,5,6\r\n",
         {"6/49 1997-01-11 3 13 27 29 41 49 @2", "6/49 1997-01-18 1 2 3 4 5 6 @4"}},
        {"CSV without a header, semicolons, ISO dates, rows past 1999 taken as they stand",
         "# exported from a spreadsheet\n2000-01-01;1;2;3;4;5;6\n01/08/2000;7;8;9;10;11;12;x\n",
         {"6/49 2000-01-01 1 2 3 4 5 6 @2", "6/49 2000-01-08 7 8 9 10 11 12 @3"}},
        {"CSV of a Winning Numbers column whose last number is the extra one, newest first",
         "Draw Date,Winning Numbers,Multiplier\r\n03/08/2025,09 10 41 56 59 13,2\r\n\"03/05/2025\",\"01 02  03 04 05 26\",10\r\n",
         {"five-of-69 2025-03-08 9 10 41 56 59 + 13 @2", "five-of-69 2025-03-05 1 2 3 4 5 + 26 @3"}, &kFiveOf69},
        {"CSV header names in any case and spacing, ISO and DD-Mon-YYYY dates, dashes between numbers",
         "Jackpot;WINNING_numbers; draw   date \n$40M;5-4-3-2-1-7;2025-03-08\n$20M;61 62 63 64 65 1;05-mar-2025\n",
         {"five-of-69 2025-03-08 1 2 3 4 5 + 7 @2", "five-of-69 2025-03-05 61 62 63 64 65 + 1 @3"}, &kFiveOf69},
        {"CSV of Winning Numbers and a column of its own for the extra number",
         "Draw Date,Winning Numbers,Mega Ball,Multiplier\n03/08/2025,09 10 41 56 59,13,\n",
         {"five-of-69 2025-03-08 9 10 41 56 59 + 13 @2"}, &kFiveOf69},
        {"CSV of Ball 1..6 and Bonus Ball columns among others, DD-Mon-YYYY dates",
         "DrawDate,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball,Ball Set,Machine,DrawNumber\n"
         "08-Mar-2025,37,3,59,14,45,22,12,4,Merlin,3065\n"
         "5-MAR-2025,1,2,3,4,5,6,59,2,Arthur,3064\n",
         {"six-of-59 2025-03-08 3 14 22 37 45 59 + 12 @2", "six-of-59 2025-03-05 1 2 3 4 5 6 + 59 @3"}, &kSixOf59},
        {"CSV columns in any order",
         "Draw Number,Bonus Ball,Ball 6,Ball 5,Ball 4,Ball 3,Ball 2,Ball 1,Draw Date\n3065,12,6,5,4,3,2,1,2025-03-08\n",
         {"six-of-59 2025-03-08 1 2 3 4 5 6 + 12 @2"}, &kSixOf59},
        {"CSV without a header: the date, the numbers, then the extra number",
         "2025-03-08,9,10,41,56,59,13,Power Play\n", {"five-of-69 2025-03-08 9 10 41 56 59 + 13 @1"}, &kFiveOf69},
        {"a header that names no numbers keeps the columns where they are",
         "Date,1,2,3,4,5,6\n1997-01-11,1,2,3,4,5,6\n", {"6/49 1997-01-11 1 2 3 4 5 6 @2"}},
        {"UTF-16 with its byte order mark, little end first",
         Utf16("01/11/97 13-49-41-27-3-29\r\n1997-01-18  1  2  3  4  5  6\r\n"),
         {"6/49 1997-01-11 3 13 27 29 41 49 @1", "6/49 1997-01-18 1 2 3 4 5 6 @2"}},
        {"UTF-16 CSV, big end first", Utf16("Draw Date,Ball 1,B2,B3,B4,B5,B6\n1/18/97,1,2,3,4,5,6\n", true),
         {"6/49 1997-01-18 1 2 3 4 5 6 @2"}},
        {"a doubled quote inside quotes is one quote of an ignored field",
         "Draw Date,Ball 1,B2,B3,B4,B5,B6,Game\n1/18/97,1,2,3,4,5,6,\"LOTTO \"\"6/49\"\", Saturday\"\n",
         {"6/49 1997-01-18 1 2 3 4 5 6 @2"}},
        {"empty fields past the header's columns, as a spreadsheet pads them",
         "Draw Date,Ball 1,B2,B3,B4,B5,B6\n1/18/97,1,2,3,4,5,6,,\n", {"6/49 1997-01-18 1 2 3 4 5 6 @2"}},
        {"page text with a date and a few numbers is skipped",
         "10-MAR-2025   Page 1 of 37   draws 1 to 4 and 12 per page\n01/04/97 21-45-1-23-16-39\n",
         {"6/49 1997-01-04 1 16 21 23 39 45 @2"}},
        {"a Bonus Ball column of a game without extra numbers is ignored",
         "Draw Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball\n01/11/1997,1,2,3,4,5,6,7\n",
         {"6/49 1997-01-11 1 2 3 4 5 6 @2"}},
    };
}

// Carries no state of its own; it ties the tests below to one GoodText at a time.
class GoodTextTest : public ::testing::TestWithParam<GoodText> {};

// The reader gets the text and the file's game; which of the formats it is in has to be found from
// the text itself, as the entry's description is not passed on.
TEST_P(GoodTextTest, ReadsEveryDrawUnderItsGameWithItsLine) {
    const base::Result<ImportRows> rows = ReadDrawText(GetParam().text, *GetParam().game);
    // An assertion rather than an expectation, since the next line dereferences the result, which
    // holds rows only on success.
    ASSERT_TRUE(rows) << rows.Error();
    // Comparing the whole lists catches a row too many as well as a missing, misfiled or
    // misnumbered one. The game is passed again so that the rows of a game that is not built in
    // are listed too.
    EXPECT_EQ(RowsText(*rows, *GetParam().game), GetParam().rows);
}

// Every entry of the table becomes a test of its own, named by its description, so a new case
// needs only a new entry.
INSTANTIATE_TEST_SUITE_P(Texts, GoodTextTest, ::testing::ValuesIn(GoodTexts()),
                         [](const auto& param) { return CaseName(param.param.name); });

// Every refusal of what an import reads, in one table: the text is read as a file of draws (or,
// with pages, as a PDF's page text) for the game, and refused there (Read), or read and then
// refused when its rows are entered onto the shipped history (Enter). The message names the
// place and says why. The command line and the window show these same messages
// (tests/cli/ImportTest, tests/session/DropTest).
enum class Stage { Read, Enter };

// One text that must be refused, with the stage that has to refuse it. Because entries are filled
// by position, one that sets pages must also spell out game and stage, as the PDF entries do.
struct BadText {
    const char* name;
    std::string text;
    const char* place;
    // A part of the message, found anywhere in it. Entries quote as much as matters to the case:
    // sometimes a few words, sometimes the full sentence with the offending input.
    const char* says;
    const Game* game = &ClassicGame();
    // Read means the reader itself must fail; Enter means the reader must succeed and ApplyImport
    // must fail.
    Stage stage = Stage::Read;
    // Chooses ReadPdfPagesText, whose places name a page and a line within it, instead of
    // ReadDrawText.
    bool pages = false;
};

// Gives the date of a draw by its index, so the case about the largest archive can name a date far
// in the future without writing it out: index 32767 is refused with "at most 32767 draws".
std::string IsoDateTextOf(int drawIndex) { return IsoDateText(DrawDate(drawIndex)); }

// Refused when entered: the rows read, then entered onto the shipped history.
BadText Entered(const char* name, std::string text, const char* place, const char* says, bool pages = false) {
    // The game is always the 6/49 game, whose shipped history the rows are entered onto. The name,
    // place and message part are kept as bare pointers, so callers pass string literals, which
    // last for the whole run; the text is an owned string and is moved in.
    return {name, std::move(text), place, says, &ClassicGame(), Stage::Enter, pages};
}

// The Enter cases rest on the shipped history ending with the draw of January 4, 1997, which is 1
// 16 21 23 39 45. The first new draw must therefore be that of January 11: a file starting on
// January 18 is refused for the missing week, and a row for January 4 must repeat the held
// numbers. If the shipped history grows, these dates have to move with it.
std::vector<BadText> BadTexts() {
    const std::string comment = "# made-up draws\n";
    // The stage shows which layer knows what. The form of a date is judged in reading, so 13/01/97
    // and 1997-1-11 fail there. Whether the day exists and is a Saturday is judged on entering, so
    // 01/32/97 and 1997-02-30 are read first and refused afterwards. Lines that look like draws in
    // an unsupported form, such as "18.01.1997 1 2 3 4 5 7", must be refused and not skipped as
    // page text, or a draw would be lost without a word.
    return {
        // Our own lines.
        {"five numbers", comment + "1997-01-11 1 2 3 4 5\n", "line 2: ", "exactly six numbers"},
        {"seven numbers", comment + "1997-01-11 1 2 3 4 5 6 7\n", "line 2: ", "exactly six numbers"},
        {"number 50", comment + "1997-01-11 1 2 3 4 5 50\n", "line 2: ", "\"50\" is not a number from 1 to 49"},
        {"number with letters", comment + "1997-01-11 1 2 3 4 5 6x\n", "line 2: ", "not a number"},
        Entered("not a Saturday", comment + "1997-01-12 1 2 3 4 5 6\n", "line 2: ",
                "January 12, 1997 is a Sunday, not a Saturday"),
        Entered("not a date", comment + "1997-02-30 1 2 3 4 5 6\n", "line 2: ", "is not a date"),
        Entered("before the first draw", comment + "1988-04-30 1 2 3 4 5 6\n", "line 2: ", "before the first draw"),
        {"own date badly written", comment + "1997-1-11 1 2 3 4 5 6\n", "line 2: ",
         "is not a date of the form YYYY-MM-DD"},
        {"good line then bad line", comment + "1997-01-11 1 2 3 4 5 6\n1997-01-18 1 2 3 4 5\n", "line 3: ",
         "six numbers"},
        // The record's lines.
        {"number 0", comment + "01/11/97 0-2-3-4-5-6\n", "line 2: ", "\"0\" is not a number from 1 to 49"},
        {"repeated number", comment + "01/11/97 5-2-3-4-5-6\n", "line 2: ", "5 appears twice"},
        {"month 13", comment + "13/01/97 1-2-3-4-5-6\n", "line 2: ", "has the day first"},
        Entered("day 32", comment + "01/32/97 1-2-3-4-5-6\n", "line 2: ", "is not a date"),
        {"date without numbers", comment + "page text 01/11/97 and more\n", "line 2: ", "is not followed by six numbers"},
        {"five joined numbers", comment + "01/11/97 1-2-3-4-5\n", "line 2: ", "six numbers joined"},
        {"number after joined numbers", comment + "01/11/97 1-2-3-4-5-6 7\n", "line 2: ", "Unexpected"},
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
        {"a Florida Lotto number 54", "03/08/25 29 - 36 - 50 - 30- 54 - 33 LOTTO\n", "line 1: ",
         "The draw of \"03/08/25\": \"54\" is not a number from 1 to 53."},
        {"a Double Play number given twice", "03/08/25 29 - 36 - 50 - 30- 53 - 29 LOTTO DP\n", "line 1: ",
         "The number 29 appears twice."},
        {"winning numbers without the extra number",
         "Draw Date,Winning Numbers\n03/08/2025,09 10 41 56 59\n", "line 2: ",
         "The winning numbers \"09 10 41 56 59\" are 5 numbers, not the five numbers and the extra number.",
         &kFiveOf69},
        {"winning numbers beside an extra number's column",
         "Draw Date,Winning Numbers,Mega Ball\n03/08/2025,09 10 41 56 59 13,13\n", "line 2: ",
         "are 6 numbers, not the five.", &kFiveOf69},
        {"an extra number beyond its pool", "Draw Date,Winning Numbers\n03/08/2025,09 10 41 56 59 27\n", "line 2: ",
         "\"27\" is not an extra number from 1 to 26.", &kFiveOf69},
        {"a number beyond the game's pool", "DrawDate,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball\n"
         "08-Mar-2025,37,3,60,14,45,22,12\n", "line 2: ", "\"60\" is not a number from 1 to 59.", &kSixOf59},
        {"ball columns without the bonus ball's", "Draw Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6\n", "line 1: ",
         "The header names no column for the extra number of Six of 59 (such as \"Bonus Ball\").", &kSixOf59},
        {"a row shorter than the header's columns",
         "Draw Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball\n2025-03-08,1,2\n", "line 2: ",
         "The row has 3 fields; the header's columns need 8.", &kSixOf59},
        {"a month that is not one", "DrawDate,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball\n"
         "08-Mrz-2025,1,2,3,4,5,6,7\n", "line 2: ", "\"08-Mrz-2025\" is not a date of the form DD-Mon-YYYY.", &kSixOf59},
        {"a CSV row without its extra number", "2025-03-08,9,10,41,56,59\n", "line 1: ",
         "is followed by 5 fields, not the five numbers and the extra number.", &kFiveOf69},
        {"our own line without the extra number", "2025-03-08 9 10 41 56 59\n", "line 1: ",
         "exactly 5 numbers and 1 extra number; there are 5 items.", &kFiveOf69},
        {"a weekday before an ISO date among good lines", "01/04/97 21-45-1-23-16-39\nSat 1997-01-25  1 2 3 4 5 8\n",
         "line 2: ", "The line holds a date and six numbers, but not as a draw is written: \"Sat 1997-01-25  1 2 3 4 5 8\""},
        {"a month's name before the day and year", "01/04/97 21-45-1-23-16-39\nJan 18 1997  1 2 3 4 5 7\n", "line 2: ",
         "holds a date and six numbers"},
        {"the day before the month's name", "18 January 1997: 1, 2, 3, 4, 5, 7\n", "line 1: ",
         "The line holds the numbers of a draw, so it is not a header."},
        {"the day before the month's name among the record's lines", "01/04/97 21-45-1-23-16-39\n18 Jan 1997 1 2 3 4 5 7\n",
         "line 2: ", "holds a date and six numbers"},
        {"a CSV line among the record's", "01/04/97 21-45-1-23-16-39\n 1/18/1997,1,2,3,4,5,7\n", "line 2: ",
         "holds a date and six numbers"},
        {"a dotted date", "18.01.1997 1 2 3 4 5 7\n", "line 1: ", "holds a date and six numbers"},
        {"such a line after a draw on the same line", "01/11/97 1-2-3-4-5-6   Jan 18 1997 1 2 3 4 5 7\n", "line 1: ",
         "holds a date and six numbers"},
        {"a record date followed by another date", "01/11/97   01/18/97 1-2-3-4-5-6\n", "line 1: ",
         "The date \"01/11/97\" is not followed by six numbers joined by \"-\"."},
        {"a quote left open on the first line, hiding its commas", "\"1997-01-11,1,2,3,4,5,6\n1997-01-18,1,2,3,4,5,6\n",
         "line 1: ", "A quoted field that opens on this line has no closing quote."},
        {"a quote left open on a later line, named where it opens",
         "1997-01-11,1,2,3,4,5,6\n1997-01-18,\"1,2,3,4,5,6\n1997-01-25,1,2,3,4,5,6\"\n", "line 2: ",
         "no closing quote"},
        {"a doubled quote inside quotes is one quote", "1997-01-11,\"\"\"7\"\"\",2,3,4,5,6\n", "line 1: ",
         "\"\"7\"\" is not a number from 1 to 49."},
        {"a field past the header's columns", "Draw Date,Ball 1,B2,B3,B4,B5,B6\n01/11/1997,1,2,3,4,5,6,7\n", "line 2: ",
         "The row has 8 fields; the header has 7 columns, none for \"7\"."},
        {"a field past the columns of a header that names none",
         "Date,1,2,3,4,5,6\n1997-01-11,1,2,3,4,5,6\n1997-01-18,1,2,3,4,5,6,9\n", "line 3: ",
         "the header has 7 columns, none for \"9\""},
        {"a mistyped first row is not taken for a header", "1997-0111,1,2,3,4,5,6\n1997-01-18,1,2,3,4,5,6\n", "line 1: ",
         "\"1997-0111\" is not a date of the form YYYY-MM-DD, MM/DD/YYYY, MM/DD/YY or DD-Mon-YYYY. The line holds the "
         "numbers of a draw, so it is not a header."},
        {"a first row with a letter for a digit", "01/1l/1997;1;2;3;4;5;6\n", "line 1: ", "so it is not a header"},
        {"our own line with the plus in the wrong place", "2025-03-08 9 10 + 41 56 59 13\n", "line 1: ",
         "exactly 5 numbers and 1 extra number", &kFiveOf69},
        {"our own line of six numbers for a game of five", "2025-03-08 9 10 41 56 59 13 + 1\n", "line 1: ",
         "exactly 5 numbers and 1 extra number; there are 7 items.", &kFiveOf69},
        // A PDF's page text: the place is the page and its line.
        {"a PDF page's row of five numbers", "x\n\fFLORIDA LOTTERY\n01/18/97 1-2-3-4-5\n\f", "page 2, line 2: ",
         "is not followed by six numbers joined by \"-\"", &ClassicGame(), Stage::Read, true},
        {"a PDF without text", "\f \n\f\n\f", "", "The PDF holds no text", &ClassicGame(), Stage::Read, true},
        // Read, but refused when the rows are entered after the held history.
        Entered("gap", comment + "1997-01-11 1 2 3 4 5 6\n1997-01-25 1 2 3 4 5 6\n", "line 3: ",
                "January 18, 1997 is missing"),
        Entered("gap before the first new draw", comment + "1997-01-18 1 2 3 4 5 6\n", "line 2: ",
                "January 11, 1997 is missing"),
        Entered("a CSV row leaving a gap", "Draw Date,Ball 1,B2,B3,B4,B5,B6\n01/11/1997,1,2,3,4,5,6\n01/25/1997,1,2,3,4,5,6\n",
                "line 3: ", "The draw of Saturday January 25, 1997 leaves a gap: the draw of Saturday January 18, 1997 is "
                "missing."),
        Entered("disagrees with a held draw", comment + "1997-01-04 1 16 21 23 39 44\n", "line 2: ",
                "is 1 16 21 23 39 45, not 1 16 21 23 39 44"),
        Entered("a PDF page's row that disagrees with a held draw",
                "FLORIDA LOTTERY\n\fFLORIDA LOTTERY\n01/11/97 1-2-3-4-5-6   01/04/97 1-16-21-23-39-44\n\f",
                "page 2, line 2: ",
                "The draw of Saturday January 4, 1997 is 1 16 21 23 39 45, not 1 16 21 23 39 44.", true),
        Entered("new draw twice", comment + "1997-01-11 1 2 3 4 5 6\n01/11/97 1-2-3-4-5-6\n", "line 3: ",
                "already given on line 2"),
        Entered("held draw twice", comment + "1997-01-04 1 16 21 23 39 45\n01/04/97 1-16-21-23-39-45\n", "line 3: ",
                "The draw of Saturday January  4, 1997 is already given on line 2."),
        Entered("past the largest archive", comment + IsoDateTextOf(32767) + " 1 2 3 4 5 6\n", "line 2: ",
                "at most 32767 draws"),
    };
}

// Like GoodTextTest it only supplies the parameter; the two suites stay apart because each has its
// own parameter type.
class BadTextTest : public ::testing::TestWithParam<BadText> {};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadText.
// It prints the case's name in place of a dump of the object's bytes.
void PrintTo(const BadText& bad, std::ostream* out) { *out << bad.name; }

// Both stages end with a message in refusal, so one pair of checks serves them all.
TEST_P(BadTextTest, IsRefusedNamingThePlace) {
    const BadText& bad = GetParam();
    // Pages are not guessed from form feeds in the text; the entry says which reader to use.
    const base::Result<ImportRows> rows = bad.pages ? ReadPdfPagesText(bad.text, *bad.game) : ReadDrawText(bad.text, *bad.game);
    std::string refusal;
    // A case that is refused at the other stage fails here even if the words match, which keeps
    // the split between reading and entering fixed.
    if (bad.stage == Stage::Read) {
        ASSERT_FALSE(rows) << "read, but should have been refused";
        refusal = rows.Error();
    } else {
        // The rows must be read without complaint first; they are needed below, and a reader that
        // began to refuse them would otherwise hide whether entering still does.
        ASSERT_TRUE(rows) << rows.Error();
        // Each case enters its rows onto the shipped history, so no case depends on draws another
        // has added.
        const base::Result<ImportOutcome> entered = ApplyImport(DrawArchive::Shipped(), *rows);
        ASSERT_FALSE(entered) << "entered, but should have been refused";
        refusal = entered.Error();
    }
    EXPECT_TRUE(refusal.starts_with(bad.place)) << refusal;
    EXPECT_TRUE(Contains(refusal, bad.says)) << refusal;
}

INSTANTIATE_TEST_SUITE_P(Texts, BadTextTest, ::testing::ValuesIn(BadTexts()),
                         [](const auto& param) { return CaseName(param.param.name); });

// The byte strings are built with explicit lengths because they contain zero bytes. They are also
// cut into adjacent literals on purpose: a hex escape takes in every hex digit after it, so an "a"
// written directly after \xFE would become part of the escape.
TEST(Utf16DecoderTest, PiecesOfAnySizeMakeTheSameText) {
    // "Jan" a, e with an acute accent, the euro sign and a character beyond the first plane, little
    // end first, after the mark.
    const std::string bytes = std::string("\xFF\xFE" "a\0" "\xE9\0" "\xAC\x20" "\x3D\xD8\x00\xDE" "\n\0", 14);
    // The mark leaves nothing in the output. The pair D83D DE00 joins into one character: 10000 +
    // 3D * 400 + 200 = 1F600 in hex, which is the four bytes F0 9F 98 80.
    const std::string utf8 = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\n";
    EXPECT_EQ(Utf16ToUtf8(bytes, Utf16Order::Little), utf8);
    // Each size cuts the 14 bytes differently. Size 1 splits every unit, size 2 puts the two
    // halves of the surrogate pair into separate calls, and size 3 cuts inside units, among them
    // the first half of the pair at bytes 8 and 9.
    for (std::size_t piece = 1; piece <= 3; ++piece) {
        // A fresh decoder for each size, since it carries an unfinished unit or pair from one Feed
        // to the next.
        Utf16Decoder decoder(Utf16Order::Little);
        std::string out;
        // substr shortens the last piece when the size does not divide the length: with 3, the
        // piece at 12 has two bytes.
        for (std::size_t i = 0; i < bytes.size(); i += piece) decoder.Feed(std::string_view(bytes).substr(i, piece), out);
        // Finish comes after the last piece because only then is it known that nothing more will
        // complete what is pending. This text ends on a whole unit, so it must add nothing here.
        decoder.Finish(out);
        EXPECT_EQ(out, utf8) << piece;
    }
    // A lone surrogate and half a unit at the end are each a replacement character.
    EXPECT_EQ(Utf16ToUtf8(std::string("\x3D\xD8" "a\0" "b", 5), Utf16Order::Little),
              "\xEF\xBF\xBD" "a" "\xEF\xBF\xBD");
    // The order is told from the mark alone, without any text after it. The UTF-8 mark on the next
    // line must give no order, or such a file would be decoded as UTF-16.
    EXPECT_EQ(Utf16OrderOf("\xFE\xFF"), Utf16Order::Big);
    EXPECT_EQ(Utf16OrderOf("\xEF\xBB\xBF" "1997"), std::nullopt);
}

TEST(PdfPagesTextTest, NumbersLinesWithinEachPage) {
    const std::string pages =
        "FLORIDA LOTTERY\n\n01/11/97 13-49-41-27-3-29\n\f"
        "FLORIDA LOTTERY\n01/18/97 1-2-3-4-5-6    01/04/97 21-45-1-23-16-39\n\f";
    const base::Result<ImportRows> rows = ReadPdfPagesText(pages);
    ASSERT_TRUE(rows) << rows.Error();
    // The span looks into rows, so rows must stay alive while draws is used.
    const std::span<const ImportRow> draws = rows->Of(kClassicGameId);
    // Asserted because the checks below index up to draws[2]; a shorter span would be read past
    // its end.
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].place.page, 1);
    EXPECT_EQ(draws[0].place.line, 3);
    // The third draw is the second one on its line, so its place shows that both columns get the
    // page and line they share.
    EXPECT_EQ(draws[2].place.page, 2);
    EXPECT_EQ(draws[2].place.line, 2);

}

// The first line has a comma and a semicolon, the separators of the CSV cases above. Taken as CSV,
// the record row below it would not be understood; here that line must be skipped and the draw
// still found.
TEST(PdfPagesTextTest, CommasOfThePageTextNeverMakeItCsv) {
    const base::Result<ImportRows> rows = ReadPdfPagesText("however, in the event of an error; the\n01/11/97 1-2-3-4-5-6\n\f");
    ASSERT_TRUE(rows) << rows.Error();
    EXPECT_EQ(rows->Of(kClassicGameId).size(), 1u);
}

// The row is built by hand, without a reader, so the place in the message can come only from the
// row. Its numbers differ from the held draw of January 4, 1997, which makes ApplyImport refuse
// it.
TEST(ApplyImportTest, AFailureNamesThePageAndLine) {
    ImportRows rows;
    rows.Take(kClassicGameId).push_back(ImportRow(Date{1997, 1, 4}, Draw{1, 2, 3, 4, 5, 6}, Place{33, 12}));
    const base::Result<ImportOutcome> imported = ApplyImport(DrawArchive::Shipped(), rows);
    ASSERT_FALSE(imported);
    EXPECT_TRUE(imported.Error().starts_with("page 33, line 12: The draw of Saturday January 4, 1997 is "))
        << imported.Error();
}

// The expected sentences are compared whole, so counts, plurals, date ranges and punctuation are
// all fixed by them.
TEST(ImportSummaryTest, SaysWhatWasAddedHeldAndSkipped) {
    const auto summary = [](const std::string& text, bool dryRun) {
        const base::Result<ImportOutcome> imported = ImportDraws(DrawArchive::Shipped(), text);
        // A refusal is returned in place of the summary, so a failing comparison shows the reason
        // instead of dereferencing an empty result.
        return imported ? ImportSummary(*imported, dryRun) : imported.Error();
    };
    // The held draw of January 4 with its numbers in another order; it must still count as the
    // same, so the comparison cannot depend on the order written.
    const std::string held = "01/04/97 21-45-1-23-16-39\n";
    const std::string two = "01/11/97 1-2-3-4-5-6  01/18/97 1-2-3-4-5-7\n";
    // One row is of another game by its date, the other by its label, so both ways of leaving the
    // 6/49 game are counted as skipped.
    const std::string others = "10/27/99 14-53-48-2-5-18\n03/08/25 1-2-3-4-5-6 LOTTO DP\n";
    // The five rows split into 2 new, 1 held and 2 of other games, and the skipped range runs from
    // the earliest to the latest of those two dates.
    EXPECT_EQ(summary(held + two + others, false),
              "Imported 2 draws (1997-01-11 to 1997-01-18); 1 already held and the same; 2 rows of other games "
              "skipped (1999-10-27 to 2025-03-08).");
    // A dry run changes the opening words but not the counts. With nothing skipped there is no
    // date range to give.
    EXPECT_EQ(summary(two, true),
              "Would import 2 draws (1997-01-11 to 1997-01-18); 0 already held and the same; 0 rows of other games "
              "skipped.");
    // The first 25 characters of others are its first line with the newline, so one row is
    // skipped. A single draw or row takes the singular and one date in place of a range.
    EXPECT_EQ(summary("01/11/97 1-2-3-4-5-6\n" + others.substr(0, 25), false),
              "Imported 1 draw (1997-01-11); 0 already held and the same; 1 row of other games skipped (1999-10-27).");
    // With nothing new, the held draws are reported as "all 2 given", and that is a success, not a
    // refusal.
    EXPECT_EQ(summary(held + "1996-12-28 13 26 30 35 36 48\n", false),
              "Imported 0 draws; all 2 given are already held and the same; 0 rows of other games skipped.");
    // A text with no draw at all is no error either, but its summary says so, to tell it apart
    // from a file whose draws are all held.
    EXPECT_EQ(summary("Page 1 of 37\n", false),
              "Imported 0 draws; the file holds no draw of the 6/49 game; 0 rows of other games skipped.");
}

}  // namespace
}  // namespace archive
