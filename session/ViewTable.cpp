/*
 * Holds the program's windows as constant data, from which opening, help and leaving are worked
 * out. A row's code is what activeView holds while that view is open, its opener is the command
 * that opens it, and its parent is the code that becomes active again on leaving it.
 * BuildCommandTable turns openers and help ids into command handlers, and the opening handlers
 * search the rows again at run time, so a new view needs a row here rather than a handler of its
 * own. The three second-level rows share one opener, cmOpenSecondLevel, and their parent tells
 * them apart.
 */
#include "session/ViewTable.h"

#include "analyses/ConjunctionAnalyzerView.h"
#include "analyses/EvidenceView.h"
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
#include "resources/CommandIds.h"
#include "shell/MainWindow.h"

namespace app {

namespace {

using namespace resources;
using namespace shell;
using enum ViewLevel;

// A first-level view opens over the main window by its main button (or its menu item); a
// second-level view opens over its selector by the selector's button 1020.
constexpr ViewRow kViews[] = {
    // code, name, caption, menu, level, opener, parent, help, main window's help, maker
    kMainWindowRow,
    {kFrequencyAnalyzer, "FrequencyAnalyzer", "Frequency Analyzer", MenuId::FrequencyAnalyzer, First,
     cmFrequencyAnalyses, kMainWindowOnly, cmFrequencyAnalysesHelp, cmFrequencyAnalysesHelp,
     MakeViewOf<analyses::FrequencyAnalyzerView>},
    {kRegressionAnalyzer, "RegressionAnalyzer", "Regression Analyzer", MenuId::RegressionAnalyzer, First,
     cmRegressionAnalyses, kMainWindowOnly, cmRegressionAnalysesHelp, cmRegressionAnalysesHelp,
     MakeViewOf<analyses::RegressionAnalyzerView>},
    {kConjunctionAnalyzer, "ConjunctionAnalyzer", "Conjunction Analyzer", MenuId::ConjunctionAnalyzer, First,
     cmConjunctionAnalyses, kMainWindowOnly, cmConjunctionAnalysesHelp, cmConjunctionAnalysesHelp,
     MakeViewOf<analyses::ConjunctionAnalyzerView>},
    {kOverdueChart, "OverdueChart", "'OVERDUE' Chart", MenuId::OverdueChart, First, cmOverdueChart, kMainWindowOnly,
     cmOverdueChartHelp, cmOverdueChartHelp, MakeViewOf<analyses::OverdueChartView>},
    {kFrequencyChartSelector, "FrequencyChartSelector", "Frequency Chart - Select Date", MenuId::FrequencyChartSelector,
     First, cmFrequencyChart, kMainWindowOnly, cmFrequencyChartSelectHelp, cmFrequencyChartOverviewHelp,
     MakeViewOf<archiveviews::FrequencyChartSelectorView>},
    {kPatterns, "Patterns", "Patterns", MenuId::Patterns, First, cmPatterns, kMainWindowOnly, cmPatternsHelp,
     cmPatternsHelp, MakeViewOf<analyses::PatternsView>},
    {kDataEntrySelector, "DataEntrySelector", "Enter New or Change Old Data - Select Date", MenuId::DataEntrySelector,
     First, cmEnterOrChangeData, kMainWindowOnly, cmDataEntrySelectHelp, cmDataEntryOverviewHelp,
     MakeViewOf<archiveviews::DataEntrySelectorView>},
    {kTrendGraphSelector, "TrendGraphSelector", "Archives - Trend Graph Select Date", MenuId::TrendGraphSelector, First,
     cmArchivesAndTrend, kMainWindowOnly, cmTrendGraphSelectHelp, cmTrendGraphOverviewHelp,
     MakeViewOf<archiveviews::TrendGraphSelectorView>},
    {kSkippingHabit, "SkippingHabit", "Skipping Habit Table", MenuId::SkippingHabit, First, cmSkippingHabitTable,
     kMainWindowOnly, cmSkippingHabitHelp, cmSkippingHabitHelp, MakeViewOf<analyses::SkippingHabitView>},
    {kRandomGenerator, "RandomGenerator", "Random Numbers Generator", MenuId::RandomGenerator, First, cmRandomGenerator,
     kMainWindowOnly, cmRandomGeneratorHelp, cmRandomGeneratorHelp, MakeViewOf<generator::RandomGeneratorView>},
    // Opened from the main window's menu, not a button; no item in its Help menu.
    {kEvidence, "Evidence", "Evidence", MenuId::Evidence, First, cmEvidence, kMainWindowOnly, cmEvidenceHelp, 0,
     MakeViewOf<analyses::EvidenceView>},
    {kFrequencyChart, "FrequencyChart", "Frequency Chart", MenuId::FrequencyChart, Second, cmOpenSecondLevel,
     kFrequencyChartSelector, cmFrequencyChartHelp, 0, MakeViewOf<archiveviews::FrequencyChartView>},
    {kTrendGraph, "TrendGraph", "Trend Graph", MenuId::TrendGraph, Second, cmOpenSecondLevel, kTrendGraphSelector,
     cmTrendGraphHelp, 0, MakeViewOf<archiveviews::TrendGraphView>},
    {kDataEntry, "DataEntry", "Enter New Data", MenuId::DataEntry, Second, cmOpenSecondLevel, kDataEntrySelector,
     cmDataEntryHelp, 0, MakeViewOf<archiveviews::DataEntryView>},
};

}  // namespace

// kViews has static storage, so a table that refers to its rows never outlives them. First-level
// openers must differ from one another: OpenFirstLevelView opens every row whose opener matches,
// without stopping at the first. A second-level row must name its selector as parent, since
// OpenSecondLevelView looks for the row whose parent is the open view: with kTrendGraphSelector
// open, cmOpenSecondLevel finds kTrendGraph. A help id of 0 means none, and BuildCommandTable adds
// no handler for it, as with the main window's help for Evidence.
ViewTable ProgramViews() {
    return kViews;
}

}  // namespace app
