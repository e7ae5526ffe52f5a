// Special functions and distributions against reference values, closed forms and identities.
//
// Reference tables: mpmath 1.3 at 40 significant digits (loggamma, betainc, gammainc, ncdf and
// findroot on them), rounded to 17 digits; the quantile tables from
// tests/data/distributions_reference.py (120-digit decimal arithmetic, standard library only).
// Closed forms are evaluated in the test in long double. The kernels work in extended precision
// and stop at 1e-17: their measured errors are a few units of 1e-16, and the tolerances of 1e-14
// leave room for the rounding of the double arguments (z²/2, t²) and of long double math
// libraries, while any return of the old 1e-8 stopping rules fails them.
#include "numeric/distributions.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

using namespace statrix;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
const double kPi = std::acos(-1.0);

double RelativeError(double got, double want) {
    return want == 0 ? std::fabs(got) : std::fabs(got - want) / std::fabs(want);
}

// Largest error seen per table, printed so the measured accuracy shows in the test log.
struct MaxError {
    const char* name;
    double value = 0;
    void Add(double e) { value = std::max(value, e); }
    ~MaxError() { std::printf("[accuracy] %s: %.3g\n", name, value); }
};

double NormalDensity(double z) {
    return std::exp(-0.5 * z * z) / std::sqrt(2 * kPi);
}

} // namespace

TEST(LogGamma, MatchesReference) {
    struct Row {
        double x, want;
    };
    const Row rows[] = {
        {1e-300, 690.77552789821368},
        {1e-10, 23.025850929882736},
        {0.1, 2.252712651734206},
        {0.5, 0.57236494292470008},
        {1, 0},
        {1.5, -0.12078223763524522},
        {2, 0},
        {2.5, 0.28468287047291918},
        {3.7, 1.4280723266653879},
        {10, 12.801827480081469},
        {33.3, 82.603723581654947},
        {100, 359.1342053695754},
        {1e4, 82099.717496442376},
        {1e8, 1742068066.1038346},
        {1e15, 33538776394910668},
        {1e300, 6.8977552789821374e+302},
    };
    MaxError err{"LogGamma absolute error (|lnG| < 1e6)"};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.x);
        // Stirling's series in extended precision: the result is the correctly rounded ln Γ or
        // one unit off; near the zeros at 1 and 2 about 1e-18 absolute.
        const double got = LogGamma(r.x);
        EXPECT_NEAR(got, r.want, 1e-17 + 2.3e-16 * std::fabs(r.want));
        if (std::fabs(r.want) < 1e6) err.Add(std::fabs(got - r.want));
    }
    EXPECT_NEAR(LogGamma(0.5), 0.5723649, 1e-7); // ln √π
    // Outside x > 0, and where ln Γ is beyond the double range: no result.
    for (double x : {0.0, -0.0, -1.0, -2.5, -kInf, kInf, kNaN, 1e306})
        EXPECT_TRUE(NoResult(LogGamma(x))) << x;
}

TEST(IncompleteBeta, MatchesReference) {
    struct Row {
        double a, b, x, want;
    };
    const Row rows[] = {
        {0.5, 0.5, 0.3, 0.36901011956554536},
        {2, 3, 0.4, 0.5248},
        {10, 10, 0.5, 0.5},
        {1.5, 50, 0.02, 0.43386101539867145},
        {50, 1.5, 0.98, 0.56613898460132861},
        {0.1, 5, 0.01, 0.76908892078434632},
        {200, 300, 0.4, 0.50242861631993163},
        {5, 0.5, 0.9, 0.31664291502001224},
        {3.5, 2.25, 0.999, 0.99999834918284802},
        {1e-3, 2, 0.5, 0.99980674653694779},
        {30, 40, 0.3, 0.012126160623329718},
        {2, 2, 1e-10, 2.9999999998000003e-20},
        {25, 0.5, 0.2, 4.192027733793485e-19},
    };
    MaxError err{"IncompleteBeta relative error (reference table)"};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.a << ", " << r.b << ", " << r.x);
        const double got = IncompleteBeta(r.a, r.b, r.x);
        EXPECT_LE(RelativeError(got, r.want), 1e-14);
        err.Add(RelativeError(got, r.want));
    }
}

