#pragma once

#include <memory>
#include <string>
#include <vector>

namespace walk {

// One thing a person does, as the headless script says it and as the real window gets it.
struct Step {
    std::string label;     // what the step does, for messages
    std::string headless;  // the script line
    enum class Kind { Click, Key } kind = Kind::Click;
    int x = 0;             // Click: screen pixel at scale 1
    int y = 0;
    std::string keys;      // Key: the X key name for xdotool
    bool ends = false;     // the program ends with this step
};

// The whole walk, worked out on a headless program in memory so every click lands where the
// button, view or menu is at that moment: every main button and the menu item that opens the
// Evidence view (whose figures the window shows once its thread has them), every button of
// every view, clicks in the Conjunction, Patterns and Data Entry views, a menu command by mouse
// and one by keyboard,
// help dialogs opened and closed, a draw entered and saved, and "Exit Program". Each step is
// checked on that program as it is built (its view opened, its dialog shown); a failed check
// is returned in problems.
struct Walk {
    std::vector<Step> steps;
    std::vector<std::string> problems;
};
Walk BuildWalk(const std::string& clock);

}  // namespace walk
