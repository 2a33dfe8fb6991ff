// Drives the whole program with arbitrary script lines, each input on a fresh program over a
// fresh data folder, and after every line checks what must always hold: the view code matches
// the windows open, the shared numbers stay within their ranges, the archive stays valid, and
// what was saved to disk is exactly the archive in memory.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "script/Automation.h"
#include "session/Session.h"
#include "archive/ArchiveStore.h"
#include "archive/DrawArchive.h"
#include "archiveviews/DateSelectorView.h"
#include "platform/Desktop.h"
#include "shell/Program.h"
#include "shell/ViewRow.h"
#include "shell/ViewState.h"
#include "shell/ViewWindow.h"

namespace {

constexpr std::size_t kMaxLines = 200;

[[noreturn]] void Broken(const std::string& what, std::string_view line) {
    std::fprintf(stderr, "invariant broken after \"%.*s\": %s\n", static_cast<int>(line.size()), line.data(),
                 what.c_str());
    std::abort();
}

// How many windows are open while row is the open view: the main window and each view up to it.
int WindowsOpenWith(shell::ViewTable views, const shell::ViewRow& row) {
    int windows = 1;
    for (const shell::ViewRow* at = &row; at->level != shell::ViewLevel::Main; at = shell::FindRow(views, at->parent)) {
        ++windows;
    }
    return windows;
}

void CheckInvariants(shell::Program& program, archive::ArchiveStore& store, std::string_view line) {
    const shell::ViewState& s = program.state();
    const shell::ViewRow* open = shell::FindRow(program.views(), s.activeView);
    if (open == nullptr) Broken("activeView " + std::to_string(s.activeView), line);
    if (s.testedNumber < archive::kLowestNumber || s.testedNumber > archive::kHighestNumber) {
        Broken("testedNumber " + std::to_string(s.testedNumber), line);
    }
    if (s.selectedPeriod < 0 || s.selectedPeriod > archive::kPeriodCount) {
        Broken("selectedPeriod " + std::to_string(s.selectedPeriod), line);
    }

    // The topmost window is the one made from the open view's row, over its parents.
    const std::vector<platform::Window*> windows = program.desktop().Windows();
    const auto* top = dynamic_cast<const shell::ViewWindow*>(windows.back());
    if (static_cast<int>(windows.size()) != WindowsOpenWith(program.views(), *open) || top == nullptr ||
        top->row().code != open->code || top->Caption() != open->caption) {
        Broken("activeView " + std::to_string(s.activeView) + " with " + std::to_string(windows.size()) +
                   " windows, topmost \"" + windows.back()->Caption() + "\"",
               line);
    }
    if (program.desktop().HasDialog() != (program.desktop().ActiveDialog() != nullptr)) {
        Broken("the dialog is open and not open", line);
    }

    // While a selector or its second-level view is open, the cursor stays within the selector's span.
    const archive::DrawArchive& held = program.archive();
    const auto* selector = windows.size() > 1 ? dynamic_cast<const archiveviews::DateSelectorView*>(windows[1]) : nullptr;
    if (selector != nullptr && selector->span() == archiveviews::CursorSpan::WholeArchive) {
        if (s.cursorLimit < 1 || s.cursorLimit > held.archiveDrawCount() || s.cursorDraw < 0 ||
            s.cursorDraw >= s.cursorLimit) {
            Broken("cursorDraw " + std::to_string(s.cursorDraw) + " cursorLimit " + std::to_string(s.cursorLimit), line);
        }
    }
    if (selector != nullptr && selector->span() == archiveviews::CursorSpan::FourYearTable) {
        if (s.entryRow < 1 || s.entryRow > archive::kNextDrawRow ||
            s.cursorDraw != s.entryDrawTotal - archive::kNextDrawRow + s.entryRow) {
            Broken("entryRow " + std::to_string(s.entryRow) + " cursorDraw " + std::to_string(s.cursorDraw) +
                       " entryDrawTotal " + std::to_string(s.entryDrawTotal),
                   line);
        }
    }

    if (s.drawTotal != held.ComputeDrawTotal() || held.ComputeDrawTotal() != held.archiveDrawCount()) {
        Broken("drawTotal " + std::to_string(s.drawTotal) + " against " + std::to_string(held.archiveDrawCount()) +
                   " draws",
               line);
    }
    const base::Result<archive::DrawArchive> reread = archive::DrawArchive::FromBlock(held.ToBlock());
    if (!reread) Broken("the archive in memory is invalid: " + reread.Error(), line);
    // Nothing written to disk may differ from what the program holds.
    if (std::filesystem::exists(store.ArchivePath())) {
        const archive::ArchiveStore::Loaded loaded = store.Load();
        if (loaded.problem) Broken("archive.bin is damaged: " + *loaded.problem, line);
        if (!(loaded.archive == held)) Broken("archive.bin differs from the archive in memory", line);
    }
}

std::string_view FirstWord(std::string_view line) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) return {};
    const std::size_t end = line.find_first_of(" \t\r", start);
    return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// One data folder for the whole fuzzing process, emptied before each input.
class DataFolderForRun {
public:
    DataFolderForRun() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sortilex-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~DataFolderForRun() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

const std::filesystem::path& DataFolder() {
    static const DataFolderForRun folder;
    return folder.Path();
}

// A drop would read any file the input names (a device or a pipe could block the run): only the
// fuzz's own files are dropped, "drop good" (two new draws and a held one) and "drop bad" (a
// line of five numbers); any other drop line is skipped.
std::optional<std::string> DroppableFile(std::string_view line) {
    static const DataFolderForRun folder;
    static const std::filesystem::path good = folder.Path() / "good.txt", bad = folder.Path() / "bad.txt";
    static const bool written = [] {
        std::ofstream(good) << "1997-01-04 1 16 21 23 39 45\n01/11/97 3-12-19-27-33-41\n1997-01-18 2 8 19 27 33 41\n";
        std::ofstream(bad) << "01/11/97 3-12-19-27-33\n";
        return true;
    }();
    (void)written;
    std::string_view name = line.substr(line.find("drop") + 4);
    name.remove_prefix(std::min(name.find_first_not_of(" \t"), name.size()));
    name = name.substr(0, name.find_last_not_of(" \t\r") + 1);
    if (name == "good") return "drop " + good.string();
    if (name == "bad") return "drop " + bad.string();
    return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::filesystem::remove_all(DataFolder());
    std::filesystem::create_directories(DataFolder());
    archive::ArchiveStore store(DataFolder());

    app::Session session(archive::DrawArchive::Shipped(), &store,
                         app::Session::Start::WithClock(generator::TimeOfDay{12, 34, 56, 78}));
    shell::Program& program = session.program();
    std::ostream discard(nullptr);
    app::Automation automation(session, discard);
    CheckInvariants(program, store, "(start)");

    std::size_t at = 0;
    for (std::size_t lines = 0; at <= input.size() && lines < kMaxLines; ++lines) {
        std::size_t end = input.find('\n', at);
        if (end == std::string_view::npos) end = input.size();
        const std::string_view line = input.substr(at, end - at);
        at = end + 1;
        // Screenshots would write files named by the input anywhere.
        if (FirstWord(line) == "screenshot") continue;
        std::string dropped;
        if (FirstWord(line) == "drop") {
            const std::optional<std::string> file = DroppableFile(line);
            if (!file) continue;
            dropped = *file;
        }
        if (!automation.Execute(dropped.empty() ? line : dropped).Ok()) break;  // a script ends at its first bad line
        if (automation.Ended()) break;
        CheckInvariants(program, store, line);
    }
    return 0;
}