TEST(IncompleteBeta, IntegerShapesMatchBinomialSums) {
    // For integer a, b: I_x(a, b) = P(Binomial(a + b - 1, x) >= a), summed in long double.
    MaxError err{"IncompleteBeta relative error (binomial sums)"};
    for (int a : {1, 2, 3, 7, 20}) {
        for (int b : {1, 2, 5, 12, 30}) {
            for (double x : {0.001, 0.05, 0.3, 0.5, 0.77, 0.99}) {
                const int n = a + b - 1;
                long double sum = 0, choose = 1; // C(n, j)
                for (int j = 0; j <= n; ++j) {
                    if (j >= a)
                        sum += choose * std::pow((long double)x, j) * std::pow(1.0L - x, n - j);
                    choose = choose * (n - j) / (j + 1);
                }
                const double got = IncompleteBeta(a, b, x);
                // Relative, also for tiny tails.
                EXPECT_LE(RelativeError(got, (double)sum), 1e-14)
                    << "a=" << a << " b=" << b << " x=" << x;
                err.Add(RelativeError(got, (double)sum));
            }
        }
    }
}

TEST(IncompleteBeta, EndsAndSymmetry) {
    for (double a : {0.5, 1.0, 3.0, 40.0}) {
        for (double b : {0.5, 2.0, 25.0}) {
            EXPECT_EQ(IncompleteBeta(a, b, 0), 0);
            EXPECT_EQ(IncompleteBeta(a, b, 1), 1);
            EXPECT_EQ(IncompleteBeta(a, b, -0.1), 0);
            EXPECT_EQ(IncompleteBeta(a, b, 1.1), 1);
            for (double x : {0.1, 0.4, 0.85})
                EXPECT_NEAR(IncompleteBeta(a, b, x) + IncompleteBeta(b, a, 1 - x), 1, 1e-15);
        }
    }
}

TEST(IncompleteGamma, MatchesReference) {
    struct Row {
        double a, x, p, q;
    };
    const Row rows[] = {
        {0.5, 0.1, 0.34527915398142295, 0.65472084601857705},
        {3, 2.5, 0.45618688411667047, 0.54381311588332948},
        {10, 5, 0.031828057306204811, 0.96817194269379514},
        {10, 15, 0.93014633930059021, 0.069853660699409764},
        {100, 90, 0.15822098918643016, 0.84177901081356987},
        {0.01, 0.001, 0.93857065252612903, 0.061429347473871014},
        {2.5, 30, 0.99999999998784539, 1.215456977718304e-11},
        {1000, 1100, 0.99894067674607001, 0.0010593232539299773},
        {7.5, 0.5, 2.5356443108232592e-07, 0.99999974643556888},
        {0.5, 200, 1, 5.5072482372124675e-89},
    };
    MaxError err{"IncompleteGamma relative error of P and Q"};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.a << ", " << r.x);
        const double tolerance = 1e-14;
        const double p = IncompleteGammaP(r.a, r.x);
        const double q = static_cast<double>(detail::IncompleteGammaPQ(r.a, r.x).q);
        EXPECT_LE(RelativeError(p, r.p), tolerance);
        EXPECT_LE(RelativeError(q, r.q), tolerance);
        err.Add(std::max(RelativeError(p, r.p), RelativeError(q, r.q)));
    }
    EXPECT_EQ(IncompleteGammaP(2, 0), 0);
    EXPECT_EQ(IncompleteGammaP(2, -1), 0);
    EXPECT_EQ(IncompleteGammaP(2, kInf), 1);
}

TEST(NormalCdf, MatchesReferenceAndSymmetry) {
    struct Row {
        double z, want;
    };
    const Row rows[] = {
        {-37, 5.7255712225245771e-300}, {-20, 2.7536241186062337e-89},
        {-8, 6.2209605742717839e-16},   {-5, 2.8665157187919391e-07},
        {-1.96, 0.024997895148220435},  {-1, 0.15865525393145705},
        {-0.1, 0.46017216272297101},    {0, 0.5},
        {0.5, 0.69146246127401312},     {1, 0.84134474606854293},
        {2, 0.97724986805182079},       {3, 0.9986501019683699},
        {6, 0.9999999990134123},
    };
    MaxError err{"NormalCdf relative error"};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.z);
        // Relative accuracy of the incomplete gamma function, also in the far lower tail, apart
        // from the rounding of z²/2 (2e-16 z², 3e-13 at z = -37).
        EXPECT_LE(RelativeError(NormalCdf(r.z), r.want), 1e-14 + 2.5e-16 * r.z * r.z);
        err.Add(RelativeError(NormalCdf(r.z), r.want));
    }
    EXPECT_EQ(NormalCdf(0), 0.5);
    EXPECT_EQ(NormalCdf(kInf), 1);
    EXPECT_EQ(NormalCdf(-kInf), 0);
    for (double z = 0.05; z < 9; z *= 1.3) EXPECT_NEAR(NormalCdf(z) + NormalCdf(-z), 1, 2e-16);
}

