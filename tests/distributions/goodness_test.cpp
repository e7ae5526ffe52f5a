// Anderson-Darling statistics of fitted distributions against R (tests/data/
// distributions_fit_reference.R: A² formed from R's p-functions on the log scale at the fitted
// parameters), and the p-values: the published tables against the parametric bootstrap.
#include "distributions/goodness.h"

#include "distributionstest.h"
#include "fitreference.h"

#include <gtest/gtest.h>

#include <cmath>

namespace statrix::distributions {
namespace {

TEST(AndersonDarling, StatisticsOfTheFittedDistributionsMatchR) {
    const Family order[] = {Family::Normal,
                            Family::Lognormal,
                            Family::Weibull,
                            Family::Gamma,
                            Family::Exponential,
                            Family::Logistic,
                            Family::Loglogistic,
                            Family::SmallestExtremeValue,
                            Family::LargestExtremeValue};
    for (std::size_t i = 0; i < std::size(order); ++i) {
        const FitResult fit = Fit(order[i], fitref::kWeibull30);
        ASSERT_TRUE(fit.ok) << fit.message;
        const std::optional<double> a2 = AndersonDarling(fit.distribution, fitref::kWeibull30);
        ASSERT_TRUE(a2.has_value()) << FamilyName(order[i]);
        // The fitted parameters agree with R's to about 1e-12; A² follows them to 1e-10.
        ExpectRelative(*a2, fitref::kAndersonDarling[i], 1e-9, FamilyName(order[i]));
    }
}

TEST(AndersonDarling, PublishedPValuesAgreeWithTheBootstrap) {
    // At the statistic whose published p is 0.05 (0.10 for the exponential), 4000 bootstrap
    // samples of n = 30 from the fitted model give that p within 0.015 (three standard errors).
    struct Case {
        Family family;
        double a2;
        double p;
    } cases[] = {
        {Family::Weibull, 0.757 / (1 + 0.2 / std::sqrt(30.0)), 0.05},
        {Family::LargestExtremeValue, 0.757 / (1 + 0.2 / std::sqrt(30.0)), 0.05},
        {Family::Exponential, 1.062 / (1 + 0.6 / 30), 0.10},
        {Family::Normal, 0.752 / (1 + 0.75 / 30 + 2.25 / 900), 0.05},
    };
    for (const Case& c : cases) {
        const FitResult fit = Fit(c.family, fitref::kWeibull30);
        ASSERT_TRUE(fit.ok);
        const std::optional<PValue> tabled = TabledAndersonDarlingP(c.family, c.a2, 30);
        ASSERT_TRUE(tabled.has_value());
        EXPECT_NEAR(tabled->value, c.p, 0.002) << FamilyName(c.family);
        const PValue boot = BootstrapAndersonDarlingP(fit.distribution, 30, c.a2, 4000, 1);
        EXPECT_EQ(boot.kind, PValueKind::Bootstrap);
        EXPECT_EQ(boot.samples, 4000);
        EXPECT_NEAR(boot.value, c.p, 0.015) << FamilyName(c.family);
    }
}

TEST(AndersonDarling, EveryFamilyGetsAStatisticAndAPValue) {
    for (Family f : kAllFamilies) {
        const FitResult fit = Fit(f, fitref::kWeibull3Sample);
        ASSERT_TRUE(fit.ok) << FamilyName(f) << ": " << fit.message;
        const GoodnessOfFit g = TestGoodnessOfFit(fit, fitref::kWeibull3Sample, 200, 7);
        ASSERT_TRUE(g.a2 && g.p) << FamilyName(f) << ": " << g.message;
        EXPECT_GE(*g.a2, 0) << FamilyName(f);
        EXPECT_GT(g.p->value, 0) << FamilyName(f);
        EXPECT_LE(g.p->value, 1) << FamilyName(f);
        // The bootstrap is repeatable: the same seed gives the same p.
        if (g.p->kind == PValueKind::Bootstrap)
            EXPECT_EQ(TestGoodnessOfFit(fit, fitref::kWeibull3Sample, 200, 7).p->value, g.p->value);
    }
    // Outside the table: bounds, not extrapolations.
    EXPECT_EQ(TabledAndersonDarlingP(Family::Weibull, 0.1, 30)->kind, PValueKind::AtLeast);
    EXPECT_EQ(TabledAndersonDarlingP(Family::Weibull, 5, 30)->kind, PValueKind::AtMost);
    EXPECT_FALSE(TabledAndersonDarlingP(Family::Gamma, 0.5, 30).has_value());
    // A value outside the fitted support has no statistic.
    EXPECT_FALSE(AndersonDarling(Distribution{Family::Weibull, {2, 1, 0}}, {-1, 1, 2}));
}

} // namespace
} // namespace statrix::distributions
