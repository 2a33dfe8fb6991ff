#pragma once

#include <vector>

#include "archive/DrawArchive.h"
#include "archive/GameDraws.h"
#include "archive/GameShelf.h"

namespace bench {

// The shipped history followed by random valid draws, total draws in all (fixed seed).
std::vector<archive::Draw> ShippedThenRandomDraws(int total);
// The archive of 32767 draws, the most the 16-bit counts allow; built once.
const archive::DrawArchive& LargestArchive();

// The Florida Lotto (six of 1..53, Wednesdays and Saturdays) from its first draw, 1999-10-27, with
// count random valid draws (fixed seed): 2,648 reach March 2025, as the published record does.
archive::GameDraws FloridaLottoDraws(int count);
// The built-in games, the Florida Lotto holding those draws.
archive::GameShelf ShelfWithFloridaLotto(int count);

}  // namespace bench
