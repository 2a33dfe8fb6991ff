#include "shell/ViewWindow.h"

#include "platform/Desktop.h"
#include "resources/CommandIds.h"
#include "resources/Resources.h"
#include "shell/CommandTable.h"
#include "shell/GameTexts.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"

namespace shell {

using namespace resources;

ViewWindow::ViewWindow(Program& program, ViewWindow* parent, const ViewRow& row)
    : Window(program.desktop(), parent, std::string(row.caption)), program_(program), row_(row) {
    program.state().activeView = row.code;
}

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
    SetAboutAndHelpEnabled(false);
}

void ViewWindow::EnableAboutAndHelp() {
    SetAboutAndHelpEnabled(true);
}

// About, the main window's help item of every view, the items that open a view from the menu
// (the main buttons' commands are no menu items), and the import, the update and their help.
void ViewWindow::SetAboutAndHelpEnabled(bool enabled) {
    platform::Menu* menu = GetMenu();
    if (menu == nullptr) return;
    menu->EnableCommand(cmAbout, enabled);
    for (const int command : {cmImportDraws, cmUpdateFromLottery, cmImportHelp}) menu->EnableCommand(command, enabled);
    for (const ViewRow& view : program_.views()) {
        if (view.mainHelp != 0) menu->EnableCommand(view.mainHelp, enabled);
        if (view.level == ViewLevel::First) menu->EnableCommand(view.opener, enabled);
    }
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
    if (const auto own = ownCommands_.find(command); own != ownCommands_.end()) {
        own->second(*this, command);
        return;
    }
    const CommandTable& shared = program_.commands();
    if (const auto entry = shared.find(command); entry != shared.end()) entry->second(*this, command);
}

void ViewWindow::SetViewAttributes() {
    SetStyle({.caption = true, .systemMenu = false, .minimizeBox = false});
    SetPosition(0, 0);
    SetSize(platform::kScreenWidth, platform::kScreenHeight);
    SetMenu(resources::LoadMenu(row_.menu, program_.game().pool,
                                archive::IsClassicGame(program_.game()) ? "Since May 7, 1988"
                                                                        : SinceFirstDrawLabel(program_.gameDraws())));
}

}  // namespace shell
