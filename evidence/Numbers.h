#pragma once

#include <vector>

#include "evidence/History.h"

namespace evidence {

// One row per number 1..N: drawn c, expected D·k/N, the exact two-sided binomial p-value of c
// for D trials of probability k/N, and its Benjamini–Hochberg q-value over the N p-values (the
// smallest false discovery rate at which the number would be called unusual).
struct NumberRow {
    int number = 0;
    int drawn = 0;
    double expected = 0;
    double pValue = 1;
    double qValue = 1;
};
std::vector<NumberRow> ComputeNumbers(const History& history);

}  // namespace evidence
