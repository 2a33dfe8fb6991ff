#include "generator/RandomGeneratorView.h"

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
    AddOwnCommand(resources::cmGenerate, [this](shell::ViewWindow&, int) {
        InvalidateView();
        state().randomSet = this->program().DrawRandomSet();
    });
}

void RandomGeneratorView::Paint(platform::DeviceContext& dc) {
    shell::DrawFrame(dc, 1, 1, 636, 438, 3, shell::kMagenta);
    SortInPlace(state().randomSet);
    for (int k = 0; k < archive::kNumbersPerDraw; ++k) {
        const int v = state().randomSet[static_cast<std::size_t>(k)];
        const BoxColors colors = ColorsOfBox(k);
        const platform::Pen previous = dc.SelectPen({platform::PenStyle::Solid, 1, colors.digits});
        const platform::Rect box = BoxRect(k);
        shell::DrawBox(dc, box.left, box.top, box.right, box.bottom, 5, colors.outline);
        for (const Stroke& stroke : DigitStrokes(k, v)) {
            dc.MoveTo(stroke.from.x, stroke.from.y);
            dc.LineTo(stroke.to.x, stroke.to.y);
        }
        dc.SelectPen(previous);
    }
}

}  // namespace generator
