// Interval-censored likelihoods and fits against R 4.2.2 survival::survreg(Surv(lo, hi,
// type = "interval2") ~ 1, dist, rel.tolerance 1e-13) for lo = (NA, 10, 20, 20, 35, 50, 60, 80),
// hi = (10, 20, 30, 35, 35, NA, 70, NA): one unit failed before 10, one failure at 35, two still
// running at 50 and 80, the others inside their inspection intervals.
#include "distributions/interval.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace statrix::distributions {
namespace {

// Compares FitInterval with stored reference fits, then checks the conversion to and from
// right-censored samples and the refusal of samples it cannot fit. A sample is two parallel lists,
// lower ends and upper ends: an infinite end leaves that side open and equal ends mark an exact
// failure. The reference test brings each fit to (μ, ln σ) first, since the families store
// different parameters.
constexpr double kInf = std::numeric_limits<double>::infinity();

IntervalSample Inspections() {
    return {{-kInf, 10, 20, 20, 35, 50, 60, 80}, {10, 20, 30, 35, 35, kInf, 70, kInf}};
}

TEST(IntervalFitTest, AgreesWithSurvreg) {
    const struct {
        Family family;
        double mu, logSigma, ll, varMu, varLogSigma;
    } cases[] = {
        {Family::Weibull, 3.9119847680408091, -0.17127831684938732, -17.49847709183879,
         0.11876062801005545, 0.14327924676891993},
        {Family::Lognormal, 3.5307034305278413, 0.0095257452505347513, -17.453145260119229,
         0.14215431909253085, 0.12464332060409432},
        {Family::Normal, 41.321697896245382, 3.5243947196654193, -18.080795582145765,
         160.10476451653307, 0.12211072054503683},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(FamilyName(c.family));
        const FitResult fit = FitInterval(c.family, Inspections());
        ASSERT_TRUE(fit.ok) << fit.message;
        EXPECT_TRUE(fit.converged);
        const std::vector<double> q = LocationScaleParameters(fit.distribution);
        EXPECT_NEAR(q[0], c.mu, 1e-7 * std::fabs(c.mu));
        // Absolute, because ln σ can lie near 0, as the lognormal's 0.0095 does; 1e-7 here is
        // about 1e-7 relative in σ.
        EXPECT_NEAR(q[1], c.logSigma, 1e-7);
        EXPECT_NEAR(fit.logLikelihood, c.ll, 1e-9 * std::fabs(c.ll));
        // The variances of (μ, ln σ) from those of the family's parameters by the delta method.
        const auto& p = fit.distribution.p;
        ASSERT_EQ(fit.covariance.size(), 4u);
        const bool weibull = c.family == Family::Weibull;
        // For the Weibull μ = ln(scale) and ln σ = −ln(shape), so p[0] and p[1] trade places and
        // var(μ) = var(scale)/scale²; μ = 3.912 is a scale near 50.
        const double varMu = weibull ? fit.covariance[3] / (p[1] * p[1]) : fit.covariance[0];
        const double varLogSigma =
            weibull ? fit.covariance[0] / (p[0] * p[0]) : fit.covariance[3] / (p[1] * p[1]);
        EXPECT_NEAR(varMu, c.varMu, 1e-6 * c.varMu);
        EXPECT_NEAR(varLogSigma, c.varLogSigma, 1e-6 * c.varLogSigma);
    }
}

TEST(IntervalFitTest, RightCensoredDataAreTheSameSample) {
    Sample s;
    s.values = {12, 30, 45, 60, 75};
    s.censored = {false, true, false, false, true};
    const IntervalSample i = ToIntervalSample(s);
    Sample back;
    ASSERT_TRUE(RightCensoredOnly(i, &back));
    EXPECT_EQ(back.values, s.values);
    EXPECT_EQ(back.censored, s.censored);
    EXPECT_FALSE(RightCensoredOnly(Inspections(), nullptr));
    const Distribution d{Family::Weibull, {1.7, 50, 0}};
    // An exact failure has F(hi) − F(lo) = 0, whose log is −∞, so the two can agree only if such a
    // unit contributes its log density.
    EXPECT_DOUBLE_EQ(LogLikelihood(d, i), LogLikelihood(d, s));
}

TEST(IntervalFitTest, BadIntervalsGetMessages) {
    const struct {
        const char* name;
        IntervalSample sample;
        Family family;
    } cases[] = {
        {"ends before it starts", {{10, 30}, {20, 25}}, Family::Weibull},
        {"all suspensions", {{10, 30}, {kInf, kInf}}, Family::Weibull},
        {"no positive end", {{-kInf, 10}, {0, 20}}, Family::Lognormal},
        {"threshold family", {{10, 20, 30}, {15, 25, 35}}, Family::Weibull3},
        {"gamma", {{10, 20, 30}, {15, 25, 35}}, Family::Gamma},
    };
    // The last two samples are well-formed and are refused for their family alone. Only the
    // presence of a message is checked, not its wording.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FitResult fit = FitInterval(c.family, c.sample);
        EXPECT_FALSE(fit.ok);
        EXPECT_FALSE(fit.message.empty());
    }
}

} // namespace
} // namespace statrix::distributions