TEST(NormalQuantile, MatchesReference) {
    struct Row {
        double p, want;
    };
    const Row rows[] = {
        {1e-300, -37.047096299361201}, {1e-100, -21.273453560965326}, {1e-20, -9.262340089798407},
        {1e-10, -6.3613409024040566},  {1e-5, -4.2648907939228247},   {0.001, -3.0902323061678136},
        {0.025, -1.9599639845400543},  {0.1, -1.2815515655446004},    {0.3, -0.52440051270804078},
        {0.6, 0.25334710313579978},    {0.95, 1.6448536269514726},    {0.975, 1.9599639845400543},
        {0.999, 3.0902323061678136},
    };
    MaxError err{"NormalQuantile absolute error in z"};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.p);
        // Newton stops on a step below 1e-15 |z|; the relative error of Φ (1e-14 plus the
        // rounding of z²/2) becomes |dz| = error · p / φ(z).
        const double tolerance =
            (1e-14 + 2.5e-16 * r.want * r.want) * r.p / NormalDensity(r.want) + 1e-15;
        const double got = NormalQuantile(r.p);
        EXPECT_NEAR(got, r.want, tolerance);
        err.Add(std::fabs(got - r.want));
    }
    EXPECT_NEAR(NormalQuantile(0.975), 1.959964, 1e-6);
    EXPECT_EQ(NormalQuantile(0.5), 0);
}

TEST(NormalQuantile, RoundTripAndApproximation) {
    // p(q(p)) = p to the accuracy of Φ, from the denormal range to 1 - 1e-15; the rational start
    // stays within its published 4.5e-4.
    std::vector<double> ps = {5e-324, 1e-310, DBL_MIN};
    for (double p = 1e-300; p < 0.5; p *= 37) ps.push_back(p);
    for (double p = 0.5; p < 1; p = 1 - (1 - p) / 7) ps.push_back(p);
    for (double p : ps) {
        SCOPED_TRACE(p);
        const double z = NormalQuantile(p);
        ASSERT_TRUE(std::isfinite(z));
        if (p >= DBL_MIN) {
            EXPECT_LE(RelativeError(NormalCdf(z), p), 1e-14 + 2.5e-16 * z * z);
            EXPECT_NEAR(NormalQuantileApprox(p), z, 4.5e-4);
        }
    }
    EXPECT_NEAR(NormalQuantile(5e-324), -38.47, 0.01);
}

