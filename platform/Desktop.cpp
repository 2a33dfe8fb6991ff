/*
 * Keeps the stack of top-level windows, at most one modal dialog above them and any open menu
 * popups, and decides who gets input, focus and repainting. Events and commands change state and
 * mark areas or chrome dirty, and RunUntilIdle later destroys the windows waiting to close and
 * paints what is marked. Visibility is worked out by subtracting the rectangles of whatever lies
 * higher, so the order of the window list, bottom to top, matters throughout. Impl holds the
 * shared state, including raw pointers to windows and buttons, which must be cleared before their
 * targets are freed.
 */
#include "platform/Desktop.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "platform/DesktopImpl.h"
#include "platform/MenuPopup.h"
#include "platform/WindowChrome.h"

namespace platform {
namespace {

constexpr Color kDesktopColor = kVgaDarkCyan;
// Paint may invalidate again; this many rounds without settling means a window repaints forever.
constexpr int kMaxIdleRounds = 64;

}  // namespace

// Bottom to top: the dialog comes last because it lies over every top-level window.
std::vector<Window*> Desktop::Impl::AllWindows() const {
    std::vector<Window*> all;
    for (const auto& w : windows) all.push_back(w.get());
    if (dialog) all.push_back(dialog.get());
    return all;
}

// Screen rectangles of what covers window. The test for window comes after the push, so it never
// counts as covering itself. For the dialog no list entry matches, which leaves just the popups.
std::vector<Rect> Desktop::Impl::Above(const Window& window) const {
    std::vector<Rect> above;
    bool found = false;
    for (const auto& w : windows) {
        if (found) above.push_back(w->ScreenRect());
        if (w.get() == &window) found = true;
    }
    if (dialog && dialog.get() != &window) above.push_back(dialog->ScreenRect());
    for (const OpenPopup& p : menu.popups) above.push_back(p.rect);
    return above;
}

// Covers the whole window, frame included, and is cut to the screen; VisibleRegion does the same
// for the client area alone.
Region Desktop::Impl::VisibleWindowRegion(const Window& window) const {
    Region visible(window.ScreenRect().Intersect(screen.Bounds()));
    for (const Rect& r : Above(window)) visible = visible.Subtract(r);
    return visible;
}

// While a dialog is open, a point outside it gives null even over another window, which is what
// makes the dialog modal for the mouse. Otherwise the search runs from the top, so the uppermost
// window at p wins.
Window* Desktop::Impl::WindowAt(Point p) const {
    if (dialog) return dialog->ScreenRect().Contains(p) ? dialog.get() : nullptr;
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if ((*it)->ScreenRect().Contains(p)) return it->get();
    return nullptr;
}

// Marks for repainting what a vanished rectangle had covered. windowsBelow is a count from the
// bottom of the stack: with 1, only windows[0] is considered. Windows that don't meet the
// rectangle are left alone.
void Desktop::Impl::Uncover(Rect screenRect, std::size_t windowsBelow, bool includeDialog) {
    std::vector<Window*> targets;
    for (std::size_t i = 0; i < windowsBelow && i < windows.size(); ++i) targets.push_back(windows[i].get());
    if (includeDialog && dialog) targets.push_back(dialog.get());
    for (Window* w : targets) {
        if (w->ScreenRect().Intersect(screenRect).Empty()) continue;
        const Rect client = w->ClientScreenRect();
        // Invalidate takes client coordinates, so the client origin is subtracted: screen x 120 in
        // a client area starting at 100 becomes 20.
        w->Invalidate(screenRect.Offset(-client.left, -client.top), true);
        w->MarkChromeDirty();
        w->MarkButtonsDirty();
    }
}


// Each entry leaves the queue before its window is destroyed, and the loop reads the front afresh,
// because Destroy removes entries too and OnDestroy may queue more. An entry that is no longer
// alive is dropped, and so is the dialog, which ends through EndDialog instead.
void Desktop::Impl::ProcessClosings() {
    while (!closing.empty()) {
        Window* w = closing.front();
        closing.erase(closing.begin());
        if (desktop.IsAlive(w) && w != dialog.get()) Destroy(*w);
    }
    if (!focusWindow) {
        if (dialog) desktop.SetFocus(dialog.get());
        else if (!windows.empty()) desktop.SetFocus(windows.back().get());
    }
    if (windows.empty()) quit = true;
}

// Drops the raw pointers to window and its buttons, along with its queued closing and its menu. It
// has to run while the window still exists, since the buttons are asked for their owner.
void Desktop::Impl::ForgetWindow(const Window& window) {
    if (focusWindow == &window) {
        focusWindow = nullptr;
        focusButton = nullptr;
    }
    if (focusButton && &focusButton->Owner() == &window) focusButton = nullptr;
    // With this cleared, a later EndDialog gives the focus to the top window instead of to a
    // destroyed one.
    if (focusBeforeDialog == &window) {
        focusBeforeDialog = nullptr;
        buttonBeforeDialog = nullptr;
    }
    if (pressed && &pressed->Owner() == &window) pressed = nullptr;
    if (menu.window == &window) EndMenu();
    std::erase(closing, &window);
    ForgetFaces(window);
}

void Desktop::Impl::ForgetFaces(const Window& window) {
    std::erase_if(faces, [&](const FaceShown& f) { return f.owner == &window; });
}

// Destroys window after everything it owns. Each recursive call changes the vector and invalidates
// the iterators, so the search starts again from the top until no child is left.
void Desktop::Impl::Destroy(Window& window) {
    // Owned windows go first, the topmost first.
    for (bool again = true; again;) {
        again = false;
        for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
            if ((*it)->Parent() == &window) {
                Destroy(**it);
                again = true;
                break;
            }
        }
    }
    // Ending the dialog may hand the focus back to this very window, so it must come before
    // ForgetWindow, which takes it away again.
    if (dialog && dialog->Parent() == &window) desktop.EndDialog();
    ForgetWindow(window);
    window.OnDestroy();
    // Looked up only now, because destroying owned windows shifts positions in the vector.
    const auto it = std::find_if(windows.begin(), windows.end(), [&](const auto& w) { return w.get() == &window; });
    assert(it != windows.end());
    const auto index = static_cast<std::size_t>(it - windows.begin());
    // Held here so that the window outlives its list entry and its rectangle can still be read.
    // index is the number of windows below it: destroying B in A, B, C gives 1, so A is uncovered
    // and C, which lay above, is not.
    std::unique_ptr<Window> released = std::move(*it);
    windows.erase(it);
    Uncover(released->ScreenRect(), index, false);
    for (std::size_t i = 0; i < windows.size(); ++i) windows[i]->MarkChromeDirty();
}


