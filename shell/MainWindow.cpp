#include "shell/MainWindow.h"

#include "resources/CommandIds.h"
#include "resources/Resources.h"
#include "shell/Program.h"

namespace shell {

using namespace resources;

MainWindow::MainWindow(Program& program) : ViewWindow(program, nullptr, kMainWindowRow) {
    // The left arm of the V steps right and the right arm steps left, "Exit Program" between them.
    AddButton(cmFrequencyAnalyses, "Frequency Analyses", 10, 260, 229, 35);
    AddButton(cmRegressionAnalyses, "Regression Analyses", 30, 295, 229, 35);
    AddButton(cmConjunctionAnalyses, "Conjunction Analyses", 50, 330, 229, 35);
    AddButton(cmOverdueChart, "'OVERDUE' Chart", 70, 365, 229, 35);
    AddButton(cmFrequencyChart, "Frequency Chart", 90, 400, 229, 35);
    AddButton(cmPatterns, "Patterns", 399, 260, 229, 35);
    AddButton(cmSkippingHabitTable, "Skipping Habit Table", 379, 295, 229, 35);
    AddButton(cmArchivesAndTrend, "Archives and Trend Analyses", 359, 330, 229, 35);
    AddButton(cmEnterOrChangeData, "Enter New or Change Old Data", 339, 365, 229, 35);
    AddButton(cmRandomGenerator, "Random Generator", 319, 400, 229, 35);
    AddButton(cmExitProgram, "Exit Program", 259, 260, 120, 70);

    SetStyle({.caption = true, .systemMenu = true, .minimizeBox = true});
    SetMenu(resources::LoadMenu(row().menu));
    SetPosition(0, 0);
    SetSize(platform::kScreenWidth, platform::kScreenHeight);

    ViewState& shared = state();
    shared.drawTotal = archive().ComputeDrawTotal();
    program.BuildFourYearTable();  // row 209, the next draw, is left all zeros
    shared.testedNumber = 1;
}

void MainWindow::Paint(platform::DeviceContext& dc) {
    // The picture is drawn once, when first shown: a run that shows nothing never draws it.
    if (!destroyed_) dc.BitBlt(182, 45, 273, 174, resources::Picture());
}

void MainWindow::OnDestroy() {
    destroyed_ = true;
    program().ForgetMainWindow();
}

}  // namespace shell
