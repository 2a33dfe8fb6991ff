#include "analyses/ConjunctionAnalyzerView.h"

#include "shell/ViewState.h"

namespace analyses {

ConjunctionAnalyzerView::ConjunctionAnalyzerView(shell::Program& program, shell::ViewWindow& parent)
    : ViewWindow(program, &parent, "Conjunction Analyzer") {
    state().activeView = shell::kConjunctionAnalyzer;
    AddButton(717, "4 Years", 7, 395, 104, 40);
    AddButton(718, "2 Years", 111, 395, 104, 40);
    AddButton(719, "1 Year", 215, 395, 104, 40);
    AddButton(720, "6 Months", 319, 395, 104, 40);
    AddButton(721, "3 Months", 423, 395, 104, 40);
    AddButton(1013, "Exit", 527, 395, 105, 40);
    SetViewAttributes("menu3");
    state().selectedPeriod = 1;
    pendingClickX = 1000;
}

void ConjunctionAnalyzerView::Paint(platform::DeviceContext& dc) {
    (void)dc;
}

void ConjunctionAnalyzerView::OnLeftButtonDown(platform::Point client) {
    (void)client;
}

}  // namespace analyses
