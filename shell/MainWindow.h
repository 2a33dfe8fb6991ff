#pragma once

#include "platform/Bitmap.h"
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

private:
    bool destroyed_ = false;
};

}  // namespace shell
