#include "tests/e2e/walk_steps.h"

#include <stdlib.h>

#include <filesystem>
#include <ostream>
#include <set>

#include "script/Automation.h"
#include "session/Session.h"
#include "archive/ArchiveStore.h"
#include "archive/DrawArchive.h"
#include "platform/Desktop.h"
#include "platform/Font.h"
#include "resources/CommandIds.h"
#include "session/ViewTable.h"
#include "shell/Program.h"
#include "shell/ViewRow.h"
#include "shell/ViewState.h"

namespace walk {

namespace {

// The headless program the walk is worked out on; every step runs on it as it is added.
class WalkBuilder {
public:
    explicit WalkBuilder(const std::string& clock)
        : folder_(MakeFolder()),
          store_(folder_),
          session_(archive::DrawArchive::Shipped(), &store_, app::Session::Start::WithClock(generator::ParseTimeOfDay(clock))),
          automation_(session_, discard_) {}
    // The error_code form of remove_all reports a failure without throwing, as a destructor must
    // not let an exception out.
    ~WalkBuilder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Moves the walk out, so it must be the last call on the builder.
    Walk Take() { return std::move(walk_); }
    const shell::ViewState& State() const { return program_.state(); }
    int DrawCount() const { return program_.archive().archiveDrawCount(); }
    bool DialogOpen() const { return desktop_.HasDialog(); }

    // The ids of the topmost window's buttons, in the order they were made.
    std::vector<int> ButtonIds() const {
        // The ids are copied out, so a caller can click while looping even if a click changes the
        // window.
        std::vector<int> ids;
        for (const auto& button : desktop_.TopWindow()->Buttons()) ids.push_back(button->Id());
        return ids;
    }

    bool ButtonOfTop(int id) const { return desktop_.TopWindow()->FindButton(id) != nullptr; }

