#include "portal/FileChooser.h"

namespace portal {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

base::Result<std::filesystem::path> PathOfFileUri(std::string_view uri) {
    using Path = base::Result<std::filesystem::path>;
    const auto refuse = [uri](const std::string& why) {
        return Path::Failure("the file chooser gave " + std::string(uri) + ", " + why);
    };
    constexpr std::string_view kScheme = "file://";
    if (uri.substr(0, kScheme.size()) != kScheme) return refuse("which is not a file of this computer");
    std::string_view rest = uri.substr(kScheme.size());
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return refuse("which names no file");
    const std::string_view host = rest.substr(0, slash);
    if (!host.empty() && host != "localhost") return refuse("a file of another computer");
    rest.remove_prefix(slash);
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '?' || c == '#') return refuse("which is not a plain file address");
        if (c != '%') {
            path += c;
            continue;
        }
        // Two characters must follow the percent sign, and the second is read only when the first
        // is a digit. "%2" at the end is refused; "%C3" gives 12 * 16 + 3 = 195.
        const int high = i + 2 < rest.size() ? HexDigit(rest[i + 1]) : -1;
        const int low = high >= 0 ? HexDigit(rest[i + 2]) : -1;
        if (low < 0) return refuse("with a broken escape");
        const char byte = static_cast<char>(high * 16 + low);
        // A nul would cut the path short wherever it is used as a C string.
        if (byte == '\0') return refuse("with a nul byte in it");
        path += byte;
        i += 2;
    }
    return std::filesystem::path(path);
}

}  // namespace portal
