// The Frequency Chart, Data Entry and Trend Graph with their selectors, and the Random
// Generator, on games other than 6/49: what they draw and what Data Entry saves, worked by hand
// on the made-up six of 1..20 (tests/analyses/SmallGames.h) and on games of 53 and 80 numbers.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunningProgram.h"
#include "archive/Game.h"
#include "archive/GameShelf.h"
#include "shell/NumberColumns.h"
#include "archiveviews/DataEntryView.h"
#include "archiveviews/EntryGrid.h"
#include "archiveviews/GameDrawDates.h"
#include "generator/GeneratorBoxes.h"
#include "resources/CommandIds.h"
#include "session/Session.h"
#include "shell/Primitives.h"
#include "shell/TextPadding.h"
#include "tests/analyses/SmallGames.h"

namespace archiveviews {
namespace {

using namespace resources;
using analyses::testing::RoundDraws;
using analyses::testing::SixOf20TwiceAWeek;
using platform::DrawCommand;
using platform::LineDrawn;
using testing::LinesIn;
using testing::TextAt;
using testing::TextsIn;

// Six of 1..20 and a bonus ball of 1..10, ten draws: draw i the round's numbers and bonus i + 1.
archive::Game WithBonus() {
    archive::Game game = SixOf20TwiceAWeek();
    game.id = "six-of-20-bonus";
    game.name = "Six of 20 Bonus";
    // One extra ball from its own pool of ten. BonusDraws must therefore stay within bonuses
    // 1..10, and Data Entry, which offers only the main numbers, cannot complete a new draw of
    // this game.
    game.extra = 1;
    game.extraPool = 10;
    return game;
}

archive::GameDraws BonusDraws() {
    // The dates and main numbers are copied from the plain game, since only the bonus ball
    // differs. Ten draws is also the limit here: bonus i + 1 runs from 1 to 10, the whole extra
    // pool, and an eleventh draw would fall outside it.
    const archive::GameDraws plain = RoundDraws(SixOf20TwiceAWeek(), 10);
    archive::GameDraws draws(WithBonus());
    for (int i = 0; i < plain.size(); ++i) {
        const std::uint8_t bonus[] = {static_cast<std::uint8_t>(i + 1)};
        draws.Append(plain.DateOf(i), plain.Numbers(i), bonus);
    }
    return draws;
}

archive::Game EightOf80() {
    // Starts from the small game so that schedule and first draw stay the same. Only the name, the
    // pool and the picks differ, so dates can be reckoned as for the six of 20.
    archive::Game game = SixOf20TwiceAWeek();
    game.id = "eight-of-80";
    game.name = "Eight of 80";
    game.pool = 80;
    game.picks = 8;
    return game;
}

// Draw i holds (k·i + j) mod N + 1, j = 0..k-1.
archive::GameDraws ConsecutiveDraws(const archive::Game& game, int count) {
    archive::GameDraws draws(game);
    // The game must have a first draw, as it is dereferenced unchecked. That draw takes this date
    // itself, and NextScheduled moves the date on only from the second draw.
    archive::Date date = *game.firstDraw;
    for (int i = 0; i < count; ++i) {
        std::vector<std::uint8_t> numbers;
        for (int j = 0; j < game.picks; ++j) numbers.push_back(static_cast<std::uint8_t>((game.picks * i + j) % game.pool + 1));
        // The sort matters where a draw wraps round the pool. With six of 53, draw 8 starts at 48
        // and yields 49, 50, 51, 52, 53, 1, which must be held as 1, 49, 50, 51, 52, 53.
        std::sort(numbers.begin(), numbers.end());
        if (i > 0) date = archive::NextScheduled(game, date);
        draws.Append(date, numbers, {});
    }
    return draws;
}

// The whole program, its primitives traced, with the six of 20 (60 draws), the eight of 80 (30
// draws) and the 53-number Florida Lotto (20 draws from 1999-10-27) besides the built-in games,
// showing the game of that id. The clock reads 12:00:00.00.
class GameRun {
public:
    // StartWith is static because it runs while the members are still being initialised, before
    // there is a session to ask. It hands the session the address of trace_, so all later drawing
    // lands in this object's log.
    explicit GameRun(const std::string& id) : session_(archive::DrawArchive::Shipped(), nullptr, StartWith(trace_)) {
        EXPECT_TRUE(session_.program().ShowGame(id).Ok()) << id;
        session_.Settle();
    }

