#include "archive/StoredBlockCheck.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <random>
#include <span>
#include <cctype>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "archive/ArchiveSums.h"
#include "tests/archive/ArchiveFixtures.h"

namespace archive {
namespace {

using Verdict = StoredBlockCheck::Verdict;

std::vector<std::uint8_t> ShippedBlock() { return DrawArchive::Shipped().ToBlock(); }
// The same as a copy written before blocks had a check: zeros there.
std::vector<std::uint8_t> UncheckedShippedBlock() {
    std::vector<std::uint8_t> block = ShippedBlock();
    std::fill_n(block.begin() + 2, 4, 0);
    return block;
}

// A change to the shipped block, the verdict and a part of the finding.
struct Change {
    const char* name;
    // A plain function pointer, so the lambdas in the table must stay free of captures. It may
    // resize the block as well as overwrite bytes.
    void (*apply)(std::vector<std::uint8_t>& block);
    Verdict verdict;
    const char* says;
};

// Byte offset of row i, counted from 0; the header and the ring before it take 6 + 208 * 6 = 1254
// bytes. Findings number draws from 1, so Row(244), at 1254 + 1464 = 2718, is their draw 245.
constexpr std::size_t Row(int i) { return 1254 + 6 * static_cast<std::size_t>(i); }
// Ring slots count from 1: slot 1 starts at byte 6, right behind the header, and slot 208 ends
// where Row(0) begins.
constexpr std::size_t Slot(int p) { return 6 * static_cast<std::size_t>(p); }

const Change kChanges[] = {
    {"unchanged", [](std::vector<std::uint8_t>&) {}, Verdict::Valid, ""},
    // The check: with nothing that vouches for the rows, a check that does not match is damage.
    {"check bytes", [](std::vector<std::uint8_t>& b) { b[2] ^= 0xff; b[5] = 7; }, Verdict::Damaged, "Its check does not match"},
    // The rows that the built-in history holds and the program never changes.
    {"first row another valid draw", [](std::vector<std::uint8_t>& b) { b[Row(0)] = 14; }, Verdict::Mendable,
     "draw 1 (Saturday May 7, 1988) held 14 17 30 42 44 49, not 15 17 30 42 44 49"},
    {"row 244 invalid", [](std::vector<std::uint8_t>& b) { b[Row(244) + 5] = 77; }, Verdict::Mendable, "draw 245 "},
    {"many rows", [](std::vector<std::uint8_t>& b) { for (int i = 0; i < 9; ++i) b[Row(10 * i)] = 0; },
     Verdict::Mendable, "9 draws differed from the built-in history and were restored from it: draw 1 "},
    // Header fields and ring slots that are invalid in themselves, rebuilt from the rows.
    {"position 0", [](std::vector<std::uint8_t>& b) { b[0] = 0; }, Verdict::Mendable, "position 0) but it holds 453"},
    {"position 209", [](std::vector<std::uint8_t>& b) { b[0] = 209; }, Verdict::Mendable, "header was rebuilt"},
    {"position off by one", [](std::vector<std::uint8_t>& b) { b[0] = 38; }, Verdict::Mendable, "counted 454 draws"},
    {"wraps off by one", [](std::vector<std::uint8_t>& b) { b[1] = 3; }, Verdict::Mendable, "3 passes of 208"},
    {"ring slot zeros", [](std::vector<std::uint8_t>& b) { std::fill_n(b.begin() + Slot(40), 6, 0); },
     Verdict::Mendable, "Ring slot 40 (0 0 0 0 0 0, for draw 248 (Saturday"},
    {"ring slot unsorted", [](std::vector<std::uint8_t>& b) { std::swap(b[Slot(1)], b[Slot(1) + 1]); },
     Verdict::Mendable, "Ring slot 1 "},
    {"header and a ring slot", [](std::vector<std::uint8_t>& b) { b[0] = 0; b[Slot(9) + 2] = 99; }, Verdict::Mendable,
     "Ring slot 9 "},
    // Two valid copies that differ, or a row with nothing better to mend it from.
    {"ring slot another valid draw", [](std::vector<std::uint8_t>& b) { b[Slot(37)] = 2; }, Verdict::Damaged,
     "Ring slot 37 (2 16 21 23 39 45) does not hold the same numbers as draw 453 (Saturday January 4, 1997)"},
    {"row in the ring another valid draw", [](std::vector<std::uint8_t>& b) { b[Row(452)] = 2; }, Verdict::Damaged,
     "draw 453 "},
    {"row 245 invalid", [](std::vector<std::uint8_t>& b) { b[Row(245)] = 0; }, Verdict::Damaged, "draw 246 "},
    {"ring rotated by a slot",
     [](std::vector<std::uint8_t>& b) { std::rotate(b.begin() + 6, b.begin() + 12, b.begin() + 1254); },
     Verdict::Damaged, "Ring slot"},
    // The last row lost whole: not mended into an archive without the newest draw.
    {"truncated by one row", [](std::vector<std::uint8_t>& b) { b.resize(b.size() - 6); }, Verdict::Damaged,
     "452 draws, fewer than the 453"},
    {"a row added", [](std::vector<std::uint8_t>& b) { b.insert(b.end(), {1, 2, 3, 4, 5, 6}); }, Verdict::Damaged,
     "Ring slot"},
    {"truncated mid-row", [](std::vector<std::uint8_t>& b) { b.resize(b.size() - 3); }, Verdict::Damaged, "cut short"},
    {"empty", [](std::vector<std::uint8_t>& b) { b.clear(); }, Verdict::Damaged, "0 bytes long"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Change;
// without it a failing case is shown as raw bytes.
void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

class StoredBlockChangeTest : public ::testing::TestWithParam<Change> {};

// A block without a check is judged by its rows alone.
TEST_P(StoredBlockChangeTest, IsJudgedAndMendedOnlyBackToTheBuiltInHistory) {
    std::vector<std::uint8_t> block = UncheckedShippedBlock();
    GetParam().apply(block);
    const StoredBlockCheck check = CheckStoredBlock(block, DrawArchive::Shipped());
    EXPECT_EQ(check.verdict, GetParam().verdict) << check.finding;
    EXPECT_NE(check.finding.find(GetParam().says), std::string::npos) << check.finding;
    if (check.verdict != Verdict::Damaged) {
        EXPECT_EQ(check.archive, DrawArchive::Shipped());
    }
}

// With its check, every change of the table that keeps the length and the check's own bytes is
// mended back to the block that was written: the check tells which copy is right.
TEST_P(StoredBlockChangeTest, WithItsCheckIsMendedBackWhole) {
    const std::vector<std::uint8_t> written = ShippedBlock();
    std::vector<std::uint8_t> block = written;
    GetParam().apply(block);
    if (block.size() != written.size() || !std::equal(block.begin() + 2, block.begin() + 6, written.begin() + 2))
        GTEST_SKIP() << "the length or the check changed";
    const StoredBlockCheck check = CheckStoredBlock(block, DrawArchive::Shipped());
    EXPECT_EQ(check.verdict, block == written ? Verdict::Valid : Verdict::Mendable) << check.finding;
    EXPECT_EQ(check.archive, DrawArchive::Shipped());
}

INSTANTIATE_TEST_SUITE_P(Changes, StoredBlockChangeTest, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& param) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and needs them unique, so "row 244 invalid" becomes
                             // row_244_invalid. Two cases must not differ in punctuation alone.
                             std::string name;
                             for (const char* c = param.param.name; *c; ++c)
                                 name += (std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_');
                             return name;
                         });

// No single changed byte anywhere in the block yields an archive other than the shipped one:
// it is mended back or refused as damage, with its check or without.
TEST(StoredBlockCheckTest, NoSingleByteChangeIsAcceptedAsADifferentArchive) {
  for (const bool withCheck : {false, true}) {
    const std::vector<std::uint8_t> shipped = withCheck ? ShippedBlock() : UncheckedShippedBlock();
    int mended = 0;
    for (std::size_t offset = 0; offset < shipped.size(); ++offset) {
        for (const std::uint8_t value : {std::uint8_t{0}, std::uint8_t(shipped[offset] ^ 1), std::uint8_t{49},
                                         std::uint8_t(shipped[offset] + 1)}) {
            if (value == shipped[offset]) continue;
            std::vector<std::uint8_t> block = shipped;
            block[offset] = value;
            const StoredBlockCheck check = CheckStoredBlock(block, DrawArchive::Shipped());
            if (check.verdict == Verdict::Damaged) continue;
            ASSERT_EQ(check.archive, DrawArchive::Shipped()) << "byte " << offset << " = " << int{value};
            if (offset >= 6) {
                ASSERT_EQ(check.verdict, Verdict::Mendable) << "byte " << offset << " = " << int{value};
                ++mended;
            }
            // Without a check, only the rows that the built-in history vouches for are mended.
            if (offset >= Row(0) && !withCheck) {
                ASSERT_LT(offset, Row(245)) << "a row the program can change was mended";
            }
        }
    }
    EXPECT_GT(mended, 0);
  }
}

// Row index 245 is the oldest draw in the ring, at row 1 of the four-year table, and the added
// draw lies past the built-in history. Both differ from the built-in history or extend it, yet the
// block is Valid because rows and ring agree.
TEST(StoredBlockCheckTest, RowsAfterTheBuiltInOnesAreTheArchivesOwn) {
    // A changed and an added draw: both are the person's data, not damage.
    const DrawArchive changed =
        *WithNextDraw(WithChangedDraw(DrawArchive::Shipped(), 1, 245, {2, 4, 6, 8, 10, 12}), {1, 2, 3, 4, 5, 6});
    const StoredBlockCheck check = CheckStoredBlock(changed.ToBlock(), DrawArchive::Shipped());
    EXPECT_EQ(check.verdict, Verdict::Valid) << check.finding;
    EXPECT_EQ(check.archive, changed);
}

// The header still counts 454 draws but only 453 rows are left. Rebuilding the header from the
// rows would silently drop the added draw, which sits in slot 38 because 454 = 2 * 208 + 38.
TEST(StoredBlockCheckTest, AnAddedDrawLostFromTheRowsIsDamageNotAHeaderToRebuild) {
    std::vector<std::uint8_t> block = WithNextDraw(DrawArchive::Shipped(), {1, 2, 3, 4, 5, 6})->ToBlock();
    block.resize(block.size() - 6);  // the ring still holds the added draw
    const StoredBlockCheck check = CheckStoredBlock(block, DrawArchive::Shipped());
    EXPECT_EQ(check.verdict, Verdict::Damaged);
    EXPECT_NE(check.finding.find("Ring slot 38 (1 2 3 4 5 6)"), std::string::npos) << check.finding;
}

TEST(StoredBlockCheckTest, ALaterCorrectionOfTheBuiltInHistoryReachesAnOlderArchive) {
    // The archive was saved before a built-in draw was corrected; the correction wins.
    std::vector<Draw> corrected(DrawArchive::Shipped().FullArchive().begin(), DrawArchive::Shipped().FullArchive().end());
    // Index 100 is draw 101 in the finding. It lies well before index 245, so the ring holds no
    // copy that could contradict the corrected row.
    corrected[100] = {1, 2, 3, 4, 5, 6};
    const DrawArchive builtIn = *DrawArchive::FromDraws(corrected);
    const StoredBlockCheck check = CheckStoredBlock(ShippedBlock(), builtIn);
    EXPECT_EQ(check.verdict, Verdict::Mendable);
    EXPECT_EQ(check.archive, builtIn);
    EXPECT_NE(check.finding.find("1 draw differed from the built-in history and was restored from it: draw 101 "),
              std::string::npos)
        << check.finding;
}

}  // namespace
}  // namespace archive

// ---- Single changed bits in a file the program wrote ----

namespace archive {
namespace {

// The shipped history and 5,000 more draws, as one import writes them: no earlier generation.
const DrawArchive& ImportedArchive() {
    static const DrawArchive archive = [] {
        std::vector<Draw> draws(DrawArchive::Shipped().FullArchive().begin(), DrawArchive::Shipped().FullArchive().end());
        for (const Draw& draw : testing::MadeUpDraws(5000, 7)) draws.push_back(draw);
        return *DrawArchive::FromDraws(draws);
    }();
    return archive;
}

// The oldest row a flip of the bit at bitOffset may cost: the first of its stretch of 64 rows;
// none for the header, the check and the ring, which the rows can rebuild.
int FirstRowAtRisk(std::size_t bitOffset, int draws) {
    const std::size_t byte = bitOffset / 8;
    if (byte < DrawArchive::kArchiveOffset) return draws;
    const int row = static_cast<int>((byte - DrawArchive::kArchiveOffset) / DrawArchive::kRowBytes);
    return ArchiveSums::StretchFirst(ArchiveSums::StretchOf(row));
}

// Every bit of the header and check, and a fixed-seed sample of the rest.
std::vector<std::size_t> FlippedBits(std::size_t blockBytes, int sample) {
    std::vector<std::size_t> bits;
    for (std::size_t bit = 0; bit < 8 * DrawArchive::kRowBytes; ++bit) bits.push_back(bit);
    std::mt19937 random(20270101);
    std::uniform_int_distribution<std::size_t> any(8 * DrawArchive::kRowBytes, 8 * blockBytes - 1);
    for (int i = 0; i < sample; ++i) bits.push_back(any(random));
    return bits;
}

struct FlipFigures {
    int flips = 0, wholeAgain = 0, partlyKept = 0, drawsLeftOut = 0;
};

// Flips each bit in turn and checks that the change is noticed and that no draw older than the
// damaged stretch is lost, nor any kept draw changed.
FlipFigures FlipEachBit(const DrawArchive& written, std::span<const std::uint8_t> previous, bool everyDrawKept) {
    const std::vector<std::uint8_t> block = written.ToBlock();
    const std::vector<std::uint8_t> sums = SumsBytes(SumsOfBlock(block));
    const int n = written.archiveDrawCount();
    FlipFigures figures;
    for (const std::size_t bit : FlippedBits(block.size(), 2000)) {
        std::vector<std::uint8_t> flipped = block;
        flipped[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
        const StoredBlockCheck check = CheckStoredBlock(flipped, DrawArchive::Shipped(), {sums, previous});
        ++figures.flips;
        EXPECT_NE(check.verdict, Verdict::Valid) << "bit " << bit << " changed unnoticed";
        if (check.verdict != Verdict::Mendable) {
            ADD_FAILURE() << "bit " << bit << ": " << check.finding;
            continue;
        }
        const int kept = check.archive.archiveDrawCount();
        EXPECT_GE(kept, everyDrawKept ? n : FirstRowAtRisk(bit, n)) << "bit " << bit << ": " << check.finding;
        EXPECT_TRUE(std::equal(check.archive.FullArchive().begin(), check.archive.FullArchive().end(),
                               written.FullArchive().begin()))
            << "bit " << bit << ": a kept draw differs";
        EXPECT_EQ(check.draws_left_out, n - kept) << "bit " << bit;
        (kept == n ? figures.wholeAgain : figures.partlyKept) += 1;
        figures.drawsLeftOut += n - kept;
    }
    return figures;
}

void Print(const char* what, const FlipFigures& f) {
    std::printf("%s: %d single-bit flips, 0 accepted unnoticed, %d mended whole, %d kept up to the damaged "
                "stretch (%d draws left out in all)\n",
                what, f.flips, f.wholeAgain, f.partlyKept, f.drawsLeftOut);
}

TEST(BitFlipTest, AFileOneImportWroteKeepsEveryDrawOlderThanTheDamagedStretch) {
    Print("one import, 5453 draws", FlipEachBit(ImportedArchive(), {}, false));
}

TEST(BitFlipTest, WithThePreviousGenerationEveryDrawIsKept) {
    // As Data Entry leaves it: the generation before the newest draw was entered.
    const std::vector<Draw> older(ImportedArchive().FullArchive().begin(), ImportedArchive().FullArchive().end() - 1);
    const std::vector<std::uint8_t> previous = DrawArchive::FromDraws(older)->ToBlock();
    Print("with the previous generation", FlipEachBit(ImportedArchive(), previous, true));
}

// The rule that tells a changed check from changed contents: no single changed bit of the
// contents changes the CRC-32 by a single bit, at any distance from the end of the largest
// archive. The table is this test's own, bit by bit from the polynomial.
TEST(BitFlipTest, NoSingleBitOfTheContentsChangesTheCheckByOneBit) {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    for (int bit = 0; bit < 8; ++bit) {
        // The change a flipped bit makes to the CRC, carried through each byte that follows it.
        std::uint32_t change = table[1u << bit];
        for (std::size_t after = 0; after < DrawArchive::BlockSize(kMaxDraws); ++after) {
            ASSERT_NE(std::popcount(change), 1) << "bit " << bit << " with " << after << " bytes after it";
            change = table[change & 0xFF] ^ (change >> 8);
        }
    }
}

}  // namespace
}  // namespace archive

namespace archive {
namespace {

// Two bits of one stretch: no single bit sets it right, so the draws from that stretch on are left
// out, and every draw before it is kept as it was written.
TEST(BitFlipTest, TwoChangedBitsInOneStretchCostThatStretchAndTheDrawsAfterIt) {
    const DrawArchive& written = ImportedArchive();
    std::vector<std::uint8_t> block = written.ToBlock();
    const std::vector<std::uint8_t> sums = SumsBytes(SumsOfBlock(block));
    // Rows 2,000 and 2,001 lie in stretch 31 (rows 1,984 to 2,047).
    block[DrawArchive::kArchiveOffset + 6 * 2000 + 1] ^= 0x04;
    block[DrawArchive::kArchiveOffset + 6 * 2001 + 3] ^= 0x10;
    const StoredBlockCheck check = CheckStoredBlock(block, DrawArchive::Shipped(), {sums, {}});
    ASSERT_EQ(check.verdict, Verdict::Mendable) << check.finding;
    ASSERT_EQ(check.archive.archiveDrawCount(), 1984) << check.finding;
    EXPECT_EQ(check.draws_left_out, 5453 - 1984);
    EXPECT_TRUE(std::equal(check.archive.FullArchive().begin(), check.archive.FullArchive().end(),
                           written.FullArchive().begin()));
    EXPECT_NE(check.finding.find("3469 draws, from draw 1985 "), std::string::npos) << check.finding;
    EXPECT_NE(check.finding.find("the 1984 draws before them are kept"), std::string::npos) << check.finding;
}

// Without the sums nothing tells which draws changed: the previous generation, when it checks,
// is taken whole, and the file itself is refused without it.
TEST(BitFlipTest, WithoutTheSumsThePreviousGenerationIsTakenWhole) {
    const DrawArchive& written = ImportedArchive();
    std::vector<std::uint8_t> block = written.ToBlock();
    block[DrawArchive::kArchiveOffset + 6 * 3000] ^= 0x01;
    const std::vector<Draw> older(written.FullArchive().begin(), written.FullArchive().end() - 10);
    const std::vector<std::uint8_t> previous = DrawArchive::FromDraws(older)->ToBlock();

    const StoredBlockCheck withPrevious = CheckStoredBlock(block, DrawArchive::Shipped(), {{}, previous});
    ASSERT_EQ(withPrevious.verdict, Verdict::Mendable) << withPrevious.finding;
    EXPECT_EQ(withPrevious.archive, *DrawArchive::FromDraws(older));
    EXPECT_EQ(withPrevious.draws_left_out, 10);
    EXPECT_NE(withPrevious.finding.find("archive.bin.previous, 5443 draws"), std::string::npos) << withPrevious.finding;

    std::vector<std::uint8_t> damagedPrevious = previous;
    damagedPrevious[5000] ^= 0x20;
    const StoredBlockCheck without = CheckStoredBlock(block, DrawArchive::Shipped(), {{}, damagedPrevious});
    EXPECT_EQ(without.verdict, Verdict::Damaged);
    EXPECT_NE(without.finding.find("Nothing tells which of its draws changed"), std::string::npos) << without.finding;
}

// A file written before blocks had a check opens as it always did, and one whose single-bit check
// was lost is known by its sums.
TEST(StoredBlockCheckTest, ABlockWithoutACheckIsJudgedByItsRowsAndItsSums) {
    std::vector<std::uint8_t> old = WithNextDraw(DrawArchive::Shipped(), {1, 2, 3, 4, 5, 6})->ToBlock();
    std::fill_n(old.begin() + 2, 4, 0);
    const StoredBlockCheck check = CheckStoredBlock(old, DrawArchive::Shipped());
    EXPECT_EQ(check.verdict, Verdict::Valid) << check.finding;
    EXPECT_EQ(check.archive, *WithNextDraw(DrawArchive::Shipped(), {1, 2, 3, 4, 5, 6}));

    ArchiveSums sums = SumsOfBlock(old);
    sums.blockCheck = DrawArchive::ComputedCheck(old);  // what the file held before its check was lost
    const StoredBlockCheck lost = CheckStoredBlock(old, DrawArchive::Shipped(), {SumsBytes(sums), {}});
    EXPECT_EQ(lost.verdict, Verdict::Mendable) << lost.finding;
    EXPECT_EQ(lost.archive, check.archive);
}

}  // namespace
}  // namespace archive

namespace archive {
namespace {

// A ring slot or its row changed to another valid draw, with nothing beside the file: the check
// tells which copy is right, and no draw is lost.
TEST(StoredBlockCheckTest, ARingSlotAndItsRowThatDifferAreToldApartByTheCheck) {
    const DrawArchive written = *WithNextDraw(DrawArchive::Shipped(), {1, 2, 3, 4, 5, 6});
    for (const std::size_t offset : {Slot(38) + 5, Row(453) + 5}) {  // the newest draw's slot, then its row
        std::vector<std::uint8_t> block = written.ToBlock();
        block[offset] = 7;  // 1 2 3 4 5 7: another valid draw
        const StoredBlockCheck check = CheckStoredBlock(block, DrawArchive::Shipped());
        EXPECT_EQ(check.verdict, Verdict::Mendable) << offset << ": " << check.finding;
        EXPECT_EQ(check.archive, written) << offset;
    }
}

}  // namespace
}  // namespace archive
