/*
 * Checks the text of a download address and links the program to a download module opened at run
 * time. LoadFetcher finds the module beside the executable, LoadFetcherFrom opens it and looks up
 * its entry, and the resulting Fetcher forwards each call to that function pointer. Fetch does not
 * run CheckRecordAddress itself.
 */
#include "update/Fetch.h"

#include <dlfcn.h>

#include <cctype>
#include <system_error>

#ifndef SORTILEX_FETCH_MODULE
#error "SORTILEX_FETCH_MODULE: the download module's path from the program's folder"
#endif

namespace update {

base::Status CheckRecordAddress(const std::string& url) {
    const auto refuse = [&url](const std::string& why) {
        return base::Status::Failure("the source '" + url + "' " + why +
                                     "; a record is downloaded from an https:// address (or http:// written so)");
    };
    // The cast keeps bytes above 0x7f, as in UTF-8 text, from comparing as negative where char is
    // signed and being refused.
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == '\x7f') return refuse("holds a blank or a control character");
    const std::size_t colon = url.find("://");
    if (colon == std::string::npos) return refuse("is not an address");
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "https" && scheme != "http") return refuse("is not a web address");
    const std::string rest = url.substr(colon + 3);
    const std::size_t hostEnd = rest.find_first_of("/?#");
    const std::string authority = rest.substr(0, hostEnd);
    // What precedes the last @ is user information: "me@:443" leaves ":443", a port with no host,
    // refused below.
    const std::string host = authority.substr(authority.rfind('@') == std::string::npos ? 0 : authority.rfind('@') + 1);
    if (host.empty() || host.front() == ':') return refuse("names no server");
    return {};
}

base::Result<FetchOutcome> Fetcher::Fetch(const FetchOptions& options) const {
    FetchOutcome outcome;
    std::string error;
    // On false the outcome is dropped and only the module's message is returned.
    if (!fetch_(&options, &outcome, &error)) return base::Result<FetchOutcome>::Failure(error);
    return outcome;
}

// Beside the program, never from the environment.
std::filesystem::path FetchModulePath() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    // Folds any ".." by text alone, without looking at the disk.
    return (program.parent_path() / SORTILEX_FETCH_MODULE).lexically_normal();
}

// The module is never unloaded: libcurl keeps global state for the whole run, and a Fetcher
// may outlive the call that made it.
base::Result<Fetcher> LoadFetcherFrom(const std::filesystem::path& path) {
    using Loaded = base::Result<Fetcher>;
    // RTLD_NOW makes unresolved symbols fail here, not during a later download; RTLD_LOCAL keeps
    // the module's symbols from resolving those of libraries loaded afterwards.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        // dlerror clears its message when read, so it is called once and kept.
        const char* reason = dlerror();
        return Loaded::Failure("Cannot load the download module " + path.string() + ": " +
                               (reason != nullptr ? reason : "unknown reason") + ".");
    }
    auto fetch = reinterpret_cast<FetchFunction>(dlsym(module, kFetchEntry));
    if (fetch == nullptr)
        return Loaded::Failure("The download module " + path.string() + " has no entry " + kFetchEntry + ".");
    return Fetcher(fetch);
}

base::Result<Fetcher> LoadFetcher() {
    // Initialised once even when threads race; a failure is kept too, so later calls return it
    // without retrying.
    static const base::Result<Fetcher> loaded = []() -> base::Result<Fetcher> {
        const std::filesystem::path path = FetchModulePath();
        if (path.empty())
            return base::Result<Fetcher>::Failure("Cannot find the program's own folder in /proc/self/exe.");
        return LoadFetcherFrom(path);
    }();
    return loaded;
}

}  // namespace update
