/*
 * Takes each command from where it arises to the one window that handles it. A button's command
 * goes straight to the button's owner; one without a button goes to the view found by walking up
 * from the input focus. That window then tries its own entries before the shared table. State and
 * archive are not held here but fetched from the program, so all windows work on the same ones.
 */
#include "shell/ViewWindow.h"

#include "platform/Desktop.h"
#include "resources/CommandIds.h"
#include "resources/Resources.h"
#include "shell/CommandTable.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"

namespace shell {

using namespace resources;

ViewWindow::ViewWindow(Program& program, ViewWindow* parent, std::string caption)
    : Window(program.desktop(), parent, std::move(caption)), program_(program) {}

ViewState& ViewWindow::state() const {
    return program_.state();
}

const archive::DrawArchive& ViewWindow::archive() const {
    return program_.archive();
}

void ViewWindow::InvalidateView() {
    Invalidate({3, 3, 637, 394}, false);
}

void ViewWindow::DisableAboutAndHelp() {
    platform::Menu* menu = GetMenu();
    if (menu == nullptr) return;
    menu->EnableCommand(cmAbout, false);
    // The help commands are treated as one unbroken run with both ends included, so any id placed
    // between them is switched as well.
    for (int command = cmFirstMainHelp; command <= cmLastMainHelp; ++command) menu->EnableCommand(command, false);
}

void ViewWindow::EnableAboutAndHelp() {
    platform::Menu* menu = GetMenu();
    if (menu == nullptr) return;
    menu->EnableCommand(cmAbout, true);
    for (int command = cmFirstMainHelp; command <= cmLastMainHelp; ++command) menu->EnableCommand(command, true);
}

void ViewWindow::SendPrivateCommand(int command) {
    // Sent to the main window; the routing through the focus runs it in the open view.
    MainWindow* main = program_.mainWindow();
    if (main != nullptr) {
        GetDesktop().SendCommand(*main, command);
    } else {
        // Without a main window this one receives the command itself.
        GetDesktop().SendCommand(*this, command);
    }
}

void ViewWindow::OnCommand(int command, platform::Button* fromButton) {
    if (fromButton != nullptr) {
        // If the owner is not a ViewWindow, the command is dropped and not offered to the focused
        // view.
        if (auto* owner = dynamic_cast<ViewWindow*>(&fromButton->Owner())) owner->HandleCommand(command);
        return;
    }
    HandlingWindow().HandleCommand(command);
}

ViewWindow& ViewWindow::HandlingWindow() {
    // The focus lies on a window or on one of its buttons, whose owner then handles the command.
    platform::Desktop& desktop = GetDesktop();
    for (platform::Window* w = desktop.FocusWindow(); w != nullptr; w = w->Parent()) {
        // Must come before the dynamic_cast, which reads the object and is undefined on a
        // destroyed window. A dead window ends the walk, and this window handles the command.
        if (!desktop.IsAlive(w)) break;
        if (auto* view = dynamic_cast<ViewWindow*>(w)) return *view;
        if (w == this) break;
    }
    return *this;
}

void ViewWindow::HandleCommand(int command) {
    // An own entry replaces the shared one for the same command; the shared handler does not run
    // after it.
    if (const auto own = ownCommands_.find(command); own != ownCommands_.end()) {
        own->second(*this, command);
        return;
    }
    const CommandTable& shared = SharedCommandTable();
    if (const auto entry = shared.find(command); entry != shared.end()) entry->second(*this, command);
}

void ViewWindow::SetViewAttributes(const char* menuName) {
    SetStyle({.caption = true, .systemMenu = false, .minimizeBox = false});
    SetPosition(0, 0);
    SetSize(platform::kScreenWidth, platform::kScreenHeight);
    SetMenu(resources::LoadMenu(menuName));
}

}  // namespace shell
