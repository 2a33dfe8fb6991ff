/*
 * Turns the state of the open view into the report request that gives the same figures, or into
 * nothing when the view has no table. The short overload supplies the classic game with the
 * archive's draws and hands on to the long one, which picks the report kind from the active view
 * and passes on the number, period or date that kind takes.
 */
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
    return OpenViewRequest(state, archive::ClassicGame(), archive::ClassicDraws(archive.FullArchive()));
}

std::optional<ReportRequest> OpenViewRequest(const shell::ViewState& state, const archive::Game& game,
                                             const archive::GameDraws& draws) {
    // The chart ends and the trend starts on the draw the selector stood on.
    std::optional<std::string> cursorDate;
    // With no draws held, or the cursor outside them, the date stays unset and DateOf is not
    // called; of 10 draws, 0 to 9 are accepted.
    if (state.cursorDraw >= 0 && state.cursorDraw < draws.size())
        cursorDate = archive::IsoDateText(draws.DateOf(state.cursorDraw));
    const int number = state.testedNumber;
    std::optional<ReportRequest> request;
    switch (state.activeView) {
        case shell::kFrequencyAnalyzer: request = Asked(ReportKind::Frequency); break;
        case shell::kRegressionAnalyzer: request = Asked(ReportKind::Regression, number); break;
        case shell::kConjunctionAnalyzer: request = Asked(ReportKind::Conjunction, number, state.selectedPeriod); break;
        case shell::kOverdueChart: request = Asked(ReportKind::Overdue); break;
        case shell::kSkippingHabit: request = Asked(ReportKind::Skipping, number, state.selectedPeriod); break;
        // The two 1s repeat the defaults, only to reach the date argument behind them.
        case shell::kFrequencyChart: request = Asked(ReportKind::Chart, 1, 1, cursorDate); break;
        case shell::kTrendGraph: request = Asked(ReportKind::Trend, number, 1, cursorDate); break;
        case shell::kDataEntry: request = Asked(ReportKind::Draws); break;
        case shell::kEvidence: request = Asked(ReportKind::Evidence); break;
        case shell::kMainWindowOnly:
        case shell::kFrequencyChartSelector:
        case shell::kPatterns:
        case shell::kDataEntrySelector:
        case shell::kTrendGraphSelector:
        case shell::kRandomGenerator: break;
    }
    // An empty request must be ruled out first, as it has no game field to set.
    if (request && !archive::IsClassicGame(game)) request->game = game.id;
    return request;
}

}  // namespace app
