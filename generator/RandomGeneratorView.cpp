#include "generator/RandomGeneratorView.h"

#include "shell/ViewState.h"

namespace generator {

RandomGeneratorView::RandomGeneratorView(shell::Program& program, shell::ViewWindow& parent)
    : ViewWindow(program, &parent, "Random Numbers Generator") {
    state().activeView = shell::kRandomGenerator;
    AddButton(1019, "Generate New Random Numbers", 7, 386, 410, 50);
    AddButton(1013, "Exit", 417, 386, 215, 50);
    SetViewAttributes("menu0");
}

void RandomGeneratorView::Paint(platform::DeviceContext& dc) {
    (void)dc;
}

}  // namespace generator
