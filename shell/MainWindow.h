#pragma once

#include <vector>

#include "platform/Bitmap.h"
#include "resources/Resources.h"
#include "shell/ViewRow.h"
#include "shell/ViewWindow.h"

namespace shell {

// The main window's row: the first of every table of views. The program makes it at start.
inline constexpr ViewRow kMainWindowRow{
    kMainWindowOnly, "MainWindow", "Sortilex", resources::MenuId::Main, ViewLevel::Main, 0, kMainWindowOnly, 0, 0,
    nullptr};

// The home screen: the picture and eleven buttons under MENUM. Its constructor does the
// program's start-up work on the shared data (the first random set is the session's).
class MainWindow : public ViewWindow {
public:
    explicit MainWindow(Program& program);

    void Paint(platform::DeviceContext& dc) override;
    void OnDestroy() override;
    // The game shown or its draws have changed: the caption and the Game menu follow them (and
    // are drawn again only where they changed).
    void OnGameShown();

    // The items of the Game menu: every known game (grey when it holds no draw), the one shown
    // checked. Empty while only one game holds draws, so that there is nothing to choose and the
    // menu bar stays as it has always been.
    std::vector<resources::MenuEntry> GameMenuEntries() const;

private:
    bool destroyed_ = false;

    void ChooseGame(int command);

    std::vector<resources::MenuEntry> gameEntries_;  // what the Game menu was built from
};

}  // namespace shell
