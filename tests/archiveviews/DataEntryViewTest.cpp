/*
 * Drives the data entry view inside a running program by commands, mouse clicks and scripted keys,
 * then checks the chosen numbers, the recorded drawing, the archive and the data folder. Most
 * tests open the selector, move its cursor and open the view through one fixture, and clear the
 * trace before a step whose drawing they examine. Chosen numbers are toggled, kept ascending with
 * zeros for empty slots in front, and reach the archive and the store on saving. The last two
 * tests build their own program, one to reach the end of the ring and one to make saving fail.
 */
#include "archiveviews/DataEntryView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <unistd.h>
#include <vector>

#include "RunningProgram.h"
#include "script/Automation.h"
#include "resources/CommandIds.h"
#include "shell/Primitives.h"
#include "shell/TextPadding.h"

namespace archiveviews {
namespace {

using namespace resources;
using namespace shell;
using archive::Draw;
using platform::LineDrawn;
using testing::LinesIn;
using testing::RunningProgram;
using testing::TextAt;

const std::string kValid = "    Data is VALID and CAN be Saved   ";
const std::string kInvalid = "Data is INVALID and CAN'T be Saved";

// Selection marks: red width-4 frames, four lines each.
int RedMarkLines(const std::vector<platform::DrawCommand>& drawing) {
    const auto lines = LinesIn(drawing);
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [](const LineDrawn& l) { return l.width == 4 && l.color == kRed; }));
}

std::vector<std::string> SlotTexts(const std::vector<platform::DrawCommand>& drawing) {
    std::vector<std::string> slots;
    for (int i = 1; i <= 6; ++i) slots.push_back(TextAt(drawing, 48 * i + 3, 77));
    return slots;
}

// A point inside the grid cell of number n.
platform::Point CellOf(int n) {
    // The grid is filled column by column, seven numbers to a column. For 12, (12 - 1) / 7 = 1 and
    // (12 - 1) % 7 = 4, so column 1 and row 4 give the point 101, 314; 49 lies in column 6, row 6.
    return {60 + 41 * ((n - 1) / 7), 158 + 39 * ((n - 1) % 7)};
}

