// report evidence, numbers and backtest: what the command line prints for a made-up history whose
// figures can be worked by hand, and the table builder on the statistics library's own fixtures.
#include "reports/EvidenceReports.h"

#include "reports/Report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "archive/ArchiveStore.h"
#include "archive/DrawArchive.h"
#include "archive/Game.h"
#include "archive/GameDraws.h"
#include "archive/GameStore.h"
#include "evidence/Backtest.h"
#include "evidence/Evidence.h"
#include "evidence/Numbers.h"
#include "tests/evidence/Fixtures.h"
#include "tests/support/CommandLine.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using Cells = std::vector<std::string>;

// ---- Reading what was printed.

// The CSV's records (no field here needs quoting), each line ending in CR LF.
std::vector<Cells> CsvRecords(const std::string& csv) {
    std::vector<Cells> records;
    std::size_t at = 0;
    while (at < csv.size()) {
        const std::size_t end = csv.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "a record not ended by CR LF";
        if (end == std::string::npos) break;
        Cells cells;
        std::stringstream line(csv.substr(at, end - at));
        std::string cell;
        while (std::getline(line, cell, ',')) cells.push_back(cell);
        if (!csv.empty() && csv[end - 1] == ',') cells.push_back("");  // an empty last field
        records.push_back(cells);
        at = end + 2;
    }
    return records;
}

// The text's lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The words of the text's line that starts with first (after the alignment's blanks).
Cells RowOf(const std::string& text, const std::string& first) {
    for (const std::string& line : Lines(text)) {
        std::stringstream words(line);
        Cells cells;
        for (std::string word; words >> word;) cells.push_back(word);
        if (!cells.empty() && cells.front() == first) return cells;
    }
    return {};
}

double Number(const std::string& cell) { return std::stod(cell); }

