/*
 * Draws a bar chart of how often the numbers of the current game have been drawn, counted up to
 * the cursor draw. Paint lays down the background, the number labels and the captions, then asks
 * Counts for the data. Counts compares a key with the stored one and, when they differ, passes
 * fresh counts to Take, which also rebuilds the axis ticks and the bars. Paint must therefore call
 * Counts before it walks the ticks and bars, since nothing else in the class refreshes them.
 */
#include "archiveviews/FrequencyChartView.h"

#include "shell/NumberColumns.h"
#include "archiveviews/ChartCounts.h"
#include "archiveviews/GameDrawDates.h"
#include "resources/CommandIds.h"
#include "shell/ChartPieces.h"
#include "shell/Primitives.h"
#include "shell/Program.h"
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

// Both branches share one cache, because the key holds the address and number of the draws and the
// pool as well as the cursor. Draws are recognised by address and count, not by content.
const ChartCounts& FrequencyChartView::Counts() {
    const archive::Game& game = program().game();
    if (archive::IsClassicGame(game)) {
        const std::span<const archive::Draw> full = archive().FullArchive();
        const CountsKey key{state().cursorDraw, full.data(), full.size(), game.pool};
        // A default key has cursor -1, a null address and pool 0, so the first call for a real
        // game does not match and computes.
        if (!(key == countsKey_)) {
            Take(key, CountChart(full, key.cursorDraw));
        }
        return counts_;
    }
    const archive::DrawRows rows = program().gameDraws().Rows();
    const CountsKey key{state().cursorDraw, rows.data, static_cast<std::size_t>(rows.size()), game.pool};
    if (!(key == countsKey_)) {
        Take(key, CountChart(game, rows, key.cursorDraw));
    }
    return counts_;
}

// Ticks and bars are derived from the counts, so all three are replaced together with the key that
// describes them.
void FrequencyChartView::Take(const CountsKey& key, const ChartCounts& counts) {
    countsKey_ = key;
    counts_ = counts;
    ticks_ = CountAxisTicks(counts_);
    bars_ = ChartBars(counts_);
}

namespace {

// Under each bar n = 1..N that has a label, n right-aligned in two characters, one character
// above the other.
void DrawColumnLabels(DeviceContext& dc, const shell::NumberColumns& columns, Color color) {
    for (int n = 1; n <= columns.pool; ++n) {
        if (!columns.Labelled(n)) continue;
        dc.SetTextColor(color);
        // For 7 the text is " 7", a blank above the digit; for 42 it is 4 above 2.
        const std::string label = RightAligned(n, 2);
        dc.TextOut(columns.LabelX(n), 363, label.substr(0, 1));
        dc.TextOut(columns.LabelX(n), 376, label.substr(1, 1));
    }
}

}  // namespace

void FrequencyChartView::Paint(platform::DeviceContext& dc) {
    const archive::Game& game = program().game();
    dc.SetBkColor(kLightGrey);
    DrawChartBackground(dc);
    DrawColumnLabels(dc, shell::LayOutNumberColumns(game.pool), kYellow);

    dc.SetTextColor(kDarkBlue);
    dc.TextOut(50, 5, "Number of Times Numbers Drawn");
    dc.TextOut(5, 395, "From:");
    dc.TextOut(22, 415, "To:");
    dc.SetTextColor(kBlue);
    // The 6/49 game's first draw as its history has always written it.
    dc.TextOut(51, 395, archive::IsClassicGame(game) ? "Saturday May 7, 1988" : DrawDayText(program().gameDraws().DateOf(0)));
    dc.TextOut(51, 415, state().selectedDateLabel);

    DrawCountAxis(dc);

    const ChartCounts& chart = Counts();
    dc.SetTextColor(kPurple);
    for (const ChartTick& tick : ticks_) {
        // Window y grows downward and the axis stands on y 355, so a tick of level 100 is drawn at
        // y 255, with its label placed 8 pixels higher at 247.
        const int y = 355 - tick.tickLevel;
        if (tick.labelled) {
            dc.TextOut(3, 347 - tick.tickLevel, RightAligned(tick.tickValue, 4));
            DrawLine(dc, 35, y, 39, y, PenStyle::Solid, 1, kPurple);
        } else {
            DrawLine(dc, 37, y, 39, y, PenStyle::Solid, 1, kPurple);
        }
    }
    dc.TextOut(3, 355, RightAligned(chart.minCount, 4));

    // From N down to 1, so each bar stands over the guide lines of the larger numbers.
    for (const ChartBar& bar : bars_) {
        // The bar rises from the axis foot to its top; the dotted guide runs at that height from
        // just right of the axis to the bar.
        DrawLine(dc, bar.x, 355, bar.x, bar.top, PenStyle::Solid, 3, kPurple);
        if (bar.guideLine) DrawLine(dc, 41, bar.top, bar.x, bar.top, PenStyle::Dot, 1, kMagenta);
    }
}

}  // namespace archiveviews