    shell::Program& program() { return session_.program(); }
    shell::ViewState& state() { return program().state(); }
    shell::ViewWindow& Top() { return session_.Top(); }
    platform::TraceLog& trace() { return trace_; }
    // A failed ASSERT leaves only this function, not the test that called it. After a missing
    // button the test runs on, so the first failure reported is the one to read.
    void Press(int id) { ASSERT_TRUE(session_.Press(id)) << "no button " << id << " in " << Top().Caption(); }
    void Click(int x, int y) { session_.Click({x, y}); }
    void Type(const std::string& keys) {
        for (char c : keys) {
            platform::InputEvent event;
            event.kind = platform::InputEvent::Kind::Key;
            // A newline in the text stands for the Return key and any other character for itself,
            // so "14\n1\n" enters 14 and then 1. Each key is a separate event stepped through the
            // session, as if typed one by one.
            event.key = c == '\n' ? platform::KeyPress{platform::Key::Return} : platform::KeyPress{platform::Key::Character, c};
            session_.Step(event);
        }
    }
    // Presses the button and returns what was drawn from then on.
    std::vector<DrawCommand> Traced(int button) {
        // The log is emptied first so that nothing drawn by earlier views can satisfy a check. The
        // result is the caller's own vector, which stays whole when a test clears the log again.
        trace_.Clear();
        Press(button);
        return trace_.Commands();
    }

private:
    static app::Session::Start StartWith(platform::TraceLog& trace) {
        app::Session::Start start = app::Session::Start::Traced(&trace);
        // The clock is fixed because the generator's numbers follow from the time. The set
        // expected in GameGeneratorViewTest holds only for noon exactly.
        start.clock = generator::TimeOfDay{12, 0, 0, 0};
        // A copy of the built-in games, so that the made-up ones can be added. Florida Lotto is
        // among them already and needs only draws, not a second entry in the list.
        std::vector<archive::Game> games(archive::BuiltInGames().begin(), archive::BuiltInGames().end());
        games.push_back(SixOf20TwiceAWeek());
        games.push_back(EightOf80());
        games.push_back(WithBonus());
        const archive::Game lotto = *archive::FindBuiltInGame("florida-lotto");
        std::map<std::string, archive::GameDraws> draws;
        // Draws are matched to games by id, so each key here must be the id of a game in the list
        // above.
        draws.emplace(SixOf20TwiceAWeek().id, RoundDraws(SixOf20TwiceAWeek(), 60));
        draws.emplace(EightOf80().id, ConsecutiveDraws(EightOf80(), 30));
        draws.emplace(WithBonus().id, BonusDraws());
        // ConsecutiveDraws takes its starting date from the game, so a copy is given October 27,
        // 1999, a Wednesday. The game in the list keeps its own first draw.
        archive::Game lottoFrom = lotto;
        lottoFrom.firstDraw = archive::Date{1999, 10, 27};
        draws.emplace(lotto.id, ConsecutiveDraws(lottoFrom, 20));
        start.games = archive::GameShelf(games, draws);
        return start;
    }

