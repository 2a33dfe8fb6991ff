#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Button.h"
#include "platform/DeviceContext.h"
#include "platform/Input.h"
#include "platform/Menu.h"
#include "platform/Region.h"

namespace platform {

class Desktop;

struct WindowStyle {
    bool caption = true;
    bool systemMenu = false;   // the system-menu box at the caption's left ("Close", Alt+F4)
    bool minimizeBox = false;  // the minimise box at the caption's right
};

// Chrome sizes, in pixels.
inline constexpr int kBorder = 1;
inline constexpr int kCaptionHeight = 18;  // plus a 1-pixel line under it
inline constexpr int kMenuBarHeight = 18;  // plus a 1-pixel line under it

// A pop-up window: border, caption bar, optional menu bar, client area, push buttons.
// Subclasses draw in Paint and answer input and commands; the Desktop owns shown windows.
class Window {
public:
    Window(Desktop& desktop, Window* parent, std::string caption);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Creation attributes, normally set in the constructor before the window is shown.
    void SetStyle(WindowStyle style) { style_ = style; }
    void SetPosition(int x, int y);
    void SetSize(int width, int height);
    void SetMenu(std::unique_ptr<Menu> menu);
    Button& AddButton(int id, std::string caption, int x, int y, int width, int height);

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) {
        caption_ = std::move(caption);
        chromeDirty_ = true;
    }
    Window* Parent() const { return parent_; }
    Desktop& GetDesktop() const { return desktop_; }
    const WindowStyle& Style() const { return style_; }
    Menu* GetMenu() const { return menu_.get(); }
    const std::vector<std::unique_ptr<Button>>& Buttons() const { return buttons_; }
    Button* FindButton(int id) const;

    Rect ScreenRect() const { return rect_; }
    // The client area in screen coordinates: inside the border, below caption and menu bar.
    Rect ClientScreenRect() const;
    Rect ClientRect() const { const Rect r = ClientScreenRect(); return {0, 0, r.Width(), r.Height()}; }

    // What the subclass draws and answers.
    virtual void Paint(DeviceContext& dc) { (void)dc; }
    virtual void OnLeftButtonDown(Point client) { (void)client; }
    // A key pressed while this window is active and no menu or dialog takes it, before the
    // desktop's own use (Tab and Space, Enter for the focused button). True when the window used it.
    virtual bool OnKey(const KeyPress& key) { (void)key; return false; }
    // A command from one of this window's buttons (fromButton set), its menu, or SendCommand.
    virtual void OnCommand(int command, Button* fromButton) { (void)command; (void)fromButton; }
    // The system menu's Close, Alt+F4 or the display's close box. Default: Close().
    virtual void OnCloseRequest();
    // Called once when the window is destroyed, before its object is released.
    virtual void OnDestroy() {}

    // Marks part of the client area for repaint; with erase the class background (light grey)
    // is filled in first, otherwise Paint draws over the old pixels.
    void Invalidate(Rect client, bool erase = false);
    void InvalidateClient(bool erase) { Invalidate(ClientRect(), erase); }
    // A device context of the window's own, for drawing outside Paint; traced as "dc".
    std::unique_ptr<DeviceContext> GetDC();
    // Destroys the window (and the windows it owns) once the current message is done.
    void Close();

    // Used by the Desktop.
    // The part of the client area waiting for Paint, and whether it is to be erased first.
    const Region& InvalidRegion() const { return invalid_; }
    bool ErasePending() const { return erase_; }
    struct PendingPaint {
        Region region;
        bool erase = false;
    };
    // Hands what waits for Paint over to the painter; afterwards nothing waits.
    PendingPaint TakePendingPaint();
    // The border, caption and menu bar (the chrome), or the buttons, want drawing again.
    void MarkChromeDirty() { chromeDirty_ = true; }
    void MarkButtonsDirty() { buttonsDirty_ = true; }
    // Whether they wanted drawing; afterwards they do not, until marked again.
    bool TakeChromeDirty() { return std::exchange(chromeDirty_, false); }
    bool TakeButtonsDirty() { return std::exchange(buttonsDirty_, false); }

private:
    Desktop& desktop_;
    Window* parent_;
    std::string caption_;
    WindowStyle style_;
    Rect rect_{0, 0, kScreenWidth, kScreenHeight};
    std::unique_ptr<Menu> menu_;
    std::vector<std::unique_ptr<Button>> buttons_;
    Region invalid_;
    bool erase_ = false;
    bool chromeDirty_ = true;
    bool buttonsDirty_ = true;
};

}  // namespace platform
