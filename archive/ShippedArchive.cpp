/*
 * Builds the archive of shipped draws from text linked into the program, once, at the first call
 * of Shipped. Each line must carry exactly the date that DrawDate gives for its position, so a
 * missing, doubled or misplaced line is noticed at once. Any fault ends the program, as there is
 * no caller who could mend built-in data.
 */
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "archive/DrawArchive.h"
#include "archive/DrawFileLine.h"

// The shipped data file, embedded by ShippedData.S.
extern "C" const char sortilex_shipped_draws_data[];
// Only the address counts: it marks the end, so the text needs no closing zero byte.
extern "C" const char sortilex_shipped_draws_end[];

namespace archive {

namespace {

[[noreturn]] void BrokenBuild(const std::string& what) {
    std::fprintf(stderr, "sortilex: the built-in draw history is damaged: %s\n", what.c_str());
    std::abort();
}

DrawArchive ParseShipped() {
    const std::string_view text(sortilex_shipped_draws_data,
                                static_cast<std::size_t>(sortilex_shipped_draws_end - sortilex_shipped_draws_data));
    std::vector<Draw> draws;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // The number of draws read so far is the index of this line's draw; messages add 1 to
        // count lines from 1.
        const int index = static_cast<int>(draws.size());
        const base::Result<DatedDraw> parsed = ParseDrawFileLine(line);
        if (!parsed) BrokenBuild("line " + std::to_string(index + 1) + ": " + parsed.Error());
        if (parsed->date != DrawDate(index))
            BrokenBuild("line " + std::to_string(index + 1) + " is not dated " + IsoDateText(DrawDate(index)));
        draws.push_back(parsed->numbers);
    }
    base::Result<DrawArchive> archive = DrawArchive::FromDraws(draws);
    if (!archive) BrokenBuild(archive.Error());
    return std::move(*archive);
}

}  // namespace

const DrawArchive& DrawArchive::Shipped() {
    // Initialised on the first call, even when threads race for it; later calls return the same
    // object.
    static const DrawArchive shipped = ParseShipped();
    return shipped;
}

}  // namespace archive
