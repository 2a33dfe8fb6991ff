// The open view's report, as the page shows it beside the canvas: each view asks for the table
// of `sortilex report` with the number, period and date it shows, reached by pressing its
// buttons as a person would, over the shipped history (its newest draws 1996-12-28 and
// 1997-01-04; its first 1988-05-07).
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "reports/Report.h"
#include "reports/ViewReport.h"
#include "resources/CommandIds.h"
#include "session/Session.h"
#include "tests/analyses/SmallGames.h"

namespace app {
namespace {

using namespace resources;

// What the request of one view must hold. A kind that goes by no date has an empty one here, and
// an empty optional equals only another empty one, so a request that brings a date where none
// belongs fails just as a wrong date does.
struct Expected {
    ReportKind kind;
    int number;
    int period;
    std::optional<std::string> date;
};

TEST(ViewReportTest, EachViewAsksForTheTableOfWhatItShows) {
    const struct {
        // Pressed in this order from the main window. The number starts at 1, so two presses of
        // cmNumberUp give 3. The chart's selector opens on the newest draw, 1997-01-04, so one
        // step back gives 1996-12-28; the trend's opens on the first draw and needs no step.
        std::vector<int> presses;
        std::optional<Expected> request;
        const char* why;
    } cases[] = {
        {{}, std::nullopt, "the main window shows no table"},
        {{cmFrequencyAnalyses}, Expected{ReportKind::Frequency, 1, 1, {}}, "every period at once"},
        {{cmSkippingHabitTable, cmNumberUp, cmNumberUp}, Expected{ReportKind::Skipping, 3, 1, {}}, "number 3"},
        {{cmConjunctionAnalyses, cmThreeMonths}, Expected{ReportKind::Conjunction, 1, 5, {}}, "3 months is period 5"},
        {{cmOverdueChart}, Expected{ReportKind::Overdue, 1, 1, {}}, "the ratings"},
        {{cmPatterns}, std::nullopt, "Patterns has no report"},
        {{cmFrequencyChart}, std::nullopt, "a date selector has none"},
        {{cmFrequencyChart, cmOneDrawBack, cmOpenSecondLevel}, Expected{ReportKind::Chart, 1, 1, "1996-12-28"},
         "the chart ends on the draw selected"},
        {{cmArchivesAndTrend, cmOpenSecondLevel}, Expected{ReportKind::Trend, 1, 1, "1988-05-07"},
         "the trend starts on the draw selected"},
    };
    for (const auto& c : cases) {
        // A fresh session for each case, so that no number, period or date set by one case carries
        // into the next.
        Session session;
        for (const int button : c.presses) ASSERT_TRUE(session.Press(button)) << c.why << ": button " << button;
        const std::optional<ReportRequest> request =
            OpenViewRequest(session.program().state(), session.program().archive());
        // Must stop the test on a mismatch: past this line an empty request means an empty
        // expectation too, which the continue skips, and otherwise both optionals hold a value and
        // can be read below.
        ASSERT_EQ(request.has_value(), c.request.has_value()) << c.why;
        if (!request) continue;
        EXPECT_EQ(request->kind, c.request->kind) << c.why;
        EXPECT_EQ(request->number, c.request->number) << c.why;
        EXPECT_EQ(request->period, c.request->period) << c.why;
        EXPECT_EQ(request->date, c.request->date) << c.why;
        EXPECT_TRUE(BuildReport(session.program().archive(), *request).Ok()) << c.why;
    }
}

// On another game the request names it, and the date selected is of its draws: six of 1..20
// twice a week from Wednesday 2024-01-03, the 60th draw on Saturday 2024-07-27, the 59th on
// Wednesday 2024-07-24.
TEST(ViewReportTest, OnAnotherGameTheRequestIsOfThatGame) {
    const archive::Game game = analyses::testing::SixOf20TwiceAWeek();
    std::vector<archive::Game> games(archive::BuiltInGames().begin(), archive::BuiltInGames().end());
    games.push_back(game);
    Session::Start start;
    // Draws are given for the new game alone, under its id. The same id goes into start.game,
    // which makes the session open on this game and not on a built-in one.
    start.games = archive::GameShelf(games, {{game.id, analyses::testing::RoundDraws(game, 60)}});
    start.game = game.id;
    Session session(archive::DrawArchive::Shipped(), nullptr, start);
    const shell::Program& program = session.program();
    ASSERT_TRUE(session.Press(cmFrequencyChart));
    ASSERT_TRUE(session.Press(cmOneDrawBack));
    ASSERT_TRUE(session.Press(cmOpenSecondLevel));
    std::optional<ReportRequest> request = OpenViewRequest(program.state(), program.game(), program.gameDraws());
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->kind, ReportKind::Chart);
    EXPECT_EQ(request->game, "six-of-20");
    // The selector opens on the 60th draw and one step back selects the 59th. A date from the
    // shipped history here would mean that the request was made from the wrong draws.
    EXPECT_EQ(request->date, "2024-07-24");
    EXPECT_TRUE(BuildReport(program.game(), program.gameDraws(), *request).Ok());

    // The chart stands on the second level, so there are two levels to leave, the inner one first,
    // before Evidence is chosen.
    ASSERT_TRUE(session.Press(cmExitSecondLevel));
    ASSERT_TRUE(session.Press(cmExit));
    ASSERT_TRUE(session.Choose(cmEvidence));
    request = OpenViewRequest(program.state(), program.game(), program.gameDraws());
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->kind, ReportKind::Evidence);
    EXPECT_EQ(request->game, "six-of-20");
    const base::Result<ReportTable> table = BuildReport(program.game(), program.gameDraws(), *request);
    ASSERT_TRUE(table.Ok()) << table.Error();
    EXPECT_NE(table->title.find("six of 1..20"), std::string::npos) << table->title;
}

TEST(ViewReportTest, KindsAreNamedAsReportNamesThem) {
    EXPECT_EQ(ReportKindName(ReportKind::Frequency), "frequency");
    EXPECT_EQ(ReportKindName(ReportKind::Chart), "chart");
    EXPECT_EQ(ReportKindName(ReportKind::Backtest), "backtest");
}

}  // namespace
}  // namespace app