class TempDataDir {
public:
    TempDataDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name and the process id keep runs side by side apart. The name of a
        // parameterised test holds a slash, so the path can be two folders deep and needs
        // create_directories. A test must be running, since current_test_info is null otherwise.
        path_ = std::filesystem::temp_directory_path() /
                ("sortilex-entry-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDataDir() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class DataEntryViewTest : public ::testing::Test {
protected:
    DataEntryViewTest() : store(dir.path()), run(archive::DrawArchive::Shipped(), &store) {}

    // Opens the Data Entry selector, moves its cursor, and opens the entry view.
    DataEntryView& OpenEntry(std::initializer_list<int> cursorCommands) {
        run.Press(cmEnterOrChangeData);
        for (int command : cursorCommands) run.Press(command);
        run.trace().Clear();
        run.Press(cmOpenSecondLevel);
        return Entry();
    }
    DataEntryView& Entry() {
        auto* view = dynamic_cast<DataEntryView*>(&run.Top());
        EXPECT_NE(view, nullptr);
        return *view;
    }
    void ClickNumber(int n) { run.Click(CellOf(n).x, CellOf(n).y); }
    std::vector<platform::DrawCommand> Drawing() { return run.trace().Commands(); }

    // The order of these members matters: the store is made on the folder and the program is given
    // the store. They are destroyed in reverse, so the folder is removed last.
    TempDataDir dir;
    archive::ArchiveStore store;
    RunningProgram run;
};

TEST_F(DataEntryViewTest, EditingADrawOpensWithItsNumbersMarked) {
    DataEntryView& entry = OpenEntry({});
    EXPECT_EQ(run.state().activeView, kDataEntry);
    EXPECT_EQ(entry.entryNumbers(), (EntryNumbers{1, 16, 21, 23, 39, 45}));
    const auto drawing = Drawing();
    EXPECT_EQ(SlotTexts(drawing), (std::vector<std::string>{"  1 ", " 16 ", " 21 ", " 23 ", " 39 ", " 45 "}));
    EXPECT_EQ(RedMarkLines(drawing), 6 * 4);
    EXPECT_EQ(TextAt(drawing, 62, 114), kValid);
    EXPECT_EQ(TextAt(drawing, 80, 33), "Saturday January  4, 1997");
}

TEST_F(DataEntryViewTest, NextDrawOpensEmptyAndInvalid) {
    DataEntryView& entry = OpenEntry({cmOneDrawAhead});
    // One step past the newest draw nothing is held yet: the slots are 0, which stands for no
    // number, and the entry counts as incomplete.
    EXPECT_EQ(entry.entryNumbers(), (EntryNumbers{}));
    EXPECT_TRUE(entry.entryIncomplete());
    const auto drawing = Drawing();
    EXPECT_EQ(SlotTexts(drawing), std::vector<std::string>(6, "  0 "));
    EXPECT_EQ(RedMarkLines(drawing), 0);
    EXPECT_EQ(TextAt(drawing, 65, 114), kInvalid);
    EXPECT_EQ(TextAt(drawing, 80, 33), "Saturday January 11, 1997");
}

TEST_F(DataEntryViewTest, ClicksToggleNumbersAsTheGridDivides) {
    DataEntryView& entry = OpenEntry({cmOneDrawAhead});
    run.Click(100, 300);  // column 1, row 4
    // Column 1 and row 4 give 7 * 1 + 4 + 1 = 12. The numbers stay ascending and the zeros of
    // empty slots sort to the front, so the first number chosen appears in the last slot, and the
    // smaller 5 lands to the left of it.
    EXPECT_EQ(entry.entryNumbers(), (EntryNumbers{0, 0, 0, 0, 0, 12}));
    ClickNumber(5);
    EXPECT_EQ(entry.entryNumbers(), (EntryNumbers{0, 0, 0, 0, 5, 12}));
    EXPECT_EQ(SlotTexts(Drawing()).back(), " 12 ");
    EXPECT_EQ(SlotTexts(Drawing())[4], "  5 ");
    EXPECT_EQ(entry.lastClickX(), CellOf(5).x);

    run.Click(330, 150);  // inside the mouse area, right of the grid
    EXPECT_EQ(entry.entryNumbers(), (EntryNumbers{0, 0, 0, 0, 5, 12}));
    run.Click(30, 150);  // left of the first cell, still number 1
    EXPECT_EQ(entry.entryNumbers(), (EntryNumbers{0, 0, 0, 1, 5, 12}));

    run.trace().Clear();
    ClickNumber(5);
    // Taking 5 out of 1, 5, 12 moves the 1 one slot to the right, so no zero is left between
    // numbers.
    EXPECT_EQ(entry.entryNumbers(), (EntryNumbers{0, 0, 0, 0, 1, 12}));
    const auto lines = LinesIn(Drawing());
    // A mark is removed by drawing its lines again in light grey. The point 47, 302 is where a
    // line of the frame around 5 starts, up and left of the clicked point 60, 314. The marks of 1
    // and 12 stay, hence eight red lines.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const LineDrawn& l) {
        return l.color == kLightGrey && l.width == 4 && l.from == platform::Point{47, 302};
    })) << "the mark of 5 is wiped out";
    EXPECT_EQ(RedMarkLines(Drawing()), 2 * 4);
}

