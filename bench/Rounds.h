#pragma once

#include <functional>
#include <string>
#include <vector>

namespace bench {

// Side-by-side timing: every run of a set is timed in turn, round after round, so that what
// the machine does meanwhile falls on all of them alike; each run's figure is the median of its
// rounds.
struct Timed {
    std::string name;
    std::function<void()> once{};        // one iteration
    std::function<double()> measured{};  // instead: one iteration that says how long it took, in seconds
};

struct RoundsOptions {
    int rounds = 9;
    double sampleSeconds = 0.002;  // each sample repeats its run for at least this long
    bool wall = false;             // wall time instead of this thread's CPU time
    bool warm = true;              // each run once before the rounds (a smoke run leaves it out)
};

// Each run's median time of one iteration, in microseconds, and the samples it is the median of.
struct Median {
    double micros = 0;
    std::vector<double> samples;
};

// Times the runs in turn, round after round; the result is in the order of runs.
std::vector<Median> TimeInRounds(const std::vector<Timed>& runs, const RoundsOptions& options);

// Keeps the compiler from dropping what wrote to memory.
inline void Touch(const void* written) { asm volatile("" : : "r"(written) : "memory"); }

}  // namespace bench
