/*
 * Checks the 6/49 report tables against what the running program draws. The parameterized tests
 * build a table, write it as CSV, read it back with a strict reader, then press the commands that
 * open the matching window and measure the bars, texts and lines in its drawing trace. The report
 * and the program start from the same history, so the two must agree for both lengths tested.
 * Where a window is drawn repeatedly, the trace is cleared before the press that draws it. The
 * remaining tests pin the two text forms, some hand-worked figures and the refusal of dates.
 */
#include "reports/Report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/Calendar.h"
#include "archive/DrawArchive.h"
#include "archive/DrawFileLine.h"
#include "archive/Transfer.h"
#include "resources/CommandIds.h"
#include "shell/Primitives.h"
#include "tests/archiveviews/RunningProgram.h"
#include "tests/support/RecordFixture.h"

namespace app {
namespace {

using archiveviews::testing::LinesIn;
using archiveviews::testing::RunningProgram;
using archiveviews::testing::TextAt;
using archiveviews::testing::TextsIn;
using platform::DrawCommand;
using platform::LineDrawn;
using namespace resources;

// ---- A strict RFC 4180 reader: records end in CR LF, a field is plain (no comma, quote, CR or
// LF) or quoted with its quotes doubled. Nothing when the text deviates anywhere.
using Records = std::vector<std::vector<std::string>>;

// Each pass of the outer loop reads one field and then requires a comma or a record end. An empty
// text gives an empty list of records, which is not the same as nothing.
std::optional<Records> ReadCsv(std::string_view text) {
    Records records;
    std::vector<std::string> record;
    std::size_t i = 0;
    while (i < text.size()) {
        std::string field;
        if (text[i] == '"') {
            // The loop has no condition of its own: it ends at the closing quote or returns when
            // the text runs out. The first increment steps over the opening quote.
            for (++i;; ++i) {
                if (i >= text.size()) return std::nullopt;  // an unclosed quote
                if (text[i] == '"') {
                    // A doubled quote stands for one: this increment passes the first of the pair
                    // and the loop's own increment the second.
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        ++i;
                    } else {
                        // Steps past the closing quote, since break skips the loop's increment;
                        // the separator check below must see the character after it.
                        ++i;
                        break;
                    }
                } else {
                    field += text[i];
                }
            }
        } else {
            // A plain field stops at a separator without consuming it. Two commas in a row
            // therefore give an empty field.
            while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
                if (text[i] == '"') return std::nullopt;  // a quote inside a plain field
                field += text[i++];
            }
        }
        record.push_back(std::move(field));
        if (i < text.size() && text[i] == ',') {
            ++i;
            continue;
        }
        // At the end of the text substr gives an empty string, so a last record without CR LF is
        // refused as well. So is anything but a comma that follows a closing quote.
        if (text.substr(i, 2) != "\r\n") return std::nullopt;  // a record ends in CR LF only
        i += 2;
        records.push_back(std::move(record));
        // A moved-from vector has no specified content; clearing it makes the next record start
        // empty.
        record.clear();
    }
    return records;
}

TEST(ReadCsvTest, ReadsQuotedFieldsAndRefusesWhatIsNotRfc4180) {
    // The second field is read as b, then a comma, then a doubled quote for one quote, c, another
    // doubled quote, and the last quote closes it: b,"c".
    EXPECT_EQ(ReadCsv("a,\"b,\"\"c\"\"\"\r\n1,2\r\n"), (Records{{"a", "b,\"c\""}, {"1", "2"}}));
    // The four refusals in turn: a bare LF, a last record without its end, a quote inside a plain
    // field, and a quote that is not closed.
    EXPECT_EQ(ReadCsv("a,b\n"), std::nullopt);
    EXPECT_EQ(ReadCsv("a,b"), std::nullopt);
    EXPECT_EQ(ReadCsv("a\"b\r\n"), std::nullopt);
    EXPECT_EQ(ReadCsv("\"ab\r\n"), std::nullopt);
}

