#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Desktop.h"
#include "platform/Input.h"
#include "platform/Window.h"

namespace platform::testing_support {

// Input as words: "down X Y", "up X Y" for the left mouse button, the key's name for a key.
inline std::string Describe(const std::vector<InputEvent>& input) {
    std::string words;
    for (const InputEvent& event : input) {
        if (!words.empty()) words += ' ';
        const std::string at = std::to_string(event.at.x) + ' ' + std::to_string(event.at.y);
        switch (event.kind) {
            case InputEvent::Kind::MouseDown: words += "down " + at; break;
            case InputEvent::Kind::MouseUp: words += "up " + at; break;
            case InputEvent::Kind::Key:
                switch (event.key.key) {
                    case Key::F10: words += "F10"; break;
                    case Key::Right: words += "Right"; break;
                    case Key::Down: words += "Down"; break;
                    case Key::Return: words += "Return"; break;
                    default: words += "key"; break;
                }
                break;
            default: words += "other"; break;
        }
    }
    return words;
}

inline void DeliverAll(Desktop& desktop, const std::vector<InputEvent>& input) {
    for (const InputEvent& event : input) desktop.HandleEvent(event);
}

// A window that notes every call the desktop makes on it, in a log shared by the test.
class ProbeWindow : public Window {
public:
    ProbeWindow(Desktop& desktop, Window* parent, std::string caption, std::vector<std::string>& log)
        : Window(desktop, parent, std::move(caption)), log_(log) {}

    void Paint(DeviceContext& dc) override {
        ++paints;
        lastClip = dc.Clip();
        log_.push_back("paint " + Caption());
        if (fill) dc.FillRect(ClientRect(), *fill);
        if (paintMark) {
            // A red pixel at the client origin, to see whether later paints erase it.
            dc.SelectPen({PenStyle::Solid, 1, kRed});
            dc.MoveTo(0, 0);
            dc.LineTo(1, 0);
            paintMark = false;
        }
    }
    void OnLeftButtonDown(Point client) override {
        clicks.push_back(client);
        log_.push_back("click " + Caption());
    }
    void OnCommand(int command, Button* fromButton) override {
        commands.push_back(command);
        lastButton = fromButton;
        log_.push_back("command " + Caption() + " " + std::to_string(command));
    }
    void OnCloseRequest() override {
        log_.push_back("close-request " + Caption());
        Window::OnCloseRequest();
    }
    void OnDestroy() override { log_.push_back("destroy " + Caption()); }

    int paints = 0;
    bool paintMark = false;
    std::optional<Color> fill;  // what Paint covers the client area with
    Region lastClip;
    std::vector<Point> clicks;
    std::vector<int> commands;
    Button* lastButton = nullptr;

private:
    std::vector<std::string>& log_;
};

}  // namespace platform::testing_support
