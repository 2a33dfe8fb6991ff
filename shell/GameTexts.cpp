/*
 * Builds the menu, caption and title texts from a game and its held draws, with the game part of
 * both titles coming from GameShownText so that they agree.
 */
#include "shell/GameTexts.h"

#include "archive/Calendar.h"
#include "archive/DrawFileLine.h"

namespace shell {

std::string SinceFirstDrawLabel(const archive::GameDraws& draws) {
    if (draws.empty()) return "Since the First Draw";
    const archive::Date& first = draws.DateOf(0);
    return std::string("Since ") + archive::monthNames[static_cast<std::size_t>(first.month)] + " " +
           std::to_string(first.day) + ", " + std::to_string(first.year);
}

std::string GameShownText(const archive::Game& game, const archive::GameDraws& draws) {
    // Returns before the date lookup, because with no draws size() - 1 names no draw.
    if (draws.empty()) return game.name + " - no draw held";
    return game.name + " - newest draw " + archive::IsoDateText(draws.DateOf(draws.size() - 1));
}

std::string MainWindowCaption(const archive::Game& game, const archive::GameDraws& draws) {
    return archive::IsClassicGame(game) ? std::string("Sortilex") : "Sortilex - " + GameShownText(game, draws);
}

std::string DesktopTitle(const archive::Game& game, const archive::GameDraws& draws) {
    return "Sortilex - " + GameShownText(game, draws);
}

}  // namespace shell
