/*
 * Shows the random set held in the shared view state, one coloured box per number, and replaces it
 * on request. The constructor swaps out a set that does not fit the current game, and Paint takes
 * the number of boxes from the set itself. Positions, colours and strokes come from the
 * GeneratorBoxes functions.
 */
#include "generator/RandomGeneratorView.h"

#include <algorithm>
#include <vector>

#include "archive/GameRules.h"
#include "generator/GeneratorBoxes.h"
#include "generator/RandomSet.h"
#include "resources/CommandIds.h"
#include "shell/Primitives.h"
#include "shell/Program.h"
#include "shell/ViewState.h"

namespace generator {

RandomGeneratorView::RandomGeneratorView(shell::Program& program, shell::ViewWindow& parent, const shell::ViewRow& row)
    : ViewWindow(program, &parent, row) {
    AddButton(resources::cmGenerate, "Generate New Random Numbers", 7, 386, 410, 50);
    AddButton(resources::cmExit, "Exit", 417, 386, 215, 50);
    SetViewAttributes();
    // A set drawn for another game (the one shown at the start, or before the game changed)
    // gives way to one of this game's.
    const archive::Game& game = this->program().game();
    const std::vector<std::uint8_t>& held = state().randomSet;
    // The size alone does not settle it: a set of the right length may still hold 49 where the
    // pool ends at 45.
    if (static_cast<int>(held.size()) != game.picks ||
        std::any_of(held.begin(), held.end(), [&game](std::uint8_t v) { return v < 1 || v > game.pool; })) {
        state().randomSet = this->program().DrawRandomSet();
    }
    AddOwnCommand(resources::cmGenerate, [this](shell::ViewWindow&, int) {
        InvalidateView();
        state().randomSet = this->program().DrawRandomSet();
    });
}

void RandomGeneratorView::Paint(platform::DeviceContext& dc) {
    shell::DrawFrame(dc, 1, 1, 636, 438, 3, shell::kMagenta);
    // Sorts the shared set itself, not a copy, so the state holds ascending numbers afterwards and
    // box 0 shows the smallest.
    SortInPlace(state().randomSet);
    const int picks = static_cast<int>(state().randomSet.size());
    for (int k = 0; k < picks; ++k) {
        const int v = state().randomSet[static_cast<std::size_t>(k)];
        const BoxColors colors = ColorsOfBox(k);
        const platform::Pen previous = dc.SelectPen({platform::PenStyle::Solid, 1, colors.digits});
        const platform::Rect box = BoxRect(k, picks);
        shell::DrawBox(dc, box.left, box.top, box.right, box.bottom, 5, colors.outline);
        for (const Stroke& stroke : DigitStrokes(k, v, picks)) {
            dc.MoveTo(stroke.from.x, stroke.from.y);
            dc.LineTo(stroke.to.x, stroke.to.y);
        }
        // Puts back the pen selected before this box, so the digit colour does not outlast it.
        dc.SelectPen(previous);
    }
}

}  // namespace generator
