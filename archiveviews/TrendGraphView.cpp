/*
 * Paints the trend graph of the tested number over the span that starts at the cursor draw. Paint
 * writes the captions and a grid around the zero line at y 220, then joins the points from
 * CurvePoints into one thick line. CurvePoints takes its inputs from the shared view state and the
 * current game's draws, and keeps its last result under a key of those inputs, so a repaint with
 * the same inputs reuses it.
 */
#include "archiveviews/TrendGraphView.h"

#include "archiveviews/TrendCurve.h"
#include "resources/CommandIds.h"
#include "shell/NumberButtons.h"
#include "shell/Primitives.h"
#include "shell/Program.h"
#include "shell/TextPadding.h"
#include "shell/ViewState.h"

namespace archiveviews {

using namespace resources;
using namespace shell;

TrendGraphView::TrendGraphView(shell::Program& program, shell::ViewWindow& parent, const shell::ViewRow& row)
    : ViewWindow(program, &parent, row) {
    AddNumberButtonsAndExit(*this, "Number DN", cmExitSecondLevel);
    SetViewAttributes();
}

// The returned reference is to the cached vector, whose contents change when a later call finds a
// different key.
const std::vector<platform::Point>& TrendGraphView::CurvePoints() {
    const ViewState& s = state();
    const archive::Game& game = program().game();
    if (archive::IsClassicGame(game)) {
        const std::span<const archive::Draw> full = archive().FullArchive();
        const CurveKey key{s.cursorDraw, s.cursorLimit, s.testedNumber, full.data(), full.size(), game.pool};
        if (!(key == curveKey_)) {
            curve_ = TrendCurvePoints(full, s.cursorDraw, s.cursorLimit, s.testedNumber);
            // Stored after the curve is assigned, so if building it throws, the old curve still
            // stands with its own key.
            curveKey_ = key;
        }
        return curve_;
    }
    const archive::DrawRows rows = program().gameDraws().Rows();
    const CurveKey key{s.cursorDraw, s.cursorLimit, s.testedNumber, rows.data, static_cast<std::size_t>(rows.size()),
                       game.pool};
    if (!(key == curveKey_)) {
        curve_.clear();
        for (const TrendStep& step : TrendCurve(game, rows, s.cursorDraw, s.cursorLimit, s.testedNumber)) {
            curve_.push_back(step.at);
        }
        curveKey_ = key;
    }
    return curve_;
}

void TrendGraphView::Paint(platform::DeviceContext& dc) {
    const ViewState& s = state();
    dc.SetBkColor(kLightGrey);
    DrawBox(dc, 1, 1, 637, 439, 3, kRed);

    dc.SetTextColor(kDarkBlue);
    dc.TextOut(500, 5, "Tested Number:");
    dc.TextOut(94, 5, "From:");
    dc.TextOut(111, 20, "To:");

    const bool classic = archive::IsClassicGame(program().game());
    // For a span above the plotting limit, the end date shown belongs to the last draw plotted,
    // not to the last one held.
    const TrendSpan span = ComputeTrendSpan(s.cursorDraw, s.cursorLimit);
    dc.SetTextColor(kPurple);
    dc.TextOut(10, 5, SpanText(span.spanDraws));
    dc.TextOut(140, 5, s.selectedDateText);
    dc.TextOut(140, 20, classic ? EndDateText(span.endDraw) : EndDateText(program().gameDraws().DateOf(span.endDraw)));

    dc.SetTextColor(kBlue);
    dc.TextOut(610, 5, RightAligned(s.testedNumber, 2));

    DrawLine(dc, 10, 220, 610, 220, PenStyle::Solid, 1, kBlue);
    dc.TextOut(624, 212, "0");
    // Grid lines lie 18 pixels apart, so one step equals 18 misses of one pixel each. The ninth
    // pair is at y 58 and 382; labels sit 8 pixels above their lines, with plus on the upper side.
    for (int k = 1; k <= 9; ++k) {
        DrawLine(dc, 8, 220 + 18 * k, 610, 220 + 18 * k, PenStyle::Dot, 1, kYellow);
        DrawLine(dc, 8, 220 - 18 * k, 610, 220 - 18 * k, PenStyle::Dot, 1, kYellow);
        dc.TextOut(613, 212 - 18 * k, "+" + RightAligned(k, 2));
        dc.TextOut(616, 212 + 18 * k, "-" + RightAligned(k, 2));
    }

    // The curve has a pen of its own and is not clipped to the grid.
    dc.MoveTo(7, 220);
    const platform::Pen previous = dc.SelectPen({PenStyle::Solid, 4, kRed});
    // The first segment runs from (7, 220) to the first draw's point at x 8; with no points
    // nothing is drawn.
    for (const platform::Point& p : CurvePoints()) dc.LineTo(p.x, p.y);
    // Puts the earlier pen back so that later drawing on this context does not inherit the thick
    // red one.
    dc.SelectPen(previous);
}

}  // namespace archiveviews
