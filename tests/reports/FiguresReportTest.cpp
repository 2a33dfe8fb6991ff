// report pairs, report shape and check, and --from/--to, on a made-up six of 1..12 whose every
// row can be worked by hand; then the command line's refusals on the built-in history.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "archive/Game.h"
#include "archive/GameDraws.h"
#include "reports/Report.h"
#include "reports/ReportOptions.h"
#include "tests/support/CommandLine.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

using Cells = std::vector<std::string>;

// ---- The made-up game: six of 1..12 on Saturdays, 20 draws from January 6, 2024 to May 18,
// 2024 (draw i on January 6 + 7i days; 2024 is a leap year, so draw 8 is March 2). Draws 0..9
// are the halves {1..6} (i even) and {7..12} (i odd) in turn; draws 10..19 the odd numbers
// {1,3,5,7,9,11} (i even) and the even {2,...,12} (i odd) in turn: five draws of each.
//
//          sum  odd  low (<= 6)  consecutive pairs
// {1..6}    21    3    6         5
// {7..12}   57    3    0         5
// odd       36    6    3         0
// even      42    0    3         0
archive::Game SixOf12() {
    return {"six-of-12", "Six of 12", 12, 6, archive::WeekdayBit(6), archive::Date{2024, 1, 6}, 0, 0, std::nullopt,
            false};
}

std::vector<std::uint8_t> DrawOf(int i) {
    if (i < 10) return i % 2 == 0 ? std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6} : std::vector<std::uint8_t>{7, 8, 9, 10, 11, 12};
    return i % 2 == 0 ? std::vector<std::uint8_t>{1, 3, 5, 7, 9, 11} : std::vector<std::uint8_t>{2, 4, 6, 8, 10, 12};
}

archive::GameDraws TwentyDraws() {
    const archive::Game game = SixOf12();
    archive::GameDraws draws(game);
    archive::Date date = *game.firstDraw;
    for (int i = 0; i < 20; ++i) {
        if (i > 0) date = archive::NextScheduled(game, date);
        draws.Append(date, DrawOf(i), {});
    }
    return draws;
}

// The CSV's records (no field here needs quoting).
std::vector<Cells> CsvRecords(const std::string& csv) {
    std::vector<Cells> records;
    std::size_t at = 0;
    while (at < csv.size()) {
        const std::size_t end = csv.find("\r\n", at);
        if (end == std::string::npos) {
            ADD_FAILURE() << "a record not ended by CR LF";
            break;
        }
        Cells cells;
        std::stringstream line(csv.substr(at, end - at));
        for (std::string cell; std::getline(line, cell, ',');) cells.push_back(cell);
        records.push_back(cells);
        at = end + 2;
    }
    return records;
}

class FiguresReportTest : public ::testing::Test {
protected:
    // The report's words as the command line parses them (check's after "check").
    base::Result<ReportTable> Build(const std::vector<std::string>& words) const {
        const bool check = !words.empty() && words.front() == "check";
        const std::vector<std::string> rest(words.begin() + (check ? 1 : 0), words.end());
        const base::Result<ReportCommand> command = check ? ParseCheckCommand(rest) : ParseReportCommand(rest);
        if (!command.Ok()) return base::Result<ReportTable>::Failure("(parse) " + command.Error());
        return BuildReport(game, draws, command->request);
    }
    ReportTable Table(const std::vector<std::string>& words) const {
        const base::Result<ReportTable> table = Build(words);
        EXPECT_TRUE(table.Ok()) << table.Error();
        return table.Ok() ? *table : ReportTable{};
    }
    std::vector<Cells> Csv(std::vector<std::string> words) const {
        words.push_back("--csv");
        return CsvRecords(CsvText(Table(words)));
    }

    archive::Game game = SixOf12();
    archive::GameDraws draws = TwentyDraws();
};

// The range that cuts the history in the middle: from a Wednesday to a Sunday, neither a draw's
// date, holding draws 5 (February 10) to 14 (April 13): {7..12} in draws 5, 7, 9; {1..6} in 6,
// 8; the odd numbers in 10, 12, 14; the even in 11, 13.
const std::vector<std::string> kMiddle = {"--from", "2024-02-07", "--to", "2024-04-14"};

std::vector<std::string> With(std::vector<std::string> words, const std::vector<std::string>& more) {
    words.insert(words.end(), more.begin(), more.end());
    return words;
}

