/*
 * Draws a bar chart of how often each number of the current game came up in the selected period.
 * The constructor adds the period buttons and selects a period, which Paint reads back from the
 * view's state. Paint then gets the counts and their scale from Counts, which keeps the last
 * result under a key. Ticks, bars and guide lines all measure up from y = 355, which stands for
 * the smallest count and not for zero.
 */
#include "analyses/FrequencyAnalyzerView.h"

#include "analyses/PeriodButtons.h"
#include "analyses/PeriodCounts.h"
#include "analyses/PeriodTitles.h"
#include "archive/GameRules.h"
#include "shell/ChartPieces.h"
#include "shell/Program.h"
#include "shell/Primitives.h"
#include "shell/TextPadding.h"
#include "shell/ViewState.h"

namespace analyses {

using namespace shell;

FrequencyAnalyzerView::FrequencyAnalyzerView(shell::Program& program, shell::ViewWindow& parent, const shell::ViewRow& row)
    : ViewWindow(program, &parent, row) {
    AddPeriodButtonsAndExit(*this);
    SetViewAttributes();
    state().selectedPeriod = 1;
}

void FrequencyAnalyzerView::Paint(platform::DeviceContext& dc) {
    const archive::Game& game = program().game();
    const NumberColumns columns = LayOutNumberColumns(game.pool);
    dc.SetBkColor(kLightGrey);
    DrawChartBackground(dc);
    DrawNumberLabels(dc, columns, [](int) { return kYellow; });
    DrawCountAxis(dc);

    const int period = state().selectedPeriod;
    dc.SetTextColor(kDarkRed);
    // Another game's longer title ends where the 6/49 game's does.
    if (const std::string title = ShownPeriodTitle(game, program().gameDraws().size(), period); !title.empty())
        dc.TextOut(archive::IsClassicGame(game) ? 450 : 630 - dc.GetFont().TextWidth(title), 5, title);

    const PeriodCounts& result = Counts(game, period);
    const NumberCounts& counts = result.counts;
    const CountScale& scale = result.scale;

    // Every count value above minCount gets a tick; every labelStep-th a long one with its value.
    dc.SetTextColor(kDarkBlue);
    int j = 1;
    // The loop steps by barScale, so that must be at least 1 or it would never end.
    for (int position = scale.barScale; position < 335; position += scale.barScale, ++j) {
        const int value = scale.minCount + j;
        const int y = 355 - position;
        // The value decides, not the tick's place: with minCount 12 and labelStep 5 the first long
        // tick is the third, at 15.
        if (value % scale.labelStep == 0) {
            dc.TextOut(8, 347 - position, RightAligned(value, 3));
            DrawLine(dc, 35, y, 39, y, PenStyle::Solid, 1, kPurple);
        } else {
            DrawLine(dc, 37, y, 39, y, PenStyle::Solid, 1, kPurple);
        }
    }
    dc.TextOut(8, 350, RightAligned(scale.minCount, 3));

    // Descending, so each bar covers the guide lines of the larger numbers.
    for (int n = game.pool; n >= 1; --n) {
        const int count = counts[static_cast<std::size_t>(n)];
        const int x = columns.BarX(n);
        // With minCount 10 and barScale 8, a count of 13 gives 355 - 3 * 8 = 331, the same y as
        // the tick for 13.
        int top = 355 - (count - scale.minCount) * scale.barScale;
        if (top == 355) top = 356;  // a 1-pixel stub at minCount
        DrawLine(dc, x, 355, x, top, PenStyle::Solid, 3, kPurple);
        if (count != scale.minCount) DrawLine(dc, 41, top, x, top, PenStyle::Dot, 1, kMagenta);
    }
}

const PeriodCounts& FrequencyAnalyzerView::Counts(const archive::Game& game, int period) {
    const bool classic = archive::IsClassicGame(game);
    const archive::FourYearTable& table = archive().fourYearTable();
    const archive::DrawRows rows = program().gameDraws().Rows();
    // The draw count is part of the key so that a table that grows at the same address is still
    // counted again.
    const CountsKey key = classic ? CountsKey{&table, archive().archiveDrawCount(), game.pool, period}
                                  : CountsKey{rows.data, rows.size(), game.pool, period};
    if (!(key == countsKey_)) {
        counts_ = classic ? CountDraws(table, period) : CountDraws(game, rows, period);
        // Stored only after the counting, so a count that throws leaves the old key with the old
        // counts.
        countsKey_ = key;
    }
    // The reference is to the member, so a later call with another key overwrites what it shows.
    return counts_;
}

}  // namespace analyses