std::string Four(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

// A CSV figure is at full precision: it reads back to exactly the library's double, in no more
// than the 17 significant digits that always do.
void ExpectFullPrecision(const std::string& cell, double library) {
    EXPECT_EQ(Number(cell), library) << cell;
    const std::string mantissa = cell.substr(0, cell.find('e'));
    const std::size_t first = mantissa.find_first_of("123456789");
    const std::size_t digits = first == std::string::npos
                                   ? 1
                                   : std::count_if(mantissa.begin() + static_cast<std::ptrdiff_t>(first),
                                                   mantissa.end(), [](char c) { return c >= '0' && c <= '9'; });
    EXPECT_LE(digits, 17u) << cell;
}

// ---- The made-up 6/49 history: 216 draws, draw t holding the six numbers of block t mod 8
// (1..6, 7..12, ..., 43..48). Each of 1..48 is drawn 27 times, 49 never; every gap is 8; no draw
// repeats a number of the one before; the 15 pairs within each block are drawn 27 times, the
// others never.
constexpr int kDraws = 216;

std::vector<archive::Draw> Blocks() {
    std::vector<archive::Draw> draws;
    for (int t = 0; t < kDraws; ++t) {
        archive::Draw draw{};
        for (int i = 0; i < 6; ++i) draw[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(6 * (t % 8) + i + 1);
        draws.push_back(draw);
    }
    return draws;
}

evidence::History BlocksHistory() {
    evidence::History history{49, 6, 1, {}};
    for (const archive::Draw& draw : Blocks()) history.draws.emplace_back(draw.begin(), draw.end());
    return history;
}

constexpr double kExpected = 216.0 * 6 / 49;  // each number's draws under a fair draw

// P(X >= x) for chi-square with an even df: e^(−x/2)·Σ_{i < df/2} (x/2)^i / i!.
double ChiSquareSurvivalEvenDf(double x, int df) {
    double term = 1;
    double sum = 1;
    for (int i = 1; i < df / 2; ++i) {
        term *= x / 2 / i;
        sum += term;
    }
    return std::exp(-x / 2) * sum;
}

// The exact two-sided binomial p-value of c, summed over the whole law.
double BinomialTwoSided(int n, double p, int c) {
    const auto pmf = [&](int j) {
        return std::exp(std::lgamma(n + 1.0) - std::lgamma(j + 1.0) - std::lgamma(n - j + 1.0) + j * std::log(p) +
                        (n - j) * std::log1p(-p));
    };
    const double observed = pmf(c);
    double sum = 0;
    for (int j = 0; j <= n; ++j) sum += pmf(j) <= observed * (1 + 1e-7) ? pmf(j) : 0;
    return std::min(1.0, sum);
}

// The report's words parsed as the command line parses them, the table built from the archive
// and printed as RunReport prints it. (A data folder's archive always begins with the built-in
// 453 draws, so this history is held in memory; the command line itself is run below.)
class EvidenceCommandTest : public testing::Test {
protected:
    EvidenceCommandTest() : archive_(std::move(archive::DrawArchive::FromDraws(Blocks()).Value())) {}

    std::string Run(const std::vector<std::string>& words) {
        const base::Result<ReportCommand> command = ParseReportCommand(words);
        EXPECT_TRUE(command.Ok()) << command.Error();
        if (!command.Ok()) return "";
        const base::Result<ReportTable> table = BuildReport(archive_, command->request);
        EXPECT_TRUE(table.Ok()) << table.Error();
        if (!table.Ok()) return "";
        return command->request.csv ? CsvText(*table) : AlignedText(*table);
    }

private:
    archive::DrawArchive archive_;
};

TEST_F(EvidenceCommandTest, NumbersGiveEachNumbersCountBesideAFairDraw) {
    const std::vector<Cells> csv = CsvRecords(Run({"numbers", "--csv"}));
    ASSERT_EQ(csv.size(), 1u + 49);
    EXPECT_EQ(csv[0], (Cells{"number", "drawn", "expected", "p_value", "q_value"}));

    // 27 of 216 draws at 6/49; every one of 1..48 alike, so their q-value (the largest rank's
    // 49·p/49) is their p-value. 49 never drawn: P(X = 0) = (43/49)^216 and what is no likelier.
    const double p27 = BinomialTwoSided(kDraws, 6.0 / 49, 27);
    const double p0 = BinomialTwoSided(kDraws, 6.0 / 49, 0);
    const std::vector<evidence::NumberRow> library = evidence::ComputeNumbers(BlocksHistory());
    for (int n = 1; n <= 49; ++n) {
        const Cells& row = csv[static_cast<std::size_t>(n)];
        const evidence::NumberRow& figures = library[static_cast<std::size_t>(n - 1)];
        ASSERT_EQ(row.size(), 5u) << n;
        EXPECT_EQ(row[0], std::to_string(n));
        EXPECT_EQ(row[1], n == 49 ? "0" : "27");
        EXPECT_NEAR(Number(row[2]), kExpected, 1e-12);
        EXPECT_NEAR(Number(row[3]), n == 49 ? p0 : p27, 1e-9 * (n == 49 ? p0 : 1)) << n;
        EXPECT_NEAR(Number(row[4]), n == 49 ? 49 * p0 : p27, 1e-9 * (n == 49 ? p0 : 1)) << n;
        ExpectFullPrecision(row[2], figures.expected);
        ExpectFullPrecision(row[3], figures.pValue);
        ExpectFullPrecision(row[4], figures.qValue);
    }

    // The text: the sentence, the title, the headings, then the figures to 4 decimals.
    const std::string text = Run({"numbers"});
    const std::vector<std::string> lines = Lines(text);
    ASSERT_GE(lines.size(), 5u + 49);
    EXPECT_EQ(lines[0],
              "Drawn unusually often or seldom, q below 0.05 over the 49 numbers: 49 (less often, q below 0.0001).");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2].rfind("Numbers: times each number was drawn beside a fair draw of six of 1..49", 0), 0u)
        << lines[2];
    EXPECT_NE(lines[2].find("(216 draws, 1988-05-07 to "), std::string::npos) << lines[2];
    EXPECT_EQ(lines[4], "Number  Drawn  Expected  p-value  q-value");
    EXPECT_EQ(RowOf(text, "1"), (Cells{"1", "27", "26.4490", Four(p27), Four(p27)}));
    EXPECT_EQ(RowOf(text, "49"), (Cells{"49", "0", "26.4490", "0.0000", "0.0000"}));
}

