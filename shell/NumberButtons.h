#pragma once

#include "platform/Window.h"

namespace shell {

// The bottom row of the views that test one number: the number down (captioned downCaption),
// the number up, and the view's Exit (exitCommand).
void AddNumberButtonsAndExit(platform::Window& view, const char* downCaption, int exitCommand);

}  // namespace shell
