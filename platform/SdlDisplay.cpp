#include "platform/SdlDisplay.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <utility>
#include <vector>

#include "platform/SdlX11Pointer.h"

namespace platform {

namespace {

// Where a press drags the window (the caption bar), in screen pixels.
struct DragArea {
    int scale = 1;
    std::function<bool(Point)> draggable;

    bool Contains(int x, int y) const { return draggable && draggable({x / scale, y / scale}); }
};

// On X11 the display moves the window itself while the caption is dragged: a window manager
// asked to move it (through SDL's hit test) starts its move only once the request reaches it,
// and a press and release that came together (a touchpad's tap, `xdotool click`) left the window
// following the pointer with no button held.
struct CaptionDrag {
    void* x11 = nullptr;  // the X11 connection; null: not on X11, the hit test moves the window
    bool active = false;
    SDL_Point pointer{};  // where the drag started, on the user's desktop
    SDL_Point window{};   // and the window's position then
};

// Called by SDL, from within its wait for events, for a press in the window (not on X11).
SDL_HitTestResult HitTest(SDL_Window*, const SDL_Point* at, void* data) {
    return static_cast<const DragArea*>(data)->Contains(at->x, at->y) ? SDL_HITTEST_DRAGGABLE : SDL_HITTEST_NORMAL;
}

}  // namespace

struct SdlDisplay::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    Bitmap last;  // re-shown when the window is exposed or restored
    Uint32 raiseEvent = static_cast<Uint32>(-1);  // the event RequestRaise pushes
    Uint32 wakeEvent = static_cast<Uint32>(-1);   // and RequestWake
    Uint32 statusEvent = static_cast<Uint32>(-1); // and the timer of SetStatus
    std::string title;
    std::string status;      // the note shown beside the title while statusUntil has not passed
    Uint32 statusUntil = 0;  // when the status leaves the title (SDL ticks); 0: none shown
    DragArea area;
    CaptionDrag drag;

    void Show() {
        if (last.Width() == 0) return;
        // The pitch is in bytes, four to a pixel: a row of 640 pixels takes 2560.
        SDL_UpdateTexture(texture, nullptr, last.Data(), last.Width() * static_cast<int>(sizeof(std::uint32_t)));
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }

    // A press at (x, y) of the window in the drag area starts the display's own drag of it.
    bool StartDrag(int x, int y) {
        if (drag.x11 == nullptr || !area.Contains(x, y)) return false;
        bool held = false;
        if (!X11Pointer(drag.x11, drag.pointer.x, drag.pointer.y, held) || !held) return false;  // a tap already over
        drag.active = true;
        SDL_GetWindowPosition(window, &drag.window.x, &drag.window.y);
        return true;
    }

    // The window where the pointer has taken it. The drag ends once the button is up, its release
    // seen or not: SDL reports no motion that leaves the pointer where it was in the window,
    // which is where a drag keeps it, so the loop asks again while a drag goes on.
    void FollowPointer(bool released) {
        SDL_Point now{};
        bool held = false;
        if (!X11Pointer(drag.x11, now.x, now.y, held)) {
            drag.active = false;
            return;
        }
        SDL_SetWindowPosition(window, drag.window.x + now.x - drag.pointer.x, drag.window.y + now.y - drag.pointer.y);
        if (released || !held) drag.active = false;
    }
};