TEST(CsvTextTest, QuotesOnlyTheCellsThatNeedIt) {
    ReportTable table;
    // The first name of a column goes into the CSV header. The second is the heading of the
    // aligned text, where the flag puts the column flush left.
    table.columns = {{"name", "Name", true}, {"value", "Value"}};
    // The blanks and the minus sign of the first row need no quotes; a comma, a quote or a line
    // break does. The line break inside a cell stays a bare LF, while records end in CR LF.
    table.rows = {{"Past 4 Years", "-0.23"}, {"a, \"b\"", "1"}, {"6\" wide", "2"}, {"two\nlines", "3"}};
    EXPECT_EQ(CsvText(table), "name,value\r\nPast 4 Years,-0.23\r\n\"a, \"\"b\"\"\",1\r\n\"6\"\" wide\",2\r\n"
                              "\"two\nlines\",3\r\n");
}

TEST(AlignedTextTest, TitleThenColumnsTwoBlanksApart) {
    ReportTable table;
    table.title = "Title";
    table.columns = {{"date", "Date", true}, {"n", "N"}};
    table.rows = {{"1988-05-07", "7"}, {"x", "12"}};
    // Each column is as wide as its widest cell: 10 for the dates and 2 for the numbers, so N and
    // 7 are pushed right under the 2 of 12.
    EXPECT_EQ(AlignedText(table), "Title\n\nDate         N\n1988-05-07   7\nx           12\n");
}

// ---- The histories: the built-in 453 draws, and 599 draws to October 23, 1999 (the 146 after
// the built-in ones made up, as in the made-up copies of the published record).
archive::DrawArchive History(int draws) {
    const auto shipped = archive::DrawArchive::Shipped().FullArchive();
    std::vector<archive::Draw> all(shipped.begin(), shipped.end());
    const std::vector<archive::Draw> later = fixtures::LaterDraws();
    // Takes as many later draws as are missing: none for 453, and 146 for 599. The argument must
    // stay from 453 to 599, or the end iterator leaves the range of the later draws.
    all.insert(all.end(), later.begin(), later.begin() + (draws - static_cast<int>(all.size())));
    base::Result<archive::DrawArchive> built = archive::DrawArchive::FromDraws(all);
    EXPECT_TRUE(built.Ok()) << built.Error();
    // Done here so that no test can ask a report of a history without its four-year table; the
    // tests further down that use the shipped archive directly make the same call themselves.
    built->BuildFourYearTable();
    // The result is local but the value inside it is reached through a reference, so it is copied
    // unless moved explicitly.
    return std::move(built.Value());
}

// The parameter is the number of draws in the history, 453 or 599.
class ReportFiguresTest : public ::testing::TestWithParam<int> {
protected:
    ReportFiguresTest() : history_(History(GetParam())), run_(history_) {}

    const archive::DrawArchive& history() const { return history_; }
    RunningProgram& run() { return run_; }
    // Draws are counted from 0, so this is index 452 or 598.
    int newest() const { return history_.archiveDrawCount() - 1; }

    ReportTable Report(ReportKind kind, int number = 1, int period = 1, std::optional<std::string> date = {}) {
        ReportRequest request;
        request.kind = kind;
        request.number = number;
        request.period = period;
        request.date = std::move(date);
        base::Result<ReportTable> table = BuildReport(history_, request);
        EXPECT_TRUE(table.Ok()) << table.Error();
        return table.Ok() ? *table : ReportTable{};
    }

    // What the CSV of request says, read back by the strict reader; the header is checked.
    Records CsvRows(ReportKind kind, const std::string& header, int number = 1, int period = 1,
                    std::optional<std::string> date = {}) {
        // The figures pass through the CSV text and back, so every comparison with a window also
        // tests the writer.
        const std::optional<Records> records = ReadCsv(CsvText(Report(kind, number, period, std::move(date))));
        EXPECT_TRUE(records.has_value());
        if (!records || records->empty()) return {};
        std::string names;
        for (const std::string& name : records->front()) names += (names.empty() ? "" : ",") + name;
        EXPECT_EQ(names, header);
        Records rows(records->begin() + 1, records->end());
        // With the header as expected, equal lengths let the tests index the cells of a row by
        // column.
        for (const auto& row : rows) EXPECT_EQ(row.size(), records->front().size());
        return rows;
    }

