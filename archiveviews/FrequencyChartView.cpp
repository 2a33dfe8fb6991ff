#include "archiveviews/FrequencyChartView.h"

#include "shell/ViewState.h"

namespace archiveviews {

FrequencyChartView::FrequencyChartView(shell::Program& program, shell::ViewWindow& parent)
    : ViewWindow(program, &parent, "Frequency Chart") {
    state().activeView = shell::kFrequencyChart;
    AddButton(1017, "Exit", 383, 396, 250, 40);
    SetViewAttributes("menu_1");
}

void FrequencyChartView::Paint(platform::DeviceContext& dc) {
    (void)dc;
}

}  // namespace archiveviews
