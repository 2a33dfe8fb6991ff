/*
 * Computes the checks of an archive block part by part, and turns them into the bytes of a sums
 * file and back. SumsOfBlock gathers the block's stored check, RingCheck for the header and ring,
 * and RowsCheck for each stretch of rows. SumsBytes lays these out and closes with a CRC-32 over
 * them, which SumsOfBytes verifies before it takes a number from the file. Writer and reader spell
 * out the same offsets separately, so a change to one needs the same change in the other.
 */
#include "archive/ArchiveSums.h"

#include <algorithm>
#include <array>

#include "archive/Crc32.h"
#include "archive/DrawArchive.h"

namespace archive {

namespace {

constexpr std::array<std::uint8_t, 4> kMagic = {'S', 'X', 'A', 'S'};
constexpr std::uint16_t kVersion = 1;
constexpr std::size_t kHeaderBytes = 20;

}  // namespace

std::uint32_t RowsCheck(std::span<const std::uint8_t> block, int first, int end) {
    const std::size_t from = DrawArchive::kArchiveOffset + DrawArchive::kRowBytes * static_cast<std::size_t>(first);
    return Crc32(block.subspan(from, DrawArchive::kRowBytes * static_cast<std::size_t>(end - first)));
}

std::uint32_t RingCheck(std::span<const std::uint8_t> block) {
    // The four bytes left out hold the block's own check; the CRC runs over the parts on either
    // side as if they were joined.
    const std::uint32_t crc = Crc32(block.first(DrawArchive::kCheckOffset));
    return Crc32(block.subspan(DrawArchive::kCheckOffset + 4, DrawArchive::kArchiveOffset - DrawArchive::kCheckOffset - 4),
                 crc);
}

ArchiveSums SumsOfBlock(std::span<const std::uint8_t> block) {
    ArchiveSums sums;
    // The block must be at least kArchiveOffset bytes long, or this unsigned subtraction wraps.
    sums.draws = static_cast<int>((block.size() - DrawArchive::kArchiveOffset) / DrawArchive::kRowBytes);
    sums.blockCheck = DrawArchive::StoredCheck(block);
    sums.ringCheck = RingCheck(block);
    for (int s = 0; s < ArchiveSums::StretchCount(sums.draws); ++s)
        sums.stretches.push_back(RowsCheck(block, ArchiveSums::StretchFirst(s), ArchiveSums::StretchEnd(s, sums.draws)));
    return sums;
}

std::vector<std::uint8_t> SumsBytes(const ArchiveSums& sums) {
    std::vector<std::uint8_t> bytes(kHeaderBytes + 4 * sums.stretches.size() + 4);
    std::copy(kMagic.begin(), kMagic.end(), bytes.begin());
    PutLittle(&bytes[4], kVersion, 2);
    PutLittle(&bytes[6], kStretchRows, 2);
    PutLittle(&bytes[8], static_cast<std::uint32_t>(sums.draws), 4);
    PutLittle(&bytes[12], sums.blockCheck, 4);
    PutLittle(&bytes[16], sums.ringCheck, 4);
    for (std::size_t s = 0; s < sums.stretches.size(); ++s) PutLittle(&bytes[kHeaderBytes + 4 * s], sums.stretches[s], 4);
    const std::span<const std::uint8_t> body(bytes.data(), bytes.size() - 4);
    PutLittle(&bytes[bytes.size() - 4], Crc32(body), 4);
    return bytes;
}

std::optional<ArchiveSums> SumsOfBytes(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kHeaderBytes + 4 || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) return std::nullopt;
    if (GetLittle(bytes, bytes.size() - 4, 4) != Crc32(bytes.first(bytes.size() - 4))) return std::nullopt;
    if (GetLittle(bytes, 4, 2) != kVersion || GetLittle(bytes, 6, 2) != kStretchRows) return std::nullopt;
    ArchiveSums sums;
    const std::uint32_t draws = GetLittle(bytes, 8, 4);
    // Tested before the cast to int and the rounding up in StretchCount, which a huge count would
    // overflow.
    if (draws > static_cast<std::uint32_t>(kMaxDraws)) return std::nullopt;
    sums.draws = static_cast<int>(draws);
    const auto count = static_cast<std::size_t>(ArchiveSums::StretchCount(sums.draws));
    // The length must fit the count exactly: 130 draws make 3 stretches, so 20 + 12 + 4 = 36
    // bytes.
    if (bytes.size() != kHeaderBytes + 4 * count + 4) return std::nullopt;
    sums.blockCheck = GetLittle(bytes, 12, 4);
    sums.ringCheck = GetLittle(bytes, 16, 4);
    for (std::size_t s = 0; s < count; ++s) sums.stretches.push_back(GetLittle(bytes, kHeaderBytes + 4 * s, 4));
    return sums;
}

}  // namespace archive
