/*
 * Keeps the same draws in three forms that must agree: a ring of 208 slots, a full list in date
 * order and a table derived from the ring. FromDraws fills the ring from the list, while FromBlock
 * reads both and refuses a block in which they differ; ToBlock writes them back with a checksum. A
 * change goes to the ring slot and the list row first and to the table last, because the table is
 * rebuilt from the ring and the header's position.
 */
#include "archive/DrawArchive.h"

#include <cassert>
#include <string>

#include "archive/Calendar.h"
#include "archive/Crc32.h"

namespace archive {

namespace {

// Wraps a slot number into 1..208.
int WrapSlot(int p) {
    // The C++ remainder of a negative number is negative, so the ring size is added before the
    // second remainder: 0 gives 208, -1 gives 207 and 453 gives 37.
    return ((p - 1) % kRingSlots + kRingSlots) % kRingSlots + 1;
}

Draw ReadDraw(std::span<const std::uint8_t> block, std::size_t offset) {
    Draw draw;
    for (std::size_t j = 0; j < draw.size(); ++j) draw[j] = block[offset + j];
    return draw;
}

}  // namespace

base::Result<DrawArchive> DrawArchive::FromDraws(std::span<const Draw> draws) {
    const auto n = draws.size();
    if (n < static_cast<std::size_t>(kRingSlots))
        return base::Result<DrawArchive>::Failure("An archive needs at least 208 draws; there are " + std::to_string(n) + ".");
    if (n > static_cast<std::size_t>(kMaxDraws))
        return base::Result<DrawArchive>::Failure("An archive holds at most 32767 draws; there are " + std::to_string(n) + ".");
    for (std::size_t i = 0; i < n; ++i) {
        if (!IsValidDraw(draws[i]))
            return base::Result<DrawArchive>::Failure("The numbers of " + DrawLabel(static_cast<int>(i)) +
                                                " are not six distinct ascending numbers 1..49: " +
                                                NumbersText(draws[i]) + ".");
    }
    DrawArchive archive;
    const int total = static_cast<int>(n);
    // For 453 draws the position is 37 and the wraps are (453 - 37) / 208 = 2. Exactly 208 draws
    // give position 208 with 0 wraps, so the position is never 0.
    const int position = WrapSlot(total);
    archive.SetRingHeader(static_cast<std::uint8_t>(position),
                          static_cast<std::uint8_t>((total - position) / kRingSlots));
    archive.rows_.assign(draws.begin(), draws.end());
    // Walks back from the newest draw. With 453 draws, k = 0 puts index 452 into slot 37, and k =
    // 37 steps past slot 1 to slot 208 with index 415.
    for (int k = 0; k < kRingSlots; ++k) archive.ring_[static_cast<std::size_t>(WrapSlot(position - k))] = draws[n - 1 - static_cast<std::size_t>(k)];
    archive.BuildFourYearTable();
    return archive;
}

base::Result<DrawArchive> DrawArchive::FromBlock(std::span<const std::uint8_t> block) {
    using R = base::Result<DrawArchive>;
    const std::size_t size = block.size();
    // This test must precede the subtraction below: size is unsigned, so a shorter block would
    // wrap round to a huge difference.
    if (size < BlockSize(kRingSlots))
        return R::Failure("It is " + std::to_string(size) + " bytes long, shorter than the " +
                          std::to_string(BlockSize(kRingSlots)) + " bytes of the smallest archive (208 draws).");
    if ((size - kArchiveOffset) % kRowBytes != 0)
        return R::Failure("Its length of " + std::to_string(size) +
                          " bytes is not 1254 bytes plus six bytes for each draw; it is cut short or has bytes added.");
    const std::size_t n = (size - kArchiveOffset) / kRowBytes;
    if (n > static_cast<std::size_t>(kMaxDraws))
        return R::Failure("It holds " + std::to_string(n) + " draws, more than the 32767 an archive can hold.");
    const int position = block[0];
    const int wraps = block[1];
    if (position < 1 || position > kRingSlots)
        return R::Failure("Its ring position is " + std::to_string(position) + "; it must be 1..208.");
    // The draw count follows from both the header and the length, and the two must match: 2 wraps
    // and position 37 count 453 draws, which take 1254 + 6 * 453 = 3972 bytes.
    const int headerTotal = wraps * kRingSlots + position;
    if (headerTotal != static_cast<int>(n))
        return R::Failure("Its header counts " + std::to_string(headerTotal) + " draws (" + std::to_string(wraps) +
                          " passes of 208 plus position " + std::to_string(position) + ") but it holds " +
                          std::to_string(n) + ".");

    DrawArchive archive;
    archive.SetRingHeader(static_cast<std::uint8_t>(position), static_cast<std::uint8_t>(wraps));
    archive.rows_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t offset = kArchiveOffset + kRowBytes * i;
        archive.rows_[i] = ReadDraw(block, offset);
        // DrawLabel counts from 1, so the message for index 0 speaks of draw 1.
        if (!IsValidDraw(archive.rows_[i]))
            return R::Failure("The numbers of " + DrawLabel(static_cast<int>(i)) +
                              " are not six distinct ascending numbers 1..49: " + NumbersText(archive.rows_[i]) + ".");
    }
    for (int p = 1; p <= kRingSlots; ++p) {
        const std::size_t offset = kRowBytes * static_cast<std::size_t>(p);
        archive.ring_[static_cast<std::size_t>(p)] = ReadDraw(block, offset);
        if (!IsValidDraw(archive.ring_[static_cast<std::size_t>(p)]))
            return R::Failure("The numbers of ring slot " + std::to_string(p) +
                              " are not six distinct ascending numbers 1..49: " + NumbersText(archive.ring_[static_cast<std::size_t>(p)]) + ".");
    }
    // Slot position - k holds the draw k places before the newest.
    for (int k = 0; k < kRingSlots; ++k) {
        // Position and n were checked against each other above, so row stays within the list: n is
        // at least 208 and k at most 207.
        const int slot = WrapSlot(position - k);
        const int row = static_cast<int>(n) - 1 - k;
        if (archive.RingSlot(slot) != archive.ArchiveRow(row))
            return R::Failure("Ring slot " + std::to_string(slot) + " (" + NumbersText(archive.RingSlot(slot)) +
                              ") does not hold the same numbers as " + DrawLabel(row) + " (" +
                              NumbersText(archive.ArchiveRow(row)) + ").");
    }
    // The table is not part of the block and has to be derived again after each load.
    archive.BuildFourYearTable();
    return archive;
}

