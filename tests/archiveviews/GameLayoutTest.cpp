// Where the Frequency Chart's columns, the Data Entry grid and the selectors' number boxes stand
// for pools and picks other than 6 of 49, worked by hand, and what must hold for every pool.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "archive/Game.h"
#include "shell/NumberColumns.h"
#include "archiveviews/ChartCounts.h"
#include "archiveviews/EntryGrid.h"
#include "archiveviews/GameDrawDates.h"
#include "platform/Font.h"
#include "tests/analyses/SmallGames.h"

namespace archiveviews {
namespace {

using analyses::testing::RoundDraws;
using analyses::testing::SixOf20TwiceAWeek;

archive::Game FloridaLotto() { return *archive::FindBuiltInGame("florida-lotto"); }

archive::Game MadeUpGame(int pool, int picks) {
    archive::Game game = SixOf20TwiceAWeek();
    game.id = "made-up";
    game.name = "Made Up";
    game.pool = pool;
    game.picks = picks;
    return game;
}

// Draw i holds (6i + j) mod pool + 1, j = 0..5, sorted.
archive::GameDraws ConsecutiveDraws(const archive::Game& game, int count) {
    archive::GameDraws draws(game);
    archive::Date date = *game.firstDraw;
    for (int i = 0; i < count; ++i) {
        std::vector<std::uint8_t> numbers;
        for (int j = 0; j < game.picks; ++j) numbers.push_back(static_cast<std::uint8_t>((game.picks * i + j) % game.pool + 1));
        std::sort(numbers.begin(), numbers.end());
        if (i > 0) date = archive::NextScheduled(game, date);
        draws.Append(date, numbers, {});
    }
    return draws;
}

TEST(ChartColumnsTest, PitchShrinksWithThePool) {
    struct Case {
        int pool, pitch, firstBar, lastBar;
        bool everyLabel;
    };
    const Case cases[] = {
        {20, 29, 68, 619, true},   // 588 / 20 = 29.4
        {49, 12, 51, 627, true},   // 12n + 39
        {53, 11, 50, 622, true},   // 588 / 53 = 11.09
        {80, 7, 46, 599, false},   // 588 / 80 = 7.35: too close for every label
        {90, 6, 45, 579, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("pool " + std::to_string(c.pool));
        const shell::NumberColumns columns = shell::LayOutNumberColumns(c.pool);
        EXPECT_EQ(columns.pitch, c.pitch);
        EXPECT_EQ(columns.BarX(1), c.firstBar);
        EXPECT_EQ(columns.BarX(c.pool), c.lastBar);
        EXPECT_EQ(columns.LabelX(c.pool), c.lastBar - 4);
        EXPECT_EQ(columns.Labelled(2), c.everyLabel);
        EXPECT_TRUE(columns.Labelled(1));
    }
    EXPECT_TRUE(shell::LayOutNumberColumns(80).Labelled(79));
    EXPECT_FALSE(shell::LayOutNumberColumns(80).Labelled(80));
}

TEST(ChartColumnsTest, EveryLabelStandsClearOfItsNeighbourInsideTheChart) {
    // A digit's ink is columns 1..6 of its 8-pixel cell.
    const platform::Font& font = platform::Font::System();
    ASSERT_EQ(font.Advance('8'), 8);
    for (int pool = archive::kMinPool; pool <= archive::kMaxPool; ++pool) {
        SCOPED_TRACE("pool " + std::to_string(pool));
        const shell::NumberColumns columns = shell::LayOutNumberColumns(pool);
        // Up to 84 numbers the first label's ink stands clear of the count axis (pen 3 at x 40);
        // from 85 on (6 pixels a column) it touches it.
        int previousInkEnd = pool <= 84 ? 41 : 40;
        for (int n = 1; n <= pool; ++n) {
            if (!columns.Labelled(n)) continue;
            const int inkStart = columns.LabelX(n) + 1;
            EXPECT_GE(inkStart, previousInkEnd + 2) << n;  // a blank pixel between
            previousInkEnd = columns.LabelX(n) + 6;
            // The bar (pen 3) stands over its label's ink.
            EXPECT_GE(columns.BarX(n) - 1, inkStart);
            EXPECT_LE(columns.BarX(n) + 1, previousInkEnd);
        }
        EXPECT_LE(columns.LabelX(pool) + 8, 635);  // inside the red box (pen 3 at x 637)
        EXPECT_LE(columns.BarX(pool) + 1, 630);    // and above the baseline's end
        // At most one number in two goes unlabelled, and never two side by side.
        for (int n = 1; n < pool; ++n) EXPECT_TRUE(columns.Labelled(n) || columns.Labelled(n + 1)) << n;
    }
}

TEST(ChartColumnsTest, BarsOfTheSmallGameStandInItsColumns) {
    const archive::Game game = SixOf20TwiceAWeek();
    const archive::GameDraws draws = RoundDraws(game, 60);
    // Up to draw 12, 1..18 drawn 4 times, 19 and 20 three: 331 pixels a count.
    const std::vector<ChartBar> bars = ChartBars(CountChart(game, draws.Rows(), 12));
    ASSERT_EQ(bars.size(), 20u);
    EXPECT_EQ(bars.front(), (ChartBar{20, 619, 356, false}));  // at minCount: a stub, no guide
    EXPECT_EQ(bars[2], (ChartBar{18, 561, 24, true}));         // 355 - 331
    EXPECT_EQ(bars.back(), (ChartBar{1, 68, 24, true}));
}

TEST(ChartColumnsTest, BarsOfTheFiftyThreeNumberGame) {
    const archive::Game game = FloridaLotto();
    const archive::GameDraws draws = ConsecutiveDraws(game, 12);
    // Draws 0..9 hold 1..53 once and 54..60 round to 1..7 again; draws 10 and 11 hold 8..19.
    // Up to draw 9: 1..7 twice, 8..53 once.
    const ChartCounts chart = CountChart(game, draws.Rows(), 9);
    EXPECT_EQ(chart.minCount, 1);
    EXPECT_EQ(chart.maxCount, 2);
    const std::vector<ChartBar> bars = ChartBars(chart);
    ASSERT_EQ(bars.size(), 53u);
    EXPECT_EQ(bars.front(), (ChartBar{53, 622, 356, false}));
    EXPECT_EQ(bars[46], (ChartBar{7, 116, 24, true}));  // 39 + 11 * 7
    EXPECT_EQ(bars[45], (ChartBar{8, 127, 356, false}));
}

TEST(EntryGridLayoutTest, GridsForSmallAndLargePools) {
    EXPECT_EQ(EntryGridLayoutFor(49), (EntryGridLayout{49, 7, 7, 41, 39}));
    EXPECT_EQ(EntryGridLayoutFor(20), (EntryGridLayout{20, 7, 3, 41, 39}));  // three columns of 6/49 cells
    EXPECT_EQ(EntryGridLayoutFor(53), (EntryGridLayout{53, 8, 7, 41, 34}));  // 8 rows: 273 / 8 = 34
    EXPECT_EQ(EntryGridLayoutFor(80), (EntryGridLayout{80, 9, 9, 31, 30}));  // 287 / 9, 273 / 9
    EXPECT_EQ(EntryGridLayoutFor(90), (EntryGridLayout{90, 10, 9, 31, 27}));
}

TEST(EntryGridLayoutTest, CellsLabelsAndMarksOfThreeGames) {
    struct Case {
        int pool, n;
        FrameCorners cell;
        LabelOrigin label;
        EntryMark mark;
    };
    const Case cases[] = {
        // Six of 1..20: number 20 in column 2, row 5 (from 38 + 82, 140 + 195).
        {20, 20, {123, 336, 160, 371}, {134, 346}, {{129, 341, 155, 367}, 4, false}},
        {49, 1, {41, 141, 78, 176}, {52, 151}, {{47, 146, 73, 172}, 4, false}},
        // 53: rows of 34 leave room for a mark 2 pixels above and below the label's cell.
        {53, 1, {41, 141, 78, 171}, {52, 148}, {{47, 146, 73, 166}, 4, false}},
        {53, 53, {287, 277, 324, 307}, {298, 284}, {{293, 282, 319, 302}, 4, false}},
        // 80: cells of 31 by 30, no room for a mark inside: the frame itself turns red.
        {80, 1, {41, 141, 68, 167}, {47, 146}, {{41, 141, 68, 167}, 3, true}},
        {80, 80, {289, 351, 316, 377}, {295, 356}, {{289, 351, 316, 377}, 3, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("pool " + std::to_string(c.pool) + " number " + std::to_string(c.n));
        const EntryGridLayout grid = EntryGridLayoutFor(c.pool);
        EXPECT_EQ(EntryCellFrame(grid, c.n), c.cell);
        EXPECT_EQ(EntryLabelOrigin(grid, c.n), c.label);
        EXPECT_EQ(EntryMarkOf(grid, c.n), c.mark);
    }
}

TEST(EntryGridLayoutTest, HitTestKnowsTheLastNumber) {
    struct Case {
        int pool, x, y;
        std::optional<int> number;
    };
    const Case checked[] = {
        {20, 150, 350, 20},            // column 2 (112 / 41), row 5 (210 / 39)
        {20, 150, 380, std::nullopt},  // row 6 of the last column would be 21
        {20, 170, 200, std::nullopt},  // column 3: there are three
        {53, 300, 290, 53},            // column 6 (262 / 41), row 4 (150 / 34): 8 * 6 + 4 + 1
        {53, 300, 330, std::nullopt},  // row 5 would be 54
        {53, 30, 409, 8},              // row 7 (269 / 34) of column 0
        {80, 300, 375, 80},            // column 8 (262 / 31), row 7 (235 / 30): 9 * 8 + 7 + 1
        {80, 300, 385, std::nullopt},  // row 8 would be 81
        {80, 320, 375, std::nullopt},  // column 9 (282 / 31): there are nine
        {80, 60, 150, 1},
        {80, 70, 150, 10},            // column 1 from x 69
    };
    for (const Case& c : checked) {
        EXPECT_EQ(HitTestEntryGrid(EntryGridLayoutFor(c.pool), c.x, c.y), c.number)
            << "pool " << c.pool << " at " << c.x << "," << c.y;
    }
}

TEST(EntryGridLayoutTest, EveryCellOfEveryPoolHoldsItsLabelAndMarkApartFromItsNeighbours) {
    for (int pool = archive::kMinPool; pool <= archive::kMaxPool; ++pool) {
        SCOPED_TRACE("pool " + std::to_string(pool));
        const EntryGridLayout grid = EntryGridLayoutFor(pool);
        for (int n = 1; n <= pool; ++n) {
            SCOPED_TRACE("number " + std::to_string(n));
            const FrameCorners cell = EntryCellFrame(grid, n);
            // The frame's pen of 3 stays between the status line, the buttons (from x 353) and
            // the window's bottom frame, where the 6/49 grid's does (x 40..325, y 140..411).
            EXPECT_GE(cell.x1 - 1, 40);
            EXPECT_LE(cell.x2 + 1, 325);
            EXPECT_GE(cell.y1 - 1, 140);
            EXPECT_LE(cell.y2 + 1, 411);
            // The next cell down and the next across start beyond this one's pen.
            if (n % grid.rows != 0 && n < pool) {
                EXPECT_GT(EntryCellFrame(grid, n + 1).y1 - 1, cell.y2 + 1);
            }
            if (n + grid.rows <= pool) {
                EXPECT_GT(EntryCellFrame(grid, n + grid.rows).x1 - 1, cell.x2 + 1);
            }
            // The label's 16-pixel cell lies inside the frame's pen, clear of it.
            const LabelOrigin label = EntryLabelOrigin(grid, n);
            EXPECT_GE(label.x, cell.x1 + 2);
            EXPECT_LE(label.x + 15, cell.x2 - 2);
            EXPECT_GE(label.y, cell.y1 + 2);
            EXPECT_LE(label.y + 15, cell.y2 - 2);
            // A press on the label's middle chooses n.
            EXPECT_EQ(HitTestEntryGrid(grid, label.x + 8, label.y + 8), n);
            const EntryMark mark = EntryMarkOf(grid, n);
            if (!mark.onCellFrame) {
                // Pen 4 covers from 2 before to 1 after its line; a blank pixel from the cell's pen.
                EXPECT_GE(mark.frame.x1 - 2, cell.x1 + 3);
                EXPECT_LE(mark.frame.x2 + 1, cell.x2 - 3);
                EXPECT_GE(mark.frame.y1 - 2, cell.y1 + 3);
                EXPECT_LE(mark.frame.y2 + 1, cell.y2 - 3);
                // and off the label's cell
                EXPECT_LT(mark.frame.x1 + 1, label.x);
                EXPECT_GT(mark.frame.x2 - 2, label.x + 15);
                EXPECT_LT(mark.frame.y1 + 1, label.y);
                EXPECT_GT(mark.frame.y2 - 2, label.y + 15);
            }
        }
    }
}

TEST(EntrySlotsTest, EightSlotsFillAndEmptyAsSix) {
    std::vector<std::uint8_t> slots(8, 0);
    for (int n : {70, 3, 55}) EXPECT_FALSE(ToggleEntrySlot(slots, n));
    EXPECT_EQ(slots, (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 3, 55, 70}));
    EXPECT_TRUE(EntryIncomplete(slots));
    EXPECT_TRUE(ToggleEntrySlot(slots, 55));
    EXPECT_EQ(slots, (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 3, 70}));
    for (int n : {1, 2, 4, 5, 6, 7}) ToggleEntrySlot(slots, n);
    EXPECT_FALSE(EntryIncomplete(slots));
    EXPECT_FALSE(ToggleEntrySlot(slots, 80));  // full: nothing changes
    EXPECT_EQ(slots, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 70}));
}

TEST(EntrySlotsTest, SlotsStayLeftOfTheTypedDigits) {
    EXPECT_EQ(EntrySlotLeft(1, 6), 44);  // 48i - 4, 38 wide
    EXPECT_EQ(EntrySlotLeft(6, 6), 284);
    EXPECT_EQ(EntrySlotWidth(6), 38);
    EXPECT_EQ(EntrySlotLeft(7, 7), 308);  // 268 / 6 = 44 apart
    EXPECT_EQ(EntrySlotWidth(7), 38);
    EXPECT_EQ(EntrySlotLeft(2, 8), 82);  // 268 / 7 = 38 apart, 34 wide
    EXPECT_EQ(EntrySlotLeft(8, 8), 310);
    EXPECT_EQ(EntrySlotWidth(8), 34);
    for (int picks = archive::kMinPicks; picks <= archive::kMaxPicks; ++picks) {
        // Pen 3 reaches a pixel out; the typed digits' box starts at x 350.
        EXPECT_LT(EntrySlotLeft(picks, picks) + EntrySlotWidth(picks) + 1, 350) << picks;
        for (int i = 1; i < picks; ++i) {
            EXPECT_GT(EntrySlotLeft(i + 1, picks) - 1, EntrySlotLeft(i, picks) + EntrySlotWidth(picks) + 1) << picks;
        }
        // " 12 " (24 pixels) inside the frame.
        EXPECT_LE(7 + 24, EntrySlotWidth(picks) - 2) << picks;
    }
}

TEST(SelectorLayoutTest, NumberBoxesForThreeToEightPicks) {
    EXPECT_EQ(SelectorBoxLeft(1, 6), 336);  // 48j + 288
    EXPECT_EQ(SelectorBoxLeft(6, 6), 576);
    EXPECT_EQ(SelectorBoxLeft(1, 3), 408);  // (240 - 96) / 2 more
    EXPECT_EQ(SelectorBoxLeft(3, 3), 504);
    EXPECT_EQ(SelectorBoxLeft(1, 7), 321);  // 45 apart: 271 / 6
    EXPECT_EQ(SelectorBoxLeft(7, 7), 591);
    EXPECT_EQ(SelectorBoxLeft(1, 8), 323);  // 38 apart: 271 / 7
    EXPECT_EQ(SelectorBoxLeft(8, 8), 589);
    for (int picks = archive::kMinPicks; picks <= archive::kMaxPicks; ++picks) {
        // Boxes 35 wide, pen 3: inside the draw half's frame (pen 3 at x 313 and 632), apart.
        EXPECT_GE(SelectorBoxLeft(1, picks) - 1, 316) << picks;
        EXPECT_LE(SelectorBoxLeft(picks, picks) + 35 + 1, 629) << picks;
        for (int j = 1; j < picks; ++j) EXPECT_GT(SelectorBoxLeft(j + 1, picks) - 1, SelectorBoxLeft(j, picks) + 36);
    }
}

TEST(SelectorLayoutTest, HeadingNamesTheGameCentredInTheDrawHalf) {
    EXPECT_EQ(SelectorHeading(archive::ClassicGame()),
              (std::vector<PlacedText>{{345, 60, "Florida 'Lotto 6/49' Numbers Drawn on:"}}));
    const platform::Font& font = platform::Font::System();
    const std::vector<PlacedText> lotto = SelectorHeading(FloridaLotto());
    ASSERT_EQ(lotto.size(), 1u);
    EXPECT_EQ(lotto[0].text, "Florida Lotto Numbers Drawn on:");
    EXPECT_EQ(lotto[0].y, 60);
    const int width = font.TextWidth(lotto[0].text);
    EXPECT_LE(std::abs((lotto[0].x + width / 2) - 473), 1);

    archive::Game longName = MadeUpGame(80, 6);
    longName.name = "Florida Lotto Double Play with a Name Far Too Long for One Line";
    const std::vector<PlacedText> two = SelectorHeading(longName);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].y, 36);
    EXPECT_EQ(two[1].text, "Numbers Drawn on:");
    EXPECT_LE(font.TextWidth(two[0].text), 300);
    EXPECT_EQ(two[0].text.substr(two[0].text.size() - 3), "...");
    EXPECT_EQ(longName.name.rfind(two[0].text.substr(0, two[0].text.size() - 3), 0), 0u);
    for (const PlacedText& line : two) {
        EXPECT_GE(line.x, 316);
        EXPECT_LE(line.x + font.TextWidth(line.text), 629);
    }
}

