#pragma once

#include <span>
#include <string>

#include "archive/Calendar.h"
#include "evidence/History.h"
#include "reports/ReportOptions.h"
#include "reports/ReportTable.h"

namespace app {

// The tables of `report evidence|numbers|backtest|pairs|shape` (kind one of those)
// over one game's held draws, each with its plain sentence on top of the text; `held` names
// them in the title ("453 draws, 1988-05-07 to 1997-01-04"). Figures to 4 decimals in the
// text, at full precision (the shortest form that reads back to the same double) in the CSV; a
// figure that does not exist (a test not made, a backtest of no draw) is "n/a" in the text and
// an empty CSV field.
ReportTable EvidenceReport(ReportKind kind, const evidence::History& history, const std::string& held);

// sortilex check: a valid ticket against every draw of the history (dated by dates, one a draw):
// the draws with 0..k matches beside a fair draw's; the text lists the draws with 3 or more.
ReportTable TicketReport(const evidence::History& history, std::span<const int> ticket,
                         std::span<const archive::Date> dates, const std::string& held);

}  // namespace app
