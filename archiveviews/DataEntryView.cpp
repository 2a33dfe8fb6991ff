/*
 * Lets the user edit the numbers of one draw, by mouse or by typed digits, and save them. Both
 * ways of entry end in ToggleNumber, which changes slots_, and ShowEntryStatus, which redraws the
 * slots, the marks and the validity line. entryIncomplete_ is recomputed with slots_ and decides
 * whether SaveAndExit may go on. The 6/49 game saves a whole archive, the other games go through
 * SaveGameEntry; both hand over the same callback, which closes the view only when the save
 * succeeded.
 */
#include "archiveviews/DataEntryView.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "archive/DrawArchive.h"
#include "archive/GameRules.h"
#include "archiveviews/DateSelectorView.h"
#include "archiveviews/GameDrawDates.h"
#include "resources/CommandIds.h"
#include "shell/Primitives.h"
#include "shell/Program.h"
#include "shell/TextPadding.h"
#include "shell/ViewState.h"

namespace archiveviews {

using namespace resources;
using namespace shell;

namespace {

// "Six", for the refusal of one number too many.
std::string PicksWord(int picks) {
    constexpr const char* kWords[] = {"Three", "Four", "Five", "Six", "Seven", "Eight"};
    // The words start at three, so 6 reads index 3, "Six"; a count outside 3 to 8 is written in
    // digits.
    return picks >= 3 && picks <= 8 ? kWords[picks - 3] : std::to_string(picks);
}

}  // namespace

void DataEntryView::DrawMark(DeviceContext& dc, int number, bool chosen) const {
    const EntryMark mark = EntryMarkOf(grid_, number);
    // A mark is wiped by redrawing it in the color beneath: the dark blue of the cell's frame
    // where the two coincide, else the grey background.
    const Color wiped = mark.onCellFrame ? kDarkBlue : kLightGrey;
    DrawFrame(dc, mark.frame.x1, mark.frame.y1, mark.frame.x2, mark.frame.y2, mark.width, chosen ? kRed : wiped);
}

// Copies the slots into the fixed-size array that the 6/49 save takes; places without a slot stay
// 0.
EntryNumbers DataEntryView::entryNumbers() const {
    EntryNumbers numbers{};
    for (std::size_t i = 0; i < numbers.size() && i < slots_.size(); ++i) numbers[i] = slots_[i];
    return numbers;
}

std::vector<std::uint8_t> DataEntryView::HeldNumbers() const {
    const ViewState& s = state();
    if (archive::IsClassicGame(program().game())) {
        const archive::Draw& held = archive().FourYearRow(s.entryRow);
        return {held.begin(), held.end()};
    }
    const archive::GameDraws& draws = program().gameDraws();
    // A cursor past the last held draw stands for a new one, so every slot starts at 0, which
    // means empty.
    if (s.cursorDraw >= draws.size()) return std::vector<std::uint8_t>(static_cast<std::size_t>(program().game().picks), 0);
    const std::span<const std::uint8_t> numbers = draws.Numbers(s.cursorDraw);
    return {numbers.begin(), numbers.end()};
}

DataEntryView::DataEntryView(shell::Program& program, shell::ViewWindow& parent, const shell::ViewRow& row)
    : ViewWindow(program, &parent, row) {
    AddButton(cmSaveNewData, "Save New Data and Exit", 353, 140, 279, 80);
    AddButton(cmExitSecondLevel, "Exit without Saving", 353, 356, 279, 80);
    AddOwnCommand(cmSaveNewData, [](ViewWindow& window, int) { static_cast<DataEntryView&>(window).SaveAndExit(); });
    lastClickX_ = 0;
    lastClickY_ = 0;
    grid_ = EntryGridLayoutFor(this->program().game().pool);
    // One row beyond the table is allowed: it is the next draw, which SaveAndExit recognises by
    // the same sum.
    assert(state().entryRow >= 1 && state().entryRow <= EntryTableRows(this->program()) + 1);
    slots_ = HeldNumbers();
    entryIncomplete_ = EntryIncomplete(slots_) ? 1 : 0;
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

    const int picks = static_cast<int>(slots_.size());
    for (int i = 1; i <= picks; ++i) {
        const int left = EntrySlotLeft(i, picks);
        DrawBox(dc, left, 67, left + EntrySlotWidth(picks), 103, 3, kRed);
    }

    dc.SetTextColor(kDarkBlue);
    for (int r = 0; r < grid_.rows; ++r) {
        for (int c = 0; c < grid_.columns; ++c) {
            // Numbers run down the columns: with 10 rows, c = 2 and r = 3 give 10 * 2 + 3 + 1 =
            // 24. Cells beyond the pool are left out.
            const int n = grid_.rows * c + r + 1;
            if (n > grid_.pool) continue;
            const FrameCorners cell = EntryCellFrame(grid_, n);
            DrawFrame(dc, cell.x1, cell.y1, cell.x2, cell.y2, 3, kDarkBlue);
            const LabelOrigin label = EntryLabelOrigin(grid_, n);
            dc.TextOut(label.x, label.y, RightAligned(n, 2));
        }
    }

    DrawEntryStatus();
    typingShown_ = false;  // erased with the window
    if (!typed_.empty() || !refusal_.empty()) DrawTyping();
}

void DataEntryView::OnLeftButtonDown(platform::Point client) {
    lastClickX_ = static_cast<std::int16_t>(client.x);
    lastClickY_ = static_cast<std::int16_t>(client.y);
    // Any press drops the typed digits and the refusal, even one outside the entry area, because
    // the area is tested only afterwards.
    if (!typed_.empty() || !refusal_.empty()) {
        typed_.clear();
        refusal_.clear();
        DrawTyping();
    }
    if (!InEntryMouseArea(client.x, client.y)) return;
    // A press right of the last column, still inside the area, redraws the entry unchanged.
    if (const std::optional<int> clicked = HitTestEntryGrid(grid_, client.x, client.y)) ToggleNumber(*clicked);
    ShowEntryStatus();
}

// Returns true for a key used here. Escape with nothing typed or refused, and Return with nothing
// typed, give false, so the caller can treat them as its own.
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
            // Takes back one digit; a refusal goes as well, even when no digit is left to delete.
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
    // OnKey lets only digits into typed_, at most three, and calls this only when there is one, so
    // stoi neither throws nor overflows.
    const int number = std::stoi(typed_);
    refusal_.clear();
    if (number < archive::kLowestNumber || number > grid_.pool) {
        refusal_ = typed_ + " is not a number of " + std::to_string(archive::kLowestNumber) + " to " +
                   std::to_string(grid_.pool);
    } else if (std::find(slots_.begin(), slots_.end(), 0) == slots_.end() &&
               std::find(slots_.begin(), slots_.end(), number) == slots_.end()) {
        // Reached when no slot is 0 and the number is not among the chosen. A chosen number passes
        // even with full slots, since toggling it deselects it.
        refusal_ = PicksWord(static_cast<int>(slots_.size())) + " are chosen: deselect one first";
    }
    // Cleared only now, because the refusal above quotes the typed text.
    typed_.clear();
    if (refusal_.empty()) {
        ToggleNumber(number);
        ShowEntryStatus();
    }
    DrawTyping();
}