TEST(GameDrawDatesTest, DatesOfHeldDrawsAndTheNextOne) {
    const archive::Game game = SixOf20TwiceAWeek();  // Wednesdays and Saturdays from 2024-01-03
    const archive::GameDraws draws = RoundDraws(game, 60);
    EXPECT_EQ(DrawDayText(GameDrawDate(game, draws, 0)), "Wednesday January  3, 2024");
    EXPECT_EQ(DrawDayText(GameDrawDate(game, draws, 1)), "Saturday January  6, 2024");
    // 60 draws, 30 weeks: draw 59 is the Saturday of the 30th week, 2024-07-27; the next a Wednesday.
    EXPECT_EQ(DrawDayText(GameDrawDate(game, draws, 59)), "Saturday July 27, 2024");
    EXPECT_EQ(DrawDayText(GameDrawDate(game, draws, 60)), "Wednesday July 31, 2024");
    EXPECT_EQ(DrawDayText({1988, 5, 7}), archive::DrawDateText(0));

    EXPECT_EQ(EntryRows(game, 60), 60);  // fewer held than 208 · 2
    EXPECT_EQ(EntryRows(game, 500), 416);
    EXPECT_EQ(EntryRows(archive::ClassicGame(), 453), 208);
}

}  // namespace
}  // namespace archiveviews
