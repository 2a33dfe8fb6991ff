/*
 * Lays out three buttons edge to edge: 7 + 208 = 215, 215 + 208 = 423, and the last ends at 632.
 */
#include "shell/NumberButtons.h"

#include "resources/CommandIds.h"

namespace shell {

void AddNumberButtonsAndExit(platform::Window& view, const char* downCaption, int exitCommand) {
    view.AddButton(resources::cmNumberDown, downCaption, 7, 395, 208, 40);
    view.AddButton(resources::cmNumberUp, "Number UP", 215, 395, 208, 40);
    view.AddButton(exitCommand, "Exit", 423, 395, 209, 40);
}

}  // namespace shell
