#pragma once

#include <array>
#include <string>
#include <vector>

#include "archive/Calendar.h"
#include "archive/Draw.h"
#include "archive/Game.h"
#include "archive/GameDraws.h"
#include "base/Result.h"

// Made-up copies of the Florida Lottery's published "Winning Numbers History" in its own layout:
// the PDF (drawn with Cairo), the same rows as CSV. The 6/49 rows up to January 4, 1997 are the
// real draws of the built-in history; every later row is made up. And made-up draws of other
// games in the layouts in which lotteries publish them as CSV.
namespace fixtures {

struct RecordRow {
    archive::Date date;
    std::array<int, 6> drawn;  // in the order drawn
    std::string label;         // "", "LOTTO", "LOTTO DP", "X3", ...
};

// The 146 made-up 6/49 draws after the built-in history, January 11, 1997 to October 23, 1999,
// oldest first, sorted as the archive holds them.
std::vector<archive::Draw> LaterDraws();

// Every row of the record, newest first: the 599 Saturdays of the 6/49 game from May 7, 1988 to
// October 23, 1999, then (above them) the 6/53 game's Wednesday and Saturday draws from October
// 27, 1999 to March 8, 2025, with "LOTTO" and "LOTTO DP" rows of the later years and multipliers
// in between.
std::vector<RecordRow> FullRecord();
// Only the 599 rows of the 6/49 game, newest first.
std::vector<RecordRow> SixOf49Rows();

// The record's page layout: a header of five lines, then two columns of rowsPerColumn rows each.
inline constexpr int kRowsPerColumn = 50;
int PageCount(const std::vector<RecordRow>& rows);

// "13 - 49- 41 -   27-  3 - 29": the record's spacing, varied by variant.
std::string NumbersText(const std::array<int, 6>& drawn, int variant);
// "01/11/97".
std::string RecordDateText(const archive::Date& date);

// Draws the rows as the record's PDF at path, page by page.
base::Status WriteRecordPdf(const std::string& path, const std::vector<RecordRow>& rows);
// A PDF of one page that holds a picture and no text, as a scanner makes them.
base::Status WriteScannedPdf(const std::string& path);
// The rows as a spreadsheet saves them: a header, then "01/11/1997,13,49,41,27,3,29,..." lines
// (some fields quoted), with the separator given.
std::string RecordCsv(const std::vector<RecordRow>& rows, char separator = ',');

// The rows as text, each on a line of its own in the record's layout and spacing.
std::string RecordText(const std::vector<RecordRow>& rows);
// The rows of the record that belong to a game other than 6/49, as its held draws: after October
// 23, 1999 those labelled "LOTTO DP" are the Double Play's, the others the Florida Lotto's.
archive::GameDraws RecordDrawsOf(const std::vector<RecordRow>& rows, const archive::Game& game);

// A draw of a game, as drawn.
struct GameDraw {
    archive::Date date;
    std::vector<int> drawn;   // the k numbers in the order drawn
    std::vector<int> extras;  // the extra numbers
};
// count made-up draws of the game on its weekdays from its first draw on, oldest first; the
// scheduled dates in skipped have none.
std::vector<GameDraw> MadeUpGameDraws(const archive::Game& game, int count,
                                      const std::vector<archive::Date>& skipped = {});
// Newest first, as a lottery of five numbers and a Powerball publishes them: "Draw
// Date,Winning Numbers,Multiplier" and rows "03/08/2025,09 10 41 56 59 13,2", the extra
// numbers last among the winning numbers.
std::string WinningNumbersCsv(const std::vector<GameDraw>& draws);
// Newest first, as a lottery of six numbers and a bonus ball publishes them:
// "DrawDate,Ball 1,…,Ball 6,Bonus Ball,Ball Set,Machine,DrawNumber" and rows
// "08-Mar-2025,37,3,59,14,45,22,12,4,Merlin,3065".
std::string BallColumnsCsv(const std::vector<GameDraw>& draws);
// The draws as a game holds them: oldest first, the numbers sorted, the extras as drawn.
archive::GameDraws HeldDrawsOf(const archive::Game& game, const std::vector<GameDraw>& draws);

}  // namespace fixtures
