// The analyses views over games other than 6/49, laid out for their N and schedule: a small
// made-up game (six of 1..20, twice a week, 60 draws) and a 53-number game, through the whole
// program as a person drives it. Every position below is worked out by hand from the layout
// rules written beside each view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/CommandIds.h"
#include "session/Session.h"
#include "platform/Font.h"
#include "platform/TraceLog.h"
#include "shell/ViewWindow.h"
#include "tests/analyses/SmallGames.h"
#include "tests/support/TraceOrder.h"

namespace {

using sortilex_test::InOrder;
using sortilex_test::InRow;

const archive::Game& FloridaLotto() { return *archive::FindBuiltInGame("florida-lotto"); }

// 416 draws of six of 1..53 from 2021-01-02 on, Wednesdays and Saturdays: draw i holds the six
// numbers from (6i mod 53) + 1 on, round 53, so number 1 is in every draw where 6i mod 53 is 0 or
// one of 48..52.
archive::GameDraws FiftyThreeDraws() {
    archive::GameDraws draws(FloridaLotto());
    archive::Date date{2021, 1, 2};
    for (int i = 0; i < 416; ++i) {
        std::vector<std::uint8_t> numbers;
        const int first = 6 * i % 53;
        for (int n = 1; n <= 53; ++n)
            if ((n - 1 - first + 53) % 53 < 6) numbers.push_back(static_cast<std::uint8_t>(n));
        draws.Append(date, numbers, {});
        date = archive::NextScheduled(FloridaLotto(), date);
    }
    return draws;
}

archive::GameShelf Shelf() {
    std::vector<archive::Game> games(archive::BuiltInGames().begin(), archive::BuiltInGames().end());
    games.push_back(analyses::testing::SixOf20TwiceAWeek());
    return archive::GameShelf(games, {{"six-of-20", analyses::testing::RoundDraws(analyses::testing::SixOf20TwiceAWeek(), 60)},
                                      {"florida-lotto", FiftyThreeDraws()}});
}

class GameViewsTest : public ::testing::Test {
protected:
    void Start(const char* game) {
        app::Session::Start start = app::Session::Start::Traced(&log);
        start.games = Shelf();
        start.game = game;
        session = std::make_unique<app::Session>(archive::DrawArchive::Shipped(), nullptr, start);
    }
    // What the top window draws after pressing its buttons in turn.
    std::vector<std::string> TraceAfter(std::initializer_list<int> buttons) {
        log.Clear();
        for (const int button : buttons) EXPECT_TRUE(session->Press(button)) << button;
        return log.Lines();
    }
    static int Width(const std::string& text) { return platform::Font::System().TextWidth(text); }

