/*
 * Makes the draws and the archive for benchmarks that need more than the shipped history. Random
 * draws are appended to the shipped ones up to the wanted total, and the largest archive is built
 * from such a list on first use and then shared.
 */
#include "bench/SyntheticDraws.h"

#include <algorithm>
#include <cassert>
#include <random>

namespace bench {

std::vector<archive::Draw> ShippedThenRandomDraws(int total) {
    const archive::DrawArchive& shipped = archive::DrawArchive::Shipped();
    std::vector<archive::Draw> draws(shipped.FullArchive().begin(), shipped.FullArchive().end());
    std::mt19937 generator(19880507);
    std::uniform_int_distribution<int> number(archive::kLowestNumber, archive::kHighestNumber);
    // A total at or below the shipped count adds nothing and returns the shipped draws whole.
    while (static_cast<int>(draws.size()) < total) {
        archive::Draw draw{};
        for (std::size_t i = 0; i < draw.size(); ++i) {
            // Only the i numbers already placed are searched, so a repeat within the draw is drawn
            // again.
            int n = 0;
            do {
                n = number(generator);
            } while (std::find(draw.begin(), draw.begin() + static_cast<long>(i), n) != draw.begin() + static_cast<long>(i));
            draw[i] = static_cast<std::uint8_t>(n);
        }
        std::sort(draw.begin(), draw.end());
        draws.push_back(draw);
    }
    return draws;
}

const archive::DrawArchive& LargestArchive() {
    static const archive::DrawArchive largest = [] {
        const std::vector<archive::Draw> draws = ShippedThenRandomDraws(archive::kMaxDraws);
        base::Result<archive::DrawArchive> built = archive::DrawArchive::FromDraws(draws);
        assert(built.Ok());
        return std::move(*built);
    }();
    return largest;
}

}  // namespace bench
