#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "archive/GameRules.h"

namespace shell {

// Which view is open.
enum ViewCode : std::int16_t {
    kMainWindowOnly = 0,
    kFrequencyAnalyzer = 1,
    kRegressionAnalyzer = 2,
    kConjunctionAnalyzer = 3,
    kOverdueChart = 4,
    kFrequencyChartSelector = 5,
    kPatterns = 6,
    kDataEntrySelector = 7,
    kTrendGraphSelector = 8,
    kSkippingHabit = 9,
    kRandomGenerator = 10,
    kFrequencyChart = 11,
    kTrendGraph = 12,
    kDataEntry = 13,
    kEvidence = 14,
};

// The state all windows share, for the life of the program.
struct ViewState {
    ViewCode activeView = kMainWindowOnly;
    std::int16_t testedNumber = 0;
    std::int16_t selectedPeriod = 0;
    std::int16_t cursorDraw = 0;
    std::int16_t cursorLimit = 0;
    std::int16_t entryRow = 0;
    std::int16_t entryDrawTotal = 0;
    std::int16_t drawTotal = 0;
    std::string selectedDateText;
    std::string selectedDateLabel;
    std::vector<std::uint8_t> randomSet;  // the Random Generator's k numbers
};

}  // namespace shell
