#include "archiveviews/DataEntryView.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "archive/DrawArchive.h"
#include "archive/GameRules.h"
#include "archiveviews/DateSelectorView.h"
#include "resources/CommandIds.h"
#include "shell/Primitives.h"
#include "shell/Program.h"
#include "shell/TextPadding.h"
#include "shell/ViewState.h"

namespace archiveviews {

using namespace resources;
using namespace shell;

namespace {

void DrawMark(DeviceContext& dc, int number, Color color) {
    const FrameCorners m = EntryMarkFrame(number);
    DrawFrame(dc, m.x1, m.y1, m.x2, m.y2, 4, color);
}

}  // namespace

DataEntryView::DataEntryView(shell::Program& program, shell::ViewWindow& parent, const shell::ViewRow& row)
    : ViewWindow(program, &parent, row) {
    AddButton(cmSaveNewData, "Save New Data and Exit", 353, 140, 279, 80);
    AddButton(cmExitSecondLevel, "Exit without Saving", 353, 356, 279, 80);
    AddOwnCommand(cmSaveNewData, [](ViewWindow& window, int) { static_cast<DataEntryView&>(window).SaveAndExit(); });
    lastClickX_ = 0;
    lastClickY_ = 0;
    assert(state().entryRow >= 1 && state().entryRow <= archive::kNextDrawRow);
    entryNumbers_ = archive().FourYearRow(state().entryRow);
    entryIncomplete_ = EntryIncomplete(entryNumbers_) ? 1 : 0;
    SetViewAttributes();
}

void DataEntryView::Paint(platform::DeviceContext& dc) {
    dc.SetBkColor(kLightGrey);
    DrawFrame(dc, 1, 1, 636, 438, 3, kRed);
    DrawBox(dc, 355, 244, 630, 332, 5, kRed);  // the instruction box

    dc.SetTextColor(kDarkBlue);
    dc.TextOut(373, 260, "Use  Left Mouse Button  to  Select  or");
    dc.TextOut(373, 280, "Deselect  Numbers.    Unwanted  Old");
    dc.TextOut(373, 300, "Numbers Should be First Deselected.");
    dc.TextOut(41, 7, "Enter New Data for:");
    dc.SetTextColor(kYellow);
    dc.TextOut(80, 33, state().selectedDateText);

    for (int i = 1; i <= archive::kNumbersPerDraw; ++i) DrawBox(dc, 48 * i - 4, 67, 48 * i + 34, 103, 3, kRed);

    dc.SetTextColor(kDarkBlue);
    for (int r = 0; r <= 6; ++r) {
        for (int c = 0; c <= 6; ++c) {
            const int n = 7 * c + r + 1;
            const FrameCorners cell = EntryCellFrame(n);
            DrawFrame(dc, cell.x1, cell.y1, cell.x2, cell.y2, 3, kDarkBlue);
            dc.TextOut(52 + 41 * c, 151 + 39 * r, RightAligned(n, 2));
        }
    }

    DrawEntryStatus();
    typingShown_ = false;  // erased with the window
    if (!typed_.empty() || !refusal_.empty()) DrawTyping();
}

void DataEntryView::OnLeftButtonDown(platform::Point client) {
    lastClickX_ = static_cast<std::int16_t>(client.x);
    lastClickY_ = static_cast<std::int16_t>(client.y);
    if (!typed_.empty() || !refusal_.empty()) {
        typed_.clear();
        refusal_.clear();
        DrawTyping();
    }
    if (!InEntryMouseArea(client.x, client.y)) return;
    // A press right of the last column, still inside the area, redraws the entry unchanged.
    if (const std::optional<int> clicked = HitTestEntryGrid(client.x, client.y)) ToggleNumber(*clicked);
    ShowEntryStatus();
}

bool DataEntryView::OnKey(const platform::KeyPress& key) {
    using platform::Key;
    switch (key.key) {
        case Key::Character:
            if (key.ctrl || key.alt || key.character < '0' || key.character > '9') return false;
            refusal_.clear();
            // A third digit still shows (Enter then says why no number of three is taken).
            if (typed_.size() < 3) typed_ += key.character;
            else refusal_ = "A number has one or two digits";
            DrawTyping();
            return true;
        case Key::Backspace:
            if (typed_.empty() && refusal_.empty()) return true;
            if (!typed_.empty()) typed_.pop_back();
            refusal_.clear();
            DrawTyping();
            return true;
        case Key::Escape:
            if (typed_.empty() && refusal_.empty()) return false;
            typed_.clear();
            refusal_.clear();
            DrawTyping();
            return true;
        case Key::Return:
            if (typed_.empty()) return false;
            EnterTyped();
            return true;
        default: return false;
    }
}

void DataEntryView::EnterTyped() {
    const int number = std::stoi(typed_);
    refusal_.clear();
    if (number < archive::kLowestNumber || number > archive::kHighestNumber) {
        refusal_ = typed_ + " is not a number of " + std::to_string(archive::kLowestNumber) + " to " +
                   std::to_string(archive::kHighestNumber);
    } else if (std::find(entryNumbers_.begin(), entryNumbers_.end(), 0) == entryNumbers_.end() &&
               std::find(entryNumbers_.begin(), entryNumbers_.end(), number) == entryNumbers_.end()) {
        refusal_ = "Six are chosen: deselect one first";
    }
    typed_.clear();
    if (refusal_.empty()) {
        ToggleNumber(number);
        ShowEntryStatus();
    }
    DrawTyping();
}

std::string DataEntryView::UnsavedWork() const {
    if (entryNumbers_ == archive().FourYearRow(state().entryRow) && typed_.empty()) return {};
    return "The numbers entered for " + state().selectedDateText + " are not saved: 'Save New Data and Exit' saves them.";
}

void DataEntryView::DrawPanel(int privateCommand) {
    if (privateCommand == cmDrawEntryStatus) DrawEntryStatus();
}

void DataEntryView::ToggleNumber(int n) {
    const EntryToggle toggle = ToggleEntryNumber(entryNumbers_, n);
    entryNumbers_ = toggle.numbers;
    entryIncomplete_ = EntryIncomplete(entryNumbers_) ? 1 : 0;
    if (toggle.deselected) markToWipe_ = n;
}

void DataEntryView::ShowEntryStatus() {
    SendPrivateCommand(cmDrawEntryStatus);
    markToWipe_ = 0;
}

void DataEntryView::DrawEntryStatus() {
    const std::unique_ptr<platform::DeviceContext> context = GetDC();
    platform::DeviceContext& dc = *context;
    dc.SetBkColor(kLightGrey);
    if (markToWipe_ != 0) DrawMark(dc, markToWipe_, kLightGrey);

    dc.SetTextColor(kBlue);
    for (int i = 1; i <= archive::kNumbersPerDraw; ++i) {
        dc.TextOut(48 * i + 3, 77, SlotText(entryNumbers_[static_cast<std::size_t>(i - 1)]));
    }
    for (std::uint8_t v : entryNumbers_) {
        if (v > 0) DrawMark(dc, v, kRed);
    }

    if (entryIncomplete_ == 0) {
        dc.SetTextColor(kBlue);
        dc.TextOut(62, 114, "    Data is VALID and CAN be Saved   ");
    } else {
        dc.SetTextColor(kRed);
        dc.TextOut(65, 114, "Data is INVALID and CAN'T be Saved");
    }
}

void DataEntryView::DrawTyping() {
    if (typed_.empty() && refusal_.empty() && !typingShown_) return;
    const std::unique_ptr<platform::DeviceContext> context = GetDC();
    platform::DeviceContext& dc = *context;
    // Right of the six slots and of the status line, in the light grey that Paint leaves there.
    DrawBox(dc, 350, 67, 630, 134, 1, kLightGrey);
    typingShown_ = !typed_.empty() || !refusal_.empty();
    dc.SetBkColor(kLightGrey);
    if (!typed_.empty()) {
        dc.SetTextColor(kDarkBlue);
        dc.TextOut(360, 77, "Typed: " + typed_ + "_");
    }
    if (!refusal_.empty()) {
        dc.SetTextColor(kRed);
        dc.TextOut(360, 114, refusal_);
    }
}

void DataEntryView::SaveAndExit() {
    ViewState& s = state();
    if (s.activeView != kDataEntry || entryIncomplete_ != 0) return;

    const archive::Draw draw = entryNumbers_;
    const bool nextDraw = s.entryRow == archive::kNextDrawRow;
    const std::string date = s.selectedDateText;
    // Input waits while a save is being made durable, so the view is still here when it ends.
    const auto finish = [this, nextDraw, date](base::Status saved) {
        ViewState& after = state();
        if (!saved) {
            program().ShowMessage(*this, "Enter New Data",
                                  "The draw of " + after.selectedDateText + " was not saved. " + saved.Error() +
                                      " The numbers are still here; you can try again or exit without saving.");
            return;
        }
        program().ShowStatus("the draw of " + date + " is saved");
        // The selector underneath now stands on the draw just entered.
        if (nextDraw) MoveEntryCursorToNewestDraw(after);
        HandleCommand(cmExitSecondLevel);
    };
    if (nextDraw) {
        base::Result<archive::DrawArchive> changed = archive::WithNextDraw(archive(), draw);
        if (!changed) return finish(base::Status::Failure(changed.Error()));
        program().SaveArchive(std::move(changed.Value()), finish);
    } else {
        program().SaveArchive(archive::WithChangedDraw(archive(), s.entryRow, s.cursorDraw, draw), finish);
    }
}

}  // namespace archiveviews
