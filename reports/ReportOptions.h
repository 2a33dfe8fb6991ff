#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/Calendar.h"
#include "base/Result.h"

namespace app {

// What sortilex report shows: the figures of one view.
enum class ReportKind {
    Frequency, Regression, Conjunction, Overdue, Skipping, Chart, Trend, Draws,
    // The Evidence view's tables.
    Evidence, Numbers, Backtest, Pairs, Shape,
    // sortilex check: a ticket against the draws.
    Check
};

// sortilex report WHAT [--game ID] [--number N] [--period P] [--date YYYY-MM-DD]
//                      [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--csv]
// sortilex check N1 ... Nk [--game ID] [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--csv]
struct ReportRequest {
    ReportKind kind = ReportKind::Frequency;
    std::optional<std::string> game;  // --game, the game's id; the 6/49 game when not given
    int number = 1;                   // --number, the tested number 1..N (1..49)
    int period = 1;                   // --period, 1..5 as the period buttons; 6 (every held draw) where the view has it
    std::optional<std::string> date;  // --date, a held draw's date; the newest when not given
    bool csv = false;                 // --csv: RFC 4180 CSV instead of aligned text
    // --from, --to: only the held draws on or after from and on or before to (real days of the
    // calendar, from not after to; neither need be a draw's date).
    std::optional<archive::Date> from;
    std::optional<archive::Date> to;
    std::vector<int> ticket;          // check's numbers as written (BuildReport judges them)
};

// The words after "report": WHAT and its options (--data-dir is left to the caller: dataDir).
// Refuses an option that the view of WHAT does not use, and values out of range: --number out of
// 1..N of a built-in game (1..90 of a game of one's own, which BuildReport checks). --help asks
// for the usage.
struct ReportCommand {
    ReportRequest request;
    std::optional<std::string> dataDir;
    bool help = false;
};
base::Result<ReportCommand> ParseReportCommand(const std::vector<std::string>& words);

// The words after "check": the ticket's numbers (whole numbers, perhaps negative: whether they
// are the game's is BuildReport's to say) and --game, --from, --to, --csv, --data-dir.
base::Result<ReportCommand> ParseCheckCommand(const std::vector<std::string>& words);

// The word that names kind after "report": "frequency", "chart".
std::string_view ReportKindName(ReportKind kind);

}  // namespace app
