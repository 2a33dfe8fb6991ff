/*
 * Gives the archive tests made-up draws and a temporary folder. MadeUpDraws depends only on its
 * count and seed, so a failing test can be repeated with the same data. TempFolderTest makes the
 * folder in SetUp and deletes it in TearDown; a fixture that overrides either must call the base
 * version, or root() stays empty or the folder is left behind.
 */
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
        // j moves on only when the number is not yet among the first j, so a repeat is drawn again
        // and the six differ. With seed 1 the first state is 1015568748; shifted right by 8 it is
        // 3967065, whose remainder by 49 is 25, which gives 26.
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

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace archive::testing {

// A fresh folder for one test, removed afterwards.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "sortilex-test-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so pattern holds the real folder name only after
        // this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override {
        // With an error code remove_all does not throw, so a failed cleanup does not fail the
        // test.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    const std::filesystem::path& root() const { return root_; }

public:
    static std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::filesystem::path root_;
};

}  // namespace archive::testing
