/*
 * Builds the chart titles of the look-back periods, from fixed texts for the 6/49 game and from
 * computed draw counts for other games. A period outside 1..5 gives an empty text throughout, so
 * callers need no check of their own.
 */
#include "analyses/PeriodTitles.h"

#include "archive/GameRules.h"

namespace analyses {

std::string_view PeriodTitle(int period) {
    // The empty entry 0 lets the period serve directly as the index. The texts are static, so a
    // returned view stays valid after the call.
    static constexpr std::string_view kTitles[archive::kLookBackPeriods + 1] = {
        "",
        "Past 4 Years - 208 Draws",
        "Past 2 Years - 104 Draws",
        "Past 1 Year - 52 Draws",
        "Past 6 Months - 26 Draws",
        "Past 3 Months - 13 Draws",
    };
    if (period < 1 || period > archive::kLookBackPeriods) return {};
    return kTitles[period];
}

std::string_view PeriodLabel(int period) {
    static constexpr std::string_view kLabels[archive::kLookBackPeriods + 1] = {
        "", "Past 4 Years", "Past 2 Years", "Past 1 Year", "Past 6 Months", "Past 3 Months",
    };
    if (period < 1 || period > archive::kLookBackPeriods) return {};
    return kLabels[period];
}

std::string PeriodTitle(const archive::Game& game, int period) {
    if (period < 1 || period > archive::kLookBackPeriods) return {};
    return std::string(PeriodLabel(period)) + " - " + std::to_string(archive::PeriodDraws(game, period)) + " Draws";
}

std::string ShownPeriodTitle(const archive::Game& game, int heldDraws, int period) {
    if (period < 1 || period > archive::kLookBackPeriods) return {};
    // The 6/49 game takes its fixed title before heldDraws is looked at, so a short history
    // doesn't show in it.
    if (archive::IsClassicGame(game)) return std::string(PeriodTitle(period));
    const int asked = archive::PeriodDraws(game, period);
    if (heldDraws >= asked) return PeriodTitle(game, period);
    return std::string(PeriodLabel(period)) + " - " + std::to_string(heldDraws) + " of " + std::to_string(asked) + " Draws";
}

}  // namespace analyses