namespace {

std::optional<KeyPress> MapKey(const SDL_Keysym& keysym) {
    KeyPress key;
    key.shift = (keysym.mod & KMOD_SHIFT) != 0;
    key.alt = (keysym.mod & KMOD_ALT) != 0;
    key.ctrl = (keysym.mod & KMOD_CTRL) != 0;
    switch (keysym.sym) {
        case SDLK_TAB: key.key = Key::Tab; return key;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: key.key = Key::Return; return key;
        case SDLK_SPACE: key.key = Key::Space; return key;
        case SDLK_ESCAPE: key.key = Key::Escape; return key;
        case SDLK_F4: key.key = Key::F4; return key;
        case SDLK_F10: key.key = Key::F10; return key;
        case SDLK_UP: key.key = Key::Up; return key;
        case SDLK_DOWN: key.key = Key::Down; return key;
        case SDLK_LEFT: key.key = Key::Left; return key;
        case SDLK_RIGHT: key.key = Key::Right; return key;
        case SDLK_PRINTSCREEN: key.key = Key::PrintScreen; return key;
        case SDLK_BACKSPACE: key.key = Key::Backspace; return key;
        default: break;
    }
    // Characters typed without Ctrl or Alt come as text (TextKey below), as the keyboard's layout
    // makes them: the digits of an AZERTY keyboard's top row are shifted keys.
    if (!key.ctrl && !key.alt) return std::nullopt;
    if (keysym.sym > ' ' && keysym.sym < 127) {
        key.key = Key::Character;
        char c = static_cast<char>(keysym.sym);
        if (key.shift && std::isalpha(static_cast<unsigned char>(c))) c = static_cast<char>(std::toupper(c));
        key.character = c;
        return key;
    }
    return std::nullopt;
}

// What a key typed as text means: one printable ASCII character, typed without Ctrl or Alt (those
// come as keys). Blanks are the Space key's.
std::optional<KeyPress> TextKey(const char* text) {
    if (text[0] == '\0' || text[1] != '\0') return std::nullopt;
    const char c = text[0];
    if (c <= ' ' || c >= 127) return std::nullopt;
    if ((SDL_GetModState() & (KMOD_CTRL | KMOD_ALT)) != 0) return std::nullopt;
    KeyPress key;
    key.key = Key::Character;
    key.character = c;
    key.shift = (SDL_GetModState() & KMOD_SHIFT) != 0;
    return key;
}

}  // namespace

SdlDisplay::SdlDisplay() : impl_(std::make_unique<Impl>()) {}

base::Result<std::unique_ptr<SdlDisplay>> SdlDisplay::Open(const std::string& title, int width, int height, int scale) {
    std::unique_ptr<SdlDisplay> display(new SdlDisplay());
    const base::Status started = display->Start(title, width, height, scale);
    // On failure the display is destroyed on return, which releases whatever Start had created so
    // far.
    if (!started.Ok()) return base::Result<std::unique_ptr<SdlDisplay>>::Failure(started.Error());
    return display;
}

base::Status SdlDisplay::Start(const std::string& title, int width, int height, int scale) {
    impl_->width = width;
    impl_->height = height;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // The click that activates the window is a click too, as in the desktop's other programs.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The window manager's close is a Close, which the program may ask about; SDL_QUIT stays the
    // signals' (SIGINT, SIGTERM), which end it.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    impl_->title = title;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
        return base::Status::Failure(std::string("cannot start the display: ") + SDL_GetError());
    }
    SDL_Rect usable{0, 0, width, height};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, width, height};
    if (scale <= 0) scale = std::max(1, std::min(usable.w / width, usable.h / height));
    scale_ = scale;

    // Borderless at the top-left corner: the program draws its own caption, and screen pixels map
    // straight onto the desktop's.
    impl_->window = SDL_CreateWindow(title.c_str(), usable.x, usable.y, width * scale, height * scale,
                                     SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN);
    if (!impl_->window) return base::Status::Failure(std::string("cannot open a window: ") + SDL_GetError());
    impl_->renderer = SDL_CreateRenderer(impl_->window, -1, 0);
    if (!impl_->renderer) impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl_->renderer) return base::Status::Failure(std::string("cannot draw in the window: ") + SDL_GetError());
    impl_->texture = SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!impl_->texture) return base::Status::Failure(std::string("cannot draw in the window: ") + SDL_GetError());
    SDL_SetTextureScaleMode(impl_->texture, SDL_ScaleModeNearest);
    impl_->area.scale = scale;
    impl_->drag.x11 = X11DisplayOf(impl_->window);
    if (impl_->drag.x11 == nullptr) {
        // Without a hit test the window simply cannot be moved by its caption.
        SDL_SetWindowHitTest(impl_->window, HitTest, &impl_->area);
    }
    // Typed characters arrive as text in the keyboard's layout.
    SDL_StartTextInput();
    impl_->raiseEvent = SDL_RegisterEvents(3);
    if (impl_->raiseEvent != static_cast<Uint32>(-1)) {
        impl_->wakeEvent = impl_->raiseEvent + 1;
        impl_->statusEvent = impl_->raiseEvent + 2;
    }
    return {};
}

