/*
 * Turns mouse and key events into focus changes, button presses, menu use and window commands, and
 * works out in reverse the events that would press a button or end the dialog. MouseDown keeps the
 * button in pressed until MouseUp, and its command goes out only on release. Apart from print
 * screen and Alt+F4, keys go to a menu in use first, then to the dialog, then to the focused
 * window.
 */
#include <cctype>
#include <utility>
#include <vector>

#include "platform/DesktopImpl.h"
#include "platform/WindowChrome.h"

namespace platform {

namespace {

InputEvent Mouse(InputEvent::Kind kind, Point at) {
    InputEvent event;
    event.kind = kind;
    event.at = at;
    return event;
}

}  // namespace

// Gives the events that click the button's centre, or nothing when that point is covered, off the
// screen or shut out by a dialog. A face from 10 to 85 in a client area at screen x 100 gives 10 +
// 75 / 2 = 47, so a click at 147.
std::vector<InputEvent> Desktop::InputToPress(const Button& button) const {
    const Window& owner = button.Owner();
    if (impl_->dialog && &owner != impl_->dialog.get()) return {};
    const Rect face = button.ClientRect();
    const Point centre{face.left + face.Width() / 2, face.top + face.Height() / 2};
    const Rect client = owner.ClientScreenRect();
    const Point at{client.left + centre.x, client.top + centre.y};
    if (!impl_->screen.Bounds().Contains(at) || !client.Contains(at) || impl_->WindowAt(at) != &owner) return {};
    // A press goes to the first button under it.
    for (const auto& other : owner.Buttons()) {
        if (!other->ClientRect().Contains(centre)) continue;
        if (other.get() != &button) return {};
        break;
    }
    std::vector<InputEvent> input;
    if (impl_->MenuActive()) input.push_back(KeyEvent(Key::F10));
    if (impl_->buttonHeld) {
        // Let go beside the button held, so that it gives no command.
        Point away = at;
        if (const Button* held = impl_->pressed) {
            const Rect heldClient = held->Owner().ClientScreenRect();
            // One pixel up and left of the held face lies outside it, so MouseUp fails its
            // position test even though no move came first to lift the button.
            away = {heldClient.left + held->ClientRect().left - 1, heldClient.top + held->ClientRect().top - 1};
        }
        input.push_back(Mouse(InputEvent::Kind::MouseUp, away));
    }
    input.push_back(Mouse(InputEvent::Kind::MouseDown, at));
    input.push_back(Mouse(InputEvent::Kind::MouseUp, at));
    return input;
}

std::vector<InputEvent> Desktop::InputToEndDialog() const {
    if (!impl_->dialog) return {};
    std::vector<InputEvent> input;
    if (impl_->MenuActive()) input.push_back(KeyEvent(Key::F10));  // its system menu
    // An open menu would take Return as choosing an item, hence the F10 before it.
    input.push_back(KeyEvent(Key::Return));
    return input;
}

void Desktop::Impl::MouseDown(Point p) {
    if (MenuActive() && MenuMouseDown(p)) return;
    Window* target = WindowAt(p);
    if (!target) return;
    if (focusWindow != target) desktop.SetFocus(target);
    if (chrome::SystemBoxRect(*target).Contains(p)) {
        OpenSystemMenu(*target, false);
        return;
    }
    if (chrome::MinimizeBoxRect(*target).Contains(p)) {
        if (onMinimize) onMinimize();
        return;
    }
    if (chrome::MenuBarRect(*target).Contains(p)) {
        const std::vector<Rect> items = chrome::MenuBarItemRects(*target);
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].Contains(p)) OpenBarItem(*target, static_cast<int>(i), false);
        return;
    }
    const Rect client = target->ClientScreenRect();
    if (!client.Contains(p)) return;
    const Point at{p.x - client.left, p.y - client.top};
    for (const auto& button : target->Buttons()) {
        if (!button->ClientRect().Contains(at)) continue;
        pressed = button.get();
        pressed->SetDown(true);
        desktop.SetFocus(target, pressed);
        target->MarkButtonsDirty();
        return;
    }
    target->OnLeftButtonDown(at);
}

