/*
 * Drives an app::Session for the benchmarks by the same buttons and menu items a person would use,
 * with the clock started at noon. Open reaches a view through its parents, and RepaintTop
 * invalidates the window and lets the session settle.
 */
#include "bench/HeadlessProgram.h"

#include <cassert>

#include "shell/ViewRow.h"

namespace bench {

HeadlessProgram::HeadlessProgram(const archive::DrawArchive& archive)
    : session_(archive, nullptr, app::Session::Start::WithClock(generator::TimeOfDay{12, 0, 0, 0})) {}

namespace {

app::Session::Start StartWith(const archive::GameShelf& games) {
    app::Session::Start start = app::Session::Start::WithClock(generator::TimeOfDay{12, 0, 0, 0});
    start.games = games;
    return start;
}

}  // namespace

HeadlessProgram::HeadlessProgram(const archive::DrawArchive& archive, const archive::GameShelf& games,
                                 std::string_view gameId)
    : session_(archive, nullptr, StartWith(games)) {
    // The status is read only by the assert, which NDEBUG removes, hence maybe_unused.
    [[maybe_unused]] const base::Status shown = program().ShowGame(gameId);
    assert(shown.Ok());
    session_.Settle();
}

shell::ViewWindow& HeadlessProgram::Open(shell::ViewCode view) {
    const shell::ViewRow* row = shell::FindRow(program().views(), view);
    assert(row != nullptr && row->level != shell::ViewLevel::Main);
    // Parents open first, outermost first, since the opener is looked for in the topmost window,
    // which must by then be the parent.
    if (row->parent != shell::kMainWindowOnly) Open(row->parent);
    if (Top().FindButton(row->opener) != nullptr) {
        Press(row->opener);
    } else {
        Menu(row->opener);  // a view opened from the menu (Evidence)
    }
    session_.FinishWork();  // what it computes apart is shown, as a script sees it
    return Top();
}

shell::ViewWindow& HeadlessProgram::Top() {
    return session_.Top();
}

void HeadlessProgram::Menu(int command) {
    [[maybe_unused]] const bool chosen = session_.Choose(command);
    assert(chosen);
}

void HeadlessProgram::RepaintTop() {
    // Invalidating alone only marks the area; Settle is what gets it painted before the call
    // returns.
    Top().InvalidateClient(false);
    session_.Settle();
}

void HeadlessProgram::Press(int buttonId) {
    [[maybe_unused]] const bool pressed = session_.Press(buttonId);
    assert(pressed);
}

}  // namespace bench