TEST_F(FiguresReportTest, PairsGiveEveryPairsDrawsBesideAFairDraw) {
    // Over all 20: a pair within one half is drawn together 5 times, a pair of one parity 5
    // times, both when it is both. In the middle range: 2 ({1..6}), 3 ({7..12}), 3 (odd), 2 (even).
    struct Case {
        std::vector<std::string> range;
        int bothLow, bothHigh, bothOdd, bothEven;
        double expected;  // D·k(k−1)/(N(N−1)) = D·30/132
    };
    const Case cases[] = {{{}, 5, 5, 5, 5, 20 * 30.0 / 132}, {kMiddle, 2, 3, 3, 2, 10 * 30.0 / 132}};
    for (const Case& c : cases) {
        const std::vector<Cells> csv = Csv(With({"pairs"}, c.range));
        ASSERT_EQ(csv.size(), 1u + 66);
        EXPECT_EQ(csv[0], (Cells{"first", "second", "drawn", "expected"}));
        std::size_t row = 1;
        for (int first = 1; first <= 12; ++first) {
            for (int second = first + 1; second <= 12; ++second, ++row) {
                const int drawn = (first <= 6 && second <= 6 ? c.bothLow : 0) + (first > 6 && second > 6 ? c.bothHigh : 0) +
                                  (first % 2 == 1 && second % 2 == 1 ? c.bothOdd : 0) +
                                  (first % 2 == 0 && second % 2 == 0 ? c.bothEven : 0);
                EXPECT_EQ(csv[row][0], std::to_string(first));
                EXPECT_EQ(csv[row][1], std::to_string(second));
                EXPECT_EQ(csv[row][2], std::to_string(drawn)) << first << "," << second;
                EXPECT_EQ(std::stod(csv[row][3]), c.expected) << csv[row][3];
            }
        }
    }
    // The text: 4 decimals (50/11 = 4.54545...), and the range in the title.
    const ReportTable all = Table({"pairs"});
    EXPECT_EQ(all.rows[0], (Cells{"1", "2", "5", "4.5455"}));    // both low
    EXPECT_EQ(all.rows[1], (Cells{"1", "3", "10", "4.5455"}));   // both low and both odd
    EXPECT_EQ(all.rows[5], (Cells{"1", "7", "5", "4.5455"}));    // both odd
    EXPECT_EQ(all.rows[10], (Cells{"1", "12", "0", "4.5455"}));  // neither
    EXPECT_NE(all.title.find("(20 draws, 2024-01-06 to 2024-05-18)"), std::string::npos) << all.title;
    const ReportTable middle = Table(With({"pairs"}, kMiddle));
    EXPECT_NE(middle.title.find("(10 of the 20 held draws, 2024-02-10 to 2024-04-13)"), std::string::npos)
        << middle.title;
    EXPECT_EQ(middle.rows[0], (Cells{"1", "2", "2", "2.2727"}));  // 25/11
}

