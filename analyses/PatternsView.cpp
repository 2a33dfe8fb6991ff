#include "analyses/PatternsView.h"

#include <memory>

#include "analyses/PatternsLayout.h"
#include "archive/GameRules.h"
#include "resources/CommandIds.h"
#include "shell/Primitives.h"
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

void PatternsView::OnLeftButtonDown(platform::Point client) {
    if (!IsOnPatternsRow(client.y)) return;
    pendingClickY = static_cast<std::int16_t>(client.y);
    SendPrivateCommand(cmDrawPatternsPanel);
}

void PatternsView::DrawPanel(int privateCommand) {
    if (privateCommand == cmDrawPatternsPanel) drawPatternMarks();
}

void PatternsView::drawPatternMarks() {
    const std::unique_ptr<DeviceContext> dc = GetDC();
    dc->SetBkColor(kLightGrey);
    if (pendingClickY >= kFirstPatternsRowY) {
        state().testedNumber = static_cast<std::int16_t>(PatternsNumberAt(pendingClickY));
        pendingClickY = -1;
    }
    dc->SetTextColor(kYellow);
    dc->TextOut(604, 5, IndicatedNumberField(state().testedNumber));
    for (const PatternMark& mark : PatternMarks(archive().fourYearTable(), state().testedNumber)) {
        const platform::Rect& b = mark.box;
        DrawBox(*dc, b.left, b.top, b.right, b.bottom, 1, mark.indicated ? kYellow : kPurple);
    }
}

}  // namespace analyses
