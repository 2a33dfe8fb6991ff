#include "bench/HeadlessProgram.h"

#include <cassert>

#include "app/ViewRegistry.h"
#include "resources/CommandIds.h"
#include "shell/ViewState.h"

namespace bench {

HeadlessProgram::HeadlessProgram(const archive::DrawArchive& archive)
    : program_(std::make_unique<shell::Program>(desktop_, archive, nullptr)) {
    program_->clock().Fix({12, 0, 0, 0});
    app::RegisterAllViews(*program_);
    program_->CreateMainWindow();
    desktop_.RunUntilIdle();
}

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
    platform::Window* top = desktop_.TopWindow();
    assert(top != nullptr);
    return static_cast<shell::ViewWindow&>(*top);
}

void HeadlessProgram::Menu(int command) {
    [[maybe_unused]] const bool chosen = desktop_.ChooseMenuCommand(Top(), command);
    assert(chosen);
    desktop_.RunUntilIdle();
}

void HeadlessProgram::RepaintTop() {
    Top().InvalidateClient(false);
    desktop_.RunUntilIdle();
}

void HeadlessProgram::Press(int buttonId) {
    platform::Button* button = Top().FindButton(buttonId);
    assert(button != nullptr);
    desktop_.PressButton(*button);
    desktop_.RunUntilIdle();
}

}  // namespace bench