// The exact law of six of 1..12, by hand: C(12, 6) = 924 subsets. Odd and low (six odd numbers,
// six at most 6): C(6, x)·C(6, 6 − x) = 1, 36, 225, 400, 225, 36, 1. Consecutive pairs: j pairs
// are 6 − j runs r, and C(5, r − 1)·C(7, r) subsets have r runs: 7, 105, 350, 350, 105, 7.
// Sums 21..57: a subset a1 < ... < a6 is 1..6 plus a partition of sum − 21 into at most six
// parts of at most 6 (a_i − i); from 21 up 1, 1, 2, 3, 5, 7, 11 (every partition of 0..6) and
// 13 at 28 (the 15 partitions of 7 less 7 and 1+1+1+1+1+1+1), the same from 57 down (n ↔ 13 − n).
TEST_F(FiguresReportTest, ShapeGivesEveryValueOfEveryMeasureBesideTheExactLaw) {
    const std::vector<Cells> csv = Csv({"shape"});
    ASSERT_FALSE(csv.empty());
    EXPECT_EQ(csv[0], (Cells{"measure", "value", "drawn", "expected"}));
    std::map<std::string, std::vector<Cells>> byMeasure;
    std::vector<std::string> order;
    for (std::size_t i = 1; i < csv.size(); ++i) {
        if (order.empty() || order.back() != csv[i][0]) order.push_back(csv[i][0]);
        byMeasure[csv[i][0]].push_back(csv[i]);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"sum", "odd", "low", "consecutive"}));

    const std::vector<double> halves{1, 36, 225, 400, 225, 36, 1};
    const std::vector<double> runs{7, 105, 350, 350, 105, 7};
    const std::map<std::string, std::map<int, int>> drawn{
        {"sum", {{21, 5}, {36, 5}, {42, 5}, {57, 5}}},
        {"odd", {{0, 5}, {3, 10}, {6, 5}}},
        {"low", {{0, 5}, {3, 10}, {6, 5}}},
        {"consecutive", {{0, 10}, {5, 10}}},
    };
    const auto expectMeasure = [&](const std::string& measure, int lowest, const std::vector<double>& subsets) {
        const std::vector<Cells>& rows = byMeasure[measure];
        ASSERT_EQ(rows.size(), subsets.size()) << measure;
        double sum = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const int value = lowest + static_cast<int>(i);
            EXPECT_EQ(rows[i][1], std::to_string(value)) << measure;
            const auto found = drawn.at(measure).find(value);
            EXPECT_EQ(rows[i][2], std::to_string(found == drawn.at(measure).end() ? 0 : found->second))
                << measure << " " << value;
            EXPECT_NEAR(std::stod(rows[i][3]), 20 * subsets[i] / 924, 1e-13) << measure << " " << value;
            sum += std::stod(rows[i][3]);
        }
        EXPECT_NEAR(sum, 20, 1e-12) << measure << ": the expected column sums to D";
    };
    expectMeasure("odd", 0, halves);
    expectMeasure("low", 0, halves);
    expectMeasure("consecutive", 0, runs);

    // The sums: the tails by hand, the rest by symmetry and the total.
    const std::vector<Cells>& sums = byMeasure["sum"];
    ASSERT_EQ(sums.size(), 37u);
    const std::vector<double> tail{1, 1, 2, 3, 5, 7, 11, 13};
    double total = 0;
    for (std::size_t i = 0; i < sums.size(); ++i) {
        const double subsets = std::stod(sums[i][3]) * 924 / 20;
        EXPECT_NEAR(subsets, std::round(subsets), 1e-9) << sums[i][1];
        if (i < tail.size()) {
            EXPECT_NEAR(subsets, tail[i], 1e-9) << sums[i][1];
        }
        EXPECT_NEAR(std::stod(sums[i][3]), std::stod(sums[sums.size() - 1 - i][3]), 1e-13) << sums[i][1];
        total += subsets;
        const int value = 21 + static_cast<int>(i);
        const auto found = drawn.at("sum").find(value);
        EXPECT_EQ(sums[i][2], std::to_string(found == drawn.at("sum").end() ? 0 : found->second)) << value;
    }
    EXPECT_NEAR(total, 924, 1e-9);

    // The middle range: sum 21 twice ({1..6} in draws 6, 8), 57 three times, 36 three, 42 twice.
    std::map<std::string, std::map<int, int>> middle;
    double expectedSum = 0;
    for (const Cells& row : Csv(With({"shape"}, kMiddle))) {
        if (row[0] == "measure") continue;
        if (row[2] != "0") middle[row[0]][std::stoi(row[1])] = std::stoi(row[2]);
        if (row[0] == "sum") expectedSum += std::stod(row[3]);
    }
    EXPECT_EQ(middle["sum"], (std::map<int, int>{{21, 2}, {36, 3}, {42, 2}, {57, 3}}));
    EXPECT_EQ(middle["odd"], (std::map<int, int>{{0, 2}, {3, 5}, {6, 3}}));
    EXPECT_EQ(middle["low"], (std::map<int, int>{{0, 3}, {3, 5}, {6, 2}}));
    EXPECT_EQ(middle["consecutive"], (std::map<int, int>{{0, 5}, {5, 5}}));
    EXPECT_NEAR(expectedSum, 10, 1e-12);
}