TEST(StudentT, CdfMatchesReferenceAndClosedForms) {
    struct Row {
        int df;
        double t, want;
    };
    const Row rows[] = {
        {3, -2, 0.069662984279421594},  {10, 2.228, 0.97499411409144432},
        {30, 1, 0.83734569228698508},   {100, -3, 0.0017039576716647248},
        {1000, 4, 0.99996599504039563}, {7, -40, 7.951089992425185e-10},
        {4, 0.2, 0.57438149293153884},  {25, -6, 1.4426638294494299e-06},
        {60, 2.5, 0.9924146098825557},
    };
    MaxError err{"StudentTCdf relative error"};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.df << ", " << r.t);
        EXPECT_LE(RelativeError(StudentTCdf(r.df, r.t), r.want), 1e-14);
        err.Add(RelativeError(StudentTCdf(r.df, r.t), r.want));
    }
    // df = 1 is the Cauchy distribution, df = 2 has F(t) = 1/2 + t / (2 √(2 + t²)); the lower
    // tail is compared relatively, the upper one absolutely.
    for (double t : {-1e6, -300.0, -12.7, -3.0, -1.0, -0.2, 0.0, 0.4, 2.0, 9.0, 1e4}) {
        SCOPED_TRACE(t);
        // Lower tails without cancellation: atan(1/|t|) / π and 1 / (r (r + |t|)), r = √(2 + t²).
        const long double pi = std::acos(-1.0L), at = std::fabs((long double)t);
        const long double r = std::sqrt(2.0L + at * at);
        const long double cauchy =
            t <= 0 ? (t == 0 ? 0.5L : std::atan(1 / at) / pi) : 0.5L + std::atan(at) / pi;
        const long double two = t <= 0 ? 1 / (r * (r + at)) : 0.5L + at / (2 * r);
        if (t <= 0) {
            EXPECT_LE(RelativeError(StudentTCdf(1, t), (double)cauchy), 1e-14);
            EXPECT_LE(RelativeError(StudentTCdf(2, t), (double)two), 1e-14);
        } else {
            EXPECT_NEAR(StudentTCdf(1, t), (double)cauchy, 1e-15);
            EXPECT_NEAR(StudentTCdf(2, t), (double)two, 1e-15);
        }
        EXPECT_NEAR(StudentTCdf(5, t) + StudentTCdf(5, -t), 1, 1e-15);
    }
    // Large df tends to the normal: the difference is O(1/df), about 1e-7 at df = 1e6.
    for (double t : {-3.0, -1.0, 0.5, 2.0})
        EXPECT_NEAR(StudentTCdf(1000000, t), NormalCdf(t), 1e-6);
    EXPECT_NEAR(TwoSidedTP(10, 2.228139), 0.05, 1e-7);
    EXPECT_EQ(TwoSidedTP(10, 0), 1);
    EXPECT_EQ(TwoSidedTP(10, -2.5), TwoSidedTP(10, 2.5));
    // The two-sided tail is formed directly, so a tiny p keeps its digits instead of 2 (1 - P).
    EXPECT_LE(RelativeError(TwoSidedTP(7, 40), 2 * 7.951089992425185e-10), 1e-14);
}

// Very large degrees of freedom, on both sides of the switch to the expansion at 1e5: the
// incomplete beta function near its mean used to give 1.9599639945614149 at 234820559 df
// (4e-11 relative), enough to move a sample size by one. R 4.2.2: sprintf("%.17g",
// qt(p, df)).
TEST(StudentT, QuantileAtVeryLargeDegreesOfFreedom) {
    struct Row {
        int df;
        double p, want;
    };
    const Row rows[] = {
        {20000, 0.975, 1.9600826051581344},      {99999, 0.975, 1.9599877077718442},
        {100000, 0.975, 1.9599877075346088},     {1000000, 0.95, 1.644855150722039},
        {10000000, 0.6, 0.25334710987600301},    {234820559, 0.975, 1.9599639946425389},
        {234820559, 0.95, 1.6448536334405506},   {1000000000, 0.99999, 4.2648908143839002},
        {2147483647, 0.975, 1.9599639856447284}, {2147483647, 0.025, -1.9599639856447284},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.df << ", " << r.p);
        EXPECT_LE(RelativeError(StudentTQuantile(r.df, r.p), r.want), 1e-15);
    }
}

