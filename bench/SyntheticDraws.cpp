/*
 * Makes repeatable test data: random draws from generators with fixed seeds, wrapped as an archive
 * at its largest size or as a shelf of games. Each call seeds its own generator, so with the same
 * standard library equal arguments give equal draws. The archive is built on the first request and
 * then shared, while the shelf is built anew on each call.
 */
#include "bench/SyntheticDraws.h"

#include <algorithm>
#include <cassert>
#include <map>
#include <random>
#include <string>

namespace bench {

// total is a lower bound: a shipped history that is already longer comes back whole, not cut.
std::vector<archive::Draw> ShippedThenRandomDraws(int total) {
    const archive::DrawArchive& shipped = archive::DrawArchive::Shipped();
    std::vector<archive::Draw> draws(shipped.FullArchive().begin(), shipped.FullArchive().end());
    std::mt19937 generator(19880507);
    std::uniform_int_distribution<int> number(archive::kLowestNumber, archive::kHighestNumber);
    while (static_cast<int>(draws.size()) < total) {
        archive::Draw draw{};
        // Each number is drawn again until it differs from the i numbers before it: after 7 and
        // 12, another 7 is rejected. The search stops at i because the later slots still hold
        // zeros.
        for (std::size_t i = 0; i < draw.size(); ++i) {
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
    // The static is initialised once, even with several threads calling, and the reference stays
    // valid until the program ends.
    static const archive::DrawArchive largest = [] {
        const std::vector<archive::Draw> draws = ShippedThenRandomDraws(archive::kMaxDraws);
        base::Result<archive::DrawArchive> built = archive::DrawArchive::FromDraws(draws);
        assert(built.Ok());
        return std::move(*built);
    }();
    return largest;
}

archive::GameDraws FloridaLottoDraws(int count) {
    const archive::Game& game = *archive::FindBuiltInGame("florida-lotto");
    archive::GameDraws draws(game);
    draws.Reserve(count);
    std::mt19937 generator(19991027);
    std::uniform_int_distribution<int> number(1, game.pool);
    archive::Date date{1999, 10, 27};
    for (int i = 0; i < count; ++i) {
        std::vector<std::uint8_t> numbers;
        // Ends only if the pool holds at least as many numbers as the game picks, since duplicates
        // are dropped.
        while (static_cast<int>(numbers.size()) < game.picks) {
            const auto n = static_cast<std::uint8_t>(number(generator));
            if (std::find(numbers.begin(), numbers.end(), n) == numbers.end()) numbers.push_back(n);
        }
        std::sort(numbers.begin(), numbers.end());
        // The first draw keeps the start date and each later one steps on from the draw before, so
        // three draws fall on 27 October, 30 October and 3 November 1999.
        if (i > 0) date = archive::NextScheduled(game, date);
        draws.Append(date, numbers, {});
    }
    return draws;
}

archive::GameShelf ShelfWithFloridaLotto(int count) {
    std::vector<archive::Game> games(archive::BuiltInGames().begin(), archive::BuiltInGames().end());
    std::map<std::string, archive::GameDraws> draws;
    // The key matches the name FloridaLottoDraws looks its game up by; the other games get no
    // entry in the map.
    draws.emplace("florida-lotto", FloridaLottoDraws(count));
    return archive::GameShelf(std::move(games), std::move(draws));
}

}  // namespace bench
