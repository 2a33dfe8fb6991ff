#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/HeadlessDisplay.h"

namespace app {

class Session;

// The headless script language: one command a line, run against a started session. After each
// command the desktop runs until nothing is pending and every paint is done. The script is the
// input of a headless display, which the screenshots show.
//
//   click X Y | press ID | menu ID | key NAME | ok | state | windows | buttons | menu-items |
//   dialog | trace on|off | screenshot FILE | clock HH:MM:SS.CC | quit
class Automation {
public:
    // What the commands print goes to out.
    Automation(Session& session, std::ostream& out);
    ~Automation();
    Automation(const Automation&) = delete;
    Automation& operator=(const Automation&) = delete;

    // Runs one line (blank lines and # comments do nothing). The reason when it cannot be done.
    std::optional<std::string> Execute(std::string_view line);
    // True once the main window has closed (quit, "Exit Program", Alt+F4 on it).
    bool Ended() const;

    // Runs every line through the program's loop over the headless display; errors go to err
    // as "error: line N: REASON" and end the run with 2. At the end of the script the main window
    // is closed as its system menu would. Returns the exit code.
    int Run(std::istream& script, std::ostream& err);

private:
    class TracePrinter;

    Session& session_;
    std::ostream& out_;
    platform::HeadlessDisplay display_;
    std::unique_ptr<TracePrinter> trace_;
};

// Convenience: a whole script against session.
int RunScript(Session& session, std::istream& script, std::ostream& out, std::ostream& err);

}  // namespace app
