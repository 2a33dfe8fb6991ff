#include "platform/WebDisplay.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <string_view>

namespace platform {

namespace {

const char* const kCanvas = "#sortilex";

// clang-format off
// The screen is read where it lies in the program's memory (its pixels are the canvas's bytes
// R, G, B, 255 in the page's build); the view over it is made again when the memory grows (its
// buffer is then a new one) or the screen moves. Only the rectangle
// x, y, w, h of it goes to the canvas; Module.sortilexSentPixels counts what went.
EM_JS(void, sortilex_put_image, (const void* rgba, int width, int height, int x, int y, int w, int h), {
    const canvas = document.getElementById('sortilex');
    if (!canvas) return;
    if (!Module.sortilexContext) Module.sortilexContext = canvas.getContext('2d', {alpha: false});
    const image = Module.sortilexImage;
    if (!image || image.data.buffer !== HEAPU8.buffer || Module.sortilexImageAt !== rgba) {
        const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
        Module.sortilexImage = new ImageData(pixels, width, height);
        Module.sortilexImageAt = rgba;
    }
    Module.sortilexContext.putImageData(Module.sortilexImage, 0, 0, x, y, w, h);
    Module.sortilexSentPixels = (Module.sortilexSentPixels || 0) + w * h;
    if (Module.onFrame) Module.onFrame();
});

// The canvas's own 640 by 480 pixels from a position in the page, whatever the page's scale
// (a whole factor or a fraction): the pixel whose square holds the position.
EM_JS(int, sortilex_canvas_x, (double clientX), {
    const canvas = document.getElementById('sortilex');
    const box = canvas.getBoundingClientRect();
    return Math.floor((clientX - box.left) * canvas.width / box.width);
});
EM_JS(int, sortilex_canvas_y, (double clientY), {
    const canvas = document.getElementById('sortilex');
    const box = canvas.getBoundingClientRect();
    return Math.floor((clientY - box.top) * canvas.height / box.height);
});
// The page's keys are the program's while its canvas has the focus (or nothing has): the page's
// own controls keep Tab, Enter and Space for themselves.
EM_JS(int, sortilex_keys_for_program, (), {
    const focused = document.activeElement;
    return !focused || focused === document.body || focused.id === 'sortilex';
});
// clang-format on

std::optional<KeyPress> MapKey(const EmscriptenKeyboardEvent& e) {
    KeyPress key;
    key.shift = e.shiftKey;
    key.alt = e.altKey;
    key.ctrl = e.ctrlKey;
    const std::string_view name = e.key;
    static const struct {
        std::string_view name;
        Key key;
    } kNamed[] = {
        {"Tab", Key::Tab},       {"Enter", Key::Return},   {" ", Key::Space},       {"Escape", Key::Escape},
        {"F4", Key::F4},         {"F10", Key::F10},        {"ArrowUp", Key::Up},    {"ArrowDown", Key::Down},
        {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right}, {"PrintScreen", Key::PrintScreen},
    };
    for (const auto& named : kNamed) {
        if (name == named.name) {
            key.key = named.key;
            return key;
        }
    }
    if (name.size() == 1 && name[0] > ' ' && name[0] < 127) {
        // As the desktop's keyboard gives it: the letter as typed, capital with Shift.
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
        if (key.shift && std::isalpha(static_cast<unsigned char>(c))) c = static_cast<char>(std::toupper(c));
        key.key = Key::Character;
        key.character = c;
        return key;
    }
    return std::nullopt;
}

bool IsAlt(const EmscriptenKeyboardEvent& e) { return std::strcmp(e.key, "Alt") == 0; }

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* data) {
    auto& display = *static_cast<WebDisplay*>(data);
    InputEvent event;
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN: event.kind = InputEvent::Kind::MouseDown; break;
        case EMSCRIPTEN_EVENT_MOUSEUP: event.kind = InputEvent::Kind::MouseUp; break;
        default: event.kind = InputEvent::Kind::MouseMove; break;
    }
    if (event.kind != InputEvent::Kind::MouseMove && e->button != 0) return EM_FALSE;
    event.at = display.ToScreen(e->clientX, e->clientY);
    display.Deliver(event);
    return event.kind == InputEvent::Kind::MouseDown;  // no text selection, no drag of the canvas
}

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* e, void* data) {
    auto& display = *static_cast<WebDisplay*>(data);
    if (!sortilex_keys_for_program()) return EM_FALSE;
    if (IsAlt(*e)) {
        // The desktop decides whether its release enters the menu bar.
        if (!e->repeat) display.Deliver({InputEvent::Kind::AltDown, {}, {}});
        return EM_TRUE;  // the browser's own menu bar stays closed
    }
    const std::optional<KeyPress> key = MapKey(*e);
    if (!key) return EM_FALSE;
    // The browser keeps its own shortcuts (Ctrl+R, Ctrl+W...) but Ctrl+P, which is the program's.
    if (key->ctrl && !(key->key == Key::Character && (key->character == 'p' || key->character == 'P')))
        return EM_FALSE;
    InputEvent event;
    event.kind = InputEvent::Kind::Key;
    event.key = *key;
    display.Deliver(event);
    return EM_TRUE;
}

