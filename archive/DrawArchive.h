#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "archive/Draw.h"
#include "archive/FourYearTable.h"
#include "base/Result.h"

namespace archive {

// The draw history kept twice: the RecentRing of the last 208 draws with its header, and the
// FullArchive of every draw in date order. Also holds the FourYearTable built from the ring.
//
// The persisted block: ringPosition (byte 0), ringWraps (byte 1), the block's check (bytes 2..5),
// ring slot p = 1..208 at offset 6p, then FullArchive row i at offset 1254 + 6i.
//
// The check is the CRC-32 of the block with bytes 2..5 taken as zeros, little-endian. Files written
// before it existed hold zeros there: a block whose check is 0 has none (BlockHasCheck).
class DrawArchive {
public:
    static constexpr std::size_t kRowBytes = sizeof(Draw);  // a draw, and the header, take six bytes
    static constexpr std::size_t kArchiveOffset = kRowBytes * (kRingSlots + 1);  // 1254
    static std::size_t BlockSize(int draws) { return kArchiveOffset + kRowBytes * static_cast<std::size_t>(draws); }

    // The published history built into the program (453 draws to January 4, 1997).
    static const DrawArchive& Shipped();
    // Builds an archive from draws in date order: the ring holds the last 208 of them with
    // ringWraps * 208 + ringPosition = draws.size(). Needs 208..32767 valid draws.
    static base::Result<DrawArchive> FromDraws(std::span<const Draw> draws);
    // Reads a persisted block, validating everything before use.
    // Reads a persisted block, validating everything before use but the check (which
    // StoredBlockCheck judges).
    static base::Result<DrawArchive> FromBlock(std::span<const std::uint8_t> block);
    // The block with its check.
    std::vector<std::uint8_t> ToBlock() const;

    static constexpr std::size_t kCheckOffset = 2;
    // What bytes 2..5 of a block of at least 6 bytes hold, and what they should hold.
    static std::uint32_t StoredCheck(std::span<const std::uint8_t> block);
    static std::uint32_t ComputedCheck(std::span<const std::uint8_t> block);
    // The block holds a check (not zeros) and it matches its contents.
    static bool CheckHolds(std::span<const std::uint8_t> block);

    std::uint8_t ringPosition() const { return header_[0]; }
    std::uint8_t ringWraps() const { return header_[1]; }
    const Draw& RingSlot(int p) const { return ring_[static_cast<std::size_t>(p)]; }
    const Draw& ArchiveRow(int i) const { return rows_[static_cast<std::size_t>(i)]; }
    int archiveDrawCount() const { return static_cast<int>(rows_.size()); }
    std::span<const Draw> FullArchive() const { return rows_; }
    // ringWraps * 208 + ringPosition.
    std::int16_t ComputeDrawTotal() const;

    // Rows 1..208 from the ring, oldest first (row 208 is slot ringPosition); row 209 zeros.
    void BuildFourYearTable();
    const FourYearTable& fourYearTable() const { return table_; }
    const Draw& FourYearRow(int r) const { return table_.Row(r); }

    // The writers that saving an entered draw uses.
    void ReplaceRingSlot(int p, const Draw& draw);
    void ReplaceArchiveRow(int i, const Draw& draw);
    void AppendArchiveRow(const Draw& draw);
    void SetRingHeader(std::uint8_t position, std::uint8_t wraps);

    bool operator==(const DrawArchive&) const = default;

private:
    std::array<std::uint8_t, kRowBytes> header_{};
    std::array<Draw, kRingSlots + 1> ring_{};  // slot 0 unused (the header stands there)
    std::vector<Draw> rows_;
    FourYearTable table_;
};

// Saving an entered draw, as Data Entry does; both return the changed copy and leave the input
// untouched, so a failed write loses nothing.
// Replaces FourYearTable row entryRow (1..208), its ring slot ((ringPosition + entryRow - 1) mod 208) + 1
// and FullArchive row cursorDraw, which must be drawTotal - 209 + entryRow; the header stays.
DrawArchive WithChangedDraw(const DrawArchive& archive, int entryRow, int cursorDraw, const Draw& draw);
// Advances ringPosition (208 wraps to 1, ringWraps + 1), fills that slot, appends the FullArchive
// row and rebuilds the FourYearTable. Fails when the draw is not valid or the archive already
// holds 32767 draws.
base::Result<DrawArchive> WithNextDraw(const DrawArchive& archive, const Draw& draw);
// The same in place, for entering many draws; on failure the archive is unchanged.
base::Status EnterNextDraw(DrawArchive& archive, const Draw& draw);

}  // namespace archive
