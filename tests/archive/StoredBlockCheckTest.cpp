#include "archive/StoredBlockCheck.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace archive {
namespace {

using Verdict = StoredBlockCheck::Verdict;

std::vector<std::uint8_t> ShippedBlock() { return DrawArchive::Shipped().ToBlock(); }

// A change to the shipped block, the verdict and a part of the finding.
struct Change {
    const char* name;
    void (*apply)(std::vector<std::uint8_t>& block);
    Verdict verdict;
    const char* says;
};

constexpr std::size_t Row(int i) { return 1254 + 6 * static_cast<std::size_t>(i); }
constexpr std::size_t Slot(int p) { return 6 * static_cast<std::size_t>(p); }

const Change kChanges[] = {
    {"unchanged", [](std::vector<std::uint8_t>&) {}, Verdict::Valid, ""},
    {"reserved bytes", [](std::vector<std::uint8_t>& b) { b[2] = 0xff; b[5] = 7; }, Verdict::Valid, ""},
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

void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

class StoredBlockChangeTest : public ::testing::TestWithParam<Change> {};

TEST_P(StoredBlockChangeTest, IsJudgedAndMendedOnlyBackToTheBuiltInHistory) {
    std::vector<std::uint8_t> block = ShippedBlock();
    GetParam().apply(block);
    const StoredBlockCheck check = CheckStoredBlock(block, DrawArchive::Shipped());
    EXPECT_EQ(check.verdict, GetParam().verdict) << check.finding;
    EXPECT_NE(check.finding.find(GetParam().says), std::string::npos) << check.finding;
    if (check.verdict != Verdict::Damaged) {
        EXPECT_EQ(check.archive, DrawArchive::Shipped());
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, StoredBlockChangeTest, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& param) {
                             std::string name;
                             for (const char* c = param.param.name; *c; ++c)
                                 name += (std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_');
                             return name;
                         });

// No single changed byte anywhere in the block yields an archive other than the shipped one:
// it is mended back, refused as damage, or (the reserved bytes) not read at all.
TEST(StoredBlockCheckTest, NoSingleByteChangeIsAcceptedAsADifferentArchive) {
    const std::vector<std::uint8_t> shipped = ShippedBlock();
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
            if (offset >= Row(0)) {
                ASSERT_LT(offset, Row(245)) << "a row the program can change was mended";
            }
        }
    }
    EXPECT_GT(mended, 0);
}

TEST(StoredBlockCheckTest, RowsAfterTheBuiltInOnesAreTheArchivesOwn) {
    // A changed and an added draw: both are the person's data, not damage.
    const DrawArchive changed =
        *WithNextDraw(WithChangedDraw(DrawArchive::Shipped(), 1, 245, {2, 4, 6, 8, 10, 12}), {1, 2, 3, 4, 5, 6});
    const StoredBlockCheck check = CheckStoredBlock(changed.ToBlock(), DrawArchive::Shipped());
    EXPECT_EQ(check.verdict, Verdict::Valid) << check.finding;
    EXPECT_EQ(check.archive, changed);
}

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