    // A missing button is recorded as a problem and adds no step; the walk then goes on from the
    // same state.
    void ClickButton(int id) {
        platform::Window* top = desktop_.TopWindow();
        const platform::Button* button = top->FindButton(id);
        if (button == nullptr) {
            Problem("\"" + top->Caption() + "\" has no button " + std::to_string(id));
            return;
        }
        const platform::Rect r = button->ClientRect();
        // walk_test.cpp finds a step by searching labels for the quoted caption, " of " and the
        // quoted window title, so this wording must stay in line with it.
        ClickClient("button " + std::to_string(id) + " \"" + button->Caption() + "\" of \"" + top->Caption() + "\"",
                    (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }

    // The OK button (id 1) of the open dialog.
    void ClickDialogOk() {
        const platform::DialogTemplate* dialog = desktop_.ActiveDialog();
        if (dialog == nullptr) {
            Problem("no dialog is open to click OK on");
            return;
        }
        for (const platform::DialogControl& control : dialog->controls) {
            if (control.kind == platform::DialogControl::Kind::Button && control.id == 1) {
                // Controls are laid out in dialog units, so the centre is worked out in those
                // units and then turned into the pixels that ClickClient takes.
                const int x = platform::DialogUnitsToPixelsX(control.x + control.width / 2);
                const int y = platform::DialogUnitsToPixelsY(control.y + control.height / 2);
                ClickClient("OK of \"" + dialog->caption + "\"", x, y);
                return;
            }
        }
        Problem("\"" + dialog->caption + "\" has no OK button");
    }

    // A click at client coordinates of the topmost window (the open dialog, else the open view,
    // else the main window); y < 0 reaches its menu bar.
    void ClickClient(const std::string& label, int x, int y) {
        // The rectangle must be read before Add runs the step, because the click may close or
        // replace the window it lands on.
        const platform::Rect client =
            desktop_.HasDialog() ? desktop_.DialogClientScreenRect() : desktop_.TopWindow()->ClientScreenRect();
        Step step;
        step.label = "click on " + label;
        step.headless = "click " + std::to_string(x) + " " + std::to_string(y);
        step.kind = Step::Kind::Click;
        // The headless line keeps client coordinates, while the real window is clicked at a screen
        // pixel. With a client area starting at 100,50, a click at 14,-10 is stored as 114,40.
        step.x = client.left + x;
        step.y = client.top + y;
        Add(std::move(step));
    }

    // The two names are separate because the spellings can differ: the script says "Shift+Tab"
    // where xdotool gets "shift+Tab".
    void Key(const std::string& name, const std::string& xName) {
        Step step;
        step.label = "key " + name;
        step.headless = "key " + name;
        step.kind = Step::Kind::Key;
        step.keys = xName;
        Add(std::move(step));
    }

    // A command of the topmost window's menu chosen from the keyboard, with the keys a person
    // would press (F10, Right to the popup, Down to the item, Return).
    void ChooseFromMenu(int command) {
        const std::vector<platform::InputEvent> keys = desktop_.InputToChoose(*desktop_.TopWindow(), command);
        if (keys.empty()) Problem("the menu of \"" + desktop_.TopWindow()->Caption() + "\" cannot choose " + std::to_string(command));
        for (const platform::InputEvent& event : keys) {
            switch (event.key.key) {
                case platform::Key::F10: Key("F10", "F10"); break;
                case platform::Key::Right: Key("Right", "Right"); break;
                case platform::Key::Down: Key("Down", "Down"); break;
                case platform::Key::Return: Key("Return", "Return"); break;
                default: Problem("a key the walk cannot type"); break;
            }
        }
    }

    void Expect(bool holds, const std::string& what) {
        if (!holds) Problem("expected " + what);
    }
    void ExpectView(shell::ViewCode code) {
        Expect(State().activeView == code,
               "activeView " + std::to_string(code) + ", not " + std::to_string(State().activeView));
    }

    // Needs at least one recorded step. The replays in walk_test.cpp take no screenshot after the
    // marked step, as the program is gone by then.
    void MarkEnd() { walk_.steps.back().ends = true; }

private:
    // mkdtemp writes the folder's real name over the six X's in the string itself, so pattern is
    // the finished path on return. Failure gives an empty path.
    static std::filesystem::path MakeFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sortilex-walk-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return {};
        return pattern;
    }

    // The step runs before it is stored, so Problem still sees the previous step as the last one
    // and reports "after" that. A step that fails is stored all the same.
    void Add(Step step) {
        if (const base::Status done = automation_.Execute(step.headless); !done.Ok()) {
            Problem(step.label + ": " + done.Error());
        }
        walk_.steps.push_back(std::move(step));
    }

    void Problem(const std::string& what) {
        const std::string where = walk_.steps.empty() ? "at the start" : "after \"" + walk_.steps.back().label + "\"";
        walk_.problems.push_back(where + ": " + what);
    }

    // Members are built in the order declared here, and it matters: the store needs the folder,
    // the session needs the store, the references need the session, and automation_ needs both the
    // session and discard_.
    std::filesystem::path folder_;
    archive::ArchiveStore store_;
    app::Session session_;
    platform::Desktop& desktop_ = session_.desktop();
    shell::Program& program_ = session_.program();
    // A stream without a buffer drops whatever is written to it.
    std::ostream discard_{nullptr};
    app::Automation automation_;
    Walk walk_;
};

// The second-level view that opens over view; null when none does.
const shell::ViewRow* SecondLevelOver(shell::ViewTable views, const shell::ViewRow& view) {
    for (const shell::ViewRow& row : views) {
        if (row.level == shell::ViewLevel::Second && row.parent == view.code) return &row;
    }
    return nullptr;
}

// The centre of number n's cell in the Data Entry grid (seven numbers a column).
platform::Point EntryCell(int n) {
    const int column = (n - 1) / 7;
    const int row = (n - 1) % 7;
    return {59 + 41 * column, 158 + 39 * row};
}

// Every button of the topmost window but those that leave it (and Save, which the walk
// does on its own).
void ClickEveryButton(WalkBuilder& walk, const std::set<int>& leaving) {
    for (const int id : walk.ButtonIds()) {
        // Clicking a leaving button would close the view, and the remaining ids would then be
        // looked up in another window.
        if (!leaving.contains(id)) walk.ClickButton(id);
    }
}

void WalkEveryView(WalkBuilder& walk) {
    const shell::ViewTable views = app::ProgramViews();
    for (const shell::ViewRow& view : views) {
        if (view.level != shell::ViewLevel::First) continue;
        const shell::ViewCode code = view.code;
        if (walk.ButtonOfTop(view.opener)) {
            walk.ClickButton(view.opener);
        } else {
            walk.ChooseFromMenu(view.opener);  // the Evidence view: its figures come later, on their own
        }
        walk.ExpectView(code);
        ClickEveryButton(walk, {resources::cmExit, resources::cmOpenSecondLevel});
        if (code == shell::kConjunctionAnalyzer) {
            const int before = walk.State().testedNumber;
            walk.ClickClient("the Conjunction chart", 300, 200);
            walk.Expect(walk.State().testedNumber != before, "a click on the chart to change the tested number");
        }
        if (code == shell::kPatterns) {
            walk.ClickClient("a row of the Patterns", 300, 200);
        }
        if (const shell::ViewRow* second = SecondLevelOver(views, view)) {
            walk.ClickButton(second->opener);
            walk.ExpectView(second->code);
            ClickEveryButton(walk, {resources::cmExitSecondLevel, resources::cmSaveNewData});
            if (code == shell::kDataEntrySelector) {
                const platform::Point cell = EntryCell(25);
                walk.ClickClient("number 25 of the Data Entry grid", cell.x, cell.y);
            }
            walk.ClickButton(resources::cmExitSecondLevel);
            walk.ExpectView(code);
        }
        walk.ClickButton(resources::cmExit);
        walk.ExpectView(shell::kMainWindowOnly);
    }
}

void WalkMenus(WalkBuilder& walk) {
    // By mouse: "About" at the left of the main window's menu bar, then its one item.
    walk.ClickClient("\"About\" in the menu bar", 14, -10);
    walk.ClickClient("\"About Sortilex\"", 30, 8);
    walk.Expect(walk.DialogOpen(), "the About box");
    walk.ClickDialogOk();
    walk.Expect(!walk.DialogOpen(), "the About box closed by OK");

    // By keyboard: F10 to the menu bar, Right to "Help", Return opens it and chooses its first
    // item, the Frequency Analyzer's help.
    walk.Key("F10", "F10");
    walk.Key("Right", "Right");
    walk.Key("Return", "Return");
    walk.Key("Return", "Return");
    walk.Expect(walk.DialogOpen(), "the help dialog chosen from the keyboard");
    walk.Key("Return", "Return");
    walk.Expect(!walk.DialogOpen(), "the help dialog closed by Return");

    // The focus moves among a view's buttons by keyboard, and Space presses the focused one.
    walk.ClickButton(resources::cmRegressionAnalyses);
    const int before = walk.State().testedNumber;
    // Two steps forward and one back leave the focus one button past where it began, which tests
    // both directions before Space.
    walk.Key("Tab", "Tab");
    walk.Key("Tab", "Tab");
    walk.Key("Shift+Tab", "shift+Tab");
    walk.Key("space", "space");
    walk.Expect(walk.State().testedNumber != before, "Space to press the focused number button");
    walk.ExpectView(shell::kRegressionAnalyzer);
    walk.ClickButton(resources::cmExit);
}

void EnterAndSaveDraw(WalkBuilder& walk) {
    const int before = walk.DrawCount();
    walk.ClickButton(resources::cmEnterOrChangeData);
    walk.ClickButton(resources::cmOneDrawAhead);
    walk.Expect(walk.State().entryRow == 209, "row 209, the next draw");
    walk.ClickButton(resources::cmOpenSecondLevel);
    walk.ExpectView(shell::kDataEntry);
    // Steps of 8 move one column right and one row down, so the clicks spread over the grid; 43
    // starts again at the top row, in column 6.
    for (const int n : {3, 11, 19, 27, 35, 43}) {
        const platform::Point cell = EntryCell(n);
        walk.ClickClient("number " + std::to_string(n) + " of the Data Entry grid", cell.x, cell.y);
    }
    walk.ClickButton(resources::cmSaveNewData);
    walk.Expect(walk.DrawCount() == before + 1, "the draw saved");
    walk.ExpectView(shell::kDataEntrySelector);
    walk.ClickButton(resources::cmExit);
}

}  // namespace

// The exit button belongs to the main window, so it can be found just because EnterAndSaveDraw has
// left its view. MarkEnd must follow that click directly, as it marks whichever step is last.
Walk BuildWalk(const std::string& clock) {
    WalkBuilder walk(clock);
    WalkEveryView(walk);
    WalkMenus(walk);
    EnterAndSaveDraw(walk);
    walk.ClickButton(resources::cmExitProgram);
    walk.MarkEnd();
    return walk.Take();
}

}  // namespace walk