    // The selector's cursor moved from the first draw to draw target.
    void MoveCursorTo(int target) {
        // Starts from a fixed point, then goes on by hundreds, by eights and by ones. Draw 452
        // takes 4 steps of 100, 6 of 8 and 4 of 1.
        run_.Press(cmFirstEnteredDraw);
        while (run_.state().cursorDraw + 100 <= target) ASSERT_TRUE(run_.ChooseMenu(cmGoForward100));
        while (run_.state().cursorDraw + 8 <= target) run_.Press(cmEightDrawsAhead);
        while (run_.state().cursorDraw < target) run_.Press(cmOneDrawAhead);
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_EQ(run_.state().cursorDraw, target);
    }

private:
    // Must stay declared before the program, which is constructed from it.
    archive::DrawArchive history_;
    RunningProgram run_;
};

std::string DateOf(int draw) { return archive::IsoDateText(archive::DrawDate(draw)); }

// std::stoi skips leading blanks, so the padded labels of a drawing can be read as they are. A
// text without a number throws and fails the test.
int Whole(const std::string& text) { return std::stoi(text); }

// The column of the CSV rows as numbers, keyed by the first column.
std::map<int, int> Column(const Records& rows, std::size_t column) {
    std::map<int, int> values;
    for (const auto& row : rows) values[Whole(row[0])] = Whole(row[column]);
    return values;
}

// The tops of the bars of a count chart: width 3, from the baseline at y 355, at x = 12n + 39.
std::map<int, int> BarTops(const std::vector<DrawCommand>& drawing, platform::Color color) {
    std::map<int, int> tops;
    for (const LineDrawn& l : LinesIn(drawing)) {
        // Colour, width, baseline and direction together tell a bar from the other lines of the
        // window. An x of 51 is number 1 and 627 is number 49; the remainder test makes the
        // division below exact.
        if (l.width == 3 && l.color == color && l.from.y == 355 && l.from.x == l.to.x && (l.from.x - 39) % 12 == 0) {
            tops[(l.from.x - 39) / 12] = l.to.y;
        }
    }
    return tops;
}

// The bars show counts when the smallest count is the bottom label and every other bar rises
// the same whole number of pixels per count above it (the smallest shows a 1-pixel stub).
void ExpectBarsShow(const std::map<int, int>& tops, const std::map<int, int>& counts, const std::string& bottomLabel) {
    // Compares with a scale taken from the drawing itself: the tallest bar gives the pixels per
    // count, and the others must fit it. With counts 3, 5 and 8 and a tallest top at 55, the rise
    // is 300, the scale 300 / 5 = 60, and the bar for 5 must end at 355 - 2 x 60 = 235.
    ASSERT_EQ(tops.size(), counts.size());
    int minCount = 32000, maxCount = -1, maxNumber = 0;
    for (const auto& [n, count] : counts) {
        minCount = std::min(minCount, count);
        if (count > maxCount) {
            maxCount = count;
            maxNumber = n;
        }
    }
    EXPECT_EQ(Whole(bottomLabel), minCount);
    // All counts equal (a tested number not drawn in the period): every bar is a stub.
    const int rise = 355 - tops.at(maxNumber);
    // With equal counts there is no difference to divide by. The scale is then not used, as each
    // bar is the stub at 356.
    const int barScale = maxCount > minCount ? rise / (maxCount - minCount) : 0;
    if (maxCount > minCount) {
        // A remainder would mean that the bars do not rise by whole pixels per count, and the
        // division above would have hidden it.
        EXPECT_EQ(rise % (maxCount - minCount), 0);
    }
    for (const auto& [n, count] : counts) {
        EXPECT_EQ(tops.at(n), count == minCount ? 356 : 355 - (count - minCount) * barScale) << "number " << n;
    }
}

constexpr const char* kFrequencyHeader =
    "number,past_4_years,past_2_years,past_year,past_6_months,past_3_months,since_1988_05_07";

