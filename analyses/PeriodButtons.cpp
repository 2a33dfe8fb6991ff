/*
 * Lays out the button row shared by the period-based analyzers.
 */
#include "analyses/PeriodButtons.h"

#include "resources/CommandIds.h"

namespace analyses {

void AddPeriodButtonsAndExit(platform::Window& view) {
    view.AddButton(resources::cmFourYears, "4 Years", 7, 395, 104, 40);
    view.AddButton(resources::cmTwoYears, "2 Years", 111, 395, 104, 40);
    view.AddButton(resources::cmOneYear, "1 Year", 215, 395, 104, 40);
    view.AddButton(resources::cmSixMonths, "6 Months", 319, 395, 104, 40);
    view.AddButton(resources::cmThreeMonths, "3 Months", 423, 395, 104, 40);
    // One pixel wider than the others, so the row ends at 527 + 105 = 632, where the lone Exit
    // button of other views ends.
    view.AddButton(resources::cmExit, "Exit", 527, 395, 105, 40);
}

}  // namespace analyses
