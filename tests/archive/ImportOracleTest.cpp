// The import fuzzer's oracle in the ordinary suite: files written from known draws, in forms
// chosen by fixed bytes, read back as exactly those draws.
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "archive/DrawText.h"
#include "fuzz/ImportOracle.h"

namespace archive {
namespace {

TEST(ImportOracleTest, EveryFileWrittenFromKnownDrawsReadsBackAsThem) {
    std::mt19937 bytesOf(20270101);
    for (int file = 0; file < 3000; ++file) {
        std::string bytes(bytesOf() % 200, '\0');
        for (char& c : bytes) c = static_cast<char>(bytesOf());
        fuzz::Choices choose(bytes);
        const std::vector<fuzz::KnownDraw> draws = fuzz::MakeDraws(choose);
        const std::string text = fuzz::WriteDraws(draws, choose);
        const base::Result<ImportRows> rows = ReadDrawText(text);
        ASSERT_TRUE(rows) << rows.Error() << "\n" << text;
        const std::span<const ImportRow> read = rows->Of(kClassicGameId);
        ASSERT_EQ(read.size(), draws.size()) << text;
        ASSERT_EQ(rows->Count(), draws.size()) << text;
        for (std::size_t i = 0; i < draws.size(); ++i) {
            std::array<int, 6> sorted = draws[i].numbers;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(read[i].date, draws[i].date) << text;
            EXPECT_EQ(std::vector<int>(read[i].numbers.begin(), read[i].numbers.begin() + 6),
                      std::vector<int>(sorted.begin(), sorted.end()))
                << text;
        }
    }
}

}  // namespace
}  // namespace archive
