#include "archiveviews/DataEntryView.h"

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
}

void DataEntryView::OnLeftButtonDown(platform::Point client) {
    lastClickX_ = static_cast<std::int16_t>(client.x);
    lastClickY_ = static_cast<std::int16_t>(client.y);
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
            if (typed_.size() < 3) typed_ += key.character;
            return true;
        case Key::Backspace:
            if (!typed_.empty()) typed_.pop_back();
            return true;
        case Key::Escape:
            return !std::exchange(typed_, std::string()).empty();
        case Key::Return: {
            if (typed_.empty()) return false;
            const int number = typed_.size() <= 2 ? std::stoi(typed_) : 0;
            typed_.clear();
            if (number < archive::kLowestNumber || number > archive::kHighestNumber) return true;
            ToggleNumber(number);
            ShowEntryStatus();
            return true;
        }
        default: return false;
    }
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

void DataEntryView::SaveAndExit() {
    ViewState& s = state();
    if (s.activeView != kDataEntry || entryIncomplete_ != 0) return;

    const archive::Draw draw = entryNumbers_;
    const bool nextDraw = s.entryRow == archive::kNextDrawRow;
    // Input waits while a save is being made durable, so the view is still here when it ends.
    const auto finish = [this, nextDraw](base::Status saved) {
        ViewState& after = state();
        if (!saved) {
            program().ShowMessage(*this, "Enter New Data",
                                  "The draw of " + after.selectedDateText + " was not saved. " + saved.Error() +
                                      " The numbers are still here; you can try again or exit without saving.");
            return;
        }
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
