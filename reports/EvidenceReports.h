#pragma once

#include <string>

#include "evidence/History.h"
#include "reports/ReportOptions.h"
#include "reports/ReportTable.h"

namespace app {

// The tables of `report evidence`, `report numbers` and `report backtest` (kind one of those)
// over one game's held draws, each with its plain sentence on top of the text; `held` names
// them in the title ("453 draws, 1988-05-07 to 1997-01-04"). Figures to 4 decimals in the
// text, at full precision (the shortest form that reads back to the same double) in the CSV; a
// figure that does not exist (a test not made, a backtest of no draw) is "n/a" in the text and
// an empty CSV field.
ReportTable EvidenceReport(ReportKind kind, const evidence::History& history, const std::string& held);

}  // namespace app
