/*
 * Runs the Random Generator window inside a test program with a fixed clock and checks the set it
 * keeps and what it draws. The set lives in the program's state, so it outlasts the window, and it
 * follows from the clock reading: the same reading gives the same set. Drawing is checked in two
 * ways, by the traced drawing calls in order and by comparing pictures of the client area.
 */
#include "generator/RandomGeneratorView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "generator/GeneratorBoxes.h"
#include "tests/analyses/PatternsSkipProgram.h"

namespace generator {
namespace {

// Command numbers: the first opens the view, the other two press its buttons.
constexpr int kOpenRandomGenerator = 1009;
constexpr int kGenerate = 1019;
constexpr int kExit = 1013;

using analyses::PatternsSkipProgram;
using analyses::Picture;

const generator::TimeOfDay kMorning{9, 15, 30, 25};
const generator::TimeOfDay kEvening{21, 4, 7, 93};

// Builds the line the trace records for a stroke, so that strokes can be compared as text; the pen
// is always solid and 1 wide here.
std::string LineOf(const Stroke& s, const char* color) {
    return "line " + std::to_string(s.from.x) + ' ' + std::to_string(s.from.y) + ' ' + std::to_string(s.to.x) + ' ' +
           std::to_string(s.to.y) + " solid 1 " + color;
}

TEST(RandomGeneratorViewTest, FirstPaintSortsTheSetAndDrawsSixBoxesWithTheirDigits) {
    PatternsSkipProgram run(kMorning);
    const std::vector<std::string> all = run.Traced([&] { run.Open(kOpenRandomGenerator); });
    const std::vector<std::uint8_t> set = run.program.state().randomSet;
    EXPECT_TRUE(std::is_sorted(set.begin(), set.end()));
    // Finding equal neighbours proves there are no duplicates only because the set is sorted.
    EXPECT_EQ(std::adjacent_find(set.begin(), set.end()), set.end());

    std::vector<std::string> expected = {
        "paint \"Random Numbers Generator\"",
        "line 1 1 636 1 solid 3 ff00ff",   "line 636 1 636 438 solid 3 ff00ff",
        "line 636 438 1 438 solid 3 ff00ff", "line 1 438 1 1 solid 3 ff00ff",
    };
    const char* outlines[6] = {"ffff00", "00ff00", "00ffff", "ff00ff", "ff0000", "0000ff"};
    const char* digits[6] = {"0000ff", "ff7f00", "ff00ff", "ffff00", "00ff00", "ff0000"};
    // Each box is followed at once by its own digits, so the order of the trace matters as well as
    // its content. The positions come from BoxRect and DigitStrokes, so this test pins colours and
    // order, not the geometry.
    for (int k = 0; k < 6; ++k) {
        const platform::Rect box = BoxRect(k);
        expected.push_back("rect " + std::to_string(box.left) + ' ' + std::to_string(box.top) + ' ' +
                           std::to_string(box.right) + ' ' + std::to_string(box.bottom) + " 5 " + outlines[k] + " c0c0c0");
        for (const Stroke& s : DigitStrokes(k, set[static_cast<std::size_t>(k)])) expected.push_back(LineOf(s, digits[k]));
    }
    const auto start = std::find(all.begin(), all.end(), expected.front());
    ASSERT_NE(start, all.end());
    // Compares everything from the paint line to the end, so an extra drawing call fails too.
    EXPECT_EQ(std::vector<std::string>(start, all.end()), expected);
}

TEST(RandomGeneratorViewTest, ReopeningWithoutGenerateShowsTheSameSet) {
    PatternsSkipProgram run(kMorning);
    shell::ViewWindow& first = run.Open(kOpenRandomGenerator);
    const std::vector<std::uint8_t> set = run.program.state().randomSet;
    // Taken before the window closes, to compare with the reopened one.
    const Picture picture = run.ClientPicture(first);
    run.Press(first, kExit);
    shell::ViewWindow& again = run.Open(kOpenRandomGenerator);
    EXPECT_EQ(run.program.state().randomSet, set);
    EXPECT_EQ(DifferingArea(run.ClientPicture(again), picture), platform::Rect{});
}

TEST(RandomGeneratorViewTest, GenerateAtTheSameClockReadingGivesTheSameSet) {
    PatternsSkipProgram run(kMorning);
    shell::ViewWindow& view = run.Open(kOpenRandomGenerator);
    const std::vector<std::uint8_t> set = run.program.state().randomSet;
    run.Press(view, kGenerate);
    EXPECT_EQ(run.program.state().randomSet, set);
}

TEST(RandomGeneratorViewTest, GenerateLeavesNoStrokeOfTheOldSet) {
    PatternsSkipProgram run(kMorning);
    shell::ViewWindow& view = run.Open(kOpenRandomGenerator);
    const std::vector<std::uint8_t> old = run.program.state().randomSet;
    run.session.clock().Fix(kEvening);
    const std::vector<std::string> lines = run.Traced([&] { run.Press(view, kGenerate); });
    // If both readings gave the same set, the picture check below would prove nothing.
    ASSERT_NE(run.program.state().randomSet, old);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "paint \"Random Numbers Generator\""), 1);

    // A program that started at the evening reading has only ever drawn the new set, so an equal
    // picture means nothing of the old one remains.
    PatternsSkipProgram fresh(kEvening);
    shell::ViewWindow& freshView = fresh.Open(kOpenRandomGenerator);
    EXPECT_EQ(fresh.program.state().randomSet, run.program.state().randomSet);
    // Above the buttons: the pressed Generate button keeps the focus.
    const platform::Rect drawingArea{0, 0, view.ClientRect().Width(), 386};
    EXPECT_EQ(DifferingArea(run.ClientPicture(view, drawingArea), fresh.ClientPicture(freshView, drawingArea)),
              platform::Rect{});
}

}  // namespace
}  // namespace generator