// The status panel and the repaint only draw: neither applies the last press again, nor wipes
// a mark a second time.
TEST_F(DataEntryViewTest, PanelAndRepaintToggleNothing) {
    DataEntryView& entry = OpenEntry({cmOneDrawAhead});
    ClickNumber(12);
    ClickNumber(5);
    ClickNumber(5);
    // The last press took 5 out again. If the panel applied that press once more, 5 would come
    // back, and if it wiped the mark again, the grey lines would be counted. The repaint further
    // down is checked the same way after 5 is chosen.
    ASSERT_EQ(entry.entryNumbers(), (EntryNumbers{0, 0, 0, 0, 0, 12}));
    auto wipes = [](const std::vector<platform::DrawCommand>& drawing) {
        const auto lines = LinesIn(drawing);
        return std::count_if(lines.begin(), lines.end(),
                             [](const LineDrawn& l) { return l.width == 4 && l.color == kLightGrey; });
    };

    run.trace().Clear();
    run.program().mainWindow()->SendPrivateCommand(cmDrawEntryStatus);
    EXPECT_EQ(entry.entryNumbers(), (EntryNumbers{0, 0, 0, 0, 0, 12}));
    EXPECT_EQ(SlotTexts(Drawing()).back(), " 12 ");
    EXPECT_EQ(RedMarkLines(Drawing()), 4);
    EXPECT_EQ(wipes(Drawing()), 0);
    EXPECT_EQ(TextAt(Drawing(), 65, 114), kInvalid);

    ClickNumber(5);
    run.trace().Clear();
    entry.InvalidateClient(true);
    run.desktop().RunUntilIdle();
    EXPECT_EQ(entry.entryNumbers(), (EntryNumbers{0, 0, 0, 0, 5, 12}));
    EXPECT_EQ(RedMarkLines(Drawing()), 2 * 4);
    EXPECT_EQ(wipes(Drawing()), 0);
}

std::vector<std::string> Traced(const std::vector<platform::DrawCommand>& drawing) {
    std::vector<std::string> lines;
    for (const platform::DrawCommand& command : drawing) lines.push_back(platform::FormatTrace(command));
    return lines;
}

// The typing shown right of the slots: the area wiped, the digits, the refusal.
const std::string kTypingWiped = "rect 350 67 630 134 1 c0c0c0 c0c0c0";

TEST_F(DataEntryViewTest, TypedNumberAndEnterToggleItAsAClickDoes) {
    DataEntryView& entry = OpenEntry({cmOneDrawAhead});
    app::Automation keys(run.session(), std::cout);
    for (const char* key : {"key 1", "key 2"}) ASSERT_TRUE(keys.Execute(key).Ok()) << key;
    run.trace().Clear();
    ASSERT_TRUE(keys.Execute("key Return").Ok());
    EXPECT_EQ(entry.entryNumbers(), (EntryNumbers{0, 0, 0, 0, 0, 12}));
    const auto typed = Drawing();
    EXPECT_EQ(RedMarkLines(typed), 4);
    EXPECT_EQ(TextAt(typed, 65, 114), kInvalid);

    // Deselected and selected again by the mouse, the same primitives are drawn; the typed
    // digits are then wiped from beside the slots.
    ClickNumber(12);
    EXPECT_EQ(entry.entryNumbers(), (EntryNumbers{}));
    run.trace().Clear();
    ClickNumber(12);
    // The click that selects 12 is the yardstick. Return has to draw the same commands in the same
    // order, followed by the two appended here. Comparing them as text makes a difference readable
    // in the failure message.
    std::vector<std::string> clicked = Traced(Drawing());
    clicked.push_back("dc \"Enter New Data\"");
    clicked.push_back(kTypingWiped);
    EXPECT_EQ(Traced(typed), clicked);

    // And typed again it is deselected, its mark wiped out as a click would.
    run.trace().Clear();
    for (const char* key : {"key 1", "key 2", "key Return"}) ASSERT_TRUE(keys.Execute(key).Ok()) << key;
    EXPECT_EQ(entry.entryNumbers(), (EntryNumbers{}));
    EXPECT_EQ(RedMarkLines(Drawing()), 0);
}

struct TypedCase {
    const char* name;
    std::vector<const char*> keys;
    EntryNumbers numbers;
};

class DataEntryKeysTest : public DataEntryViewTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(DataEntryKeysTest, TypedDigitsGiveTheNumbers) {
    DataEntryView& entry = OpenEntry({cmOneDrawAhead});
    app::Automation keys(run.session(), std::cout);
    for (const char* key : GetParam().keys) ASSERT_TRUE(keys.Execute(std::string("key ") + key).Ok()) << key;
    EXPECT_EQ(entry.entryNumbers(), GetParam().numbers);
    EXPECT_EQ(run.state().activeView, kDataEntry);  // no Enter reached a button
}