EM_BOOL OnKeyUp(int, const EmscriptenKeyboardEvent* e, void* data) {
    auto& display = *static_cast<WebDisplay*>(data);
    if (!IsAlt(*e) || !sortilex_keys_for_program()) return EM_FALSE;
    display.Deliver({InputEvent::Kind::AltUp, {}, {}});
    return EM_TRUE;
}

// A finger is the left mouse button: one finger at a time, its press, moves and release. The
// browser's own use of a touch on the canvas (scrolling, double-tap zoom, the mouse events it
// would make up after the touch) is stopped; a second finger is left to the browser (pinch zoom).
const EmscriptenTouchPoint* Followed(const EmscriptenTouchEvent& e, long id) {
    for (int i = 0; i < e.numTouches; ++i) {
        if (e.touches[i].identifier == id) return &e.touches[i];
    }
    return nullptr;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* data) {
    auto& display = *static_cast<WebDisplay*>(data);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
        if (display.FingerDown() || e->numTouches != 1) return EM_FALSE;
        const EmscriptenTouchPoint& touch = e->touches[0];
        display.FingerPress(touch.identifier, touch.clientX, touch.clientY);
        return EM_TRUE;
    }
    if (!display.FingerDown()) return EM_FALSE;
    const EmscriptenTouchPoint* touch = Followed(*e, display.FingerId());
    if (!touch) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        display.FingerMove(touch->clientX, touch->clientY);
    } else if (touch->isChanged) {
        display.FingerRelease(touch->clientX, touch->clientY);
    }
    return EM_TRUE;
}

}  // namespace

WebDisplay::WebDisplay(int width, int height, EventHandler handler)
    : width_(width), height_(height), handler_(std::move(handler)) {
    // Presses start on the canvas; moves and releases are followed over the whole page, as a
    // window holds the mouse while a button is down.
    emscripten_set_mousedown_callback(kCanvas, this, EM_FALSE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_FALSE, OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_FALSE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_FALSE, OnKeyDown);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_FALSE, OnKeyUp);
    emscripten_set_touchstart_callback(kCanvas, this, EM_FALSE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_FALSE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_FALSE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_FALSE, OnTouch);
}

WebDisplay::~WebDisplay() {
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_FALSE, nullptr);
}

Point WebDisplay::ToScreen(double clientX, double clientY) const {
    return {sortilex_canvas_x(clientX), sortilex_canvas_y(clientY)};
}

void WebDisplay::FingerPress(long id, double clientX, double clientY) {
    const Point at = ToScreen(clientX, clientY);
    const Point meant = fingerTarget_ ? fingerTarget_(at) : at;
    finger_ = id;
    fingerShift_ = {meant.x - at.x, meant.y - at.y};
    Deliver({InputEvent::Kind::MouseMove, meant, {}});
    Deliver({InputEvent::Kind::MouseDown, meant, {}});
}

void WebDisplay::FingerMove(double clientX, double clientY) {
    const Point at = ToScreen(clientX, clientY);
    Deliver({InputEvent::Kind::MouseMove, {at.x + fingerShift_.x, at.y + fingerShift_.y}, {}});
}

void WebDisplay::FingerRelease(double clientX, double clientY) {
    const Point at = ToScreen(clientX, clientY);
    finger_ = -1;
    Deliver({InputEvent::Kind::MouseUp, {at.x + fingerShift_.x, at.y + fingerShift_.y}, {}});
}

void WebDisplay::Present(const Bitmap& screen, const Region& changed) {
    if (screen.Width() != width_ || screen.Height() != height_) return;
    const bool first = shownPixels_ == nullptr;
    shownPixels_ = screen.Data();
    if (first) {
        UploadWhole();
        return;
    }
    // Each rectangle is a call of its own, which costs more than its pixels when it is small:
    // many of them go as their bounds.
    constexpr std::size_t kMostUploads = 8;
    if (changed.Rects().size() > kMostUploads) {
        Upload(changed.Bounds());
        return;
    }
    for (const Rect& r : changed.Rects()) Upload(r);
}

void WebDisplay::UploadWhole() {
    if (shownPixels_) Upload({0, 0, width_, height_});
}

void WebDisplay::Upload(Rect r) {
    r = r.Intersect({0, 0, width_, height_});
    if (!r.Empty()) sortilex_put_image(shownPixels_, width_, height_, r.left, r.top, r.Width(), r.Height());
}

}  // namespace platform
