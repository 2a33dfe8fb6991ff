#include "analyses/FrequencyAnalyzerView.h"

#include "shell/ViewState.h"

namespace analyses {

FrequencyAnalyzerView::FrequencyAnalyzerView(shell::Program& program, shell::ViewWindow& parent)
    : ViewWindow(program, &parent, "Frequency Analyzer") {
    state().activeView = shell::kFrequencyAnalyzer;
    AddButton(717, "4 Years", 7, 395, 104, 40);
    AddButton(718, "2 Years", 111, 395, 104, 40);
    AddButton(719, "1 Year", 215, 395, 104, 40);
    AddButton(720, "6 Months", 319, 395, 104, 40);
    AddButton(721, "3 Months", 423, 395, 104, 40);
    AddButton(1013, "Exit", 527, 395, 105, 40);
    SetViewAttributes("menu1");
    state().selectedPeriod = 1;
}

void FrequencyAnalyzerView::Paint(platform::DeviceContext& dc) {
    (void)dc;
}

}  // namespace analyses
