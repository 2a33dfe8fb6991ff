/*
 * Keeps a window's rectangle, menu, buttons and the region waiting to be painted. Changes are only
 * noted here, in flags and in that region, which grows until TakePendingPaint empties it. Contexts
 * and closing are left to the desktop.
 */
#include "platform/Window.h"

#include "platform/Desktop.h"

namespace platform {

Window::Window(Desktop& desktop, Window* parent, std::string caption)
    : desktop_(desktop), parent_(parent), caption_(std::move(caption)) {}

Window::~Window() = default;

void Window::SetPosition(int x, int y) { rect_ = Rect::FromSize(x, y, rect_.Width(), rect_.Height()); }
void Window::SetSize(int width, int height) { rect_ = Rect::FromSize(rect_.left, rect_.top, width, height); }

void Window::SetMenu(std::unique_ptr<Menu> menu) {
    menu_ = std::move(menu);
    chromeDirty_ = true;
}

Button& Window::AddButton(int id, std::string caption, int x, int y, int width, int height) {
    // Each button is allocated on its own, so the reference returned survives later growth of the
    // vector.
    buttons_.push_back(std::make_unique<Button>(*this, id, std::move(caption), Rect::FromSize(x, y, width, height)));
    buttonsDirty_ = true;
    return *buttons_.back();
}

Button* Window::FindButton(int id) const {
    for (const auto& button : buttons_)
        if (button->Id() == id) return button.get();
    return nullptr;
}

Rect Window::ClientScreenRect() const {
    Rect r{rect_.left + kBorder, rect_.top + kBorder, rect_.right - kBorder, rect_.bottom - kBorder};
    if (style_.caption) r.top += kCaptionHeight + 1;
    if (menu_) r.top += kMenuBarHeight + 1;
    // Too short for its bars, a window gets an empty client area, not a negative height: top 30
    // and bottom 20 give bottom 30.
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

void Window::OnCloseRequest() { Close(); }

void Window::Invalidate(Rect client, bool erase) {
    const Rect r = client.Intersect(ClientRect());
    if (r.Empty()) return;
    invalid_.Add(r);
    // One request to erase holds for the whole region until it is taken.
    erase_ = erase_ || erase;
}

std::unique_ptr<DeviceContext> Window::GetDC() { return desktop_.MakeContext(*this); }

void Window::Close() { desktop_.ScheduleClose(*this); }

Window::PendingPaint Window::TakePendingPaint() {
    PendingPaint pending{std::move(invalid_), erase_};
    // A moved-from region has no promised content, so it is emptied explicitly.
    invalid_.Clear();
    erase_ = false;
    return pending;
}

}  // namespace platform
