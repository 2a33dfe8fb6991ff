#include "analyses/SkippingHabitView.h"

#include "shell/ViewState.h"

namespace analyses {

SkippingHabitView::SkippingHabitView(shell::Program& program, shell::ViewWindow& parent)
    : ViewWindow(program, &parent, "Skipping Habit Table") {
    state().activeView = shell::kSkippingHabit;
    AddButton(1015, "Number DN", 7, 395, 208, 40);
    AddButton(1016, "Number UP", 215, 395, 208, 40);
    AddButton(1013, "Exit", 423, 395, 209, 40);
    SetViewAttributes("menu9");
    state().selectedPeriod = 1;
}

void SkippingHabitView::Paint(platform::DeviceContext& dc) {
    (void)dc;
}

void SkippingHabitView::DrawPanel(int privateCommand) {
    (void)privateCommand;
}

}  // namespace analyses