    // Must stay declared before session_: members are built in order of declaration and destroyed
    // in reverse, so the log exists before the session is given its address and outlives it.
    platform::TraceLog trace_;
    app::Session session_;
};

std::vector<std::string> SelectorNumbers(const std::vector<DrawCommand>& drawing, int picks) {
    std::vector<std::string> numbers;
    // Each number is looked up 6 pixels inside the box where SelectorBoxLeft puts it. A right
    // number in a wrong place therefore fails as surely as a wrong number.
    for (int j = 1; j <= picks; ++j) numbers.push_back(TextAt(drawing, SelectorBoxLeft(j, picks) + 6, 168));
    return numbers;
}

TEST(GameSelectorsTest, TheChartSelectorOpensOnTheGamesNewestDraw) {
    GameRun run("six-of-20");
    const std::vector<DrawCommand> drawing = run.Traced(cmFrequencyChart);
    // cursorDraw counts from 0 and cursorLimit is the number of draws held, so the newest of 60 is
    // draw 59.
    EXPECT_EQ(run.state().cursorDraw, 59);
    EXPECT_EQ(run.state().cursorLimit, 60);
    // Draw 59: 6 · 59 mod 20 = 14, the numbers 15..20; on Saturday July 27, 2024.
    EXPECT_EQ(SelectorNumbers(drawing, 6), (std::vector<std::string>{" 15 ", " 16 ", " 17 ", " 18 ", " 19 ", " 20 "}));
    EXPECT_EQ(run.state().selectedDateText, "Saturday July 27, 2024");
    EXPECT_EQ(run.state().selectedDateLabel, "Saturday July 27, 2024        (60 Draws)");
    EXPECT_EQ(TextAt(drawing, 82, 24), shell::PaddedBothSides("July  2024", 30));
    // The heading is centred by the width of its text, so its x is taken from SelectorHeading and
    // not written out.
    const std::vector<PlacedText> heading = SelectorHeading(SixOf20TwiceAWeek());
    ASSERT_EQ(heading.size(), 1u);
    EXPECT_EQ(TextAt(drawing, heading[0].x, 60), "Six of 20 Numbers Drawn on:");
    // The red frame is around the 27th: July 2024 starts on a Monday, so the fourth week row,
    // Saturday's column.
    const std::vector<LineDrawn> lines = LinesIn(drawing);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const LineDrawn& l) {
        // The corner at (265, 199). The first row holds July 1..6, Monday to Saturday, and the
        // following rows end on the 13th, 20th and 27th, which puts the 27th in row 4, column 7.
        return l.color == shell::kRed && l.from == platform::Point{40 * 7 - 15, 36 * 4 + 55};
    }));

    // Eight back from the newest: draw 51, a Saturday, 6 · 51 mod 20 = 6: 7..12.
    run.trace().Clear();
    run.Press(cmEightDrawsBack);
    EXPECT_EQ(run.state().selectedDateText, "Saturday June 29, 2024");
    EXPECT_EQ(SelectorNumbers(run.trace().Commands(), 6),
              (std::vector<std::string>{"  7 ", "  8 ", "  9 ", " 10 ", " 11 ", " 12 "}));
    run.trace().Clear();
    run.Press(cmFirstEnteredDraw);
    EXPECT_EQ(run.state().selectedDateText, "Wednesday January  3, 2024");
    EXPECT_EQ(SelectorNumbers(run.trace().Commands(), 6),
              (std::vector<std::string>{"  1 ", "  2 ", "  3 ", "  4 ", "  5 ", "  6 "}));
}

TEST(GameSelectorsTest, EightNumbersOfEightyInEightBoxes) {
    GameRun run("eight-of-80");
    const std::vector<DrawCommand> drawing = run.Traced(cmArchivesAndTrend);
    // Unlike the chart's selector, which opens on the newest draw, the trend's opens on the first,
    // since it chooses where the graph begins.
    EXPECT_EQ(run.state().cursorDraw, 0);
    EXPECT_EQ(run.state().cursorLimit, 30);
    EXPECT_EQ(SelectorNumbers(drawing, 8),
              (std::vector<std::string>{"  1 ", "  2 ", "  3 ", "  4 ", "  5 ", "  6 ", "  7 ", "  8 "}));
    const std::vector<LineDrawn> lines = LinesIn(drawing);
    for (int j = 1; j <= 8; ++j) {
        const int left = SelectorBoxLeft(j, 8);
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [left](const LineDrawn& l) {
            // The top edge alone identifies a box: 35 pixels long at y 158, in magenta, starting
            // at the left edge worked out for eight picks.
            return l.from == platform::Point{left, 158} && l.to == platform::Point{left + 35, 158} && l.color == shell::kMagenta;
        })) << "box " << j;
    }
}

