#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "archive/Calendar.h"
#include "archive/Draw.h"
#include "archive/Game.h"

namespace archive {

// Where a row was read: the line of a text, or the page and its line of a PDF's text.
struct Place {
    int page = 0;  // 0: the text has no pages
    int line = 0;  // 1-based, counted within the page when there are pages
};
// "line 12" or "page 3, line 12".
std::string PlaceText(const Place& place);

// A draw as a file gives it: its date, the game's k numbers (sorted) and its extra numbers (as
// drawn), not yet checked against the held draws or the game's calendar.
struct ImportRow {
    Date date;
    std::array<std::uint8_t, kMaxPicks> numbers{};
    std::array<std::uint8_t, kMaxExtra> extras{};
    std::uint8_t picks = 0;
    std::uint8_t extra = 0;
    Place place;

    ImportRow() = default;
    ImportRow(const Date& on, std::span<const std::uint8_t> drawn, std::span<const std::uint8_t> drawnExtras,
              const Place& at);
    // A row of the 6/49 game.
    ImportRow(const Date& on, const Draw& draw, const Place& at) : ImportRow(on, draw, {}, at) {}

    std::span<const std::uint8_t> Numbers() const { return {numbers.data(), picks}; }
    std::span<const std::uint8_t> Extras() const { return {extras.data(), extra}; }
    // The six numbers of a 6/49 row.
    Draw SixNumbers() const;
};

// The rows of one game, in the order read.
struct GameRows {
    std::string game;  // the game's id
    std::vector<ImportRow> rows;
};

// What the readers of an import file collect, filed under the game of each row: the published
// record names the game of each of its rows; the rows of a CSV and our own lines are the game
// the file is read for.
struct ImportRows {
    std::vector<GameRows> games;  // in the order of each game's first row

    // The rows of a game; none when the file holds none of it.
    std::span<const ImportRow> Of(std::string_view game) const;
    // The list that takes the game's rows, made when it is its first.
    std::vector<ImportRow>& Take(std::string_view game);
    // Rows of every game.
    std::size_t Count() const;
};

// The longest line a file of draws may have; anything longer is not such a file.
inline constexpr std::size_t kMaxImportLineLength = 64 * 1024;

}  // namespace archive