// Return takes what is typed as one number and clears it even when it is refused: after 50, typing
// 9 gives 9 and not 509. Six numbers typed in the order 5, 12, 48, 33, 27, 19 come out ascending.
// The case names are letters only, so they can serve as test names unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataEntryKeysTest,
    ::testing::Values(TypedCase{"OneDigit", {"7", "Return"}, {0, 0, 0, 0, 0, 7}},
                      TypedCase{"LeadingZero", {"0", "7", "Return"}, {0, 0, 0, 0, 0, 7}},
                      TypedCase{"Highest", {"4", "9", "Return"}, {0, 0, 0, 0, 0, 49}},
                      TypedCase{"BackSpaceDropsTheLastDigit", {"1", "2", "BackSpace", "Return"}, {0, 0, 0, 0, 0, 1}},
                      TypedCase{"EscapeDropsThemAll", {"1", "2", "Escape", "3", "Return"}, {0, 0, 0, 0, 0, 3}},
                      TypedCase{"FiftyIsIgnored", {"5", "0", "Return"}, {}},
                      TypedCase{"ZeroIsIgnored", {"0", "Return"}, {}},
                      TypedCase{"ThreeDigitsAreIgnored", {"1", "2", "3", "Return"}, {}},
                      TypedCase{"IgnoredNumberLeavesNothingTyped", {"5", "0", "Return", "9", "Return"}, {0, 0, 0, 0, 0, 9}},
                      TypedCase{"LettersAreNotDigits", {"a", "4", "Return"}, {0, 0, 0, 0, 0, 4}},
                      TypedCase{"SixNumbers", {"5", "Return", "1", "2", "Return", "4", "8", "Return", "3", "3", "Return",
                                               "2", "7", "Return", "1", "9", "Return"},
                                {5, 12, 19, 27, 33, 48}}),
    [](const ::testing::TestParamInfo<TypedCase>& param) { return std::string(param.param.name); });

// What is typed shows beside the slots as it is typed, and a number that cannot be taken says why
// in red, until the next key; with nothing typed the mouse draws there nothing at all.
struct TypingCase {
    const char* name;
    std::vector<const char*> keys;
    std::string shown;    // at 360 77, dark blue
    std::string refusal;  // at 360 114, red
};

class DataEntryTypingTest : public DataEntryViewTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(DataEntryTypingTest, ShowsTheDigitsAndWhyANumberIsRefused) {
    DataEntryView& entry = OpenEntry({});  // the newest draw, six numbers chosen
    app::Automation keys(run.session(), std::cout);
    // The keys before the last are sent before the trace is cleared, so the text and the refusal
    // checked below are those drawn for the last key alone. A case therefore needs at least one
    // key.
    for (std::size_t i = 0; i + 1 < GetParam().keys.size(); ++i)
        ASSERT_TRUE(keys.Execute(std::string("key ") + GetParam().keys[i]).Ok());
    run.trace().Clear();
    ASSERT_TRUE(keys.Execute(std::string("key ") + GetParam().keys.back()).Ok());
    const auto drawing = Drawing();
    const std::vector<std::string> lines = Traced(drawing);
    EXPECT_NE(std::find(lines.begin(), lines.end(), kTypingWiped), lines.end());
    EXPECT_EQ(TextAt(drawing, 360, 77), GetParam().shown);
    EXPECT_EQ(TextAt(drawing, 360, 114), GetParam().refusal);
    for (const auto& command : drawing) {
        const auto* text = std::get_if<platform::TextDrawn>(&command);
        if (text == nullptr || text->at.x != 360) continue;
        EXPECT_EQ(text->text, text->at.y == 77 ? kDarkBlue : kRed) << text->characters;
    }
    // Cuts the digits out of the shown text: "Typed: 55_" has seven characters before them and one
    // after, so 10 - 8 = 2 are taken from position 7. The view's own digits and refusal must agree
    // with what it drew.
    EXPECT_EQ(entry.typedDigits() + "|" + entry.refusal(),
              (GetParam().shown.empty() ? "" : GetParam().shown.substr(7, GetParam().shown.size() - 8)) + "|" +
                  GetParam().refusal);
    EXPECT_EQ(entry.entryNumbers(), (EntryNumbers{1, 16, 21, 23, 39, 45}));  // nothing taken
}

