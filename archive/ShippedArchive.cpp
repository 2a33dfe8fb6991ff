/*
 * Builds the built-in draw archive from bytes linked into the program, once, on first use, and
 * ends the process if they do not form a valid archive.
 */
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "archive/DrawArchive.h"

// The shipped history, six numbers a draw, embedded by ShippedData.S.
extern "C" const std::uint8_t sortilex_shipped_draws_data[];
// Only the address matters: it marks the end of the data, and the difference of the two symbols is
// its size.
extern "C" const std::uint8_t sortilex_shipped_draws_end[];

namespace archive {

namespace {

[[noreturn]] void BrokenBuild(const std::string& what) {
    std::fprintf(stderr, "sortilex: the built-in draw history is damaged: %s\n", what.c_str());
    std::abort();
}

DrawArchive ReadShipped() {
    const auto bytes = static_cast<std::size_t>(sortilex_shipped_draws_end - sortilex_shipped_draws_data);
    constexpr std::size_t kDrawBytes = std::tuple_size_v<Draw>;
    // With six one-byte numbers a draw, 20 bytes would leave 2 over and stop the program here.
    if (bytes % kDrawBytes != 0) BrokenBuild(std::to_string(bytes) + " bytes are not whole draws");
    std::vector<Draw> draws(bytes / kDrawBytes);
    std::memcpy(draws.data(), sortilex_shipped_draws_data, bytes);
    base::Result<DrawArchive> archive = DrawArchive::FromDraws(draws);
    if (!archive) BrokenBuild(archive.Error());
    return std::move(*archive);
}

}  // namespace

const DrawArchive& DrawArchive::Shipped() {
    // A local static is initialised once even when several threads call first, and the reference
    // stays valid until the program exits.
    static const DrawArchive shipped = ReadShipped();
    return shipped;
}

}  // namespace archive
