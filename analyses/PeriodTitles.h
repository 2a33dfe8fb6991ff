#pragma once

#include <string_view>

namespace analyses {

// The chart title of a look-back period 1..5 ("Past 4 Years - 208 Draws"); empty for any other
// value, which draws no title.
std::string_view PeriodTitle(int period);

}  // namespace analyses
