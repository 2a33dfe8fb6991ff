/*
 * Checks that a history is well formed and counts how often each number was drawn. The count uses
 * the drawn numbers directly as indices without checking them, so it relies on a history that
 * passes the check.
 */
#include "evidence/History.h"

#include <algorithm>
#include <string>

namespace evidence {

// Stops at the first fault, with the game's own figures checked before the draws because the draws
// are judged against them. A history without draws passes.
base::Status CheckHistory(const History& history) {
    if (history.pool < 3 || history.pool > kMaxPool) {
        return base::Status::Failure("a game draws from 3 to " + std::to_string(kMaxPool) +
                                     " numbers; this one has " + std::to_string(history.pool));
    }
    // The upper limit in the message is the smaller of the two bounds: a pool of 5 allows 2 to 4,
    // a pool of 49 allows 2 to 8.
    if (history.picks < 2 || history.picks > kMaxPicks || history.picks >= history.pool) {
        return base::Status::Failure("a game of " + std::to_string(history.pool) + " numbers draws 2 to " +
                                     std::to_string(std::min(kMaxPicks, history.pool - 1)) + " of them; this one draws " +
                                     std::to_string(history.picks));
    }
    if (history.drawsPerWeek < 1) {
        return base::Status::Failure("a game draws at least once a week; this one " +
                                     std::to_string(history.drawsPerWeek) + " times");
    }
    for (std::size_t i = 0; i < history.draws.size(); ++i) {
        const std::vector<std::uint8_t>& draw = history.draws[i];
        const std::string where = "draw " + std::to_string(i) + ": ";
        if (draw.size() != static_cast<std::size_t>(history.picks)) {
            return base::Status::Failure(where + "holds " + std::to_string(draw.size()) + " numbers, not " +
                                         std::to_string(history.picks));
        }
        int previous = 0;
        for (const std::uint8_t n : draw) {
            if (n < 1 || n > history.pool) {
                return base::Status::Failure(where + "number " + std::to_string(n) + " is not within 1.." +
                                             std::to_string(history.pool));
            }
            // A single comparison catches both repeats and wrong order. Starting from 0 lets any
            // first number in range pass.
            if (n <= previous) {
                return base::Status::Failure(where + "the numbers are not distinct and ascending");
            }
            previous = n;
        }
    }
    return {};
}

std::vector<int> CountNumbers(const History& history) {
    std::vector<int> counts(static_cast<std::size_t>(history.pool) + 1, 0);
    for (const std::vector<std::uint8_t>& draw : history.draws) {
        for (const std::uint8_t n : draw) ++counts[n];
    }
    return counts;
}

}  // namespace evidence
