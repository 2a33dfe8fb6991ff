// The eight tables on a game other than 6/49: its numbers 1..N, its periods, its dates and its
// extra numbers, worked by hand on the made-up game of tests/analyses/SmallGames.h (six of 1..20,
// Wednesdays and Saturdays from January 3, 2024; 60 draws, to Saturday July 27, 2024).
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "archive/DrawArchive.h"
#include "archive/DrawText.h"
#include "archive/Transfer.h"
#include "reports/Report.h"
#include "tests/analyses/SmallGames.h"
#include "tests/support/FixtureGames.h"

namespace app {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Each test gets its own fixture object, so a test may replace the game or the draws without
// touching the others.
class GameReportTest : public ::testing::Test {
protected:
    // Reads the fixture's game and draws at the moment of the call, so a test that reassigns them
    // steers the reports it builds afterwards. The result is handed on unopened, which lets the
    // refusal tests read its error.
    base::Result<ReportTable> Build(ReportKind kind, int number = 1, int period = 1,
                                    std::optional<std::string> date = {}) const {
        ReportRequest request;
        request.kind = kind;
        request.number = number;
        request.period = period;
        request.date = std::move(date);
        return BuildReport(game, draws, request);
    }
    // For tests that expect a table: a refusal is recorded as a failure with its message, and an
    // empty table stands in so that no failed result is dereferenced.
    ReportTable Table(ReportKind kind, int number = 1, int period = 1, std::optional<std::string> date = {}) const {
        base::Result<ReportTable> table = Build(kind, number, period, std::move(date));
        EXPECT_TRUE(table.Ok()) << table.Error();
        return table.Ok() ? *table : ReportTable{};
    }
    // The first line of the CSV.
    std::string Header(ReportKind kind) const {
        const std::string csv = CsvText(Table(kind));
        return csv.substr(0, csv.find("\r\n"));
    }