TEST_F(EvidenceCommandTest, EvidenceGivesTheFiveTestsWithTheSentenceOnTop) {
    const std::vector<Cells> csv = CsvRecords(Run({"evidence", "--csv"}));
    ASSERT_EQ(csv.size(), 6u);
    EXPECT_EQ(csv[0], (Cells{"test", "statistic", "df", "p_value"}));
    for (std::size_t i = 1; i < csv.size(); ++i) ASSERT_EQ(csv[i].size(), 4u) << i;
    EXPECT_EQ(csv[1][0], "frequency");
    EXPECT_EQ(csv[2][0], "gaps");
    EXPECT_EQ(csv[3][0], "repeats");
    EXPECT_EQ(csv[4][0], "pairs");
    EXPECT_EQ(csv[5][0], "absence");

    // frequency: 48 numbers 27 times and one never, times (N − 1)/(N − k) = 48/43.
    const double frequency = (48 * (27 - kExpected) * (27 - kExpected) + kExpected * kExpected) / kExpected * 48 / 43;
    EXPECT_NEAR(Number(csv[1][1]), frequency, 1e-9);
    EXPECT_EQ(csv[1][2], "48");
    EXPECT_NEAR(Number(csv[1][3]), ChiSquareSurvivalEvenDf(frequency, 48), 1e-9);
    // gaps: 48 numbers × 26 gaps, all of 8. Bins 1..42 and "43 or more": 1248·(43/49)^42 is the
    // last tail at least 5. X² = Σ O²/E − M with every gap in the bin of 8.
    const double gapEight = 1248 * std::pow(43.0 / 49, 7) * (6.0 / 49);
    EXPECT_NEAR(Number(csv[2][1]), 1248.0 * 1248 / gapEight - 1248, 1e-6);
    EXPECT_EQ(csv[2][2], "42");
    // repeats: 215 draws, none sharing a number with the one before. Bins 0, 1, "2 or more"
    // (215·P(X >= 3) = 4.0 is under 5): X² = 215/P(X = 0) − 215, P(X = 0) = C(43,6)/C(49,6).
    const double none = 6096454.0 / 13983816;
    EXPECT_NEAR(Number(csv[3][1]), 215 / none - 215, 1e-9);
    EXPECT_EQ(csv[3][2], "2");
    // pairs: 120 pairs 27 times of E = 216·30/2352 each: X² = Σ c²/E − D·k(k−1)/2.
    const double pairE = 216.0 * 30 / 2352;
    EXPECT_NEAR(Number(csv[4][1]), 120 * 729 / pairE - 216 * 15, 1e-9);
    EXPECT_EQ(csv[4][2], "1175");
    // No fair history of 216 draws comes near either: (1 + 0) / 10001.
    EXPECT_EQ(Number(csv[4][3]), 1.0 / 10001);
    // absence: 49, never drawn, counts all 216 draws.
    EXPECT_EQ(csv[5][1], "216");
    EXPECT_EQ(csv[5][2], "0");
    EXPECT_EQ(Number(csv[5][3]), 1.0 / 10001);

    const evidence::EvidenceTable library = evidence::ComputeEvidence(BlocksHistory());
    for (std::size_t i = 0; i < library.rows.size(); ++i) {
        ExpectFullPrecision(csv[i + 1][1], library.rows[i].statistic);
        ExpectFullPrecision(csv[i + 1][3], library.rows[i].pValue);
    }

    // Holm over five: gaps and repeats far below, then pairs ×3 and absence at 3/10001.
    const std::string text = Run({"evidence"});
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 5u + 5);
    EXPECT_EQ(lines[0],
              "This history differs from a fair draw: the gaps test (corrected p below 0.0001), the repeats test "
              "(corrected p below 0.0001), the pairs test (corrected p 0.0003) and the absence test (corrected p "
              "0.0003) reject it at the 5% level after Holm's correction over the five tests.");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2].rfind("Evidence: the held draws beside a fair draw of six of 1..49 (216 draws, ", 0), 0u)
        << lines[2];
    EXPECT_NE(lines[2].find("10,000 fair histories"), std::string::npos) << lines[2];
    EXPECT_EQ(lines[4], "Test        Statistic    df  p-value");  // gaps has the widest statistic
    EXPECT_EQ(RowOf(text, "frequency"),
              (Cells{"frequency", Four(frequency), "48", Four(ChiSquareSurvivalEvenDf(frequency, 48))}));
    EXPECT_EQ(RowOf(text, "pairs"), (Cells{"pairs", Four(120 * 729 / pairE - 216 * 15), "1175", "0.0001"}));
    EXPECT_EQ(RowOf(text, "absence"), (Cells{"absence", "216.0000", "0", "0.0001"}));
}

