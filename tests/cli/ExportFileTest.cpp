// sortilex export FILE: a stored file read back as it is, a damaged one as far as it can be trusted.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archive/ArchiveStore.h"
#include "archive/GameDraws.h"
#include "archive/GameStore.h"
#include "archive/Transfer.h"
#include "tests/archive/StoreFixtures.h"
#include "tests/support/CommandLine.h"

namespace {

namespace fs = std::filesystem;
using archive::testing::Contains;
using testing_support::Sortilex;

class ExportFileTest : public archive::testing::ArchiveStoreTest {
protected:
    // The shipped history and 600 more draws, saved as the program saves them.
    archive::DrawArchive SaveLong() {
        std::vector<archive::Draw> draws(archive::DrawArchive::Shipped().FullArchive().begin(),
                                         archive::DrawArchive::Shipped().FullArchive().end());
        for (const archive::Draw& draw : archive::testing::MadeUpDraws(600, 5)) draws.push_back(draw);
        const archive::DrawArchive written = *archive::DrawArchive::FromDraws(draws);
        EXPECT_TRUE(archive::ArchiveStore(dataDir()).Save(written));
        return written;
    }
    // The export of the first `count` draws of an archive.
    static std::string FirstDraws(const archive::DrawArchive& archive, int count) {
        const auto rows = archive.FullArchive().first(static_cast<std::size_t>(count));
        return archive::ExportGameDraws(archive::ClassicDraws(rows));
    }
};

TEST_F(ExportFileTest, ASoundArchiveFileGivesEveryDrawItHolds) {
    const archive::DrawArchive written = SaveLong();
    const testing_support::Outcome run = Sortilex({"export", archivePath().string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, FirstDraws(written, 1053));
    EXPECT_EQ(run.err, "");
}

// Two bits of draw 700 changed (stretch 11, draws 641 to 704): the draws before it are given, and
// the file and its sums stay as they are.
TEST_F(ExportFileTest, ADamagedCopyGivesTheDrawsThatCanBeTrustedAndSaysWhichAreLeftOut) {
    const archive::DrawArchive written = SaveLong();
    const fs::path copy = dataDir() / "archive.bin.damaged-20270101-000000";
    std::vector<std::uint8_t> bytes = ReadBytes(archivePath());
    bytes[archive::DrawArchive::kArchiveOffset + 6 * 699] ^= 0x03;
    WriteBytes(copy, bytes);
    fs::copy_file(dataDir() / "archive.bin.sums", copy.string() + ".sums");
    const auto before = archive::testing::Snapshot(dataDir());

    const testing_support::Outcome run = Sortilex({"export", copy.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, FirstDraws(written, 640));
    EXPECT_TRUE(Contains(run.err, "413 draws, from draw 641 ")) << run.err;
    EXPECT_TRUE(Contains(run.err, "The 640 draws that can be trusted were exported; 413 were left out.")) << run.err;
    EXPECT_EQ(archive::testing::Snapshot(dataDir()), before);
}

TEST_F(ExportFileTest, ADamagedFileOfAGamesDrawsGivesTheDrawsThatCanBeTrusted) {
    const archive::Game& game = archive::BuiltInGames()[1];
    archive::GameDraws draws(game);
    ASSERT_EQ(game.picks, 6);
    ASSERT_EQ(game.extra, 0);
    const std::uint8_t numbers[] = {1, 2, 3, 4, 5, 6};
    draws.Append({2021, 5, 1}, numbers, std::span<const std::uint8_t>());
    std::vector<std::uint8_t> bytes = archive::GameDrawsBytes(game, draws);
    bytes[bytes.size() - 6] ^= 0x01;  // the stretch's check, one bit
    const fs::path file = root() / "copy.draws";
    WriteBytes(file, bytes);
    const testing_support::Outcome run = Sortilex({"export", file.string(), "--game", game.id, "--data-dir", dataDir().string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, archive::ExportGameDraws(draws));
    EXPECT_TRUE(Contains(run.err, "is damaged: one bit of its draws 1 to 1 or of their check was set right")) << run.err;
}

}  // namespace
