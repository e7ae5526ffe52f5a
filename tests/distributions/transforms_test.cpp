// Box-Cox λ against MASS::boxcox (tests/data/distributions_fit_reference.R: the grid optimum of
// boxcox(x ~ 1) refined by optimize), and the Johnson fit by Chou's method on samples of known
// Johnson curves.
#include "distributions/transforms.h"

#include "distributionstest.h"
#include "fitreference.h"
#include "numeric/distributions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace statrix::distributions {
namespace {

TEST(BoxCox, LambdaMatchesMass) {
    // optimize stops near 1e-8 in λ; 1e-6 relative is the agreement asked of the fits.
    const BoxCoxFit w = FitBoxCox(fitref::kWeibull30);
    ASSERT_TRUE(w.ok) << w.message;
    ExpectRelative(w.lambda, fitref::kBoxCoxWeibull30, 1e-6, "Weibull sample");
    const BoxCoxFit l = FitBoxCox(fitref::kLognormal3Sample);
    ASSERT_TRUE(l.ok) << l.message;
    ExpectRelative(l.lambda, fitref::kBoxCoxLognormal3Sample, 1e-6, "shifted lognormal sample");
    EXPECT_FALSE(l.atLimit);
    // The optimum does not move when the data are scaled (the Jacobian term).
    std::vector<double> scaled;
    for (double v : fitref::kWeibull30) scaled.push_back(v * 1e6);
    EXPECT_NEAR(FitBoxCox(scaled).lambda, w.lambda, 1e-7);
}

TEST(BoxCox, TransformIsIncreasingAndInvertible) {
    for (double lambda : {-3.0, -0.5, 0.0, 0.22, 2.0}) {
        double previous = -INFINITY;
        for (double y : {1e-3, 0.5, 1.0, 7.0, 250.0}) {
            const double t = BoxCoxTransform(y, lambda);
            EXPECT_GT(t, previous) << lambda;
            previous = t;
            // 1 + λt = y^λ cancels where y^λ is small (y = 250, λ = −3: 6.4e-8; y = 1e-3,
            // λ = 2: 1e-6), which no
            // inverse can avoid: the round trip is checked for the moderate values.
            if (y >= 0.5 && y <= 7)
                ExpectRelative(BoxCoxInverse(t, lambda), y, 1e-12,
                               "inverse at " + std::to_string(lambda));
        }
    }
    EXPECT_TRUE(std::isnan(BoxCoxTransform(0, 0.5)));
    EXPECT_TRUE(std::isnan(BoxCoxInverse(-3, 0.5))); // 1 + λt below 0
    EXPECT_FALSE(FitBoxCox({1, 2, 0}).ok);
    EXPECT_FALSE(FitBoxCox({3, 3, 3}).ok);
    EXPECT_FALSE(FitBoxCox({3}).ok);
}

// n values at the normal scores Φ⁻¹((i − 1/2)/n) mapped through a Johnson curve's inverse.
std::vector<double> JohnsonSample(JohnsonFamily family, double gamma, double eta, double epsilon,
                                  double lambda, int n) {
    JohnsonFit f;
    f.family = family, f.gamma = gamma, f.eta = eta, f.epsilon = epsilon, f.lambda = lambda;
    std::vector<double> x;
    for (int i = 1; i <= n; ++i) x.push_back(JohnsonInverse(f, NormalQuantile((i - 0.5) / n)));
    return x;
}

TEST(Johnson, ChousMethodFindsTheCurveOfTheSample) {
    struct Case {
        JohnsonFamily family;
        double gamma, eta, epsilon, lambda;
    } cases[] = {
        {JohnsonFamily::SU, -1.0, 1.5, 10, 2}, // skewed, long tails
        {JohnsonFamily::SB, 0.5, 1.2, 0, 30},  // bounded in (0, 30)
    };
    for (const Case& c : cases) {
        const std::vector<double> x =
            JohnsonSample(c.family, c.gamma, c.eta, c.epsilon, c.lambda, 200);
        const JohnsonFit f = FitJohnson(x);
        ASSERT_TRUE(f.ok) << f.message;
        EXPECT_EQ(f.family, c.family);
        EXPECT_GT(f.p, 0.5);
        // The percentile fit reproduces the four sample quantiles it was made from.
        std::vector<double> sorted = x;
        std::sort(sorted.begin(), sorted.end());
        const auto hazen = [&](double prob) {
            const double pos = std::clamp(200 * prob + 0.5, 1.0, 200.0) - 1;
            const std::size_t i = static_cast<std::size_t>(pos);
            return i + 1 >= sorted.size() ? sorted.back()
                                          : sorted[i] + (pos - i) * (sorted[i + 1] - sorted[i]);
        };
        for (double k : {-3.0, -1.0, 1.0, 3.0})
            EXPECT_NEAR(JohnsonTransform(f, hazen(NormalCdf(k * f.z))), k * f.z, 1e-9) << k;
        // The inverse undoes the transform, also for limits beyond the data.
        for (double v : {sorted.front(), sorted[100], sorted.back()})
            ExpectRelative(JohnsonInverse(f, JohnsonTransform(f, v)), v, 1e-12, "inverse");
    }
    EXPECT_FALSE(FitJohnson({1, 2, 2, 1, 3}).ok); // 3 distinct values
}

} // namespace
} // namespace statrix::distributions
