#include "analyses/RegressionAnalyzerView.h"

#include "shell/ViewState.h"

namespace analyses {

RegressionAnalyzerView::RegressionAnalyzerView(shell::Program& program, shell::ViewWindow& parent)
    : ViewWindow(program, &parent, "Regression Analyzer") {
    state().activeView = shell::kRegressionAnalyzer;
    AddButton(1015, "Number DOWN", 7, 395, 208, 40);
    AddButton(1016, "Number UP", 215, 395, 208, 40);
    AddButton(1013, "Exit", 423, 395, 209, 40);
    SetViewAttributes("menu2");
    state().selectedPeriod = 1;
}

void RegressionAnalyzerView::Paint(platform::DeviceContext& dc) {
    (void)dc;
}

}  // namespace analyses
