/*
 * Pairs command names with their ids in one constant table and serves it in two ways: whole, as a
 * read-only span, and by looking up a single name. Both read the same array, so a name in the span
 * can also be looked up. An id added to CommandIds.h can't be found by name until it has a row
 * here too. The pairing runs one way, from name to id, because names may share an id:
 * cmFrequencyAnalyses and cmSaveNewData are both 1000.
 */
#include "resources/CommandNames.h"

#include "resources/CommandIds.h"

namespace resources {

namespace {

// Every command of CommandIds.h by its name there (the range markers that only repeat another
// name are left out).
constexpr CommandName kCommandNames[] = {
    {"cmFrequencyAnalyses", cmFrequencyAnalyses},
    {"cmRegressionAnalyses", cmRegressionAnalyses},
    {"cmConjunctionAnalyses", cmConjunctionAnalyses},
    {"cmOverdueChart", cmOverdueChart},
    {"cmFrequencyChart", cmFrequencyChart},
    {"cmPatterns", cmPatterns},
    {"cmEnterOrChangeData", cmEnterOrChangeData},
    {"cmArchivesAndTrend", cmArchivesAndTrend},
    {"cmSkippingHabitTable", cmSkippingHabitTable},
    {"cmRandomGenerator", cmRandomGenerator},
    {"cmExitProgram", cmExitProgram},
    {"cmExit", cmExit},
    {"cmNumberDown", cmNumberDown},
    {"cmNumberUp", cmNumberUp},
    {"cmExitSecondLevel", cmExitSecondLevel},
    {"cmGenerate", cmGenerate},
    {"cmOpenSecondLevel", cmOpenSecondLevel},
    {"cmOneDrawBack", cmOneDrawBack},
    {"cmOneDrawAhead", cmOneDrawAhead},
    {"cmEightDrawsBack", cmEightDrawsBack},
    {"cmEightDrawsAhead", cmEightDrawsAhead},
    {"cmFirstEnteredDraw", cmFirstEnteredDraw},
    {"cmLastEnteredDraw", cmLastEnteredDraw},
    {"cmSaveNewData", cmSaveNewData},
    {"cmFourYears", cmFourYears},
    {"cmTwoYears", cmTwoYears},
    {"cmOneYear", cmOneYear},
    {"cmSixMonths", cmSixMonths},
    {"cmThreeMonths", cmThreeMonths},
    {"cmOk", cmOk},
    {"cmAbout", cmAbout},
    {"cmPastFourYears", cmPastFourYears},
    {"cmPastTwoYears", cmPastTwoYears},
    {"cmPastYear", cmPastYear},
    {"cmPastSixMonths", cmPastSixMonths},
    {"cmPastThreeMonths", cmPastThreeMonths},
    {"cmSinceFirstDraw", cmSinceFirstDraw},
    {"cmFrequencyAnalysesHelp", cmFrequencyAnalysesHelp},
    {"cmRegressionAnalysesHelp", cmRegressionAnalysesHelp},
    {"cmConjunctionAnalysesHelp", cmConjunctionAnalysesHelp},
    {"cmOverdueChartHelp", cmOverdueChartHelp},
    {"cmFrequencyChartOverviewHelp", cmFrequencyChartOverviewHelp},
    {"cmPatternsHelp", cmPatternsHelp},
    {"cmDataEntryOverviewHelp", cmDataEntryOverviewHelp},
    {"cmTrendGraphOverviewHelp", cmTrendGraphOverviewHelp},
    {"cmSkippingHabitHelp", cmSkippingHabitHelp},
    {"cmRandomGeneratorHelp", cmRandomGeneratorHelp},
    {"cmGoBack100", cmGoBack100},
    {"cmGoBack200", cmGoBack200},
    {"cmGoBack300", cmGoBack300},
    {"cmGoBack500", cmGoBack500},
    {"cmGoForward100", cmGoForward100},
    {"cmGoForward200", cmGoForward200},
    {"cmGoForward300", cmGoForward300},
    {"cmGoForward500", cmGoForward500},
    {"cmFirstNumber", cmFirstNumber},
    {"cmLastNumber", cmLastNumber},
    {"cmLastPoolNumber", cmLastPoolNumber},
    {"cmFrequencyChartSelectHelp", cmFrequencyChartSelectHelp},
    {"cmFrequencyChartHelp", cmFrequencyChartHelp},
    {"cmDataEntrySelectHelp", cmDataEntrySelectHelp},
    {"cmDataEntryHelp", cmDataEntryHelp},
    {"cmTrendGraphSelectHelp", cmTrendGraphSelectHelp},
    {"cmTrendGraphHelp", cmTrendGraphHelp},
    {"cmEvidence", cmEvidence},
    {"cmEvidenceTests", cmEvidenceTests},
    {"cmEvidenceNumbers", cmEvidenceNumbers},
    {"cmEvidenceBacktest", cmEvidenceBacktest},
    {"cmEvidenceHelp", cmEvidenceHelp},
    {"cmEvidencePairs", cmEvidencePairs},
    {"cmEvidenceShape", cmEvidenceShape},
    {"cmEvidenceTicket", cmEvidenceTicket},
    {"cmFirstGame", cmFirstGame},
    {"cmLastGame", cmLastGame},
    {"cmImportDraws", cmImportDraws},
    {"cmUpdateFromLottery", cmUpdateFromLottery},
    {"cmImportHelp", cmImportHelp},
    {"cmDrawSelectorPanel", cmDrawSelectorPanel},
    {"cmDrawPatternsPanel", cmDrawPatternsPanel},
    {"cmDrawSkippingTable", cmDrawSkippingTable},
    {"cmDrawEntryStatus", cmDrawEntryStatus},
};

}  // namespace

// The span points at the table itself and copies nothing. The table and its string literals last
// for the whole run, so a caller may keep the span. Rows are sorted neither by name nor by id.
std::span<const CommandName> CommandNames() {
    return kCommandNames;
}

// Scans the rows from the top and returns at the first match. The listed names all differ, with
// and without their prefix, so the order of the rows doesn't change the answer.
std::optional<int> CommandByName(std::string_view name) {
    for (const CommandName& command : kCommandNames) {
        // The prefix is dropped from the listed name, not from the word asked for: "Exit" and
        // "cmExit" both give 1013, while "cmcmExit" gives nothing. Each row's name needs more than
        // two characters: substr throws for a shorter one, and a name of just two would match the
        // empty word.
        if (command.name == name || command.name.substr(2) == name) return command.id;
    }
    return std::nullopt;
}

}  // namespace resources