std::vector<std::uint8_t> DrawArchive::ToBlock() const {
    std::vector<std::uint8_t> block(BlockSize(archiveDrawCount()), 0);
    block[0] = ringPosition();
    block[1] = ringWraps();
    for (int p = 1; p <= kRingSlots; ++p) {
        const Draw& draw = RingSlot(p);
        for (std::size_t j = 0; j < draw.size(); ++j) block[kRowBytes * static_cast<std::size_t>(p) + j] = draw[j];
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        for (std::size_t j = 0; j < rows_[i].size(); ++j) block[kArchiveOffset + kRowBytes * i + j] = rows_[i][j];
    }
    // Written last, because the check covers the header, the ring and the rows, which must be in
    // place by now.
    PutLittle(block.data() + kCheckOffset, ComputedCheck(block), 4);
    return block;
}

std::uint32_t DrawArchive::StoredCheck(std::span<const std::uint8_t> block) { return GetLittle(block, kCheckOffset, 4); }

// Runs one CRC over three pieces, passing the value so far into the next call, with four zeros
// standing in for the stored check. The result is therefore the same before and after the check is
// written into the block, and the caller's bytes need no copy or change.
std::uint32_t DrawArchive::ComputedCheck(std::span<const std::uint8_t> block) {
    constexpr std::uint8_t kZeros[4] = {};
    std::uint32_t crc = Crc32(block.first(kCheckOffset));
    crc = Crc32(kZeros, crc);
    return Crc32(block.subspan(kCheckOffset + 4), crc);
}

bool DrawArchive::CheckHolds(std::span<const std::uint8_t> block) {
    // Both functions below read bytes 2..5, so a block shorter than the six header bytes has to be
    // turned away first.
    if (block.size() < kRowBytes) return false;
    const std::uint32_t stored = StoredCheck(block);
    return stored != 0 && stored == ComputedCheck(block);
}

std::int16_t DrawArchive::ComputeDrawTotal() const {
    // The cast keeps the value because FromDraws, FromBlock and EnterNextDraw hold the total to
    // 32767, the largest 16-bit signed number.
    return static_cast<std::int16_t>(ringWraps() * kRingSlots + ringPosition());
}

