#include "archive/StoredBlockCheck.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <vector>

#include "archive/ArchiveSums.h"
#include "archive/Crc32.h"

namespace archive {

namespace {

// Maps any integer onto slots 1..208: 209 gives 1, 0 gives 208 and -1 gives 207. The second
// remainder is needed because % keeps the sign of a negative value.
int WrapSlot(int p) { return ((p - 1) % kRingSlots + kRingSlots) % kRingSlots + 1; }

std::size_t RowOffset(int row) {
    return DrawArchive::kArchiveOffset + DrawArchive::kRowBytes * static_cast<std::size_t>(row);
}
std::size_t SlotOffset(int slot) { return DrawArchive::kRowBytes * static_cast<std::size_t>(slot); }

Draw ReadDraw(std::span<const std::uint8_t> block, std::size_t offset) {
    Draw draw;
    std::copy_n(block.begin() + static_cast<std::ptrdiff_t>(offset), draw.size(), draw.begin());
    return draw;
}

// Overwrites six bytes in place; the block must already reach that far.
void WriteDraw(std::vector<std::uint8_t>& block, std::size_t offset, const Draw& draw) {
    std::copy(draw.begin(), draw.end(), block.begin() + static_cast<std::ptrdiff_t>(offset));
}

// "a, b and c", naming at most five and counting the rest.
std::string ListOf(const std::vector<std::string>& items) {
    constexpr std::size_t kNamed = 5;
    const std::size_t named = std::min(items.size(), kNamed);
    std::string text;
    for (std::size_t i = 0; i < named; ++i) {
        // Three items read "a, b and c"; with seven, the five named are parted by commas and " and
        // 2 more" follows.
        if (i > 0) text += (i + 1 == named && items.size() <= kNamed) ? " and " : ", ";
        text += items[i];
    }
    if (items.size() > kNamed) text += " and " + std::to_string(items.size() - kNamed) + " more";
    return text;
}

StoredBlockCheck Damaged(std::string finding) {
    StoredBlockCheck check;
    check.finding = std::move(finding);
    return check;
}

}  // namespace

// The number of oldest rows that are held to the built-in history; its newest 208 draws are left
// out. A history of 1000 draws gives 792, one shorter than the ring gives 0.
int FixedRowCount(const DrawArchive& builtIn) { return std::max(0, builtIn.archiveDrawCount() - kRingSlots); }

namespace {

bool LengthFits(std::size_t size) {
    return size >= DrawArchive::BlockSize(kRingSlots) && (size - DrawArchive::kArchiveOffset) % DrawArchive::kRowBytes == 0 &&
           size <= DrawArchive::BlockSize(kMaxDraws);
}

int DrawsOf(std::span<const std::uint8_t> block) {
    return static_cast<int>((block.size() - DrawArchive::kArchiveOffset) / DrawArchive::kRowBytes);
}

// The block judged by its rows, header and ring alone, as before blocks had a check; n draws.
StoredBlockCheck CheckRows(std::span<const std::uint8_t> block, const DrawArchive& builtIn, int n) {
    const int fixed = FixedRowCount(builtIn);
    std::vector<std::uint8_t> mended(block.begin(), block.end());

    std::vector<std::string> restoredRows;
    for (int i = 0; i < n; ++i) {
        const Draw row = ReadDraw(mended, RowOffset(i));
        if (i < fixed) {
            if (row != builtIn.ArchiveRow(i)) {
                WriteDraw(mended, RowOffset(i), builtIn.ArchiveRow(i));
                restoredRows.push_back(DrawLabel(i) + " held " + NumbersText(row) + ", not " +
                                       NumbersText(builtIn.ArchiveRow(i)));
            }
        } else if (!IsValidDraw(row)) {
            return Damaged("The numbers of " + DrawLabel(i) + " are not six distinct ascending numbers 1..49: " +
                           NumbersText(row) + ".");
        }
    }

    std::string headerNote;
    int position = block[0];
    const int wraps = block[1];
    if (position < 1 || position > kRingSlots || wraps * kRingSlots + position != n) {
        headerNote = "Its header counted " + std::to_string(wraps * kRingSlots + position) + " draws (" +
                     std::to_string(wraps) + " passes of 208 plus position " + std::to_string(position) +
                     ") but it holds " + std::to_string(n) + "; the header was rebuilt from the draws.";
        position = WrapSlot(n);
        mended[0] = static_cast<std::uint8_t>(position);
        mended[1] = static_cast<std::uint8_t>((n - position) / kRingSlots);
    }

    // Slot position - k holds the draw k places before the newest.
    std::vector<std::string> rebuiltSlots;
    for (int k = 0; k < kRingSlots; ++k) {
        const int slot = WrapSlot(position - k);
        const int row = n - 1 - k;
        const Draw slotDraw = ReadDraw(mended, SlotOffset(slot));
        const Draw rowDraw = ReadDraw(mended, RowOffset(row));
        if (slotDraw == rowDraw) continue;
        if (IsValidDraw(slotDraw))
            return Damaged("Ring slot " + std::to_string(slot) + " (" + NumbersText(slotDraw) +
                           ") does not hold the same numbers as " + DrawLabel(row) + " (" + NumbersText(rowDraw) +
                           "); which of the two is right cannot be told.");
        WriteDraw(mended, SlotOffset(slot), rowDraw);
        rebuiltSlots.push_back(std::to_string(slot) + " (" + NumbersText(slotDraw) + ", for " + DrawLabel(row) + ")");
    }

    base::Result<DrawArchive> archive = DrawArchive::FromBlock(mended);
    if (!archive) return Damaged(archive.Error());  // not expected: every part was checked above
    StoredBlockCheck check;
    check.archive = std::move(*archive);
    std::vector<std::string> notes;
    if (!restoredRows.empty())
        notes.push_back(std::to_string(restoredRows.size()) +
                        (restoredRows.size() == 1 ? " draw differed from the built-in history and was"
                                                  : " draws differed from the built-in history and were") +
                        " restored from it: " + ListOf(restoredRows) + ".");
    if (!headerNote.empty()) notes.push_back(headerNote);
    if (!rebuiltSlots.empty())
        notes.push_back(std::string(rebuiltSlots.size() == 1 ? "Ring slot " : "Ring slots ") + ListOf(rebuiltSlots) +
                        (rebuiltSlots.size() == 1 ? " was" : " were") + " rebuilt from the draws.");
    check.verdict = notes.empty() ? StoredBlockCheck::Verdict::Valid : StoredBlockCheck::Verdict::Mendable;
    for (const std::string& note : notes) check.finding += (check.finding.empty() ? "" : " ") + note;
    return check;
}

StoredBlockCheck Mended(DrawArchive archive, std::string finding, int leftOut = 0) {
    StoredBlockCheck check;
    check.verdict = StoredBlockCheck::Verdict::Mendable;
    check.archive = std::move(archive);
    check.finding = std::move(finding);
    check.draws_left_out = leftOut;
    return check;
}

std::string DrawsText(int count) { return std::to_string(count) + (count == 1 ? " draw" : " draws"); }

// The rows of a block, and where they may be found again.
class RowSources {
public:
    RowSources(std::span<const std::uint8_t> block, const DrawArchive& builtIn, std::span<const std::uint8_t> previous)
        : block_(block), n_(DrawsOf(block)), builtIn_(builtIn), previous_(previous) {}

