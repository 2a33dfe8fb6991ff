#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "platform/HeadlessDisplay.h"
#include "platform/Input.h"
#include "platform/Window.h"

namespace app {

class ScriptLines;
class Session;

// The headless script language: one command a line, run against a started session. After each
// command the desktop runs until nothing is pending and every paint is done. The script is run
// by a loop of its own (Run), which presents on a headless display what the screenshots show.
// press, menu, ok and quit reach the desktop as input, as every command that acts does.
//
//   click X Y | press ID | menu ID | open VIEW | key NAME | ok | state | windows | buttons |
//   menu-items | dialog | trace on|off | screenshot FILE | clock HH:MM:SS.CC | drop FILE | quit |
//   move X Y | mouse-down X Y | mouse-up X Y | key-down NAME | key-up NAME | window-moved
//
// An ID is a command's number or its name in resources/CommandIds.h, with or without its "cm"
// (press 1013, press cmExit, press Exit). open VIEW opens a view by its row's name
// (FrequencyAnalyzer, TrendGraph) from the main window, pressing each opener on the way as press
// would.
// drop FILE is a file dropped on the window, as the desktop's drag and drop delivers it.
// Points are in the client area of the top window (the dialog's while one is open), and may lie
// above or left of it (the menu bar, an open popup). key-down Alt and key-up Alt are the Alt key
// itself; key-down of any other key is that key's press, its key-up does nothing.
class Automation {
public:
    // What the commands print goes to out.
    Automation(Session& session, std::ostream& out);
    ~Automation();
    Automation(const Automation&) = delete;
    Automation& operator=(const Automation&) = delete;

    // Runs one line (blank lines and # comments do nothing). The reason when it cannot be done.
    base::Status Execute(std::string_view line);
    // True once the main window has closed (quit, "Exit Program", Alt+F4 on it).
    bool Ended() const;

    // Runs every line, each a turn of the script's loop over the headless display; errors go to err
    // as "error: line N: REASON" and end the run with 2, a line that cannot be read among them.
    // At the end of the script the main window is closed as its close box would; so it is when
    // out can no longer be written, which the caller reports. Returns the exit code.
    int Run(ScriptLines& script, std::ostream& err);
    int Run(std::istream& script, std::ostream& err);

private:
    class TracePrinter;
    struct Line;
    struct Command;

    // The command of this name in the table of commands; null when there is none.
    static const Command* Find(std::string_view name);
    bool DialogOpen() const;
    platform::Window& TopWindow() const;

    // The commands, each with its arguments already counted.
    // The screen point of a command's X Y, or why there is none.
    base::Result<platform::Point> ScreenPoint(const Line& line, std::string_view command) const;
    base::Status Click(const Line& line);
    base::Status Pointer(const Line& line);  // move, mouse-down, mouse-up
    base::Status KeyDown(const Line& line);
    base::Status KeyUp(const Line& line);
    base::Status WindowMoved(const Line& line);
    base::Status Press(const Line& line);
    base::Status Menu(const Line& line);
    base::Status Open(const Line& line);
    base::Status GameCommand(const Line& line);
    base::Status KeyCommand(const Line& line);
    base::Status Ok(const Line& line);
    base::Status State(const Line& line);
    base::Status WindowList(const Line& line);
    base::Status ButtonList(const Line& line);
    base::Status MenuItems(const Line& line);
    base::Status DialogText(const Line& line);
    base::Status Trace(const Line& line);
    base::Status Screenshot(const Line& line);
    base::Status ClockCommand(const Line& line);
    base::Status Drop(const Line& line);
    base::Status Quit(const Line& line);

    // Delivers every event of input to the session; false when there is none.
    bool Send(const std::vector<platform::InputEvent>& input);
    // Ends an open dialog and closes the main window, as its close box would.
    void CloseProgram();

    Session& session_;
    std::ostream& out_;
    platform::HeadlessDisplay display_;
    std::unique_ptr<TracePrinter> trace_;
};

// Convenience: a whole script against session.
int RunScript(Session& session, ScriptLines& script, std::ostream& out, std::ostream& err);
int RunScript(Session& session, std::istream& script, std::ostream& out, std::ostream& err);

}  // namespace app
