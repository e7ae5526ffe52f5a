// Distribution functions and quantiles: R's q-functions in both tails (tests/data/
// distributions_fit_reference.R, R 4.2.2) and the round trips F(Q(p)) = p, S(Q̄(q)) = q deep in
// both tails. The closed forms and Boost's inverses are accurate to a few ulps; the tolerance of
// 1e-13 leaves room for the exp and log of the location-scale forms, while a quantile formed as
// Q(1 − q) for the upper tail fails it by many orders.
#include "distributions/family.h"

#include "distributionstest.h"
#include "fitreference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace statrix::distributions {
namespace {

Distribution Make(Family f, double a, double b = 0, double c = 0) {
    return Distribution{f, {a, b, c}};
}

TEST(DistributionFunctions, QuantilesMatchRInBothTails) {
    struct Case {
        Distribution d;
        const std::vector<double>* want; // lower-tail quantiles, then upper-tail ones
    } cases[] = {
        {Make(Family::Weibull, 1.8, 50), &fitref::kQWeibull},
        {Make(Family::Lognormal, 1, 0.5), &fitref::kQLognormal},
        {Make(Family::Gamma, 2.5, 3), &fitref::kQGamma},
        {Make(Family::Exponential, 4), &fitref::kQExponential},
        {Make(Family::Logistic, 2, 0.7), &fitref::kQLogistic},
        {Make(Family::Normal, 10, 2), &fitref::kQNormal},
    };
    const std::size_t m = fitref::kQuantileP.size();
    for (const Case& c : cases) {
        for (std::size_t i = 0; i < m; ++i) {
            const double p = fitref::kQuantileP[i];
            const std::string what = FamilyName(c.d.family) + " p " + std::to_string(p);
            ExpectRelative(Quantile(c.d, p), (*c.want)[i], 1e-13, what + " lower");
            ExpectRelative(UpperQuantile(c.d, p), (*c.want)[m + i], 1e-13, what + " upper");
        }
    }
}

TEST(DistributionFunctions, RoundTripsHoldDeepInBothTails) {
    const Distribution all[] = {
        Make(Family::Normal, -3, 2),
        Make(Family::Lognormal, 1, 0.5),
        Make(Family::Lognormal3, 1, 0.5, 7),
        Make(Family::Weibull, 0.7, 3),
        Make(Family::Weibull3, 2.5, 10, 20),
        Make(Family::Gamma, 0.3, 2),
        Make(Family::Exponential, 4),
        Make(Family::Exponential2, 4, -1),
        Make(Family::SmallestExtremeValue, 5, 2),
        Make(Family::LargestExtremeValue, 5, 2),
        Make(Family::Logistic, 0, 1),
        Make(Family::Loglogistic, 2, 0.3),
    };
    for (const Distribution& d : all) {
        ASSERT_TRUE(Valid(d)) << FamilyName(d.family);
        for (double p : {1e-200, 1e-10, 0.3, 0.5, 0.9}) {
            const std::string what = FamilyName(d.family) + " p " + std::to_string(p);
            const double x = Quantile(d, p), y = UpperQuantile(d, p);
            // A lower quantile within a hundredth of |x| of a threshold (or underflowed onto 0)
            // keeps too few digits of x − θ to carry its p: only the upper tail is checked there.
            const double start = SupportStart(d);
            if (!std::isfinite(start) || x - start > 1e-2 * std::fabs(x)) {
                ExpectRelative(Cdf(d, x), p, 1e-12, what + " F(Q(p))");
                ExpectRelative(LogCdf(d, x), std::log(p), 1e-12, what + " ln F");
            }
            ExpectRelative(Survival(d, y), p, 1e-12, what + " S(Q̄(p))");
            ExpectRelative(LogSurvival(d, y), std::log(p), 1e-12, what + " ln S");
            // The density is the slope of the distribution function (central difference).
            const double h = 1e-6 * (std::fabs(Quantile(d, 0.5)) + 1);
            const double x5 = Quantile(d, 0.5);
            ExpectRelative((Cdf(d, x5 + h) - Cdf(d, x5 - h)) / (2 * h), Pdf(d, x5), 1e-6,
                           what + " f = F'");
        }
    }
}

TEST(DistributionFunctions, OutsideTheSupportAndBadParameters) {
    const Distribution w3 = Make(Family::Weibull3, 2, 1, 5);
    EXPECT_EQ(Cdf(w3, 4), 0);
    EXPECT_EQ(Survival(w3, 5), 1);
    EXPECT_EQ(Pdf(w3, 3), 0);
    EXPECT_EQ(LogPdf(w3, 3), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(Quantile(w3, 0), 5);
    EXPECT_EQ(Cdf(Make(Family::Gamma, 2, 1), -1), 0);
    EXPECT_TRUE(std::isnan(Cdf(Make(Family::Weibull, -1, 2), 1)));
    EXPECT_TRUE(std::isnan(Quantile(Make(Family::Normal, 0, 0), 0.5)));
    EXPECT_TRUE(std::isnan(Quantile(Make(Family::Normal, 0, 1), 1.5)));
    // ln L: a failure outside the support gives −∞, a suspension there contributes nothing.
    EXPECT_EQ(LogLikelihood(w3, Sample{{4, 6}, {}}), -std::numeric_limits<double>::infinity());
    EXPECT_DOUBLE_EQ(LogLikelihood(w3, Sample{{4, 6}, {true, false}}), LogPdf(w3, 6));
}

} // namespace
} // namespace statrix::distributions