    platform::TraceLog log;
    std::unique_ptr<app::Session> session;
};

// Six of 20, the newest 26 draws (3 Months, 13 draws a week twice): draws 34..59, the six of the
// round's draws 4..9 and two whole rounds. 1..4 are drawn 7 times, 5..20 8 times: minCount 7, a
// spread of 1, so 331 pixels a count. Columns of 588 / 20 = 29 pixels: bar n at 39 + 29n.
TEST_F(GameViewsTest, FrequencyAnalyzerOfSixOf20) {
    Start("six-of-20");
    const std::vector<std::string> trace = TraceAfter({resources::cmFrequencyAnalyses, resources::cmThreeMonths});
    const std::string title = "Past 3 Months - 26 Draws";
    EXPECT_TRUE(InOrder(trace, {
        "text 64 363 ffff00 c0c0c0 \" \"", "text 64 376 ffff00 c0c0c0 \"1\"",      // label of 1 at 68 - 4
        "text 615 363 ffff00 c0c0c0 \"2\"", "text 615 376 ffff00 c0c0c0 \"0\"",    // of 20 at 619 - 4
        "text " + std::to_string(630 - Width(title)) + " 5 7f0000 c0c0c0 \"" + title + "\"",
        "line 619 355 619 24 solid 3 7f007f", "line 41 24 619 24 dot 1 ff00ff",    // 20: 8 times
        "line 184 355 184 24 solid 3 7f007f",                                       // 5 at 39 + 145
        "line 155 355 155 356 solid 3 7f007f",                                      // 4: minCount, a stub
        "line 68 355 68 356 solid 3 7f007f",
    }));
    EXPECT_TRUE(InOrder(trace, {"text 8 350 00007f c0c0c0 \"  7\""}));
}

// Every held draw is fewer than four years' 416: the title says how many of them.
TEST_F(GameViewsTest, TitlesSayHowManyOfThePeriodsDrawsAreHeld) {
    Start("six-of-20");
    const std::vector<std::string> trace = TraceAfter({resources::cmFrequencyAnalyses});
    const std::string title = "Past 4 Years - 60 of 416 Draws";
    EXPECT_TRUE(InOrder(trace, {"text " + std::to_string(630 - Width(title)) + " 5 7f0000 c0c0c0 \"" + title + "\""}));
}

// 53 numbers: columns of 588 / 53 = 11 pixels, bar n at 39 + 11n (50 .. 622), labels 4 to the
// left; a click in column 53 (617..627) tests 53.
TEST_F(GameViewsTest, ConjunctionAnalyzerOf53Numbers) {
    Start("florida-lotto");
    ASSERT_TRUE(session->Press(resources::cmConjunctionAnalyses));
    log.Clear();
    session->Click({620, 200});
    EXPECT_EQ(session->program().state().testedNumber, 53);
    const std::vector<std::string> trace = log.Lines();
    EXPECT_TRUE(InOrder(trace, {"text 46 376 7f0000 c0c0c0 \"1\"", "text 618 363 ffff00 c0c0c0 \"5\"",
                                "text 618 376 ffff00 c0c0c0 \"3\""}));
    // No bar stands in the tested number's own column.
    for (const std::string& line : trace) EXPECT_EQ(line.rfind("line 622 355 ", 0), std::string::npos) << line;
}

// The Patterns picture of six of 20: bands of 343 / 20 = 17 pixels from y = 24, the 60 held
// draws in columns 149..208 (x = 3k + 5). The oldest, draw 0, holds 1..6: number 1's mark at
// column 149 spans y 25..39; the newest, draw 59 (6·59 mod 20 = 14), holds 15..20: number 20's
// mark at column 208 (x 629) spans 348..362.
TEST_F(GameViewsTest, PatternsOfSixOf20) {
    Start("six-of-20");
    const std::vector<std::string> trace = TraceAfter({resources::cmPatterns});
    EXPECT_TRUE(InOrder(trace, {"line 452 368 452 373 solid 1 7f0000", "line 629 368 629 373 solid 1 7f0000"}));
    for (const std::string& line : trace) EXPECT_EQ(line.rfind("line 449 368 ", 0), std::string::npos) << line;
    EXPECT_TRUE(InOrder(trace, {"text 10 5 0000ff c0c0c0 \"Past 4 Years - 60 of 416 Draws\""}));
    EXPECT_TRUE(InOrder(trace, {"rect 452 25 453 40 1 ffff00 c0c0c0", "rect 629 348 630 363 1 7f007f c0c0c0"}));
    // A click on y = 24 + 17·4 = 92, the top of 5's band, indicates 5.
    session->Click({300, 92});
    EXPECT_EQ(session->program().state().testedNumber, 5);
}

// 53 numbers: bands of 6 pixels, number 53's from y = 24 + 6·52 = 336 to 341; the newest 208 of
// the 416 draws fill every column.
TEST_F(GameViewsTest, PatternsOf53NumbersShowTheNewest208) {
    Start("florida-lotto");
    const std::vector<std::string> trace = TraceAfter({resources::cmPatterns});
    EXPECT_TRUE(InOrder(trace, {"line 8 368 8 373 solid 1 7f0000",
                                "text 10 5 0000ff c0c0c0 \"Past 4 Years - Newest 208 of 416 Draws\""}));
    session->Click({300, 341});
    EXPECT_EQ(session->program().state().testedNumber, 53);
    session->Click({300, 342});  // below the last band: nothing changes
    EXPECT_EQ(session->program().state().testedNumber, 53);
}

// The Regression Analyzer places four years (416 draws) over the 6/49 game's 624 pixels:
// draw k at 6 + trunc(624k / 416), 1 pixel wide; the 60 held draws are k = 357..416.
TEST_F(GameViewsTest, RegressionAnalyzerOfSixOf20) {
    Start("six-of-20");
    const std::vector<std::string> trace = TraceAfter({resources::cmRegressionAnalyses});
    EXPECT_TRUE(InOrder(trace, {"line 541 368 541 371 solid 1 00007f", "line 630 368 630 371 solid 1 00007f"}));
    // Number 1 is in draw 0 (k = 357) and draw 3 (k = 360, x = 6 + 540).
    EXPECT_TRUE(InOrder(trace, {"line 541 365 541 95 solid 1 7f007f", "line 546 365 546 95 solid 1 7f007f"}));
    // k/N = 6/20 is what every period's frequency is set beside.
    int expected = 0;
    for (const std::string& line : trace) expected += line.find(" 570 ") != std::string::npos && line.ends_with("\"{30.00%}\"");
    EXPECT_EQ(expected, 5);
}

// The view keeps its fits from paint to paint; another tested number is fitted again. Number 2
// is in the draws i = 0, 3, 6 (mod 10) as 1 is, number 3 in i = 0, 3, 7: draw 57 (k = 414, at
// 6 + 621) holds 3 and not 2, draw 56 (k = 413, at 6 + 619) 2 and not 3.
TEST_F(GameViewsTest, RegressionAnalyzerOfAnotherTestedNumberFitsItAgain) {
    Start("six-of-20");
    ASSERT_TRUE(session->Press(resources::cmRegressionAnalyses));
    ASSERT_TRUE(session->Press(resources::cmNumberUp));
    std::vector<std::string> trace = TraceAfter({resources::cmNumberUp});
    EXPECT_TRUE(InOrder(trace, {"text 610 3 ffff00 c0c0c0 \" 3\"", "line 627 365 627 95 solid 1 7f007f"}));
    EXPECT_FALSE(InOrder(trace, {"line 625 365 625 95 solid 1 7f007f"}));
    trace = TraceAfter({resources::cmNumberDown});
    EXPECT_TRUE(InOrder(trace, {"text 610 3 ffff00 c0c0c0 \" 2\"", "line 625 365 625 95 solid 1 7f007f"}));
    EXPECT_FALSE(InOrder(trace, {"line 627 365 627 95 solid 1 7f007f"}));
}

TEST_F(GameViewsTest, SkippingHabitHeadingsNameTheGamesPeriods) {
    Start("six-of-20");
    std::vector<std::string> trace = TraceAfter({resources::cmSkippingHabitTable});
    const std::string blanks(12, ' ');
    EXPECT_TRUE(InOrder(trace, {"text 240 7 0000ff c0c0c0 \"  Past 4 Years - 60 of 416 draws" + blanks + "\""}));
    log.Clear();
    ASSERT_TRUE(session->Choose(resources::cmSinceFirstDraw));
    trace = log.Lines();
    EXPECT_TRUE(InOrder(trace, {"text 240 7 0000ff c0c0c0 \"  Draws since January 3, 2024" + blanks + "\"",
                                "text 200 7 ffff00 c0c0c0 \"60\""}));
}

// Number UP wraps at the game's N, Number DOWN from 1 goes to N.
TEST_F(GameViewsTest, NumberButtonsWrapAtThePool) {
    Start("six-of-20");
    ASSERT_TRUE(session->Press(resources::cmRegressionAnalyses));
    ASSERT_TRUE(session->Press(resources::cmNumberDown));
    EXPECT_EQ(session->program().state().testedNumber, 20);
    ASSERT_TRUE(session->Press(resources::cmNumberUp));
    EXPECT_EQ(session->program().state().testedNumber, 1);
    EXPECT_FALSE(session->Choose(resources::NumberToTestCommand(21)));  // no such item for 20
    ASSERT_TRUE(session->Choose(resources::NumberToTestCommand(17)));
    EXPECT_EQ(session->program().state().testedNumber, 17);
}

}  // namespace
