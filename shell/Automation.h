#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace shell {

class Program;

// The headless script language: one command a line, run against a started program. After each
// command the desktop runs until nothing is pending and every paint is done.
//
//   click X Y | press ID | menu ID | key NAME | ok | state | windows | buttons | menu-items |
//   dialog | trace on|off | screenshot FILE | clock HH:MM:SS.CC | quit
class Automation {
public:
    // What the commands print goes to out.
    Automation(Program& program, std::ostream& out);
    ~Automation();
    Automation(const Automation&) = delete;
    Automation& operator=(const Automation&) = delete;

    // Runs one line (blank lines and # comments do nothing). The reason when it cannot be done.
    std::optional<std::string> Execute(std::string_view line);
    // True once the main window has closed (quit, "Exit Program", Alt+F4 on it).
    bool Ended() const;

    // Runs every line; errors go to err as "error: line N: REASON" and end the run with 2. At
    // the end of the script the main window is closed as its system menu would. Returns the exit code.
    int Run(std::istream& script, std::ostream& err);

private:
    class TracePrinter;

    Program& program_;
    std::ostream& out_;
    std::unique_ptr<TracePrinter> trace_;
};

// Convenience: a whole script against program.
int RunScript(Program& program, std::istream& script, std::ostream& out, std::ostream& err);

}  // namespace shell
