#include "reports/ViewReport.h"

#include "archive/Calendar.h"
#include "archive/DrawFileLine.h"

namespace app {

namespace {

ReportRequest Asked(ReportKind kind, int number = 1, int period = 1, std::optional<std::string> date = {}) {
    ReportRequest request;
    request.kind = kind;
    request.number = number;
    request.period = period;
    request.date = std::move(date);
    return request;
}

}  // namespace

std::optional<ReportRequest> OpenViewRequest(const shell::ViewState& state, const archive::DrawArchive& archive) {
    // The chart ends and the trend starts on the draw the selector stood on.
    std::optional<std::string> cursorDate;
    if (state.cursorDraw >= 0 && state.cursorDraw < archive.archiveDrawCount())
        cursorDate = archive::IsoDateText(archive::DrawDate(state.cursorDraw));
    const int number = state.testedNumber;
    switch (state.activeView) {
        case shell::kFrequencyAnalyzer: return Asked(ReportKind::Frequency);
        case shell::kRegressionAnalyzer: return Asked(ReportKind::Regression, number);
        case shell::kConjunctionAnalyzer: return Asked(ReportKind::Conjunction, number, state.selectedPeriod);
        case shell::kOverdueChart: return Asked(ReportKind::Overdue);
        case shell::kSkippingHabit: return Asked(ReportKind::Skipping, number, state.selectedPeriod);
        case shell::kFrequencyChart: return Asked(ReportKind::Chart, 1, 1, cursorDate);
        case shell::kTrendGraph: return Asked(ReportKind::Trend, number, 1, cursorDate);
        case shell::kDataEntry: return Asked(ReportKind::Draws);
        case shell::kEvidence: return Asked(ReportKind::Evidence);
        case shell::kMainWindowOnly:
        case shell::kFrequencyChartSelector:
        case shell::kPatterns:
        case shell::kDataEntrySelector:
        case shell::kTrendGraphSelector:
        case shell::kRandomGenerator: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace app