TEST_F(EvidenceCommandTest, BacktestGivesEachRatingsMatchesBesideChance) {
    const std::vector<Cells> csv = CsvRecords(Run({"backtest", "--csv"}));
    ASSERT_EQ(csv.size(), 5u);
    EXPECT_EQ(csv[0], (Cells{"rating", "draws_tested", "mean_matches", "chance_mean", "ci_low", "ci_high", "p_value",
                             "three_or_more", "three_or_more_chance"}));

    // Draws 208..215 are tested, one of each block. In the 52 draws before draw t the blocks of
    // the four draws before it come 7 times, the others 6, and 49 never:
    // - hot picks the lowest six of those four blocks: none in draw t;
    // - cold picks 49 and five of the lowest block drawn 6 times, which is t's own block when
    //   t mod 8 <= 4: 5 matches, else 0;
    // - absent picks 49 (absent t draws) and five of t's block (absent 7): 5 matches.
    const double chance = 36.0 / 49;
    const double sigma = std::sqrt(6 * (6.0 / 49) * (43.0 / 49) * (43.0 / 48));
    const double root8 = std::sqrt(8.0);
    const double threeChance = 8 * 260624.0 / 13983816;  // Σ_{x>=3} C(6,x)·C(43,6−x) / C(49,6)
    const auto twoSided = [&](double mean) {
        return std::erfc(std::fabs(mean - chance) / (sigma / root8) / std::sqrt(2.0));
    };
    struct Expected {
        const char* rating;
        double mean, sd;
        int threeOrMore;
    };
    const double coldSd = std::sqrt((5 * 1.875 * 1.875 + 3 * 3.125 * 3.125) / 7);
    const Expected expected[] = {{"hot", 0, 0, 0}, {"cold", 3.125, coldSd, 5}, {"absent", 5, 0, 8}};
    EXPECT_EQ(csv[1][0], "overdue");
    EXPECT_EQ(csv[1][1], "8");
    for (std::size_t r = 0; r < 3; ++r) {
        const Cells& row = csv[r + 2];
        const Expected& e = expected[r];
        ASSERT_EQ(row.size(), 9u);
        EXPECT_EQ(row[0], e.rating);
        EXPECT_EQ(row[1], "8");
        EXPECT_NEAR(Number(row[2]), e.mean, 1e-12) << e.rating;
        EXPECT_NEAR(Number(row[3]), chance, 1e-15);
        EXPECT_NEAR(Number(row[4]), e.mean - 1.96 * e.sd / root8, 1e-12) << e.rating;
        EXPECT_NEAR(Number(row[5]), e.mean + 1.96 * e.sd / root8, 1e-12) << e.rating;
        EXPECT_NEAR(Number(row[6]), twoSided(e.mean), 1e-12 + 1e-9 * twoSided(e.mean)) << e.rating;
        EXPECT_EQ(row[7], std::to_string(e.threeOrMore));
        EXPECT_NEAR(Number(row[8]), threeChance, 1e-12);
    }
    const std::array<evidence::BacktestRow, 4> library = evidence::ComputeBacktest(BlocksHistory());
    for (std::size_t r = 0; r < library.size(); ++r) {
        ExpectFullPrecision(csv[r + 1][2], library[r].meanMatches);
        ExpectFullPrecision(csv[r + 1][4], library[r].ciLow);
        ExpectFullPrecision(csv[r + 1][6], library[r].pValue);
        ExpectFullPrecision(csv[r + 1][8], library[r].threeOrMoreChance);
    }

    const std::string text = Run({"backtest"});
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 5u + 4);
    EXPECT_NE(lines[0].find("the hot rating (fewer matches, corrected p "), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("the absent rating (more matches, corrected p below 0.0001)"), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[0].find(" from chance at the 5% level after Holm's correction over the four ratings."),
              std::string::npos)
        << lines[0];
    EXPECT_EQ(lines[4],
              "Rating   Draws tested  Mean matches  Chance  95% CI low  95% CI high  p-value  3 or more  Chance of 3+");
    EXPECT_EQ(RowOf(text, "absent"),
              (Cells{"absent", "8", "5.0000", "0.7347", "5.0000", "5.0000", "0.0000", "8", Four(threeChance)}));
    EXPECT_EQ(RowOf(text, "cold"),
              (Cells{"cold", "8", "3.1250", "0.7347", Four(3.125 - 1.96 * coldSd / root8),
                     Four(3.125 + 1.96 * coldSd / root8), Four(twoSided(3.125)), "5", Four(threeChance)}));
}

