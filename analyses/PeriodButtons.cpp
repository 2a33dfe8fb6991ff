#include "analyses/PeriodButtons.h"

namespace analyses {

void AddPeriodButtonsAndExit(platform::Window& view) {
    view.AddButton(717, "4 Years", 7, 395, 104, 40);
    view.AddButton(718, "2 Years", 111, 395, 104, 40);
    view.AddButton(719, "1 Year", 215, 395, 104, 40);
    view.AddButton(720, "6 Months", 319, 395, 104, 40);
    view.AddButton(721, "3 Months", 423, 395, 104, 40);
    view.AddButton(1013, "Exit", 527, 395, 105, 40);
}

}  // namespace analyses