TEST_P(ReportFiguresTest, FrequencyIsWhatTheAnalyzerDrawsForEachPeriod) {
    const Records rows = CsvRows(ReportKind::Frequency, kFrequencyHeader);
    ASSERT_EQ(rows.size(), 49u);
    // The window is opened once; the commands in the loop only switch its period.
    run().Press(cmFrequencyAnalyses);
    for (int p = 1; p <= 5; ++p) {
        run().trace().Clear();
        // Relies on the period commands having consecutive numbers in the order of the CSV
        // columns.
        run().Press(cmFourYears + p - 1);
        const auto drawing = run().LastDrawingOf("Frequency Analyzer");
        SCOPED_TRACE("period " + std::to_string(p));
        // Column 0 is the number itself, so period p stands in column p.
        ExpectBarsShow(BarTops(drawing, shell::kPurple), Column(rows, static_cast<std::size_t>(p)), TextAt(drawing, 8, 350));
    }
    // The last column counts every held draw: the frequency chart at the newest draw.
    const Records chart = CsvRows(ReportKind::Chart, "number,count");
    EXPECT_EQ(Column(rows, 6), Column(chart, 1));
}

TEST_P(ReportFiguresTest, RegressionRowsAreTheTextsTheAnalyzerDraws) {
    for (const int number : {1, 6, 17, 49}) {
        const Records rows = CsvRows(ReportKind::Regression, "period,factor,correlation,frequency,expected", number);
        ASSERT_EQ(rows.size(), 5u);
        // The tested number is set in the program's state before the window opens, and the window
        // is closed before the next number.
        run().state().testedNumber = static_cast<std::int16_t>(number);
        run().trace().Clear();
        run().Press(cmRegressionAnalyses);
        const auto drawing = run().LastDrawingOf("Regression Analyzer");
        // The window pads its figures with blanks on the left; the CSV holds them bare. A text of
        // blanks alone becomes empty.
        const auto trim = [](std::string text) {
            text.erase(0, text.find_first_not_of(' '));
            return text;
        };
        for (int p = 1; p <= 5; ++p) {
            // The five text lines stand 15 pixels apart, from y 18 for the first period to 78 for
            // the last.
            const int y = 15 * p + 3;
            const auto& row = rows[static_cast<std::size_t>(p - 1)];
            SCOPED_TRACE("number " + std::to_string(number) + ", period " + std::to_string(p));
            EXPECT_EQ(row[0], TextAt(drawing, 10, y));
            EXPECT_EQ(row[1], trim(TextAt(drawing, 205, y)));
            EXPECT_EQ(row[2], trim(TextAt(drawing, 310, y)));
            EXPECT_EQ(row[3], trim(TextAt(drawing, 510, y)));
            // The window shows the expected share in braces, which the table leaves out.
            EXPECT_EQ("{" + row[4] + "}", TextAt(drawing, 570, y));
        }
        run().Press(cmExit);
    }
}

TEST_P(ReportFiguresTest, ConjunctionIsWhatTheAnalyzerDrawsWithTheTestedNumberLeftOut) {
    for (const int number : {1, 6, 49}) {
        run().state().testedNumber = static_cast<std::int16_t>(number);
        run().Press(cmConjunctionAnalyses);
        for (int p = 1; p <= 5; ++p) {
            SCOPED_TRACE("number " + std::to_string(number) + ", period " + std::to_string(p));
            const Records rows = CsvRows(ReportKind::Conjunction, "number,count", number, p);
            ASSERT_EQ(rows.size(), 49u);
            run().trace().Clear();
            run().Press(cmFourYears + p - 1);
            const auto drawing = run().LastDrawingOf("Conjunction Analyzer");
            std::map<int, int> counts = Column(rows, 1);
            // The table keeps a row with 0 for the tested number, where the window draws no bar.
            // Left in, the row would upset the number of bars and could become the smallest count.
            EXPECT_EQ(counts.at(number), 0);
            counts.erase(number);  // its column stays empty
            ExpectBarsShow(BarTops(drawing, shell::kDarkBlue), counts, TextAt(drawing, 8, 348));
            // The title tells how often the tested number itself was drawn, as the heading does.
            const ReportTable table = Report(ReportKind::Conjunction, number, p);
            // The heading draws the count and its unit as two separate texts, joined here to look
            // for them in the title.
            const std::string drawn = TextAt(drawing, 558, 5);
            const std::string times = TextAt(drawing, 590, 5);
            EXPECT_NE(table.title.find("was drawn " + std::to_string(Whole(drawn)) + " " +
                                       (times == "Time" ? "time" : "times")),
                      std::string::npos)
                << table.title;
        }
        run().Press(cmExit);
    }
}

