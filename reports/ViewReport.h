#pragma once

#include <optional>

#include "archive/DrawArchive.h"
#include "archive/Game.h"
#include "archive/GameDraws.h"
#include "reports/ReportOptions.h"
#include "shell/ViewState.h"

namespace app {

// The report of what the open view shows, as `sortilex report` would be asked for it: the
// view's tested number, its period and the date it stands on. None for a window that shows no
// table of figures (the main window, the date selectors, Patterns, the Random Numbers Generator).
// The Evidence view's request is its first table (`report evidence`). The request is of the game
// shown, whose held draws are draws (--game ID for a game other than 6/49).
std::optional<ReportRequest> OpenViewRequest(const shell::ViewState& state, const archive::Game& game,
                                             const archive::GameDraws& draws);
// The same on the 6/49 game, whose draws the archive holds.
std::optional<ReportRequest> OpenViewRequest(const shell::ViewState& state, const archive::DrawArchive& archive);

}  // namespace app