    // Must stay declared before the draws: members are initialized in this order, and the draws
    // are made from the game.
    archive::Game game = analyses::testing::SixOf20TwiceAWeek();
    archive::GameDraws draws = analyses::testing::RoundDraws(game, 60);
};

// The periods follow from two draws a week: 4 x 52 x 2 = 416, 2 x 52 x 2 = 208 and 52 x 2 = 104.
// The 52 and 26 draws of the shorter periods fit into the 60 held, so the sentence leaves them
// out.
constexpr const char* kShortTitle =
    "; only 60 draws are held, fewer than the 416 of 4 years, the 208 of 2 years and the 104 of 1 year: those "
    "periods take all 60";

TEST_F(GameReportTest, FrequencyCountsEachPeriodOfTheGame) {
    const ReportTable table = Table(ReportKind::Frequency);
    EXPECT_EQ(table.title, std::string("Frequency Analyzer of Six of 20: times each number was drawn in each period "
                                       "(60 draws, 2024-01-03 to 2024-07-27)") +
                               kShortTitle);
    EXPECT_EQ(Header(ReportKind::Frequency),
              "number,past_4_years,past_2_years,past_year,past_6_months,past_3_months,since_2024_01_03");
    // An assertion rather than an expectation, because the lines below index up to row 19.
    ASSERT_EQ(table.rows.size(), 20u);  // the numbers 1..20
    // The first three periods take all 60 (18 each); the 52 and 26 newest draws as worked out in
    // GameAnalysesTest.
    EXPECT_EQ(table.rows[0], (std::vector<std::string>{"1", "18", "18", "18", "15", "7", "18"}));
    EXPECT_EQ(table.rows[8], (std::vector<std::string>{"9", "18", "18", "18", "16", "8", "18"}));
    EXPECT_EQ(table.rows[19], (std::vector<std::string>{"20", "18", "18", "18", "16", "8", "18"}));
}

TEST_F(GameReportTest, RegressionRowsExpectSixInTwenty) {
    const ReportTable table = Table(ReportKind::Regression);
    EXPECT_EQ(table.title, std::string("Regression Analyzer of Six of 20: number 1 in each period (60 draws, "
                                       "2024-01-03 to 2024-07-27)") +
                               kShortTitle);
    // One row for each of the five fixed periods; the stretch since the first draw, a sixth column
    // in the frequency table, has no row here.
    ASSERT_EQ(table.rows.size(), 5u);
    // The frequency is 18 hits in the 60 held draws, 30.00%, not 18 in the nominal 416. The
    // expected share is 6 / 20, also 30.00%.
    EXPECT_EQ(table.rows[0], (std::vector<std::string>{"Past 4 Years", "-1.50", "-0.0567", "30.00%", "30.00%"}));
    // 7 hits in 26 draws make 26.92%; the expected share depends on the game alone and stays the
    // same in every period.
    EXPECT_EQ(table.rows[4], (std::vector<std::string>{"Past 3 Months", "-1.03", "-0.0173", "26.92%", "30.00%"}));
}

TEST_F(GameReportTest, ConjunctionOverThePast3MonthsOfTheGame) {
    // The last argument picks the period: 1 is the past 4 years and 5 the past 3 months, here 104
    // / 4 = 26 draws.
    const ReportTable table = Table(ReportKind::Conjunction, 1, 5);
    EXPECT_EQ(table.title, "Conjunction Analyzer of Six of 20: Past 3 Months - 26 Draws to 2024-07-27, draws that "
                           "hold 1 and each number; 1 was drawn 7 times");
    ASSERT_EQ(table.rows.size(), 20u);
    // All 7 draws that hold 1 hold 2 as well, while 19 is in only 5 of them.
    EXPECT_EQ(table.rows[1], (std::vector<std::string>{"2", "7"}));
    EXPECT_EQ(table.rows[18], (std::vector<std::string>{"19", "5"}));
    // Over 4 years, all 60 draws: 1 is drawn 18 times, and the title says the period is short.
    const ReportTable fourYears = Table(ReportKind::Conjunction, 1, 1);
    EXPECT_EQ(fourYears.title, "Conjunction Analyzer of Six of 20: Past 4 Years - 416 Draws to 2024-07-27, draws that "
                               "hold 1 and each number; 1 was drawn 18 times; only 60 draws are held, fewer than the "
                               "416 of 4 years: the period takes all 60");
}

TEST_F(GameReportTest, OverdueRatingsOfTheSegmentsHeld) {
    const ReportTable table = Table(ReportKind::Overdue);
    EXPECT_EQ(table.title, "'OVERDUE' Chart of Six of 20: every number rated 0 (hot) to 10 (cold) over the past 4 years "
                           "(to 2024-07-27); only 60 draws are held, fewer than the 416 of 4 years: the ratings take "
                           "all 60");
    // Scores 17/52, 5/52 and 0; bars of 328, 96 and 0 pixels.
    EXPECT_EQ(table.rows[0], (std::vector<std::string>{"1", "0.3269", "9.94"}));
    // A rating is the bar height divided by 33: 328 / 33 = 9.94 for number 1 and 96 / 33 = 2.91
    // here.
    EXPECT_EQ(table.rows[4], (std::vector<std::string>{"5", "0.0962", "2.91"}));
    EXPECT_EQ(table.rows[8], (std::vector<std::string>{"9", "0.0000", "0.00"}));
}

TEST_F(GameReportTest, SkippingGapsAndTheHeadingsOfTheGamesPeriods) {
    const ReportTable threeMonths = Table(ReportKind::Skipping, 1, 5);
    EXPECT_EQ(threeMonths.title, "Skipping Habit Table of Six of 20: number 1, Past 3 Months - 26 draws, to 2024-07-27; "
                                 "gap 99 counts 99 draws or more");
    // Five gaps of 2 and three of 3 make 19 draws, which are the 26 of the period less the 7 that
    // hold number 1.
    EXPECT_EQ(threeMonths.rows, (Rows{{"2", "5"}, {"3", "3"}}));
    const ReportTable all = Table(ReportKind::Skipping, 1, 6);
    EXPECT_EQ(all.title, "Skipping Habit Table of Six of 20: number 1, Draws since January 3, 2024 (60), to "
                         "2024-07-27; gap 99 counts 99 draws or more");
    // 12 x 2 + 6 x 3 = 42 draws without number 1, the 60 held less its 18 hits, so the run still
    // open at the newest draw is counted too.
    EXPECT_EQ(all.rows, (Rows{{"2", "12"}, {"3", "6"}}));
}

TEST_F(GameReportTest, ChartAndTrendFromAnyHeldDate) {
    // Draw 12 is Wednesday February 14 (six weeks after January 3).
    const ReportTable chart = Table(ReportKind::Chart, 1, 1, "2024-02-14");
    // Draws are numbered from 0, and the chart includes the draw of the date itself: 0 to 12 are
    // 13 draws.
    EXPECT_EQ(chart.title, "Frequency Chart of Six of 20: times each number was drawn from 2024-01-03 to 2024-02-14 "
                           "(13 draws)");
    EXPECT_EQ(chart.rows[17], (std::vector<std::string>{"18", "4"}));
    EXPECT_EQ(chart.rows[18], (std::vector<std::string>{"19", "3"}));

    // Draw 50 is Wednesday June 26 (25 weeks after January 3); the curve as in GameChartsTest.
    const ReportTable trend = Table(ReportKind::Trend, 1, 1, "2024-06-26");
    EXPECT_EQ(trend.title, "Trend Graph of Six of 20: number 1 from 2024-06-26 to 2024-07-27 (10 draws); the curve "
                           "rises 2.33 at a hit and sinks 1 otherwise");
    // The trend runs the other way from the chart, from the date to the newest draw: 50 to 59,
    // both included.
    ASSERT_EQ(trend.rows.size(), 10u);
    EXPECT_EQ(trend.rows[0], (std::vector<std::string>{"50", "2024-06-26", "1", "2.33", "217"}));
    EXPECT_EQ(trend.rows[1], (std::vector<std::string>{"51", "2024-06-29", "0", "1.33", "218"}));
    // Three hits and seven misses: 3 x 2.33 - 7 = -0.01. An unrounded step of 14 / 6 would end at
    // 0.00, so this row pins the step to the two decimals the title names.
    EXPECT_EQ(trend.rows[9], (std::vector<std::string>{"59", "2024-07-27", "0", "-0.01", "220"}));
}

TEST_F(GameReportTest, DrawsHaveTheGamesColumnsAndItsExtraNumbers) {
    const ReportTable table = Table(ReportKind::Draws);
    EXPECT_EQ(table.title, "Draws held: Six of 20, 60 draws, 2024-01-03 to 2024-07-27");
    EXPECT_EQ(Header(ReportKind::Draws), "date,n1,n2,n3,n4,n5,n6");
    // The third draw after January 3 (January 6, 10, 13). The numbers of a row stand in ascending
    // order.
    EXPECT_EQ(table.rows[3], (std::vector<std::string>{"2024-01-13", "1", "2", "3", "4", "19", "20"}));

    game = fixtures::FiveOf69PlusOne();
    // The draws are made anew from the new game, since the sixty held so far belong to the game
    // just replaced.
    draws = archive::GameDraws(game);
    const std::uint8_t numbers[] = {9, 10, 41, 56, 59};
    const std::uint8_t extras[] = {13};
    draws.Append({2015, 10, 7}, numbers, extras);
    // Five number columns and one extra column: the header follows the game now held, not the
    // number of draws.
    EXPECT_EQ(Header(ReportKind::Draws), "date,n1,n2,n3,n4,n5,e1");
    EXPECT_EQ(Table(ReportKind::Draws).rows, (Rows{{"2015-10-07", "9", "10", "41", "56", "59", "13"}}));
    // One row for each of 1 to 69; the extra number adds none.
    EXPECT_EQ(Table(ReportKind::Frequency).rows.size(), 69u);
}

TEST_F(GameReportTest, NumbersAndDatesThatAreNoneOfTheGamesAreRefused) {
    // A null date stands for a request without one; each text is the whole error message, compared
    // exactly.
    struct Case {
        ReportKind kind;
        int number;
        const char* date;
        const char* says;
    };
    // The dates differ in one respect each, so that a single check answers: December 30, 2023 is a
    // Saturday, a valid draw day, but too early, and July 31, 2024 is a Wednesday just past the
    // newest draw.
    for (const Case& c : {
             Case{ReportKind::Regression, 21, nullptr, "--number needs a whole number from 1 to 20 for Six of 20, not '21'"},
             Case{ReportKind::Chart, 1, "2024-01-04", "--date 2024-01-04: a Thursday, not a day Six of 20 is drawn on (wed,sat)"},
             Case{ReportKind::Chart, 1, "2023-12-30", "--date 2023-12-30: before the oldest held draw of Six of 20, 2024-01-03"},
             Case{ReportKind::Trend, 1, "2024-07-31", "--date 2024-07-31: no draw of that date is held; the newest is 2024-07-27"},
             Case{ReportKind::Trend, 1, "2024-7-31", "--date needs a date YYYY-MM-DD, not '2024-7-31'"},
         }) {
        // The null pointer is turned into an empty optional here, because a std::string must not
        // be constructed from a null pointer.
        const base::Result<ReportTable> table = Build(c.kind, c.number, 1, c.date ? std::optional<std::string>(c.date) : std::nullopt);
        ASSERT_FALSE(table.Ok()) << c.says;
        EXPECT_EQ(table.Error(), c.says);
    }
    // A scheduled date that the held draws skip.
    archive::GameDraws gap(game);
    // Copies all draws but number 5, in their order. The date left out then lies on a draw day
    // between the oldest and the newest draw, and only a look at the held dates can refuse it.
    for (int i = 0; i < draws.size(); ++i) {
        if (i != 5) gap.Append(draws.DateOf(i), draws.Numbers(i), {});
    }
    draws = gap;
    EXPECT_EQ(Build(ReportKind::Chart, 1, 1, "2024-01-20").Error(),  // draw 5, the third Saturday
              "--date 2024-01-20: Six of 20 holds no draw of that date");

    // With no draws there is no period or date range to report on, so the message names the game
    // alone.
    draws = archive::GameDraws(game);
    EXPECT_EQ(Build(ReportKind::Frequency).Error(), "Six of 20 holds no draw yet");
}

TEST_F(GameReportTest, OneDrawIsEnoughForEveryTable) {
    draws = analyses::testing::RoundDraws(game, 1);
    // A single draw is the smallest history that is not refused; the number streamed on failure
    // tells which kind broke.
    for (const ReportKind kind : {ReportKind::Frequency, ReportKind::Regression, ReportKind::Conjunction,
                                  ReportKind::Overdue, ReportKind::Skipping, ReportKind::Chart, ReportKind::Trend,
                                  ReportKind::Draws}) {
        EXPECT_TRUE(Build(kind).Ok()) << static_cast<int>(kind);
    }
    // One hit in one draw is 100.00%, seven characters, so the cut to 6 drops the percent sign.
    // The correlation of a single draw is shown as dashes.
    EXPECT_EQ(Table(ReportKind::Regression).rows[0],
              (std::vector<std::string>{"Past 4 Years", "0.00", "--.---", "100.00", "30.00%"}));  // cut to 6, as drawn
    // The wording changes to the singular for one draw ("is held", "take it"); only this part of
    // the title is looked for.
    EXPECT_NE(Table(ReportKind::Overdue).title.find("; only 1 draw is held, fewer than the 416 of 4 years: the ratings "
                                                    "take it"),
              std::string::npos);
}

// ---- The form export writes, for any game.
TEST(ExportGameDrawsTest, TheSixFortyNineGameIsWrittenAsExportWritesIt) {
    const archive::DrawArchive& shipped = archive::DrawArchive::Shipped();
    // Holds the general writer to the same text, byte for byte, as the one for 6/49, so neither
    // format can change alone.
    EXPECT_EQ(archive::ExportGameDraws(archive::ClassicDraws(shipped.FullArchive())), archive::ExportDraws(shipped));
}

TEST(ExportGameDrawsTest, ExtraNumbersFollowAPlusAndReadBack) {
    const archive::Game game = fixtures::FiveOf69PlusOne();
    archive::GameDraws draws(game);
    const std::uint8_t first[] = {9, 10, 41, 56, 59}, firstExtra[] = {13};
    const std::uint8_t second[] = {1, 2, 3, 68, 69}, secondExtra[] = {26};
    draws.Append({2015, 10, 7}, first, firstExtra);
    draws.Append({2015, 10, 10}, second, secondExtra);
    const std::string text = archive::ExportGameDraws(draws);
    // Numbers are padded to two places, so a date is followed by two blanks before 9 and before 1,
    // and the columns line up.
    EXPECT_EQ(text, "2015-10-07  9 10 41 56 59 + 13\n2015-10-10  1  2  3 68 69 + 26\n");

    const base::Result<archive::ImportRows> rows = archive::ReadDrawText(text, game);
    ASSERT_TRUE(rows.Ok()) << rows.Error();
    // The rows go into an empty history of the same game, so the comparison below covers
    // everything the text carried: dates, numbers and extra numbers.
    const base::Result<archive::GameImport> imported =
        archive::ApplyGameImport(game, archive::GameDraws(game), rows->Of(game.id));
    ASSERT_TRUE(imported.Ok()) << imported.Error();
    EXPECT_EQ(imported->draws, draws);
}

}  // namespace
}  // namespace app