// Outside Emscripten black packs to 0, so the bitmap keeps calloc's memory unwritten until
// Surface() fills it. Under Emscripten black packs to 0xFF000000, and the constructor writes every
// pixel.
Desktop::Impl::Impl(Desktop& d, int width, int height) : desktop(d), screen(width, height, kBlack) {}

// Drawing must get the bitmap through here: the first call paints the desktop colour over
// everything, which would wipe out anything drawn earlier. That fill counts as painted, so a
// display picks up the whole screen.
Bitmap& Desktop::Impl::Surface() {
    if (!screenFilled) {
        screen.Fill(screen.Bounds(), kDesktopColor);
        screenFilled = true;
        NotePainted(Region(screen.Bounds()));
    }
    return screen;
}

void Desktop::Impl::NotePainted(const Region& drawn) {
    // Kept small: past a few dozen pieces (nothing presents, or many small things changed) the
    // region is their bounds, which holds them all.
    constexpr std::size_t kMostRects = 32;
    for (const Rect& r : drawn.Rects()) painted.Add(r);
    if (painted.Rects().size() > kMostRects) painted = Region(painted.Bounds());
}

Region Desktop::TakePaintedRegion() {
    Region taken = std::move(impl_->painted);
    // A moved-from region has no promised content, so it is emptied explicitly before the next
    // paints add to it.
    impl_->painted.Clear();
    return taken;
}