SdlDisplay::~SdlDisplay() {
    // The texture belongs to the renderer and the renderer to the window, so each goes before its
    // owner, and SDL itself last.
    if (impl_->texture) SDL_DestroyTexture(impl_->texture);
    if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    SDL_Quit();
}

void SdlDisplay::Present(const Bitmap& screen, const Region&) {
    if (!impl_->texture) return;
    if (screen == impl_->last) return;  // nothing new to show
    impl_->last = screen;
    impl_->Show();
}

std::optional<InputEvent> SdlDisplay::WaitEvent() {
    if (!impl_->window) return InputEvent{InputEvent::Kind::Quit, {}, {}};
    constexpr int kDragMilliseconds = 10;  // how often a drag asks where the pointer is
    SDL_Event e;
    for (;;) {
        if (impl_->drag.active) {
            if (SDL_WaitEventTimeout(&e, kDragMilliseconds) == 0) {
                impl_->FollowPointer(false);
                continue;
            }
        } else if (SDL_WaitEvent(&e) == 0) {
            break;
        }
        InputEvent event;
        if (e.type == impl_->raiseEvent) {
            if ((SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_MINIMIZED) != 0) SDL_RestoreWindow(impl_->window);
            SDL_RaiseWindow(impl_->window);
            continue;
        }
        if (e.type == impl_->wakeEvent) return event;  // Kind::None
        if (e.type == impl_->statusEvent) {
            if (impl_->statusUntil != 0 && SDL_TICKS_PASSED(SDL_GetTicks(), impl_->statusUntil)) {
                impl_->statusUntil = 0;
                SDL_SetWindowTitle(impl_->window, impl_->title.c_str());
            }
            continue;
        }
        switch (e.type) {
            case SDL_QUIT: event.kind = InputEvent::Kind::Quit; return event;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE: event.kind = InputEvent::Kind::Close; return event;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_SIZE_CHANGED: impl_->Show(); break;
                    case SDL_WINDOWEVENT_MOVED:
                    case SDL_WINDOWEVENT_FOCUS_LOST: event.kind = InputEvent::Kind::WindowMoved; return event;
                    default: break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT) break;
                event.at = {e.button.x / scale_, e.button.y / scale_};
                // A drag of the window's caption is the display's own: the program sees none of it.
                if (e.type == SDL_MOUSEBUTTONUP && impl_->drag.active) {
                    impl_->FollowPointer(true);
                    break;
                }
                if (e.type == SDL_MOUSEBUTTONDOWN && !impl_->drag.active && impl_->StartDrag(e.button.x, e.button.y)) break;
                if (impl_->drag.active) break;
                event.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
                return event;
            case SDL_MOUSEMOTION:
                if (impl_->drag.active) {
                    impl_->FollowPointer(false);
                    break;
                }
                // Only the latest position of a burst matters.
                if (SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION) > 0) break;
                event.kind = InputEvent::Kind::MouseMove;
                event.at = {e.motion.x / scale_, e.motion.y / scale_};
                return event;
            case SDL_KEYDOWN: {
                const SDL_Keycode sym = e.key.keysym.sym;
                if (sym == SDLK_LALT || sym == SDLK_RALT) {
                    if (e.key.repeat) break;
                    event.kind = InputEvent::Kind::AltDown;
                    return event;
                }
                if (const auto key = MapKey(e.key.keysym)) {
                    event.kind = InputEvent::Kind::Key;
                    event.key = *key;
                    return event;
                }
                break;
            }
            case SDL_TEXTINPUT:
                if (const auto key = TextKey(e.text.text)) {
                    event.kind = InputEvent::Kind::Key;
                    event.key = *key;
                    return event;
                }
                break;
            case SDL_KEYUP: {
                const SDL_Keycode sym = e.key.keysym.sym;
                if (sym != SDLK_LALT && sym != SDLK_RALT) break;
                event.kind = InputEvent::Kind::AltUp;
                return event;
            }
            // The receiver of a drop owns its text and frees it.
            case SDL_DROPFILE:
                if (e.drop.file == nullptr) break;
                event.kind = InputEvent::Kind::DropFile;
                event.file = e.drop.file;
                SDL_free(e.drop.file);
                return event;
            case SDL_DROPTEXT:  // dragged text is no file to import
                SDL_free(e.drop.file);
                break;
            default: break;
        }
    }
    return InputEvent{InputEvent::Kind::Quit, {}, {}};
}