TEST(GameChartsViewTest, TheChartOfTheSmallGameUpToItsTenthDraw) {
    GameRun run("six-of-20");
    run.Press(cmFrequencyChart);
    run.Press(cmFirstEnteredDraw);
    // Nine steps from draw 0 reach draw 9, the tenth. Being odd it is a Saturday, four weeks after
    // January 6: February 3.
    for (int i = 0; i < 9; ++i) run.Press(cmOneDrawAhead);
    const std::vector<DrawCommand> drawing = run.Traced(cmOpenSecondLevel);
    EXPECT_EQ(run.state().activeView, shell::kFrequencyChart);
    EXPECT_EQ(TextAt(drawing, 51, 395), "Wednesday January  3, 2024");
    EXPECT_EQ(TextAt(drawing, 51, 415), "Saturday February  3, 2024    (10 Draws)");
    // Ten draws: every number three times, no spread: each bar a stub in its column, 29 pixels
    // apart (588 / 20).
    const std::vector<LineDrawn> lines = LinesIn(drawing);
    for (int n = 1; n <= 20; ++n) {
        // Number 1 stands at x 68 and number 20 at 619. The bar starts on the baseline at y 355
        // and, with its count equal to the smallest, goes one pixel down to 356.
        const int x = 39 + 29 * n;
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [x](const LineDrawn& l) {
            return l.from == platform::Point{x, 355} && l.to == platform::Point{x, 356} && l.width == 3;
        })) << n;
        // The label's two digits are drawn one above the other, tens at y 363 and units at y 376.
        // Below 10 the tens place is a blank, so 7 is expected as " " over "7".
        const std::string label = shell::RightAligned(n, 2);
        EXPECT_EQ(TextAt(drawing, x - 4, 363), label.substr(0, 1)) << n;
        EXPECT_EQ(TextAt(drawing, x - 4, 376), label.substr(1, 1)) << n;
    }
    EXPECT_EQ(TextAt(drawing, 3, 355), "   3");
}

TEST(GameChartsViewTest, FiftyThreeColumnsElevenPixelsApart) {
    GameRun run("florida-lotto");
    run.Press(cmFrequencyChart);
    const std::vector<DrawCommand> drawing = run.Traced(cmOpenSecondLevel);
    EXPECT_EQ(TextAt(drawing, 51, 395), "Wednesday October 27, 1999");
    // 20 draws of six: 120 numbers, 1..53 twice and 1..14 a third time.
    const std::vector<LineDrawn> lines = LinesIn(drawing);
    // Finds the bar by its foot, a line of pen 3 starting on the baseline at x, and returns the y
    // of its other end. Without a bar there it gives -1, which matches no expected height.
    const auto barTop = [&lines](int x) {
        for (const LineDrawn& l : lines) {
            if (l.from == platform::Point{x, 355} && l.width == 3) return l.to.y;
        }
        return -1;
    };
    // One count above the smallest is worth the full 331 pixels here, the spread being a single
    // count: 355 - 331 = 24.
    EXPECT_EQ(barTop(50), 24);        // 1, counted 3 times: 39 + 11
    EXPECT_EQ(barTop(39 + 11 * 14), 24);   // 14
    EXPECT_EQ(barTop(39 + 11 * 15), 356);  // 15, twice: the stub
    EXPECT_EQ(barTop(622), 356);           // 53
    // The label of 53 stands 4 pixels left of its bar, at 622 - 4 = 618, with the 5 above the 3.
    EXPECT_EQ(TextAt(drawing, 618, 363), "5");
    EXPECT_EQ(TextAt(drawing, 618, 376), "3");
}

TEST(GameChartsViewTest, TheTrendOfNumberOneOverTheLastTenDraws) {
    GameRun run("six-of-20");
    run.state().testedNumber = 1;
    run.Press(cmArchivesAndTrend);
    // From the newest draw, 59, eight back and one more give draw 50. The graph runs from there to
    // the newest, ten draws in all, which the heading then confirms.
    run.Press(cmLastEnteredDraw);
    run.Press(cmEightDrawsBack);
    run.Press(cmOneDrawBack);
    const std::vector<DrawCommand> drawing = run.Traced(cmOpenSecondLevel);
    EXPECT_EQ(TextAt(drawing, 10, 5), "10  Draws");
    EXPECT_EQ(TextAt(drawing, 140, 5), "Wednesday June 26, 2024");
    EXPECT_EQ(TextAt(drawing, 140, 20), "Saturday  July 27, 2024");
    // From (7, 220): up 2.33 at draws 50, 53 and 56, down 1 at the others (see GameChartsTest).
    std::vector<platform::Point> curve;
    for (const LineDrawn& l : LinesIn(drawing)) {
        // The curve is told from the rest of the drawing by its pen of 4 and its red. Only the end
        // of each line is kept, so the starting point (7, 220) is not in the list.
        if (l.width == 4 && l.color == shell::kRed) curve.push_back(l.to);
    }
    // The height is kept with its fraction and cut to a whole pixel only for drawing. The third
    // hit goes from 219.34 to 217.01, then three misses give 218.01, 219.01 and 220.01, drawn at
    // 218, 219 and 220.
    const std::vector<platform::Point> expected = {{8, 217},  {9, 218},  {10, 219}, {11, 217}, {12, 218},
                                                   {13, 219}, {14, 217}, {15, 218}, {16, 219}, {17, 220}};
    EXPECT_EQ(curve, expected);
}