TEST(StudentT, QuantileMatchesReferenceAndRoundTrips) {
    struct Row {
        int df;
        double p, want;
    };
    // tests/data/distributions_reference.py, the quantiles of the doubles p (0.975 is
    // 0.97499999999999997780, whose t quantile at 10 df lies 4.3e-16 below that of 0.975); at
    // df = 1 near the centre also tan(π (p - 1/2)).
    const Row rows[] = {
        {1, 0.975, 12.706204736174694},    {2, 0.975, 4.3026527297494619},
        {10, 0.975, 2.2281388519862744},   {5, 0.99, 3.3649299989072179},
        {30, 0.995, 2.749995653567225},    {120, 0.95, 1.6576508993552352},
        {3, 0.001, -10.214531852407386},   {1, 0.1, -3.0776835371752531},
        {4, 0.6, 0.27072229470759734},     {20, 0.0005, -3.8495162749308274},
        {200, 0.025, -1.9718962236339093}, {1, 0.5000001, 3.1415926519363007e-07},
    };
    MaxError err{"StudentTQuantile relative error in t"};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.df << ", " << r.p);
        // Correctly rounded or one unit in the last place off.
        const double got = StudentTQuantile(r.df, r.p);
        EXPECT_LE(RelativeError(got, r.want), 2.3e-16);
        err.Add(RelativeError(got, r.want));
    }
    EXPECT_EQ(TCritical(10, 0.05), StudentTQuantile(10, 0.975));
    EXPECT_EQ(StudentTQuantile(7, 0.5), 0);
    EXPECT_EQ(StudentTQuantile(7, 0.25), -StudentTQuantile(7, 0.75));
    // The bisection used to stop at |P(T <= t) - p| < 1e-8 and gave 2.2281389801287239.
    EXPECT_EQ(StudentTQuantile(10, 0.975), 2.2281388519862744);
    // Round trips from the far tails to the centre; the tail's error grows with the prefactor's
    // cancellation at large df (1e-13 at df = 1e5).
    for (int df : {1, 2, 3, 9, 50, 100000}) {
        for (double p : {1e-300, 1e-12, 1e-5, 0.01, 0.3, 0.49999, 0.77, 0.999, 1 - 1e-9}) {
            SCOPED_TRACE(testing::Message() << df << ", " << p);
            const double t = StudentTQuantile(df, p);
            ASSERT_TRUE(std::isfinite(t));
            const double tail = p < 0.5 ? StudentTCdf(df, t) : TwoSidedTP(df, t) / 2;
            EXPECT_LE(RelativeError(tail, p < 0.5 ? p : 1 - p), 1e-13 + 1e-18 * df);
        }
    }
}

TEST(ChiSquare, CdfMatchesReferenceAndClosedForm) {
    struct Row {
        int df;
        double x, p, q;
    };
    const Row rows[] = {
        {1, 3.841458820694124, 0.94999999999999996, 0.050000000000000058},
        {10, 18.307038053275146, 0.94999999999999996, 0.050000000000000017},
        {5, 0.5, 0.0078767067673704075, 0.9921232932326296},
        {50, 30, 0.011164780271550283, 0.98883521972844968},
        {100, 150, 0.99909606795764594, 0.00090393204235400906},
        {3, 20, 0.99983025756444721, 0.00016974243555282643},
        {7, 40, 0.99999874120961263, 1.2587903873713088e-06},
        {1, 0.01, 0.079655674554057962, 0.92034432544594202},
        {200, 300, 0.99999407545966457, 5.9245403354839159e-06},
    };
    MaxError err{"ChiSquareCdf / ChiSquareUpperP relative error"};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.df << ", " << r.x);
        EXPECT_LE(RelativeError(ChiSquareCdf(r.df, r.x), r.p), 1e-14);
        EXPECT_LE(RelativeError(ChiSquareUpperP(r.df, r.x), r.q), 1e-14);
        err.Add(std::max(RelativeError(ChiSquareCdf(r.df, r.x), r.p),
                         RelativeError(ChiSquareUpperP(r.df, r.x), r.q)));
    }
    for (double x : {1e-6, 0.1, 1.0, 2.0, 7.5, 30.0, 120.0}) {
        SCOPED_TRACE(x);
        EXPECT_LE(RelativeError(ChiSquareCdf(2, x), (double)-std::expm1(-x / 2.0L)), 1e-14);
        EXPECT_LE(RelativeError(ChiSquareUpperP(2, x), (double)std::exp(-x / 2.0L)), 1e-14);
    }
    EXPECT_EQ(ChiSquareCdf(3, 0), 0);
    EXPECT_EQ(ChiSquareUpperP(3, 0), 1);
}

