/*
 * Shows which numbers fell in the newest draws as a grid of small marks, and lets a click on a
 * band choose the number to highlight. Paint draws the frame, ticks and captions, then calls
 * drawPatternMarks. A click stores its y in pendingClickY and sends cmDrawPatternsPanel, which
 * DrawPanel answers with the same drawPatternMarks, so the marks change without a full repaint.
 * The chosen number is kept in state().testedNumber.
 */
#include "analyses/PatternsView.h"

#include <algorithm>
#include <memory>

#include "analyses/PatternsLayout.h"
#include "archive/GameRules.h"
#include "resources/CommandIds.h"
#include "archive/DrawFileLine.h"
#include "shell/Primitives.h"
#include "shell/Program.h"
#include "shell/ViewState.h"

namespace analyses {

using namespace resources;
using namespace shell;

PatternsView::PatternsView(shell::Program& program, shell::ViewWindow& parent, const shell::ViewRow& row)
    : ViewWindow(program, &parent, row) {
    AddButton(cmExit, "Exit", 7, 395, 625, 40);
    SetViewAttributes();
    pendingClickY = -1;
    state().selectedPeriod = 1;
}

void PatternsView::Paint(platform::DeviceContext& dc) {
    if (!archive::IsClassicGame(program().game())) {
        PaintAnyGame(dc);
        return;
    }
    dc.SetBkColor(kLightGrey);
    DrawFrame(dc, 1, 1, 636, 438, 3, kViolet);
    for (int k = 1; k <= archive::kFourYearDraws; ++k) {
        DrawLine(dc, 3 * k + 5, 368, 3 * k + 5, 373, PenStyle::Solid, 1, kDarkRed);
    }
    dc.SetTextColor(kDarkBlue);
    dc.TextOut(7, 376, "<-Four Years Back");
    dc.TextOut(569, 376, "Present->");
    dc.SetTextColor(kBlue);
    dc.TextOut(270, 376, "Four Year Draws");
    dc.SetTextColor(kDarkRed);
    dc.TextOut(480, 5, "Indicated Number:");
    drawPatternMarks();
}

// Another game's picture: its bands, the newest draws that fit, a title that says how many, and
// the date of the oldest draw shown where the 6/49 game's says "Four Years Back".
void PatternsView::PaintAnyGame(platform::DeviceContext& dc) {
    const PatternsLayout layout = LayOutPatterns(program().game(), program().gameDraws().size());
    dc.SetBkColor(kLightGrey);
    DrawFrame(dc, 1, 1, 636, 438, 3, kViolet);
    // Ticks start at the first column that holds a draw: with 60 draws shown that is 208 - 60 + 1
    // = 149.
    for (int k = layout.FirstColumn(); k <= archive::kFourYearDraws; ++k) {
        DrawLine(dc, 3 * k + 5, 368, 3 * k + 5, 373, PenStyle::Solid, 1, kDarkRed);
    }
    const archive::GameDraws& draws = program().gameDraws();
    dc.SetTextColor(kDarkBlue);
    // With no draw held the index below would equal draws.size(), one past the last draw, so the
    // date is left out.
    if (layout.shown > 0) {
        const std::string oldest = "<-" + archive::IsoDateText(draws.DateOf(draws.size() - layout.shown));
        // Under the oldest column shown, short of "Present->".
        dc.TextOut(std::min(3 * layout.FirstColumn() + 2, 561 - dc.GetFont().TextWidth(oldest)), 376, oldest);
    }
    dc.TextOut(569, 376, "Present->");
    dc.SetTextColor(kBlue);
    dc.TextOut(10, 5, PatternsTitle(layout));
    dc.SetTextColor(kDarkRed);
    dc.TextOut(480, 5, "Indicated Number:");
    drawPatternMarks();
}

// A click off the bands is dropped here, so it neither changes the number nor redraws. The band
// test uses the same layout that drawPatternMarks later uses to turn y into a number.
void PatternsView::OnLeftButtonDown(platform::Point client) {
    const bool onRow = archive::IsClassicGame(program().game())
                           ? IsOnPatternsRow(client.y)
                           : LayOutPatterns(program().game(), program().gameDraws().size()).IsOnRow(client.y);
    if (!onRow) return;
    pendingClickY = static_cast<std::int16_t>(client.y);
    SendPrivateCommand(cmDrawPatternsPanel);
}

void PatternsView::DrawPanel(int privateCommand) {
    if (privateCommand == cmDrawPatternsPanel) drawPatternMarks();
}

void PatternsView::drawPatternMarks() {
    const std::unique_ptr<DeviceContext> dc = GetDC();
    dc->SetBkColor(kLightGrey);
    const bool classic = archive::IsClassicGame(program().game());
    const PatternsLayout layout = LayOutPatterns(program().game(), program().gameDraws().size());
    // The idle value -1 fails this test, so a plain repaint keeps the number chosen before. A
    // pending y is used once and then reset, or later repaints would apply the old click again.
    if (pendingClickY >= kFirstPatternsRowY) {
        state().testedNumber = static_cast<std::int16_t>(classic ? PatternsNumberAt(pendingClickY) : layout.NumberAt(pendingClickY));
        pendingClickY = -1;
    }
    dc->SetTextColor(kYellow);
    dc->TextOut(604, 5, IndicatedNumberField(state().testedNumber));
    // The number must be settled before this call, because the marks carry their highlight with
    // them.
    const std::vector<PatternMark> marks = classic ? PatternMarks(archive().fourYearTable(), state().testedNumber)
                                                   : PatternMarks(layout, program().gameDraws().Rows(), state().testedNumber);
    // Every mark is drawn again, not just the highlighted ones, so that marks of the previously
    // chosen number go back from yellow to purple.
    for (const PatternMark& mark : marks) {
        const platform::Rect& b = mark.box;
        DrawBox(*dc, b.left, b.top, b.right, b.bottom, 1, mark.indicated ? kYellow : kPurple);
    }
}

}  // namespace analyses
