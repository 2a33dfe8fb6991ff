#pragma once

#include <vector>

namespace evidence {

// The probability laws and p-value corrections the tables use, in full double precision.

// The regularized upper incomplete gamma function Q(a, x) = Γ(a, x) / Γ(a), for a > 0: by its
// power series below x = a + 1 (taking 1 − P) and by Legendre's continued fraction above it
// (evaluated with the modified Lentz method). Accurate to about 1e-12 relative for a up to a
// few thousand, enough for chi-square with df up to ~4,000 (the pairs of 90 numbers).
double RegularizedUpperGamma(double a, double x);

// P(X² >= x) for the chi-square law with df degrees of freedom: Q(df/2, x/2).
double ChiSquareSurvival(double x, double df);

// C(n, r) as a double (exact while it stays below 2^53), 0 outside 0 <= r <= n.
double Choose(int n, int r);

// P(X = c) for X binomial with n trials of probability p, computed in log space (lgamma).
double BinomialPmf(int n, double p, int c);

// The exact two-sided binomial p-value of c: the sum of P(X = j) over every j with
// P(X = j) <= P(X = c). Probabilities within a relative 1e-7 of P(X = c) count as equal, so that
// rounding never drops the mirror count of a symmetric law.
double BinomialTwoSidedP(int n, double p, int c);
// The same for many counts of one law, which is computed once.
std::vector<double> BinomialTwoSidedP(int n, double p, const std::vector<int>& counts);

// P(X = x) when `drawn` of `population` are taken without replacement and `marked` of the
// population are marked: C(marked, x)·C(population − marked, drawn − x) / C(population, drawn).
double HypergeometricPmf(int population, int marked, int drawn, int x);

// P(|Z| >= |z|) for Z standard normal.
double NormalTwoSidedP(double z);

// Benjamini–Hochberg q-values, in the order of the p-values given: q of the i-th smallest of
// m p-values is min over j >= i of m·p(j)/j, at most 1.
std::vector<double> BenjaminiHochberg(const std::vector<double>& p);

// Holm's step-down adjusted p-values, in the order given: the i-th smallest of m becomes the
// largest of (m − j + 1)·p(j) over j <= i, at most 1. A test rejects at level α when its
// adjusted p-value is below α; the family-wise error stays at most α, as with Bonferroni, but
// fewer true differences are missed.
std::vector<double> HolmAdjusted(const std::vector<double>& p);

}  // namespace evidence