TEST_P(ReportFiguresTest, OverdueRatingsAreTheBarHeightsOver33) {
    const Records rows = CsvRows(ReportKind::Overdue, "number,score,rating");
    ASSERT_EQ(rows.size(), 49u);
    run().Press(cmOverdueChart);
    const std::map<int, int> tops = BarTops(run().LastDrawingOf("'OVERDUE' Chart"), shell::kDarkRed);
    ASSERT_EQ(tops.size(), 49u);
    double lowestScore = 1e9;
    for (const auto& row : rows) {
        const int n = Whole(row[0]);
        // A top at 356 is the 1-pixel stub of a zero height, not a bar of -1.
        const int height = tops.at(n) == 356 ? 0 : 355 - tops.at(n);
        char rating[16];
        // 33 pixels make one point of the rating, so a bar of 328 pixels gives 9.94.
        std::snprintf(rating, sizeof rating, "%.2f", height / 33.0);
        EXPECT_EQ(row[2], rating) << "number " << n;
        lowestScore = std::min(lowestScore, std::stod(row[1]));
        // A higher score never has a lower bar.
        for (const auto& other : rows) {
            if (std::stod(other[1]) > std::stod(row[1])) {
                // y grows downwards, so a taller bar has the smaller top.
                EXPECT_LE(tops.at(Whole(other[0])), tops.at(n));
            }
        }
    }
    EXPECT_EQ(lowestScore, 0.0);  // the scores are shifted to a minimum of 0
}

TEST_P(ReportFiguresTest, SkippingGapsAreTheCellsTheTableDraws) {
    for (const int number : {1, 6, 15}) {
        run().state().testedNumber = static_cast<std::int16_t>(number);
        run().Press(cmSkippingHabitTable);
        for (int p = 1; p <= 6; ++p) {
            SCOPED_TRACE("number " + std::to_string(number) + ", period " + std::to_string(p));
            const Records rows = CsvRows(ReportKind::Skipping, "gap,count", number, p);
            run().trace().Clear();
            ASSERT_TRUE(run().ChooseMenu(cmPastFourYears + p - 1));
            std::map<int, int> cells;
            for (const platform::TextDrawn& t : TextsIn(run().trace().Commands())) {
                // The table is a grid of ten cells to a row, each 40 by 30 pixels, with the gap as
                // row and column digits: 28 is row 2, column 8, at (467, 130). Working the
                // position out again from the cell rejects texts that stand off the grid.
                const int c = (t.at.x - 147) / 40, r = (t.at.y - 70) / 30;
                if (t.text == shell::kPurple && t.at == platform::Point{40 * c + 147, 30 * r + 70}) {
                    cells[10 * r + c] = Whole(t.characters);
                }
            }
            // Keeps the comparison below from passing because nothing was drawn and nothing was
            // reported.
            ASSERT_FALSE(cells.empty());
            EXPECT_EQ(Column(rows, 1), cells);
        }
        run().Press(cmExit);
    }
}

TEST_P(ReportFiguresTest, ChartCountsAreTheBarsOfTheFrequencyChartAtTheDate) {
    run().Press(cmFrequencyChart);
    for (const int draw : {1, 300, newest()}) {
        SCOPED_TRACE("to draw " + std::to_string(draw));
        // From the first draw without --date, where the selector starts.
            const std::optional<std::string> date = draw == 0 ? std::nullopt : std::optional(DateOf(draw));
        const Records rows = CsvRows(ReportKind::Chart, "number,count", 1, 1, date);
        ASSERT_EQ(rows.size(), 49u);
        MoveCursorTo(draw);
        run().trace().Clear();
        run().Press(cmOpenSecondLevel);
        const auto drawing = run().LastDrawingOf("Frequency Chart");
        const std::map<int, int> counts = Column(rows, 1);
        int minCount = 32000, maxCount = 1, total = 0;
        for (const auto& [n, count] : counts) {
            minCount = std::min(minCount, count);
            maxCount = std::max(maxCount, count);
            total += count;
        }
        // Six numbers fall in each draw and the chart includes the draw of the date, so from index
        // 0 there are draw + 1 of them.
        EXPECT_EQ(total, 6 * (draw + 1));
        EXPECT_EQ(Whole(TextAt(drawing, 3, 355)), minCount);
        // Unlike the analyzers, this chart stretches the counts over 331 pixels with a fractional
        // scale. The divisor is not 0 here: equal counts need a total divisible by 49, and 2, 301,
        // 453 or 599 draws of six do not give one.
        const double scale = 331.0 / (maxCount - minCount);
        const std::map<int, int> tops = BarTops(drawing, shell::kPurple);
        for (const auto& [n, count] : counts) {
            // The height is cut to whole pixels, not rounded: for counts from 0 to 2 the scale is
            // 165.5, and a count of 1 ends at 355 - 165 = 190.
            const int top = 355 - static_cast<int>((count - minCount) * scale);
            EXPECT_EQ(tops.at(n), top == 355 ? 356 : top) << "number " << n;
        }
        run().Press(cmExitSecondLevel);
    }
}

