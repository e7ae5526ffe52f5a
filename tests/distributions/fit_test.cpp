// Maximum-likelihood fits against R (tests/data/distributions_fit_reference.R, R 4.2.2):
// survival::survreg for the location-scale families with and without suspensions, MASS::fitdistr
// and the gamma's likelihood equation, and the profile likelihood of the threshold families.
// Tolerances: 1e-6 relative on the parameters (survreg and optimize are tightened further; the
// fits here stop at 1e-13 in the scaled parameters), 1e-9 on the log-likelihood, 1e-6 on the
// variances (survreg's inverse Hessian against ours).
#include "distributions/fit.h"

#include "distributionstest.h"
#include "fitreference.h"

#include <gtest/gtest.h>

#include <cmath>

namespace statrix::distributions {
namespace {

struct SurvregCase {
    Family family;
    const std::vector<double>* complete;
    const std::vector<double>* censored;
};

// μ and σ of survreg's parametrisation from the family's parameters.
std::pair<double, double> MuSigma(const Distribution& d) {
    if (d.family == Family::Weibull) return {std::log(d.p[1]), 1 / d.p[0]};
    return {d.p[0], d.p[1]};
}

TEST(MaximumLikelihood, LocationScaleFamiliesMatchSurvreg) {
    const SurvregCase cases[] = {
        {Family::Weibull, &fitref::kSurvregWeibull, &fitref::kSurvregWeibullCensored},
        {Family::Lognormal, &fitref::kSurvregLognormal, &fitref::kSurvregLognormalCensored},
        {Family::Loglogistic, &fitref::kSurvregLoglogistic, &fitref::kSurvregLoglogisticCensored},
        {Family::Normal, &fitref::kSurvregGaussian, &fitref::kSurvregGaussianCensored},
        {Family::SmallestExtremeValue, &fitref::kSurvregExtreme, &fitref::kSurvregExtremeCensored},
        {Family::Logistic, &fitref::kSurvregLogistic, &fitref::kSurvregLogisticCensored},
    };
    for (const SurvregCase& c : cases) {
        for (bool censored : {false, true}) {
            const std::vector<double>& want = censored ? *c.censored : *c.complete;
            const std::string what = FamilyName(c.family) + (censored ? " with suspensions" : "");
            const FitResult fit =
                Fit(c.family, censored
                                  ? WithSuspensions(fitref::kWeibull30, fitref::kWeibull30Suspended)
                                  : WithSuspensions(fitref::kWeibull30, {}));
            ASSERT_TRUE(fit.ok && fit.converged) << what << ": " << fit.message;
            const auto [mu, sigma] = MuSigma(fit.distribution);
            ExpectRelative(mu, want[0], 1e-6, what + " mu");
            ExpectRelative(sigma, want[1], 1e-6, what + " sigma");
            ExpectRelative(fit.logLikelihood, want[2], 1e-9, what + " log-likelihood");
            ASSERT_EQ(fit.covariance.size(), 4u) << what;
            if (c.family != Family::Weibull) {
                ExpectRelative(fit.covariance[0], want[3], 1e-6, what + " var(mu)");
                ExpectRelative(fit.covariance[3] / (sigma * sigma), want[4], 1e-6,
                               what + " var(log sigma)");
            }
        }
    }
    // The Weibull's (shape, scale) covariance, carried from survreg's (mu, log sigma).
    const FitResult w =
        Fit(Family::Weibull, WithSuspensions(fitref::kWeibull30, fitref::kWeibull30Suspended));
    for (int i = 0; i < 4; ++i)
        ExpectRelative(w.covariance[i], fitref::kWeibullCensoredCovariance[i], 1e-6,
                       "Weibull covariance " + std::to_string(i));
}

TEST(MaximumLikelihood, OtherFamiliesMatchR) {
    const Sample complete = WithSuspensions(fitref::kWeibull30, {});
    const Sample censored = WithSuspensions(fitref::kWeibull30, fitref::kWeibull30Suspended);
    struct Case {
        Family family;
        const Sample* sample;
        std::vector<double> want; // parameters then log-likelihood
        double tolerance;
    } cases[] = {
        {Family::Exponential,
         &complete,
         {1 / fitref::kFitdistrExponential[0], fitref::kFitdistrExponential[1]},
         1e-12},
        {Family::Gamma, &complete, fitref::kGamma, 1e-9},
        // optim's Nelder-Mead polish stops near 1e-8 relative in the parameters.
        {Family::Gamma, &censored, fitref::kGammaCensored, 1e-6},
        {Family::LargestExtremeValue, &complete, fitref::kLargestExtremeValue, 1e-7},
        {Family::Normal, &complete, fitref::kFitdistrNormal, 1e-12},
        {Family::Lognormal, &complete, fitref::kFitdistrLognormal, 1e-12},
    };
    for (const Case& c : cases) {
        const FitResult fit = Fit(c.family, *c.sample);
        const std::string what = FamilyName(c.family) + (c.sample == &censored ? " censored" : "");
        ASSERT_TRUE(fit.ok && fit.converged) << what << ": " << fit.message;
        const std::size_t k = c.want.size() - 1;
        for (std::size_t i = 0; i < k; ++i)
            ExpectRelative(fit.distribution.p[i], c.want[i], c.tolerance,
                           what + " parameter " + std::to_string(i));
        ExpectRelative(fit.logLikelihood, c.want[k], 1e-9, what + " log-likelihood");
        EXPECT_EQ(fit.covariance.size(), k * k) << what;
    }
}

TEST(MaximumLikelihood, ThresholdFamiliesMatchTheProfileLikelihood) {
    // R: optimize of the profile log-likelihood over the threshold, tol 1e-12.
    struct Case {
        Family family;
        const std::vector<double>* sample;
        const std::vector<double>* want;
    } cases[] = {{Family::Weibull3, &fitref::kWeibull3Sample, &fitref::kWeibull3},
                 {Family::Lognormal3, &fitref::kLognormal3Sample, &fitref::kLognormal3}};
    for (const Case& c : cases) {
        const FitResult fit = Fit(c.family, *c.sample);
        const std::string what = FamilyName(c.family);
        ASSERT_TRUE(fit.ok && fit.converged) << what << ": " << fit.message;
        EXPECT_TRUE(fit.message.empty()) << fit.message;
        for (int i = 0; i < 3; ++i)
            ExpectRelative(fit.distribution.p[i], (*c.want)[i], 1e-6,
                           what + " parameter " + std::to_string(i));
        ExpectRelative(fit.logLikelihood, (*c.want)[3], 1e-10, what + " log-likelihood");
        ASSERT_EQ(fit.covariance.size(), 9u) << what;
        for (int i = 0; i < 3; ++i) EXPECT_GT(fit.covariance[4 * i], 0) << what;
    }
}

TEST(MaximumLikelihood, ThresholdAtAnEndGivesTheTwoParameterFit) {
    // Exponential-like data (shape below 1): the 3-parameter Weibull's likelihood rises without
    // bound as the threshold reaches the smallest value.
    const std::vector<double> steep = {0.01, 0.02, 0.05, 0.1, 0.3, 0.7, 1.5, 3.2, 7.7, 20};
    const FitResult w3 = Fit(Family::Weibull3, steep);
    const FitResult w2 = Fit(Family::Weibull, steep);
    ASSERT_TRUE(w3.ok) << w3.message;
    EXPECT_NE(w3.message.find("smallest value"), std::string::npos) << w3.message;
    EXPECT_EQ(w3.distribution.p[0], w2.distribution.p[0]);
    EXPECT_EQ(w3.distribution.p[2], 0);
    EXPECT_TRUE(w3.covariance.empty());
    // Left-skewed data: the 3-parameter lognormal tends to the normal as θ → −∞.
    const std::vector<double> left = {10, 9.9, 9.7, 9.8, 9.95, 9.2, 8.1, 9.6, 9.85, 9.99};
    const FitResult l3 = Fit(Family::Lognormal3, left);
    ASSERT_TRUE(l3.ok) << l3.message;
    EXPECT_NE(l3.message.find("without bound"), std::string::npos) << l3.message;
    // With values not above 0 there is no 2-parameter fit to fall back on.
    std::vector<double> shifted = left;
    for (double& v : shifted) v -= 20;
    const FitResult none = Fit(Family::Lognormal3, shifted);
    EXPECT_FALSE(none.ok);
    EXPECT_NE(none.message.find("greater than 0"), std::string::npos) << none.message;
}

TEST(MaximumLikelihood, BadSamplesGetAMessageAndNoNaN) {
    const double nan = std::nan("");
    struct Case {
        const char* what;
        Family family;
        Sample sample;
        const char* messagePart;
    } cases[] = {
        {"empty", Family::Normal, {}, "no values"},
        {"not a number", Family::Weibull, {{1, 2, nan}, {}}, "finite"},
        {"all suspended", Family::Weibull, {{1, 2, 3}, {true, true, true}}, "no failures"},
        {"one distinct failure",
         Family::Lognormal,
         {{4, 4, 4, 9}, {false, false, false, true}},
         "at least 2"},
        {"two distinct for a threshold", Family::Weibull3, {{1, 2, 2, 1}, {}}, "at least 3"},
        {"zero for a positive family", Family::Gamma, {{0, 1, 2}, {}}, "greater than 0"},
        {"negative for the loglogistic", Family::Loglogistic, {{-1, 1, 2}, {}}, "greater than 0"},
        {"equal values, exponential 2", Family::Exponential2, {{3, 3, 3}, {}}, "at least 2"},
    };
    for (const Case& c : cases) {
        const FitResult fit = Fit(c.family, c.sample);
        EXPECT_FALSE(fit.ok) << c.what;
        EXPECT_NE(fit.message.find(c.messagePart), std::string::npos)
            << c.what << ": " << fit.message;
        ExpectNoNaN(fit, c.what);
    }
    // One failure and suspensions: the exponential is defined, the Weibull is not.
    const Sample oneFailure{{100, 200, 300}, {false, true, true}};
    const FitResult e = Fit(Family::Exponential, oneFailure);
    ASSERT_TRUE(e.ok);
    EXPECT_DOUBLE_EQ(e.distribution.p[0], 600);
    EXPECT_FALSE(Fit(Family::Weibull, oneFailure).ok);
}

TEST(MaximumLikelihood, ExtremeScalesConverge) {
    // The same shape at 1e-200 and 1e200: the scaled Newton steps keep the shape's digits.
    std::vector<double> tiny, huge;
    for (double v : fitref::kWeibull30) tiny.push_back(v * 1e-200), huge.push_back(v * 1e200);
    const double shape = 1 / fitref::kSurvregWeibull[1];
    for (const auto* values : {&tiny, &huge}) {
        for (Family f : {Family::Weibull, Family::Lognormal, Family::Gamma, Family::Loglogistic}) {
            const FitResult fit = Fit(f, *values);
            EXPECT_TRUE(fit.ok && fit.converged) << FamilyName(f) << ": " << fit.message;
            ExpectNoNaN(fit, FamilyName(f));
        }
        ExpectRelative(Fit(Family::Weibull, *values).distribution.p[0], shape, 1e-8, "shape");
    }
}

} // namespace
} // namespace statrix::distributions
