#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "session/Session.h"
#include "archive/DrawArchive.h"
#include "generator/Clock.h"
#include "platform/Desktop.h"
#include "platform/TraceLog.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"
#include "shell/ViewWindow.h"

namespace analyses {

struct Picture {
    int width = 0;
    std::vector<platform::Color> pixels;
};

// The whole program on a headless desktop with the shipped history, driven as a person would.
class PatternsSkipProgram {
public:
    // clock, when given, is every reading of the time of day from the start.
    explicit PatternsSkipProgram(std::optional<generator::TimeOfDay> clock = std::nullopt)
        : session(archive::DrawArchive::Shipped(), nullptr, app::Session::Start::WithClock(clock)),
          desktop(session.desktop()),
          program(session.program()),
          mainWindow(session.mainWindow()) {}

    shell::ViewWindow& Open(int mainButton) {
        Press(*mainWindow, mainButton);
        auto* view = dynamic_cast<shell::ViewWindow*>(desktop.TopWindow());
        EXPECT_NE(view, mainWindow);
        return *view;
    }
    // Buttons, menus and clicks of window, which is the top window.
    void Press(platform::Window& window, int button) {
        ASSERT_EQ(&window, desktop.TopWindow());
        ASSERT_TRUE(session.Press(button)) << "button " << button;
    }
    void Choose(platform::Window& window, int command) {
        ASSERT_EQ(&window, desktop.TopWindow());
        EXPECT_TRUE(session.Choose(command)) << "menu command " << command;
    }
    void Click(platform::Window& window, int x, int y) {
        ASSERT_EQ(&window, desktop.TopWindow());
        session.Click({x, y});
    }
    // The trace lines of what action draws, until the desktop is idle again.
    std::vector<std::string> Traced(const std::function<void()>& action) {
        trace.Clear();
        desktop.SetRecorder(&trace);
        action();
        desktop.RunUntilIdle();
        desktop.SetRecorder(nullptr);
        return trace.Lines();
    }
    // Pixels of rect in the window's client coordinates.
    std::vector<platform::Color> ClientPixels(const platform::Window& window, platform::Rect rect) const {
        const platform::Rect client = window.ClientScreenRect();
        std::vector<platform::Color> pixels;
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x) pixels.push_back(desktop.Screen().Pixel(client.left + x, client.top + y));
        }
        return pixels;
    }
    // The whole client area, to compare two pictures with DifferingArea.
    Picture ClientPicture(const platform::Window& window) const { return ClientPicture(window, window.ClientRect()); }
    Picture ClientPicture(const platform::Window& window, platform::Rect rect) const {
        return {rect.Width(), ClientPixels(window, rect)};
    }
    bool AnyPixelOf(const platform::Window& window, platform::Rect rect, platform::Color color) const {
        const std::vector<platform::Color> pixels = ClientPixels(window, rect);
        return std::find(pixels.begin(), pixels.end(), color) != pixels.end();
    }

    app::Session session;
    platform::Desktop& desktop;
    shell::Program& program;
    shell::MainWindow* mainWindow = nullptr;
    platform::TraceLog trace;
};

// The smallest rectangle holding every pixel where two pictures differ; empty when they are
// equal. Tests compare it with an empty rectangle, so a failure says where the pictures differ.
inline platform::Rect DifferingArea(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.pixels.size() != b.pixels.size()) return {0, 0, 1 << 20, 1 << 20};
    platform::Rect area{1 << 20, 1 << 20, -1, -1};
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        if (a.pixels[i] == b.pixels[i]) continue;
        const int x = static_cast<int>(i) % a.width, y = static_cast<int>(i) / a.width;
        area = {std::min(area.left, x), std::min(area.top, y), std::max(area.right, x + 1), std::max(area.bottom, y + 1)};
    }
    return area.right < 0 ? platform::Rect{} : area;
}

}  // namespace analyses

namespace platform {

inline std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << '(' << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ')';
}

}  // namespace platform

namespace analyses {

inline bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

inline int CountPrefix(const std::vector<std::string>& lines, const std::string& prefix) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

}  // namespace analyses