// ---- The table builder on the statistics library's fixtures (tests/evidence), whose figures
// were worked by hand there.

TEST(EvidenceReportTest, SixOfTwentyPrintsTheHandWorkedFigures) {
    const evidence::History history = evidence::testing::SixOfTwenty();
    const ReportTable tests = EvidenceReport(ReportKind::Evidence, history, "40 draws");
    ASSERT_EQ(tests.rows.size(), 5u);
    EXPECT_EQ(tests.rows[0], (Cells{"frequency", Four(226.0 / 12 * 19 / 14), "19", "0.1429"}));
    EXPECT_NEAR(Number(tests.csvRows[0][1]), 226.0 / 12 * 19 / 14, 1e-12);
    EXPECT_NEAR(Number(tests.csvRows[0][3]), 0.14293718526964505, 1e-12);
    EXPECT_EQ(tests.rows[1], (Cells{"gaps", "11.6833", "10", "0.3068"}));
    EXPECT_EQ(tests.rows[2], (Cells{"repeats", "2.9995", "3", "0.3917"}));
    EXPECT_EQ(tests.rows[3][1], Four(2530 / (40.0 * 30 / 380) - 600));
    EXPECT_EQ(tests.rows[3][2], "189");
    EXPECT_EQ(tests.rows[4][1], "10.0000");  // 20 has not been drawn for 10 draws
    EXPECT_EQ(tests.csvRows[4][1], "10");
    EXPECT_EQ(tests.csvRows[4][2], "0");

    const ReportTable numbers = EvidenceReport(ReportKind::Numbers, history, "40 draws");
    ASSERT_EQ(numbers.rows.size(), 20u);
    EXPECT_EQ(numbers.rows[3], (Cells{"4", "21", "12.0000", "0.0030", "0.0603"}));
    EXPECT_EQ(numbers.csvRows[3][2], "12");
    EXPECT_NEAR(Number(numbers.csvRows[3][3]), 0.0030172883438161877, 1e-15);
    EXPECT_NEAR(Number(numbers.csvRows[3][4]), 0.06034576687632376, 1e-14);
    EXPECT_EQ(numbers.rows[11], (Cells{"12", "6", "12.0000", "0.0385", "0.3854"}));
    EXPECT_EQ(numbers.summary,
              "No number is drawn unusually often or seldom: every q-value (the false discovery "
              "rate over the 20 numbers) is 0.05 or more.");

    // Forty draws are too few to test a rating: no figure where there is none. Chance is
    // k·k/N = 36/20 a draw, and with no draw tested, no draw of 3 or more either.
    const ReportTable backtest = EvidenceReport(ReportKind::Backtest, history, "40 draws");
    EXPECT_EQ(backtest.summary,
              "Too few draws to test the ratings: a draw is tested only when four years of draws "
              "(208) come before it.");
    EXPECT_EQ(backtest.rows[0], (Cells{"overdue", "0", "n/a", "1.8000", "n/a", "n/a", "n/a", "0", "0.0000"}));
    EXPECT_EQ(backtest.csvRows[0], (Cells{"overdue", "0", "", "1.8", "", "", "", "0", "0"}));
    const std::string csv = CsvText(backtest);
    EXPECT_EQ(csv.substr(csv.find("\r\n") + 2, 26), "overdue,0,,1.8,,,,0,0\r\nhot");
}

