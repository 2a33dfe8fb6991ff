#pragma once

#include <string_view>

#include "archive/ImportRows.h"
#include "base/Result.h"

namespace archive {

// Reads one line (without its line break) of a text of draws into rows:
// - our own "YYYY-MM-DD n n n n n n", as export writes it, taken as it stands;
// - the published record's "MM/DD/YY n - n - n - n - n - n", with any blanks around the dashes, a
//   four-digit year allowed, perhaps followed by a game label ("LOTTO", "LOTTO DP") or a
//   multiplier ("X2".."X5"). One line may hold several (the record's columns). Rows of other
//   games (dated after the 6/49 game's last draw, or labelled "LOTTO DP") go to otherGames.
// A line with no date and no six dash-joined numbers is page text and adds nothing; on a line
// with either, every date must pair with the six numbers after it. A failure says what is
// wrong with the line (the caller names the place).
base::Status ReadRecordLine(std::string_view line, const Place& place, ImportRows& rows);

}  // namespace archive
