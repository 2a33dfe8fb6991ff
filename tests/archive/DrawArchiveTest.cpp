/*
 * Checks the draw archive, which holds the same recent draws twice: in the full list of rows,
 * oldest first, and in a ring of 208 slots whose position marks the newest. The header's position
 * and wrap count must agree with the number of rows, and the ring with the last 208 rows.
 * FourYearRow shows the ring in order of time. The tests build archives with FromDraws, change or
 * extend them, and pass them through ToBlock and FromBlock, which refuses blocks that break these
 * rules.
 */
#include "archive/DrawArchive.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "archive/GameRules.h"
#include "tests/archive/ArchiveFixtures.h"

namespace archive {
namespace {

// The oldest and newest rows of the shipped archive, indexes 0 and 452.
const Draw kFirst = {15, 17, 30, 42, 44, 49};
const Draw kNewest = {1, 16, 21, 23, 39, 45};

TEST(ShippedArchiveTest, HoldsTheHistoryWithItsHeader) {
    const DrawArchive& shipped = DrawArchive::Shipped();
    EXPECT_EQ(shipped.ringPosition(), 37);
    EXPECT_EQ(shipped.ringWraps(), 2);
    // The total comes from the header: 2 full passes * 208 + position 37 = 453. It must equal the
    // number of rows stored.
    EXPECT_EQ(shipped.ComputeDrawTotal(), 453);
    EXPECT_EQ(shipped.archiveDrawCount(), 453);
    EXPECT_EQ(shipped.ArchiveRow(0), kFirst);
    EXPECT_EQ(shipped.ArchiveRow(452), kNewest);
}

TEST(ShippedArchiveTest, RingHoldsTheLast208Rows) {
    const DrawArchive& shipped = DrawArchive::Shipped();
    // Row i lies in slot i % 208 + 1. Row 452 gives 36 + 1 = 37, row 416 starts a new pass in slot
    // 1, and row 245 in slot 38 is the oldest still held.
    EXPECT_EQ(shipped.RingSlot(37), shipped.ArchiveRow(452));
    EXPECT_EQ(shipped.RingSlot(1), shipped.ArchiveRow(416));
    EXPECT_EQ(shipped.RingSlot(208), shipped.ArchiveRow(415));
    EXPECT_EQ(shipped.RingSlot(38), shipped.ArchiveRow(245));
}

TEST(FourYearTableTest, ShippedRowsFollowTheRingFromTheSlotAfterThePosition) {
    const DrawArchive& shipped = DrawArchive::Shipped();
    // Table row r reads slot (position + r - 1) % 208 + 1. With position 37, row 171 reads slot
    // 208 and row 172 goes on at slot 1.
    EXPECT_EQ(shipped.FourYearRow(208), kNewest);
    EXPECT_EQ(shipped.FourYearRow(172), shipped.RingSlot(1));
    EXPECT_EQ(shipped.FourYearRow(171), shipped.RingSlot(208));
    EXPECT_EQ(shipped.FourYearRow(1), shipped.RingSlot(38));
    EXPECT_EQ(shipped.FourYearRow(1), shipped.ArchiveRow(245));
    // Row 209 is the place of the next draw, so it holds zeros.
    EXPECT_EQ(shipped.FourYearRow(209), Draw{});
    for (int r = 1; r <= 208; ++r) EXPECT_EQ(shipped.FourYearRow(r), shipped.ArchiveRow(453 - 209 + r)) << r;
}

TEST(FourYearTableTest, PositionAt208WrapsOnTheFirstStep) {
    // 416 is exactly two passes, yet the header says position 208 and one wrap, not position 0 and
    // two. Table rows and slots then have the same numbers.
    const DrawArchive archive = *DrawArchive::FromDraws(testing::MadeUpDraws(416));
    ASSERT_EQ(archive.ringPosition(), 208);
    ASSERT_EQ(archive.ringWraps(), 1);
    for (int r = 1; r <= 208; ++r) EXPECT_EQ(archive.FourYearRow(r), archive.RingSlot(r)) << r;
}

// Periods 1..5 run from their start row to row 208, each half of it rounded down; period 6
// starts past the table.
constexpr bool PeriodTablesAgree() {
    for (int p = 1; p <= 5; ++p) {
        // For period 5 this is 209 - 196 = 13 draws, with a half of 6.
        if (209 - periodStartRow[p] != periodLength[p] || periodHalfLength[p] != periodLength[p] / 2) return false;
    }
    return periodStartRow[6] > 208;
}
static_assert(PeriodTablesAgree());

TEST(FromDrawsTest, SetsTheHeaderSoThatItCountsTheDraws) {
    struct Case { int draws, position, wraps; };
    // For n draws the position is (n - 1) % 208 + 1 and the wraps are (n - 1) / 208. At the upper
    // limit, 157 * 208 + 111 = 32767.
    for (const Case c : {Case{208, 208, 0}, Case{209, 1, 1}, Case{453, 37, 2}, Case{32767, 111, 157}}) {
        const base::Result<DrawArchive> archive = DrawArchive::FromDraws(testing::MadeUpDraws(c.draws));
        ASSERT_TRUE(archive) << archive.Error();
        EXPECT_EQ(archive->ringPosition(), c.position) << c.draws;
        EXPECT_EQ(archive->ringWraps(), c.wraps) << c.draws;
        EXPECT_EQ(archive->ComputeDrawTotal(), c.draws);
    }
}

TEST(FromDrawsTest, RefusesTooFewTooManyAndInvalidDraws) {
    // One below and one above the accepted range of 208 to 32767 draws.
    EXPECT_FALSE(DrawArchive::FromDraws(testing::MadeUpDraws(207)));
    EXPECT_FALSE(DrawArchive::FromDraws(testing::MadeUpDraws(32768)));
    std::vector<Draw> draws = testing::MadeUpDraws(300);
    draws[10] = {1, 2, 3, 4, 5, 5};
    const base::Result<DrawArchive> bad = DrawArchive::FromDraws(draws);
    ASSERT_FALSE(bad);
    // Messages count draws from 1, so index 10 is draw 11.
    EXPECT_NE(bad.Error().find("draw 11"), std::string::npos) << bad.Error();
}

TEST(BlockTest, ShippedBlockIs3972BytesInTheDocumentedLayout) {
    const DrawArchive& shipped = DrawArchive::Shipped();
    const std::vector<std::uint8_t> block = shipped.ToBlock();
    // 6 header bytes + 6 * 208 for the ring + 6 * 453 for the rows = 3972.
    ASSERT_EQ(block.size(), 3972u);
    EXPECT_EQ(block[0], 37);
    EXPECT_EQ(block[1], 2);
    // Its check: the CRC-32 of the block with zeros there (0x372942D3, as zlib computes it), low byte first.
    EXPECT_EQ(block[2], 0xD3);
    EXPECT_EQ(block[3], 0x42);
    EXPECT_EQ(block[4], 0x29);
    EXPECT_EQ(block[5], 0x37);
    // Slots count from 1 and the header is as long as one slot, so slot p starts at byte 6 * p.
    // Rows count from 0 and start at 6 + 1248 = 1254.
    for (int p = 1; p <= 208; ++p)
        for (int j = 0; j < 6; ++j)
            ASSERT_EQ(block[static_cast<std::size_t>(6 * p + j)], shipped.RingSlot(p)[static_cast<std::size_t>(j)]);
    for (int i = 0; i < 453; ++i)
        for (int j = 0; j < 6; ++j)
            ASSERT_EQ(block[static_cast<std::size_t>(1254 + 6 * i + j)], shipped.ArchiveRow(i)[static_cast<std::size_t>(j)]);
}

TEST(BlockTest, RoundTripsThroughFromBlock) {
    // The smallest archive, the first wrap, the shipped size, three exact passes (3 * 208 = 624)
    // and the largest.
    for (const int n : {208, 209, 453, 624, 32767}) {
        const DrawArchive archive = *DrawArchive::FromDraws(testing::MadeUpDraws(n));
        const base::Result<DrawArchive> read = DrawArchive::FromBlock(archive.ToBlock());
        ASSERT_TRUE(read) << read.Error();
        EXPECT_EQ(*read, archive) << n;
    }
    EXPECT_EQ(*DrawArchive::FromBlock(DrawArchive::Shipped().ToBlock()), DrawArchive::Shipped());
}

TEST(BlockTest, ReservedBytesAreNotInterpretedAndWrittenAsZeros) {
    std::vector<std::uint8_t> block = DrawArchive::Shipped().ToBlock();
    // Bytes 2 to 5 hold the check. FromBlock accepts the block with two of them changed, and
    // ToBlock computes them afresh, so the shipped bytes come back.
    block[2] = 0xff;
    block[5] = 7;
    const base::Result<DrawArchive> read = DrawArchive::FromBlock(block);
    ASSERT_TRUE(read) << read.Error();
    EXPECT_EQ(read->ToBlock(), DrawArchive::Shipped().ToBlock());
}

// A corruption of the shipped block and a word the message must contain.
struct Corruption {
    const char* name;
    void (*apply)(std::vector<std::uint8_t>& block);
    const char* says;
};

// Each entry aims at one rule, and its text shows which rule refused the block. Cutting 3 bytes
// leaves a partial row, while cutting 6 leaves 452 whole rows against a header that counts 453.
// Position 38 is in range but makes the header count 454. The blank after "draw 1 " keeps it from
// matching draw 10 or draw 11. The rotated ring still holds valid draws, but in the wrong slots.
const Corruption kCorruptions[] = {
    {"empty", [](std::vector<std::uint8_t>& b) { b.clear(); }, "bytes long"},
    {"truncated mid-row", [](std::vector<std::uint8_t>& b) { b.resize(b.size() - 3); }, "cut short"},
    {"truncated by one row", [](std::vector<std::uint8_t>& b) { b.resize(b.size() - 6); }, "header counts"},
    {"one byte added", [](std::vector<std::uint8_t>& b) { b.push_back(1); }, "bytes added"},
    {"a row added", [](std::vector<std::uint8_t>& b) { b.insert(b.end(), {1, 2, 3, 4, 5, 6}); }, "header counts"},
    {"position 0", [](std::vector<std::uint8_t>& b) { b[0] = 0; }, "ring position is 0"},
    {"position 209", [](std::vector<std::uint8_t>& b) { b[0] = 209; }, "ring position is 209"},
    {"position off by one", [](std::vector<std::uint8_t>& b) { b[0] = 38; }, "header counts"},
    {"wraps off by one", [](std::vector<std::uint8_t>& b) { b[1] = 3; }, "header counts"},
    {"number 0 in a row", [](std::vector<std::uint8_t>& b) { b[1254 + 6 * 10] = 0; }, "draw 11"},
    {"number 50 in a row", [](std::vector<std::uint8_t>& b) { b[1254 + 6 * 10 + 5] = 50; }, "draw 11"},
    {"duplicate in a row", [](std::vector<std::uint8_t>& b) { b[1254 + 1] = b[1254]; }, "draw 1 "},
    {"unsorted row", [](std::vector<std::uint8_t>& b) { std::swap(b[1254 + 6 * 3], b[1254 + 6 * 3 + 1]); }, "draw 4 "},
    {"bad ring slot", [](std::vector<std::uint8_t>& b) { b[6 * 100 + 2] = 99; }, "ring slot 100"},
    {"ring differs from its row", [](std::vector<std::uint8_t>& b) { b[6 * 37] = 2; }, "Ring slot 37"},
    // Slot 38, after the newest at 37, holds the oldest of the 208: it must match draw 246 too.
    {"oldest ring slot differs from its row",
     [](std::vector<std::uint8_t>& b) { std::copy_n(std::begin({1, 2, 3, 4, 5, 6}), 6, b.begin() + 6 * 38); },
     "Ring slot 38 (1 2 3 4 5 6) does not hold the same numbers as draw 246"},
    {"ring rotated by a slot",
     [](std::vector<std::uint8_t>& b) { std::rotate(b.begin() + 6, b.begin() + 12, b.begin() + 1254); }, "Ring slot"},
    {"fewer than 208 draws",
     [](std::vector<std::uint8_t>& b) { b.resize(1254 + 6 * 207); b[0] = 207; b[1] = 0; }, "208 draws"},
    {"more than 32767 draws",
     [](std::vector<std::uint8_t>& b) {
         // The header is made to agree, 157 * 208 + 112 = 32768, so that the limit is what refuses
         // the block. The rows added by resize are zeros and invalid too, so the message must name
         // the limit rather than a bad row.
         b.resize(1254 + 6 * 32768);
         b[0] = 112;
         b[1] = 157;
     },
     "32767"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Corruption's namespace.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Corruption& corruption, std::ostream* out) { *out << corruption.name; }

class CorruptBlockTest : public ::testing::TestWithParam<Corruption> {};

TEST_P(CorruptBlockTest, IsRefusedWithAMessageSayingWhy) {
    std::vector<std::uint8_t> block = DrawArchive::Shipped().ToBlock();
    GetParam().apply(block);
    const base::Result<DrawArchive> read = DrawArchive::FromBlock(block);
    ASSERT_FALSE(read);
    EXPECT_NE(read.Error().find(GetParam().says), std::string::npos) << read.Error();
}

INSTANTIATE_TEST_SUITE_P(Corruptions, CorruptBlockTest, ::testing::ValuesIn(kCorruptions),
                         [](const ::testing::TestParamInfo<Corruption>& param) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // names must be unique: "position 0" becomes "position_0". The cast
                             // is needed because std::isalnum is undefined for negative values.
                             std::string name;
                             for (const char* c = param.param.name; *c; ++c)
                                 name += (std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_');
                             return name;
                         });

TEST(WithChangedDrawTest, ReplacesTheTableRowItsRingSlotAndTheArchiveRow) {
    const DrawArchive& shipped = DrawArchive::Shipped();
    const Draw changed = {2, 4, 6, 8, 10, 12};
    struct Case { int entryRow, slot; };
    for (const Case c : {Case{208, 37}, Case{1, 38}, Case{171, 208}, Case{172, 1}}) {
        // Table row 1 is archive row 245 and table row 208 is row 452, hence the offset of 244.
        const int cursorDraw = 453 - 209 + c.entryRow;
        const DrawArchive after = WithChangedDraw(shipped, c.entryRow, cursorDraw, changed);
        EXPECT_EQ(after.FourYearRow(c.entryRow), changed) << c.entryRow;
        EXPECT_EQ(after.RingSlot(c.slot), changed) << c.entryRow;
        EXPECT_EQ(after.ArchiveRow(cursorDraw), changed) << c.entryRow;
        EXPECT_EQ(after.ringPosition(), 37);
        EXPECT_EQ(after.ringWraps(), 2);
        EXPECT_EQ(after.archiveDrawCount(), 453);
        // FromBlock compares ring and rows, so this fails if just one of the two copies was
        // changed.
        EXPECT_TRUE(DrawArchive::FromBlock(after.ToBlock())) << c.entryRow;
    }
    // The change is made in a copy; the shared shipped archive stays as it was.
    EXPECT_EQ(shipped.ArchiveRow(452), kNewest);
}

TEST(WithNextDrawTest, AdvancesThePositionFillsTheSlotAndAppends) {
    const Draw next = {3, 9, 27, 31, 40, 48};
    const base::Result<DrawArchive> after = WithNextDraw(DrawArchive::Shipped(), next);
    ASSERT_TRUE(after) << after.Error();
    EXPECT_EQ(after->ringPosition(), 38);
    EXPECT_EQ(after->ringWraps(), 2);
    EXPECT_EQ(after->ComputeDrawTotal(), 454);
    EXPECT_EQ(after->archiveDrawCount(), 454);
    // Slot 38 held the oldest draw of the ring, which the new one replaces there. The old draw
    // stays in the archive rows.
    EXPECT_EQ(after->RingSlot(38), next);
    EXPECT_EQ(after->ArchiveRow(453), next);
    EXPECT_EQ(after->FourYearRow(208), next);
    // The window moves on by one, so the former newest draw goes from table row 208 to 207.
    EXPECT_EQ(after->FourYearRow(207), kNewest);
    EXPECT_EQ(after->FourYearRow(209), Draw{});
    EXPECT_TRUE(DrawArchive::FromBlock(after->ToBlock()));
}

TEST(WithNextDrawTest, WrapsFrom208ToOneAndCountsThePass) {
    const DrawArchive archive = *DrawArchive::FromDraws(testing::MadeUpDraws(416));
    const base::Result<DrawArchive> after = WithNextDraw(archive, {1, 2, 3, 4, 5, 6});
    ASSERT_TRUE(after) << after.Error();
    // After slot 208 the position returns to 1 and the wrap count rises, giving 2 * 208 + 1 = 417.
    EXPECT_EQ(after->ringPosition(), 1);
    EXPECT_EQ(after->ringWraps(), 2);
    EXPECT_EQ(after->ComputeDrawTotal(), 417);
    EXPECT_EQ(*DrawArchive::FromBlock(after->ToBlock()), *after);
}

TEST(EnterNextDrawTest, FillsSlot208ThenWrapsToSlotOne) {
    // One short of a full pass, so the first entry fills slot 208 without a wrap and the second
    // wraps. EnterNextDraw changes the archive it is given, unlike WithNextDraw, which returns a
    // new one.
    DrawArchive archive = *DrawArchive::FromDraws(testing::MadeUpDraws(415));  // 208 + 207
    ASSERT_EQ(archive.ringPosition(), 207);
    ASSERT_EQ(archive.ringWraps(), 1);
    const Draw first = {4, 8, 15, 16, 23, 42};
    const Draw second = {5, 10, 20, 30, 40, 45};

    ASSERT_TRUE(EnterNextDraw(archive, first));
    EXPECT_EQ(archive.ringPosition(), 208);
    EXPECT_EQ(archive.ringWraps(), 1);
    EXPECT_EQ(archive.RingSlot(208), first);
    EXPECT_EQ(archive.FourYearRow(208), first);

    ASSERT_TRUE(EnterNextDraw(archive, second));
    EXPECT_EQ(archive.ringPosition(), 1);
    EXPECT_EQ(archive.ringWraps(), 2);
    EXPECT_EQ(archive.RingSlot(1), second);
    EXPECT_EQ(archive.RingSlot(208), first);
    EXPECT_EQ(archive.FourYearRow(207), first);
    EXPECT_EQ(archive.FourYearRow(208), second);
    EXPECT_EQ(archive.ComputeDrawTotal(), 417);
}

TEST(WithNextDrawTest, RefusesAt32767DrawsAndInvalidNumbers) {
    const DrawArchive full = *DrawArchive::FromDraws(testing::MadeUpDraws(32767));
    const base::Result<DrawArchive> after = WithNextDraw(full, {1, 2, 3, 4, 5, 6});
    ASSERT_FALSE(after);
    EXPECT_NE(after.Error().find("32767"), std::string::npos);
    // Numbers out of order are refused, not sorted.
    EXPECT_FALSE(WithNextDraw(DrawArchive::Shipped(), {1, 2, 3, 4, 6, 5}));
    EXPECT_FALSE(WithNextDraw(DrawArchive::Shipped(), {}));
}

TEST(IsValidDrawTest, WantsSixDistinctAscendingNumbersFrom1To49) {
    EXPECT_TRUE(IsValidDraw({1, 2, 3, 4, 5, 49}));
    EXPECT_FALSE(IsValidDraw({0, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(IsValidDraw({1, 2, 3, 4, 5, 50}));
    EXPECT_FALSE(IsValidDraw({1, 2, 3, 3, 5, 6}));
    EXPECT_FALSE(IsValidDraw({2, 1, 3, 4, 5, 6}));
    EXPECT_FALSE(IsValidDraw({}));
}

}  // namespace
}  // namespace archive

namespace archive {
namespace {

TEST(BlockTest, CommittedSeedBlockIsTheShippedBlock) {
    // Binary mode keeps the bytes unconverted on platforms that translate line ends. A file that
    // cannot be opened yields an empty vector, so the comparison fails. A change to what ToBlock
    // writes needs this file written again.
    std::ifstream in(SORTILEX_SOURCE_DIR "/fuzz/corpus/fuzz_archive_block/shipped.bin", std::ios::binary);
    const std::vector<std::uint8_t> seed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(seed, DrawArchive::Shipped().ToBlock());
}

}  // namespace
}  // namespace archive
