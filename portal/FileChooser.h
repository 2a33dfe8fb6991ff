#pragma once

// The desktop's own file chooser, asked through the XDG desktop portal
// (org.freedesktop.portal.FileChooser on the session bus), so that the person picks a file the
// way every other program on their desktop lets them.
//
// The D-Bus library lives in a module of its own (sortilex-portal.so), loaded only when a file
// is to be chosen, so that the headless mode and the commands never load it.

#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace portal {

// A filter of the chooser: its name and the patterns ("*.csv") and media types ("text/csv") of
// the files it shows.
struct FileFilter {
    std::string name;
    std::vector<std::string> patterns;
    std::vector<std::string> mediaTypes;
};

struct ChooseRequest {
    std::string title;        // the chooser's caption
    std::string acceptLabel;  // its button ("Import")
    std::string parentWindow; // "x11:XID" or "wayland:HANDLE", empty when unknown
    std::vector<FileFilter> filters;
    // When it becomes true (the program ends), the chooser is closed and the answer is Cancelled
    // within a quarter of a second; null: the wait lasts as long as the person takes.
    const std::atomic<bool>* cancel = nullptr;
};

// What the chooser answered.
struct Choice {
    enum class Answer {
        Chosen,     // path names the file
        Cancelled,  // the person closed the chooser without a file
        NoPortal,   // no session bus, or no portal on it; reason says which
        Failed,     // the portal answered, but not with a file; reason says what happened
    };
    Answer answer = Answer::NoPortal;
    std::filesystem::path path;
    std::string reason;
};

// The path of a file:// URI as the portal gives it (percent escapes undone; "localhost" or no
// host), or why it is no file of this computer.
base::Result<std::filesystem::path> PathOfFileUri(std::string_view uri);

// The entry sortilex-portal.so exports as kChooseEntry; blocks until the chooser has answered.
using ChooseFunction = void (*)(const ChooseRequest* request, Choice* choice);
inline constexpr char kChooseEntry[] = "sortilex_choose_file";

// Asks the portal through the module beside the program (loaded on the first call and kept for
// the run); a module that is missing or broken is an answer of NoPortal with its reason. Blocks
// for as long as the person takes: call it away from the window's thread.
Choice ChooseFile(const ChooseRequest& request);

// The same through the module at this path; for tests.
Choice ChooseFileWith(const std::filesystem::path& module, const ChooseRequest& request);

// Where ChooseFile looks for the module.
std::filesystem::path PortalModulePath();

}  // namespace portal