TEST(ChiSquare, QuantileInvertsTheDistribution) {
    struct Row {
        int df;
        double p, want;
    };
    // tests/data/distributions_reference.py; df = 2 has the closed form -2 ln(1 - p), df = 1 at
    // p = 1e-10 is π/2 · 1e-20 to the first order.
    const Row rows[] = {
        {1, 0.5, 0.45493642311957277},      {1, 0.95, 3.8414588206941245},
        {1, 0.025, 0.00098206911717525595}, {1, 0.975, 5.0238861873148872},
        {2, 0.5, 1.3862943611198906},       {10, 0.95, 18.307038053275143},
        {5, 0.01, 0.55429807672827713},     {30, 0.99, 50.892181311517085},
        {100, 0.5, 99.334129235988456},     {3, 0.001, 0.024297585815692732},
        {1, 1e-10, 1.5707963267948968e-20}, {4, 0.025, 0.4844185570879298},
        {4, 0.975, 11.143286781877794},     {9, 0.025, 2.7003894999803579},
        {9, 0.975, 19.022767798641631},     {999, 0.025, 913.30099830211338},
        {999, 0.975, 1088.4870677259353},
    };
    MaxError err{"ChiSquareQuantile relative error in x"};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.df << ", " << r.p);
        // Correctly rounded or one unit in the last place off.
        const double got = ChiSquareQuantile(r.df, r.p);
        EXPECT_LE(RelativeError(got, r.want), 2.3e-16);
        err.Add(RelativeError(got, r.want));
    }
    EXPECT_EQ(ChiSquareCritical(10, 0.05), ChiSquareQuantile(10, 0.95));
    // The Wilson-Hilferty cube gave 0.4705 for the median at df = 1 (3.4 % high) and 0.0018 at
    // df = 3, p = 0.001 (13 times too small).
    EXPECT_LT(ChiSquareQuantile(1, 0.5), 0.455);
    EXPECT_GT(ChiSquareQuantile(3, 0.001), 0.0242);
    // Round trips in the tail that is computed directly, from tiny p (whose quantile at df = 1,
    // about p², is still a normal double) to 1 - 1e-12.
    for (int df : {1, 2, 3, 7, 40, 500, 20000}) {
        for (double p : {1e-150, 1e-10, 0.001, 0.1, 0.5, 0.9, 0.999, 1 - 1e-12}) {
            SCOPED_TRACE(testing::Message() << df << ", " << p);
            const double x = ChiSquareQuantile(df, p);
            ASSERT_TRUE(x > 0 && std::isfinite(x));
            const double tail = p <= 0.5 ? ChiSquareCdf(df, x) : ChiSquareUpperP(df, x);
            // Relative error of the tail: 1e-14 plus the prefactor's cancellation at large df.
            EXPECT_LE(RelativeError(tail, p <= 0.5 ? p : 1 - p), 1e-13 + 5e-17 * df);
        }
    }
}

TEST(FDistribution, MatchesReferenceAndRelatedDistributions) {
    struct Row {
        int d1, d2;
        double F, want;
    };
    const Row rows[] = {
        {3, 7, 4.35, 0.049921550335583417},    {5, 10, 3.326, 0.049993284743932866},
        {10, 20, 0.5, 0.87016037416960001},    {4, 12, 10, 0.00084809972481102625},
        {30, 40, 1.5, 0.11462218358887333},    {1, 5, 6.61, 0.049975118218237774},
        {2, 9, 0.3, 0.74794686089229767},      {7, 3, 27.7, 0.0099851416432088259},
        {100, 100, 1.3, 0.095660484644614727},
    };
    MaxError err{"FUpperTail relative error"};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.d1 << ", " << r.d2 << ", " << r.F);
        EXPECT_LE(RelativeError(FUpperTail(r.d1, r.d2, r.F), r.want), 1e-14);
        err.Add(RelativeError(FUpperTail(r.d1, r.d2, r.F), r.want));
        EXPECT_EQ(FTestP(r.d1, r.d2, r.F), FUpperTail(r.d1, r.d2, r.F));
    }
    for (int d : {1, 4, 17, 250}) {
        EXPECT_NEAR(FUpperTail(d, d, 1), 0.5, 1e-15);
        for (double t : {0.3, 1.5, 4.0}) // F(1, d) is the square of t(d)
            EXPECT_LE(RelativeError(FUpperTail(1, d, t * t), TwoSidedTP(d, t)), 1e-14);
        for (double f : {0.2, 1.0, 6.0}) // d1 = 2: P(F > f) = (d / (d + 2f))^(d/2)
            EXPECT_LE(RelativeError(FUpperTail(2, d, f),
                                    (double)std::pow((long double)d / (d + 2 * f), d / 2.0L)),
                      1e-14);
    }
    EXPECT_EQ(FUpperTail(3, 5, 0), 1);
    EXPECT_EQ(FUpperTail(3, 5, -2), 1);
    EXPECT_EQ(FUpperTail(3, 5, kInf), 0);
}

