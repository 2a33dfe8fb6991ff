#include "shell/Program.h"

#include <algorithm>
#include <cassert>

#include "platform/Font.h"
#include "shell/MainWindow.h"
#include "resources/Resources.h"

namespace shell {

Program::Program(platform::Desktop& desktop, archive::DrawArchive archive, archive::ArchiveStore* store,
                 ViewTable views)
    : desktop_(desktop), archive_(std::move(archive)), store_(store), views_(views), commands_(BuildCommandTable(views)) {}

Program::~Program() {
    // The windows refer to the program: they go first.
    if (mainWindow_ != nullptr) {
        mainWindow_->Close();
        desktop_.RunUntilIdle();
    }
}

void Program::SaveArchive(archive::DrawArchive changed, SaveDone done) {
    // The file first: if it cannot be written, memory keeps the archive the file still holds.
    if (store_ != nullptr) {
        base::Status written = store_->Save(changed);
        if (!written.Ok()) {
            done(std::move(written));
            return;
        }
    }
    if (!persist_) {
        TakeArchive(std::move(changed));
        done({});
        return;
    }
    savePending_ = true;
    persist_([this, changed = std::move(changed), done = std::move(done)](base::Status kept) mutable {
        savePending_ = false;
        if (!kept.Ok()) {
            // The file goes back to what memory holds, so that no later copy carries the draws
            // the person was told were not saved.
            if (store_ != nullptr) (void)store_->Save(archive_);
            done(std::move(kept));
            return;
        }
        TakeArchive(std::move(changed));
        done({});
    });
}

base::Status Program::SaveArchive(archive::DrawArchive changed) {
    assert(!persist_);
    base::Status outcome;
    SaveArchive(std::move(changed), [&outcome](base::Status saved) { outcome = std::move(saved); });
    return outcome;
}

void Program::KeepWritten(SaveDone done) {
    if (!persist_) {
        done({});
        return;
    }
    savePending_ = true;
    persist_([this, done = std::move(done)](base::Status kept) {
        savePending_ = false;
        done(std::move(kept));
    });
}

void Program::TakeArchive(archive::DrawArchive changed) {
    archive_ = std::move(changed);
    state_.drawTotal = archive_.ComputeDrawTotal();
}

ViewWindow* Program::OpenView(ViewCode code, ViewWindow& parent) {
    const ViewRow* row = FindRow(views_, code);
    if (row == nullptr || row->make == nullptr) return nullptr;
    std::unique_ptr<ViewWindow> view = row->make(*this, parent, *row);
    ViewWindow* shown = view.get();
    desktop_.Show(std::move(view));
    return shown;
}

Program::RandomSet Program::DrawRandomSet() const {
    assert(randomDraw_);
    return randomDraw_();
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

bool Program::ShowsMessage(const std::string& text) const {
    const platform::DialogTemplate* open = desktop_.ActiveDialog();
    if (open == nullptr) return false;
    return std::any_of(open->controls.begin(), open->controls.end(), [&text](const platform::DialogControl& control) {
        return control.kind == platform::DialogControl::Kind::Text && control.text == text;
    });
}

}  // namespace shell
