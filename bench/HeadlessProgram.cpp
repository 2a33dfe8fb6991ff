/*
 * Drives a session without a display by pressing its buttons and choosing its menu commands. Open
 * reaches a second-level view through its selector, calling itself for the selector first.
 */
#include "bench/HeadlessProgram.h"

#include <cassert>

#include "resources/CommandIds.h"
#include "shell/CommandTable.h"
#include "shell/ViewState.h"

namespace bench {

HeadlessProgram::HeadlessProgram(const archive::DrawArchive& archive)
    : session_(archive, nullptr, app::Session::Start::WithClock(generator::TimeOfDay{12, 0, 0, 0})) {}

shell::ViewWindow& HeadlessProgram::Open(shell::ViewCode view) {
    switch (view) {
        // The inner call takes the default branch and presses the selector's main button; the
        // press after the switch then opens the chart.
        case shell::kFrequencyChart: Open(shell::kFrequencyChartSelector); break;
        case shell::kTrendGraph: Open(shell::kTrendGraphSelector); break;
        case shell::kDataEntry: Open(shell::kDataEntrySelector); break;
        default:
            for (const shell::MainButton& button : shell::kMainButtons) {
                if (button.view == view) Press(button.command);
            }
            return Top();
    }
    Press(resources::cmOpenSecondLevel);
    return Top();
}

shell::ViewWindow& HeadlessProgram::Top() {
    return session_.Top();
}

void HeadlessProgram::Menu(int command) {
    [[maybe_unused]] const bool chosen = session_.Choose(command);
    assert(chosen);
}

void HeadlessProgram::RepaintTop() {
    // Invalidating alone only marks the area; Settle carries out the painting.
    Top().InvalidateClient(false);
    session_.Settle();
}

void HeadlessProgram::Press(int buttonId) {
    // The call stays outside the assert, which vanishes with its argument under NDEBUG.
    [[maybe_unused]] const bool pressed = session_.Press(buttonId);
    assert(pressed);
}

}  // namespace bench
