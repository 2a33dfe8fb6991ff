#pragma once

namespace archive {

// The look-back periods, p = 1..6: 4 years, 2 years, 1 year, 6 months, 3 months, and all draws
// since May 7, 1988. Index 0 is unused so that the tables read with p directly.
inline constexpr int kPeriodCount = 6;
inline constexpr int periodStartRow[7] = {0, 1, 105, 157, 183, 196, 209};
inline constexpr int periodLength[6] = {0, 208, 104, 52, 26, 13};
inline constexpr int periodHalfLength[6] = {0, 104, 52, 26, 13, 6};

}  // namespace archive
