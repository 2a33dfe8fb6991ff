// Reads arbitrary bytes as an archive.bin block; whatever is accepted must be a consistent
// archive that writes back to the same bytes (the reserved bytes as zeros).
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "archive/DrawArchive.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using archive::DrawArchive;
    const std::span<const std::uint8_t> input(data, size);
    const base::Result<DrawArchive> read = DrawArchive::FromBlock(input);
    if (!read) {
        Require(!read.Error().empty());
        return 0;
    }
    const std::vector<std::uint8_t> block = read->ToBlock();
    Require(block.size() == size);
    for (std::size_t i = 0; i < size; ++i) Require(block[i] == ((i >= 2 && i < 6) ? 0 : data[i]));

    const int total = read->ComputeDrawTotal();
    Require(total == read->archiveDrawCount());
    for (int r = 1; r <= archive::kFourYearDraws; ++r) {
        Require(read->FourYearRow(r) == read->ArchiveRow(total - archive::kNextDrawRow + r));
    }
    Require(read->FourYearRow(archive::kNextDrawRow) == archive::Draw{});

    const base::Result<DrawArchive> again = DrawArchive::FromBlock(block);
    Require(again && *again == *read);
    return 0;
}
