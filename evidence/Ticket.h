#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "base/Result.h"
#include "evidence/History.h"

namespace evidence {

// A ticket is k distinct numbers of the game, in any order. The reason names the fault:
// "a ticket of this game holds 6 numbers; this one holds 5", "50 is not a number of this game,
// which draws from 1 to 49", "17 is on the ticket twice".
base::Status ValidateTicket(std::span<const int> ticket, int pool, int picks);

// A valid ticket against every draw: one row for each of 0..k matches with the draws that
// match that many and D·P(X = matches), X hypergeometric (k drawn of N, k marked); and the
// indices of the draws with 3 or more matches, oldest first.
struct CheckRow {
    int matches = 0;
    int draws = 0;
    double expected = 0;
};
struct TicketCheck {
    std::vector<CheckRow> rows;
    std::vector<std::size_t> threeOrMore;
};
TicketCheck CheckTicket(const History& history, std::span<const int> ticket);

}  // namespace evidence
