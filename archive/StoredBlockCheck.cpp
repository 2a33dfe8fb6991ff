#include "archive/StoredBlockCheck.h"

#include <algorithm>
#include <vector>

namespace archive {

namespace {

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

void WriteDraw(std::vector<std::uint8_t>& block, std::size_t offset, const Draw& draw) {
    std::copy(draw.begin(), draw.end(), block.begin() + static_cast<std::ptrdiff_t>(offset));
}

// "a, b and c", naming at most five and counting the rest.
std::string ListOf(const std::vector<std::string>& items) {
    constexpr std::size_t kNamed = 5;
    const std::size_t named = std::min(items.size(), kNamed);
    std::string text;
    for (std::size_t i = 0; i < named; ++i) {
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

int FixedRowCount(const DrawArchive& builtIn) { return std::max(0, builtIn.archiveDrawCount() - kRingSlots); }

StoredBlockCheck CheckStoredBlock(std::span<const std::uint8_t> block, const DrawArchive& builtIn) {
    const std::size_t size = block.size();
    const bool lengthFits = size >= DrawArchive::BlockSize(kRingSlots) &&
                            (size - DrawArchive::kArchiveOffset) % DrawArchive::kRowBytes == 0 &&
                            size <= DrawArchive::BlockSize(kMaxDraws);
    // Without the right length the rows cannot be told apart: nothing to mend from.
    if (!lengthFits) return Damaged(DrawArchive::FromBlock(block).Error());

    const int n = static_cast<int>((size - DrawArchive::kArchiveOffset) / DrawArchive::kRowBytes);
    // The program only ever adds draws to the built-in history, so fewer means draws were lost.
    if (n < builtIn.archiveDrawCount())
        return Damaged("It holds " + std::to_string(n) + " draws, fewer than the " +
                       std::to_string(builtIn.archiveDrawCount()) + " of the built-in history; it is cut short.");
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

}  // namespace archive
