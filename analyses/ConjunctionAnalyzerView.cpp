/*
 * Draws a bar chart of how often each number was drawn together with the tested number, and lets a
 * click on a column choose that number. OnLeftButtonDown only keeps the click's x and asks for a
 * repaint; Paint turns it into state().testedNumber, counts for the selected period, and draws
 * labels, axis and bars from one result. A pendingClickX of 1000 means no click, since Paint takes
 * only values below 650.
 */
#include "analyses/ConjunctionAnalyzerView.h"

#include "analyses/Conjunction.h"
#include "analyses/PeriodButtons.h"
#include "analyses/PeriodTitles.h"
#include "archive/GameRules.h"
#include "shell/ChartPieces.h"
#include "shell/Program.h"
#include "shell/Primitives.h"
#include "shell/TextPadding.h"
#include "shell/ViewState.h"

namespace analyses {

using namespace shell;

ConjunctionAnalyzerView::ConjunctionAnalyzerView(shell::Program& program, shell::ViewWindow& parent, const shell::ViewRow& row)
    : ViewWindow(program, &parent, row) {
    AddPeriodButtonsAndExit(*this);
    SetViewAttributes();
    state().selectedPeriod = 1;
    pendingClickX = 1000;
}

void ConjunctionAnalyzerView::Paint(platform::DeviceContext& dc) {
    const archive::Game& game = program().game();
    const bool classic = archive::IsClassicGame(game);
    const NumberColumns columns = LayOutNumberColumns(game.pool);
    dc.SetBkColor(kLightGrey);
    DrawChartBackground(dc);

    // The last accepted click stays pending, so a period change keeps the clicked number.
    if (pendingClickX < 650) state().testedNumber = classic ? NumberAtColumn(pendingClickX)
                                                            : static_cast<std::int16_t>(columns.NumberAt(pendingClickX));
    const int testedNumber = state().testedNumber;

    DrawNumberLabels(dc, columns, [testedNumber](int n) { return n == testedNumber ? kYellow : kDarkRed; });
    DrawCountAxis(dc);

    const int period = state().selectedPeriod;
    dc.SetTextColor(kDarkRed);
    // Another game's longer title ends before "Number:".
    if (const std::string title = ShownPeriodTitle(game, program().gameDraws().size(), period); !title.empty())
        dc.TextOut(classic ? 230 : 410 - dc.GetFont().TextWidth(title), 5, title);

    // The classic game is counted from its four-year table, another game from its own held draws.
    const CoDrawCounts result = classic ? CountCoDraws(archive().fourYearTable(), period, testedNumber)
                                        : CountCoDraws(game, program().gameDraws().Rows(), period, testedNumber);
    const NumberCounts& counts = result.counts;
    const CountScale& scale = result.scale;

    dc.SetTextColor(kYellow);
    dc.TextOut(480, 5, RightAligned(testedNumber, 2));
    dc.TextOut(558, 5, RightAligned(result.timesDrawn, 3));
    dc.SetTextColor(kPurple);
    dc.TextOut(420, 5, "Number:");
    dc.TextOut(510, 5, "Drawn:");
    dc.TextOut(590, 5, result.timesDrawn == 1 ? "Time" : "Times");

    // Only every labelStep-th count value is marked, with its value and a tick.
    int k = 1;
    // A count k above the minimum lies k * barScale pixels over the baseline, the same rule as the
    // bars. With minCount 2 and barScale 31, k = 3 puts the value 5 at h = 93, so its tick is at y
    // 262.
    for (int h = scale.barScale; h < 360; h += scale.barScale, ++k) {
        const int value = scale.minCount + k;
        if (value % scale.labelStep != 0 || h >= 340) continue;
        dc.TextOut(8, 347 - h, RightAligned(value, 3));
        DrawLine(dc, 36, 355 - h, 40, 355 - h, PenStyle::Solid, 1, kPurple);
    }
    // The lowest count is labelled at the baseline even when it is no multiple of labelStep.
    dc.TextOut(8, 348, RightAligned(scale.minCount, 3));

    // Descending, so each bar covers the guide lines of the larger numbers; the tested number's
    // column stays empty.
    for (int n = game.pool; n >= 1; --n) {
        if (n == testedNumber) continue;
        const int count = counts[static_cast<std::size_t>(n)];
        const int x = columns.BarX(n);
        // With minCount 2 and barScale 31, a count of 7 reaches up to 355 - 5 * 31 = 200.
        int top = 355 - (count - scale.minCount) * scale.barScale;
        if (top == 355) top = 356;  // a 1-pixel stub hidden in the baseline
        DrawLine(dc, x, 355, x, top, PenStyle::Solid, 3, kDarkBlue);
        // A bar at the minimum gets no guide line, which would run along the baseline.
        if (count != scale.minCount) DrawLine(dc, 44, top, x, top, PenStyle::Dot, 1, kMagenta);
    }
}

void ConjunctionAnalyzerView::OnLeftButtonDown(platform::Point client) {
    pendingClickX = static_cast<std::int16_t>(client.x);
    const NumberColumns columns = LayOutNumberColumns(program().game().pool);
    // In another game a point can lie in the click area and still belong to no column; NumberAt
    // then gives 0 and the click is dropped.
    const bool inArea = archive::IsClassicGame(program().game())
                            ? IsInClickArea(client)
                            : IsInClickArea(client) && columns.NumberAt(client.x) != 0;
    if (inArea) {
        InvalidateView();
    } else {
        // This drops the earlier click too, but leaves state().testedNumber alone, so the chart
        // keeps its number.
        pendingClickX = 1000;
    }
}

}  // namespace analyses
