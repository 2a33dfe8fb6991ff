#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "archive/ArchiveStore.h"
#include "archive/DrawArchive.h"
#include "platform/Desktop.h"
#include "shell/Clock.h"
#include "shell/ViewState.h"

namespace shell {

class ViewWindow;
class MainWindow;

// Everything the windows share: the desktop, the archive, the view state, the clock, and the
// factories of the views (registered by the program's entry, since views live in upper layers).
class Program {
public:
    using ViewFactory = std::function<std::unique_ptr<ViewWindow>(Program& program, ViewWindow& parent)>;

    // store may be null (no persistence: changes stay in memory).
    Program(platform::Desktop& desktop, archive::DrawArchive archive, const archive::ArchiveStore* store);
    ~Program();

    platform::Desktop& desktop() const { return desktop_; }
    ViewState& state() { return state_; }
    const ViewState& state() const { return state_; }
    const archive::DrawArchive& archive() const { return archive_; }
    Clock& clock() { return clock_; }

    // Writes changed to the store first; only when that succeeds does it replace the archive in
    // memory (and drawTotal). On failure nothing changes and the reason is returned.
    base::Status SaveArchive(archive::DrawArchive changed);

    void RegisterView(int viewCode, ViewFactory factory);
    // Creates the view with parent and shows it over the parent. Null when no factory is known.
    ViewWindow* OpenView(int viewCode, ViewWindow& parent);

    // Creates and shows the main window (its constructor does the start-up work).
    MainWindow& CreateMainWindow();
    MainWindow* mainWindow() const { return mainWindow_; }

    // A modal message box over owner (caption and one word-wrapped text, "OK").
    void ShowMessage(ViewWindow& owner, const std::string& caption, const std::string& text);

    // Start-up work of the main window on the archive: rows 1..208 from the ring, row 209 zeros.
    void BuildFourYearTable() { archive_.BuildFourYearTable(); }
    // Called by the main window as it is destroyed.
    void ForgetMainWindow() { mainWindow_ = nullptr; }

private:
    platform::Desktop& desktop_;
    archive::DrawArchive archive_;
    const archive::ArchiveStore* store_;
    ViewState state_;
    Clock clock_;
    std::map<int, ViewFactory> factories_;
    MainWindow* mainWindow_ = nullptr;
};

}  // namespace shell
