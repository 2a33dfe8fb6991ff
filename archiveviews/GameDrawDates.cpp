/*
 * Works out the dates, headings and box positions that selectors show for a game. The functions
 * keep no state between calls; the heading's layout depends on text widths measured in the system
 * font.
 */
#include "archiveviews/GameDrawDates.h"

#include <algorithm>
#include <cassert>

#include "platform/Font.h"

namespace archiveviews {

namespace {

constexpr int kHeadingWidth = 300;

int TextWidth(const std::string& text) { return platform::Font::System().TextWidth(text); }

// Centred on the draw half, x 313..632.
PlacedText Centred(int y, std::string text) {
    // The midpoint is (313 + 633) / 2 = 473, so a text 100 pixels wide starts at x 423.
    const int x = (313 + 632 + 1) / 2 - TextWidth(text) / 2;
    return {x, y, std::move(text)};
}

}  // namespace

std::string DrawDayText(const archive::Date& date) {
    std::string day = std::to_string(date.day);
    if (day.size() == 1) day = " " + day;
    return std::string(archive::dayNames[static_cast<std::size_t>(archive::WeekdayOf(date))]) + " " +
           archive::monthNames[static_cast<std::size_t>(date.month)] + " " + day + ", " + std::to_string(date.year);
}

archive::Date GameDrawDate(const archive::Game& game, const archive::GameDraws& draws, int i) {
    assert(i >= 0 && i <= draws.size());
    if (i < draws.size()) return draws.DateOf(i);
    // The empty case must come first: without a newest draw, size() - 1 would be -1.
    if (draws.empty()) return game.firstDraw ? *game.firstDraw : archive::Date{2000, 1, 1};
    return archive::NextScheduled(game, draws.DateOf(draws.size() - 1));
}

int EntryRows(const archive::Game& game, int drawCount) { return std::min(archive::FourYearDraws(game), drawCount); }

std::vector<PlacedText> SelectorHeading(const archive::Game& game) {
    if (archive::IsClassicGame(game)) return {{345, 60, "Florida 'Lotto 6/49' Numbers Drawn on:"}};
    const std::string drawnOn = "Numbers Drawn on:";
    std::string line = game.name + " " + drawnOn;
    if (TextWidth(line) <= kHeadingWidth) return {Centred(60, line)};
    std::string name = game.name;
    // The dots are measured with the shortened name, so the finished text fits the limit too.
    if (TextWidth(name) > kHeadingWidth) {
        while (!name.empty() && TextWidth(name + "...") > kHeadingWidth) name.pop_back();
        name += "...";
    }
    return {Centred(36, name), Centred(60, drawnOn)};
}

int SelectorBoxLeft(int j, int picks) {
    assert(picks >= 1 && j >= 1 && j <= picks);
    // Five numbers leave (240 - 192) / 2 = 24 spare pixels, so box 1 starts at 360. Seven get
    // pitch 271 / 6 = 45 and start at 336 - 15 = 321. A single pick takes the fixed pitch, which
    // avoids dividing by zero.
    const int pitch = picks <= 6 ? 48 : 271 / (picks - 1);
    return 336 + (48 * 5 - pitch * (picks - 1)) / 2 + pitch * (j - 1);
}

}  // namespace archiveviews
