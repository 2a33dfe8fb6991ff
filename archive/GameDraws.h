#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "archive/Calendar.h"
#include "archive/DrawRows.h"
#include "archive/Game.h"
#include "base/Result.h"

namespace archive {

// The held draws of one game, oldest first, in strictly increasing dates: each its date, the
// game's k numbers in ascending order and its E extra numbers as drawn.
class GameDraws {
public:
    GameDraws() = default;
    GameDraws(int picks, int extra) : picks_(picks), extra_(extra) {}
    explicit GameDraws(const Game& game) : GameDraws(game.picks, game.extra) {}

    int picks() const { return picks_; }
    int extra() const { return extra_; }
    int size() const { return static_cast<int>(dates_.size()); }
    bool empty() const { return dates_.empty(); }
    const Date& DateOf(int i) const { return dates_[static_cast<std::size_t>(i)]; }
    std::span<const Date> Dates() const { return dates_; }
    std::span<const std::uint8_t> Numbers(int i) const {
        return {numbers_.data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(picks_),
                static_cast<std::size_t>(picks_)};
    }
    std::span<const std::uint8_t> Extras(int i) const {
        return {extras_.data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(extra_),
                static_cast<std::size_t>(extra_)};
    }
    DrawRows Rows() const { return DrawRows{numbers_.data(), size(), picks_, picks_}; }

    // The caller has checked the draw (CheckGameDraw) and that its date follows the newest.
    void Append(const Date& date, std::span<const std::uint8_t> numbers, std::span<const std::uint8_t> extras);
    void Replace(int i, std::span<const std::uint8_t> numbers, std::span<const std::uint8_t> extras);
    void Reserve(int draws);

    bool operator==(const GameDraws&) const = default;

private:
    int picks_ = 0;
    int extra_ = 0;
    std::vector<Date> dates_;
    std::vector<std::uint8_t> numbers_;
    std::vector<std::uint8_t> extras_;
};

// Why these numbers are not a draw of the game, or success: k distinct numbers of 1..N in
// ascending order, and E extra numbers of 1..M, distinct.
base::Status CheckGameDraw(const Game& game, std::span<const std::uint8_t> numbers, std::span<const std::uint8_t> extras);

// "3 9 21 33 40 52" and, with extra numbers, " + 7".
std::string GameNumbersText(std::span<const std::uint8_t> numbers, std::span<const std::uint8_t> extras);

// The held draws of the 6/49 game as a game's draws, dated by its calendar.
GameDraws ClassicDraws(std::span<const Draw> fullArchive);

}  // namespace archive
