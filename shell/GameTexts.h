#pragma once

#include <string>

#include "archive/Game.h"
#include "archive/GameDraws.h"

namespace shell {

// "Since May 7, 1988": the Time Period item of every held draw, from the oldest held draw's date
// (the 6/49 game's first draw).
std::string SinceFirstDrawLabel(const archive::GameDraws& draws);
// What says which game is shown and how far its draws go: "Florida Lotto 6/49 - newest draw
// 1997-01-04".
std::string GameShownText(const archive::Game& game, const archive::GameDraws& draws);
// The main window's caption: "Sortilex" for the 6/49 game, as ever; for any other game
// "Sortilex - " and GameShownText.
std::string MainWindowCaption(const archive::Game& game, const archive::GameDraws& draws);
// The title of the window on the user's desktop (the taskbar's, the browser tab's): "Sortilex -
// " and GameShownText, for every game.
std::string DesktopTitle(const archive::Game& game, const archive::GameDraws& draws);

}  // namespace shell
