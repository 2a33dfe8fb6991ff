/*
 * Times a set of runs against each other. TimeInRounds first settles how many iterations each run
 * needs per sample, then takes one sample of each run in every round, and reduces the samples to
 * medians last. Counts, runs and medians share one index.
 */
#include "bench/Rounds.h"

#include <time.h>

#include <algorithm>
#include <chrono>

namespace bench {

namespace {

// Only differences between two calls mean anything. Thread CPU time leaves out waiting and the
// work of other threads.
double Now(bool wall) {
    if (wall) return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Takes a copy, so the caller's samples stay in round order. Needs at least one value; 4, 1, 3, 2
// gives 2.5.
double MedianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// How many iterations make one sample last sampleSeconds (at least one), found by doubling.
int Iterations(const Timed& run, const RoundsOptions& options) {
    run.once();  // warm: first touches and caches
    int count = 1;
    while (true) {
        const double start = Now(options.wall);
        for (int i = 0; i < count; ++i) run.once();
        const double took = Now(options.wall) - start;
        if (took >= options.sampleSeconds || count >= (1 << 20)) {
            // Only the cap on count can end the search with a short sample; one under half the
            // target doubles count once more.
            return took >= options.sampleSeconds / 2 ? count : count * 2;
        }
        // Scales straight to the target but at least doubles: 8 iterations in 0.0003 s with a
        // target of 0.002 s give 53. A clock that has not moved cannot be divided by, hence the
        // factor 8.
        count = took <= 0 ? count * 8 : std::max(count * 2, static_cast<int>(count * options.sampleSeconds / took));
    }
}

}  // namespace

std::vector<Median> TimeInRounds(const std::vector<Timed>& runs, const RoundsOptions& options) {
    std::vector<int> iterations;
    for (const Timed& run : runs) {
        // measured wins over once when both are set, and is never repeated within a sample.
        if (run.measured) {
            if (options.warm) run.measured();  // warm: the file cache, the dynamic linker's
            iterations.push_back(1);
        } else if (options.sampleSeconds > 0) {
            iterations.push_back(Iterations(run, options));
        } else {
            if (options.warm) run.once();  // warm: first touches and caches
            iterations.push_back(1);
        }
    }
    std::vector<Median> medians(runs.size());
    for (int round = 0; round < options.rounds; ++round) {
        for (std::size_t i = 0; i < runs.size(); ++i) {
            if (runs[i].measured) {
                medians[i].samples.push_back(runs[i].measured() * 1e6);
                continue;
            }
            const double start = Now(options.wall);
            for (int k = 0; k < iterations[i]; ++k) runs[i].once();
            medians[i].samples.push_back((Now(options.wall) - start) / iterations[i] * 1e6);
        }
    }
    for (Median& median : medians) median.micros = MedianOf(median.samples);
    return medians;
}

}  // namespace bench
