// The entry of the window module: the only way the program reaches SdlDisplay.
#include <type_traits>

#include "platform/SdlDisplay.h"
#include "platform/WindowDisplay.h"

// The caller owns the window returned. Null means failure, with the reason in *error, which a
// success leaves untouched. C linkage keeps the name unmangled, so it can be looked up by name.
extern "C" __attribute__((visibility("default"))) platform::WindowDisplay* sortilex_open_window(const char* title,
                                                                                                int width, int height,
                                                                                                int scale,
                                                                                                std::string* error) {
    base::Result<std::unique_ptr<platform::SdlDisplay>> opened = platform::SdlDisplay::Open(title, width, height, scale);
    if (!opened.Ok()) {
        *error = opened.Error();
        return nullptr;
    }
    // release() empties the pointer inside opened; otherwise the window would be destroyed on
    // return.
    return opened->release();
}

extern "C" __attribute__((visibility("default"))) bool sortilex_show_error(const char* title, const char* message,
                                                                          std::string* error) {
    const base::Status shown = platform::SdlDisplay::ShowError(title, message);
    if (!shown.Ok()) *error = shown.Error();
    return shown.Ok();
}

// A function looked up by name brings no type with it, so a signature that drifts from the shared
// alias has to fail here, at compile time.
static_assert(std::is_same_v<decltype(&sortilex_open_window), platform::OpenWindowFunction>);
static_assert(std::is_same_v<decltype(&sortilex_show_error), platform::ShowErrorFunction>);
