#include "generator/DigitShapes.h"

#include <gtest/gtest.h>

#include <string>

namespace generator {
namespace {

// The pictures of the ten digits, top row first.
const char* const kPictures[10][7] = {
    {"###", "#.#", "#.#", "#.#", "#.#", "#.#", "###"},
    {".#.", ".#.", ".#.", ".#.", ".#.", ".#.", ".#."},
    {"###", "#.#", "..#", ".#.", "#..", "#..", "###"},
    {"###", "#.#", "..#", ".##", "..#", "#.#", "###"},
    {"#..", "#.#", "#.#", "###", "..#", "..#", "..#"},
    {"###", "#..", "#..", "###", "..#", "#.#", "###"},
    {"###", "#.#", "#..", "#..", "###", "#.#", "###"},
    {"###", "..#", "..#", ".#.", ".#.", "#..", "#.."},
    {"###", "#.#", "###", ".#.", "###", "#.#", "###"},
    {"###", "#.#", "###", "..#", "..#", "#.#", "###"},
};

TEST(DigitShapesTest, EveryDigitLightsTheCellsOfItsPicture) {
    for (int digit = 0; digit < 10; ++digit) {
        for (int row = 0; row < kDigitRows; ++row) {
            std::string drawn;
            for (int column = 0; column < kDigitColumns; ++column) drawn += IsLit(digit, row, column) ? '#' : '.';
            EXPECT_EQ(drawn, kPictures[digit][row]) << "digit " << digit << ", row " << row;
        }
    }
}

}  // namespace
}  // namespace generator
