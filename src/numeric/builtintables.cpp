// Built-in values of the statistical tables, computed in code at first use.
//
//  - Normal tail: 1 - Phi(z) = erfc(z / sqrt 2) / 2 (std::erfc keeps full relative accuracy in
//    the far tail, where 1 - NormalCdf would cancel); density phi(z) = exp(-z^2 / 2) / sqrt(2 pi).
//  - Anderson-Darling p-values for normality with estimated mean and variance ("case 3"):
//    R. B. D'Agostino and M. A. Stephens (eds.), Goodness-of-Fit Techniques, Marcel Dekker 1986,
//    table 4.9, as four pieces in the modified statistic A*^2 = A^2 (1 + 0.75/n + 2.25/n^2).
//    The points include the piece boundaries 0.2, 0.34 and 0.6 and lie 0.05 apart from 0.4 to
//    1.0, where p passes the decision levels 0.1, 0.05 and 0.01, and end at 1.035. The test
//    itself takes its p from the formulas (numeric/andersondarling.cpp); the table is the
//    shipped file "a" and what it holds.
//  - Variance ratios: the ratio sigma1^2 / sigma2^2 that an F test with (df, df) degrees of
//    freedom detects with power 0.8 at alpha 0.05 is F(1 - alpha; df, df) * F(0.8; df, df)
//    (one-sided; 1 - alpha/2 two-sided). F quantiles by safeguarded Newton steps on x = f / (1 + f)
//    of the regularized incomplete beta I_x(df/2, df/2), itself by the modified Lentz continued
//    fraction (Numerical Recipes, 3rd ed., 6.4) to a relative 1e-15. Accuracy of the ratios
//    about 1e-12 relative, limited by the cancellation in log B(a, b) at the largest df.
//
// The data generator (data/generators) computes the same values independently in long double
// and writes them to the shipped files.
#include "numeric/tables.h"

#include "numeric/andersondarling.h"
#include "numeric/monotoneroot.h"

#include <cmath>
#include <cstddef>

