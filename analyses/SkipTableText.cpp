#include "analyses/SkipTableText.h"

#include "archive/GameRules.h"
#include "shell/TextPadding.h"

namespace analyses {

std::string SkipTestedNumberField(int testedNumber) {
    return shell::RightAligned(testedNumber, 2) + "  ";
}

std::string SkipPeriodHeading(int selectedPeriod) {
    static const char* const kHeadings[archive::kPeriodCount + 1] = {
        "",
        "  Past 4 Years - 208 draws     ",
        "  Past 2 Years - 104 draws     ",
        "  Past 1 Year - 52 draws       ",
        "  Past 6 Months - 26 draws     ",
        "  Past 3 Months - 13 draws     ",
        "  Draws since May 7, 1988",
    };
    if (selectedPeriod < 1 || selectedPeriod > archive::kPeriodCount) return "";
    return kHeadings[selectedPeriod];
}

}  // namespace analyses