TEST(EvidenceReportTest, ATestThatCannotBeMadeHasNoFigures) {
    const ReportTable tests = EvidenceReport(ReportKind::Evidence, evidence::testing::HistoryOf(12, 6, {}), "no draws");
    EXPECT_EQ(tests.summary, "Too few draws to compare with a fair draw: no test can be made.");
    for (std::size_t i = 0; i < tests.rows.size(); ++i) {
        EXPECT_EQ(tests.rows[i][1], "n/a") << i;
        EXPECT_EQ(tests.csvRows[i], (Cells{tests.rows[i][0], "", "", ""})) << i;
    }
    EXPECT_EQ(
        AlignedText(tests).rfind("Too few draws to compare with a fair draw: no test can be made.\n\nEvidence: ", 0),
        0u);
}

// The command line on a fresh data folder, which holds the built-in history: each table's CSV
// holds exactly the library's figures, and the text puts its sentence on top.
TEST(EvidenceCommandLineTest, PrintsTheLibrarysFiguresOfTheHeldDraws) {
    const fs::path dir = testing_support::MakeTempFolder("sortilex-evidence-command");
    const auto run = [&dir](std::vector<std::string> words) {
        words.insert(words.begin(), "report");
        words.insert(words.end(), {"--data-dir", dir.string()});
        const testing_support::Outcome outcome = testing_support::Sortilex(words);
        EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
        EXPECT_EQ(outcome.err, "");
        return outcome.out;
    };
    evidence::History shipped{49, 6, 1, {}};
    for (const archive::Draw& draw : archive::DrawArchive::Shipped().FullArchive()) {
        shipped.draws.emplace_back(draw.begin(), draw.end());
    }

    const evidence::EvidenceTable tests = evidence::ComputeEvidence(shipped);
    const std::vector<Cells> evidenceCsv = CsvRecords(run({"evidence", "--csv"}));
    ASSERT_EQ(evidenceCsv.size(), 6u);
    for (std::size_t i = 0; i < tests.rows.size(); ++i) {
        EXPECT_EQ(evidenceCsv[i + 1][0], tests.rows[i].test);
        ExpectFullPrecision(evidenceCsv[i + 1][1], tests.rows[i].statistic);
        EXPECT_EQ(evidenceCsv[i + 1][2], std::to_string(tests.rows[i].df));
        ExpectFullPrecision(evidenceCsv[i + 1][3], tests.rows[i].pValue);
    }
    const std::string text = run({"evidence"});
    EXPECT_EQ(text.substr(0, text.find('\n')), tests.summary);
    EXPECT_NE(text.find("(453 draws, 1988-05-07 to 1997-01-04)"), std::string::npos) << text;

    const std::vector<evidence::NumberRow> numbers = evidence::ComputeNumbers(shipped);
    const std::vector<Cells> numbersCsv = CsvRecords(run({"numbers", "--csv"}));
    ASSERT_EQ(numbersCsv.size(), 50u);
    for (std::size_t n = 0; n < numbers.size(); ++n) {
        EXPECT_EQ(numbersCsv[n + 1][1], std::to_string(numbers[n].drawn));
        ExpectFullPrecision(numbersCsv[n + 1][3], numbers[n].pValue);
        ExpectFullPrecision(numbersCsv[n + 1][4], numbers[n].qValue);
    }

    const std::array<evidence::BacktestRow, 4> backtest = evidence::ComputeBacktest(shipped);
    const std::vector<Cells> backtestCsv = CsvRecords(run({"backtest", "--csv"}));
    ASSERT_EQ(backtestCsv.size(), 5u);
    for (std::size_t r = 0; r < backtest.size(); ++r) {
        EXPECT_EQ(backtestCsv[r + 1][1], "245");  // 453 − 208
        ExpectFullPrecision(backtestCsv[r + 1][2], backtest[r].meanMatches);
        ExpectFullPrecision(backtestCsv[r + 1][5], backtest[r].ciHigh);
        EXPECT_EQ(backtestCsv[r + 1][7], std::to_string(backtest[r].threeOrMore));
    }
    fs::remove_all(dir);
}