Desktop::Desktop(int width, int height) : impl_(std::make_unique<Impl>(*this, width, height)) {}

// Dialog and retired dialogs go first, then the windows from the top down, one at a time, as a
// vector's own destructor promises no such order. impl_ is still in place while their destructors
// run. OnDestroy is not called on this path.
Desktop::~Desktop() {
    impl_->dialog.reset();
    impl_->retired.clear();
    while (!impl_->windows.empty()) impl_->windows.pop_back();
}

Window& Desktop::Show(std::unique_ptr<Window> window) {
    assert(window && &window->GetDesktop() == this);
    // The reference is taken before the move empties the pointer. It stays valid when the vector
    // grows, as the window itself lives on the heap.
    Window& shown = *window;
    impl_->windows.push_back(std::move(window));
    shown.InvalidateClient(true);
    shown.MarkChromeDirty();
    shown.MarkButtonsDirty();
    // Under an open dialog the new window goes on the stack without taking the focus, and the
    // dialog's chrome is marked to be drawn again. Otherwise any open menu closes and the focus
    // moves.
    if (impl_->dialog) {
        impl_->dialog->MarkChromeDirty();
    } else {
        if (impl_->MenuActive()) impl_->EndMenu();
        SetFocus(&shown);
    }
    return shown;
}

Bitmap& Desktop::Screen() { return impl_->Surface(); }
// Even the const form may fill the screen on first use, since constness does not reach through
// impl_.
const Bitmap& Desktop::Screen() const { return impl_->Surface(); }
Window* Desktop::FocusWindow() const { return impl_->focusWindow; }
Button* Desktop::FocusButton() const { return impl_->focusButton; }
void Desktop::SetRecorder(DrawRecorder* recorder) { impl_->recorder = recorder; }
void Desktop::SetPaintDeferred(bool deferred) { impl_->paintDeferred = deferred; }
bool Desktop::PaintDeferred() const { return impl_->paintDeferred; }
DrawRecorder* Desktop::Recorder() const { return impl_->recorder; }
bool Desktop::QuitRequested() const { return impl_->quit; }
void Desktop::SetMinimizeHandler(std::function<void()> handler) { impl_->onMinimize = std::move(handler); }
void Desktop::SetPrintScreenHandler(std::function<void()> handler) { impl_->onPrintScreen = std::move(handler); }
void Desktop::SetCloseKeyShown(bool shown) { impl_->closeKeyShown = shown; }

// Collects the rectangles that take a press, returns p unchanged if one contains it, and otherwise
// the centre of the nearest within reach. Popup items are collected first, so at equal distance
// they win over the window's own controls.
Point Desktop::FingerTarget(Point p, int reach) const {
    std::vector<Rect> targets;
    for (const OpenPopup& open : impl_->menu.popups) {
        for (int i = 0; i < static_cast<int>(open.menu->Items().size()); ++i) targets.push_back(popup::ItemRect(open.rect, i));
    }
    const Window* window = impl_->dialog ? impl_->dialog.get() : TopWindow();
    // A view's own client area takes presses anywhere (a grid's cells, a chart's columns) and its
    // buttons are large: a tap there is where it lands.
    if (!impl_->dialog && impl_->menu.popups.empty() && window && window->ClientScreenRect().Contains(p)) return p;
    if (window) {
        const Rect client = window->ClientScreenRect();
        for (const auto& button : window->Buttons()) targets.push_back(button->ClientRect().Offset(client.left, client.top));
        targets.push_back(chrome::SystemBoxRect(*window));
        targets.push_back(chrome::MinimizeBoxRect(*window));
        for (const Rect& item : chrome::MenuBarItemRects(*window)) targets.push_back(item);
    }
    // The squared distance from p to the nearest pixel of r.
    const auto distance = [p](const Rect& r) {
        // right is exclusive, hence the - 1. For a target from 20 to 30 and p.x = 35, dx is 35 -
        // 29 = 6; inside the span it is 0.
        const int dx = std::max({r.left - p.x, 0, p.x - (r.right - 1)});
        const int dy = std::max({r.top - p.y, 0, p.y - (r.bottom - 1)});
        return dx * dx + dy * dy;
    };
    const Rect* nearest = nullptr;
    for (const Rect& target : targets) {
        if (target.Empty()) continue;
        if (target.Contains(p)) return p;
        // Squares are compared on both sides, so no root is needed: dx 6 and dy 0 give 36, within
        // a reach of 10 (100).
        if (distance(target) <= reach * reach && (!nearest || distance(target) < distance(*nearest))) nearest = &target;
    }
    if (!nearest) return p;
    return {nearest->left + nearest->Width() / 2, nearest->top + nearest->Height() / 2};
}

