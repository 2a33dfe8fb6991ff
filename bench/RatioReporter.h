#pragma once

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

// The program's headless start-up with an empty script is held to a multiple of a bare C++
// process's start-up, both measured in the same run.
inline constexpr const char* kBareProcessName = "StartUp/BareCxxProcess";
inline constexpr const char* kHeadlessStartName = "StartUp/HeadlessEmptyScript";
inline constexpr double kStartUpGoalRatio = 2.5;
// Each sortilex report WHAT is held to a multiple of that headless start-up, in the same run.
inline constexpr const char* kReportPrefix = "Report/";
inline constexpr double kReportGoalRatio = 2.0;

// The console output as usual, and afterwards a table of every figure beside its ratio to the
// floor (one fill of the whole screen) and the goal it is held to, if any. In-process figures
// are CPU time; the runs of the real program are wall time.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal.
    RatioReporter(std::string floorName, bool colour)
        : ConsoleReporter(colour ? OO_ColorTabular : OO_Tabular), floorName_(std::move(floorName)) {}

    void ReportRuns(const std::vector<Run>& runs) override;
    // Prints the table; returns the number of figures that miss their goal.
    int PrintSummary(std::ostream& out) const;

private:
    struct Figure {
        std::string name;
        double nanoseconds = 0;
        double peakKilobytes = -1;
    };
    std::vector<Figure> figures_;
    std::string floorName_;
};

}  // namespace bench