// Six numbers are already chosen in these cases, so the order of the checks shows: 55 is refused
// for its range, 7 because the entry is full. Return clears the digits along with its refusal,
// while a fourth digit is dropped and leaves 123 standing beside the refusal.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataEntryTypingTest,
    ::testing::Values(TypingCase{"OneDigit", {"5"}, "Typed: 5_", ""}, TypingCase{"TwoDigits", {"5", "5"}, "Typed: 55_", ""},
                      TypingCase{"BackSpace", {"5", "7", "BackSpace"}, "Typed: 5_", ""},
                      TypingCase{"FiftyFive", {"5", "5", "Return"}, "", "55 is not a number of 1 to 49"},
                      TypingCase{"Zero", {"0", "Return"}, "", "0 is not a number of 1 to 49"},
                      TypingCase{"ThreeDigits", {"1", "2", "3", "Return"}, "", "123 is not a number of 1 to 49"},
                      TypingCase{"FourthDigit", {"1", "2", "3", "4"}, "Typed: 123_", "A number has one or two digits"},
                      TypingCase{"Seventh", {"7", "Return"}, "", "Six are chosen: deselect one first"},
                      TypingCase{"RefusalLastsToTheNextKey", {"7", "Return", "8"}, "Typed: 8_", ""}),
    [](const ::testing::TestParamInfo<TypingCase>& param) { return std::string(param.param.name); });

TEST_F(DataEntryViewTest, WithNothingTypedNothingIsDrawnBesideTheSlots) {
    DataEntryView& entry = OpenEntry({cmOneDrawAhead});
    for (const std::string& line : Traced(Drawing())) EXPECT_EQ(line.find(" 360 "), std::string::npos) << line;
    run.trace().Clear();
    ClickNumber(7);
    entry.InvalidateClient(true);
    run.desktop().RunUntilIdle();
    for (const std::string& line : Traced(Drawing())) {
        EXPECT_EQ(line.find(" 360 "), std::string::npos) << line;
        EXPECT_NE(line, kTypingWiped);
    }
    // A refusal on the screen goes with the next click, and the area is wiped once.
    app::Automation keys(run.session(), std::cout);
    for (const char* key : {"key 5", "key 5", "key Return"}) ASSERT_TRUE(keys.Execute(key).Ok());
    run.trace().Clear();
    ClickNumber(8);
    const std::vector<std::string> lines = Traced(Drawing());
    // The click clears the refusal, wipes the area once and still takes 8. The refused 55 left the
    // 7 as it was.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), kTypingWiped), 1);
    EXPECT_EQ(entry.refusal(), "");
    EXPECT_EQ(entry.entryNumbers(), (EntryNumbers{0, 0, 0, 0, 7, 8}));
}

TEST_F(DataEntryViewTest, UnsavedWorkIsAnEntryThatDiffersFromTheHeldDraw) {
    DataEntryView& entry = OpenEntry({});
    EXPECT_EQ(entry.UnsavedWork(), "");
    ClickNumber(45);
    EXPECT_NE(entry.UnsavedWork().find("Saturday January  4, 1997 are not saved"), std::string::npos)
        << entry.UnsavedWork();
    ClickNumber(45);  // back as it was held
    EXPECT_EQ(entry.UnsavedWork(), "");
    app::Automation keys(run.session(), std::cout);
    // The entry equals the held draw again, but a digit typed and not yet confirmed also counts as
    // unsaved work.
    ASSERT_TRUE(keys.Execute("key 3").Ok());
    EXPECT_NE(entry.UnsavedWork(), "");
}