TEST_F(FiguresReportTest, CheckCountsTheMatchesAndListsTheDrawsWithThreeOrMore) {
    // The ticket 1 2 3 7 8 9 holds 3 of each half, 4 of the odd numbers (1, 3, 7, 9) and 2 of
    // the even (2, 8). Expected 20·C(6, m)·C(6, 6 − m)/924.
    const std::vector<std::string> ticket{"check", "9", "1", "8", "2", "7", "3"};
    const std::vector<Cells> csv = Csv(ticket);
    ASSERT_EQ(csv.size(), 8u);
    EXPECT_EQ(csv[0], (Cells{"matches", "draws", "expected"}));
    const std::vector<int> matching{0, 0, 5, 10, 5, 0, 0};
    const std::vector<double> subsets{1, 36, 225, 400, 225, 36, 1};
    double sum = 0;
    for (std::size_t m = 0; m <= 6; ++m) {
        EXPECT_EQ(csv[m + 1][0], std::to_string(m));
        EXPECT_EQ(csv[m + 1][1], std::to_string(matching[m])) << m;
        EXPECT_NEAR(std::stod(csv[m + 1][2]), 20 * subsets[m] / 924, 1e-13) << m;
        sum += std::stod(csv[m + 1][2]);
    }
    EXPECT_NEAR(sum, 20, 1e-12);

    const std::string text = AlignedText(Table(ticket));
    const std::string dates =
        "\nThe draws that hold 3 or more of its numbers:\n"
        "  2024-01-06  3 of 6: 1 2 3\n  2024-01-13  3 of 6: 7 8 9\n  2024-01-20  3 of 6: 1 2 3\n"
        "  2024-01-27  3 of 6: 7 8 9\n  2024-02-03  3 of 6: 1 2 3\n  2024-02-10  3 of 6: 7 8 9\n"
        "  2024-02-17  3 of 6: 1 2 3\n  2024-02-24  3 of 6: 7 8 9\n  2024-03-02  3 of 6: 1 2 3\n"
        "  2024-03-09  3 of 6: 7 8 9\n  2024-03-16  4 of 6: 1 3 7 9\n  2024-03-30  4 of 6: 1 3 7 9\n"
        "  2024-04-13  4 of 6: 1 3 7 9\n  2024-04-27  4 of 6: 1 3 7 9\n  2024-05-11  4 of 6: 1 3 7 9\n";
    ASSERT_GE(text.size(), dates.size());
    EXPECT_EQ(text.substr(text.size() - dates.size()), dates) << text;
    // 3 or more in 10 + 5 draws; a fair draw expects 20·(400 + 225 + 36 + 1)/924 = 14.3290.
    EXPECT_EQ(text.rfind("The ticket 1 2 3 7 8 9 matches 3 or more numbers in 15 of the 20 draws, where a fair draw "
                         "expects 14.3290; at most 4, in 5 draws.\n\nCheck of the ticket 1 2 3 7 8 9: ",
                         0),
              0u)
        << text;
}

TEST_F(FiguresReportTest, CheckOverTheMiddleRange) {
    // Draws 5..9 hold 3 each; the odd draws 10, 12, 14 hold 4; the even 11, 13 hold 2.
    const std::vector<Cells> csv = Csv(With({"check", "1", "2", "3", "7", "8", "9"}, kMiddle));
    ASSERT_EQ(csv.size(), 8u);
    const std::vector<std::string> matching{"0", "0", "2", "5", "3", "0", "0"};
    for (std::size_t m = 0; m <= 6; ++m) EXPECT_EQ(csv[m + 1][1], matching[m]) << m;
    EXPECT_NEAR(std::stod(csv[4][2]), 10 * 400.0 / 924, 1e-13);
}

TEST_F(FiguresReportTest, EveryTicketThatIsNotOfTheGameIsRefusedWithItsReason) {
    struct Case {
        std::vector<std::string> words;
        std::string reason;
    };
    const Case cases[] = {
        {{"check", "1", "2", "3", "4", "5"},
         "cannot check the ticket 1 2 3 4 5 for Six of 12: a ticket of this game holds 6 numbers; this one holds 5"},
        {{"check", "1", "2", "3", "4", "5", "6", "7"},
         "cannot check the ticket 1 2 3 4 5 6 7 for Six of 12: a ticket of this game holds 6 numbers; this one holds 7"},
        {{"check", "1", "2", "3", "4", "5", "13"},
         "cannot check the ticket 1 2 3 4 5 13 for Six of 12: 13 is not a number of this game, which draws from 1 to 12"},
        {{"check", "0", "2", "3", "4", "5", "6"},
         "cannot check the ticket 0 2 3 4 5 6 for Six of 12: 0 is not a number of this game, which draws from 1 to 12"},
        {{"check", "-4", "2", "3", "4", "5", "6"},
         "cannot check the ticket -4 2 3 4 5 6 for Six of 12: -4 is not a number of this game, which draws from 1 to 12"},
        {{"check", "7", "2", "3", "7", "5", "6"},
         "cannot check the ticket 7 2 3 7 5 6 for Six of 12: 7 is on the ticket twice"},
        {{"check", "1", "2", "3", "4", "5", "six"}, "(parse) check needs the ticket's numbers as whole numbers, not 'six'"},
        {{"check", "1", "2", "3", "4", "5", "99999999999"},
         "(parse) check needs the ticket's numbers as whole numbers, not '99999999999'"},
        {{"check"}, "(parse) check needs the ticket's numbers: check N1 ... Nk"},
        {{"check", "--csv"}, "(parse) check needs the ticket's numbers: check N1 ... Nk"},
        {{"check", "1", "2", "3", "4", "5", "6", "--number", "3"},
         "(parse) unknown option '--number' for check (its options: --game, --from, --to, --csv)"},
    };
    for (const Case& c : cases) {
        const base::Result<ReportTable> table = Build(c.words);
        ASSERT_FALSE(table.Ok()) << c.reason;
        EXPECT_EQ(table.Error(), c.reason);
    }
}