    // Rows [first, end) from the first source whose CRC-32 is want, into rows; the source's name
    // (empty for the block itself), or nullopt when none gives them back.
    std::optional<std::string> Restore(int first, int end, std::uint32_t want, std::vector<Draw>& rows) const {
        std::vector<Draw> candidate(static_cast<std::size_t>(end - first));
        const auto take = [&](auto rowOf) {
            for (int r = first; r < end; ++r) candidate[static_cast<std::size_t>(r - first)] = rowOf(r);
            if (Crc32(std::span(reinterpret_cast<const std::uint8_t*>(candidate.data()), candidate.size() * sizeof(Draw))) != want)
                return false;
            std::copy(candidate.begin(), candidate.end(), rows.begin() + first);
            return true;
        };
        const auto fromBlock = [&](int r) { return Row(block_, r); };
        if (take(fromBlock)) return std::string();
        // The ring holds the last 208 rows again, slot position - k the row k places before the newest.
        const int position = WrapSlot(n_);
        if (take([&](int r) {
                const int k = n_ - 1 - r;
                return k < kRingSlots ? ReadDraw(block_, SlotOffset(WrapSlot(position - k))) : fromBlock(r);
            }))
            return std::string("its ring");
        if (!previous_.empty() && end <= DrawsOf(previous_) && take([&](int r) { return Row(previous_, r); }))
            return std::string("the copy kept before the last save (archive.bin.previous)");
        if (take([&](int r) { return r < builtIn_.archiveDrawCount() ? builtIn_.ArchiveRow(r) : fromBlock(r); }))
            return std::string("the built-in history");
        if (SetOneBitRight(first, end, want, rows)) return std::string("the block itself, with one bit set right");
        return std::nullopt;
    }

private:
    static Draw Row(std::span<const std::uint8_t> block, int r) { return ReadDraw(block, RowOffset(r)); }

