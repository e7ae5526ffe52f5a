// Inverse incomplete beta: reference quantiles, closed forms, the promised residual and the
// fixed end values.
//
// Reference quantiles: bisection to 50 digits on mpmath 1.3's regularized betainc, rounded to 17
// digits. The search promises |I_x(A, B) - y| / y < 1e-4; its Newton phase stops on a relative
// step below 1.5e-5, so x itself is accurate to that step squared or better, which the tables
// check with a relative tolerance of 1e-7 on x (or on 1 - x for the reflected upper quantiles).
#include "numeric/invbeta.h"

#include "numeric/distributions.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>

using namespace statrix;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Error relative to the nearer end of [0, 1], the quantity the search resolves.
double EndRelativeError(double got, double want) {
    return std::fabs(got - want) / std::min(want, 1 - want);
}

} // namespace

TEST(InverseIncompleteBeta, MatchesReferenceQuantiles) {
    struct Row {
        double a, b, y, want;
    };
    const Row rows[] = {
        {1, 10, 0.5, 0.06696700846319259},     {3, 8, 0.5, 0.25857472328496323},
        {5, 6, 0.5, 0.4516941562236631},       {10, 1, 0.5, 0.93303299153680741},
        {2.5, 7, 0.05, 0.071529992682530158},  {0.5, 0.5, 0.3, 0.20610737385376343},
        {50, 1.5, 0.9, 0.9942020689089307},    {1.5, 50, 0.01, 0.0011419765514252699},
        {3, 4, 0.95, 0.72866162748024743},     {20, 20, 0.999, 0.7316744324000638},
        {0.2, 3, 0.6, 0.020062120199277236},   {4, 16, 0.9, 0.31859088405280972},
        {2, 30, 1e-6, 4.6394691291346307e-05}, {7.5, 2.5, 0.999999, 0.99921619024359998},
    };
    double worst = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.a << ", " << r.b << ", " << r.y);
        const double got = InverseIncompleteBeta(r.a, r.b, r.y);
        EXPECT_LE(EndRelativeError(got, r.want), 1e-7);
        worst = std::max(worst, EndRelativeError(got, r.want));
    }
    std::printf("[accuracy] InverseIncompleteBeta relative error of x: %.3g\n", worst);
}

TEST(InverseIncompleteBeta, ClosedForms) {
    // Beta(1, b): x = 1 - (1 - y)^(1/b); Beta(a, 1): x = y^(1/a). The first is the median rank
    // of the first of n failures, 1 - 0.5^(1/n), reached through the small-parameter path.
    EXPECT_LE(EndRelativeError(InverseIncompleteBeta(1, 11, 0.5), 1 - std::pow(0.5, 1.0 / 11)),
              1e-7);
    for (double s : {0.3, 1.0, 2.0, 7.0, 40.0}) {
        for (double y : {0.001, 0.2, 0.5, 0.9, 0.99}) {
            SCOPED_TRACE(testing::Message() << s << ", " << y);
            EXPECT_LE(EndRelativeError(InverseIncompleteBeta(1, s, y),
                                       (double)-std::expm1(std::log1p(-(long double)y) / s)),
                      1e-7);
            EXPECT_LE(EndRelativeError(InverseIncompleteBeta(s, 1, y), std::pow(y, 1 / s)), 1e-7);
        }
    }
    // The search resolves x only to 2^-23 below 1: the quantile 1 - 2.1e-8 of Beta(1, 0.3) at
    // 0.995 comes back as the largest result below 1, 1 - 2^-23, while its mirror image near 0
    // keeps its digits.
    EXPECT_EQ(InverseIncompleteBeta(1, 0.3, 0.995), 0.99999988079071044921875);
    EXPECT_LE(EndRelativeError(InverseIncompleteBeta(0.3, 1, 0.005), std::pow(0.005, 1 / 0.3)),
              1e-7);
    for (double a : {0.5, 1.0, 1.7, 6.0, 33.0})
        EXPECT_NEAR(InverseIncompleteBeta(a, a, 0.5), 0.5, 1e-7);
}

TEST(InverseIncompleteBeta, ResidualAndReflection) {
    double worst = 0;
    for (double a = 1.5; a <= 50; a *= 1.9) {
        for (double b = 1.5; b <= 50; b *= 1.7) {
            for (double y : {0.01, 0.05, 0.2, 0.5, 0.63, 0.9, 0.95, 0.99}) {
                SCOPED_TRACE(testing::Message() << a << ", " << b << ", " << y);
                const double x = InverseIncompleteBeta(a, b, y);
                const double residual = std::fabs(IncompleteBeta(a, b, x) - y) / y;
                EXPECT_LT(residual, 1e-4);
                worst = std::max(worst, residual);
            }
            // y above 0.5 runs on the swapped pair: the quantile mirrors the lower one.
            EXPECT_NEAR(InverseIncompleteBeta(a, b, 0.95), 1 - InverseIncompleteBeta(b, a, 0.05),
                        1e-7);
        }
    }
    std::printf("[accuracy] InverseIncompleteBeta residual |I - y| / y: %.3g\n", worst);
}

TEST(InverseIncompleteBeta, EndValuesAndNastyArguments) {
    for (double a : {0.5, 3.0, 1e6}) {
        EXPECT_EQ(InverseIncompleteBeta(a, 2, 0), 0);
        EXPECT_EQ(InverseIncompleteBeta(a, 2, -0.5), 0);
        EXPECT_EQ(InverseIncompleteBeta(a, 2, 1), 1);
        EXPECT_EQ(InverseIncompleteBeta(a, 2, 7), 1);
        EXPECT_TRUE(NoResult(InverseIncompleteBeta(a, 2, kNaN)));
    }
    // The ends hold whatever the shapes; inside them a shape that is not a positive finite
    // number has no quantile.
    EXPECT_EQ(InverseIncompleteBeta(-1, 2, 0), 0);
    EXPECT_EQ(InverseIncompleteBeta(-1, 2, 1), 1);
    EXPECT_TRUE(NoResult(InverseIncompleteBeta(-1, 2, 0.5)));
    EXPECT_TRUE(NoResult(InverseIncompleteBeta(2, kNaN, 0.5)));
    EXPECT_TRUE(NoResult(InverseIncompleteBeta(2, kInf, 0.5)));
    const double reals[] = {kNaN,
                            kInf,
                            -kInf,
                            0.0,
                            5e-324,
                            DBL_MIN,
                            DBL_MAX,
                            1e-300,
                            1e300,
                            1e-7,
                            0.5,
                            1.0,
                            1 - DBL_EPSILON / 2,
                            3.0,
                            -1.0,
                            1e8};
    for (double a : reals) {
        for (double b : reals) {
            for (double y : reals) {
                const double x = InverseIncompleteBeta(a, b, y);
                EXPECT_TRUE(NoResult(x) || (std::isfinite(x) && x >= 0 && x <= 1))
                    << a << ", " << b << ", " << y;
            }
        }
    }
}
