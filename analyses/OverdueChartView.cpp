/*
 * Paints a bar chart that rates how overdue the numbers of the current game are, beside an Exit
 * button. Paint computes the scores afresh and keeps nothing between calls: the 6/49 game is
 * scored from its four-year table, another game from its held draws. Bars, axis labels and guide
 * lines share the baseline y = 355 and the scale of 33 pixels per rating step.
 */
#include "analyses/OverdueChartView.h"

#include "analyses/Overdue.h"
#include "archive/GameRules.h"
#include "resources/CommandIds.h"
#include "shell/ChartPieces.h"
#include "shell/Program.h"
#include "shell/Primitives.h"
#include "shell/TextPadding.h"
#include "shell/ViewState.h"

namespace analyses {

using namespace resources;
using namespace shell;

OverdueChartView::OverdueChartView(shell::Program& program, shell::ViewWindow& parent, const shell::ViewRow& row)
    : ViewWindow(program, &parent, row) {
    AddButton(cmExit, "Exit", 7, 395, 625, 40);
    SetViewAttributes();
    state().selectedPeriod = 1;
}

void OverdueChartView::Paint(platform::DeviceContext& dc) {
    const archive::Game& game = program().game();
    const NumberColumns columns = LayOutNumberColumns(game.pool);
    dc.SetBkColor(kLightGrey);
    DrawChartBackground(dc);
    DrawNumberLabels(dc, columns, [](int) { return kYellow; });
    DrawCountAxis(dc);

    const OverdueScores scores = archive::IsClassicGame(game) ? ComputeOverdue(archive().fourYearTable())
                                                               : ComputeOverdue(game, program().gameDraws().Rows());

    dc.SetTextColor(kDarkBlue);
    // Rating 10 has its tick at 355 - 330 = 25. Rating 0 gets a label without a tick.
    for (int i = 0; i <= 10; ++i) {
        const int y = kPixelsPerRating * i;
        if (i > 0) DrawLine(dc, 36, 355 - y, 39, 355 - y, PenStyle::Solid, 1, kBlue);
        dc.TextOut(18, 347 - y, RightAligned(i, 2));
    }

    // Descending, so each bar covers the guide lines of the larger numbers.
    for (int n = game.pool; n >= 1; --n) {
        const int x = columns.BarX(n);
        // y grows downward, so a bar 132 pixels high, rating 4, ends at 355 - 132 = 223.
        int top = 355 - scores.barHeight[static_cast<std::size_t>(n)];
        if (top == 355) top = 356;  // rating 0: a 1-pixel stub hidden in the baseline
        DrawLine(dc, x, 355, x, top, PenStyle::Solid, 3, kDarkRed);
        if (top < 355) DrawLine(dc, 45, top - 1, x, top - 1, PenStyle::Dot, 1, kMagenta);
    }
}

}  // namespace analyses