    // The stretch with the one bit changed that its CRC-32 points to: over 64 rows, CRC-32 tells one
    // changed bit from any other one or two. The block's check must then hold as well, which it
    // does not when another part of the block changed too.
    bool SetOneBitRight(int first, int end, std::uint32_t want, std::vector<Draw>& rows) const {
        const std::uint32_t blockCheck = DrawArchive::StoredCheck(block_);
        if (blockCheck == 0) return false;
        const std::size_t from = RowOffset(first);
        const std::optional<std::size_t> bit = FlippedBit(block_.subspan(from, RowOffset(end) - from), want);
        if (!bit) return false;
        std::vector<std::uint8_t> bytes(block_.begin(), block_.end());
        bytes[from + *bit / 8] ^= static_cast<std::uint8_t>(1u << (*bit % 8));
        if (DrawArchive::ComputedCheck(bytes) != blockCheck) return false;
        for (int r = first; r < end; ++r) rows[static_cast<std::size_t>(r)] = Row(bytes, r);
        return true;
    }

    std::span<const std::uint8_t> block_;
    int n_;
    const DrawArchive& builtIn_;
    std::span<const std::uint8_t> previous_;
};

// Rows restored stretch by stretch against the sums; nullopt when not even the built-in history's
// share of them can be kept.
std::optional<StoredBlockCheck> RestoreStretches(std::span<const std::uint8_t> block, const DrawArchive& builtIn,
                                                 const ArchiveSums& sums, std::span<const std::uint8_t> previous) {
    const int n = DrawsOf(block);
    std::vector<Draw> rows(static_cast<std::size_t>(n));
    const RowSources sources(block, builtIn, previous);
    std::vector<std::string> restored;
    int kept = 0;
    for (int s = 0; s < ArchiveSums::StretchCount(n); ++s) {
        const int first = ArchiveSums::StretchFirst(s);
        const int end = ArchiveSums::StretchEnd(s, n);
        // Sums of another length of file vouch only for the stretches the two have alike.
        if (static_cast<std::size_t>(s) >= sums.stretches.size() || ArchiveSums::StretchEnd(s, sums.draws) != end) break;
        const std::optional<std::string> from = sources.Restore(first, end, sums.stretches[static_cast<std::size_t>(s)], rows);
        if (!from) break;
        if (!from->empty())
            restored.push_back("draws " + std::to_string(first + 1) + " to " + std::to_string(end) + " from " + *from);
        kept = end;
    }
    if (!std::all_of(rows.begin(), rows.begin() + kept, IsValidDraw)) return std::nullopt;
    rows.resize(static_cast<std::size_t>(kept));
    // The built-in history stands in for what is lost of its own draws.
    for (int r = kept; r < builtIn.archiveDrawCount(); ++r) rows.push_back(builtIn.ArchiveRow(r));
    base::Result<DrawArchive> archive = DrawArchive::FromDraws(rows);
    if (!archive) return std::nullopt;

    std::string finding;
    if (!restored.empty()) finding += " It took back " + ListOf(restored) + ", each as the sums beside it vouch for it.";
    const int leftOut = n - archive->archiveDrawCount();
    if (leftOut > 0) {
        finding += " " + DrawsText(n - kept) + ", from " + DrawLabel(kept) + " on, could not be trusted";
        finding += kept < builtIn.archiveDrawCount()
                       ? ": the built-in history stands in for its own draws among them, and " + DrawsText(leftOut) + " are left out."
                       : " and are left out; the " + DrawsText(kept) + " before them are kept.";
    } else if (restored.empty()) {
        finding += " Its draws are whole; its header and ring were rebuilt from them.";
    }
    return Mended(std::move(*archive), finding, std::max(0, leftOut));
}

// The block's check does not match its contents: what can still be trusted.
StoredBlockCheck CheckChangedBlock(std::span<const std::uint8_t> block, const DrawArchive& builtIn, int n,
                                   const std::optional<ArchiveSums>& sums, std::span<const std::uint8_t> previous) {
    const std::string changed = "Its check does not match its contents: it changed after Sortilex wrote it.";
    // Only the check changed: the sums were made of these very contents.
    if (sums && sums->draws == n && sums->blockCheck == DrawArchive::ComputedCheck(block)) {
        base::Result<DrawArchive> archive = DrawArchive::FromBlock(block);
        if (archive) return Mended(std::move(*archive), changed + " Only the check itself had changed; its draws are whole.");
    }
    // One bit of the check differs: no single changed bit of the contents changes the check by one
    // bit (CRC-32 over any length an archive can have), so it is the check itself that changed.
    if (std::popcount(DrawArchive::StoredCheck(block) ^ DrawArchive::ComputedCheck(block)) == 1) {
        base::Result<DrawArchive> archive = DrawArchive::FromBlock(block);
        if (archive && CheckRows(block, builtIn, n).verdict == StoredBlockCheck::Verdict::Valid)
            return Mended(std::move(*archive), changed + " Only one bit of the check itself had changed; its draws are whole.");
    }
    // A mend by the rules before checks, confirmed when it gives back the block the check was made of.
    const StoredBlockCheck byRows = CheckRows(block, builtIn, n);
    if (byRows.verdict == StoredBlockCheck::Verdict::Mendable &&
        DrawArchive::ComputedCheck(byRows.archive.ToBlock()) == DrawArchive::StoredCheck(block))
        return Mended(byRows.archive, changed + " " + byRows.finding);

    // A ring slot and its row that differ: whichever copy gives back the block the check was made
    // of is the right one.
    for (const bool fromRing : {false, true}) {
        std::vector<Draw> rows(static_cast<std::size_t>(n));
        for (int r = 0; r < n; ++r) rows[static_cast<std::size_t>(r)] = ReadDraw(block, RowOffset(r));
        if (fromRing) {
            const int position = WrapSlot(n);
            for (int k = 0; k < kRingSlots; ++k)
                rows[static_cast<std::size_t>(n - 1 - k)] = ReadDraw(block, SlotOffset(WrapSlot(position - k)));
        }
        base::Result<DrawArchive> rebuilt = DrawArchive::FromDraws(rows);
        if (rebuilt && DrawArchive::ComputedCheck(rebuilt->ToBlock()) == DrawArchive::StoredCheck(block))
            return Mended(std::move(*rebuilt), changed + (fromRing ? " Its newest draws were taken back from its ring"
                                                                   : " Its header and ring were rebuilt from its draws") +
                                                   ", as its check vouches.");
    }

    const bool previousChecks = LengthFits(previous.size()) && DrawArchive::CheckHolds(previous);
    const std::span<const std::uint8_t> usablePrevious = previousChecks ? previous : std::span<const std::uint8_t>();
    if (sums) {
        if (std::optional<StoredBlockCheck> restored = RestoreStretches(block, builtIn, *sums, usablePrevious))
            return Mended(std::move(restored->archive), changed + restored->finding, restored->draws_left_out);
    }
    if (previousChecks) {
        base::Result<DrawArchive> earlier = DrawArchive::FromBlock(previous);
        if (earlier && earlier->archiveDrawCount() >= builtIn.archiveDrawCount()) {
            const int count = earlier->archiveDrawCount();
            return Mended(std::move(*earlier),
                          changed + " Nothing tells which of its draws changed, so Sortilex went back to the copy it kept "
                                    "before its last save (archive.bin.previous, " + DrawsText(count) + ").",
                          std::max(0, n - count));
        }
    }
    return Damaged(changed + " Nothing tells which of its draws changed." +
                   (byRows.verdict == StoredBlockCheck::Verdict::Damaged ? " " + byRows.finding : std::string()));
}

}  // namespace

StoredBlockCheck CheckStoredBlock(std::span<const std::uint8_t> block, const DrawArchive& builtIn,
                                  const BlockWitnesses& witnesses) {
    // Without the right length the rows cannot be told apart: nothing to mend from.
    if (!LengthFits(block.size())) return Damaged(DrawArchive::FromBlock(block).Error());
    const int n = DrawsOf(block);
    // The program only ever adds draws to the built-in history, so fewer means draws were lost.
    if (n < builtIn.archiveDrawCount())
        return Damaged("It holds " + std::to_string(n) + " draws, fewer than the " +
                       std::to_string(builtIn.archiveDrawCount()) + " of the built-in history; it is cut short.");

    const std::optional<ArchiveSums> sums = SumsOfBytes(witnesses.sums);
    const std::uint32_t stored = DrawArchive::StoredCheck(block);
    const std::uint32_t computed = DrawArchive::ComputedCheck(block);
    if (stored == 0) {
        StoredBlockCheck check = CheckRows(block, builtIn, n);
        // A check of a single bit that lost it reads as none; the sums still know it.
        if (check.verdict == StoredBlockCheck::Verdict::Valid && computed != 0 && sums && sums->draws == n &&
            sums->blockCheck == computed)
            return Mended(std::move(check.archive), "Its check had been lost; its draws are whole.");
        return check;
    }
    if (stored == computed) return CheckRows(block, builtIn, n);
    return CheckChangedBlock(block, builtIn, n, sums, witnesses.previous);
}

}  // namespace archive
