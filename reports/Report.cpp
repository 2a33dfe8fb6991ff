#include "reports/Report.h"

#include <ostream>
#include <string>
#include <string_view>

#include "analyses/Conjunction.h"
#include "analyses/EvidenceFigures.h"
#include "analyses/Overdue.h"
#include "analyses/PeriodCounts.h"
#include "analyses/PeriodTitles.h"
#include "analyses/Regression.h"
#include "analyses/SkipGaps.h"
#include "analyses/SkipTableText.h"
#include "reports/ArchiveToPrint.h"
#include "reports/EvidenceReports.h"
#include "archive/Calendar.h"
#include "archive/DrawFileLine.h"
#include "archive/GameDraws.h"
#include "archive/ImportFields.h"
#include "archive/GameRules.h"
#include "archiveviews/ChartCounts.h"
#include "archiveviews/TrendCurve.h"

namespace app {

namespace {

using Column = ReportTable::Column;

std::string Cell(int value) { return std::to_string(value); }

std::string Trimmed(std::string_view text) { return std::string(archive::TrimBlanks(text)); }

std::string DrawIsoDate(int drawIndex) { return archive::IsoDateText(archive::DrawDate(drawIndex)); }

// "453 draws, 1988-05-07 to 1997-01-04".
std::string HeldDraws(const archive::DrawArchive& archive) {
    const int count = archive.archiveDrawCount();
    return std::to_string(count) + (count == 1 ? " draw, " : " draws, ") + DrawIsoDate(0) + " to " +
           DrawIsoDate(count - 1);
}

std::vector<Column> NumberColumn() { return {{"number", "Number", false}}; }

// The draw index of --date, the newest held draw when none is given.
base::Result<int> ChosenDraw(const archive::DrawArchive& archive, const ReportRequest& request) {
    const int newest = archive.archiveDrawCount() - 1;
    if (!request.date) return newest;
    const std::string& text = *request.date;
    const base::Result<archive::Date> date = archive::ParseIsoDate(text);
    if (!date.Ok()) return base::Result<int>::Failure("--date needs a date YYYY-MM-DD, not '" + text + "'");
    const base::Result<int> index = archive::DrawIndexOfDate(*date);
    if (!index.Ok()) return base::Result<int>::Failure("--date " + text + ": " + index.Error());
    if (*index > newest) {
        return base::Result<int>::Failure("--date " + text + ": no draw of that date is held; the newest is " +
                                          DrawIsoDate(newest));
    }
    return *index;
}

ReportTable Frequency(const archive::DrawArchive& archive) {
    ReportTable table;
    table.title = "Frequency Analyzer: times each number was drawn in each period (" + HeldDraws(archive) + ")";
    table.columns = NumberColumn();
    table.columns.push_back({"past_4_years", "4 years"});
    table.columns.push_back({"past_2_years", "2 years"});
    table.columns.push_back({"past_year", "1 year"});
    table.columns.push_back({"past_6_months", "6 months"});
    table.columns.push_back({"past_3_months", "3 months"});
    table.columns.push_back({"since_1988_05_07", "Since 1988-05-07"});
    std::array<analyses::PeriodCounts, archive::kLookBackPeriods> periods;
    for (int p = 1; p <= archive::kLookBackPeriods; ++p) {
        periods[static_cast<std::size_t>(p - 1)] = analyses::CountDraws(archive.fourYearTable(), p);
    }
    const archiveviews::ChartCounts all = archiveviews::CountChart(archive.FullArchive(), archive.archiveDrawCount() - 1);
    for (std::size_t n = 1; n <= archive::kHighestNumber; ++n) {
        std::vector<std::string> row{Cell(static_cast<int>(n))};
        for (const analyses::PeriodCounts& period : periods) row.push_back(Cell(period.counts[n]));
        row.push_back(Cell(all.counts[n]));
        table.rows.push_back(std::move(row));
    }
    return table;
}

ReportTable Regression(const archive::DrawArchive& archive, int number) {
    ReportTable table;
    table.title = "Regression Analyzer: number " + Cell(number) + " in each period (" + HeldDraws(archive) + ")";
    table.columns = {{"period", "Period", true},
                     {"factor", "Reg.Factor"},
                     {"correlation", "Cor"},
                     {"frequency", "Freq"},
                     {"expected", "Expected"}};
    for (const analyses::RegressionRow& row : analyses::RegressionRows(archive.fourYearTable(), number)) {
        const std::string expected = Trimmed(row.expectedText);  // "{12.24%}"
        table.rows.push_back({row.label, Trimmed(row.factorText), Trimmed(row.correlationText),
                              Trimmed(row.frequencyText), expected.substr(1, expected.size() - 2)});
    }
    return table;
}

ReportTable Conjunction(const archive::DrawArchive& archive, int number, int period) {
    const analyses::CoDrawCounts counts = analyses::CountCoDraws(archive.fourYearTable(), period, number);
    ReportTable table;
    table.title = "Conjunction Analyzer: " + std::string(analyses::PeriodTitle(period)) + " to " +
                  DrawIsoDate(archive.archiveDrawCount() - 1) + ", draws that hold " + Cell(number) +
                  " and each number; " + Cell(number) + " was drawn " + Cell(counts.timesDrawn) +
                  (counts.timesDrawn == 1 ? " time" : " times");
    table.columns = NumberColumn();
    table.columns.push_back({"count", "With " + Cell(number)});
    for (std::size_t n = 1; n <= archive::kHighestNumber; ++n) {
        table.rows.push_back({Cell(static_cast<int>(n)), Cell(counts.counts[n])});
    }
    return table;
}

ReportTable Overdue(const archive::DrawArchive& archive) {
    const analyses::OverdueScores scores = analyses::ComputeOverdue(archive.fourYearTable());
    ReportTable table;
    table.title = "'OVERDUE' Chart: every number rated 0 (hot) to 10 (cold) over the past 4 years (to " +
                  DrawIsoDate(archive.archiveDrawCount() - 1) + ")";
    table.columns = NumberColumn();
    table.columns.push_back({"score", "Score"});
    table.columns.push_back({"rating", "Rating"});
    for (std::size_t n = 1; n <= archive::kHighestNumber; ++n) {
        const double rating = static_cast<double>(scores.barHeight[n]) / analyses::kPixelsPerRating;
        table.rows.push_back({Cell(static_cast<int>(n)), analyses::FixedPoint(scores.overdueScore[n], 4),
                              analyses::FixedPoint(rating, 2)});
    }
    return table;
}

ReportTable Skipping(const archive::DrawArchive& archive, int number, int period) {
    const std::span<const archive::Draw> full = archive.FullArchive();
    const analyses::GapTable gaps = analyses::CountSkipGaps(full, number, period);
    std::string heading = Trimmed(analyses::SkipPeriodHeading(period));
    if (period == archive::kPeriodCount) heading += " (" + std::to_string(full.size()) + ")";
    ReportTable table;
    table.title = "Skipping Habit Table: number " + Cell(number) + ", " + heading + ", to " +
                  DrawIsoDate(archive.archiveDrawCount() - 1) + "; gap " + Cell(analyses::kLongGap) + " counts " +
                  Cell(analyses::kLongGap) + " draws or more";
    table.columns = {{"gap", "Gap"}, {"count", "Count"}};
    for (int g = 0; g <= analyses::kLongGap; ++g) {
        const int count = gaps.gapCounts[static_cast<std::size_t>(g)];
        if (count > 0) table.rows.push_back({Cell(g), Cell(count)});
    }
    return table;
}

ReportTable Chart(const archive::DrawArchive& archive, int lastDraw) {
    const archiveviews::ChartCounts chart = archiveviews::CountChart(archive.FullArchive(), lastDraw);
    ReportTable table;
    table.title = "Frequency Chart: times each number was drawn from " + DrawIsoDate(0) + " to " +
                  DrawIsoDate(lastDraw) + " (" + Cell(lastDraw + 1) + (lastDraw == 0 ? " draw)" : " draws)");
    table.columns = NumberColumn();
    table.columns.push_back({"count", "Count"});
    for (std::size_t n = 1; n <= archive::kHighestNumber; ++n) {
        table.rows.push_back({Cell(static_cast<int>(n)), Cell(chart.counts[n])});
    }
    return table;
}

ReportTable Trend(const archive::DrawArchive& archive, int number, int firstDraw) {
    const std::vector<archiveviews::TrendStep> steps =
        archiveviews::TrendCurve(archive.FullArchive(), firstDraw, archive.archiveDrawCount(), number);
    const archiveviews::TrendSpan span = archiveviews::ComputeTrendSpan(firstDraw, archive.archiveDrawCount());
    ReportTable table;
    table.title = "Trend Graph: number " + Cell(number) + " from " + DrawIsoDate(firstDraw) + " to " +
                  DrawIsoDate(span.endDraw) + " (" + Cell(static_cast<int>(steps.size())) +
                  (steps.size() == 1 ? " draw" : " draws") + "); the curve rises 7.17 at a hit and sinks 1 otherwise";
    table.columns = {{"draw", "Draw"}, {"date", "Date", true}, {"hit", "Hit"}, {"level", "Level"}, {"y", "Y"}};
    for (const archiveviews::TrendStep& step : steps) {
        table.rows.push_back({Cell(step.draw), DrawIsoDate(step.draw), step.hit ? "1" : "0",
                              analyses::FixedPoint(220.0 - step.trendY, 2), Cell(step.at.y)});
    }
    return table;
}

ReportTable Draws(const archive::DrawArchive& archive) {
    ReportTable table;
    table.title = "Draws held: " + HeldDraws(archive);
    table.columns = {{"date", "Date", true}, {"n1", "N1"}, {"n2", "N2"}, {"n3", "N3"},
                     {"n4", "N4"},           {"n5", "N5"}, {"n6", "N6"}};
    for (int i = 0; i < archive.archiveDrawCount(); ++i) {
        std::vector<std::string> row{DrawIsoDate(i)};
        for (const std::uint8_t n : archive.ArchiveRow(i)) row.push_back(Cell(n));
        table.rows.push_back(std::move(row));
    }
    return table;
}

// The held 6/49 draws as the statistics read them.
base::Result<evidence::History> ClassicHistory(const archive::DrawArchive& archive) {
    return analyses::EvidenceHistory(archive::ClassicGame(), archive::ClassicDraws(archive.FullArchive()));
}

}  // namespace

base::Result<ReportTable> BuildReport(const archive::DrawArchive& archive, const ReportRequest& request) {
    const int draw = TRY(ChosenDraw(archive, request));
    switch (request.kind) {
        case ReportKind::Frequency: return Frequency(archive);
        case ReportKind::Regression: return Regression(archive, request.number);
        case ReportKind::Conjunction: return Conjunction(archive, request.number, request.period);
        case ReportKind::Overdue: return Overdue(archive);
        case ReportKind::Skipping: return Skipping(archive, request.number, request.period);
        case ReportKind::Chart: return Chart(archive, draw);
        case ReportKind::Trend: return Trend(archive, request.number, draw);
        case ReportKind::Draws: return Draws(archive);
        case ReportKind::Evidence:
        case ReportKind::Numbers:
        case ReportKind::Backtest: {
            const evidence::History history = TRY(ClassicHistory(archive));
            return EvidenceReport(request.kind, history, HeldDraws(archive));
        }
    }
    return base::Result<ReportTable>::Failure("unknown report");
}

int RunReport(const std::filesystem::path& dataDir, const ReportRequest& request, std::ostream& out, std::ostream& err) {
    // Read as export reads it: a report changes nothing on disk, and prints nothing from an
    // archive that is not sound.
    base::Result<archive::DrawArchive> archive = ArchiveToPrint(dataDir);
    if (!archive.Ok()) {
        err << "sortilex: " << archive.Error() << '\n';
        return 1;
    }
    archive->BuildFourYearTable();  // as the main window does at start-up
    const base::Result<ReportTable> table = BuildReport(*archive, request);
    if (!table.Ok()) {
        err << "sortilex: " << table.Error() << '\n';
        return 2;
    }
    // What cannot be written is told by the caller, with the reason.
    out << (request.csv ? CsvText(*table) : AlignedText(*table));
    return 0;
}

}  // namespace app