void DrawArchive::BuildFourYearTable() {
    // The slot after the newest draw holds the oldest one, since it is the next to be overwritten.
    // With position 37, row 1 is slot 38, row 171 is slot 208, row 172 is slot 1 and row 208 is
    // slot 37.
    int p = ringPosition();
    for (int k = 1; k <= kRingSlots; ++k) {
        ++p;
        if (p > kRingSlots) p = 1;
        table_.Row(k) = RingSlot(p);
    }
    // The row past the ring's draws is cleared on each rebuild, so numbers put there earlier do
    // not survive a save.
    table_.Row(kNextDrawRow) = Draw{};
}

// Writes the ring alone. The caller must also write the matching list row and rebuild the table,
// or the copies drift apart and FromBlock refuses the saved block.
void DrawArchive::ReplaceRingSlot(int p, const Draw& draw) {
    assert(p >= 1 && p <= kRingSlots && IsValidDraw(draw));
    ring_[static_cast<std::size_t>(p)] = draw;
}

void DrawArchive::ReplaceArchiveRow(int i, const Draw& draw) {
    assert(i >= 0 && i < archiveDrawCount() && IsValidDraw(draw));
    rows_[static_cast<std::size_t>(i)] = draw;
}

void DrawArchive::AppendArchiveRow(const Draw& draw) {
    assert(archiveDrawCount() < kMaxDraws && IsValidDraw(draw));
    rows_.push_back(draw);
}

void DrawArchive::SetRingHeader(std::uint8_t position, std::uint8_t wraps) {
    assert(position >= 1 && position <= kRingSlots);
    header_[0] = position;
    header_[1] = wraps;
}

DrawArchive WithChangedDraw(const DrawArchive& archive, int entryRow, int cursorDraw, const Draw& draw) {
    assert(entryRow >= 1 && entryRow <= kRingSlots);
    // The cursor counts draws from 0: with 453 draws, entry row 208 belongs to 453 - 209 + 208 =
    // 452, the newest row of the list.
    assert(cursorDraw == archive.ComputeDrawTotal() - kNextDrawRow + entryRow);
    assert(IsValidDraw(draw));
    DrawArchive changed = archive;
    // The same mapping as in BuildFourYearTable, in one expression: at position 37, row 1 gives
    // slot 38 and row 208 gives (37 + 207) % 208 + 1 = 37.
    changed.ReplaceRingSlot((archive.ringPosition() + entryRow - 1) % kRingSlots + 1, draw);
    changed.ReplaceArchiveRow(cursorDraw, draw);
    // Row entryRow is the draw just replaced; rebuilding keeps the table a copy of the ring.
    changed.BuildFourYearTable();
    return changed;
}

base::Status EnterNextDraw(DrawArchive& archive, const Draw& draw) {
    // Each check that can fail stands before the first write, which is what leaves the archive
    // unchanged on failure.
    if (!IsValidDraw(draw))
        return base::Status::Failure("The numbers " + NumbersText(draw) +
                               " are not six distinct ascending numbers 1..49.");
    if (archive.archiveDrawCount() >= kMaxDraws)
        return base::Status::Failure("The archive already holds 32767 draws, the most it can keep.");
    int position = archive.ringPosition() + 1;
    int wraps = archive.ringWraps();
    // After position 208 with 2 wraps, 624 draws, comes position 1 with 3 wraps, 625 draws, so the
    // total still rises by one.
    if (position > kRingSlots) {
        position = 1;
        ++wraps;
    }
    if (wraps > 255) return base::Status::Failure("The archive's header cannot count another draw.");
    archive.SetRingHeader(static_cast<std::uint8_t>(position), static_cast<std::uint8_t>(wraps));
    archive.ReplaceRingSlot(position, draw);
    archive.AppendArchiveRow(draw);
    // Needs the new header and the new slot already in place, since it starts from the position
    // and copies the ring.
    archive.BuildFourYearTable();
    return {};
}

base::Result<DrawArchive> WithNextDraw(const DrawArchive& archive, const Draw& draw) {
    // The draw goes into a copy; when TRY returns the failure, that copy is dropped and the
    // caller's archive was never touched.
    DrawArchive changed = archive;
    TRY(EnterNextDraw(changed, draw));
    return changed;
}

}  // namespace archive
