#pragma once

#include <unordered_map>

#include "resources/CommandIds.h"
#include "shell/ViewState.h"
#include "shell/ViewWindow.h"

namespace shell {

// The one command table that every window answers, built once. A handler runs as the window
// that handles the command and decides by activeView what the command means there.
using CommandTable = std::unordered_map<int, ViewWindow::Handler>;
const CommandTable& SharedCommandTable();

// The first-level view that each main button opens.
struct MainButton {
    int command;
    ViewCode view;
};
inline constexpr MainButton kMainButtons[] = {
    {resources::cmFrequencyAnalyses, kFrequencyAnalyzer},
    {resources::cmRegressionAnalyses, kRegressionAnalyzer},
    {resources::cmConjunctionAnalyses, kConjunctionAnalyzer},
    {resources::cmOverdueChart, kOverdueChart},
    {resources::cmFrequencyChart, kFrequencyChartSelector},
    {resources::cmPatterns, kPatterns},
    {resources::cmEnterOrChangeData, kDataEntrySelector},
    {resources::cmArchivesAndTrend, kTrendGraphSelector},
    {resources::cmSkippingHabitTable, kSkippingHabit},
    {resources::cmRandomGenerator, kRandomGenerator},
};

}  // namespace shell
