#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "archive/Draw.h"

namespace archive::testing {

// n made-up valid draws from a fixed pseudo-random sequence.
inline std::vector<Draw> MadeUpDraws(int n, std::uint32_t seed = 1) {
    std::vector<Draw> draws;
    draws.reserve(static_cast<std::size_t>(n));
    std::uint32_t state = seed;
    for (int i = 0; i < n; ++i) {
        Draw draw{};
        for (std::size_t j = 0; j < 6;) {
            state = state * 1664525u + 1013904223u;
            const auto number = static_cast<std::uint8_t>(1 + (state >> 8) % 49);
            if (std::find(draw.begin(), draw.begin() + static_cast<std::ptrdiff_t>(j), number) ==
                draw.begin() + static_cast<std::ptrdiff_t>(j))
                draw[j++] = number;
        }
        std::sort(draw.begin(), draw.end());
        draws.push_back(draw);
    }
    return draws;
}

}  // namespace archive::testing
