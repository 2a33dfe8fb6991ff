/*
 * Judges figures against their goals and prints them as CSV or as a table of fixed columns. Both
 * printers and the count of misses take the verdict from Holds, so they agree on what a miss is. A
 * floor, ratio or goal that is absent leaves its cell empty instead of showing a zero.
 */
#include "bench/Figures.h"

#include <cstdio>

namespace bench {

// A floor of zero or less gives no ratio, which keeps the division finite.
std::optional<double> Figure::Ratio() const {
    if (!floor || *floor <= 0) return std::nullopt;
    return measured / *floor;
}

// The goal bounds the ratio where there is a floor, else the measured value itself: 12 over a
// floor of 4 just holds a goal of 3. A floor that gives no ratio makes a figure with a goal miss.
bool Figure::Holds() const {
    if (!goal) return true;
    if (!floor) return measured <= *goal;
    const std::optional<double> ratio = Ratio();
    return ratio && *ratio <= *goal;
}

namespace {

std::string Number(double value, const char* format) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string Optional(const std::optional<double>& value, const char* format) {
    return value ? Number(*value, format) : std::string();
}

}  // namespace

void PrintCsv(std::ostream& out, const std::vector<Figure>& figures, bool header) {
    if (header) out << "figure,measured,floor,ratio,goal,holds\n";
    for (const Figure& f : figures) {
        out << f.name << ',' << Number(f.measured, "%.1f") << ',' << Optional(f.floor, "%.1f") << ','
            << Optional(f.Ratio(), "%.2f") << ',' << Optional(f.goal, "%g") << ','
            << (f.goal ? (f.Holds() ? "yes" : "no") : "") << '\n';
    }
}

void PrintTable(std::ostream& out, const std::vector<Figure>& figures) {
    char line[256];
    std::snprintf(line, sizeof line, "%-44s %12s %12s %-14s %7s  %s\n", "figure", "measured", "floor", "(of)", "ratio",
                  "goal");
    out << line;
    for (const Figure& f : figures) {
        const std::optional<double> ratio = f.Ratio();
        std::string verdict;
        if (f.goal) {
            // A goal of 5 starts "<= 5x: " with a floor, "<= 5 us: " without.
            verdict = "<= " + Number(*f.goal, "%g") + (f.floor ? "x" : " " + f.unit) + ": " +
                      (f.Holds() ? "holds" : "MISSES");
        }
        std::snprintf(line, sizeof line, "%-44s %9.1f %-2s %9s %-2s %-14s %7s  %s\n", f.name.c_str(), f.measured,
                      f.unit.c_str(), Optional(f.floor, "%.1f").c_str(), f.floor ? f.unit.c_str() : "",
                      f.floorName.c_str(), ratio ? Number(*ratio, "%.2fx").c_str() : "", verdict.c_str());
        out << line;
    }
}

int Misses(const std::vector<Figure>& figures) {
    int misses = 0;
    for (const Figure& f : figures) misses += f.Holds() ? 0 : 1;
    return misses;
}

}  // namespace bench
