/*
 * Shows a ten by ten grid of how often the tested number skipped 0 to 99 draws. Paint draws the
 * frame, rulers and labels and then calls drawSkipTable, which DrawPanel also runs alone for
 * cmDrawSkippingTable. The number and period come from the shared view state, so they must be set
 * before either path runs. Counts for 6/49 are kept between calls; those of other games are made
 * anew on each call.
 */
#include "analyses/SkippingHabitView.h"

#include <memory>

#include "analyses/SkipGaps.h"
#include "analyses/SkipTableText.h"
#include "archive/GameRules.h"
#include "resources/CommandIds.h"
#include "shell/NumberButtons.h"
#include "shell/Program.h"
#include "shell/Primitives.h"
#include "shell/TextPadding.h"
#include "shell/ViewState.h"

namespace analyses {

using namespace resources;
using namespace shell;

SkippingHabitView::SkippingHabitView(shell::Program& program, shell::ViewWindow& parent, const shell::ViewRow& row)
    : ViewWindow(program, &parent, row) {
    AddNumberButtonsAndExit(*this, "Number DN", cmExit);
    SetViewAttributes();
    state().selectedPeriod = 1;
}

void SkippingHabitView::Paint(platform::DeviceContext& dc) {
    dc.SetBkColor(kLightGrey);
    DrawFrame(dc, 1, 1, 636, 438, 3, kRed);
    dc.SetTextColor(kBlack);
    for (int i = 0; i <= 9; ++i) {
        dc.TextOut(40 * i + 156, 40, std::to_string(i));
        // The red lines below already border row 0 and column 0, and row 0 has no tens to label.
        if (i == 0) continue;
        dc.TextOut(111, 30 * i + 70, RightAligned(10 * i, 2));
        DrawLine(dc, 102, 30 * i + 63, 536, 30 * i + 63, PenStyle::Solid, 2, kBlue);
        DrawLine(dc, 40 * i + 139, 36, 40 * i + 139, 360, PenStyle::Solid, 2, kBlue);
    }
    DrawLine(dc, 98, 32, 539, 32, PenStyle::Solid, 5, kRed);
    DrawLine(dc, 98, 62, 539, 62, PenStyle::Solid, 5, kRed);
    DrawLine(dc, 98, 363, 539, 363, PenStyle::Solid, 5, kRed);
    DrawLine(dc, 98, 35, 98, 363, PenStyle::Solid, 5, kRed);
    DrawLine(dc, 138, 35, 138, 363, PenStyle::Solid, 5, kRed);
    DrawLine(dc, 539, 35, 539, 363, PenStyle::Solid, 5, kRed);
    dc.SetTextColor(kDarkBlue);
    dc.TextOut(500, 7, "Tested Number:");
    drawSkipTable();
}

void SkippingHabitView::DrawPanel(int privateCommand) {
    if (privateCommand == cmDrawSkippingTable) drawSkipTable();
}

const GapTable& SkippingHabitView::Gaps() {
    const std::span<const archive::Draw> full = archive().FullArchive();
    // The archive enters the key by address and draw count; the draws themselves are not compared.
    const GapsKey key{state().testedNumber, state().selectedPeriod, full.data(), full.size()};
    if (!(key == gapsKey_)) {
        gaps_ = CountSkipGaps(full, key.testedNumber, key.selectedPeriod);
        gapsKey_ = key;
    }
    return gaps_;
}

void SkippingHabitView::drawSkipTable() {
    const std::unique_ptr<DeviceContext> dc = GetDC();
    dc->SetBkColor(kLightGrey);
    const archive::Game& game = program().game();
    const bool classic = archive::IsClassicGame(game);
    const std::span<const archive::Draw> full = archive().FullArchive();
    // Declared out here because table refers to it for other games until the end of the method;
    // for 6/49 it stays empty and table refers to gaps_.
    GapTable anyGame;
    if (!classic)
        anyGame = CountSkipGaps(game, program().gameDraws().Rows(), state().testedNumber, state().selectedPeriod);
    const GapTable& table = classic ? Gaps() : anyGame;

    dc->SetTextColor(kYellow);
    dc->TextOut(610, 7, SkipTestedNumberField(state().testedNumber));

    dc->SetTextColor(kPurple);
    for (int r = 0; r <= 9; ++r) {
        for (int c = 0; c <= 9; ++c) {
            // The cell is wiped even for a count of 0, where no text follows and the old figure
            // would otherwise stay. Gap 23 is r = 2, c = 3: its text stands at x = 120 + 147 =
            // 267, y = 60 + 70 = 130.
            DrawBox(*dc, 40 * c + 147, 30 * r + 73, 40 * c + 172, 30 * r + 83, 1, kLightGrey);
            const std::int16_t count = table.gapCounts[static_cast<std::size_t>(10 * r + c)];
            if (count > 0) dc->TextOut(40 * c + 147, 30 * r + 70, RightAligned(count, 3));
        }
    }

    dc->SetTextColor(kBlue);
    // Wipes the draw count that period 6 writes at this place, as the other periods write nothing
    // there.
    dc->TextOut(200, 7, "          ");
    const std::string heading = SkipPeriodHeading(game, program().gameDraws(), state().selectedPeriod);
    if (!heading.empty()) dc->TextOut(240, 7, heading);
    if (state().selectedPeriod == archive::kPeriodCount) {
        dc->SetTextColor(kYellow);
        dc->TextOut(200, 7, std::to_string(classic ? full.size() : static_cast<std::size_t>(program().gameDraws().size())));
    }
}

}  // namespace analyses
