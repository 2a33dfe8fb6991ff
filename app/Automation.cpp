/*
 * Turns lines of text into user input on the desktop and prints what the program then shows.
 * Execute splits a line into words, checks them and acts, in most input commands on the open
 * dialog if there is one and else on the top window. Run makes a script the input source of the
 * headless display, so that app::Run pulls one line per turn. A command that succeeds ends by
 * settling the session, so the next line finds the desktop at rest. Trace lines and command output
 * share one stream, in the order they arise.
 */
#include "app/Automation.h"

#include <charconv>
#include <istream>
#include <ostream>
#include <vector>

#include "app/Session.h"
#include "platform/Desktop.h"
#include "platform/Font.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"

namespace app {

namespace {

using platform::Desktop;
using platform::InputEvent;
using platform::Key;
using platform::KeyPress;

// Splits at blanks and tabs, runs of them counting as one. The words are views into line, so they
// last no longer than its text, and the screenshot command relies on their position in it.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
        std::size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
        // Blanks at the end of the line leave an empty stretch here, which is no word.
        if (end > at) words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

// The whole word must be the number: "12x", "+5", an empty word and a value too large for int all
// give nullopt, while "-5" is accepted.
std::optional<int> ParseInt(std::string_view word) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
    return value;
}

// Wraps text in quotes and puts a backslash before each quote inside it, so that a caption with
// blanks reads as one field.
std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

KeyPress Press(Key key, bool shift = false, bool alt = false, char character = 0) {
    KeyPress press;
    press.key = key;
    press.shift = shift;
    press.alt = alt;
    press.character = character;
    return press;
}

InputEvent Event(InputEvent::Kind kind, platform::Point at, KeyPress key = {}) {
    InputEvent event;
    event.kind = kind;
    event.at = at;
    event.key = key;
    return event;
}

// Names must match exactly, case included. Any other single character from '!' to '~' is a
// character key; the blank needs its name "space", because a blank only separates words.
std::optional<KeyPress> ParseKey(std::string_view name) {
    static const struct {
        std::string_view name;
        KeyPress key;
    } kNamed[] = {
        {"Tab", Press(Key::Tab)},
        {"Shift+Tab", Press(Key::Tab, true)},
        {"Return", Press(Key::Return)},
        {"space", Press(Key::Space)},
        {"Escape", Press(Key::Escape)},
        {"Alt+F4", Press(Key::F4, false, true)},
        {"F10", Press(Key::F10)},
        {"Up", Press(Key::Up)},
        {"Down", Press(Key::Down)},
        {"Left", Press(Key::Left)},
        {"Right", Press(Key::Right)},
    };
    for (const auto& named : kNamed) {
        if (named.name == name) return named.key;
    }
    if (name.size() == 1 && name[0] > ' ' && name[0] < 127) return Press(Key::Character, false, false, name[0]);
    return std::nullopt;
}

// Prints depth first: a popup's items stand between its "popup" line and the matching "end", so
// nested menus can be read back without indentation.
void PrintMenu(std::ostream& out, const platform::Menu& menu) {
    for (const platform::Menu::Item& item : menu.Items()) {
        if (item.popup) {
            out << "popup " << Quoted(item.text) << '\n';
            PrintMenu(out, *item.popup);
            out << "end\n";
        } else {
            out << item.command << (item.enabled ? " enabled " : " grey ") << Quoted(item.text) << '\n';
        }
    }
}

void PrintRect(std::ostream& out, const platform::Rect& r) {
    out << r.left << ' ' << r.top << ' ' << r.Width() << ' ' << r.Height();
}

}  // namespace

// Prints each primitive as it is drawn.
class Automation::TracePrinter : public platform::DrawRecorder {
public:
    explicit TracePrinter(std::ostream& out) : out_(out) {}
    // Written at once and not collected, so the primitives appear before whatever the same command
    // prints after drawing them.
    void Record(const platform::DrawCommand& command) override { out_ << platform::FormatTrace(command) << '\n'; }

private:
    std::ostream& out_;
};

Automation::Automation(Session& session, std::ostream& out) : session_(session), out_(out) {}

// The desktop belongs to the session and would keep a pointer to the destroyed printer. A recorder
// that someone else has set since is left in place.
Automation::~Automation() {
    if (trace_ && session_.desktop().Recorder() == trace_.get()) session_.desktop().SetRecorder(nullptr);
}

bool Automation::Ended() const {
    return session_.Ended();
}