std::vector<Window*> Desktop::Windows() const {
    std::vector<Window*> list;
    for (const auto& w : impl_->windows) list.push_back(w.get());
    return list;
}

Window* Desktop::TopWindow() const { return impl_->windows.empty() ? nullptr : impl_->windows.back().get(); }

// Compares addresses without dereferencing window, so a pointer to a destroyed window may be
// passed. A dialog that has ended but awaits release is not alive.
bool Desktop::IsAlive(const Window* window) const {
    if (!window) return false;
    if (impl_->dialog && impl_->dialog.get() == window) return true;
    return std::any_of(impl_->windows.begin(), impl_->windows.end(), [&](const auto& w) { return w.get() == window; });
}

// Only one dialog exists at a time, so an open one ends first. That also restores the earlier
// focus, so the focus saved further down never points into the ended dialog.
void Desktop::OpenDialog(const DialogTemplate& dialog, Window& owner) {
    if (impl_->dialog) EndDialog();
    if (impl_->MenuActive()) impl_->EndMenu();
    // The owner will not see the release of a button held down now, so it is let up here without
    // sending its command.
    if (impl_->pressed) {
        impl_->pressed->SetDown(false);
        impl_->pressed->Owner().MarkButtonsDirty();
        impl_->pressed = nullptr;
    }
    auto window = std::make_unique<DialogWindow>(*this, owner, dialog);
    const Rect size = window->ScreenRect();
    Point at;
    if (dialog.positioned) {
        const Rect client = owner.ClientScreenRect();
        at = {client.left + DialogUnitsToPixelsX(dialog.x), client.top + DialogUnitsToPixelsY(dialog.y)};
    } else {
        const Rect o = owner.ScreenRect();
        at = {o.left + (o.Width() - size.Width()) / 2, o.top + (o.Height() - size.Height()) / 2};
    }
    // Keeps the dialog on the screen: 200 wide on a 640 screen, x stays within 0 to 440. The inner
    // max stops the upper bound falling below 0 for a dialog wider than the screen, which
    // std::clamp does not allow; such a dialog starts at 0.
    at.x = std::clamp(at.x, 0, std::max(0, impl_->screen.Width() - size.Width()));
    at.y = std::clamp(at.y, 0, std::max(0, impl_->screen.Height() - size.Height()));
    window->SetPosition(at.x, at.y);
    window->InvalidateClient(true);
    // Saved before SetFocus overwrites them; EndDialog uses the pair to put the focus back.
    impl_->focusBeforeDialog = impl_->focusWindow;
    impl_->buttonBeforeDialog = impl_->focusButton;
    impl_->dialog = std::move(window);
    Window* shown = impl_->dialog.get();
    SetFocus(shown, shown->Buttons().empty() ? nullptr : shown->Buttons().front().get());
}

bool Desktop::HasDialog() const { return impl_->dialog != nullptr; }
const DialogTemplate* Desktop::ActiveDialog() const { return impl_->dialog ? &impl_->dialog->Template() : nullptr; }
Rect Desktop::DialogScreenRect() const { return impl_->dialog ? impl_->dialog->ScreenRect() : Rect{}; }
Rect Desktop::DialogClientScreenRect() const { return impl_->dialog ? impl_->dialog->ClientScreenRect() : Rect{}; }