TEST_F(FiguresReportTest, DatesAreRealDaysAndARangeMustHoldADraw) {
    struct Case {
        std::vector<std::string> words;
        std::string reason;
    };
    const Case cases[] = {
        {{"pairs", "--from", "2024-02-30"}, "(parse) --from 2024-02-30: there is no such day in the calendar"},
        {{"pairs", "--to", "2023-02-29"}, "(parse) --to 2023-02-29: there is no such day in the calendar"},
        {{"shape", "--from", "2024-13-01"}, "(parse) --from 2024-13-01: there is no such day in the calendar"},
        {{"shape", "--to=2024-00-10"}, "(parse) --to 2024-00-10: there is no such day in the calendar"},
        {{"numbers", "--from", "24-01-06"}, "(parse) --from needs a date YYYY-MM-DD, not '24-01-06'"},
        {{"draws", "--to", "yesterday"}, "(parse) --to needs a date YYYY-MM-DD, not 'yesterday'"},
        {{"evidence", "--from"}, "(parse) --from needs a value"},
        {{"pairs", "--from", "2024-03-01", "--to", "2024-02-29"}, "(parse) --from 2024-03-01 is after --to 2024-02-29"},
        {{"frequency", "--from", "2024-03-01"}, "(parse) report frequency takes no --from (its options: --csv)"},
        {{"backtest", "--to", "2024-03-01"}, "(parse) report backtest takes no --to (its options: --csv)"},
        {{"chart", "--to", "2024-03-01"}, "(parse) report chart takes no --to (its options: --date, --csv)"},
        {{"pairs", "--from", "2024-05-19"},
         "no held draw of Six of 12 falls on or after 2024-05-19; its 20 held draws run from 2024-01-06 to 2024-05-18"},
        {{"shape", "--to", "2024-01-05"},
         "no held draw of Six of 12 falls on or before 2024-01-05; its 20 held draws run from 2024-01-06 to 2024-05-18"},
        {{"check", "1", "2", "3", "4", "5", "6", "--from", "2024-03-03", "--to", "2024-03-08"},
         "no held draw of Six of 12 falls from 2024-03-03 to 2024-03-08; its 20 held draws run from 2024-01-06 to "
         "2024-05-18"},
    };
    for (const Case& c : cases) {
        const base::Result<ReportTable> table = Build(c.words);
        ASSERT_FALSE(table.Ok()) << c.reason;
        EXPECT_EQ(table.Error(), c.reason);
    }
    // Both ends are included; one day is a range.
    EXPECT_EQ(Table({"draws", "--from", "2024-03-02", "--to", "2024-03-02"}).rows, (std::vector<Cells>{
                                                                                       {"2024-03-02", "1", "2", "3", "4", "5", "6"}}));
}

