/*
 * Pins the two random generators to known output words, then checks the draws built on them for
 * shape, evenness, repeatability by seed and agreement between the two ways of picking. The
 * generator tests come first because a wrong word there would change the numbers of a seeded draw.
 * Statistical checks run from fixed seeds, so a result is the same on each run.
 */
#include "evidence/FairDraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <vector>

#include "evidence/Distributions.h"

namespace evidence {
namespace {

TEST(SplitMix64, GivesTheReferenceOutputsFromSeedZero) {
    // The call advances state in place, which is why the second output differs from the first.
    std::uint64_t state = 0;
    EXPECT_EQ(SplitMix64(state), 0xE220A8397B1DCDAFULL);
    EXPECT_EQ(SplitMix64(state), 0x6E789E6AA1B965F4ULL);
}

TEST(Xoshiro256StarStar, GivesTheReferenceOutputsFromStateOneTwoThreeFour) {
    // rotl(2·5, 7)·9 = 11520 first; then worked through the published update by hand.
    Xoshiro256StarStar random(std::array<std::uint64_t, 4>{1, 2, 3, 4});
    EXPECT_EQ(random.Next(), 11520U);
    // The first update turns the second word into 2 ^ (3 ^ 1) = 0, and the output is a multiple of
    // that word, so it is 0 too.
    EXPECT_EQ(random.Next(), 0U);
    EXPECT_EQ(random.Next(), 1509978240U);
    EXPECT_EQ(random.Next(), 1215971899390074240ULL);
}

TEST(FairDraw, DrawsDistinctAscendingNumbersOfThePool) {
    struct Game {
        int pool;
        int picks;
    };
    // With number n kept as bit n of a 64-bit word, 63 is the largest pool that fits and 64 the
    // first that does not, so both sides of that edge are drawn.
    for (const Game game : {Game{10, 3}, Game{49, 6}, Game{63, 8}, Game{64, 5}, Game{90, 8}, Game{127, 8}}) {
        FairDraw fair(game.pool, game.picks, 7);
        std::vector<int> seen(static_cast<std::size_t>(game.pool) + 1, 0);
        for (int t = 0; t < 2000; ++t) {
            const std::span<const std::uint8_t> draw = fair.Next();
            ASSERT_EQ(draw.size(), static_cast<std::size_t>(game.picks));
            for (std::size_t i = 0; i < draw.size(); ++i) {
                ASSERT_GE(draw[i], 1);
                // Asserted before the count below, since the number indexes seen, which has slots
                // 0 to pool.
                ASSERT_LE(draw[i], game.pool);
                if (i > 0) {
                    ASSERT_LT(draw[i - 1], draw[i]);
                }
                ++seen[draw[i]];
            }
        }
        // Every number comes up (2000 draws, each number expected at least 125 times).
        for (int n = 1; n <= game.pool; ++n) EXPECT_GT(seen[static_cast<std::size_t>(n)], 0) << game.pool << ": " << n;
    }
}

TEST(FairDraw, DrawsEverySubsetEquallyOften) {
    // Three of 1..6 has 20 subsets; 200,000 draws expect 10,000 of each. With a fixed seed the
    // outcome is fixed; a skewed draw (say one subset 5% too often) would give X² near 50.
    FairDraw fair(6, 3, 2024);
    std::map<std::vector<std::uint8_t>, int> counts;
    for (int t = 0; t < 200000; ++t) {
        const std::span<const std::uint8_t> draw = fair.Next();
        // Draws are ascending, so a subset has one key whatever order its numbers were picked in.
        ++counts[std::vector<std::uint8_t>(draw.begin(), draw.end())];
    }
    // A subset never drawn has no entry and would drop out of the sum below instead of adding its
    // 10,000.
    ASSERT_EQ(counts.size(), 20U);
    double x2 = 0;
    for (const auto& [subset, count] : counts) x2 += (count - 10000.0) * (count - 10000.0) / 10000.0;
    // Twenty counts with a fixed total leave 19 degrees of freedom.
    EXPECT_GT(ChiSquareSurvival(x2, 19), 0.001) << x2;
}

std::vector<std::vector<std::uint8_t>> Draws(std::uint64_t seed, int count) {
    FairDraw fair(53, 6, seed);
    std::vector<std::vector<std::uint8_t>> draws;
    for (int t = 0; t < count; ++t) {
        // A span owns nothing, so the numbers are copied out before the next draw.
        const std::span<const std::uint8_t> draw = fair.Next();
        draws.emplace_back(draw.begin(), draw.end());
    }
    return draws;
}

TEST(FairDraw, TheSameSeedDrawsTheSameNumbers) {
    const auto first = Draws(kSimulationSeed, 100);
    EXPECT_EQ(Draws(kSimulationSeed, 100), first);
    const auto other = Draws(kSimulationSeed + 1, 100);
    int differ = 0;
    for (std::size_t t = 0; t < first.size(); ++t) differ += other[t] != first[t] ? 1 : 0;
    EXPECT_GT(differ, 95);
}

TEST(FairDraw, BothWaysOfFindingAChosenNumberGiveTheSameDraws) {
    // The three share a seed and advance one draw per round, so they must also use up the same
    // random words or later rounds would differ.
    FairDraw bySet(53, 6, 11);
    FairDraw byComparison(53, 6, 11);
    FairDraw ascending(53, 6, 11);
    for (int t = 0; t < 10000; ++t) {
        std::array<std::uint32_t, 6> fromSet{};
        std::array<std::uint32_t, 6> fromComparison{};
        const std::uint64_t set = bySet.NextInSmallPool<6>(fromSet);
        byComparison.Next<6>(fromComparison);
        // Compared before the sort below, so the order of picking must agree as well.
        ASSERT_EQ(fromSet, fromComparison);
        std::uint64_t fromNumbers = 0;
        for (const std::uint32_t n : fromSet) fromNumbers |= std::uint64_t{1} << n;
        ASSERT_EQ(fromNumbers, set);
        // A number picked twice would set one bit only and leave fewer than 6.
        ASSERT_EQ(std::popcount(set), 6);
        std::sort(fromSet.begin(), fromSet.end());
        const std::span<const std::uint8_t> sorted = ascending.Next();
        ASSERT_TRUE(std::equal(sorted.begin(), sorted.end(), fromSet.begin()));
    }
}

}  // namespace
}  // namespace evidence
