/*
 * Fills fixed-size rows from spans of drawn numbers and files them in one list per game, found by
 * a linear search on the game's id.
 */
#include "archive/ImportRows.h"

#include <algorithm>
#include <cassert>

namespace archive {

ImportRow::ImportRow(const Date& on, std::span<const std::uint8_t> drawn, std::span<const std::uint8_t> drawnExtras,
                     const Place& at)
    : date(on), picks(static_cast<std::uint8_t>(drawn.size())), extra(static_cast<std::uint8_t>(drawnExtras.size())),
      place(at) {
    // The copies below do not check the room themselves, so a caller must pass at most kMaxPicks
    // numbers and kMaxExtra extras.
    assert(drawn.size() <= numbers.size() && drawnExtras.size() <= extras.size());
    std::copy(drawn.begin(), drawn.end(), numbers.begin());
    std::copy(drawnExtras.begin(), drawnExtras.end(), extras.begin());
}

std::string PlaceText(const Place& place) {
    std::string text = "line " + std::to_string(place.line);
    return place.page > 0 ? "page " + std::to_string(place.page) + ", " + text : text;
}

Draw ImportRow::SixNumbers() const {
    Draw draw{};
    // A row with fewer than six picks leaves the remaining places zero, and one with more is cut
    // to its first six.
    std::copy_n(numbers.begin(), std::min<std::size_t>(picks, draw.size()), draw.begin());
    return draw;
}

std::span<const ImportRow> ImportRows::Of(std::string_view game) const {
    for (const GameRows& rows : games)
        if (rows.game == game) return rows.rows;
    return {};
}

std::vector<ImportRow>& ImportRows::Take(std::string_view game) {
    for (GameRows& rows : games)
        if (rows.game == game) return rows.rows;
    // Growing games can move its elements, so a list returned earlier by Take must not be used
    // after a call that adds a new game.
    games.push_back({std::string(game), {}});
    return games.back().rows;
}

std::size_t ImportRows::Count() const {
    std::size_t count = 0;
    for (const GameRows& rows : games) count += rows.rows.size();
    return count;
}

}  // namespace archive