TEST_P(ReportFiguresTest, TrendRowsAreTheCurveOfTheTrendGraphFromTheDate) {
    run().Press(cmArchivesAndTrend);
    for (const int draw : {0, 300, newest()}) {
        for (const int number : {1, 49}) {
            SCOPED_TRACE("from draw " + std::to_string(draw) + ", number " + std::to_string(number));
            // From the first draw without --date, where the selector starts.
            const std::optional<std::string> date = draw == 0 ? std::nullopt : std::optional(DateOf(draw));
            const Records rows = CsvRows(ReportKind::Trend, "draw,date,hit,level,y", number, 1, date);
            // The curve runs to the newest draw but holds at most 600 draws. From the newest draw
            // it is a single row.
            ASSERT_EQ(rows.size(), static_cast<std::size_t>(std::min(600, newest() + 1 - draw)));
            run().state().testedNumber = static_cast<std::int16_t>(number);
            MoveCursorTo(draw);
            run().trace().Clear();
            run().Press(cmOpenSecondLevel);
            std::vector<LineDrawn> curve;
            for (const LineDrawn& l : LinesIn(run().LastDrawingOf("Trend Graph"))) {
                // Colour and width pick out the curve; its segments are kept in drawing order, one
                // for each draw.
                if (l.color == shell::kRed && l.width == 4) curve.push_back(l);
            }
            ASSERT_EQ(curve.size(), rows.size());
            int hits = 0;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const auto& row = rows[i];
                const int index = draw + static_cast<int>(i);
                const archive::Draw& held = history().ArchiveRow(index);
                // The hit is looked up in the history itself, so the table's own hit column is
                // tested and not trusted.
                const bool hit = std::find(held.begin(), held.end(), number) != held.end();
                hits += hit ? 1 : 0;
                char level[32];  // up 7.17 a hit, down 1 a miss
                // The draws so far, i + 1, less the hits are the misses. A hit followed by a miss
                // gives 7.17 and then 6.17.
                std::snprintf(level, sizeof level, "%.2f", 7.17 * hits - (static_cast<int>(i) + 1 - hits));
                // Four cells are worked out from the history, while y is the end of the drawn
                // segment.
                EXPECT_EQ(row, (std::vector<std::string>{std::to_string(index), DateOf(index), hit ? "1" : "0", level,
                                                         std::to_string(curve[i].to.y)}));
                EXPECT_EQ(curve[i].to.x, 8 + static_cast<int>(i));
            }
            run().Press(cmExitSecondLevel);
        }
    }
}

TEST_P(ReportFiguresTest, DrawsAreWhatExportWrites) {
    const Records rows = CsvRows(ReportKind::Draws, "date,n1,n2,n3,n4,n5,n6");
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(newest() + 1));
    std::string lines;
    for (const auto& row : rows) {
        char line[64];
        // Puts each CSV row back into the layout of an export line, with numbers padded to two
        // places, so that the whole text can be compared at once.
        std::snprintf(line, sizeof line, "%s %2d %2d %2d %2d %2d %2d\n", row[0].c_str(), Whole(row[1]), Whole(row[2]),
                      Whole(row[3]), Whole(row[4]), Whole(row[5]), Whole(row[6]));
        lines += line;
    }
    EXPECT_EQ(lines, archive::ExportDraws(history()));
    // The draws are a week apart from May 7, 1988: 452 weeks later is January 4, 1997 and 598
    // weeks later October 23, 1999.
    EXPECT_EQ(rows.back()[0], GetParam() == 599 ? "1999-10-23" : "1997-01-04");
}

