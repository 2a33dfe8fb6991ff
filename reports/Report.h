#pragma once

#include <filesystem>
#include <iosfwd>

#include "archive/DrawArchive.h"
#include "archive/Game.h"
#include "archive/GameDraws.h"
#include "base/Result.h"
#include "reports/ReportOptions.h"
#include "reports/ReportTable.h"

namespace app {

// The figures that the view of request.kind shows over a game's held draws, computed by the
// functions the view draws them from, for the game's numbers 1..N and its periods. Fails when
// the game holds no draw, --number is not one of its numbers, --date names no held draw, --from
// and --to hold no held draw, or check's ticket is not k distinct numbers of the game. With
// --from or --to, only the held draws dated within them are used.
base::Result<ReportTable> BuildReport(const archive::Game& game, const archive::GameDraws& draws,
                                      const ReportRequest& request);
// The 6/49 game's archive.
base::Result<ReportTable> BuildReport(const archive::DrawArchive& archive, const ReportRequest& request);

// sortilex report WHAT ...: the table of request.game (the 6/49 game when not given) in dataDir,
// as aligned text or CSV. 0 on success; 2 when --game names no game, --number is not one of the
// game's numbers, --date names no held draw, --from and --to hold none or the ticket is not the
// game's; 1, printing nothing, when the game's file is
// damaged, needs mending or cannot be read, or the game holds no draw. The caller checks what
// was written.
int RunReport(const std::filesystem::path& dataDir, const ReportRequest& request, std::ostream& out, std::ostream& err);

}  // namespace app