TEST_F(FiguresReportTest, NumbersEvidenceAndDrawsTakeTheRange) {
    // In the middle range: 1 is in draws 6, 8 ({1..6}) and 10, 12, 14 (odd): 5; 2 in 6, 8 and
    // 11, 13: 4; 7 in 5, 7, 9 and 10, 12, 14: 6; 8 in 5, 7, 9 and 11, 13: 5. A fair draw: 10·6/12.
    const std::vector<Cells> numbers = Csv(With({"numbers"}, kMiddle));
    ASSERT_EQ(numbers.size(), 13u);
    EXPECT_EQ(numbers[1][1], "5");
    EXPECT_EQ(numbers[2][1], "4");
    EXPECT_EQ(numbers[7][1], "6");
    EXPECT_EQ(numbers[8][1], "5");
    for (std::size_t n = 1; n <= 12; ++n) EXPECT_EQ(numbers[n][2], "5");

    const ReportTable table = Table(With({"draws"}, kMiddle));
    ASSERT_EQ(table.rows.size(), 10u);
    EXPECT_EQ(table.rows.front(), (Cells{"2024-02-10", "7", "8", "9", "10", "11", "12"}));
    EXPECT_EQ(table.rows.back(), (Cells{"2024-04-13", "1", "3", "5", "7", "9", "11"}));
    EXPECT_EQ(table.title, "Draws held: Six of 12, 10 of the 20 held draws, 2024-02-10 to 2024-04-13");

    // Only --from: draw 10 on; the evidence's title says which draws it used.
    const ReportTable evidence = Table({"evidence", "--from", "2024-03-16"});
    EXPECT_NE(evidence.title.find("(10 of the 20 held draws, 2024-03-16 to 2024-05-18)"), std::string::npos)
        << evidence.title;
}

// ---- The command line on a fresh data folder (the built-in 6/49 history).
class FiguresCommandLineTest : public ::testing::Test {
protected:
    FiguresCommandLineTest() : dir_(testing_support::MakeTempFolder("sortilex-figures-command")) {}
    ~FiguresCommandLineTest() override { std::filesystem::remove_all(dir_); }

    testing_support::Outcome Run(std::vector<std::string> words) const {
        words.insert(words.end(), {"--data-dir", dir_.string()});
        return testing_support::Sortilex(words);
    }

private:
    std::filesystem::path dir_;
};

TEST_F(FiguresCommandLineTest, EachTablePrintsOnTheBuiltInHistory) {
    const testing_support::Outcome pairs = Run({"report", "pairs", "--csv"});
    EXPECT_EQ(pairs.exitCode, 0) << pairs.err;
    EXPECT_EQ(CsvRecords(pairs.out).size(), 1u + 49 * 48 / 2);
    const testing_support::Outcome shape = Run({"report", "shape", "--csv"});
    EXPECT_EQ(shape.exitCode, 0) << shape.err;
    // Sums 21..279, odd and low 0..6, consecutive 0..5.
    EXPECT_EQ(CsvRecords(shape.out).size(), 1u + 259 + 7 + 7 + 6);
    // The first held draw, May 7, 1988: 15 17 30 42 44 49 holds all six of itself.
    const testing_support::Outcome check = Run({"check", "49", "44", "42", "30", "17", "15", "--to", "1988-05-07"});
    EXPECT_EQ(check.exitCode, 0) << check.err;
    EXPECT_NE(check.out.find("(1 of the 453 held draws, 1988-05-07 to 1988-05-07)"), std::string::npos) << check.out;
    EXPECT_NE(check.out.find("\n  1988-05-07  6 of 6: 15 17 30 42 44 49\n"), std::string::npos) << check.out;
    const testing_support::Outcome help = Run({"--help"});
    EXPECT_NE(help.out.find("sortilex check N1 ... Nk"), std::string::npos);
}

TEST_F(FiguresCommandLineTest, ABadTicketOrDateEndsWithTwoAndTheReason) {
    struct Case {
        std::vector<std::string> words;
        std::string firstLine;
    };
    const Case cases[] = {
        {{"check", "1", "2", "3", "4", "5", "50"},
         "sortilex: cannot check the ticket 1 2 3 4 5 50 for Florida Lotto 6/49: 50 is not a number of this game, "
         "which draws from 1 to 49"},
        {{"check", "1", "2", "3", "4", "5", "x"}, "sortilex: check needs the ticket's numbers as whole numbers, not 'x'"},
        {{"report", "numbers", "--from", "1990-02-30"}, "sortilex: --from 1990-02-30: there is no such day in the calendar"},
        {{"report", "draws", "--from", "1997-01-05"},
         "sortilex: no held draw of Florida Lotto 6/49 falls on or after 1997-01-05; its 453 held draws run from "
         "1988-05-07 to 1997-01-04"},
    };
    for (const Case& c : cases) {
        const testing_support::Outcome run = Run(c.words);
        EXPECT_EQ(run.exitCode, 2) << c.firstLine;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.firstLine);
    }
}

}  // namespace
}  // namespace app