// Runs every test of the fixture once for each history; the function gives the readable suffix of
// the test names.
INSTANTIATE_TEST_SUITE_P(Histories, ReportFiguresTest, ::testing::Values(453, 599),
                         [](const ::testing::TestParamInfo<int>& history) {
                             return history.param == 453 ? std::string("BuiltIn") : std::string("To1999");
                         });

// ---- Figures worked out by hand on the built-in history.
TEST(ReportBuiltInTest, HandWorkedFigures) {
    // A copy, since the four-year table has to be built into it.
    archive::DrawArchive shipped = archive::DrawArchive::Shipped();
    shipped.BuildFourYearTable();
    const auto cells = [&](ReportKind kind, int number = 1, int period = 1) {
        ReportRequest request;
        request.kind = kind;
        request.number = number;
        request.period = period;
        return BuildReport(shipped, request)->rows;
    };
    const auto overdue = cells(ReportKind::Overdue);
    EXPECT_EQ(overdue[5], (std::vector<std::string>{"6", "4.3878", "9.94"}));  // 328 pixels, the tallest bar
    EXPECT_EQ(overdue[16], (std::vector<std::string>{"17", "0.0000", "0.00"}));  // the hottest
    // 25 hits in 208 weekly draws are 12.02%, against the expected 6 / 49 = 12.24%.
    EXPECT_EQ(cells(ReportKind::Regression)[0], (std::vector<std::string>{"Past 4 Years", "-0.23", "-0.0432", "12.02%", "12.24%"}));
    // The past 3 months are 13 draws here, 440 to 452, and number 1 is in 4 of them: 30.77%.
    EXPECT_EQ(cells(ReportKind::Regression)[4], (std::vector<std::string>{"Past 3 Months", "-10.99", "-0.0891", "30.77%", "12.24%"}));
    // Number 1 over the past 3 months: drawn at 440, 442, 448 and 452, back to 411 before.
    EXPECT_EQ(cells(ReportKind::Skipping, 1, 5),
              (std::vector<std::vector<std::string>>{{"1", "1"}, {"3", "1"}, {"5", "1"}, {"28", "1"}}));
    // The period has only 13 draws, yet the run is 26 long: a gap is followed back beyond the
    // start of the period, as the 28 of number 1, draws 412 to 439, is above.
    EXPECT_EQ(cells(ReportKind::Skipping, 6, 5), (std::vector<std::vector<std::string>>{{"26", "1"}}));  // the open run
    // The 25 and the 4 are the same hits that the regression rows above turn into 12.02% and
    // 30.77%.
    EXPECT_EQ(cells(ReportKind::Frequency)[0], (std::vector<std::string>{"1", "25", "10", "6", "4", "4", "45"}));
}

TEST(ReportBuiltInTest, DatesThatNameNoHeldDrawAreRefused) {
    archive::DrawArchive shipped = archive::DrawArchive::Shipped();
    shipped.BuildFourYearTable();
    struct Case {
        const char* date;
        const char* says;
    };
    // January 11, 1997 and April 30, 1988 are Saturdays, one week outside the held draws at either
    // end, so only the range check can refuse them. 1997-1-4 would name the newest draw if it were
    // padded, and 1997-02-30 has the right form but no such day exists.
    for (const Case& c : {Case{"1997-01-05", "not a Saturday"}, Case{"1997-01-11", "the newest is 1997-01-04"},
                          Case{"1988-04-30", "before the first draw"}, Case{"1997-1-4", "YYYY-MM-DD"},
                          Case{"1997-02-30", "not a date"}, Case{"", "YYYY-MM-DD"}}) {
        ReportRequest request;
        request.kind = ReportKind::Chart;
        request.date = c.date;
        const base::Result<ReportTable> table = BuildReport(shipped, request);
        ASSERT_FALSE(table.Ok()) << c.date;
        // Looks only for the telling part of each message, so the rest of its wording may change.
        EXPECT_NE(table.Error().find(c.says), std::string::npos) << table.Error();
    }
}

}  // namespace
}  // namespace app