TEST_F(DataEntryViewTest, EnterWithNothingTypedPressesTheFocusedButton) {
    OpenEntry({cmOneDrawAhead});
    app::Automation keys(run.session(), std::cout);
    // Two Tabs move the focus to the second button. Typing 3 and dropping it with Escape leaves
    // nothing typed, so Return goes to the button; with digits waiting it would have been used for
    // the number.
    for (const char* key : {"key Tab", "key Tab", "key 3", "key Escape", "key Return"}) {
        ASSERT_TRUE(keys.Execute(key).Ok()) << key;
    }
    // The second button, "Exit without Saving", closed the view.
    EXPECT_EQ(run.state().activeView, kDataEntrySelector);
}

TEST_F(DataEntryViewTest, SeventhNumberWaitsUntilOneIsDeselected) {
    DataEntryView& entry = OpenEntry({});
    ClickNumber(2);
    // The seventh number is not queued: 2 is ignored while six are chosen and has to be clicked
    // again once 45 is deselected. It then sorts between 1 and 16.
    EXPECT_EQ(entry.entryNumbers(), (EntryNumbers{1, 16, 21, 23, 39, 45}));
    EXPECT_EQ(TextAt(Drawing(), 62, 114), kValid);
    ClickNumber(45);
    EXPECT_TRUE(entry.entryIncomplete());
    EXPECT_EQ(TextAt(Drawing(), 65, 114), kInvalid);
    ClickNumber(2);
    EXPECT_EQ(entry.entryNumbers(), (EntryNumbers{1, 2, 16, 21, 23, 39}));
    EXPECT_FALSE(entry.entryIncomplete());
}

TEST_F(DataEntryViewTest, RepaintKeepsTheEntry) {
    DataEntryView& entry = OpenEntry({cmOneDrawAhead});
    ClickNumber(7);
    entry.InvalidateClient(true);
    run.desktop().RunUntilIdle();
    EXPECT_EQ(entry.entryNumbers(), (EntryNumbers{0, 0, 0, 0, 0, 7}));
}

TEST_F(DataEntryViewTest, SaveWhileInvalidDoesNothing) {
    DataEntryView& entry = OpenEntry({cmOneDrawAhead});
    ClickNumber(3);
    // One number is not enough to save. The command must leave the same view open, the archive
    // unchanged and no archive file in the data folder, so it has to stop before the store writes.
    run.Press(cmSaveNewData);
    EXPECT_EQ(run.state().activeView, kDataEntry);
    EXPECT_EQ(&run.Top(), &entry);
    EXPECT_EQ(run.archive(), archive::DrawArchive::Shipped());
    EXPECT_FALSE(std::filesystem::exists(store.ArchivePath()));
}

TEST_F(DataEntryViewTest, ExitWithoutSavingDropsTheEntry) {
    OpenEntry({});
    // Replacing 45 by 44 leaves six numbers that could be saved, so what drops them is the exit
    // and not an invalid entry.
    ClickNumber(45);
    ClickNumber(44);
    run.Press(cmExitSecondLevel);
    EXPECT_EQ(run.state().activeView, kDataEntrySelector);
    EXPECT_EQ(run.archive(), archive::DrawArchive::Shipped());
    EXPECT_FALSE(std::filesystem::exists(store.ArchivePath()));
}

