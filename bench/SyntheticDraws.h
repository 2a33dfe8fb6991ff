#pragma once

#include <vector>

#include "archive/DrawArchive.h"

namespace bench {

// The shipped history followed by random valid draws, total draws in all (fixed seed).
std::vector<archive::Draw> ShippedThenRandomDraws(int total);
// The archive of 32767 draws, the most the 16-bit counts allow; built once.
const archive::DrawArchive& LargestArchive();

}  // namespace bench
