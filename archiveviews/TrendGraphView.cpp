#include "archiveviews/TrendGraphView.h"

#include "shell/ViewState.h"

namespace archiveviews {

TrendGraphView::TrendGraphView(shell::Program& program, shell::ViewWindow& parent)
    : ViewWindow(program, &parent, "Trend Graph") {
    state().activeView = shell::kTrendGraph;
    AddButton(1015, "Number DN", 7, 395, 208, 40);
    AddButton(1016, "Number UP", 215, 395, 208, 40);
    AddButton(1017, "Exit", 423, 395, 209, 40);
    SetViewAttributes("menu_2");
}

void TrendGraphView::Paint(platform::DeviceContext& dc) {
    (void)dc;
}

}  // namespace archiveviews