// Every function over arguments outside any sensible domain: the result is "no result" or finite,
// a probability stays in [0, 1], and nothing hangs (the bisections, widening and series are
// bounded).
TEST(NastyArguments, EveryResultIsNoResultOrFiniteAndInRange) {
    const double reals[] = {
        kNaN,    kInf,     -kInf,  0.0,   -0.0, 5e-324, -5e-324, DBL_MIN,
        DBL_MAX, -DBL_MAX, 1e-300, 1e300, 0.5,  1.0,    -1.0,    1 - DBL_EPSILON / 2,
        1e-17,   37.0};
    const int ints[] = {INT_MIN, -1, 0, 1, 2, 1000000, INT_MAX};
    auto probability = [](double v) {
        return NoResult(v) || (std::isfinite(v) && v >= 0 && v <= 1);
    };
    auto finite = [](double v) { return NoResult(v) || std::isfinite(v); };
    for (double x : reals) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(finite(LogGamma(x)));
        EXPECT_TRUE(probability(NormalCdf(x)));
        EXPECT_TRUE(finite(NormalQuantileApprox(x)));
        EXPECT_TRUE(finite(NormalQuantile(x)));
        for (double y : reals) {
            SCOPED_TRACE(y);
            EXPECT_TRUE(probability(IncompleteGammaP(x, y)));
            EXPECT_TRUE(finite(GammaSeries(x, y)));
            EXPECT_TRUE(finite(GammaContinuedFraction(x, y)));
            for (double z : reals) {
                EXPECT_TRUE(probability(IncompleteBeta(x, y, z))) << z;
                EXPECT_TRUE(finite(BetaContinuedFraction(x, y, z))) << z;
            }
        }
        for (int df : ints) {
            SCOPED_TRACE(df);
            EXPECT_TRUE(probability(ChiSquareCdf(df, x)));
            EXPECT_TRUE(probability(ChiSquareUpperP(df, x)));
            EXPECT_TRUE(finite(ChiSquareQuantile(df, x)));
            EXPECT_TRUE(finite(ChiSquareCritical(df, x)));
            EXPECT_TRUE(probability(StudentTCdf(df, x)));
            EXPECT_TRUE(probability(TwoSidedTP(df, x)));
            EXPECT_TRUE(finite(StudentTQuantileApprox(df, x)));
            EXPECT_TRUE(finite(StudentTQuantile(df, x)));
            EXPECT_TRUE(finite(TCritical(df, x)));
            for (int d2 : ints) {
                EXPECT_TRUE(probability(FUpperTail(df, d2, x))) << d2;
                EXPECT_TRUE(probability(FTestP(df, d2, x))) << d2;
            }
        }
    }
}

