#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The small file beside archive.bin that tells which of its parts can still be trusted when its
// check fails: archive.bin.sums, rewritten with every save.
//
// The file, version 1, all numbers little-endian:
//   offset 0   4 bytes  "SXAS"
//          4   2 bytes  version, 1
//          6   2 bytes  R, the rows of a stretch (64)
//          8   4 bytes  n, the draws of the block it describes
//         12   4 bytes  that block's check (bytes 2..5)
//         16   4 bytes  CRC-32 of the block's header and ring (bytes 0..1 and 6..1253)
//         20   4 bytes  each: CRC-32 of stretch s, rows sR .. min(sR + R, n) - 1, for s = 0, 1, …
//        end   4 bytes  CRC-32 of every byte before it
namespace archive {

inline constexpr int kStretchRows = 64;

struct ArchiveSums {
    int draws = 0;
    std::uint32_t blockCheck = 0;
    std::uint32_t ringCheck = 0;
    std::vector<std::uint32_t> stretches;

    // The rows of stretch s in a block of these draws: [first, end).
    static int StretchFirst(int s) { return s * kStretchRows; }
    static int StretchEnd(int s, int draws) { return std::min(draws, (s + 1) * kStretchRows); }
    static int StretchCount(int draws) { return (draws + kStretchRows - 1) / kStretchRows; }
    // The stretch of a row.
    static int StretchOf(int row) { return row / kStretchRows; }
};

// The sums of a block (of the right length for its draws).
ArchiveSums SumsOfBlock(std::span<const std::uint8_t> block);
std::vector<std::uint8_t> SumsBytes(const ArchiveSums& sums);
// nullopt when the bytes are not a whole, valid file of sums.
std::optional<ArchiveSums> SumsOfBytes(std::span<const std::uint8_t> bytes);

// CRC-32 of rows [first, end) of a block.
std::uint32_t RowsCheck(std::span<const std::uint8_t> block, int first, int end);
// CRC-32 of the header and ring of a block (bytes 0..1 and 6..1253).
std::uint32_t RingCheck(std::span<const std::uint8_t> block);

}  // namespace archive
