#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "evidence/History.h"

namespace evidence {

// The shape of a draw, beside its exact law under a fair draw: every k-subset of 1..N counted
// by a dynamic program over the numbers 1..N (how many subsets of j of the numbers so far have
// each value), never by simulation.
enum class ShapeMeasure { kSum, kOdd, kLow, kConsecutive };
inline constexpr std::array<ShapeMeasure, 4> kShapeMeasures{ShapeMeasure::kSum, ShapeMeasure::kOdd,
                                                            ShapeMeasure::kLow, ShapeMeasure::kConsecutive};
std::string_view ShapeMeasureName(ShapeMeasure measure);  // "sum", "odd", "low", "consecutive"

// The measure of one draw of k ascending numbers: the sum; how many are odd; how many are at
// most ⌊N/2⌋; how many pairs n, n+1 it holds.
int ShapeOf(const std::vector<std::uint8_t>& draw, int pool, ShapeMeasure measure);

// Every possible value, from `lowest` up, with the number of k-subsets of 1..N that have it:
// sum 1+2+…+k .. (N−k+1)+…+N; odd and low 0..k; consecutive 0..k−1.
struct ShapeLaw {
    int lowest = 0;
    std::vector<std::uint64_t> subsets;  // subsets[v − lowest]
};
ShapeLaw ComputeShapeLaw(int pool, int picks, ShapeMeasure measure);

// One row per measure and possible value, the measures in kShapeMeasures order and the values
// increasing: the draws with that value and D·subsets/C(N, k).
struct ShapeRow {
    std::string_view measure;
    int value = 0;
    int drawn = 0;
    double expected = 0;
};
std::vector<ShapeRow> ComputeShape(const History& history);

}  // namespace evidence