// --game: the tables of another game's held draws, from its file in the data folder. Six of
// 1..53 drawn twice a week, 16 draws from 1999-10-27: draw t holds block t mod 8 of 1..48, so
// each of 1..48 is drawn twice and 49..53 never, every gap is 8 and no draw repeats a number.
TEST(EvidenceCommandLineTest, AnotherGamesTablesAreItsOwn) {
    const fs::path dir = testing_support::MakeTempFolder("sortilex-evidence-game");
    const archive::Game& lotto = *archive::FindBuiltInGame("florida-lotto");
    archive::GameDraws draws(lotto);
    archive::Date date{1999, 10, 27};
    for (int t = 0; t < 16; ++t) {
        std::vector<std::uint8_t> numbers;
        for (int i = 1; i <= 6; ++i) numbers.push_back(static_cast<std::uint8_t>(6 * (t % 8) + i));
        draws.Append(date, numbers, {});
        date = archive::NextScheduled(lotto, date);
    }
    ASSERT_TRUE(archive::SaveGameDraws(dir, lotto, draws).Ok());
    const auto run = [&dir](std::vector<std::string> words) {
        words.insert(words.begin(), "report");
        words.insert(words.end(), {"--game", "florida-lotto", "--data-dir", dir.string()});
        const testing_support::Outcome outcome = testing_support::Sortilex(words);
        EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
        return outcome.out;
    };

    const double expected = 16.0 * 6 / 53;
    const std::vector<Cells> numbers = CsvRecords(run({"numbers", "--csv"}));
    ASSERT_EQ(numbers.size(), 1u + 53);
    EXPECT_EQ(numbers[0], (Cells{"number", "drawn", "expected", "p_value", "q_value"}));
    EXPECT_EQ(numbers[48][1], "2");
    EXPECT_EQ(numbers[53][1], "0");
    EXPECT_NEAR(Number(numbers[1][2]), expected, 1e-12);
    EXPECT_NEAR(Number(numbers[1][3]), BinomialTwoSided(16, 6.0 / 53, 2), 1e-9);
    EXPECT_NEAR(Number(numbers[53][3]), BinomialTwoSided(16, 6.0 / 53, 0), 1e-9);

    const std::vector<Cells> tests = CsvRecords(run({"evidence", "--csv"}));
    ASSERT_EQ(tests.size(), 6u);
    // frequency: times (N − 1)/(N − k) = 52/47, df 52.
    const double frequency = (48 * (2 - expected) * (2 - expected) + 5 * expected * expected) / expected * 52 / 47;
    EXPECT_NEAR(Number(tests[1][1]), frequency, 1e-9);
    EXPECT_EQ(tests[1][2], "52");
    // gaps: 48 gaps of 8; 48·(47/53)^18 is the last tail of at least 5, so bins 1..18 and "19 or more".
    const double gapEight = 48 * std::pow(47.0 / 53, 7) * (6.0 / 53);
    EXPECT_NEAR(Number(tests[2][1]), 48 * 48 / gapEight - 48, 1e-6);
    EXPECT_EQ(tests[2][2], "18");
    // repeats: 15 draws repeating nothing; 15·P(X >= 2) is under 5, so bins 0 and "1 or more".
    const double none = 10737573.0 / 22957480;  // C(47,6) / C(53,6)
    EXPECT_NEAR(Number(tests[3][1]), 15 / none - 15, 1e-9);
    EXPECT_EQ(tests[3][2], "1");
    // pairs: 120 pairs twice, of E = 16·30/(53·52) each; df 53·52/2 − 1.
    EXPECT_NEAR(Number(tests[4][1]), 480 / (16.0 * 30 / 2756) - 240, 1e-9);
    EXPECT_EQ(tests[4][2], "1377");
    EXPECT_EQ(tests[5][1], "16");  // 49..53 never drawn

    // Twice a week, a draw is tested only with 416 draws before it: none of these.
    const std::string backtest = run({"backtest"});
    EXPECT_EQ(backtest.substr(0, backtest.find('\n')),
              "Too few draws to test the ratings: a draw is tested only when four years of draws (416) come before it.");
    EXPECT_EQ(RowOf(backtest, "hot"), (Cells{"hot", "0", "n/a", Four(36.0 / 53), "n/a", "n/a", "n/a", "0", "0.0000"}));
    EXPECT_NE(run({"numbers"}).find("six of 1..53"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace app
