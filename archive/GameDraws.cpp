/*
 * Fills and checks the flat store of a game's draws. Dates, numbers and extras lie in three
 * parallel vectors, and draw i is found by multiplying i by the counts per draw, so each draw must
 * bring exactly those counts. The storing methods check nothing: callers pass a draw through
 * CheckGameDraw first.
 */
#include "archive/GameDraws.h"

#include <algorithm>

namespace archive {

// One number too few would shift each later draw. The spans must not point into this object, as
// those from Numbers and Extras do, because the vectors may move while growing; such spans held
// elsewhere go stale as well.
void GameDraws::Append(const Date& date, std::span<const std::uint8_t> numbers, std::span<const std::uint8_t> extras) {
    dates_.push_back(date);
    numbers_.insert(numbers_.end(), numbers.begin(), numbers.end());
    extras_.insert(extras_.end(), extras.begin(), extras.end());
}

// Overwrites in place and keeps the date; i must be a held draw. With 6 picks, draw 2 takes the
// bytes 12 to 17.
void GameDraws::Replace(int i, std::span<const std::uint8_t> numbers, std::span<const std::uint8_t> extras) {
    std::copy(numbers.begin(), numbers.end(), numbers_.begin() + static_cast<std::ptrdiff_t>(i) * picks_);
    std::copy(extras.begin(), extras.end(), extras_.begin() + static_cast<std::ptrdiff_t>(i) * extra_);
}

void GameDraws::Reserve(int draws) {
    dates_.reserve(static_cast<std::size_t>(draws));
    numbers_.reserve(static_cast<std::size_t>(draws) * static_cast<std::size_t>(picks_));
    extras_.reserve(static_cast<std::size_t>(draws) * static_cast<std::size_t>(extra_));
}

base::Status CheckGameDraw(const Game& game, std::span<const std::uint8_t> numbers, std::span<const std::uint8_t> extras) {
    if (static_cast<int>(numbers.size()) != game.picks) {
        return base::Status::Failure(game.name + " draws " + std::to_string(game.picks) + " numbers, not " +
                                     std::to_string(numbers.size()));
    }
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (numbers[i] < 1 || numbers[i] > game.pool) {
            return base::Status::Failure(std::to_string(numbers[i]) + " is not a number of " + game.name + " (1 to " +
                                         std::to_string(game.pool) + ")");
        }
        // Strict ascent between neighbours proves all numbers distinct: 3 9 9 is reported as given
        // twice, 3 21 9 as out of order.
        if (i > 0 && numbers[i] <= numbers[i - 1]) {
            return base::Status::Failure(numbers[i] == numbers[i - 1]
                                             ? std::to_string(numbers[i]) + " is given twice"
                                             : "the numbers are not in ascending order");
        }
    }
    if (static_cast<int>(extras.size()) != game.extra) {
        return base::Status::Failure(game.name + " draws " + std::to_string(game.extra) + " extra numbers, not " +
                                     std::to_string(extras.size()));
    }
    for (std::size_t i = 0; i < extras.size(); ++i) {
        if (extras[i] < 1 || extras[i] > game.extraPool) {
            return base::Status::Failure(std::to_string(extras[i]) + " is not an extra number of " + game.name +
                                         " (1 to " + std::to_string(game.extraPool) + ")");
        }
        // Extras stay in the order drawn, so equal ones need not be neighbours and each is
        // compared with those before it.
        for (std::size_t j = 0; j < i; ++j)
            if (extras[j] == extras[i]) return base::Status::Failure("the extra number " + std::to_string(extras[i]) + " is given twice");
    }
    return {};
}

std::string GameNumbersText(std::span<const std::uint8_t> numbers, std::span<const std::uint8_t> extras) {
    std::string text;
    for (const std::uint8_t n : numbers) {
        if (!text.empty()) text += ' ';
        text += std::to_string(n);
    }
    // The plus sign stands only before the first extra: extras 7 and 11 give " + 7 11".
    for (std::size_t i = 0; i < extras.size(); ++i) text += (i == 0 ? " + " : " ") + std::to_string(extras[i]);
    return text;
}

// The position in the span alone gives the date, so the span must begin with the game's first
// draw; a later part of the archive would get the wrong dates.
GameDraws ClassicDraws(std::span<const Draw> fullArchive) {
    GameDraws draws(ClassicGame());
    draws.Reserve(static_cast<int>(fullArchive.size()));
    for (std::size_t i = 0; i < fullArchive.size(); ++i)
        draws.Append(DrawDate(static_cast<int>(i)), fullArchive[i], {});
    return draws;
}

}  // namespace archive
