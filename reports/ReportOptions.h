#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Result.h"

namespace app {

// What sortilex report shows: the figures of one view.
enum class ReportKind {
    Frequency, Regression, Conjunction, Overdue, Skipping, Chart, Trend, Draws,
    // The Evidence view's three tables.
    Evidence, Numbers, Backtest
};

// sortilex report WHAT [--number N] [--period P] [--date YYYY-MM-DD] [--csv]
struct ReportRequest {
    ReportKind kind = ReportKind::Frequency;
    int number = 1;                   // --number, the tested number 1..49
    int period = 1;                   // --period, 1..5 as the period buttons; 6 (since May 7, 1988) where the view has it
    std::optional<std::string> date;  // --date, a held Saturday; the newest when not given
    bool csv = false;                 // --csv: RFC 4180 CSV instead of aligned text
};

// The words after "report": WHAT and its options (--data-dir is left to the caller: dataDir).
// Refuses an option that the view of WHAT does not use, and values out of range. --help asks
// for the usage.
struct ReportCommand {
    ReportRequest request;
    std::optional<std::string> dataDir;
    bool help = false;
};
base::Result<ReportCommand> ParseReportCommand(const std::vector<std::string>& words);

}  // namespace app
