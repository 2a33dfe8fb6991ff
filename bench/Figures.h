#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace bench {

// One figure of the benchmark: what was measured beside the floor it is held to, both measured
// in the same run. Times are in microseconds; a memory figure is in kilobytes.
struct Figure {
    std::string name;                // paint:VIEW:DRAWS, start:..., command:..., memory:...
    double measured = 0;
    std::optional<double> floor;     // none: shown for information
    std::optional<double> goal;      // the most measured / floor may be; without a floor, the most
                                     // measured may be (a time); none: no goal
    std::string floorName;           // what the floor is (memset, bare process, ...)
    std::string unit = "us";

    std::optional<double> Ratio() const;
    // True when there is no goal.
    bool Holds() const;
};

// The figures as CSV, a header and one row each: figure,measured,floor,ratio,goal,holds.
void PrintCsv(std::ostream& out, const std::vector<Figure>& figures, bool header);
// The figures as a table for a person.
void PrintTable(std::ostream& out, const std::vector<Figure>& figures);
// How many figures miss their goal.
int Misses(const std::vector<Figure>& figures);

}  // namespace bench
