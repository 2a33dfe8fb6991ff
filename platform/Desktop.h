#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Dialog.h"
#include "platform/DrawCommand.h"
#include "platform/Input.h"
#include "platform/Window.h"

namespace platform {

// The window manager over one screen surface: z-order, focus, painting, menus, modal dialogs
// and input. Single-threaded.
class Desktop {
public:
    explicit Desktop(int width = kScreenWidth, int height = kScreenHeight);
    ~Desktop();

    // The screen surface. Its memory is left untouched until it is first asked for or painted
    // on, and then filled with the desktop's colour: a run that shows nothing never touches it.
    Bitmap& Screen();
    const Bitmap& Screen() const;

    // Takes ownership, puts the window on top, gives it the focus and invalidates it (erasing).
    Window& Show(std::unique_ptr<Window> window);
    // Top-level windows, bottom to top (not the dialog).
    std::vector<Window*> Windows() const;
    Window* TopWindow() const;
    bool IsAlive(const Window* window) const;

    // A modal dialog over owner: placed at the template's position relative to the owner's client
    // origin, or centred over the owner. Returns at once; the owner gets no input while it is open.
    void OpenDialog(const DialogTemplate& dialog, Window& owner);
    bool HasDialog() const;
    const DialogTemplate* ActiveDialog() const;
    Rect DialogScreenRect() const;        // the whole dialog, frame included
    Rect DialogClientScreenRect() const;  // its client area
    // Ends the open dialog as its OK button would; what it covered is repainted.
    void EndDialog();

    // Input from a display or a script, in screen coordinates.
    void HandleEvent(const InputEvent& event);
    // Whether a press at p drags the program's whole window across the user's desktop instead:
    // the caption bar of a top-level window outside its boxes, not under the dialog, while no
    // menu is open.
    bool IsDragArea(Point p) const;
    // A mouse press (and release) on a button: focus to it, command to its owner.
    void PressButton(Button& button);

    // The input with which a person reaches a control, for whatever drives the program through
    // input alone (the script, tests, the benchmark); empty when input cannot reach it. Each
    // first closes a menu left open, with F10, as the person would.
    // A press and release of the left mouse button at the centre of button (after the release
    // of one held down). Empty while a dialog other than its own is open, or where that centre
    // lies off the screen, out of sight in its window or under another button.
    std::vector<InputEvent> InputToPress(const Button& button) const;
    // The keys that choose command from the menu of window: F10 to its bar, Right to the bar
    // item, Down to open its popup and on to the item, Right into each sub-popup, Return. Empty
    // when the menu has no such item, it or a popup on the way is grey, window lacks the focus
    // (the keys go to the focused window), or a dialog is open.
    std::vector<InputEvent> InputToChoose(const Window& window, int command) const;
    // The key that ends the open dialog as its OK button does: Return. Empty when none is open.
    std::vector<InputEvent> InputToEndDialog() const;

    // Synchronous: returns when target's OnCommand has returned.
    void SendCommand(Window& target, int command);
    // Destroys closed windows, then paints every window with an invalid region (bottom to top),
    // until nothing is pending. Then the screen is up to date.
    void RunUntilIdle();

    // The input focus: a window, and one of its buttons or none.
    Window* FocusWindow() const;
    Button* FocusButton() const;
    void SetFocus(Window* window, Button* button = nullptr);

    // While deferred, RunUntilIdle runs the messages and leaves every invalid region for later:
    // nothing is drawn until painting resumes, and the next RunUntilIdle paints what waits.
    void SetPaintDeferred(bool deferred);
    bool PaintDeferred() const;

    // The screen's pixels drawn on since the last call (by paints, the chrome, buttons, popups and
    // contexts made for windows), for a display that puts only what changed on its surface; the
    // desktop starts a new region. Drawing on Screen() directly is not in it.
    Region TakePaintedRegion();

    // Tracing of Paint and GetDC primitives (nullptr: off).
    void SetRecorder(DrawRecorder* recorder);
    DrawRecorder* Recorder() const;

    // Set when the last top-level window (the main window) has been destroyed.
    bool QuitRequested() const;
    // Called when a minimise box is pressed (the SDL display minimises its window).
    void SetMinimizeHandler(std::function<void()> handler);
    // Called for Ctrl+P and Print Screen.
    void SetPrintScreenHandler(std::function<void()> handler);
    // Whether the system menu names Alt+F4 beside Close (true). A display whose user's Alt+F4 never
    // reaches the program (a browser closes its own window) turns it off.
    void SetCloseKeyShown(bool shown);

    // Where a finger's tap at p is meant to land, for a display of touch: the centre of the
    // nearest small thing that takes a press within reach pixels (a box of the caption, an item of
    // the menu bar or of an open menu, a button of the open dialog) when p misses them all; else p.
    // A tap in the client area of the top window, with no dialog or menu open, stays at p: views
    // take presses anywhere there. Changes nothing.
    Point FingerTarget(Point p, int reach) const;

    // Used by Window.
    void ScheduleClose(Window& window);
    // A context for drawing in window's client area outside Paint (Window::GetDC).
    std::unique_ptr<DeviceContext> MakeContext(Window& window);
    Region VisibleRegion(const Window& window) const;  // of its client area, in screen coordinates

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
