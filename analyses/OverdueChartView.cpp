#include "analyses/OverdueChartView.h"

#include "shell/ViewState.h"

namespace analyses {

OverdueChartView::OverdueChartView(shell::Program& program, shell::ViewWindow& parent)
    : ViewWindow(program, &parent, "'OVERDUE' Chart") {
    state().activeView = shell::kOverdueChart;
    AddButton(1013, "Exit", 7, 395, 625, 40);
    SetViewAttributes("menu4");
    state().selectedPeriod = 1;
}

void OverdueChartView::Paint(platform::DeviceContext& dc) {
    (void)dc;
}

}  // namespace analyses