// Checks come before actions in each branch, and a failure returns its reason at once, without the
// settling and flushing at the end.
std::optional<std::string> Automation::Execute(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    const std::vector<std::string_view> words = Words(line);
    if (words.empty() || words[0].front() == '#') return std::nullopt;
    // Comes after the test for blank lines and comments, which are therefore still accepted once
    // the program has ended.
    if (Ended()) return "the program has ended";

    Desktop& desktop = session_.desktop();
    shell::Program& program = session_.program();
    const std::string_view command = words[0];
    const std::size_t arguments = words.size() - 1;
    // Gives the usage text unless the number of words after the command is exactly count, so the
    // branches can index words[1] and words[2] after it.
    const auto expect = [&](std::size_t count, const char* usage) -> std::optional<std::string> {
        if (arguments == count) return std::nullopt;
        return std::string("usage: ") + usage;
    };
    // Both are read once, before the command acts; a command that opens or closes something must
    // not rely on them afterwards.
    platform::Window* top = desktop.TopWindow();
    const bool dialogOpen = desktop.HasDialog();

    if (command == "click") {
        if (auto bad = expect(2, "click X Y")) return bad;
        const auto x = ParseInt(words[1]);
        const auto y = ParseInt(words[2]);
        if (!x || !y) return "click needs two whole numbers";
        // X and Y count from the client area's corner: with that corner at (100, 50), "click 20
        // 30" lands on screen point (120, 80).
        const platform::Rect client = dialogOpen ? desktop.DialogClientScreenRect() : top->ClientScreenRect();
        const platform::Point at{client.left + *x, client.top + *y};
        // Only the screen limits the point. One outside the client area, negative offsets
        // included, is still delivered at its place on the screen.
        if (!desktop.Screen().Bounds().Contains(at)) return "the point lies outside the screen";
        session_.Deliver(Event(InputEvent::Kind::MouseDown, at));
        session_.Deliver(Event(InputEvent::Kind::MouseUp, at));
    } else if (command == "press") {
        if (auto bad = expect(1, "press ID")) return bad;
        const auto id = ParseInt(words[1]);
        if (!id) return "press needs a button id";
        if (dialogOpen) {
            // While a dialog is open, 1 is the only id accepted and does the same as "ok"; the
            // buttons of the window beneath cannot be pressed.
            if (*id != 1) return "the dialog has no button " + std::string(words[1]);
            desktop.EndDialog();
        } else {
            platform::Button* button = top->FindButton(*id);
            if (button == nullptr) return "\"" + top->Caption() + "\" has no button " + std::string(words[1]);
            desktop.PressButton(*button);
        }
    } else if (command == "menu") {
        if (auto bad = expect(1, "menu ID")) return bad;
        const auto id = ParseInt(words[1]);
        if (!id) return "menu needs a command number";
        if (dialogOpen) return "a dialog is open";
        platform::Menu* menu = top->GetMenu();
        // The tests run from missing item to grey item to a refusal by the desktop, so that each
        // case gets its own reason.
        if (menu == nullptr || !menu->HasCommand(*id)) {
            return "the menu of \"" + top->Caption() + "\" has no item " + std::string(words[1]);
        }
        if (!menu->IsEnabled(*id)) return "menu item " + std::string(words[1]) + " is grey";
        if (!desktop.ChooseMenuCommand(*top, *id)) return "menu item " + std::string(words[1]) + " cannot be chosen";
    } else if (command == "key") {
        if (auto bad = expect(1, "key NAME")) return bad;
        const auto key = ParseKey(words[1]);
        if (!key) return "unknown key " + std::string(words[1]);
        // A key carries no position and is delivered whether or not a dialog is open.
        session_.Deliver(Event(InputEvent::Kind::Key, {}, *key));
    } else if (command == "ok") {
        if (auto bad = expect(0, "ok")) return bad;
        if (!dialogOpen) return "no dialog is open";
        desktop.EndDialog();
    } else if (command == "state") {
        if (auto bad = expect(0, "state")) return bad;
        const shell::ViewState& s = program.state();
        out_ << "activeView=" << s.activeView << " testedNumber=" << s.testedNumber
             << " selectedPeriod=" << s.selectedPeriod << " cursorDraw=" << s.cursorDraw
             << " cursorLimit=" << s.cursorLimit << " entryRow=" << s.entryRow
             << " entryDrawTotal=" << s.entryDrawTotal << " drawTotal=" << s.drawTotal
             << " archiveDrawCount=" << program.archive().archiveDrawCount() << " randomSet=";
        // The conversion to int makes each element print as a number even if its type is a
        // character type; the comma goes before every element but the first, as in "3,17,42".
        for (std::size_t i = 0; i < s.randomSet.size(); ++i) out_ << (i ? "," : "") << int{s.randomSet[i]};
        out_ << '\n';
    } else if (command == "windows") {
        if (auto bad = expect(0, "windows")) return bad;
        for (const platform::Window* w : desktop.Windows()) {
            out_ << Quoted(w->Caption()) << ' ';
            PrintRect(out_, w->ScreenRect());
            out_ << '\n';
        }
        // The open dialog is printed after the windows, in the same form of caption, left, top,
        // width and height.
        if (dialogOpen) {
            out_ << Quoted(desktop.ActiveDialog()->caption) << ' ';
            PrintRect(out_, desktop.DialogScreenRect());
            out_ << '\n';
        }
    } else if (command == "buttons") {
        if (auto bad = expect(0, "buttons")) return bad;
        if (dialogOpen) {
            for (const platform::DialogControl& c : desktop.ActiveDialog()->controls) {
                if (c.kind != platform::DialogControl::Kind::Button) continue;
                // A dialog template measures in dialog units; converted to pixels, the positions
                // can be used with "click" just like those of a window's buttons.
                out_ << c.id << ' ' << platform::DialogUnitsToPixelsX(c.x) << ' '
                     << platform::DialogUnitsToPixelsY(c.y) << ' ' << platform::DialogUnitsToPixelsX(c.width)
                     << ' ' << platform::DialogUnitsToPixelsY(c.height) << ' ' << Quoted(c.text) << '\n';
            }
        } else {
            for (const auto& button : top->Buttons()) {
                out_ << button->Id() << ' ';
                PrintRect(out_, button->ClientRect());
                out_ << ' ' << Quoted(button->Caption()) << '\n';
            }
        }
    } else if (command == "menu-items") {
        if (auto bad = expect(0, "menu-items")) return bad;
        if (dialogOpen) return "a dialog is open";
        if (top->GetMenu() == nullptr) return "\"" + top->Caption() + "\" has no menu";
        PrintMenu(out_, *top->GetMenu());
    } else if (command == "dialog") {
        if (auto bad = expect(0, "dialog")) return bad;
        if (!dialogOpen) return "no dialog is open";
        const platform::DialogTemplate& dialog = *desktop.ActiveDialog();
        out_ << Quoted(dialog.caption) << '\n';
        for (const platform::DialogControl& c : dialog.controls) {
            if (c.kind == platform::DialogControl::Kind::Text || c.kind == platform::DialogControl::Kind::CenteredText) {
                out_ << Quoted(c.text) << '\n';
            }
        }
    } else if (command == "trace") {
        if (auto bad = expect(1, "trace on|off")) return bad;
        if (words[1] == "on") {
            // The printer is made on the first "trace on" and kept, so switching off only detaches
            // it and switching on again uses the same one.
            if (!trace_) trace_ = std::make_unique<TracePrinter>(out_);
            desktop.SetRecorder(trace_.get());
        } else if (words[1] == "off") {
            // The comparison keeps "trace off" from removing a recorder that is not this object's
            // own.
            if (desktop.Recorder() == trace_.get()) desktop.SetRecorder(nullptr);
        } else {
            return "usage: trace on|off";
        }
    } else if (command == "screenshot") {
        if (arguments == 0) return "usage: screenshot FILE";
        // The file name is the rest of the line, blanks included.
        const std::string file(line.substr(static_cast<std::size_t>(words[1].data() - line.data())));
        // Pending paints must be done before the picture is taken; the settling at the end of the
        // method would come too late for it.
        session_.Settle();
        display_.Present(desktop.Screen());
        const std::string failure = platform::WritePng(display_.Shown(), file);
        if (!failure.empty()) return "cannot write " + file + ": " + failure;
    } else if (command == "clock") {
        if (auto bad = expect(1, "clock HH:MM:SS.CC")) return bad;
        const auto reading = shell::ParseTimeOfDay(words[1]);
        if (!reading) return "not a time of day HH:MM:SS.CC: " + std::string(words[1]);
        program.clock().Fix(*reading);
    } else if (command == "quit") {
        if (auto bad = expect(0, "quit")) return bad;
        // An open dialog is ended first, so the close request does not reach the main window while
        // one is still up. Run closes the program in the same order.
        if (dialogOpen) desktop.EndDialog();
        program.mainWindow()->OnCloseRequest();
    } else {
        return "unknown command " + std::string(command);
    }
    // Reached only by commands that succeeded; the flush lets a reader of the stream see the full
    // answer before the next line runs.
    session_.Settle();
    out_.flush();
    return std::nullopt;
}

