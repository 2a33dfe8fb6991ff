// What an import writes when its folder cannot be flushed after the rename: the draws are saved
// and said not yet durable, never "nothing was imported".

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sstream>

#include <sys/stat.h>

#include "archive/ArchiveStore.h"
#include "session/Import.h"
#include "tests/archive/StoreFixtures.h"

namespace {

namespace fs = std::filesystem;

using archive::testing::FolderFlushFails;

class SaveImportTest : public archive::testing::ArchiveStoreTest {};

TEST_F(SaveImportTest, AFolderThatCannotBeFlushedAfterTheRenameLeavesTheDrawsSavedAndSaysSo) {
    // The store does its file work through this object, so it is declared first and outlives the
    // store.
    FolderFlushFails files;
    archive::ArchiveStore store(dataDir(), files);
    const archive::ArchiveStore::Loaded loaded = store.Inspect();
    const fs::path file = root() / "draws.txt";
    // One line of text, 1997-01-11 with the numbers 3 8 15 22 36 41: a single draw to add to the
    // 453 held.
    WriteBytes(file, {'1', '9', '9', '7', '-', '0', '1', '-', '1', '1', ' ', '3', ' ', '8', ' ', '1', '5', ' ',
                      '2', '2', ' ', '3', '6', ' ', '4', '1', '\n'});
    std::istringstream noInput;
    const archive::HeldGameDraws held = [this](const archive::Game& g) { return archive::LoadGameDraws(dataDir(), g); };
    const base::Result<archive::GamesImport> imported =
        app::ImportGamesFrom(file.string(), noInput, loaded.archive, held, nullptr);
    ASSERT_TRUE(imported) << imported.Error();

    app::ImportSaved saved;
    const base::Status done = app::SaveImport(store, "", *imported, saved);
    // The status is still a success, since the draws were written; the doubt about the flush comes
    // back apart from it, in saved.notDurable.
    ASSERT_TRUE(done) << done.Error();
    EXPECT_TRUE(saved.classicSaved);
    ASSERT_TRUE(saved.notDurable);
    EXPECT_NE(saved.notDurable->find("not yet known to be safe"), std::string::npos) << *saved.notDurable;
    // A new store without the failing flush reads the folder again, so the count comes from the
    // disk and not from memory. Rows count from 0: row 453 is the 454th draw, the one just
    // imported.
    const archive::ArchiveStore::Loaded after = archive::ArchiveStore(dataDir()).Inspect();
    EXPECT_EQ(after.archive.archiveDrawCount(), 454);
    EXPECT_EQ(after.archive.ArchiveRow(453), (archive::Draw{3, 8, 15, 22, 36, 41}));
}

}  // namespace
