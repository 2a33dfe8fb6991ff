// Writes known draws as a file in one of the forms import reads (our own lines, the record's
// columns, CSV with or without a header, UTF-16), chosen by the fuzzer's bytes, and reads it
// back: every draw must come back, in order, with its date and numbers, and nothing else. A row
// dropped, misread or invented aborts.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "archive/DrawText.h"
#include "fuzz/ImportChecks.h"
#include "fuzz/ImportOracle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Choices choose(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::vector<fuzz::KnownDraw> draws = fuzz::MakeDraws(choose);
    const std::string text = fuzz::WriteDraws(draws, choose);
    const base::Result<archive::ImportRows> rows = archive::ReadDrawText(text);
    fuzz::Require(rows.Ok());
    fuzz::Require(rows->games.size() == 1 && rows->games[0].game == archive::kClassicGameId);
    const std::span<const archive::ImportRow> read = rows->Of(archive::kClassicGameId);
    fuzz::Require(read.size() == draws.size());
    for (std::size_t i = 0; i < draws.size(); ++i) {
        std::array<int, 6> sorted = draws[i].numbers;
        std::sort(sorted.begin(), sorted.end());
        fuzz::Require(read[i].date == draws[i].date && read[i].picks == 6);
        for (std::size_t j = 0; j < 6; ++j) fuzz::Require(read[i].numbers[j] == sorted[j]);
    }
    return 0;
}
