/*
 * Collects the runs Google Benchmark reports into one figure per name, then judges them.
 * ReportRuns gathers times in nanoseconds and peaks in kilobytes into figures_; PrintSummary reads
 * them afterwards, so it must come after the runs. It holds them against the floor, a time limit
 * or another figure, and returns how many goals were missed. A comparison whose other side was not
 * run is not counted as a miss.
 */
#include "bench/RatioReporter.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace bench {

namespace {

// Goals, by the start of a figure's name.
struct Goal {
    const char* prefix;
    double maxRatio;     // to the floor (or to the figure against); 0: none
    double maxMillis;    // wall time; 0: none
    const char* against = nullptr;  // the figure the ratio is taken to instead of the floor
};
// The first entry whose prefix fits wins, so a longer prefix must stand before a shorter one that
// it begins with. An entry sets either a ratio or a time and leaves the other at 0.
constexpr Goal kGoals[] = {
    {"Paint/shipped/", 5, 0},
    {"Paint/32767/", 20, 0},
    {"StartUp/", 0, 50},
    {"Evidence/2648Draws6of53", 0, 500},
    {"Import/RecordPdf37Pages", 1.5, 0, "Import/PdftotextLayout37Pages"},
};

const Goal* GoalOf(const std::string& name) {
    for (const Goal& goal : kGoals) {
        if (name.rfind(goal.prefix, 0) == 0) {
            return &goal;
        }
    }
    return nullptr;
}

// 25600 kB. The summary's text spells out "25 MB", so the two must change together.
constexpr double kPeakGoalKilobytes = 25 * 1024;

}  // namespace

// The base class still prints its usual console lines; this only adds the gathering. figures_ is
// kept from call to call, so results may arrive in several batches.
void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // With repetitions, the median stands for the case.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        // Failed runs are dropped, and so are the mean, the deviation and the other aggregates,
        // which would otherwise overwrite the case under the same name.
        if (run.error_occurred || (run.run_type != Run::RT_Iteration && !median)) {
            continue;
        }
        Figure figure;
        figure.name = run.run_name.str();
        // In-process cases by their CPU time, which other work on a busy machine disturbs less;
        // the runs of the real program by their wall time.
        const bool wall = figure.name.find("/manual_time") != std::string::npos;
        // The adjusted times are in the run's own unit, and the multiplier is that unit's count in
        // a second: 2.5 ms becomes 2.5 * 1e9 / 1e3 = 2,500,000 ns.
        figure.nanoseconds = (wall ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime()) *
                             benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                             benchmark::GetTimeUnitMultiplier(run.time_unit);
        if (const auto peak = run.counters.find("peak_kB"); peak != run.counters.end()) {
            figure.peakKilobytes = peak->second.value;
        }
        // Repetitions share a name and are merged into one entry. The median replaces whatever is
        // there, and so does a later run while the entry has no peak (a negative one). Otherwise
        // the first time stays and the larger peak is kept: 9000 and then 9500 kB leave 9500 until
        // a median comes.
        const auto same = std::find_if(figures_.begin(), figures_.end(),
                                       [&](const Figure& f) { return f.name == figure.name; });
        if (same == figures_.end()) {
            figures_.push_back(figure);
        } else if (median || same->peakKilobytes < 0) {
            *same = figure;
        } else {
            same->peakKilobytes = std::max(same->peakKilobytes, figure.peakKilobytes);
        }
    }
}

