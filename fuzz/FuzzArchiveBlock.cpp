// Reads arbitrary bytes as an archive.bin block; whatever is accepted must be a consistent
// archive that writes back to the same bytes (with its check in bytes 2..5). Whatever the store's
// judgement keeps of them must be a sound archive that holds the built-in history's fixed rows;
// and once written, with its sums beside it, any single changed bit of it must be noticed and the
// archive kept whole.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "archive/ArchiveSums.h"
#include "archive/DrawArchive.h"
#include "archive/StoredBlockCheck.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

void RequireConsistent(const archive::DrawArchive& read) {
    const int total = read.ComputeDrawTotal();
    Require(total == read.archiveDrawCount());
    for (int r = 1; r <= archive::kFourYearDraws; ++r) {
        Require(read.FourYearRow(r) == read.ArchiveRow(total - archive::kNextDrawRow + r));
    }
    Require(read.FourYearRow(archive::kNextDrawRow) == archive::Draw{});
}

// The bit the input picks: the same for the same bytes.
std::size_t PickedBit(std::span<const std::uint8_t> input, std::size_t bits) {
    std::uint64_t hash = 1469598103934665603ull;
    for (const std::uint8_t b : input) hash = (hash ^ b) * 1099511628211ull;
    return static_cast<std::size_t>(hash % bits);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using archive::DrawArchive;
    using archive::StoredBlockCheck;
    const std::span<const std::uint8_t> input(data, size);
    const base::Result<DrawArchive> read = DrawArchive::FromBlock(input);
    if (!read) {
        Require(!read.Error().empty());
    } else {
        const std::vector<std::uint8_t> block = read->ToBlock();
        Require(block.size() == size);
        for (std::size_t i = 0; i < size; ++i) Require((i >= 2 && i < 6) || block[i] == data[i]);
        Require(DrawArchive::CheckHolds(block) || DrawArchive::ComputedCheck(block) == 0);
        RequireConsistent(*read);
        const base::Result<DrawArchive> again = DrawArchive::FromBlock(block);
        Require(again && *again == *read);
    }

    const DrawArchive& builtIn = DrawArchive::Shipped();
    const StoredBlockCheck check = archive::CheckStoredBlock(input, builtIn);
    if (check.verdict == StoredBlockCheck::Verdict::Damaged) {
        Require(!check.finding.empty());
        return 0;
    }
    const DrawArchive& kept = check.archive;
    RequireConsistent(kept);
    Require(kept.archiveDrawCount() >= builtIn.archiveDrawCount());
    for (int i = 0; i < archive::FixedRowCount(builtIn); ++i) Require(kept.ArchiveRow(i) == builtIn.ArchiveRow(i));
    // A block whose check holds is taken as it is, or mended only back to the built-in history.
    if (DrawArchive::CheckHolds(input) && check.verdict == StoredBlockCheck::Verdict::Valid)
        Require(kept.ToBlock() == std::vector<std::uint8_t>(input.begin(), input.end()));

    // Written as the store writes it, then one bit changed.
    std::vector<std::uint8_t> written = kept.ToBlock();
    const std::vector<std::uint8_t> sums = archive::SumsBytes(archive::SumsOfBlock(written));
    const std::size_t bit = PickedBit(input, 8 * written.size());
    written[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
    const StoredBlockCheck flipped = archive::CheckStoredBlock(written, builtIn, {sums, {}});
    Require(flipped.verdict == StoredBlockCheck::Verdict::Mendable);
    Require(flipped.archive == kept);
    return 0;
}
