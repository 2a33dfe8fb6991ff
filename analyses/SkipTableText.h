#pragma once

#include <string>

namespace analyses {

// The tested number right-aligned in two characters and two blanks: four characters, so "7"
// after "17" leaves no stray digit.
std::string SkipTestedNumberField(int testedNumber);

// The heading of periods 1..5 (31 characters) or period 6 (25 characters); empty for any other
// period.
std::string SkipPeriodHeading(int selectedPeriod);

}  // namespace analyses