class GameEntryTest : public ::testing::Test {
protected:
    // Opens the selector, moves its cursor by the given commands and enters the second level. With
    // no commands it stays on the newest draw held. Tests read the returned view before a
    // successful save, as that goes back to the selector.
    DataEntryView& OpenEntry(GameRun& run, std::initializer_list<int> cursorCommands) {
        run.Press(cmEnterOrChangeData);
        for (int command : cursorCommands) run.Press(command);
        // Cleared after the cursor moves, so that the log holds the entry view's own drawing and
        // none of the selector's.
        run.trace().Clear();
        run.Press(cmOpenSecondLevel);
        auto* view = dynamic_cast<DataEntryView*>(&run.Top());
        EXPECT_NE(view, nullptr);
        return *view;
    }
    static platform::Point Middle(const EntryGridLayout& grid, int n) {
        const LabelOrigin label = EntryLabelOrigin(grid, n);
        // A label stands in a cell 16 pixels square, so 8 each way is its middle, a point that
        // lies within the number's grid cell for every pool.
        return {label.x + 8, label.y + 8};
    }
};

TEST_F(GameEntryTest, TheNextDrawOfTheSmallGameIsOnItsNextScheduledDay) {
    GameRun run("six-of-20");
    run.Press(cmEnterOrChangeData);
    EXPECT_EQ(run.state().entryRow, 60);  // fewer than 416 held: every draw is a row
    EXPECT_EQ(run.state().entryDrawTotal, 60);
    run.Press(cmOneDrawAhead);
    // Rows count from 1 and draws from 0, so row 61 is draw 60. That is one past the last held,
    // which makes it a new draw, dated by the game's schedule.
    EXPECT_EQ(run.state().entryRow, 61);
    EXPECT_EQ(run.state().cursorDraw, 60);
    EXPECT_EQ(run.state().selectedDateText, "Wednesday July 31, 2024");
    run.trace().Clear();
    run.Press(cmOpenSecondLevel);
    auto* entry = dynamic_cast<DataEntryView*>(&run.Top());
    ASSERT_NE(entry, nullptr);
    const std::vector<DrawCommand> drawing = run.trace().Commands();
    EXPECT_EQ(TextAt(drawing, 80, 33), "Wednesday July 31, 2024");
    // The grid: 20 cells in three columns of seven; no 21st.
    const EntryGridLayout grid = EntryGridLayoutFor(20);
    EXPECT_EQ(TextAt(drawing, 134, 346), "20");
    // Row 6 of column 2, where 7 · 2 + 6 + 1 = 21 would stand. The column ends at 20, one row
    // higher.
    EXPECT_EQ(TextAt(drawing, 134, 151 + 39 * 6), "");

    const archive::Game game = SixOf20TwiceAWeek();
    for (int n : {20, 3, 9}) run.Click(Middle(grid, n).x, Middle(grid, n).y);
    // Typed numbers join the clicked ones in the same slots, five now filled of six.
    run.Type("14\n1\n");
    run.Type("21\n");  // not a number of the game: nothing
    // This shows that 21 was turned away: had it taken the sixth slot, the entry would count as
    // complete here.
    EXPECT_TRUE(entry->entryIncomplete());
    run.Type("7\n");
    EXPECT_EQ(entry->entrySlots(), (std::vector<std::uint8_t>{1, 3, 7, 9, 14, 20}));
    EXPECT_FALSE(entry->entryIncomplete());
    run.Press(cmSaveNewData);

    // A save of a new draw appends it, so the count goes from 60 to 61 and the new draw has index
    // 60.
    const archive::GameDraws& draws = run.program().gameDraws();
    ASSERT_EQ(draws.size(), 61);
    EXPECT_EQ(draws.DateOf(60), (archive::Date{2024, 7, 31}));
    const std::span<const std::uint8_t> saved = draws.Numbers(60);
    EXPECT_EQ(std::vector<std::uint8_t>(saved.begin(), saved.end()), (std::vector<std::uint8_t>{1, 3, 7, 9, 14, 20}));
    // Back on the selector, which stands on the draw just entered.
    EXPECT_EQ(run.state().activeView, shell::kDataEntrySelector);
    EXPECT_EQ(run.state().entryRow, 61);
    EXPECT_EQ(run.state().entryDrawTotal, 61);
    EXPECT_EQ(run.state().cursorDraw, 60);
    // The archive of the 6/49 game is untouched.
    EXPECT_EQ(run.program().archive().archiveDrawCount(), 453);
}

