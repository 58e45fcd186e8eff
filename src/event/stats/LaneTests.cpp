/*
 * The small-sample tests behind the lane report, with the distributions taken from Boost.Math.
 * oneSampleT and signedRankP each ask whether one lane's contrasts centre on zero, the first from
 * their mean and spread, the second from their ranks and signs. holm then corrects three such p
 * values together, and binomialUpperTailThird judges no-finish counts. The functions share no
 * state, and input too small to test gives p = 1.
 */
#include "event/stats/LaneTests.h"

#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace hb {

namespace {

// Contrasts come from times in hundredths: closer than this is the same value.
constexpr double Same = 1e-9;
// With 60 values the doubled ranks add up to 60 * 61 = 3660, which keeps the exact table small.
constexpr int ExactUpTo = 60;

} // namespace

double studentTQuantile(double q, double df)
{
    return boost::math::quantile(boost::math::students_t_distribution<double>(df), q);
}

TTest oneSampleT(const std::vector<double> &values)
{
    TTest r;
    r.n = int(values.size());
    if (r.n == 0)
        return r;
    r.mean = std::accumulate(values.begin(), values.end(), 0.0) / r.n;
    // Below two values there is no spread, so the interval stays closed on the mean.
    r.low = r.high = r.mean;
    if (r.n < 2)
        return r;
    double ss = 0;
    for (double v : values)
        ss += (v - r.mean) * (v - r.mean);
    r.sd = std::sqrt(ss / (r.n - 1));
    const double se = r.sd / std::sqrt(double(r.n));
    const double df = r.n - 1;
    // 0.975 leaves 2.5% in each tail; five values have 4 degrees of freedom and a factor of about
    // 2.78.
    const double half = studentTQuantile(0.975, df) * se;
    r.low = r.mean - half;
    r.high = r.mean + half;
    if (se < Same) {
        // Every car the same: no spread to weigh the mean against.
        r.t = 0;
        r.p = std::abs(r.mean) < Same ? 1.0 : 0.0;
        return r;
    }
    r.t = r.mean / se;
    // The complement gives the upper tail directly; 1 - cdf would lose the digits of a very small
    // p.
    r.p = 2
        * boost::math::cdf(
            boost::math::complement(boost::math::students_t_distribution<double>(df), std::abs(r.t)));
    return r;
}

double signedRankP(const std::vector<double> &values)
{
    std::vector<double> v;
    for (double x : values) {
        if (std::abs(x) >= Same)
            v.push_back(x);
    }
    const int n = int(v.size());
    if (n == 0)
        return 1.0;
    std::sort(v.begin(), v.end(), [](double a, double b) { return std::abs(a) < std::abs(b); });
    // Doubled mean ranks are whole numbers, so the exact distribution is a sum over integers.
    std::vector<int> rank2(static_cast<size_t>(n));
    double tieTerm = 0;
    for (int i = 0; i < n;) {
        int j = i;
        // Compared with the first of the group, not the neighbour, so a chain of tiny steps cannot
        // stretch a tie.
        while (j + 1 < n && std::abs(std::abs(v[size_t(j + 1)]) - std::abs(v[size_t(i)])) < Same)
            ++j;
        // A tie over ranks 1 and 2 gives 1 + 2 = 3, standing for a rank of 1.5 each.
        const int r2 = (i + 1) + (j + 1); // twice the mean of ranks i+1..j+1
        for (int k = i; k <= j; ++k)
            rank2[size_t(k)] = r2;
        const double t = j - i + 1;
        tieTerm += t * t * t - t;
        i = j + 1;
    }
    long long w2 = 0;
    long long total2 = 0;
    for (int i = 0; i < n; ++i) {
        total2 += rank2[size_t(i)];
        if (v[size_t(i)] > 0)
            w2 += rank2[size_t(i)];
    }
    if (n <= ExactUpTo) {
        // prob[s] is the chance that the doubled ranks of the positive values add up to s when
        // each sign is a fair coin toss.
        std::vector<double> prob(static_cast<size_t>(total2 + 1), 0.0);
        prob[0] = 1.0;
        long long reach = 0;
        for (int i = 0; i < n; ++i) {
            const int r = rank2[size_t(i)];
            reach += r;
            // Runs downwards so that prob[s - r] is still the value from before this rank was
            // added.
            for (long long s = reach; s >= 0; --s)
                prob[size_t(s)] = 0.5 * prob[size_t(s)] + (s >= r ? 0.5 * prob[size_t(s - r)] : 0.0);
        }
        double lower = 0;
        double upper = 0;
        for (long long s = 0; s <= total2; ++s) {
            if (s <= w2)
                lower += prob[size_t(s)];
            if (s >= w2)
                upper += prob[size_t(s)];
        }
        // Both tails include w2 itself, so doubling can pass 1 and is capped. Three untied
        // positive values give an upper tail of 1/8 and p = 0.25.
        return std::min(1.0, 2 * std::min(lower, upper));
    }
    const double w = w2 / 2.0;
    const double mean = n * (n + 1) / 4.0;
    const double var = n * (n + 1) * (2.0 * n + 1) / 24.0 - tieTerm / 48.0;
    if (var <= 0)
        return 1.0;
    // The half step is the continuity correction, held at 0 so that a sum next to the mean does
    // not give a negative z.
    const double z = std::max(0.0, std::abs(w - mean) - 0.5) / std::sqrt(var);
    return std::min(
        1.0, 2 * boost::math::cdf(boost::math::complement(boost::math::normal_distribution<double>(), z)));
}

std::array<double, 3> holm(const std::array<double, 3> &p)
{
    std::array<int, 3> order { 0, 1, 2 };
    std::sort(order.begin(), order.end(), [&](int a, int b) { return p[size_t(a)] < p[size_t(b)]; });
    std::array<double, 3> adjusted {};
    double running = 0;
    for (int i = 0; i < 3; ++i) {
        const int lane = order[size_t(i)];
        // The smallest p is multiplied by 3, the next by 2, the last by 1, and none may fall below
        // the one before: 0.01, 0.04, 0.03 become 0.03, 0.06, 0.06.
        running = std::max(running, std::min(1.0, (3 - i) * p[size_t(lane)]));
        adjusted[size_t(lane)] = running;
    }
    return adjusted;
}

double binomialUpperTailThird(int k, int n)
{
    if (k <= 0 || n <= 0)
        return 1.0;
    if (k > n)
        return 0.0;
    const boost::math::binomial_distribution<double> b(n, 1.0 / 3.0);
    // The complement is P(X > k - 1), which for whole numbers is P(X >= k).
    return boost::math::cdf(boost::math::complement(b, double(k - 1)));
}

} // namespace hb
