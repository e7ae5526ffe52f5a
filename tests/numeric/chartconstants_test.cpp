// The control-chart constants against high-precision integrals and closed forms.
#include "numeric/chartconstants.h"

#include <gtest/gtest.h>

#include <cmath>

namespace statrix {
namespace {

void ExpectRelative(double computed, double reference, double tolerance, const char* what, int n) {
    const double error = std::fabs(computed - reference) / reference;
    EXPECT_LE(error, tolerance) << what << "(" << n << "): computed " << computed << ", reference "
                                << reference << ", relative error " << error;
}

// mpmath at 22 digits, tests/data/spc_constants_reference.py.
struct Row {
    int n;
    double d2, d3, c4;
};
constexpr Row kReference[] = {
    {2, 1.1283791670955126, 0.85250246642742173, 0.79788456080286536},
    {3, 1.6925687506432689, 0.88836800404520429, 0.88622692545275801},
    {5, 2.3259289472810392, 0.86408194109950407, 0.93998560298662519},
    {7, 2.7043567512138088, 0.83320533562229366, 0.95936878869983296},
    {10, 3.0775054616703457, 0.79705067351941125, 0.97265927412158824},
    {25, 3.9306292195071132, 0.70844076588865503, 0.98964037558570308},
};

TEST(Constants, AgreeWithTheIntegrals) {
    // d₂ is one integral of smooth tails: a few units in the last place. d₃ subtracts d₂² from
    // the second moment of the range, which costs up to two digits at n = 25.
    for (const Row& r : kReference) {
        ExpectRelative(D2(r.n), r.d2, 1e-15, "d2", r.n);
        ExpectRelative(D3(r.n), r.d3, 5e-13, "d3", r.n);
        ExpectRelative(C4(r.n), r.c4, 4e-16, "c4", r.n);
    }
}

TEST(Constants, ClosedFormsAndLargeSubgroups) {
    const double pi = 3.14159265358979323846;
    // A few units in the last place. Two values: the range is √2|Z|, so d₂ = 2/√π and d₃ = √(2 −
    // 4/π); c₄(2) = √(2/π).
    ExpectRelative(D2(2), 2 / std::sqrt(pi), 1e-15, "d2", 2);
    ExpectRelative(D3(2), std::sqrt(2 - 4 / pi), 1e-13, "d3", 2);
    ExpectRelative(C4(2), std::sqrt(2 / pi), 1e-15, "c4", 2);
    // Three values: d₂ = 3/√π.
    ExpectRelative(D2(3), 3 / std::sqrt(pi), 1e-15, "d2", 3);
    // The pooled standard deviation's correction at large degrees of freedom (mpmath, 22 digits).
    ExpectRelative(C4(500), 0.99949912381171156, 2e-16, "c4", 500);
    ExpectRelative(C4(10001), 0.99997500031253906, 2e-16, "c4", 10001);
    EXPECT_TRUE(std::isnan(D2(1)) && std::isnan(D3(0)) && std::isnan(C4(1)));
}

} // namespace
} // namespace statrix
