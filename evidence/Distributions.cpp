/*
 * Computes tail probabilities, point probabilities and multiple-test corrections as functions that
 * keep no state between calls. The chi-square tail reduces to the incomplete gamma function, which
 * picks one of two expansions by where x lies relative to a. Binomial p-values build the whole law
 * once, then answer each count by binary search in its sorted probabilities. The two corrections
 * walk the p-values in sorted order with a running minimum or maximum and write each result back
 * at its original index.
 */
#include "evidence/Distributions.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <numeric>

namespace evidence {

namespace {

constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
constexpr int kMaxIterations = 100000;

// e^−x·x^a / Γ(a), the factor both expansions share.
double GammaPrefactor(double a, double x) { return std::exp(a * std::log(x) - x - std::lgamma(a)); }

// P(a, x) by the series e^−x·x^a/Γ(a+1)·Σ x^n/((a+1)…(a+n)).
double LowerBySeries(double a, double x) {
    // The n = 0 term carries the 1/a that turns the Γ(a) of the shared prefactor into the Γ(a+1)
    // of the series.
    double term = 1.0 / a;
    double sum = term;
    for (int n = 1; n < kMaxIterations; ++n) {
        term *= x / (a + n);
        sum += term;
        // All terms are positive, and for x < a + 1 the ratio x / (a + n) is below 1 from the
        // first step, so the terms only shrink.
        if (term < sum * kEpsilon) break;
    }
    return sum * GammaPrefactor(a, x);
}

// Q(a, x) by the continued fraction 1/(x+1−a− 1·(1−a)/(x+3−a− 2·(2−a)/(x+5−a− …))).
double UpperByContinuedFraction(double a, double x) {
    // Replaces a denominator that comes too close to zero, because the loop divides by both c and
    // d.
    constexpr double tiny = 1e-300;
    double b = x + 1.0 - a;
    // Starting c this large makes an / c vanish in the first step, which leaves c = b.
    double c = 1.0 / tiny;
    double d = 1.0 / b;
    double h = d;
    for (int i = 1; i < kMaxIterations; ++i) {
        const double an = -i * (i - a);
        b += 2.0;
        d = an * d + b;
        if (std::fabs(d) < tiny) d = tiny;
        c = b + an / c;
        if (std::fabs(c) < tiny) c = tiny;
        d = 1.0 / d;
        const double step = d * c;
        h *= step;
        // c·d is the ratio of two successive approximations, so a ratio of 1 means h has settled.
        if (std::fabs(step - 1.0) < kEpsilon) break;
    }
    return h * GammaPrefactor(a, x);
}

// The indices that put p in ascending order (equal values keep their order).
std::vector<std::size_t> AscendingOrder(const std::vector<double>& p) {
    std::vector<std::size_t> order(p.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&p](std::size_t a, std::size_t b) { return p[a] < p[b]; });
    return order;
}

// Every P(X = j), j = 0..n.
std::vector<double> BinomialLaw(int n, double p) {
    std::vector<double> law(static_cast<std::size_t>(n) + 1);
    for (int j = 0; j <= n; ++j) law[static_cast<std::size_t>(j)] = BinomialPmf(n, p, j);
    return law;
}

constexpr double kEqualWithin = 1.0 + 1e-7;

}  // namespace

double RegularizedUpperGamma(double a, double x) {
    assert(a > 0);
    // Zero must not reach the log(x) of the prefactor. The negated test also sends NaN here.
    if (!(x > 0)) return 1.0;
    if (x < a + 1.0) return std::clamp(1.0 - LowerBySeries(a, x), 0.0, 1.0);
    return std::clamp(UpperByContinuedFraction(a, x), 0.0, 1.0);
}

double ChiSquareSurvival(double x, double df) { return RegularizedUpperGamma(df / 2.0, x / 2.0); }

double Choose(int n, int r) {
    if (r < 0 || r > n) return 0.0;
    r = std::min(r, n - r);
    double result = 1.0;
    // After step i the result is C(n − r + i, i), a whole number, so multiplying before dividing
    // leaves no fraction: C(5, 2) goes 4, then 4·5/2 = 10.
    for (int i = 1; i <= r; ++i) result = result * (n - r + i) / i;
    return std::round(result);
}

