#include "shell/Program.h"

#include <cassert>

#include "platform/Font.h"
#include "shell/MainWindow.h"
#include "resources/Resources.h"

namespace shell {

Program::Program(platform::Desktop& desktop, archive::DrawArchive archive, const archive::ArchiveStore* store)
    : desktop_(desktop), archive_(std::move(archive)), store_(store) {}

Program::~Program() {
    // The windows refer to the program: they go first.
    if (mainWindow_ != nullptr) {
        mainWindow_->Close();
        desktop_.RunUntilIdle();
    }
}

base::Status Program::SaveArchive(archive::DrawArchive changed) {
    // The file first: if it cannot be written, memory keeps the archive the file still holds.
    if (store_ != nullptr) {
        base::Status written = store_->Save(changed);
        if (!written.Ok()) return written;
    }
    archive_ = std::move(changed);
    state_.drawTotal = archive_.ComputeDrawTotal();
    return {};
}

void Program::RegisterView(int viewCode, ViewFactory factory) {
    factories_[viewCode] = std::move(factory);
}

ViewWindow* Program::OpenView(int viewCode, ViewWindow& parent) {
    const auto factory = factories_.find(viewCode);
    if (factory == factories_.end()) return nullptr;
    std::unique_ptr<ViewWindow> view = factory->second(*this, parent);
    ViewWindow* shown = view.get();
    desktop_.Show(std::move(view));
    return shown;
}

MainWindow& Program::CreateMainWindow() {
    assert(mainWindow_ == nullptr);
    auto window = std::make_unique<MainWindow>(*this);
    mainWindow_ = window.get();
    desktop_.Show(std::move(window));
    return *mainWindow_;
}

void Program::ShowMessage(ViewWindow& owner, const std::string& caption, const std::string& text) {
    // The dialog keeps a copy of its template.
    desktop_.OpenDialog(resources::MessageBoxDialog(caption, text), owner);
}

}  // namespace shell
