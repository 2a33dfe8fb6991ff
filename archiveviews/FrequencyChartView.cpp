#include "archiveviews/FrequencyChartView.h"

#include "archiveviews/ChartCounts.h"
#include "resources/CommandIds.h"
#include "shell/ChartPieces.h"
#include "shell/Primitives.h"
#include "shell/TextPadding.h"
#include "shell/ViewState.h"

namespace archiveviews {

using namespace resources;
using namespace shell;

FrequencyChartView::FrequencyChartView(shell::Program& program, shell::ViewWindow& parent, const shell::ViewRow& row)
    : ViewWindow(program, &parent, row) {
    AddButton(cmExitSecondLevel, "Exit", 383, 396, 250, 40);
    SetViewAttributes();
}

const ChartCounts& FrequencyChartView::Counts() {
    const std::span<const archive::Draw> full = archive().FullArchive();
    const CountsKey key{state().cursorDraw, full.data(), full.size()};
    if (!(key == countsKey_)) {
        counts_ = CountChart(full, key.cursorDraw);
        countsKey_ = key;
    }
    return counts_;
}

void FrequencyChartView::Paint(platform::DeviceContext& dc) {
    dc.SetBkColor(kLightGrey);
    DrawChartBackground(dc);
    DrawNumberLabels(dc, kYellow);

    dc.SetTextColor(kDarkBlue);
    dc.TextOut(50, 5, "Number of Times Numbers Drawn");
    dc.TextOut(5, 395, "From:");
    dc.TextOut(22, 415, "To:");
    dc.SetTextColor(kBlue);
    dc.TextOut(51, 395, "Saturday May 7, 1988");
    dc.TextOut(51, 415, state().selectedDateLabel);

    DrawCountAxis(dc);

    const ChartCounts& chart = Counts();
    dc.SetTextColor(kPurple);
    for (const ChartTick& tick : CountAxisTicks(chart)) {
        const int y = 355 - tick.tickLevel;
        if (tick.labelled) {
            dc.TextOut(3, 347 - tick.tickLevel, RightAligned(tick.tickValue, 4));
            DrawLine(dc, 35, y, 39, y, PenStyle::Solid, 1, kPurple);
        } else {
            DrawLine(dc, 37, y, 39, y, PenStyle::Solid, 1, kPurple);
        }
    }
    dc.TextOut(3, 355, RightAligned(chart.minCount, 4));

    // From 49 down to 1, so each bar stands over the guide lines of the larger numbers.
    for (const ChartBar& bar : ChartBars(chart)) {
        DrawLine(dc, bar.x, 355, bar.x, bar.top, PenStyle::Solid, 3, kPurple);
        if (bar.guideLine) DrawLine(dc, 41, bar.top, bar.x, bar.top, PenStyle::Dot, 1, kMagenta);
    }
}

}  // namespace archiveviews