namespace statrix {

namespace {

constexpr double kSqrt1_2 = 0.70710678118654752440;
constexpr double kInvSqrt2Pi = 0.39894228040143267794;

// Degrees of freedom of the variance ratio table: every df up to 100, then coarser up to 1e6;
// the last column is a sentinel with ratio 1.
std::array<double, kVarianceRatioPoints> VarianceRatioDegrees() {
    std::array<double, kVarianceRatioPoints> df{};
    std::size_t i = 0;
    for (int d = 1; d <= 100; ++d) df[i++] = d;
    const double coarse[] = {120,   140,   160,   180,   200,   250,    300,    350,    400,
                             450,   500,   600,   700,   800,   900,    1000,   1250,   1500,
                             1750,  2000,  2500,  3000,  4000,  5000,   6000,   8000,   10000,
                             12500, 15000, 20000, 30000, 50000, 100000, 200000, 500000, 1e6};
    for (double d : coarse) df[i++] = d;
    df[i++] = 1e7;
    return df;
}

// Continued fraction of I_x(a, b), modified Lentz; converges fast for x < (a + 1) / (a + b + 2).
double BetaContinuedFraction(double a, double b, double x) {
    constexpr double tiny = 1e-300;
    const double qab = a + b, qap = a + 1.0, qam = a - 1.0;
    double c = 1.0;
    double d = 1.0 - qab * x / qap;
    if (std::fabs(d) < tiny) d = tiny;
    d = 1.0 / d;
    double h = d;
    for (int m = 1; m <= 100000; ++m) {
        const int m2 = 2 * m;
        double aa = m * (b - m) * x / ((qam + m2) * (a + m2));
        d = 1.0 + aa * d;
        if (std::fabs(d) < tiny) d = tiny;
        c = 1.0 + aa / c;
        if (std::fabs(c) < tiny) c = tiny;
        d = 1.0 / d;
        h *= d * c;
        aa = -(a + m) * (qab + m) * x / ((a + m2) * (qap + m2));
        d = 1.0 + aa * d;
        if (std::fabs(d) < tiny) d = tiny;
        c = 1.0 + aa / c;
        if (std::fabs(c) < tiny) c = tiny;
        d = 1.0 / d;
        const double del = d * c;
        h *= del;
        if (std::fabs(del - 1.0) < 1e-15) break;
    }
    return h;
}

double RegularizedBeta(double a, double b, double x) {
    if (x <= 0.0) return 0.0;
    if (x >= 1.0) return 1.0;
    const double logFront =
        std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) + a * std::log(x) + b * std::log1p(-x);
    const double front = std::exp(logFront);
    if (x < (a + 1.0) / (a + b + 2.0)) return front * BetaContinuedFraction(a, b, x) / a;
    return 1.0 - front * BetaContinuedFraction(b, a, 1.0 - x) / b;
}

// F quantile with equal degrees of freedom: f with P(F(df, df) <= f) = q. Solved on
// x = f / (1 + f), where P = I_x(a, a) with a = df / 2, by Newton's method kept inside [0, 1];
// the slope is the beta density x^(a-1) (1-x)^(a-1) / B(a, a). A handful of steps replaces the
// 57 halvings a bisection needs, which made these tables the slowest part of starting up.
double EqualDfFQuantile(double df, double q) {
    const double a = df / 2.0;
    const long double logBeta = 2.0L * std::lgamma(static_cast<long double>(a)) -
                                std::lgamma(2.0L * static_cast<long double>(a));
    const long double x = detail::SolveIncreasing(
        [&](long double u) {
            const auto v = static_cast<double>(u);
            const long double logDensity =
                (a - 1.0L) * (std::log(static_cast<long double>(v)) + std::log1p(-u)) - logBeta;
            return detail::NewtonStep{RegularizedBeta(a, a, v) - static_cast<long double>(q),
                                      std::exp(logDensity)};
        },
        0.5L, 1e-17L, 0.0L, 1.0L);
    return static_cast<double>(x / (1.0L - x));
}

} // namespace

StatisticalTableSet BuiltInStatisticalTables() {
    StatisticalTableSet t;

    for (int i = 1; i <= 601; ++i) t.normalTail[0][i] = 0.5 * std::erfc((i - 1) / 100.0 * kSqrt1_2);
    for (int k = 1; k <= kNormalCurvePoints; ++k) {
        const double z = -4.0 + 0.1 * (k - 1);
        t.normalTail[1][k] = kInvSqrt2Pi * std::exp(-0.5 * z * z);
    }

    const double points[kAndersonDarlingPoints] = {0.0,  0.1,  0.2,  0.3,  0.34, 0.4,  0.45,
                                                   0.5,  0.55, 0.6,  0.65, 0.7,  0.75, 0.8,
                                                   0.85, 0.9,  0.95, 1.0,  1.035};
    for (int i = 0; i < kAndersonDarlingPoints; ++i) {
        t.andersonDarling[0][i] = points[i];
        // At 0 no statistic is smaller: p is 1 there.
        t.andersonDarling[1][i] = i == 0 ? 1.0 : AndersonDarlingP(points[i]);
    }

    const auto df = VarianceRatioDegrees();
    for (int i = 0; i < kVarianceRatioPoints; ++i) {
        t.varianceRatio[0][i] = df[i];
        if (i == kVarianceRatioPoints - 1) {
            t.varianceRatio[kOneSidedRatioRow][i] = 1.0;
            t.varianceRatio[kTwoSidedRatioRow][i] = 1.0;
            continue;
        }
        const double power = EqualDfFQuantile(df[i], 0.80);
        t.varianceRatio[kOneSidedRatioRow][i] = EqualDfFQuantile(df[i], 0.95) * power;
        t.varianceRatio[kTwoSidedRatioRow][i] = EqualDfFQuantile(df[i], 0.975) * power;
    }
    return t;
}

} // namespace statrix
