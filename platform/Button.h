#pragma once

#include <string>

#include "platform/Geometry.h"

namespace platform {

class Window;

// A standard push button, a child of one window. Classic raised look, caption centred.
class Button {
public:
    Button(Window& owner, int id, std::string caption, Rect clientRect)
        : owner_(owner), id_(id), caption_(std::move(caption)), rect_(clientRect) {}

    Window& Owner() const { return owner_; }
    int Id() const { return id_; }
    const std::string& Caption() const { return caption_; }
    Rect ClientRect() const { return rect_; }
    bool IsDown() const { return down_; }
    void SetDown(bool down) { down_ = down; }

private:
    Window& owner_;
    int id_;
    std::string caption_;
    Rect rect_;
    bool down_ = false;
};

}  // namespace platform
