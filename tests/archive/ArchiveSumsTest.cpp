/*
 * Rebuilds the byte form of an archive block's sums independently, with zlib's CRC-32, and
 * compares it with what SumsOfBlock and SumsBytes give. SumsOfBytes then reads the bytes back, and
 * must give nothing once they are altered or shortened.
 */
#include "archive/ArchiveSums.h"

#include <cstdint>
#include <vector>

#include <zlib.h>

#include <gtest/gtest.h>

#include "archive/DrawArchive.h"

namespace archive {
namespace {

std::uint32_t ZlibCrc(const std::uint8_t* bytes, std::size_t size) {
    return static_cast<std::uint32_t>(::crc32(::crc32(0L, Z_NULL, 0), bytes, static_cast<uInt>(size)));
}

void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    // Low byte first: 453 is 0x1C5, so four bytes come out as C5 01 00 00.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The sums of the shipped block laid out by hand, each CRC-32 as zlib computes it.
TEST(ArchiveSumsTest, TheShippedBlocksSumsAreLaidOutAsDocumented) {
    const std::vector<std::uint8_t> block = DrawArchive::Shipped().ToBlock();
    std::vector<std::uint8_t> expected = {'S', 'X', 'A', 'S', 1, 0, 64, 0};
    PutLe(expected, 453, 4);
    PutLe(expected, 0x372942D3u, 4);
    // The ring sum covers the two header bytes and the 208 slots (6 * 208 = 1248 bytes) but skips
    // bytes 2 to 5, the block's own check.
    std::vector<std::uint8_t> ring(block.begin(), block.begin() + 2);
    ring.insert(ring.end(), block.begin() + 6, block.begin() + 1254);
    PutLe(expected, ZlibCrc(ring.data(), ring.size()), 4);
    // Eight stretches: seven of 64 rows and one of the last 5.
    for (int s = 0; s < 8; ++s) {
        const std::size_t rows = s < 7 ? 64 : 5;
        PutLe(expected, ZlibCrc(block.data() + 1254 + 6 * 64 * static_cast<std::size_t>(s), 6 * rows), 4);
    }
    PutLe(expected, ZlibCrc(expected.data(), expected.size()), 4);

    const std::vector<std::uint8_t> sums = SumsBytes(SumsOfBlock(block));
    EXPECT_EQ(sums, expected);
    const std::optional<ArchiveSums> read = SumsOfBytes(sums);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->draws, 453);
    EXPECT_EQ(read->stretches.size(), 8u);
}

TEST(ArchiveSumsTest, SumsThatDoNotCheckAreNone) {
    const std::vector<std::uint8_t> sums = SumsBytes(SumsOfBlock(DrawArchive::Shipped().ToBlock()));
    // A CRC-32 detects any single changed bit, including one in the stored sum itself.
    for (std::size_t bit = 0; bit < 8 * sums.size(); ++bit) {
        std::vector<std::uint8_t> changed = sums;
        changed[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
        EXPECT_FALSE(SumsOfBytes(changed)) << "bit " << bit;
    }
    // Without the last four bytes the closing sum is gone.
    EXPECT_FALSE(SumsOfBytes(std::vector<std::uint8_t>(sums.begin(), sums.end() - 4)));
    EXPECT_FALSE(SumsOfBytes({}));
}

}  // namespace
}  // namespace archive
