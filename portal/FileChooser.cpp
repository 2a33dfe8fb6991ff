/*
 * Loads the portal module with dlopen, looks up its entry and lets that entry fill in a Choice for
 * the request. ChooseFile and ChooseFileWith both end in Ask, which turns a failed load into a
 * NoPortal answer, so a caller handles one kind of result whether the module ran or not.
 * ChooseFile keeps its load result for the whole run, while ChooseFileWith loads on each call.
 */
#include "portal/FileChooser.h"

#include <dlfcn.h>

#include <mutex>
#include <system_error>

#ifndef SORTILEX_PORTAL_MODULE
#error "SORTILEX_PORTAL_MODULE: the portal module's path from the program's folder"
#endif

namespace portal {

namespace {

Choice NoPortal(std::string reason) {
    Choice choice;
    choice.answer = Choice::Answer::NoPortal;
    choice.reason = std::move(reason);
    return choice;
}

// The module is never unloaded: libdbus keeps global state for the whole run.
base::Result<ChooseFunction> Load(const std::filesystem::path& path) {
    using Loaded = base::Result<ChooseFunction>;
    // RTLD_NOW makes a symbol that cannot be resolved fail here, where it becomes a reason, and
    // not in the middle of a later call.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* reason = dlerror();
        return Loaded::Failure("cannot load the portal module " + path.string() + ": " +
                               (reason != nullptr ? reason : "unknown reason"));
    }
    auto choose = reinterpret_cast<ChooseFunction>(dlsym(module, kChooseEntry));
    if (choose == nullptr) return Loaded::Failure("the portal module " + path.string() + " has no " + kChooseEntry);
    return choose;
}

Choice Ask(const base::Result<ChooseFunction>& choose, const ChooseRequest& request) {
    if (!choose.Ok()) return NoPortal(choose.Error());
    Choice choice;
    (*choose)(&request, &choice);
    return choice;
}

}  // namespace

// Beside the program, never from the environment.
std::filesystem::path PortalModulePath() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return (program.parent_path() / SORTILEX_PORTAL_MODULE).lexically_normal();
}

Choice ChooseFileWith(const std::filesystem::path& module, const ChooseRequest& request) {
    return Ask(Load(module), request);
}

Choice ChooseFile(const ChooseRequest& request) {
    // Initialised once even when several threads call together. A failed load is kept as well, so
    // later calls give the same reason without another try.
    static const base::Result<ChooseFunction> loaded = [] {
        const std::filesystem::path path = PortalModulePath();
        if (path.empty())
            return base::Result<ChooseFunction>::Failure("cannot find the program's own folder in /proc/self/exe");
        return Load(path);
    }();
    return Ask(loaded, request);
}

}  // namespace portal
