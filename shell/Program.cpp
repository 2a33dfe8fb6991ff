/*
 * Takes changed draws from a window to the disk and then into memory, and tells the main window
 * and a handler when what they show has changed. A save passes through the store or the shelf,
 * then the persist step if one is set, and only then reaches the members the windows read. The
 * 6/49 draws are held twice, in archive_ and classicDraws_, and TakeArchive renews both together.
 * Views are made from the table of rows and handed to the desktop, which owns them from then on.
 */
#include "shell/Program.h"

#include <algorithm>
#include <cassert>

#include "archive/Calendar.h"
#include "archive/DrawFileLine.h"
#include "archive/GameBook.h"

#include "platform/Font.h"
#include "shell/MainWindow.h"
#include "resources/Resources.h"

namespace shell {

// classicDraws_ reads the member archive_, declared before it and so already filled; the parameter
// of that name is moved from by then.
Program::Program(platform::Desktop& desktop, archive::DrawArchive archive, archive::ArchiveStore* store,
                 ViewTable views, archive::GameShelf games)
    : desktop_(desktop),
      archive_(std::move(archive)),
      store_(store),
      games_(std::move(games)),
      game_(archive::ClassicGame()),
      classicDraws_(archive::ClassicDraws(archive_.FullArchive())),
      views_(views),
      commands_(BuildCommandTable(views)) {}

Program::~Program() {
    // The windows refer to the program: they go first.
    if (mainWindow_ != nullptr) {
        mainWindow_->Close();
        // Members are destroyed only after this body, so whatever the closing windows still read
        // from the program is alive while the desktop runs.
        desktop_.RunUntilIdle();
    }
}

void Program::SaveArchive(archive::DrawArchive changed, SaveDone done) {
    // The file first: if it cannot be written, memory keeps the archive the file still holds.
    std::optional<std::string> notDurable;
    if (store_ != nullptr) {
        const base::Result<archive::ArchiveStore::Saved> written = store_->Save(changed);
        if (!written.Ok()) {
            done(base::Status::Failure(written.Error()));
            return;
        }
        notDurable = written->notDurable;
    }
    if (!persist_) {
        // Written but not known to be durable is written: the screen shows what the file holds,
        // and the person is told the rest.
        TakeArchive(std::move(changed));
        done({});
        if (notDurable && mainWindow_ != nullptr) ShowMessage(*mainWindow_, "Sortilex", *notDurable);
        return;
    }
    // Set before persist_ is called, because the outcome may arrive during the call; set
    // afterwards, the flag would then stay true.
    savePending_ = true;
    // The callback moves changed and done out of its captures, so it may run only once, and it
    // needs the program to be alive when it runs.
    persist_([this, changed = std::move(changed), done = std::move(done)](base::Status kept) mutable {
        // Cleared before done runs, so that done sees no pending save and can start another.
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
    // The callback below writes to a local by reference, so it must run before this method
    // returns; a persist step could call it later.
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
    // Nothing is written back on failure here: the caller wrote the files and learns the outcome
    // from done.
    persist_([this, done = std::move(done)](base::Status kept) {
        savePending_ = false;
        done(std::move(kept));
    });
}

void Program::TakeArchive(archive::DrawArchive changed) {
    archive_ = std::move(changed);
    // The copies derived from the archive are renewed before anyone is told, since the listeners
    // read them. With another game shown, its draws have not changed and nobody is told.
    classicDraws_ = archive::ClassicDraws(archive_.FullArchive());
    state_.drawTotal = archive_.ComputeDrawTotal();
    if (archive::IsClassicGame(game_)) TellGameShown();
}

void Program::ReplaceGames(archive::GameShelf games) {
    games_ = std::move(games);
    if (!archive::IsClassicGame(game_) && !games_.MayShow(game_.id)) game_ = archive::ClassicGame();
    // game_ is a copy, so it is refreshed from the new shelf; where the shelf does not list the
    // game, the copy stays as it is.
    if (const archive::Game* same = games_.Find(game_.id); same != nullptr) game_ = *same;
    // A tested number of 53 falls back to 1 when the game now shown has a pool of 49.
    if (state_.testedNumber > game_.pool) state_.testedNumber = 1;
    TellGameShown();
}

void Program::TellGameShown() {
    if (mainWindow_ != nullptr) mainWindow_->OnGameShown();
    if (gameShown_) gameShown_();
}

const archive::GameDraws& Program::gameDraws() const {
    return archive::IsClassicGame(game_) ? classicDraws_ : games_.Draws(game_);
}

base::Status Program::ShowGame(std::string_view id) {
    if (base::Status may = games_.MayShow(id); !may) return may;
    const archive::Game* game = games_.Find(id);
    // Relies on MayShow having refused an id that no game has, so Find's result is not tested for
    // null.
    game_ = *game;
    if (state_.testedNumber > game_.pool) state_.testedNumber = 1;
    TellGameShown();
    return {};
}

namespace {

// The 6/49 archive that holds changed, the 6/49 game's draws: the held draws' rows replaced where
// they differ (only the newest four years' can be) and the new ones entered after them.
base::Result<archive::DrawArchive> ClassicArchiveOf(const archive::DrawArchive& held, const archive::GameDraws& changed) {
    using R = base::Result<archive::DrawArchive>;
    const int heldCount = held.archiveDrawCount();
    if (changed.size() < heldCount) return R::Failure("The draws of " + archive::ClassicGame().name + " cannot lose a draw.");
    for (int i = 0; i < changed.size(); ++i) {
        if (base::Status fits = archive::CheckGameDraw(archive::ClassicGame(), changed.Numbers(i), changed.Extras(i)); !fits)
            return R::Failure("The draw of " + archive::IsoDateText(changed.DateOf(i)) + " cannot be saved: " + fits.Error() + ".");
        // Only the numbers are copied into the archive, where row i stands for DrawDate(i); a draw
        // with another date would end up under the wrong day.
        if (!(changed.DateOf(i) == archive::DrawDate(i)))
            return R::Failure("The draw of " + archive::IsoDateText(changed.DateOf(i)) + " is not on the calendar of " +
                              archive::ClassicGame().name + ".");
    }
    archive::DrawArchive archive = held;
    const int drawTotal = archive.ComputeDrawTotal();
    for (int i = 0; i < heldCount; ++i) {
        archive::Draw draw{};
        const std::span<const std::uint8_t> numbers = changed.Numbers(i);
        std::copy(numbers.begin(), numbers.end(), draw.begin());
        // Equal rows are skipped before the age test, so an old draw is refused only if it was
        // changed.
        if (draw == archive.ArchiveRow(i)) continue;
        // Entry rows count from 1, the oldest draw in the ring, to kRingSlots, the newest. With
        // 1000 draws, i = 999 gives kRingSlots and i = 1000 - kRingSlots gives 1. This holds only
        // while the draw total equals the number of archive rows.
        const int entryRow = i - drawTotal + archive::kRingSlots + 1;
        if (drawTotal != heldCount || entryRow < 1 || entryRow > archive::kRingSlots)
            return R::Failure("The draw of " + archive::IsoDateText(changed.DateOf(i)) +
                              " is older than the draws that can be corrected.");
        archive = archive::WithChangedDraw(archive, entryRow, i, draw);
    }
    for (int i = heldCount; i < changed.size(); ++i) {
        archive::Draw draw{};
        const std::span<const std::uint8_t> numbers = changed.Numbers(i);
        std::copy(numbers.begin(), numbers.end(), draw.begin());
        // Draws are entered in order, each as the next one. A refusal drops only the local copy,
        // so held and the file keep their draws.
        if (base::Status entered = archive::EnterNextDraw(archive, draw); !entered) return R::Failure(entered.Error());
    }
    // The table is built from the ring, so it is rebuilt once after the last change.
    archive.BuildFourYearTable();
    return archive;
}

}  // namespace

void Program::SaveGameDraws(archive::GameDraws changed, SaveDone done) {
    if (archive::IsClassicGame(game_)) {
        // The whole set is checked and converted before anything is written; a refusal here leaves
        // the file alone.
        base::Result<archive::DrawArchive> archive = ClassicArchiveOf(archive_, changed);
        if (!archive) {
            done(base::Status::Failure(archive.Error()));
            return;
        }
        SaveArchive(std::move(*archive), std::move(done));
        return;
    }
    // A copy, because another game may be shown before the persist step answers; the draws must
    // still go to the game they were written for.
    const archive::Game game = game_;
    const archive::GameShelf::Written written = games_.Write(game, changed);
    if (!written) {
        done(base::Status::Failure(written.Error()));
        return;
    }
    if (!persist_) {
        // Written but not known to be durable is written, as for the archive.
        games_.Take(game, std::move(changed));
        TellGameShown();
        done({});
        // written has three outcomes: a failure, handled above; success with no text; and success
        // with a text saying why the file may not be durable, which is shown here.
        if (*written && mainWindow_ != nullptr) ShowMessage(*mainWindow_, "Sortilex", **written);
        return;
    }
    savePending_ = true;
    persist_([this, game, changed = std::move(changed), done = std::move(done)](base::Status kept) mutable {
        savePending_ = false;
        if (!kept.Ok()) {
            // As for the archive: the file goes back to the draws memory holds.
            (void)games_.Write(game, games_.Draws(game));
            done(std::move(kept));
            return;
        }
        games_.Take(game, std::move(changed));
        TellGameShown();
        done({});
    });
}

base::Status Program::SaveGameDraws(archive::GameDraws changed) {
    assert(!persist_);
    base::Status outcome;
    SaveGameDraws(std::move(changed), [&outcome](base::Status saved) { outcome = std::move(saved); });
    return outcome;
}

ViewWindow* Program::OpenView(ViewCode code, ViewWindow& parent) {
    const ViewRow* row = FindRow(views_, code);
    // The main window's row has no maker, so asking for it gives null, as an unknown code does.
    if (row == nullptr || row->make == nullptr) return nullptr;
    std::unique_ptr<ViewWindow> view = row->make(*this, parent, *row);
    // The pointer is taken before ownership moves to the desktop, and is good only while the
    // desktop keeps the window.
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
    // Set only after the constructor has returned, so during the start-up work mainWindow() is
    // still null; set before Show, so that code run by Show finds it.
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
    // The caption is not compared: any open dialog with a text control of exactly this text
    // counts.
    return std::any_of(open->controls.begin(), open->controls.end(), [&text](const platform::DialogControl& control) {
        return control.kind == platform::DialogControl::Kind::Text && control.text == text;
    });
}

}  // namespace shell