// Arguments outside each function's domain give "no result"; the ends of a distribution's support
// stay results (0 or 1), whatever the other arguments.
TEST(NastyArguments, OutOfDomainGivesNoResult) {
    struct Case {
        const char* call;
        double value;
    };
    const Case noResult[] = {
        {"LogGamma(NaN)", LogGamma(kNaN)},
        {"BetaContinuedFraction(2, 2, 1.5)", BetaContinuedFraction(2, 2, 1.5)},
        {"BetaContinuedFraction(0, 2, 0.5)", BetaContinuedFraction(0, 2, 0.5)},
        {"IncompleteBeta(NaN, 2, 0.5)", IncompleteBeta(kNaN, 2, 0.5)},
        {"IncompleteBeta(2, 2, NaN)", IncompleteBeta(2, 2, kNaN)},
        {"IncompleteBeta(-1, 2, 0.5)", IncompleteBeta(-1, 2, 0.5)},
        {"IncompleteBeta(2, inf, 0.5)", IncompleteBeta(2, kInf, 0.5)},
        {"GammaSeries(0, 1)", GammaSeries(0, 1)},
        {"GammaSeries(2, -1)", GammaSeries(2, -1)},
        {"GammaContinuedFraction(2, 0)", GammaContinuedFraction(2, 0)},
        {"IncompleteGammaP(NaN, 1)", IncompleteGammaP(kNaN, 1)},
        {"IncompleteGammaP(0, 1)", IncompleteGammaP(0, 1)},
        {"IncompleteGammaP(-1, -1)", IncompleteGammaP(-1, -1)},
        {"IncompleteGammaP(2, NaN)", IncompleteGammaP(2, kNaN)},
        {"NormalCdf(NaN)", NormalCdf(kNaN)},
        {"StudentTQuantile(0, 0.9)", StudentTQuantile(0, 0.9)},
        {"StudentTQuantileApprox(-3, 0.9)", StudentTQuantileApprox(-3, 0.9)},
        {"ChiSquareQuantile(0, 0.9)", ChiSquareQuantile(0, 0.9)},
        {"ChiSquareCdf(0, 1)", ChiSquareCdf(0, 1)},
        {"ChiSquareCdf(3, NaN)", ChiSquareCdf(3, kNaN)},
        {"StudentTCdf(0, 1)", StudentTCdf(0, 1)},
        {"StudentTCdf(3, NaN)", StudentTCdf(3, kNaN)},
        {"TwoSidedTP(0, 1)", TwoSidedTP(0, 1)},
        {"TwoSidedTP(3, NaN)", TwoSidedTP(3, kNaN)},
        {"TCritical(0, 0.05)", TCritical(0, 0.05)},
        {"ChiSquareUpperP(0, 1)", ChiSquareUpperP(0, 1)},
        {"ChiSquareUpperP(4, NaN)", ChiSquareUpperP(4, kNaN)},
        {"ChiSquareCritical(INT_MIN, 0.05)", ChiSquareCritical(INT_MIN, 0.05)},
        {"FUpperTail(0, 3, 1)", FUpperTail(0, 3, 1)},
        {"FUpperTail(3, -1, 1)", FUpperTail(3, -1, 1)},
        {"FUpperTail(3, 3, NaN)", FUpperTail(3, 3, kNaN)},
        {"FTestP(0, 3, -1)", FTestP(0, 3, -1)},
    };
    for (const Case& c : noResult) EXPECT_TRUE(NoResult(c.value)) << c.call << " = " << c.value;
    for (double p : {kNaN, 0.0, 1.0, -0.5, 2.0, kInf}) {
        SCOPED_TRACE(p);
        EXPECT_TRUE(NoResult(NormalQuantile(p)));
        EXPECT_TRUE(NoResult(NormalQuantileApprox(p)));
        EXPECT_TRUE(NoResult(StudentTQuantile(5, p)));
        EXPECT_TRUE(NoResult(StudentTQuantileApprox(5, p)));
        EXPECT_TRUE(NoResult(ChiSquareQuantile(5, p)));
    }
    const Case ends[] = {
        {"IncompleteBeta(-1, 2, 2)", IncompleteBeta(-1, 2, 2)},
        {"IncompleteGammaP(2, inf)", IncompleteGammaP(2, kInf)},
        {"ChiSquareUpperP(3, -1)", ChiSquareUpperP(3, -1)},
        {"FUpperTail(3, 5, -2)", FUpperTail(3, 5, -2)},
        {"StudentTCdf(3, inf)", StudentTCdf(3, kInf)},
    };
    for (const Case& c : ends) EXPECT_EQ(c.value, 1) << c.call;
    EXPECT_EQ(IncompleteBeta(-1, 2, -3), 0);
    EXPECT_EQ(IncompleteGammaP(2, -1), 0);
    EXPECT_EQ(ChiSquareCdf(3, -kInf), 0);
    EXPECT_EQ(StudentTCdf(3, -kInf), 0);
    EXPECT_EQ(ResultOr(NormalQuantile(2), 0), 0);
    EXPECT_EQ(ResultOr(NormalQuantile(0.5), 7), 0);
}

// Faults of the textbook forms that are mended here, each with the value it used to give.
TEST(Mends, TailsKeepTheirDigits) {
    // 1 - P lost the lower normal tail: Φ(-30) came out as 0.
    EXPECT_LE(RelativeError(NormalCdf(-30), 4.906713927148187e-198), 1e-13);
    // 1 - p rounded to 1 for p below 1.1e-16 and the t start value became 0.
    EXPECT_LT(StudentTQuantileApprox(5, 1e-20), -1000);
    // 2 (1 - P) gave 2 - p, above 1, for negative t.
    EXPECT_LE(TwoSidedTP(4, -3), 1);
    // 2 (1 - P) kept no digit of a p-value below 1e-16.
    EXPECT_GT(TwoSidedTP(3, 1e6), 0);
}
