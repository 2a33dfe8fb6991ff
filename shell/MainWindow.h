#pragma once

#include "platform/Bitmap.h"
#include "shell/ViewWindow.h"

namespace shell {

// The home screen: the picture and eleven buttons under MENUM. Its constructor does the
// program's start-up work on the shared data (the first random set is the session's).
class MainWindow : public ViewWindow {
public:
    explicit MainWindow(Program& program);

    void Paint(platform::DeviceContext& dc) override;
    void OnDestroy() override;

private:
    const platform::Bitmap* windowBitmap_ = nullptr;
};

}  // namespace shell
