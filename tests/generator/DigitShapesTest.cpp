/*
 * Compares IsLit with a drawn picture of each digit while compiling, so a wrong cell stops the
 * build and no test has to run.
 */
#include "generator/DigitShapes.h"

namespace generator {
namespace {

// The pictures of the ten digits, top row first.
constexpr const char* kPictures[10][7] = {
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

// Every digit lights the cells of its picture, and only those.
constexpr bool LitAsPictured(int digit) {
    for (int row = 0; row < kDigitRows; ++row) {
        for (int column = 0; column < kDigitColumns; ++column) {
            // The comparison fails both for a lit cell drawn as '.' and for a dark one drawn as
            // '#'. For digit 7, row 3 is ".#.", so column 1 alone must be lit.
            if (IsLit(digit, row, column) != (kPictures[digit][row][column] == '#')) return false;
        }
    }
    return true;
}
// One assertion per digit, so the compiler's message names the digit that differs.
static_assert(LitAsPictured(0));
static_assert(LitAsPictured(1));
static_assert(LitAsPictured(2));
static_assert(LitAsPictured(3));
static_assert(LitAsPictured(4));
static_assert(LitAsPictured(5));
static_assert(LitAsPictured(6));
static_assert(LitAsPictured(7));
static_assert(LitAsPictured(8));
static_assert(LitAsPictured(9));

}  // namespace
}  // namespace generator
