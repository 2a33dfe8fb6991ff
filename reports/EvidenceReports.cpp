/*
 * Turns the figures computed by the evidence code into tables that print as text or as CSV. Each
 * builder follows one path: compute the rows, write the summary and title, set the columns, then
 * feed the cells through a Rows helper that fills both forms at once. The columns have to be set
 * before the first row ends, because the cell count is checked against them. EvidenceReport picks
 * the builder by kind, while TicketReport stands apart since it also needs the ticket and the
 * dates of the draws.
 */
#include "reports/EvidenceReports.h"

#include <cassert>

#include "analyses/EvidenceFigures.h"
#include "archive/DrawFileLine.h"
#include "evidence/FairHistories.h"
#include "evidence/Pairs.h"
#include "evidence/Shape.h"
#include "evidence/Ticket.h"

namespace app {

namespace {

using analyses::FourDecimals;
using analyses::FullPrecision;

// Adds one row to the text's rows and the CSV's: the text's cells round their figures.
class Rows {
public:
    // Keeps a reference to the table, which must therefore outlive the helper. Cells gather here
    // and reach the table only when End is called, so a row left without End is lost.
    explicit Rows(ReportTable& table) : table_(table) {}
    Rows& Text(const std::string& cell) { return Both(cell, cell); }
    Rows& Whole(int value) { return Text(std::to_string(value)); }
    // One figure goes out in two precisions: a third is 0.3333 in the text and 0.3333333333333333
    // in the CSV.
    Rows& Figure(double value) { return Both(FourDecimals(value), FullPrecision(value)); }
    Rows& Missing() { return Both("n/a", ""); }
    // Closes the row. The assert catches a builder whose cells do not match its columns, in builds
    // that keep asserts. A moved-from vector has no promised content, so both are cleared before
    // the next row begins.
    void End() {
        assert(text_.size() == table_.columns.size());
        table_.rows.push_back(std::move(text_));
        table_.csvRows.push_back(std::move(csv_));
        text_.clear();
        csv_.clear();
    }

private:
    // Every cell passes through here, which keeps the text row and the CSV row the same length and
    // in the same order. Returning the helper itself is what lets the calls be chained.
    Rows& Both(std::string text, std::string csv) {
        text_.push_back(std::move(text));
        csv_.push_back(std::move(csv));
        return *this;
    }
    ReportTable& table_;
    std::vector<std::string> text_;
    std::vector<std::string> csv_;
};

// A test that was not made still gets its row: its name and three missing cells, which fill the
// same four columns as a test with a statistic, df and p-value.
ReportTable Tests(const evidence::History& history, const std::string& held) {
    const evidence::EvidenceTable tests = evidence::ComputeEvidence(history);
    ReportTable table;
    table.summary = tests.summary;
    table.title = "Evidence: the held draws beside a fair draw of " + analyses::GameWords(history.picks, history.pool) +
                  " (" + held + "); pairs and absence against " + analyses::Thousands(evidence::kFairHistories) +
                  " fair histories from a fixed seed";
    table.columns = {{"test", "Test", true}, {"statistic", "Statistic"}, {"df", "df"}, {"p_value", "p-value"}};
    Rows rows(table);
    for (const evidence::EvidenceRow& row : tests.rows) {
        rows.Text(std::string(row.test));
        if (row.tested) {
            rows.Figure(row.statistic).Whole(row.df).Figure(row.pValue);
        } else {
            rows.Missing().Missing().Missing();
        }
        rows.End();
    }
    return table;
}

// The q-values come ready from ComputeNumbers and belong to the whole pool taken together, so
// dropping rows here would leave the title's count of numbers untrue.
ReportTable Numbers(const evidence::History& history, const std::string& held) {
    const std::vector<evidence::NumberRow> numbers = evidence::ComputeNumbers(history);
    ReportTable table;
    table.summary = analyses::NumbersSummary(numbers);
    table.title = "Numbers: times each number was drawn beside a fair draw of " +
                  analyses::GameWords(history.picks, history.pool) +
                  ", its exact binomial p-value and its Benjamini-Hochberg q-value over the " +
                  std::to_string(history.pool) + " numbers (" + held + ")";
    table.columns = {{"number", "Number"},
                     {"drawn", "Drawn"},
                     {"expected", "Expected"},
                     {"p_value", "p-value"},
                     {"q_value", "q-value"}};
    Rows rows(table);
    for (const evidence::NumberRow& row : numbers) {
        rows.Whole(row.number).Whole(row.drawn).Figure(row.expected).Figure(row.pValue).Figure(row.qValue).End();
    }
    return table;
}

// The four years in the title are turned into draws by OverdueSpan from the game's draws per week,
// so the number follows the game. The summary needs that same rate.
ReportTable Backtest(const evidence::History& history, const std::string& held) {
    const std::array<evidence::BacktestRow, 4> backtest = evidence::ComputeBacktest(history);
    ReportTable table;
    table.summary = analyses::BacktestSummary(backtest, history.drawsPerWeek);
    table.title = "Backtest: matches of the " + std::to_string(history.picks) +
                  " numbers each rating picks from the draws before, in every draw with four years (" +
                  std::to_string(evidence::OverdueSpan(history.drawsPerWeek)) + " draws) before it (" + held + ")";
    table.columns = {
        {"rating", "Rating", true}, {"draws_tested", "Draws tested"}, {"mean_matches", "Mean matches"},
        {"chance_mean", "Chance"},  {"ci_low", "95% CI low"},         {"ci_high", "95% CI high"},
        {"p_value", "p-value"},     {"three_or_more", "3 or more"},   {"three_or_more_chance", "Chance of 3+"}};
    Rows rows(table);
    for (const evidence::BacktestRow& row : backtest) {
        // These three statements build a single row of nine cells, in the order of the columns
        // above; the End in the last one closes it.
        rows.Text(std::string(row.rating)).Whole(row.drawsTested).Figure(row.meanMatches).Figure(row.chanceMean);
        rows.Figure(row.ciLow).Figure(row.ciHigh).Figure(row.pValue).Whole(row.threeOrMore);
        rows.Figure(row.threeOrMoreChance).End();
    }
    return table;
}

// The title gives the rule behind the expected column. For 453 draws of 6 numbers from 49 it is
// 453 x 30 / 2352, about 5.78 draws for each pair.
ReportTable Pairs(const evidence::History& history, const std::string& held) {
    const std::vector<evidence::PairRow> pairs = evidence::ComputePairs(history);
    ReportTable table;
    table.summary = analyses::PairsSummary(pairs);
    table.title = "Pairs: the draws that hold both numbers of each pair, beside a fair draw of " +
                  analyses::GameWords(history.picks, history.pool) + ", which expects D x k(k-1)/(N(N-1)) of each (" +
                  held + ")";
    table.columns = {{"first", "First"}, {"second", "Second"}, {"drawn", "Drawn"}, {"expected", "Expected"}};
    Rows rows(table);
    for (const evidence::PairRow& row : pairs) rows.Whole(row.first).Whole(row.second).Whole(row.drawn).Figure(row.expected).End();
    return table;
}

// The rows of all the measures share one table, told apart by the first column. The low half is
// named with whole division: a pool of 49 gives 1..24, so 25 already counts as high.
ReportTable Shape(const evidence::History& history, const std::string& held) {
    const std::vector<evidence::ShapeRow> shape = evidence::ComputeShape(history);
    ReportTable table;
    table.summary = analyses::ShapeSummary(shape, history.DrawCount());
    table.title = "Shape: the sum of each draw's numbers, how many are odd, how many are low (1.." +
                  std::to_string(history.pool / 2) + ") and how many pairs n, n+1 it holds, beside the exact law of a fair draw of " +
                  analyses::GameWords(history.picks, history.pool) + " (" + held + ")";
    table.columns = {{"measure", "Measure", true}, {"value", "Value"}, {"drawn", "Drawn"}, {"expected", "Expected"}};
    Rows rows(table);
    for (const evidence::ShapeRow& row : shape) {
        rows.Text(std::string(row.measure)).Whole(row.value).Whole(row.drawn).Figure(row.expected).End();
    }
    return table;
}

}  // namespace

// Expects dates to run parallel to history.draws, one date for each draw in the same order, and
// the ticket to have been validated already, as BuildReport does before it calls this.
ReportTable TicketReport(const evidence::History& history, std::span<const int> ticket,
                         std::span<const archive::Date> dates, const std::string& held) {
    const evidence::TicketCheck check = evidence::CheckTicket(history, ticket);
    ReportTable table;
    table.summary = analyses::TicketSummary(check, ticket);
    table.title = "Check of the ticket " + analyses::TicketText(ticket) + ": the draws that hold 0 to " +
                  std::to_string(history.picks) + " of its numbers, beside a fair draw of " +
                  analyses::GameWords(history.picks, history.pool) + " (" + held + ")";
    table.columns = {{"matches", "Matches"}, {"draws", "Draws"}, {"expected", "Expected"}};
    Rows rows(table);
    for (const evidence::CheckRow& row : check.rows) rows.Whole(row.matches).Whole(row.draws).Figure(row.expected).End();
    // The lines in after follow the table. With no draw to list, one sentence says so and the
    // heading for the list is left out.
    if (check.threeOrMore.empty()) {
        table.after.push_back("No draw holds 3 or more of its numbers.");
        return table;
    }
    table.after.push_back("The draws that hold 3 or more of its numbers:");
    // Each t is a position in the history and is used for both the draw and its date, so a date
    // list of another length or order would put wrong dates beside the matches. The matched
    // numbers are worked out again here because the check hands over positions alone.
    for (const std::size_t t : check.threeOrMore) {
        const std::vector<int> matched = analyses::MatchedNumbers(history.draws[t], ticket);
        table.after.push_back("  " + archive::IsoDateText(dates[t]) + "  " + std::to_string(matched.size()) + " of " +
                              std::to_string(history.picks) + ": " + analyses::TicketText(matched));
    }
    return table;
}

// Kinds without a case of their own fall to the default, where the assert lets just Evidence
// through. When asserts are compiled out, another kind would get the table of tests, so a new
// evidence kind needs its own case here as well as in BuildReport.
ReportTable EvidenceReport(ReportKind kind, const evidence::History& history, const std::string& held) {
    switch (kind) {
        case ReportKind::Numbers: return Numbers(history, held);
        case ReportKind::Backtest: return Backtest(history, held);
        case ReportKind::Pairs: return Pairs(history, held);
        case ReportKind::Shape: return Shape(history, held);
        default: assert(kind == ReportKind::Evidence); return Tests(history, held);
    }
}

}  // namespace app
