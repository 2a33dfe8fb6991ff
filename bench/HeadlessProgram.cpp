#include "bench/HeadlessProgram.h"

#include <cassert>

#include "resources/CommandIds.h"
#include "shell/ViewState.h"

namespace bench {

HeadlessProgram::HeadlessProgram(const archive::DrawArchive& archive)
    : session_(archive, nullptr, app::Session::Start::WithClock(generator::TimeOfDay{12, 0, 0, 0})) {}

shell::ViewWindow& HeadlessProgram::Open(int viewCode) {
    switch (viewCode) {
        case shell::kFrequencyChart: Open(shell::kFrequencyChartSelector); break;
        case shell::kTrendGraph: Open(shell::kTrendGraphSelector); break;
        case shell::kDataEntry: Open(shell::kDataEntrySelector); break;
        default: Press(resources::cmFrequencyAnalyses + viewCode - 1); return Top();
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
    Top().InvalidateClient(false);
    session_.Settle();
}

void HeadlessProgram::Press(int buttonId) {
    [[maybe_unused]] const bool pressed = session_.Press(buttonId);
    assert(pressed);
}

}  // namespace bench