// Does nothing when no dialog is open. The rectangle is read before the dialog moves to the
// retired list, where it lives until RunUntilIdle clears that list.
void Desktop::EndDialog() {
    if (!impl_->dialog) return;
    if (impl_->MenuActive()) impl_->EndMenu();
    Window* ended = impl_->dialog.get();
    if (impl_->pressed && &impl_->pressed->Owner() == ended) impl_->pressed = nullptr;
    impl_->ForgetFaces(*ended);
    const Rect covered = ended->ScreenRect();
    // The dialog may be ending from inside its own handler: release it once idle.
    impl_->retired.push_back(std::move(impl_->dialog));
    impl_->focusWindow = nullptr;
    impl_->focusButton = nullptr;
    impl_->Uncover(covered, impl_->windows.size(), false);
    // Focus returns to the window that had it, or to the top window if that one is gone. The saved
    // button goes along only with its own window, as SetFocus asserts.
    Window* back = IsAlive(impl_->focusBeforeDialog) ? impl_->focusBeforeDialog : TopWindow();
    Button* button = back == impl_->focusBeforeDialog ? impl_->buttonBeforeDialog : nullptr;
    impl_->focusBeforeDialog = nullptr;
    impl_->buttonBeforeDialog = nullptr;
    if (back) SetFocus(back, button);
}

bool Desktop::IsDragArea(Point p) const {
    if (impl_->MenuActive() || impl_->pressed != nullptr) return false;
    if (impl_->dialog && impl_->dialog->ScreenRect().Contains(p)) return false;
    // The topmost window containing p settles the answer, so a caption bar hidden under another
    // window does not drag.
    for (auto it = impl_->windows.rbegin(); it != impl_->windows.rend(); ++it) {
        const Window& window = **it;
        if (!window.ScreenRect().Contains(p)) continue;
        return chrome::CaptionRect(window).Contains(p) && !chrome::SystemBoxRect(window).Contains(p) &&
               !chrome::MinimizeBoxRect(window).Contains(p);
    }
    return false;
}

// altAlone tracks whether Alt was pressed and released with nothing in between, which counts as a
// key of its own. Keys, mouse buttons, drags and window moves cancel it; a plain mouse move does
// not. So Alt, F, release sends F alone.
void Desktop::HandleEvent(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::MouseDown:
            impl_->altAlone = false;
            impl_->buttonHeld = true;
            impl_->MouseDown(event.at);
            break;
        case InputEvent::Kind::MouseUp:
            impl_->altAlone = false;
            impl_->buttonHeld = false;
            impl_->MouseUp(event.at);
            break;
        case InputEvent::Kind::MouseMove:
            if (impl_->buttonHeld) impl_->altAlone = false;  // a drag
            impl_->MouseMove(event.at);
            break;
        case InputEvent::Kind::Key:
            impl_->altAlone = false;
            impl_->Key(event.key);
            break;
        case InputEvent::Kind::AltDown: impl_->altAlone = true; break;
        case InputEvent::Kind::AltUp:
            if (std::exchange(impl_->altAlone, false)) {
                KeyPress alt;
                alt.key = Key::Alt;
                impl_->Key(alt);
            }
            break;
        case InputEvent::Kind::WindowMoved: impl_->altAlone = false; break;
        case InputEvent::Kind::Close:  // the program decides what a close asks for; here it ends
        case InputEvent::Kind::Quit: {
            if (impl_->dialog) EndDialog();
            for (const auto& w : impl_->windows)
                if (!w->Parent()) {
                    // The lowest window without a parent is asked, and the loop stops at once, so
                    // a handler that changes the window list cannot upset the iteration.
                    w->OnCloseRequest();
                    break;
                }
            break;
        }
        case InputEvent::Kind::DropFile:  // what a dropped file means is the program's to say
        case InputEvent::Kind::None: break;
    }
}

