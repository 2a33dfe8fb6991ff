#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <span>

#include "evidence/History.h"

namespace evidence {

// The seed of every simulation of fair histories: the eight bytes of "Sortilex" in ASCII, read
// as one big-endian number. A fixed seed makes every simulated p-value the same on every run
// and every machine.
inline constexpr std::uint64_t kSimulationSeed = 0x536F7274696C6578;

// SplitMix64 (Steele, Lea and Flood, 2014): spreads one 64-bit seed over the generator's state.
std::uint64_t SplitMix64(std::uint64_t& state);

// xoshiro256** (Blackman and Vigna, 2018): a small, fast generator of 64-bit numbers with a
// period of 2^256 − 1, its four words of state filled by SplitMix64 from the seed.
class Xoshiro256StarStar {
public:
    explicit Xoshiro256StarStar(std::uint64_t seed);
    // The state given word for word (it must not be all zero).
    explicit Xoshiro256StarStar(const std::array<std::uint64_t, 4>& state) : state_(state) {}

    std::uint64_t Next() {
        const std::uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
        const std::uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = RotateLeft(state_[3], 45);
        return result;
    }

private:
    static std::uint64_t RotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::array<std::uint64_t, 4> state_;
};

// A fair draw of `picks` distinct numbers of 1..pool, every subset equally likely.
//
// The method is Floyd's sampling (Bentley and Floyd, "A sample of brilliance", 1987): for j =
// pool−picks+1 .. pool, take t uniform in 1..j and choose t, or j when t is chosen already. Its
// `picks` uniform integers come from ONE 64-bit random number x: with B the product of the
// ranges, floor(x·B / 2^64) written in mixed radix gives them, one 128-bit multiplication each
// (Brackett-Rozinsky and Lemire's batched ranged integers), and x is drawn again when the low
// 64 bits of x·B fall below 2^64 mod B (Lemire's rejection), which makes every integer exactly
// uniform. For six of 53 that happens about once in 10^9 draws. A draw touches no memory and
// its numbers steer no branch: "chosen already" is one bit of a 64-bit word for pools up to 63
// (NextInSmallPool), else a comparison with each number chosen before (Next); both give the same
// draws from the same seed.
class FairDraw {
public:
    FairDraw(int pool, int picks, std::uint64_t seed);

    // The next draw's numbers in the order they were chosen (not ascending); K must be picks.
    template <int K>
    void Next(std::array<std::uint32_t, K>& numbers) {
        Uniforms<K>(numbers);
        for (std::size_t i = 1; i < K; ++i) {
            bool chosen = false;
            for (std::size_t m = 0; m < i; ++m) chosen |= numbers[m] == numbers[i];
            numbers[i] = chosen ? static_cast<std::uint32_t>(firstRange_ + i) : numbers[i];
        }
    }
    // The same draw for a pool up to 63, and the set of its numbers (bit n for number n).
    template <int K>
    std::uint64_t NextInSmallPool(std::array<std::uint32_t, K>& numbers) {
        assert(K == picks_ && pool_ <= 63);
        for (;;) {
            std::uint64_t x = random_.Next();
            std::uint64_t set = 0;
            for (std::size_t i = 0; i < K; ++i) {
                const std::uint64_t j = firstRange_ + i;
                const Wide product = static_cast<Wide>(x) * j;
                const auto t = static_cast<std::uint32_t>(product >> 64) + 1;
                x = static_cast<std::uint64_t>(product);
                const std::uint32_t chosen = ((set >> t) & 1) != 0 ? static_cast<std::uint32_t>(j) : t;
                numbers[i] = chosen;
                set |= std::uint64_t{1} << chosen;
            }
            if (x >= rejectBelow_) return set;
        }
    }

    // The next draw, ascending; valid until the next call.
    std::span<const std::uint8_t> Next();

private:
    // numbers[i] uniform in 1..firstRange_ + i.
    template <int K>
    void Uniforms(std::array<std::uint32_t, K>& numbers) {
        assert(K == picks_);
        for (;;) {
            std::uint64_t x = random_.Next();
            for (std::size_t i = 0; i < K; ++i) {
                const Wide product = static_cast<Wide>(x) * (firstRange_ + i);
                numbers[i] = static_cast<std::uint32_t>(product >> 64) + 1;
                x = static_cast<std::uint64_t>(product);
            }
            if (x >= rejectBelow_) return;
        }
    }
    template <int K>
    void NextInto(std::array<std::uint8_t, kMaxPicks>& ascending);

    __extension__ typedef unsigned __int128 Wide;
    Xoshiro256StarStar random_;
    [[maybe_unused]] int pool_;  // read only by the assert above
    int picks_;
    std::uint64_t firstRange_;   // pool − picks + 1 (not an int, which the numbers written could alias)
    std::uint64_t rejectBelow_;  // 2^64 mod B
    std::array<std::uint8_t, kMaxPicks> numbers_{};
};

}  // namespace evidence
