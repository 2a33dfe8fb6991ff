#include "script/Automation.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <vector>

#include "archive/Game.h"
#include "script/ScriptLines.h"
#include "session/Session.h"
#include "base/WholeNumber.h"
#include "base/Words.h"
#include "platform/Desktop.h"
#include "platform/Font.h"
#include "resources/CommandIds.h"
#include "resources/CommandNames.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"
#include "shell/ViewRow.h"

namespace app {

namespace {

using platform::Desktop;
using platform::InputEvent;
using platform::Key;
using platform::KeyPress;
using platform::Quoted;

// True when word is a whole number, however long ("-" before it for one below zero).
bool IsWholeNumber(std::string_view word) {
    if (word.starts_with('-')) word.remove_prefix(1);
    return !word.empty() && word.find_first_not_of("0123456789") == std::string_view::npos;
}

// A button or menu command by its number or by its name in the id table ("cmExit" or "Exit").
std::optional<int> CommandId(std::string_view word) {
    if (IsWholeNumber(word)) return base::ParseWholeNumber(word);
    return resources::CommandByName(word);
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
        {"BackSpace", Press(Key::Backspace)},
    };
    for (const auto& named : kNamed) {
        if (named.name == name) return named.key;
    }
    if (name.size() == 1 && name[0] > ' ' && name[0] < 127) return Press(Key::Character, false, false, name[0]);
    return std::nullopt;
}

void PrintMenu(std::ostream& out, const platform::Menu& menu) {
    for (const platform::Menu::Item& item : menu.Items()) {
        if (item.popup) {
            out << "popup " << Quoted(item.text) << '\n';
            PrintMenu(out, *item.popup);
            out << "end\n";
        } else {
            out << item.command << (item.enabled ? " enabled " : " grey ") << (item.checked ? "checked " : "")
                << Quoted(item.text) << '\n';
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
    void Record(const platform::DrawCommand& command) override { out_ << platform::FormatTrace(command) << '\n'; }

private:
    std::ostream& out_;
};

Automation::Automation(Session& session, std::ostream& out) : session_(session), out_(out) {}

Automation::~Automation() {
    if (trace_ && session_.desktop().Recorder() == trace_.get()) session_.desktop().SetRecorder(nullptr);
}

bool Automation::Ended() const {
    return session_.Ended();
}

// One line split into its command and arguments; rest is the line from the first argument on.
struct Automation::Line {
    std::string_view command;
    std::vector<std::string_view> arguments;
    std::string_view rest;
};

namespace {

// How many words a command takes after its name.
enum class Shape { None, One, Two, AtLeastOne };

bool Fits(Shape shape, std::size_t count) {
    switch (shape) {
        case Shape::None: return count == 0;
        case Shape::One: return count == 1;
        case Shape::Two: return count == 2;
        case Shape::AtLeastOne: return count >= 1;
    }
    return false;
}

}  // namespace

struct Automation::Command {
    std::string_view name;
    Shape shape;
    const char* usage;
    base::Status (Automation::*run)(const Line& line);
};

const Automation::Command* Automation::Find(std::string_view name) {
    static const Command kCommands[] = {
        {"click", Shape::Two, "click X Y", &Automation::Click},
        {"move", Shape::Two, "move X Y", &Automation::Pointer},
        {"mouse-down", Shape::Two, "mouse-down X Y", &Automation::Pointer},
        {"mouse-up", Shape::Two, "mouse-up X Y", &Automation::Pointer},
        {"key-down", Shape::One, "key-down NAME", &Automation::KeyDown},
        {"key-up", Shape::One, "key-up NAME", &Automation::KeyUp},
        {"window-moved", Shape::None, "window-moved", &Automation::WindowMoved},
        {"press", Shape::One, "press ID", &Automation::Press},
        {"menu", Shape::One, "menu ID", &Automation::Menu},
        {"game", Shape::One, "game ID", &Automation::GameCommand},
        {"open", Shape::One, "open VIEW", &Automation::Open},
        {"key", Shape::One, "key NAME", &Automation::KeyCommand},
        {"ok", Shape::None, "ok", &Automation::Ok},
        {"state", Shape::None, "state", &Automation::State},
        {"windows", Shape::None, "windows", &Automation::WindowList},
        {"buttons", Shape::None, "buttons", &Automation::ButtonList},
        {"menu-items", Shape::None, "menu-items", &Automation::MenuItems},
        {"dialog", Shape::None, "dialog", &Automation::DialogText},
        {"trace", Shape::One, "trace on|off", &Automation::Trace},
        // The file name is the rest of the line, blanks included.
        {"screenshot", Shape::AtLeastOne, "screenshot FILE", &Automation::Screenshot},
        {"clock", Shape::One, "clock HH:MM:SS.CC", &Automation::ClockCommand},
        // The file name is the rest of the line, blanks included.
        {"drop", Shape::AtLeastOne, "drop FILE", &Automation::Drop},
        {"quit", Shape::None, "quit", &Automation::Quit},
    };
    for (const Command& command : kCommands) {
        if (command.name == name) return &command;
    }
    return nullptr;
}

base::Status Automation::Execute(std::string_view text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    std::vector<std::string_view> words = base::SplitBlanks(text);
    if (words.empty() || words[0].front() == '#') return {};
    session_.PaintFromNowOn();
    if (Ended()) return base::Status::Failure("the program has ended");

    const Command* command = Find(words[0]);
    if (command == nullptr) return base::Status::Failure("unknown command " + std::string(words[0]));
    Line line;
    line.command = words[0];
    line.arguments.assign(words.begin() + 1, words.end());
    if (!Fits(command->shape, line.arguments.size())) return base::Status::Failure(std::string("usage: ") + command->usage);
    if (!line.arguments.empty()) line.rest = text.substr(static_cast<std::size_t>(line.arguments[0].data() - text.data()));

    base::Status done = (this->*command->run)(line);
    if (!done.Ok()) return done;
    // A line's work is done before the next line: the Evidence view's figures too.
    session_.FinishWork();
    out_.flush();
    return {};
}

bool Automation::DialogOpen() const {
    return session_.desktop().HasDialog();
}

platform::Window& Automation::TopWindow() const {
    return *session_.desktop().TopWindow();
}

base::Result<platform::Point> Automation::ScreenPoint(const Line& line, std::string_view command) const {
    using Located = base::Result<platform::Point>;
    if (!IsWholeNumber(line.arguments[0]) || !IsWholeNumber(line.arguments[1])) {
        return Located::Failure(std::string(command) + " needs two whole numbers");
    }
    // A point of the client area lies on the screen: no farther from its origin than the screen
    // is wide or high. Checked before the origin is added, which a number near the limits of an
    // int would overflow; one too long for an int lies outside as well.
    const Desktop& desktop = session_.desktop();
    const platform::Rect screen = desktop.Screen().Bounds();
    const auto x = base::ParseWholeNumber(line.arguments[0]);
    const auto y = base::ParseWholeNumber(line.arguments[1]);
    if (!x || !y || *x < -screen.Width() || *x > screen.Width() || *y < -screen.Height() || *y > screen.Height()) {
        return Located::Failure("the point lies outside the screen");
    }
    const platform::Rect client = DialogOpen() ? desktop.DialogClientScreenRect() : TopWindow().ClientScreenRect();
    const platform::Point at{client.left + *x, client.top + *y};
    if (!screen.Contains(at)) return base::Result<platform::Point>::Failure("the point lies outside the screen");
    return at;
}

base::Status Automation::Click(const Line& line) {
    const base::Result<platform::Point> at = ScreenPoint(line, "click");
    if (!at.Ok()) return base::Status::Failure(at.Error());
    session_.Deliver(Event(InputEvent::Kind::MouseDown, *at));
    session_.Deliver(Event(InputEvent::Kind::MouseUp, *at));
    return {};
}

base::Status Automation::Pointer(const Line& line) {
    const std::string_view command = line.command;
    const base::Result<platform::Point> at = ScreenPoint(line, command);
    if (!at.Ok()) return base::Status::Failure(at.Error());
    const InputEvent::Kind kind = command == "move"         ? InputEvent::Kind::MouseMove
                                  : command == "mouse-down" ? InputEvent::Kind::MouseDown
                                                            : InputEvent::Kind::MouseUp;
    session_.Deliver(Event(kind, *at));
    return {};
}

base::Status Automation::KeyDown(const Line& line) {
    if (line.arguments[0] == "Alt") {
        session_.Deliver(Event(InputEvent::Kind::AltDown, {}));
        return {};
    }
    return KeyCommand(line);  // the program acts on the press of every other key
}

base::Status Automation::KeyUp(const Line& line) {
    if (line.arguments[0] == "Alt") {
        session_.Deliver(Event(InputEvent::Kind::AltUp, {}));
        return {};
    }
    if (!ParseKey(line.arguments[0])) return base::Status::Failure("unknown key " + std::string(line.arguments[0]));
    return {};
}

base::Status Automation::WindowMoved(const Line&) {
    session_.Deliver(Event(InputEvent::Kind::WindowMoved, {}));
    return {};
}

// Pressing a button, choosing a menu item and ending a dialog reach the desktop as the input a
// person would give (Desktop::InputToPress, InputToChoose, InputToEndDialog): a click at the
// button's centre, the menu's keys, the Return key. Where input cannot reach a control (a button
// under another) the command fails and says so. The one path around input is
// Desktop::SendCommand, for a view's opener that no button of its parent gives (open, below).
bool Automation::Send(const std::vector<InputEvent>& input) {
    for (const InputEvent& event : input) session_.Deliver(event);
    return !input.empty();
}

base::Status Automation::Press(const Line& line) {
    const std::string_view word = line.arguments[0];
    const auto id = CommandId(word);
    if (!id) return base::Status::Failure("press needs a button id");
    Desktop& desktop = session_.desktop();
    if (DialogOpen()) {
        // Its one button, OK.
        if (*id != 1) return base::Status::Failure("the dialog has no button " + std::string(word));
        Send(desktop.InputToEndDialog());
        return {};
    }
    platform::Button* button = TopWindow().FindButton(*id);
    if (button == nullptr) {
        return base::Status::Failure("\"" + TopWindow().Caption() + "\" has no button " + std::string(word));
    }
    if (!Send(desktop.InputToPress(*button))) {
        return base::Status::Failure("the pointer cannot reach button " + std::string(word) + " of \"" +
                                     TopWindow().Caption() + "\"");
    }
    return {};
}

base::Status Automation::Menu(const Line& line) {
    const std::string_view word = line.arguments[0];
    const auto id = CommandId(word);
    if (!id) return base::Status::Failure("menu needs a command number");
    if (DialogOpen()) return base::Status::Failure("a dialog is open");
    platform::Window& top = TopWindow();
    platform::Menu* menu = top.GetMenu();
    if (menu == nullptr || !menu->HasCommand(*id)) {
        return base::Status::Failure("the menu of \"" + top.Caption() + "\" has no item " + std::string(word));
    }
    if (!menu->IsEnabled(*id)) return base::Status::Failure("menu item " + std::string(word) + " is grey");
    if (!Send(session_.desktop().InputToChoose(top, *id))) {
        return base::Status::Failure("menu item " + std::string(word) + " cannot be chosen");
    }
    return {};
}

// The game's item of the main window's Game menu, chosen as menu chooses it.
base::Status Automation::GameCommand(const Line& line) {
    const std::string id(line.arguments[0]);
    const archive::GameShelf& games = session_.program().games();
    if (base::Status may = games.MayShow(id); !may) return may;
    const auto at = std::find_if(games.Games().begin(), games.Games().end(),
                                 [&id](const archive::Game& game) { return game.id == id; });
    if (session_.program().game().id == id) return {};
    if (DialogOpen()) return base::Status::Failure("a dialog is open");
    if (session_.program().state().activeView != shell::kMainWindowOnly)
        return base::Status::Failure("the game is chosen in the main window; Exit first");
    const std::string command = std::to_string(resources::GameCommand(static_cast<int>(at - games.Games().begin())));
    return Menu(Line{"menu", {command}, command});
}

base::Status Automation::Open(const Line& line) {
    const std::string name(line.arguments[0]);
    const shell::ViewTable views = session_.program().views();
    const shell::ViewRow* view = shell::FindRow(views, line.arguments[0]);
    if (view == nullptr || view->level == shell::ViewLevel::Main) {
        return base::Status::Failure("no view is named " + name);
    }
    if (DialogOpen()) return base::Status::Failure("a dialog is open");
    if (session_.program().state().activeView != shell::kMainWindowOnly) {
        return base::Status::Failure("open starts from the main window, and \"" + TopWindow().Caption() + "\" is open");
    }
    // The views from the main window up to this one, each opened by its opener in the one before.
    std::vector<const shell::ViewRow*> path;
    for (const shell::ViewRow* at = view; at != nullptr && at->level != shell::ViewLevel::Main;
         at = shell::FindRow(views, at->parent)) {
        path.insert(path.begin(), at);
    }
    for (const shell::ViewRow* step : path) {
        // Pressed as `press` presses it, or chosen from the menu as `menu` chooses it; an opener
        // that neither gives, which no input can give, is sent as the command (the one path
        // around input).
        platform::Window& top = TopWindow();
        const std::string id = std::to_string(step->opener);
        if (top.FindButton(step->opener) != nullptr) {
            if (base::Status pressed = Press(Line{"press", {id}, id}); !pressed.Ok()) return pressed;
        } else if (top.GetMenu() != nullptr && top.GetMenu()->HasCommand(step->opener)) {
            if (base::Status chosen = Menu(Line{"menu", {id}, id}); !chosen.Ok()) return chosen;
        } else {
            session_.desktop().SendCommand(top, step->opener);
        }
        session_.Settle();
        if (session_.program().state().activeView != step->code) {
            return base::Status::Failure("\"" + top.Caption() + "\" did not open " + std::string(step->name));
        }
    }
    return {};
}

base::Status Automation::KeyCommand(const Line& line) {
    const auto key = ParseKey(line.arguments[0]);
    if (!key) return base::Status::Failure("unknown key " + std::string(line.arguments[0]));
    session_.Deliver(Event(InputEvent::Kind::Key, {}, *key));
    return {};
}

base::Status Automation::Ok(const Line&) {
    if (!DialogOpen()) return base::Status::Failure("no dialog is open");
    Send(session_.desktop().InputToEndDialog());
    return {};
}

base::Status Automation::State(const Line&) {
    const shell::Program& program = session_.program();
    const shell::ViewState& s = program.state();
    // The draws of the game shown: the 6/49 archive's counts, or those the other game holds (its
    // id then ends the line).
    const bool classic = archive::IsClassicGame(program.game());
    const int drawTotal = classic ? s.drawTotal : program.gameDraws().size();
    const int drawCount = classic ? program.archive().archiveDrawCount() : program.gameDraws().size();
    out_ << "activeView=" << s.activeView << " testedNumber=" << s.testedNumber << " selectedPeriod=" << s.selectedPeriod
         << " cursorDraw=" << s.cursorDraw << " cursorLimit=" << s.cursorLimit << " entryRow=" << s.entryRow
         << " entryDrawTotal=" << s.entryDrawTotal << " drawTotal=" << drawTotal << " archiveDrawCount=" << drawCount
         << " randomSet=";
    for (std::size_t i = 0; i < s.randomSet.size(); ++i) out_ << (i ? "," : "") << int{s.randomSet[i]};
    if (!classic) out_ << " game=" << program.game().id;
    out_ << '\n';
    return {};
}

base::Status Automation::WindowList(const Line&) {
    const Desktop& desktop = session_.desktop();
    for (const platform::Window* w : desktop.Windows()) {
        out_ << Quoted(w->Caption()) << ' ';
        PrintRect(out_, w->ScreenRect());
        out_ << '\n';
    }
    if (DialogOpen()) {
        out_ << Quoted(desktop.ActiveDialog()->caption) << ' ';
        PrintRect(out_, desktop.DialogScreenRect());
        out_ << '\n';
    }
    return {};
}

base::Status Automation::ButtonList(const Line&) {
    if (DialogOpen()) {
        for (const platform::DialogControl& c : session_.desktop().ActiveDialog()->controls) {
            if (c.kind != platform::DialogControl::Kind::Button) continue;
            out_ << c.id << ' ' << platform::DialogUnitsToPixelsX(c.x) << ' ' << platform::DialogUnitsToPixelsY(c.y)
                 << ' ' << platform::DialogUnitsToPixelsX(c.width) << ' ' << platform::DialogUnitsToPixelsY(c.height)
                 << ' ' << Quoted(c.text) << '\n';
        }
        return {};
    }
    for (const auto& button : TopWindow().Buttons()) {
        out_ << button->Id() << ' ';
        PrintRect(out_, button->ClientRect());
        out_ << ' ' << Quoted(button->Caption()) << '\n';
    }
    return {};
}

base::Status Automation::MenuItems(const Line&) {
    if (DialogOpen()) return base::Status::Failure("a dialog is open");
    platform::Window& top = TopWindow();
    if (top.GetMenu() == nullptr) return base::Status::Failure("\"" + top.Caption() + "\" has no menu");
    PrintMenu(out_, *top.GetMenu());
    return {};
}

base::Status Automation::DialogText(const Line&) {
    if (!DialogOpen()) return base::Status::Failure("no dialog is open");
    const platform::DialogTemplate& dialog = *session_.desktop().ActiveDialog();
    out_ << Quoted(dialog.caption) << '\n';
    for (const platform::DialogControl& c : dialog.controls) {
        if (c.kind == platform::DialogControl::Kind::Text || c.kind == platform::DialogControl::Kind::CenteredText) {
            out_ << Quoted(c.text) << '\n';
        }
    }
    return {};
}

base::Status Automation::Trace(const Line& line) {
    Desktop& desktop = session_.desktop();
    if (line.arguments[0] == "on") {
        if (!trace_) trace_ = std::make_unique<TracePrinter>(out_);
        desktop.SetRecorder(trace_.get());
    } else if (line.arguments[0] == "off") {
        if (desktop.Recorder() == trace_.get()) desktop.SetRecorder(nullptr);
    } else {
        return base::Status::Failure("usage: trace on|off");
    }
    return {};
}

base::Status Automation::Screenshot(const Line& line) {
    const std::string file(line.rest);
    session_.Settle();
    // The picture is read from the screen itself; what the desktop painted is left for the
    // display that shows it.
    const platform::Bitmap& screen = session_.desktop().Screen();
    display_.Present(screen, platform::Region(screen.Bounds()));
    // The message already says "cannot write FILE: " and why.
    return platform::WritePng(display_.Shown(), file);
}

base::Status Automation::ClockCommand(const Line& line) {
    const auto reading = generator::ParseTimeOfDay(line.arguments[0]);
    if (!reading) return base::Status::Failure("not a time of day HH:MM:SS.CC: " + std::string(line.arguments[0]));
    session_.clock().Fix(*reading);
    return {};
}

base::Status Automation::Drop(const Line& line) {
    InputEvent event;
    event.kind = InputEvent::Kind::DropFile;
    event.file = std::string(line.rest);
    session_.Deliver(event);
    return {};
}

base::Status Automation::Quit(const Line&) {
    CloseProgram();
    return {};
}

void Automation::CloseProgram() {
    Send(session_.desktop().InputToEndDialog());
    session_.Deliver(Event(InputEvent::Kind::Quit, {}));  // the window's close box
}

int Automation::Run(std::istream& script, std::ostream& err) {
    ScriptLines lines(std::make_unique<StreamInput>(script), "the script");
    return Run(lines, err);
}

int Automation::Run(ScriptLines& script, std::ostream& err) {
    int number = 0;
    base::Status failure;
    // The script's own loop, each line one turn: the line read and carried out (input handed to
    // the session, or a question answered), the session settled, the screen presented. The run
    // ends early when what the commands print can no longer be written.
    bool running = Present(session_, display_);
    while (running && out_) {
        ++number;
        const base::Result<std::optional<std::string>> line = script.Next();
        if (!line) {
            failure = base::Status::Failure(line.Error());
            break;
        }
        if (!*line) break;
        failure = Execute(**line);
        if (!failure.Ok()) break;
        running = Present(session_, display_);
    }
    session_.Settle();
    if (!failure.Ok()) {
        out_.flush();
        err << "error: line " << number << ": " << failure.Error() << '\n';
        return 2;
    }
    if (!Ended()) {
        CloseProgram();
        session_.Settle();
    }
    out_.flush();
    return 0;
}

int RunScript(Session& session, ScriptLines& script, std::ostream& out, std::ostream& err) {
    Automation automation(session, out);
    return automation.Run(script, err);
}

int RunScript(Session& session, std::istream& script, std::ostream& out, std::ostream& err) {
    Automation automation(session, out);
    return automation.Run(script, err);
}

}  // namespace app
