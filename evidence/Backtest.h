#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "evidence/History.h"

namespace evidence {

// Do the ratings predict anything? Each rating picks k numbers from the draws before draw t
// only; the backtest counts how many of them draw t holds, for every t with 208·d draws before
// it (d draws a week: four years).
enum class Rating { kOverdue, kHot, kCold, kAbsent };
inline constexpr std::array<Rating, 4> kRatings{Rating::kOverdue, Rating::kHot, Rating::kCold, Rating::kAbsent};
std::string_view RatingName(Rating rating);  // "overdue", "hot", "cold", "absent"

// The 'OVERDUE' chart's segments over the 208·d draws before t, oldest first: segment s is the
// older half of look-back period s (4 years, 2 years, 1 year, 6 months, 3 months of d draws a
// week), the last segment the whole 3 months; s weighs s times and its count is divided by half
// of the period's draws rounded down. For d = 1: 104, 52, 26, 13 and 13 draws, divisors 104, 52,
// 26, 13 and 6.
struct OverdueSegment {
    int first = 0;  // draws from the start of the 208·d
    int length = 0;
    int divisor = 0;
    int weight = 0;
};
std::array<OverdueSegment, 5> OverdueSegments(int drawsPerWeek);
int OverdueSpan(int drawsPerWeek);  // 208·d
int HotSpan(int drawsPerWeek);      // 52·d

// The chart's score of every number (index 1..N) from the 208·d draws before t, before its
// shift to a smallest score of 0: Σ over the segments of weight·(k/N − count/divisor).
std::vector<double> OverdueScores(const History& history, std::size_t t);
// The same order in exact integers: Σ weight·count·(L/divisor), L the least common multiple of
// the divisors. A higher score is a smaller weight; equal weights are equal scores.
std::vector<std::int64_t> OverdueWeights(const History& history, std::size_t t);

// The k numbers, ascending, that a rating picks before draw t (t >= 208·d); ties go to the
// lower number:
// - overdue: the k highest 'OVERDUE' scores;
// - hot: the k drawn most often in the 52·d draws before t;
// - cold: the k drawn least often in those draws;
// - absent: the k absent longest (Absences over the first t draws).
std::vector<int> RatingPicks(const History& history, std::size_t t, Rating rating);

// One row per rating, in kRatings order. T draws tested; mean matches over them; chance_mean
// k·k/N; the 95% interval mean ± 1.96·s/√T with s the sample standard deviation (NaN when
// T < 2); the two-sided p-value of z = (mean − chance)/(σ/√T), σ² the hypergeometric variance
// k·(k/N)·((N−k)/N)·((N−k)/(N−1)); the tested draws with 3 or more matches and what chance
// gives, T·P(X >= 3). With T = 0 the mean, interval and p-value are NaN.
struct BacktestRow {
    std::string_view rating;
    int drawsTested = 0;
    double meanMatches = 0;
    double chanceMean = 0;
    double ciLow = 0;
    double ciHigh = 0;
    double pValue = 1;
    int threeOrMore = 0;
    double threeOrMoreChance = 0;
};
std::array<BacktestRow, 4> ComputeBacktest(const History& history);

}  // namespace evidence
