#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "archive/DrawArchive.h"
#include "platform/Window.h"
#include "shell/ViewRow.h"
#include "shell/ViewState.h"

namespace shell {

class Program;

// Every window of the program: the main window and the views, each made from its row (caption,
// menu, view code). All answer the program's one command table; a view's own entries come first.
// The handler decides by activeView what a command means in the open view.
class ViewWindow : public platform::Window {
public:
    using Handler = std::function<void(ViewWindow& window, int command)>;

    // Captioned from row; row becomes the open view (activeView).
    ViewWindow(Program& program, ViewWindow* parent, const ViewRow& row);

    Program& program() const { return program_; }
    const ViewRow& row() const { return row_; }
    ViewState& state() const;
    const archive::DrawArchive& archive() const;
    ViewWindow* parentView() const { return static_cast<ViewWindow*>(Parent()); }

    // Repaints the drawing area above the bottom row of buttons, without erasing.
    void InvalidateView();
    // On this window's menu: grey About, the main help items and the items that open a view
    // (and the reverse).
    void DisableAboutAndHelp();
    void EnableAboutAndHelp();
    // Sends a private command to the main window, synchronously; the routing runs it in the
    // window that holds the input focus (the open view).
    void SendPrivateCommand(int command);

    // Routing: a button's command is handled by its owner; a menu or private command by the
    // window holding the focus (walking up from a focused button to its owner).
    void OnCommand(int command, platform::Button* fromButton) override;
    // Looks the command up: own entries first, then the program's table; unknown commands do nothing.
    void HandleCommand(int command);

    // The panel routine of a private command (cmDrawSelectorPanel and the like), with a device
    // context of its own.
    // Views that have a panel override it; the others ignore the command.
    virtual void DrawPanel(int privateCommand) { (void)privateCommand; }

    // What closing the program now would lose, as a sentence for the person; empty: nothing.
    virtual std::string UnsavedWork() const { return {}; }

    // The shared window class erases to light grey; the views paint only their background
    // until they draw something of their own.
    void Paint(platform::DeviceContext& dc) override { (void)dc; }

protected:
    void AddOwnCommand(int command, Handler handler) { ownCommands_[command] = std::move(handler); }
    // The view attributes: a caption bar, no system menu, the whole screen, and its row's menu.
    void SetViewAttributes();

private:
    // The window whose object holds the input focus (a focused button's owner), else this one.
    ViewWindow& HandlingWindow();
    void SetAboutAndHelpEnabled(bool enabled);

    Program& program_;
    const ViewRow& row_;
    std::unordered_map<int, Handler> ownCommands_;
};

}  // namespace shell