TEST_F(GameEntryTest, CorrectingAnOldDrawOfTheFiftyThreeNumberGame) {
    GameRun run("florida-lotto");
    // 20 held: rows 1..20. Eight back from row 20 is row 12, draw 11: 6 · 11 = 66, 67..72 mod 53: 14..19.
    DataEntryView& entry = OpenEntry(run, {cmEightDrawsBack});
    EXPECT_EQ(run.state().entryRow, 12);
    EXPECT_EQ(run.state().cursorDraw, 11);
    EXPECT_EQ(entry.entrySlots(), (std::vector<std::uint8_t>{14, 15, 16, 17, 18, 19}));
    const std::vector<DrawCommand> drawing = run.trace().Commands();
    // The grid of eight rows: 53 in column 6, row 4; marks of pen 4 around the chosen six.
    EXPECT_EQ(TextAt(drawing, 298, 284), "53");
    int marks = 0;
    // Each true comparison adds 1. A mark is a frame of four lines, and its pen of 4 sets it apart
    // from the cells' pen of 3, so six chosen numbers give 24.
    for (const LineDrawn& l : LinesIn(drawing)) marks += l.width == 4 && l.color == shell::kRed;
    EXPECT_EQ(marks, 6 * 4);

    const EntryGridLayout grid = EntryGridLayoutFor(53);
    // 19 has to go first. All six slots are full, and a further number would change nothing until
    // one is free.
    run.Click(Middle(grid, 19).x, Middle(grid, 19).y);  // off
    run.Click(Middle(grid, 53).x, Middle(grid, 53).y);  // on
    EXPECT_EQ(entry.entrySlots(), (std::vector<std::uint8_t>{14, 15, 16, 17, 18, 53}));
    run.Press(cmSaveNewData);
    const archive::GameDraws& draws = run.program().gameDraws();
    // Still 20: saving a draw already held replaces its numbers in place and leaves its date, the
    // Saturday five weeks after October 30, as it was.
    ASSERT_EQ(draws.size(), 20);
    const std::span<const std::uint8_t> changed = draws.Numbers(11);
    EXPECT_EQ(std::vector<std::uint8_t>(changed.begin(), changed.end()), (std::vector<std::uint8_t>{14, 15, 16, 17, 18, 53}));
    EXPECT_EQ(draws.DateOf(11), (archive::Date{1999, 12, 4}));
    EXPECT_EQ(run.state().selectedDateText, "Saturday December  4, 1999");
    EXPECT_EQ(run.state().activeView, shell::kDataEntrySelector);
    EXPECT_EQ(run.state().entryRow, 12);
}

