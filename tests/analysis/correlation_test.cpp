// Correlation and regression between a column and its compared column: r, slope, intercept,
// the p of r and the pairs needed.
#include "analysis/comparison.h"
#include "analysis/correlation.h"
#include "numeric/distributions.h"

#include "data/comparison_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace statrix {
namespace {

using testdata::ExpectRelative;
using testdata::Grid;

// Expected values computed exactly by tests/data/comparison_reference.py (fractions.Fraction
// for the sums, mpmath at 50 digits for the root and the t tail with k − 2 df).
struct CorrelationCase {
    const char* name;
    std::vector<double> x, y;
    double r, slope, intercept, p;
};

std::vector<CorrelationCase> Cases() {
    auto lineWithNoise = [](std::vector<double> x, const std::vector<double>& e, double b,
                            double a) {
        for (size_t i = 0; i < x.size(); ++i) x[i] = b * x[i] + a + e[i];
        return x;
    };
    const std::vector<double> x1 = Grid(1, 3000, 1000000.0, 0.37, 500);
    const std::vector<double> x3 = Grid(9, 40, -5.0, 0.5, 30);
    return {
        {"linear", x1, lineWithNoise(x1, Grid(8, 3000, 0.0, 0.37, 300), 2.0, -1500000.0),
         0.9579005496541414, 1.9949065186765527, -1494850.471270036, 0},
        {"unrelated", Grid(3, 3500, -50.0, 0.25, 401), Grid(4, 3500, -40.0, 0.2, 500),
         -0.013772117435905444, -0.013719541319725418, 9.2913270070292029, 0.41534881214843755},
        {"small", x3, lineWithNoise(x3, Grid(10, 40, -3.0, 0.5, 16), 0.25, 0.0),
         0.35490992068402177, 0.22991709548313322, 0.84317824471126357, 0.024628196835176915},
    };
}

TEST(CorrelationTest, AgreesWithExactReference) {
    for (const CorrelationCase& tc : Cases()) {
        const CorrelationResult r = Correlate(tc.x.data(), tc.y.data(), tc.x.size());
        ASSERT_TRUE(r.defined) << tc.name;
        EXPECT_EQ(r.pairs, tc.x.size());
        ExpectRelative(tc.r, r.r, 1e-10, std::string(tc.name) + " r");
        ExpectRelative(tc.slope, r.slope, 1e-10, std::string(tc.name) + " slope");
        ExpectRelative(tc.intercept, r.intercept, 1e-10, std::string(tc.name) + " intercept");
        // The 1e-8 stopping rule of the incomplete beta continued fraction; p underflows to 0
        // for the strong correlation.
        const double p = CorrelationP(r.r, r.pairs);
        if (tc.p == 0)
            EXPECT_LT(p, 1e-300) << tc.name;
        else
            ExpectRelative(tc.p, p, 1e-7, std::string(tc.name) + " p");
    }
}

TEST(CorrelationTest, PValueUsesPairsMinusTwoDegreesOfFreedom) {
    // r = 0.5 over 20 pairs: t = 0.5·√(18/0.75) with 18 df (reference by mpmath). With k in
    // both places the p was 0.0178.
    EXPECT_NEAR(CorrelationP(0.5, 20), 0.024769558804109693, 1e-9);
    EXPECT_EQ(CorrelationP(1, 20), 0);
    EXPECT_EQ(CorrelationP(-1, 20), 0);
}

TEST(CorrelationTest, PairsNeeded) {
    // ((z0.975 + z0.8)/atanh r)² + 3 rounded up: 29.012 → 30, 13.434 → 14; |r| = 1 uses
    // w = 1: 10.849 → 11; r = 0 needs more pairs than any column holds.
    const struct {
        double r, needed;
    } cases[] = {{0.5, 30}, {-0.5, 30}, {0.7, 14}, {1, 11}, {-1, 11}, {0, 1e9}};
    for (const auto& tc : cases) EXPECT_EQ(PairsNeeded(tc.r), tc.needed) << tc.r;
}

TEST(CorrelationTest, NoSpreadOverThePairsGivesNoResult) {
    const double x[] = {1, 1, 1, 1, 1}, y[] = {1, 2, 3, 4, 5};
    EXPECT_FALSE(Correlate(x, y, 5).defined);
    EXPECT_FALSE(Correlate(y, x, 5).defined);
    EXPECT_FALSE(Correlate(y, y, 3).defined); // fewer than 4 pairs
}

} // namespace
} // namespace statrix