std::string DataEntryView::UnsavedWork() const {
    // An empty answer means nothing would be lost. The slots are compared place by place with the
    // held draw, and digits typed but not yet entered count as unsaved too.
    if (slots_ == HeldNumbers() && typed_.empty()) return {};
    return "The numbers entered for " + state().selectedDateText + " are not saved: 'Save New Data and Exit' saves them.";
}

void DataEntryView::DrawPanel(int privateCommand) {
    if (privateCommand == cmDrawEntryStatus) DrawEntryStatus();
}

void DataEntryView::ToggleNumber(int n) {
    const bool deselected = ToggleEntrySlot(slots_, n);
    entryIncomplete_ = EntryIncomplete(slots_) ? 1 : 0;
    // A deselected number is no longer in slots_, so it is remembered here for DrawEntryStatus to
    // find the mark it must wipe.
    if (deselected) markToWipe_ = n;
}

void DataEntryView::ShowEntryStatus() {
    // DrawPanel answers this command with DrawEntryStatus, which reads markToWipe_; the reset
    // therefore has to come second.
    SendPrivateCommand(cmDrawEntryStatus);
    markToWipe_ = 0;
}

void DataEntryView::DrawEntryStatus() {
    const std::unique_ptr<platform::DeviceContext> context = GetDC();
    platform::DeviceContext& dc = *context;
    dc.SetBkColor(kLightGrey);
    // Wiping comes before the chosen numbers are marked, so the red marks end up on top.
    if (markToWipe_ != 0) DrawMark(dc, markToWipe_, false);

    dc.SetTextColor(kBlue);
    const int picks = static_cast<int>(slots_.size());
    for (int i = 1; i <= picks; ++i) {
        dc.TextOut(EntrySlotLeft(i, picks) + 7, 77, SlotText(slots_[static_cast<std::size_t>(i - 1)]));
    }
    for (std::uint8_t v : slots_) {
        if (v > 0) DrawMark(dc, v, true);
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
    // typingShown_ tells that text is still on the screen after both strings were emptied: the box
    // is then cleared once more, and later calls return here.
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
    // An incomplete entry, or a command arriving while another view is active, is dropped without
    // a message.
    if (s.activeView != kDataEntry || entryIncomplete_ != 0) return;

    // With 208 table rows, entryRow 209 adds the next draw, and 208 or less changes a held one.
    const bool nextDraw = s.entryRow == EntryTableRows(program()) + 1;
    const std::string date = s.selectedDateText;
    // Input waits while a save is being made durable, so the view is still here when it ends.
    const auto finish = [this, nextDraw, date](base::Status saved) {
        ViewState& after = state();
        if (!saved) {
            program().ShowMessage(*this, "Enter New Data",
                                  "The draw of " + after.selectedDateText + " was not saved. " + saved.Error() +
                                      " The numbers are still here; you can try again or exit without saving.");
            // The view stays open with slots_ untouched, so the same numbers can be saved again.
            return;
        }
        program().ShowStatus("the draw of " + date + " is saved");
        // The selector underneath now stands on the draw just entered.
        if (nextDraw && archive::IsClassicGame(program().game())) {
            MoveEntryCursorToNewestDraw(after);
        } else if (nextDraw) {
            // Read inside the callback, since a count taken before the save would lack the new
            // draw.
            const int held = program().gameDraws().size();
            MoveEntryCursorToNewestDraw(after, EntryRows(program().game(), held), held);
        }
        // The same command as the "Exit without Saving" button; by now the numbers are saved.
        HandleCommand(cmExitSecondLevel);
    };
    if (!archive::IsClassicGame(program().game())) return SaveGameEntry(finish, nextDraw);
    const archive::Draw draw = entryNumbers();
    if (nextDraw) {
        base::Result<archive::DrawArchive> changed = archive::WithNextDraw(archive(), draw);
        // A refused draw takes the same path as a failed save, so the user sees the reason and
        // keeps the numbers.
        if (!changed) return finish(base::Status::Failure(changed.Error()));
        program().SaveArchive(std::move(changed.Value()), finish);
    } else {
        program().SaveArchive(archive::WithChangedDraw(archive(), s.entryRow, s.cursorDraw, draw), finish);
    }
}

// Saves a draw of a game other than 6/49. Extra numbers cannot be entered in this view, so a
// changed draw keeps those it holds, and a new draw is refused when the game has extras.
void DataEntryView::SaveGameEntry(const std::function<void(base::Status)>& finish, bool nextDraw) {
    const archive::Game& game = program().game();
    // A copy is edited; the program's own draws are not touched by the steps before SaveGameDraws,
    // so a refusal leaves them as they were.
    archive::GameDraws changed = program().gameDraws();
    const int at = state().cursorDraw;
    std::vector<std::uint8_t> extras;
    if (!nextDraw) {
        const std::span<const std::uint8_t> held = changed.Extras(at);
        // Copied out because held is only a span over numbers inside changed, which Replace is
        // about to alter.
        extras.assign(held.begin(), held.end());
    } else if (game.extra > 0) {
        return finish(base::Status::Failure(game.name + " draws " + std::to_string(game.extra) +
                                            " extra numbers, which cannot be entered here; sortilex import adds the "
                                            "draw with them."));
    }
    // Numbers and extras are checked together before changed is altered; a failure goes to finish,
    // which shows its reason.
    if (base::Status fits = archive::CheckGameDraw(game, slots_, extras); !fits) return finish(fits);
    if (nextDraw) {
        // Draws are indexed from 0, so changed.size() is the place the new draw will take, and its
        // date is worked out for that place.
        changed.Append(GameDrawDate(game, changed, changed.size()), slots_, extras);
    } else {
        changed.Replace(at, slots_, extras);
    }
    program().SaveGameDraws(std::move(changed), finish);
}

}  // namespace archiveviews
