/*
 * Charts when the tested number was drawn over four years and lays a regression line for each
 * look-back period over it, with a row of figures in the same colour. Paint draws the captions,
 * then the draw marks, then the tall lines for draws that hit, and ends with DrawRows. The 6/49
 * game reads its four-year table and caches its rows through Rows; other games use Fits, which
 * caches flags, mark positions and rows together. Both depend on state().testedNumber.
 */
#include "analyses/RegressionAnalyzerView.h"

#include "analyses/Regression.h"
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

namespace {

// Each period has a colour of its own.
constexpr platform::Color kPeriodColors[archive::kLookBackPeriods] = {kBlue, kDarkGreen, kGrey, kRed, kMagenta};

}  // namespace

RegressionAnalyzerView::RegressionAnalyzerView(shell::Program& program, shell::ViewWindow& parent, const shell::ViewRow& row)
    : ViewWindow(program, &parent, row) {
    AddNumberButtonsAndExit(*this, "Number DOWN", cmExit);
    SetViewAttributes();
    state().selectedPeriod = 1;
}

// Computes again only when the number or the table's address differs from the last call, so
// repeated paints reuse the rows. The reference points to a member that the next computation
// overwrites.
const RegressionRowSet& RegressionAnalyzerView::Rows(const archive::FourYearTable& table, int testedNumber) {
    if (testedNumber != rowsNumber_ || &table != rowsTable_) {
        rows_ = RegressionRows(table, testedNumber);
        rowsNumber_ = testedNumber;
        rowsTable_ = &table;
    }
    return rows_;
}

void RegressionAnalyzerView::Paint(platform::DeviceContext& dc) {
    dc.SetBkColor(kLightGrey);
    DrawBox(dc, 1, 1, 637, 439, 3, kRed);

    dc.SetTextColor(kDarkRed);
    dc.TextOut(230, 375, "Frequency and Regression Chart");
    dc.SetTextColor(kDarkBlue);
    dc.TextOut(10, 3, "Tested Time-Period");
    dc.TextOut(7, 375, "<-Four Years Back");
    dc.TextOut(569, 375, "Present->");
    dc.TextOut(500, 3, "Tested Number:");

    const archive::Game& game = program().game();
    if (archive::IsClassicGame(game)) {
        for (int k = 1; k <= archive::kFourYearDraws; ++k) {
            DrawLine(dc, 3 * k + 6, 368, 3 * k + 6, 371, PenStyle::Solid, 2, kDarkBlue);
        }
    }

    const int testedNumber = state().testedNumber;
    dc.SetTextColor(kYellow);
    dc.TextOut(610, 3, RightAligned(testedNumber, 2));

    if (archive::IsClassicGame(game)) {
        const archive::FourYearTable& table = archive().fourYearTable();
        const DrawnFlags flags = FlagDraws(table, testedNumber);
        for (int k = 1; k <= archive::kFourYearDraws; ++k) {
            if (flags[static_cast<std::size_t>(k)] == 0) continue;
            // The line is 270 pixels high, one whole unit of the frequency scale that the
            // regression lines use.
            DrawLine(dc, 3 * k + 6, 365, 3 * k + 6, 365 - 270, PenStyle::Solid, 2, kPurple);
        }
        // Drawn after the purple lines, so that the regression lines lie on top of them.
        DrawRows(dc, Rows(table, testedNumber));
        return;
    }
    // The newest draws stand at the right, "Present"; fewer held than four years' leave the left empty.
    const int span = archive::FourYearDraws(game);
    const int width = DrawMarkWidth(span);
    const archive::DrawRows held = program().gameDraws().Rows().Newest(span);
    // Fits gets all held draws and trims them to the span itself, the same way as held above, so
    // index i means the same draw in held, markX and flags.
    const GameFits& fits = Fits(game, program().gameDraws().Rows(), testedNumber);
    for (int i = 0; i < held.size(); ++i) {
        const int x = fits.markX[static_cast<std::size_t>(i)];
        DrawLine(dc, x, 368, x, 371, PenStyle::Solid, width, kDarkBlue);
    }
    for (int i = 0; i < held.size(); ++i) {
        if (fits.flags[static_cast<std::size_t>(i)] == 0) continue;
        const int x = fits.markX[static_cast<std::size_t>(i)];
        DrawLine(dc, x, 365, x, 365 - 270, PenStyle::Solid, width, kPurple);
    }
    DrawRows(dc, fits.rows);
}

const RegressionAnalyzerView::GameFits& RegressionAnalyzerView::Fits(const archive::Game& game, archive::DrawRows draws,
                                                                     int testedNumber) {
    // The key is the address and count of the draws, the pool and the tested number. A newly added
    // draw changes the count, so the cached figures are rebuilt.
    if (draws.data != fits_.draws || draws.size() != fits_.held || game.pool != fits_.pool ||
        testedNumber != fits_.testedNumber) {
        const int span = archive::FourYearDraws(game);
        const archive::DrawRows held = draws.Newest(span);
        fits_.flags = FlagDraws(held, testedNumber);
        // The positions are appended below, so those of the previous game or number must go first.
        fits_.markX.clear();
        // Counts k so that the newest draw lands on span: with 60 draws held of 416, k runs from
        // 357 to 416 and x from 541 to 630, leaving the left side empty.
        for (int k = span - held.size() + 1; k <= span; ++k) fits_.markX.push_back(DrawMarkX(k, span));
        // Takes the untrimmed draws, because RegressionRows picks the newest ones for each period
        // itself.
        fits_.rows = RegressionRows(game, draws, testedNumber);
        fits_.draws = draws.data;
        fits_.held = draws.size();
        fits_.pool = game.pool;
        fits_.testedNumber = testedNumber;
    }
    return fits_;
}

// Row i belongs to period i + 1 and takes colour i. Both arrays have kLookBackPeriods entries, so
// a new period needs a colour too. The texts are already cut to their widths, which lets the
// columns stand at fixed x positions.
void RegressionAnalyzerView::DrawRows(platform::DeviceContext& dc, const RegressionRowSet& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const platform::Color color = kPeriodColors[i];
        const RegressionRow& row = rows[i];
        const int y = row.rowY;
        dc.SetTextColor(color);
        dc.TextOut(10, y, row.label);
        dc.TextOut(280, y, "Cor=");
        dc.TextOut(310, y, row.correlationText);
        dc.TextOut(370, y, row.determinationText);
        dc.TextOut(130, y, "Reg.Factor=");
        dc.TextOut(205, y, row.factorText);
        dc.TextOut(470, y, "Freq=");
        dc.TextOut(510, y, row.frequencyText);
        dc.TextOut(570, y, row.expectedText);
        DrawLine(dc, row.lineFrom.x, row.lineFrom.y, row.lineTo.x, row.lineTo.y, PenStyle::Solid, 3, color);
    }
}

}  // namespace analyses
