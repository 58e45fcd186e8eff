#pragma once

#include <array>
#include <vector>

namespace hb {

// The quantile q of Student's t distribution with df degrees of freedom
// (Boost.Math's students_t; df may be fractional).
double studentTQuantile(double q, double df);

// A one-sample t test of mean zero with its two-sided 95% interval.
struct TTest {
    int n = 0;
    double mean = 0;
    double sd = 0;
    double t = 0; // 0 when sd is 0 and the mean is 0
    double p = 1; // two-sided
    double low = 0; // 95% interval
    double high = 0;
};
// Needs at least two values; fewer give n and the mean only, p = 1.
TTest oneSampleT(const std::vector<double> &values);

// The two-sided p of Wilcoxon's signed-rank test of a zero median. Zeros are
// dropped; tied magnitudes share their mean rank. Exact (conditional on the
// ties) up to 60 values, the normal approximation with tie and continuity
// corrections above.
double signedRankP(const std::vector<double> &values);

// Holm's step-down adjustment of the three lanes' p values (valid for
// dependent tests, which the lanes' contrasts are).
std::array<double, 3> holm(const std::array<double, 3> &p);

// P(X >= k) for X binomial(n, 1/3): how unusual k of n no-finishes in one lane are.
double binomialUpperTailThird(int k, int n);

} // namespace hb