double BinomialPmf(int n, double p, int c) {
    if (c < 0 || c > n) return 0.0;
    // At p = 0 or p = 1 a logarithm below would be infinite, and multiplied by a zero count it
    // would give NaN.
    if (p <= 0.0) return c == 0 ? 1.0 : 0.0;
    if (p >= 1.0) return c == n ? 1.0 : 0.0;
    const double logPmf = std::lgamma(n + 1.0) - std::lgamma(c + 1.0) - std::lgamma(n - c + 1.0) + c * std::log(p) +
                          (n - c) * std::log1p(-p);
    return std::exp(logPmf);
}

double BinomialTwoSidedP(int n, double p, int c) { return BinomialTwoSidedP(n, p, std::vector<int>{c}).front(); }

std::vector<double> BinomialTwoSidedP(int n, double p, const std::vector<int>& counts) {
    const std::vector<double> law = BinomialLaw(n, p);
    // Sorted ascending, so that a prefix sum adds the smallest first and stays accurate.
    std::vector<double> sorted = law;
    std::sort(sorted.begin(), sorted.end());
    std::vector<double> prefix(sorted.size() + 1, 0.0);
    for (std::size_t i = 0; i < sorted.size(); ++i) prefix[i + 1] = prefix[i] + sorted[i];

    std::vector<double> result;
    result.reserve(counts.size());
    for (const int c : counts) {
        assert(c >= 0 && c <= n);
        // For n = 2 and p = 0.5 the sorted law is 0.25, 0.25, 0.5. Count 0 has a limit just above
        // 0.25, so two entries are included and its p-value is 0.5; count 1 includes all three and
        // gets 1.
        const double limit = law[static_cast<std::size_t>(c)] * kEqualWithin;
        const std::size_t included =
            static_cast<std::size_t>(std::upper_bound(sorted.begin(), sorted.end(), limit) - sorted.begin());
        result.push_back(std::min(1.0, prefix[included]));
    }
    return result;
}

double HypergeometricPmf(int population, int marked, int drawn, int x) {
    assert(marked <= population && drawn <= population);
    return Choose(marked, x) * Choose(population - marked, drawn - x) / Choose(population, drawn);
}

// erfc keeps its precision far out in the tail, where 1 − erf would round to 0.
double NormalTwoSidedP(double z) { return std::erfc(std::fabs(z) / std::sqrt(2.0)); }

std::vector<double> BenjaminiHochberg(const std::vector<double>& p) {
    const std::vector<std::size_t> order = AscendingOrder(p);
    const double m = static_cast<double>(p.size());
    std::vector<double> q(p.size());
    double smallestAbove = 1.0;
    for (std::size_t rank = p.size(); rank >= 1; --rank) {
        const std::size_t i = order[rank - 1];
        // With p = {0.01, 0.04, 0.03} the ranks from 3 down give 0.04, then 0.045 lowered to 0.04,
        // then 0.03, so q = {0.03, 0.04, 0.04}.
        smallestAbove = std::min(smallestAbove, m * p[i] / static_cast<double>(rank));
        q[i] = smallestAbove;
    }
    return q;
}

std::vector<double> HolmAdjusted(const std::vector<double>& p) {
    const std::vector<std::size_t> order = AscendingOrder(p);
    const double m = static_cast<double>(p.size());
    std::vector<double> adjusted(p.size());
    double largestBelow = 0.0;
    for (std::size_t rank = 1; rank <= p.size(); ++rank) {
        const std::size_t i = order[rank - 1];
        // The running maximum keeps the adjusted values in the order of the p-values: {0.01, 0.04,
        // 0.03} gives 0.03, then 0.06, then 0.04 raised to 0.06.
        largestBelow = std::max(largestBelow, std::min(1.0, (m - static_cast<double>(rank) + 1.0) * p[i]));
        adjusted[i] = largestBelow;
    }
    return adjusted;
}

}  // namespace evidence
