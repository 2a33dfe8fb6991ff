/*
 * Builds the texts shown above the skip table: the tested number's field and the period's heading.
 * Fixed headings serve 6/49, while those of other games are put together from the draws they hold.
 * Trailing blanks matter, because a heading is drawn straight over the one before it.
 */
#include "analyses/SkipTableText.h"

#include "analyses/PeriodTitles.h"
#include "archive/Calendar.h"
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
    // The check must precede the lookup, since the period is used directly as the index; slot 0 is
    // only a filler.
    if (selectedPeriod < 1 || selectedPeriod > archive::kPeriodCount) return "";
    return kHeadings[selectedPeriod];
}

std::string SkipPeriodHeading(const archive::Game& game, const archive::GameDraws& draws, int selectedPeriod) {
    if (archive::IsClassicGame(game)) return SkipPeriodHeading(selectedPeriod);
    if (selectedPeriod < 1 || selectedPeriod > archive::kPeriodCount) return "";
    const std::string blanks(12, ' ');
    if (selectedPeriod == archive::kPeriodCount) {
        // Without a held draw there is no first date, so DateOf(0) must not be reached.
        if (draws.empty()) return "  Draws since the first" + blanks;
        const archive::Date& first = draws.DateOf(0);
        return std::string("  Draws since ") + archive::monthNames[static_cast<std::size_t>(first.month)] + " " +
               std::to_string(first.day) + ", " + std::to_string(first.year) + blanks;
    }
    const int asked = archive::PeriodDraws(game, selectedPeriod);
    // With 60 draws held and 416 asked this gives "60 of 416"; with 416 or more held, just "416".
    const std::string count =
        draws.size() >= asked ? std::to_string(asked) : std::to_string(draws.size()) + " of " + std::to_string(asked);
    return "  " + std::string(PeriodLabel(selectedPeriod)) + " - " + count + " draws" + blanks;
}

}  // namespace analyses
