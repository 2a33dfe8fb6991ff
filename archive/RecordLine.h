#pragma once

#include <string_view>

#include "archive/Game.h"
#include "archive/ImportRows.h"
#include "base/Result.h"

namespace archive {

// Reads one line (without its line break) of a text of draws into rows:
// - our own "YYYY-MM-DD n n n n n n", as export writes it, taken as it stands, a draw of the
//   file's game: its k numbers, then its extra numbers, with or without a "+" before them;
// - the published record's "MM/DD/YY n - n - n - n - n - n", with any blanks around the dashes, a
//   four-digit year allowed, perhaps followed by a game label ("LOTTO", "LOTTO DP") or a
//   multiplier ("X2".."X5"). One line may hold several (the record's columns). Each row is filed
//   under the record's game: "LOTTO DP" rows under florida-lotto-double-play, the others up to the
//   6/49 game's last draw under florida-lotto-6-49, those after it under florida-lotto.
// A line with no date and no six dash-joined numbers is page text and adds nothing; on a line
// with either, every date must pair with the six numbers after it. A failure says what is
// wrong with the line (the caller names the place).
base::Status ReadRecordLine(std::string_view line, const Place& place, const Game& fileGame, ImportRows& rows);
inline base::Status ReadRecordLine(std::string_view line, const Place& place, ImportRows& rows) {
    return ReadRecordLine(line, place, ClassicGame(), rows);
}

// The game ids of the record's rows after the 6/49 game, and of its Double Play rows.
inline constexpr std::string_view kRecordLottoId = "florida-lotto";
inline constexpr std::string_view kRecordDoublePlayId = "florida-lotto-double-play";

}  // namespace archive
