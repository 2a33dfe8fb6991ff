#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "archiveviews/EntryGrid.h"
#include "base/Result.h"
#include "shell/ViewWindow.h"

namespace archiveviews {

// Entering the six numbers of the next draw, or changing one of the last 208 draws, with the
// mouse on a grid of the 49 numbers. The entry lives as long as the view.
class DataEntryView : public shell::ViewWindow {
public:
    DataEntryView(shell::Program& program, shell::ViewWindow& parent, const shell::ViewRow& row);

    void Paint(platform::DeviceContext& dc) override;
    void OnLeftButtonDown(platform::Point client) override;
    // One or two digits then Enter toggle that number as a click on it does; Backspace drops the
    // last digit typed, Escape all of them. Enter with nothing typed is the focused button's.
    // The digits typed so far show right of the six slots, and a number refused (not 1..49, a
    // seventh, a fourth digit) says why in red below them, until the next key or click.
    bool OnKey(const platform::KeyPress& key) override;
    // cmDrawEntryStatus: shows the entry and whether it can be saved.
    void DrawPanel(int privateCommand) override;

    // The entry differs from the held draw (or digits are typed): closing the program would lose it.
    std::string UnsavedWork() const override;

    // The slots of the entry, ascending, 0 for an empty one; the first six of them as a 6/49 draw.
    const std::vector<std::uint8_t>& entrySlots() const { return slots_; }
    EntryNumbers entryNumbers() const;
    const std::string& typedDigits() const { return typed_; }
    const std::string& refusal() const { return refusal_; }
    bool entryIncomplete() const { return entryIncomplete_ != 0; }
    int lastClickX() const { return lastClickX_; }
    int lastClickY() const { return lastClickY_; }

private:
    // A chosen n (1..N) is removed, any other takes the first empty slot while one is left: a
    // press on its cell and its typed number both come here, then show the entry.
    void ToggleNumber(int n);
    // Sends cmDrawEntryStatus, whose panel draws the entry at once.
    void ShowEntryStatus();
    void DrawEntryStatus();
    // The digits typed and the refusal, right of the slots; with neither, what they covered is
    // wiped once and nothing is drawn.
    void DrawTyping();
    // A typed number taken or refused; the typing shown again.
    void EnterTyped();
    // "Save New Data and Exit": stores a complete entry in the archive file and in memory, then
    // closes as Exit does. A failed write changes nothing and keeps the view open.
    void SaveAndExit();
    // The same for a game other than 6/49: its draws with the entry, saved as the game's.
    void SaveGameEntry(const std::function<void(base::Status)>& finish, bool nextDraw);
    void DrawMark(platform::DeviceContext& dc, int number, bool chosen) const;
    // The held draw's numbers under the cursor (zeros for the draw still to be entered).
    std::vector<std::uint8_t> HeldNumbers() const;

    EntryGridLayout grid_;
    std::vector<std::uint8_t> slots_;
    std::int16_t entryIncomplete_ = 1;
    std::int16_t lastClickX_ = 0;
    std::int16_t lastClickY_ = 0;
    int markToWipe_ = 0;  // a number deselected since the panel last drew: the screen still shows its mark
    std::string typed_;    // the digits typed since the last Enter (at most three)
    std::string refusal_;  // why the last typed number or digit was refused; empty: none
    bool typingShown_ = false;  // the typing area holds text that DrawTyping must wipe
};

}  // namespace archiveviews
