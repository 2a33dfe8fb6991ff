#include "platform/WindowDisplay.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifndef SORTILEX_WINDOW_MODULE
#error "SORTILEX_WINDOW_MODULE: the window module's path from the program's folder"
#endif

namespace platform {

namespace {

using Opened = base::Result<std::unique_ptr<WindowDisplay>>;

// Beside the program at a path fixed when it was built (the same in the build tree and once
// installed); never from the environment.
std::filesystem::path ModulePath() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return (program.parent_path() / SORTILEX_WINDOW_MODULE).lexically_normal();
}

// The window module, loaded once for the whole run and never unloaded (the display's code
// lives there); the reason when it cannot be.
base::Result<void*> Module() {
    static const base::Result<void*> loaded = []() -> base::Result<void*> {
        const std::filesystem::path path = ModulePath();
        if (path.empty()) return base::Result<void*>::Failure("cannot find the program's own folder in /proc/self/exe");
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            const char* reason = dlerror();
            return base::Result<void*>::Failure("cannot load the window module " + path.string() + ": " +
                                                (reason != nullptr ? reason : "unknown reason"));
        }
        return module;
    }();
    return loaded;
}

// The module's entry of this name, or why there is none.
template <typename Function>
base::Result<Function> Entry(const char* name) {
    const base::Result<void*> module = Module();
    if (!module.Ok()) return base::Result<Function>::Failure(module.Error());
    auto entry = reinterpret_cast<Function>(dlsym(*module, name));
    if (entry == nullptr) return base::Result<Function>::Failure("the window module " + ModulePath().string() + " has no " + name);
    return entry;
}

}  // namespace

Opened OpenWindowDisplay(const std::string& title, int width, int height, int scale) {
    const base::Result<OpenWindowFunction> open = Entry<OpenWindowFunction>(kOpenWindowEntry);
    if (!open.Ok()) return Opened::Failure(open.Error());
    std::string reason;
    std::unique_ptr<WindowDisplay> display((*open)(title.c_str(), width, height, scale, &reason));
    if (!display) return Opened::Failure(reason);
    return display;
}

bool DesktopAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

base::Status ShowErrorBox(const std::string& title, const std::string& message) {
    const base::Result<ShowErrorFunction> show = Entry<ShowErrorFunction>(kShowErrorEntry);
    if (!show.Ok()) return base::Status::Failure(show.Error());
    std::string reason;
    if (!(*show)(title.c_str(), message.c_str(), &reason)) return base::Status::Failure(reason);
    return {};
}

}  // namespace platform
