/*
 * Pairs each view code with a factory, so that the program can make a window without knowing its
 * class. RegisterAllViews goes through the codes once; Factory<View> supplies the maker for a view
 * built from the program and its parent window alone, and the random generator gets a lambda of
 * its own because it needs a clock as well. The factories make no window until they are called.
 */
#include "session/ViewRegistry.h"

#include <memory>

#include "analyses/ConjunctionAnalyzerView.h"
#include "analyses/FrequencyAnalyzerView.h"
#include "analyses/OverdueChartView.h"
#include "analyses/PatternsView.h"
#include "analyses/RegressionAnalyzerView.h"
#include "analyses/SkippingHabitView.h"
#include "archiveviews/DataEntryView.h"
#include "archiveviews/DateSelectorView.h"
#include "archiveviews/FrequencyChartView.h"
#include "archiveviews/TrendGraphView.h"
#include "generator/RandomGeneratorView.h"
#include "shell/Program.h"

namespace app {

namespace {

// View needs a constructor taking (program, parent). The lambda captures nothing, so a factory
// made here depends on no object's lifetime.
template <typename View>
shell::Program::ViewFactory Factory() {
    return [](shell::Program& program, shell::ViewWindow& parent) -> std::unique_ptr<shell::ViewWindow> {
        return std::make_unique<View>(program, parent);
    };
}

}  // namespace

void RegisterAllViews(shell::Program& program, const generator::Clock& clock) {
    program.RegisterView(shell::kFrequencyAnalyzer, Factory<analyses::FrequencyAnalyzerView>());
    program.RegisterView(shell::kRegressionAnalyzer, Factory<analyses::RegressionAnalyzerView>());
    program.RegisterView(shell::kConjunctionAnalyzer, Factory<analyses::ConjunctionAnalyzerView>());
    program.RegisterView(shell::kOverdueChart, Factory<analyses::OverdueChartView>());
    program.RegisterView(shell::kFrequencyChartSelector, Factory<archiveviews::FrequencyChartSelectorView>());
    program.RegisterView(shell::kPatterns, Factory<analyses::PatternsView>());
    program.RegisterView(shell::kDataEntrySelector, Factory<archiveviews::DataEntrySelectorView>());
    program.RegisterView(shell::kTrendGraphSelector, Factory<archiveviews::TrendGraphSelectorView>());
    program.RegisterView(shell::kSkippingHabit, Factory<analyses::SkippingHabitView>());
    // clock is captured by reference, so it must outlive every call of this factory.
    program.RegisterView(shell::kRandomGenerator, [&clock](shell::Program& from, shell::ViewWindow& parent) {
        return std::make_unique<generator::RandomGeneratorView>(from, parent, clock);
    });
    program.RegisterView(shell::kFrequencyChart, Factory<archiveviews::FrequencyChartView>());
    program.RegisterView(shell::kTrendGraph, Factory<archiveviews::TrendGraphView>());
    program.RegisterView(shell::kDataEntry, Factory<archiveviews::DataEntryView>());
}

}  // namespace app
