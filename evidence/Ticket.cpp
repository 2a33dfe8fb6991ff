/*
 * Checks a player's numbers against the rules of a game and compares them with the whole draw
 * history. ValidateTicket must have accepted the ticket before CheckTicket runs, because
 * CheckTicket uses the numbers as indices and assumes they are distinct.
 */
#include "evidence/Ticket.h"

#include <cassert>
#include <string>

#include "evidence/Distributions.h"

namespace evidence {

base::Status ValidateTicket(std::span<const int> ticket, int pool, int picks) {
    if (ticket.size() != static_cast<std::size_t>(picks)) {
        return base::Status::Failure("a ticket of this game holds " + std::to_string(picks) + " numbers; this one holds " +
                                     std::to_string(ticket.size()));
    }
    // One slot more than the pool, so that a number is its own index and slot 0 stays unused.
    std::vector<bool> seen(static_cast<std::size_t>(pool) + 1, false);
    for (const int n : ticket) {
        // The range test has to come before the lookup in seen, which a number outside 1 to pool
        // would overrun. Faults are reported in ticket order, and the first one ends the check.
        if (n < 1 || n > pool) {
            return base::Status::Failure(std::to_string(n) + " is not a number of this game, which draws from 1 to " +
                                         std::to_string(pool));
        }
        if (seen[static_cast<std::size_t>(n)]) {
            return base::Status::Failure(std::to_string(n) + " is on the ticket twice");
        }
        seen[static_cast<std::size_t>(n)] = true;
    }
    return {};
}

TicketCheck CheckTicket(const History& history, std::span<const int> ticket) {
    assert(ValidateTicket(ticket, history.pool, history.picks));
    std::vector<bool> onTicket(static_cast<std::size_t>(history.pool) + 1, false);
    for (const int n : ticket) onTicket[static_cast<std::size_t>(n)] = true;

    TicketCheck check;
    for (int m = 0; m <= history.picks; ++m) {
        // Row m is stored at index m, which lets the loop below use the match count as the index.
        // For 1000 draws of 6 from 49, three matches are expected about 17.65 times.
        check.rows.push_back({m, 0,
                              static_cast<double>(history.DrawCount()) *
                                  HypergeometricPmf(history.pool, history.picks, history.picks, m)});
    }
    for (std::size_t t = 0; t < history.DrawCount(); ++t) {
        int matches = 0;
        for (const std::uint8_t n : history.draws[t]) matches += onTicket[n] ? 1 : 0;
        ++check.rows[static_cast<std::size_t>(matches)].draws;
        // Stores the draw's position in history.draws, not a copy of the draw. Such a draw is
        // counted in its row as well.
        if (matches >= 3) check.threeOrMore.push_back(t);
    }
    return check;
}

}  // namespace evidence