int Automation::Run(std::istream& script, std::ostream& err) {
    int number = 0;
    std::optional<std::string> failure;
    // Each line is one turn of the loop; its work is done by the time the loop sees it.
    display_.SetInput([&]() -> std::optional<InputEvent> {
        std::string line;
        if (!std::getline(script, line)) return std::nullopt;
        // Blank lines and comments count too, so the number in an error message is the line's
        // place in the script.
        ++number;
        failure = Execute(line);
        // An empty result offers the loop no further input, both here and at the end of the
        // script; failure tells the two apart afterwards.
        if (failure) return std::nullopt;
        return InputEvent{};
    });
    app::Run(session_, display_);
    // The input function refers to this call's local variables, while display_ lives on, so it
    // must be removed before returning.
    display_.SetInput(nullptr);
    if (failure) {
        // Flushed first so that the output of the lines before the failing one is out before the
        // error. The main window is not closed on this path.
        out_.flush();
        err << "error: line " << number << ": " << *failure << '\n';
        return 2;
    }
    // A script that ended the program itself, with "quit" for example, has nothing left to close.
    if (!Ended()) {
        Desktop& desktop = session_.desktop();
        if (desktop.HasDialog()) desktop.EndDialog();
        session_.mainWindow()->OnCloseRequest();
        session_.Settle();
    }
    out_.flush();
    return 0;
}

int RunScript(Session& session, std::istream& script, std::ostream& out, std::ostream& err) {
    Automation automation(session, out);
    return automation.Run(script, err);
}

}  // namespace app
