#include "platform/WindowDisplay.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#ifndef SORTILEX_WINDOW_MODULE
#error "SORTILEX_WINDOW_MODULE: the window module's path from the program's folder"
#endif

namespace platform {

namespace {

using Opened = base::Result<std::unique_ptr<Display>>;

// Beside the program at a path fixed when it was built (the same in the build tree and once
// installed); never from the environment.
std::filesystem::path ModulePath() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return (program.parent_path() / SORTILEX_WINDOW_MODULE).lexically_normal();
}

}  // namespace

Opened OpenWindowDisplay(const std::string& title, int width, int height, int scale) {
    const std::filesystem::path path = ModulePath();
    if (path.empty()) return Opened::Failure("cannot find the program's own folder in /proc/self/exe");
    // Loaded once for the whole run and never unloaded: the display's code lives there.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* reason = dlerror();
        return Opened::Failure("cannot load the window module " + path.string() + ": " +
                               (reason != nullptr ? reason : "unknown reason"));
    }
    auto open = reinterpret_cast<OpenWindowFunction>(dlsym(module, kOpenWindowEntry));
    if (open == nullptr) {
        return Opened::Failure("the window module " + path.string() + " has no " + kOpenWindowEntry);
    }
    std::string reason;
    std::unique_ptr<Display> display(open(title.c_str(), width, height, scale, &reason));
    if (!display) return Opened::Failure(reason);
    return display;
}

}  // namespace platform
