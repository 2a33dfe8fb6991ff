#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/Desktop.h"
#include "platform/DialogWindow.h"

namespace platform {

// The commands of the system menu, out of the range programs use.
inline constexpr int kSystemMinimize = 0xF020;
inline constexpr int kSystemClose = 0xF060;

// A key pressed, as input.
inline InputEvent KeyEvent(Key key) {
    InputEvent event;
    event.kind = InputEvent::Kind::Key;
    event.key.key = key;
    return event;
}

struct OpenPopup {
    Menu* menu = nullptr;
    Rect rect;
    int selected = -1;
    // Drawn, or windows drew around it: closing it repaints what lies under it. Keys that open
    // and close popups between two paints (a menu chosen from a script) leave nothing to repaint.
    bool onScreen = false;
};

// A menu being used: the bar of one window (or its system menu), and the chain of open popups.
struct MenuTracking {
    Window* window = nullptr;
    bool systemMenu = false;
    int barItem = -1;
    std::vector<OpenPopup> popups;
};

// Everything the desktop knows, in one place: its methods (here and in Desktop.cpp,
// DesktopInput.cpp, DesktopMenus.cpp, DesktopPainting.cpp) are the only code that changes it.
struct Desktop::Impl {
    Impl(Desktop& d, int width, int height);

    Desktop& desktop;
    // The screen's memory is untouched until it is first drawn on or looked at (Surface): a run
    // that draws nothing never pays for it.
    Bitmap screen;
    bool screenFilled = false;
    Bitmap& Surface();
    // What has been drawn on the screen since a display was last given it.
    Region painted;
    void NotePainted(const Region& drawn);
    // How each button's face was last drawn, when it was drawn whole: a redraw of the buttons
    // alone (a moved focus, a press) draws only the faces that look different now.
    struct FaceShown {
        const Window* owner = nullptr;
        const Button* button = nullptr;
        Rect at;
        bool down = false;
        bool focused = false;
    };
    std::vector<FaceShown> faces;
    void ForgetFaces(const Window& window);
    Window* focusWindow = nullptr;
    Button* focusButton = nullptr;
    DrawRecorder* recorder = nullptr;  // null: no tracing
    // The context of the paint under way, whose gathered columns go to the screen before any
    // other context draws (a view's GetDC inside its Paint).
    DeviceContext* painting = nullptr;
    bool paintDeferred = false;
    bool quit = false;                 // the last top-level window is gone
    std::function<void()> onMinimize;
    bool closeKeyShown = true;  // "Close\tAlt+F4" in the system menu, else "Close"
    std::function<void()> onPrintScreen;
    std::vector<std::unique_ptr<Window>> windows;  // bottom to top
    std::unique_ptr<DialogWindow> dialog;
    std::vector<std::unique_ptr<Window>> retired;  // ended dialogs, released when idle
    Window* focusBeforeDialog = nullptr;
    Button* buttonBeforeDialog = nullptr;
    std::vector<Window*> closing;
    Button* pressed = nullptr;  // the button the mouse went down on
    bool buttonHeld = false;    // the mouse button is down
    bool altAlone = false;      // Alt is down and nothing else came since
    MenuTracking menu;
    std::unique_ptr<Menu> systemMenu;
    bool popupsDirty = false;

    // Windows (and the dialog) bottom to top.
    std::vector<Window*> AllWindows() const;
    // Screen rectangles drawn above window: later windows, the dialog, open popups.
    std::vector<Rect> Above(const Window& window) const;
    Region VisibleWindowRegion(const Window& window) const;
    Window* WindowAt(Point p) const;
    bool IsActive(const Window& window) const { return focusWindow == &window; }

    // Marks what lay under a closed window, dialog or popup for repaint, in the windows below it.
    void Uncover(Rect screenRect, std::size_t windowsBelow, bool includeDialog);

    void ProcessClosings();
    void Destroy(Window& window);
    void ForgetWindow(const Window& window);

    void PaintAll();
    void PaintWindow(Window& window);
    // Every face within clip after a paint; with changedOnly, only those that differ from how
    // they were last drawn.
    void DrawButtons(Window& window, const Region& clip, bool changedOnly);

    void MouseDown(Point p);
    void MouseUp(Point p);
    void MouseMove(Point p);
    void Key(const KeyPress& key);
    void MoveButtonFocus(bool backwards);

    // Menus (DesktopMenus.cpp).
    bool MenuActive() const { return menu.window != nullptr; }
    void EnterMenuBar(Window& window);
    void OpenSystemMenu(Window& window, bool fromKeyboard);
    void OpenBarItem(Window& window, int index, bool fromKeyboard);
    void OpenSubPopup(bool fromKeyboard);
    void ClosePopupsFrom(std::size_t level);
    void EndMenu();
    void ChooseItem(const Menu::Item& item);
    // A press while a menu is in use; false when the press goes on to the windows (the menu closed
    // with no popup open).
    bool MenuMouseDown(Point p);
    // The pointer over an open menu: the item under it highlighted, its sub-popup opened; over
    // another bar item, that item's popup instead of the open one.
    void MenuMouseMove(Point p);
    void MenuKey(const KeyPress& key);
};

}  // namespace platform