TEST_F(GameEntryTest, AChosenNumberOfEightyTurnsItsCellFrameRed) {
    GameRun run("eight-of-80");
    // One past the 30 draws held, so this is a new draw and its slots start empty, an empty slot
    // being 0.
    DataEntryView& entry = OpenEntry(run, {cmOneDrawAhead});
    EXPECT_EQ(entry.entrySlots(), std::vector<std::uint8_t>(8, 0));
    const EntryGridLayout grid = EntryGridLayoutFor(80);
    run.trace().Clear();
    run.Click(Middle(grid, 80).x, Middle(grid, 80).y);
    EXPECT_EQ(entry.entrySlots(), (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 0, 80}));
    // Eight slots, and the frame of 80 drawn red with the cell's pen.
    EXPECT_EQ(TextAt(run.trace().Commands(), EntrySlotLeft(8, 8) + 7, 77), " 80 ");  // 44 + 38 · 7 + 7
    // Looks for the top edge of the cell of 80, in column 8 and row 7: x 41 + 31 · 8 = 289, y 141
    // + 30 · 7 = 351. The colour is a parameter because the same edge is later expected in dark
    // blue.
    const auto redFrameOf80 = [](const std::vector<DrawCommand>& drawing, shell::Color color) {
        const std::vector<LineDrawn> lines = LinesIn(drawing);
        return std::any_of(lines.begin(), lines.end(), [color](const LineDrawn& l) {
            return l.from == platform::Point{289, 351} && l.to == platform::Point{316, 351} && l.width == 3 && l.color == color;
        });
    };
    EXPECT_TRUE(redFrameOf80(run.trace().Commands(), shell::kRed));
    run.trace().Clear();
    // A second press on a chosen number takes it out again. As the mark lies on the cell's frame
    // itself, removing it means drawing that frame anew in its usual colour.
    run.Click(Middle(grid, 80).x, Middle(grid, 80).y);
    EXPECT_TRUE(redFrameOf80(run.trace().Commands(), shell::kDarkBlue)) << "wiped back to the cell's own colour";
}


TEST_F(GameEntryTest, ACorrectionKeepsTheBonusBallAndANewDrawThatNeedsOneIsRefused) {
    GameRun run("six-of-20-bonus");
    const EntryGridLayout grid = EntryGridLayoutFor(20);
    // The newest, draw 9 (6 · 9 mod 20 = 14: 15..20, bonus 10): 20 for 1.
    DataEntryView& entry = OpenEntry(run, {});
    EXPECT_EQ(entry.entrySlots(), (std::vector<std::uint8_t>{15, 16, 17, 18, 19, 20}));
    run.Click(Middle(grid, 20).x, Middle(grid, 20).y);
    run.Click(Middle(grid, 1).x, Middle(grid, 1).y);
    run.Press(cmSaveNewData);
    const archive::GameDraws& draws = run.program().gameDraws();
    ASSERT_EQ(draws.size(), 10);
    // Slots are sorted, so the 1 entered in place of 20 comes first. The bonus of 10, never shown
    // for entry, must come through the save unchanged.
    EXPECT_EQ(draws.Numbers(9)[0], 1);
    EXPECT_EQ(draws.Extras(9)[0], 10);

    // A new draw cannot be given its bonus ball here: refused, said, the numbers kept.
    run.Press(cmOneDrawAhead);
    run.Press(cmOpenSecondLevel);
    auto* next = dynamic_cast<DataEntryView*>(&run.Top());
    ASSERT_NE(next, nullptr);
    // All six main numbers are filled in, so an incomplete entry cannot be what stops the save;
    // only the bonus ball is lacking.
    for (int n = 1; n <= 6; ++n) run.Click(Middle(grid, n).x, Middle(grid, n).y);
    run.Press(cmSaveNewData);
    EXPECT_EQ(run.program().gameDraws().size(), 10);
    EXPECT_EQ(run.Top().Caption(), "Enter New Data");
    EXPECT_EQ(run.state().activeView, shell::kDataEntry);
    EXPECT_EQ(next->entrySlots(), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));
}

TEST(GameGeneratorViewTest, EightBoxesOfEightyNumbers) {
    GameRun run("eight-of-80");
    const std::vector<DrawCommand> drawing = run.Traced(cmRandomGenerator);
    // 12:00:00.00 draws 48 74 67 71 39 66 8 52 of 1..80 (GameGeneratorTest), shown sorted.
    EXPECT_EQ(run.state().randomSet, (std::vector<std::uint8_t>{8, 39, 48, 52, 66, 67, 71, 74}));
    std::vector<platform::Rect> boxes;
    for (const DrawCommand& c : drawing) {
        // Of all the rectangles drawn, a pen of 5 singles out the number boxes. They are collected
        // in drawing order, so the comparison below also checks that box k is drawn as the k-th,
        // counted from 0.
        if (const auto* r = std::get_if<platform::RectDrawn>(&c); r && r->penWidth == 5) boxes.push_back(r->rect);
    }
    ASSERT_EQ(boxes.size(), 8u);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(boxes[static_cast<std::size_t>(k)], generator::BoxRect(k, 8)) << k;
}

}  // namespace
}  // namespace archiveviews
