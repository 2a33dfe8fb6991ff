#include "analyses/PatternsView.h"

#include "shell/ViewState.h"

namespace analyses {

PatternsView::PatternsView(shell::Program& program, shell::ViewWindow& parent)
    : ViewWindow(program, &parent, "Patterns") {
    state().activeView = shell::kPatterns;
    AddButton(1013, "Exit", 7, 395, 625, 40);
    SetViewAttributes("menu6");
    pendingClickY = -1;
    state().selectedPeriod = 1;
}

void PatternsView::Paint(platform::DeviceContext& dc) {
    (void)dc;
}

void PatternsView::OnLeftButtonDown(platform::Point client) {
    (void)client;
}

void PatternsView::DrawPanel(int privateCommand) {
    (void)privateCommand;
}

}  // namespace analyses
