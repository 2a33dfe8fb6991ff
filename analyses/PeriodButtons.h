#pragma once

#include "platform/Window.h"

namespace analyses {

// The bottom row of the Frequency and Conjunction analyzers: "4 Years" .. "3 Months" and
// "Exit".
void AddPeriodButtonsAndExit(platform::Window& view);

}  // namespace analyses