void SdlDisplay::SetDragArea(std::function<bool(Point)> draggable) {
    impl_->area.draggable = std::move(draggable);
    impl_->drag.active = false;
}

void SdlDisplay::SetTitle(const std::string& title) {
    impl_->title = title;
    if (impl_->window == nullptr) return;
    // A note still shown stays beside the new title until its time is up.
    const std::string shown = impl_->statusUntil != 0 ? title + ": " + impl_->status : title;
    SDL_SetWindowTitle(impl_->window, shown.c_str());
}

// Only queues the event; the calls on the window are made by WaitEvent, on the thread that runs
// it.
void SdlDisplay::RequestRaise() {
    if (impl_->raiseEvent == static_cast<Uint32>(-1)) return;
    SDL_Event raise{};
    raise.type = impl_->raiseEvent;
    SDL_PushEvent(&raise);  // SDL's event queue may be filled from any thread
}

void SdlDisplay::RequestWake() {
    if (impl_->wakeEvent == static_cast<Uint32>(-1)) return;
    SDL_Event wake{};
    wake.type = impl_->wakeEvent;
    SDL_PushEvent(&wake);
}

namespace {

constexpr Uint32 kStatusMilliseconds = 8000;

// From SDL's timer thread: the status's time is up.
Uint32 StatusTimeUp(Uint32, void* statusEvent) {
    SDL_Event up{};
    up.type = *static_cast<const Uint32*>(statusEvent);
    SDL_PushEvent(&up);
    return 0;  // once
}

}  // namespace

void SdlDisplay::SetStatus(const std::string& status) {
    if (!impl_->window) return;
    if (status.empty()) {
        impl_->statusUntil = 0;
        SDL_SetWindowTitle(impl_->window, impl_->title.c_str());
        return;
    }
    impl_->status = status;
    SDL_SetWindowTitle(impl_->window, (impl_->title + ": " + status).c_str());
    if (impl_->statusEvent == static_cast<Uint32>(-1)) return;
    // A later status moves the time on; the earlier timer then finds it not yet up.
    impl_->statusUntil = SDL_GetTicks() + kStatusMilliseconds;
    if (impl_->statusUntil == 0) impl_->statusUntil = 1;
    SDL_AddTimer(kStatusMilliseconds, StatusTimeUp, &impl_->statusEvent);
}

base::Status SdlDisplay::ShowError(const std::string& title, const std::string& message) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) != 0) {
        return base::Status::Failure(std::string("cannot show a message box: ") + SDL_GetError());
    }
    return {};
}

void SdlDisplay::Minimize() {
    if (impl_->window) SDL_MinimizeWindow(impl_->window);
}

void SdlDisplay::SetIcon(IconSource source) {
    if (!impl_->window || source == nullptr) return;
    const Bitmap& icon = source();
    if (icon.Width() == 0) return;
    std::vector<std::uint32_t> argb(icon.Data(), icon.Data() + static_cast<std::size_t>(icon.Width()) * icon.Height());
    // The bitmap's top byte carries no alpha, and left at zero it would make the icon transparent.
    for (std::uint32_t& px : argb) px |= 0xFF000000u;
    // The surface borrows argb's memory and does not copy it, so the vector must outlive the
    // surface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), icon.Width(), icon.Height(), 32,
                                                              icon.Width() * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_SetWindowIcon(impl_->window, surface);
    SDL_FreeSurface(surface);
}

}  // namespace platform
