#pragma once

#include <cstdint>

namespace resources {

// The menu of each window, by the window it belongs to (the resource names in brackets).
enum class MenuId : std::uint8_t {
    Main,                    // MENUM
    FrequencyAnalyzer,       // menu1
    RegressionAnalyzer,      // menu2
    ConjunctionAnalyzer,     // menu3
    OverdueChart,            // menu4
    FrequencyChartSelector,  // menu5
    Patterns,                // menu6
    DataEntrySelector,       // menu7
    TrendGraphSelector,      // menu8
    SkippingHabit,           // menu9
    RandomGenerator,         // menu0
    FrequencyChart,          // menu_1
    TrendGraph,              // menu_2
    DataEntry,               // menu_3
    Evidence,
};

}  // namespace resources