TEST_F(DataEntryViewTest, SavingAChangedDrawReplacesItEverywhere) {
    // Row 1 of the four-year table: draw 245, ring slot 38.
    std::vector<int> back(26, cmEightDrawsBack);
    run.Press(cmEnterOrChangeData);
    for (int command : back) run.Press(command);
    // The cursor starts on row 208, draw 452. Twenty-six steps of eight are 208, one more than the
    // 207 rows above it, so the last step stops at row 1, draw 452 - 207 = 245.
    ASSERT_EQ(run.state().entryRow, 1);
    ASSERT_EQ(run.state().cursorDraw, 245);
    run.Press(cmOpenSecondLevel);
    DataEntryView& entry = Entry();
    const Draw before = entry.entryNumbers();
    ClickNumber(before[0]);
    const int added = before[0] == 49 ? 48 : 49;
    // The lowest number is exchanged for 49. If the draw already held 49, this click would take it
    // out, and the check for an incomplete entry would end the test before saving.
    ClickNumber(added);
    Draw expected = entry.entryNumbers();
    ASSERT_FALSE(entry.entryIncomplete());

    run.trace().Clear();
    run.Press(cmSaveNewData);
    EXPECT_EQ(run.state().activeView, kDataEntrySelector);
    // The same draw is reached in three ways that must agree: four-year row 1, archive row 245,
    // and the ring, where the 246th draw lies in slot 246 - 208 = 38. The ring position 37 = 453 -
    // 2 * 208 and the counts stay, since a draw was replaced and none added.
    EXPECT_EQ(run.archive().FourYearRow(1), expected);
    EXPECT_EQ(run.archive().RingSlot(38), expected);
    EXPECT_EQ(run.archive().ArchiveRow(245), expected);
    EXPECT_EQ(run.archive().ringPosition(), 37);
    EXPECT_EQ(run.archive().archiveDrawCount(), 453);
    EXPECT_EQ(run.state().drawTotal, 453);
    EXPECT_EQ(run.state().entryRow, 1);

    // The selector underneath shows the saved numbers.
    EXPECT_EQ(TextAt(Drawing(), 48 * 6 + 294, 168), " " + RightAligned(expected[5], 2) + " ");

    // The next start on the same data folder holds it.
    const archive::ArchiveStore::Loaded loaded = store.Load();
    EXPECT_FALSE(loaded.problem.has_value());
    EXPECT_EQ(loaded.archive.ArchiveRow(245), expected);
    // Starting a second program from what the store loads shows that saving reached the data
    // folder and not just the archive in memory.
    RunningProgram restarted(loaded.archive, &store);
    EXPECT_EQ(restarted.archive().RingSlot(38), expected);
}

TEST_F(DataEntryViewTest, SavingTheNextDrawAppendsItAndTheSelectorMovesToIt) {
    OpenEntry({cmOneDrawAhead});
    for (int n : {3, 9, 27, 33, 41, 48}) ClickNumber(n);
    const Draw entered{3, 9, 27, 33, 41, 48};
    ASSERT_EQ(Entry().entryNumbers(), entered);

    run.trace().Clear();
    run.Press(cmSaveNewData);
    EXPECT_EQ(run.state().activeView, kDataEntrySelector);
    // Slot 38 held draw 245, the oldest in the four-year table; the new draw overwrites it and the
    // ring position moves there. The table slides by one row, so the new draw is row 208, and row
    // 209, beyond the newest, is empty.
    EXPECT_EQ(run.archive().ringPosition(), 38);
    EXPECT_EQ(run.archive().ringWraps(), 2);
    EXPECT_EQ(run.archive().RingSlot(38), entered);
    EXPECT_EQ(run.archive().archiveDrawCount(), 454);
    EXPECT_EQ(run.archive().ArchiveRow(453), entered);
    EXPECT_EQ(run.archive().FourYearRow(208), entered);
    EXPECT_EQ(run.archive().FourYearRow(209), (Draw{}));
    EXPECT_EQ(run.state().drawTotal, 454);

    EXPECT_EQ(run.state().entryDrawTotal, 454);
    // The cursor was on row 209 before saving. Its row number drops to 208 because the table slid,
    // while the draw under it is 453, the one just saved.
    EXPECT_EQ(run.state().entryRow, 208);
    EXPECT_EQ(run.state().cursorDraw, 453);
    const auto drawing = Drawing();
    EXPECT_EQ(TextAt(drawing, 320, 96), PaddedBothSides("Saturday January 11, 1997", 50));
    EXPECT_EQ(TextAt(drawing, 48 * 1 + 294, 168), "  3 ");
    EXPECT_EQ(TextAt(drawing, 48 * 6 + 294, 168), " 48 ");

    // The draw after it is the one still to be entered.
    run.Press(cmOneDrawAhead);
    EXPECT_EQ(run.state().entryRow, 209);
    EXPECT_EQ(TextAt(Drawing(), 320, 96), PaddedBothSides("Saturday January 18, 1997", 50));

    RunningProgram restarted(store.Load().archive, &store);
    EXPECT_EQ(restarted.state().drawTotal, 454);
    EXPECT_EQ(restarted.archive().ArchiveRow(453), entered);
}

