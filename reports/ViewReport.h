#pragma once

#include <optional>

#include "archive/DrawArchive.h"
#include "reports/ReportOptions.h"
#include "shell/ViewState.h"

namespace app {

// The report of what the open view shows, as `sortilex report` would be asked for it: the
// view's tested number, its period and the date it stands on. None for a window that shows no
// table of figures (the main window, the date selectors, Patterns, the Random Numbers Generator).
// The Evidence view's request is its first table (`report evidence`).
std::optional<ReportRequest> OpenViewRequest(const shell::ViewState& state, const archive::DrawArchive& archive);

}  // namespace app
