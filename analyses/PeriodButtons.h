#pragma once

#include "platform/Window.h"

namespace analyses {

// The bottom row of the Frequency and Conjunction analyzers: "4 Years" .. "3 Months" (717..721)
// and "Exit" (1013), all at y 395, 40 high.
void AddPeriodButtonsAndExit(platform::Window& view);

}  // namespace analyses