TEST(DataEntryRingTest, NextDrawAfterSlot208WrapsToSlotOne) {
    const auto shipped = archive::DrawArchive::Shipped().FullArchive();
    base::Result<archive::DrawArchive> built = archive::DrawArchive::FromDraws(shipped.first(416));
    ASSERT_TRUE(built.Ok()) << built.Error();
    // 416 draws fill the ring exactly twice. The position is then 208 and not 0, since slots count
    // from 1, and the next draw has to go to slot 1: 417 = 2 * 208 + 1.
    ASSERT_EQ(built->ringPosition(), 208);
    RunningProgram run(std::move(built.Value()));
    run.Press(cmEnterOrChangeData);
    run.Press(cmOneDrawAhead);
    run.Press(cmOpenSecondLevel);
    for (int n : {1, 2, 3, 4, 5, 6}) run.Click(CellOf(n).x, CellOf(n).y);
    run.Press(cmSaveNewData);
    EXPECT_EQ(run.archive().ringPosition(), 1);
    EXPECT_EQ(run.archive().ringWraps(), 2);
    EXPECT_EQ(run.archive().RingSlot(1), (Draw{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(run.state().drawTotal, 417);
    EXPECT_EQ(run.archive().archiveDrawCount(), 417);
}

TEST(DataEntrySaveFailureTest, UnwritableFolderKeepsTheEntryAndSaysWhy) {
    // A data folder below a plain file can never be made, whoever runs the test.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("sortilex-entry-blocker-" + std::to_string(::getpid()));
    std::ofstream(file) << "not a folder";
    archive::ArchiveStore store(file / "data");
    RunningProgram run(archive::DrawArchive::Shipped(), &store);
    run.Press(cmEnterOrChangeData);
    run.Press(cmOneDrawAhead);
    run.Press(cmOpenSecondLevel);
    auto* entry = dynamic_cast<DataEntryView*>(&run.Top());
    ASSERT_NE(entry, nullptr);
    for (int n : {10, 20, 30, 40, 45, 49}) run.Click(CellOf(n).x, CellOf(n).y);

    run.Press(cmSaveNewData);
    // A failed save must leave nothing half done: the view stays open with its six numbers, the
    // archive and the draw total are as before, and the cursor is still on row 209, so saving can
    // be tried again.
    EXPECT_EQ(run.state().activeView, kDataEntry);
    EXPECT_EQ(&run.Top(), entry);
    EXPECT_EQ(entry->entryNumbers(), (EntryNumbers{10, 20, 30, 40, 45, 49}));
    EXPECT_EQ(run.archive(), archive::DrawArchive::Shipped());
    EXPECT_EQ(run.state().drawTotal, 453);
    EXPECT_EQ(run.state().entryRow, 209);
    ASSERT_TRUE(run.desktop().HasDialog());
    std::string message;
    for (const platform::DialogControl& c : run.desktop().ActiveDialog()->controls) message += c.text + " ";
    EXPECT_NE(message.find("not saved"), std::string::npos) << message;
    EXPECT_NE(message.find("Saturday January 11, 1997"), std::string::npos) << message;

    run.desktop().EndDialog();
    // The first dialog is closed and the desktop runs until idle before the command is sent again,
    // so the dialog found afterwards belongs to the second attempt.
    run.desktop().RunUntilIdle();
    run.Press(cmSaveNewData);  // still possible once the folder can be written
    EXPECT_TRUE(run.desktop().HasDialog());
    run.desktop().EndDialog();
    run.Press(cmExitSecondLevel);
    EXPECT_EQ(run.state().activeView, kDataEntrySelector);
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace archiveviews