int RatioReporter::PrintSummary(std::ostream& out) const {
    // Stays 0 when no floor was run, which the code below takes as "no ratio". If several names
    // start with floorName_, the last one counts.
    double floor = 0;
    for (const Figure& figure : figures_) {
        if (figure.name.rfind(floorName_, 0) == 0) {
            floor = figure.nanoseconds;
        }
    }
    int misses = 0;
    char line[256];
    out << "\nEvery figure beside its ratio to the floor (" << floorName_ << "):\n";
    std::snprintf(line, sizeof line, "%-52s %14s %10s  %s\n", "figure", "time", "ratio", "goal");
    out << line;
    for (const Figure& figure : figures_) {
        const double ratio = floor > 0 ? figure.nanoseconds / floor : 0;
        const double millis = figure.nanoseconds / 1e6;
        std::string verdict;
        const Goal* goal = GoalOf(figure.name);
        if (goal != nullptr && goal->against != nullptr) {
            // Judged by another figure instead of the floor, so this works without a floor: 30 ms
            // against 24 ms is 1.25x and holds a goal of 1.5.
            const auto other = std::find_if(figures_.begin(), figures_.end(),
                                            [goal](const Figure& f) { return f.name.rfind(goal->against, 0) == 0; });
            if (other == figures_.end() || other->nanoseconds <= 0) {
                verdict = std::string("(run ") + goal->against + " too to judge)";
            } else {
                const double against = figure.nanoseconds / other->nanoseconds;
                const bool holds = against <= goal->maxRatio;
                char text[128];
                std::snprintf(text, sizeof text, "%.2fx %s, <= %gx: %s", against, goal->against, goal->maxRatio,
                              holds ? "holds" : "MISSES");
                verdict = text;
                misses += holds ? 0 : 1;
            }
        } else if (goal != nullptr && goal->maxRatio > 0 && floor <= 0) {
            // Without a floor the ratio was set to 0 and would meet any goal, so the figure is
            // left unjudged.
            verdict = "(run the floor too to judge)";
        } else if (goal != nullptr) {
            // A ratio goal goes first; a time limit applies only where maxRatio is 0. A start-up
            // of 60 ms misses a limit of 50.
            const bool holds = goal->maxRatio > 0 ? ratio <= goal->maxRatio : millis <= goal->maxMillis;
            char text[64];
            if (goal->maxRatio > 0) {
                std::snprintf(text, sizeof text, "<= %gx floor: %s", goal->maxRatio, holds ? "holds" : "MISSES");
            } else {
                std::snprintf(text, sizeof text, "<= %g ms: %s", goal->maxMillis, holds ? "holds" : "MISSES");
            }
            verdict = text;
            misses += holds ? 0 : 1;
        }
        char ratioText[32] = "-";
        if (floor > 0) std::snprintf(ratioText, sizeof ratioText, "%.1fx", ratio);
        std::snprintf(line, sizeof line, "%-52s %11.3f us %10s  %s\n", figure.name.c_str(), figure.nanoseconds / 1e3,
                      ratioText, verdict.c_str());
        out << line;
        if (figure.peakKilobytes >= 0) {
            // The bound is strict: a peak of exactly 25600 kB misses. This goal applies to each
            // figure with a peak, whether or not its name has an entry in kGoals.
            const bool holds = figure.peakKilobytes < kPeakGoalKilobytes;
            std::snprintf(line, sizeof line, "%-52s %11.1f MB %10s  < 25 MB: %s\n", "  peak resident memory",
                          figure.peakKilobytes / 1024, "", holds ? "holds" : "MISSES");
            out << line;
            misses += holds ? 0 : 1;
        }
    }
    // The time of the first figure whose name starts this way, or 0 when there is none, which
    // switches off the comparisons below that need it.
    const auto wall = [&](const char* name) {
        for (const Figure& figure : figures_) {
            if (figure.name.rfind(name, 0) == 0) return figure.nanoseconds;
        }
        return 0.0;
    };
    const double bare = wall(kBareProcessName);
    const double headless = wall(kHeadlessStartName);
    if (bare > 0 && headless > 0) {
        const double ratio = headless / bare;
        const bool holds = ratio <= kStartUpGoalRatio;
        std::snprintf(line, sizeof line, "\n%s %.3f ms beside %s %.3f ms: %.1fx, <= %gx: %s\n", kHeadlessStartName,
                      headless / 1e6, kBareProcessName, bare / 1e6, ratio, kStartUpGoalRatio, holds ? "holds" : "MISSES");
        out << line;
        misses += holds ? 0 : 1;
    }
    if (headless > 0) {
        for (const Figure& figure : figures_) {
            // These figures are held to the headless start-up rather than the floor, and this
            // verdict adds to any miss already counted for them above.
            if (figure.name.rfind(kReportPrefix, 0) != 0) continue;
            const double ratio = figure.nanoseconds / headless;
            const bool holds = ratio <= kReportGoalRatio;
            // Drops the suffix the library gives manually timed cases; where it is absent, find
            // returns npos and the whole name stays.
            const std::string name = figure.name.substr(0, figure.name.find("/manual_time"));
            std::snprintf(line, sizeof line, "%-40s %8.3f ms beside the headless start-up %.3f ms: %.2fx, <= %gx: %s\n",
                          name.c_str(), figure.nanoseconds / 1e6, headless / 1e6, ratio, kReportGoalRatio,
                          holds ? "holds" : "MISSES");
            out << line;
            misses += holds ? 0 : 1;
        }
    }
    return misses;
}

}  // namespace bench