void Desktop::Impl::MouseUp(Point p) {
    if (!pressed) return;
    // Cleared before the command runs, so code reached from OnCommand finds pressed already empty.
    Button* button = std::exchange(pressed, nullptr);
    Window& owner = button->Owner();
    const bool wasDown = button->IsDown();
    button->SetDown(false);
    owner.MarkButtonsDirty();
    const Rect client = owner.ClientScreenRect();
    // Both tests count: wasDown follows the last move, the position is that of the release itself.
    // Neither owner nor button is used after the command, whatever it does to them.
    if (wasDown && button->ClientRect().Offset(client.left, client.top).Contains(p))
        owner.OnCommand(button->Id(), button);
}

void Desktop::Impl::MouseMove(Point p) {
    if (MenuActive()) MenuMouseMove(p);
    if (!pressed) return;
    const Rect client = pressed->Owner().ClientScreenRect();
    const bool inside = pressed->ClientRect().Offset(client.left, client.top).Contains(p);
    if (inside != pressed->IsDown()) {
        pressed->SetDown(inside);
        pressed->Owner().MarkButtonsDirty();
    }
}

void Desktop::Impl::MoveButtonFocus(bool backwards) {
    Window* active = focusWindow;
    if (!active || active->Buttons().empty()) return;
    const auto& buttons = active->Buttons();
    const int count = static_cast<int>(buttons.size());
    int index = -1;
    for (int i = 0; i < count; ++i)
        if (buttons[i].get() == focusButton) index = i;
    // With no focused button here, Tab starts at the first and Shift+Tab at the last. Otherwise
    // count - 1 steps forward is one step back: with 3 buttons, from 0 backwards, (0 + 2) % 3 = 2.
    if (index < 0) index = backwards ? count - 1 : 0;
    else index = (index + (backwards ? count - 1 : 1)) % count;
    desktop.SetFocus(active, buttons[index].get());
}

void Desktop::Impl::Key(const KeyPress& key) {
    const bool printScreen =
        key.key == Key::PrintScreen ||
        (key.ctrl && key.key == Key::Character && std::tolower(static_cast<unsigned char>(key.character)) == 'p');
    if (printScreen) {
        if (onPrintScreen) onPrintScreen();
        return;
    }
    // Alt+F4 passes by the menu; the EndMenu below then closes it.
    if (MenuActive() && !(key.key == Key::F4 && key.alt)) {
        MenuKey(key);
        return;
    }
    EndMenu();
    Window* active = focusWindow;
    if (key.key == Key::F4 && key.alt) {
        if (dialog) desktop.EndDialog();
        else if (active && active->Style().systemMenu) active->OnCloseRequest();
        return;
    }
    // Whatever key is left stops at the dialog, so the windows under it get none. Return ends it
    // whichever button has the focus.
    if (dialog) {
        switch (key.key) {
            case Key::Return:
            case Key::Escape: desktop.EndDialog(); return;
            case Key::Space:
                if (focusButton) desktop.PressButton(*focusButton);
                return;
            case Key::Tab: MoveButtonFocus(key.shift); return;
            default: return;
        }
    }
    if (!active) return;
    // The window comes first: a key it reports as used neither enters the menu nor moves the
    // button focus.
    if (active->OnKey(key)) return;
    switch (key.key) {
        case Key::Alt:
        case Key::F10: EnterMenuBar(*active); return;
        case Key::Tab: MoveButtonFocus(key.shift); return;
        case Key::Return:
        case Key::Space:
            if (focusButton && &focusButton->Owner() == active) desktop.PressButton(*focusButton);
            return;
        default: return;
    }
}

}  // namespace platform