// Ignored when a dialog other than the button's owner is open. The focus moves before the command,
// so a dialog opened by OnCommand remembers this button as the one to return to.
void Desktop::PressButton(Button& button) {
    Window& owner = button.Owner();
    if (impl_->dialog && &owner != impl_->dialog.get()) return;
    impl_->EndMenu();
    SetFocus(&owner, &button);
    owner.OnCommand(button.Id(), &button);
}

void Desktop::SendCommand(Window& target, int command) { target.OnCommand(command, nullptr); }


// Painting and closing can cause more of either, so rounds repeat until neither is pending. If the
// rounds run out, the remainder waits for the next call. Ended dialogs are freed here, so this
// must not be called from inside a handler of one.
void Desktop::RunUntilIdle() {
    for (int round = 0; round < kMaxIdleRounds; ++round) {
        impl_->ProcessClosings();
        impl_->retired.clear();
        // With painting deferred, invalid regions don't count as pending; another round runs only
        // for windows still waiting to close.
        if (impl_->paintDeferred) {
            if (impl_->closing.empty()) return;
            continue;
        }
        impl_->PaintAll();
        const bool invalid = std::any_of(impl_->windows.begin(), impl_->windows.end(),
                                         [](const auto& w) { return !w->InvalidRegion().Empty(); }) ||
                             (impl_->dialog && !impl_->dialog->InvalidRegion().Empty());
        if (impl_->closing.empty() && !invalid) return;
    }
}

// button must belong to window, or be null. Both the old and the new holder are marked, because
// each looks different with and without the focus. The new values are stored last, as the
// comparisons need the old ones.
void Desktop::SetFocus(Window* window, Button* button) {
    assert(!button || &button->Owner() == window);
    if (window != impl_->focusWindow) {
        for (Window* w : {impl_->focusWindow, window})
            if (w && IsAlive(w)) {
                w->MarkChromeDirty();
                w->MarkButtonsDirty();
            }
    }
    if (button != impl_->focusButton) {
        if (impl_->focusButton && IsAlive(&impl_->focusButton->Owner())) impl_->focusButton->Owner().MarkButtonsDirty();
        if (button) button->Owner().MarkButtonsDirty();
    }
    impl_->focusWindow = window;
    impl_->focusButton = button;
}

// Only queues the window, so it can ask to close from within its own handler; ProcessClosings
// destroys it later. Asking twice leaves one entry.
void Desktop::ScheduleClose(Window& window) {
    if (std::find(impl_->closing.begin(), impl_->closing.end(), &window) == impl_->closing.end())
        impl_->closing.push_back(&window);
}

// The clip is worked out once, here, so a context kept while windows move or open would still draw
// to the old shape.
std::unique_ptr<DeviceContext> Desktop::MakeContext(Window& window) {
    const Rect client = window.ClientScreenRect();
    // Drawing outside Paint leaves the buttons alone.
    Region clip = VisibleRegion(window);
    for (const auto& button : window.Buttons()) clip = clip.Subtract(button->ClientRect().Offset(client.left, client.top));
    // It draws around the popups open: what lies under them is repainted when they close.
    for (OpenPopup& popup : impl_->menu.popups) popup.onScreen = true;
    // Drawing in the dialog is left out of the trace.
    DrawRecorder* recorder = &window == impl_->dialog.get() ? nullptr : impl_->recorder;
    if (recorder) recorder->Record(ContextBegin{window.Caption()});
    if (impl_->painting != nullptr) impl_->painting->Flush();
    // What the caller will draw is not known yet, so the whole clip is noted as painted in
    // advance.
    impl_->NotePainted(clip);
    return std::make_unique<DeviceContext>(impl_->Surface(), Point{client.left, client.top}, clip, recorder);
}

// The client area less whatever lies above, buttons still included; MakeContext takes those out
// itself.
Region Desktop::VisibleRegion(const Window& window) const {
    Region visible(window.ClientScreenRect().Intersect(impl_->screen.Bounds()));
    for (const Rect& r : impl_->Above(window)) visible = visible.Subtract(r);
    return visible;
}

}  // namespace platform
