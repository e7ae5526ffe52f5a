// Life data fits and bounds against R (tests/data/life_ml_reference.R: survival::survreg with
// failures, suspensions and interval censoring; its profile-likelihood roots by uniroot; the
// threshold profile by optimize). Data: the ball bearing test of Lieblein and Zelen (1956).
#include "reliability/lifeml.h"

#include "lifemlreference.h"
#include "reliability/weibull.h"

#include <gtest/gtest.h>

#include <cmath>

namespace statrix {
namespace {

using distributions::Family;

// The default relative tolerance against the R figures. Log-likelihoods are held to 1e-9 and the
// threshold fit's parameters to 1e-5, each given at its own call.
constexpr double kRel = 1e-6;

// The allowed error scales with the expected value: 80 at 1e-6 allows 8e-5. An expected value of 0
// would allow no error at all, so quantities that may come near zero need an absolute tolerance
// instead. A miss is reported without ending the test.
void ExpectRel(double actual, double expected, double rel, const char* what) {
    EXPECT_NEAR(actual, expected, rel * std::fabs(expected)) << what;
}

// Builds rows in the start/end form ReadLifeTest takes: a failure has the same time at both ends,
// a suspension has a start and no end. Without censoring every bearing is a failure; with it, only
// status 1 is.
LifeTest Bearings(bool censored) {
    std::vector<std::optional<double>> start, end;
    for (size_t i = 0; i < lifemlref::kBearings.size(); ++i) {
        const double t = censored ? lifemlref::kBearingsCensoredTimes[i] : lifemlref::kBearings[i];
        start.push_back(t);
        if (!censored || lifemlref::kBearingsCensoredStatus[i] == 1)
            end.push_back(t);
        else
            end.push_back(std::nullopt);
    }
    return ReadLifeTest(start, end);
}

// Interval data: each unit has the time its interval starts and, if known, the time it ends. A
// negative end in the reference arrays marks a unit with no end, which becomes an empty optional
// and so a suspension.
LifeTest Inspections() {
    std::vector<std::optional<double>> start, end;
    for (size_t i = 0; i < lifemlref::kInspectionStart.size(); ++i) {
        start.push_back(lifemlref::kInspectionStart[i]);
        const double e = lifemlref::kInspectionEnd[i];
        // The explicit optional is needed because nullopt and a plain double have no common type
        // for the conditional operator.
        end.push_back(e < 0 ? std::nullopt : std::optional<double>(e));
    }
    return ReadLifeTest(start, end);
}

// One row of the survreg comparison. The data is a plain function pointer without arguments, so
// each case builds its own sample; ref points at a vector of the reference header and is not
// owned.
struct SurvregCase {
    const char* name;
    Family family;
    LifeTest (*data)();
    double time; // of the reliability in the reference
    const std::vector<double>* ref;
};

// Complete and Censored fix the argument of Bearings so that they fit the function pointer in
// SurvregCase.
LifeTest Complete() {
    return Bearings(false);
}
LifeTest Censored() {
    return Bearings(true);
}

// Each reference vector holds mu, log sigma, the log-likelihood, the k by k covariance, then B10
// and R, each as value, lower, upper. A change to the order in the R script must be matched by the
// indices here.
TEST(LifeMlTest, FitsAndFisherBoundsAgreeWithSurvreg) {
    using namespace lifemlref;
    const SurvregCase cases[] = {
        {"weibull", Family::Weibull, Complete, 60, &kBearingsWeibull},
        {"weibull censored", Family::Weibull, Censored, 60, &kBearingsCensoredWeibull},
        {"weibull intervals", Family::Weibull, Inspections, 80, &kInspectionWeibull},
        {"lognormal", Family::Lognormal, Complete, 60, &kBearingsLognormal},
        {"lognormal censored", Family::Lognormal, Censored, 60, &kBearingsCensoredLognormal},
        {"lognormal intervals", Family::Lognormal, Inspections, 80, &kInspectionLognormal},
        {"exponential", Family::Exponential, Complete, 60, &kBearingsExponential},
        {"exponential censored", Family::Exponential, Censored, 60, &kBearingsCensoredExponential},
        {"exponential intervals", Family::Exponential, Inspections, 80, &kInspectionExponential},
        {"loglogistic", Family::Loglogistic, Complete, 60, &kBearingsLoglogistic},
        {"loglogistic censored", Family::Loglogistic, Censored, 60, &kBearingsCensoredLoglogistic},
        {"loglogistic intervals", Family::Loglogistic, Inspections, 80, &kInspectionLoglogistic},
    };
    const LifeBoundSettings fisher{0.9, LifeBoundSide::Two, LifeBoundKind::Fisher};
    for (const SurvregCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double>& r = *c.ref;
        const LifeModelFit fit = FitLife(c.family, c.data(), LifeMethod::MaximumLikelihood);
        // Must stop the test on failure: the lines below index the fit's vectors and dereference
        // optionals that a failed fit need not fill.
        ASSERT_TRUE(fit.ok) << fit.message;
        const size_t k = fit.q.size();
        ExpectRel(fit.q[0], r[0], kRel, "mu");
        // The exponential has one parameter. Its reference still keeps slot 1, so the
        // log-likelihood stands at index 2 for every family.
        if (k == 2) ExpectRel(fit.q[1], r[1], kRel, "log sigma");
        ExpectRel(fit.logLikelihood, r[2], 1e-9, "log-likelihood");
        ASSERT_EQ(fit.covariance.size(), k * k);
        // All entries share a tolerance scaled by the first variance, since an off-diagonal
        // covariance can be close to zero, where a tolerance relative to itself would be too
        // tight. The 1e-12 is a floor for very small variances.
        for (size_t i = 0; i < k * k; ++i)
            EXPECT_NEAR(fit.covariance[i], r[3 + i], kRel * std::fabs(r[3]) + 1e-12) << i;
        // The first index after the covariance: 3 + 4 = 7 with two parameters, 3 + 1 = 4 with one.
        const size_t b = 3 + k * k;
        const BoundedValue b10 = BLife(fit, 10, fisher);
        ExpectRel(*b10.value, r[b], kRel, "B10");
        ExpectRel(*b10.lower, r[b + 1], kRel, "B10 lower");
        ExpectRel(*b10.upper, r[b + 2], kRel, "B10 upper");
        const BoundedValue rel = ReliabilityAt(fit, c.time, fisher);
        ExpectRel(*rel.value, r[b + 3], kRel, "R");
        ExpectRel(*rel.lower, r[b + 4], kRel, "R lower");
        ExpectRel(*rel.upper, r[b + 5], kRel, "R upper");
    }
}

// Compares the likelihood-ratio bounds of the parameters, a B-life and a reliability with roots
// found independently on the profile likelihood.
TEST(LifeMlTest, LikelihoodRatioBoundsAgreeWithProfileRoots) {
    const LifeModelFit fit = FitLife(Family::Weibull, Censored(), LifeMethod::MaximumLikelihood);
    ASSERT_TRUE(fit.ok);
    const LifeBoundSettings lr{0.9, LifeBoundSide::Two, LifeBoundKind::LikelihoodRatio};
    const std::vector<double>& r = lifemlref::kBearingsCensoredWeibullLR;
    const std::vector<BoundedValue> p = ParameterBounds(fit, lr);
    ASSERT_EQ(p.size(), 2u);
    // The reference lists eta before beta, while ParameterBounds follows the distribution's order,
    // beta at 0 and eta at 1. The crossed indices are intended.
    ExpectRel(*p[1].lower, r[0], kRel, "eta lower");
    ExpectRel(*p[1].upper, r[1], kRel, "eta upper");
    ExpectRel(*p[0].lower, r[2], kRel, "beta lower");
    ExpectRel(*p[0].upper, r[3], kRel, "beta upper");
    const BoundedValue b10 = BLife(fit, 10, lr);
    ExpectRel(*b10.lower, r[4], kRel, "B10 lower");
    ExpectRel(*b10.upper, r[5], kRel, "B10 upper");
    const BoundedValue r60 = ReliabilityAt(fit, 60, lr);
    ExpectRel(*r60.lower, r[6], kRel, "R(60) lower");
    ExpectRel(*r60.upper, r[7], kRel, "R(60) upper");
    // One side at 95 % is the same bound as the two-sided 90 %: chi-square 1 at 0.9 = z(0.95)².
    const BoundedValue lower =
        BLife(fit, 10, {0.95, LifeBoundSide::Lower, LifeBoundKind::LikelihoodRatio});
    // Both bounds leave 5 % below them, so the one-sided 95 % result is checked against the
    // two-sided reference. The side not asked for stays empty.
    ExpectRel(*lower.lower, r[4], kRel, "one-sided lower");
    EXPECT_FALSE(lower.upper);
}

TEST(LifeMlTest, ThreeParameterWeibullAgreesWithTheProfileOverTheThreshold) {
    const LifeModelFit fit = FitLife(Family::Weibull3, Complete(), LifeMethod::MaximumLikelihood);
    ASSERT_TRUE(fit.ok) << fit.message;
    const std::vector<double>& r = lifemlref::kBearingsWeibull3;
    // The parameters get a looser tolerance than the log-likelihood because the likelihood is flat
    // at its maximum: a small error in a parameter changes the log-likelihood only by the order of
    // its square.
    ExpectRel(fit.distribution.p[0], r[0], 1e-5, "beta");
    ExpectRel(fit.distribution.p[1], r[1], 1e-5, "eta");
    ExpectRel(fit.distribution.p[2], r[2], 1e-5, "theta");
    ExpectRel(fit.logLikelihood, r[3], 1e-9, "log-likelihood");
    // The threshold's likelihood-ratio interval lies below the first failure.
    const std::vector<BoundedValue> p =
        ParameterBounds(fit, {0.9, LifeBoundSide::Two, LifeBoundKind::LikelihoodRatio});
    ASSERT_EQ(p.size(), 3u);
    ASSERT_TRUE(p[2].lower);
    EXPECT_LT(*p[2].lower, r[2]);
    // The upper bound may be missing, so it is checked only when present; it must then stay under
    // 17.88, the first failure.
    if (p[2].upper) {
        EXPECT_LT(*p[2].upper, 17.88);
    }
}

TEST(LifeMlTest, PublishedBearingEstimates) {
    // Lawless (2003) prints the Weibull estimates of the bearing data as shape 2.102, scale
    // 81.88, and the lognormal as mu 4.150, sigma 0.522 (rounded as printed).
    const LifeModelFit w = FitLife(Family::Weibull, Complete(), LifeMethod::MaximumLikelihood);
    // The tolerances are half a unit of the last printed digit: 2.102 stands for 2.1015 to 2.1025.
    EXPECT_NEAR(w.distribution.p[0], 2.102, 0.0005);
    EXPECT_NEAR(w.distribution.p[1], 81.88, 0.005);
    const LifeModelFit l = FitLife(Family::Lognormal, Complete(), LifeMethod::MaximumLikelihood);
    EXPECT_NEAR(l.distribution.p[0], 4.150, 0.0005);
    EXPECT_NEAR(l.distribution.p[1], 0.522, 0.0005);
}

TEST(LifeMlTest, RankRegressionOfTheWeibullIsTheWeibullTablesFit) {
    const LifeTest test = Censored();
    const LifeModelFit mrr = FitLife(Family::Weibull, test, LifeMethod::RankRegression);
    ASSERT_TRUE(mrr.ok);
    std::vector<double> sorted(lifemlref::kBearingsCensoredTimes);
    std::vector<int> marks;
    // The two codes run opposite ways: status 1 is a failure in the reference, while mark 1 is a
    // suspension for FitLifeData.
    for (double s : lifemlref::kBearingsCensoredStatus) marks.push_back(s == 1 ? 0 : 1);
    const LifeFit table = FitLifeData(sorted, marks, true);
    // Exact equality is intended: both routes have to give identical numbers, so a separate
    // reimplementation of the regression that differs in rounding would fail here.
    EXPECT_EQ(mrr.distribution.p[0], table.beta);
    EXPECT_EQ(mrr.distribution.p[1], table.eta);
    EXPECT_EQ(*mrr.r2, table.r2);
    ASSERT_TRUE(mrr.criticalR2);
    EXPECT_GT(*mrr.criticalR2, 0.7);
    EXPECT_LT(*mrr.criticalR2, 1);
    // Rank bounds of a B-life only inside the failures' range: B1 lies below the first failure.
    const LifeBoundSettings rank{0.9, LifeBoundSide::Two, LifeBoundKind::Rank};
    EXPECT_TRUE(BLife(mrr, 10, rank).lower);
    const BoundedValue b1 = BLife(mrr, 1, rank);
    // Outside the failures' range only the bounds are dropped. The point estimate remains, and the
    // message explains the gap.
    EXPECT_TRUE(b1.value);
    EXPECT_FALSE(b1.lower);
    EXPECT_FALSE(b1.message.empty());
}

TEST(LifeMlTest, CriticalR2IsTheTenPercentPointOfR2) {
    // An independent simulation, 200000 samples per size (R 4.2.2, set.seed(1);
    // quantile(replicate(2e5, cor(sort(log(rexp(n))), log(-log(1 - (1:n - 0.3)/(n + 0.4))))^2),
    // 0.1, type = 1)); ours draws 10000, so they agree within the Monte Carlo error.
    const struct {
        int n;
        double r2;
    } cases[] = {{3, 0.7933216}, {5, 0.8073381}, {10, 0.8592902}, {20, 0.9043061}, {50, 0.9460505}};
    for (const auto& c : cases) EXPECT_NEAR(*CriticalR2(c.n), c.r2, 0.004) << c.n;
    const double r10 = *CriticalR2(10);
    // A repeated call must return the identical number, so the simulation may not vary between
    // calls.
    EXPECT_EQ(*CriticalR2(10), r10);
    // Two points always lie on a line, so R² would be 1 for every sample and has no useful
    // critical value.
    EXPECT_FALSE(CriticalR2(2));
}

TEST(LifeMlTest, AdjustedAndersonDarlingOfCompleteDataIsTheUsualStatistic) {
    // For complete data the Kaplan-Meier estimate is the empirical distribution function and
    // the integral is A² = −n − (1/n) Σ (2i − 1)[ln F(x(i)) + ln S(x(n+1−i))].
    const LifeModelFit fit = FitLife(Family::Weibull, Complete(), LifeMethod::MaximumLikelihood);
    std::vector<double> x(lifemlref::kBearings);
    const double n = static_cast<double>(x.size());
    double sum = 0;
    // With i from 0, the weight 2i − 1 of the formula becomes 2i + 1 and x(n+1−i) becomes
    // x[n−1−i]. For n = 3 the weights are 1, 3, 5, and the first term pairs the smallest time with
    // the largest. The times must be in ascending order, as nothing here sorts them.
    for (size_t i = 0; i < x.size(); ++i)
        sum += (2.0 * i + 1) * (distributions::LogCdf(fit.distribution, x[i]) +
                                distributions::LogSurvival(fit.distribution, x[x.size() - 1 - i]));
    const double a2 = -n - sum / n;
    EXPECT_NEAR(*AdjustedAndersonDarling(fit.distribution, fit.sample), a2, 1e-10);
}

TEST(LifeMlTest, IdentificationPutsTheSmallestAiccFirst) {
    const std::vector<LifeIdentificationRow> rows = IdentifyLifeDistribution(Censored());
    ASSERT_EQ(rows.size(), std::size(kLifeFamilies));
    // A row with an AICc requires one in the row before it, which is dereferenced unchecked, so
    // rows without an AICc have to come last.
    for (size_t i = 1; i < rows.size(); ++i)
        if (rows[i].aicc) EXPECT_LE(*rows[i - 1].aicc, *rows[i].aicc);
    EXPECT_TRUE(rows.front().adjustedAD);
    EXPECT_TRUE(rows.front().r2);
}

// Checks the derived figures against the closed forms of the Weibull, computed from the fit's own
// beta and eta, so no outside reference is needed.
TEST(LifeMlTest, FiguresOfAFit) {
    const LifeModelFit w = FitLife(Family::Weibull, Complete(), LifeMethod::MaximumLikelihood);
    const double beta = w.distribution.p[0], eta = w.distribution.p[1];
    EXPECT_NEAR(*MeanLife(w), eta * std::tgamma(1 + 1 / beta), 1e-12 * eta);
    // The median solves exp(−(t/eta)^beta) = 0.5, which gives t = eta · (ln 2)^(1/beta).
    EXPECT_NEAR(*MedianLife(w), eta * std::pow(std::log(2.0), 1 / beta), 1e-12 * eta);
    EXPECT_NEAR(*CharacteristicLife(w), eta, 1e-12 * eta);
    const double r50 = std::exp(-std::pow(50 / eta, beta)),
                 r80 = std::exp(-std::pow(80 / eta, beta));
    // The arguments are the age reached and the further time: surviving 30 more after 50 has
    // probability R(80)/R(50).
    EXPECT_NEAR(*ConditionalReliability(w, 50, 30), r80 / r50, 1e-12);
    const BoundedValue f =
        UnreliabilityAt(w, 60, {0.9, LifeBoundSide::Lower, LifeBoundKind::Fisher});
    const BoundedValue r = ReliabilityAt(w, 60, {0.9, LifeBoundSide::Upper, LifeBoundKind::Fisher});
    // As F = 1 − R, the bounds swap sides: the lower bound of F comes from the upper bound of R.
    EXPECT_NEAR(*f.lower, 1 - *r.upper, 1e-15);
    EXPECT_FALSE(f.upper);
}

TEST(LifeMlTest, BadDataGetMessagesNotNumbers) {
    using V = std::vector<std::optional<double>>;
    const struct {
        const char* name;
        V start, end;
    } cases[] = {
        {"all suspensions", {10.0, 20.0}, {std::nullopt, std::nullopt}},
        {"time of 0", {0.0, 10.0}, {0.0, 10.0}},
        {"negative time", {-5.0, 10.0}, {-5.0, 10.0}},
        {"ends in the wrong order", {10.0, 30.0}, {20.0, 25.0}},
    };
    // The message arises in ReadLifeTest, yet the bad sample may still be passed on: FitLife must
    // answer with ok false, and BLife on that fit with an empty value.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LifeTest t = ReadLifeTest(c.start, c.end);
        EXPECT_FALSE(t.message.empty());
        const LifeModelFit fit = FitLife(Family::Weibull, t, LifeMethod::MaximumLikelihood);
        EXPECT_FALSE(fit.ok);
        EXPECT_FALSE(BLife(fit, 10, {}).value);
    }
    // One failure: the exponential fits, the Weibull says why not.
    const LifeTest one = ReadLifeTest({50.0, 80.0, 90.0}, {50.0, std::nullopt, std::nullopt});
    // One failure is enough for the exponential, whose mean is total time over failures: (50 + 80
    // + 90) / 1 = 220.
    EXPECT_TRUE(FitLife(Family::Exponential, one, LifeMethod::MaximumLikelihood).ok);
    const LifeModelFit w = FitLife(Family::Weibull, one, LifeMethod::MaximumLikelihood);
    EXPECT_FALSE(w.ok);
    EXPECT_FALSE(w.message.empty());
    // A threshold that runs to the first failure: the 2-parameter fit with a message.
    const LifeTest steep =
        ReadLifeTest({1.0, 1.01, 1.02, 5.0, 30.0, 200.0}, {1.0, 1.01, 1.02, 5.0, 30.0, 200.0});
    const LifeModelFit w3 = FitLife(Family::Weibull3, steep, LifeMethod::MaximumLikelihood);
    // Either outcome is accepted: a fit with finite parameters, or a failure that carries a
    // message.
    if (w3.ok) {
        for (const BoundedValue& v :
             ParameterBounds(w3, {0.9, LifeBoundSide::Two, LifeBoundKind::Fisher})) {
            ASSERT_TRUE(v.value);
            EXPECT_TRUE(std::isfinite(*v.value));
        }
    } else {
        EXPECT_FALSE(w3.message.empty());
    }
    // Fits whose likelihood has no regular maximum get no likelihood-ratio bounds, with a
    // message: the 2-parameter exponential (threshold at the first failure), and a threshold
    // fit given as the 2-parameter fit.
    const LifeBoundSettings lr{0.9, LifeBoundSide::Two, LifeBoundKind::LikelihoodRatio};
    // The likelihood of this family keeps rising as the threshold moves up to the first failure,
    // so its maximum lies on the edge of the allowed range, not where the slope is zero.
    const LifeModelFit e2 =
        FitLife(Family::Exponential2, Complete(), LifeMethod::MaximumLikelihood);
    ASSERT_TRUE(e2.ok);
    const LifeTest rising = ReadLifeTest({5100.0, 15000.0, 40000.0}, {5100.0, 15000.0, 40000.0});
    const LifeModelFit fallback = FitLife(Family::Weibull3, rising, LifeMethod::MaximumLikelihood);
    ASSERT_TRUE(fallback.ok);
    // A fit can be ok and still carry a message, which is how the fallback to two parameters shows
    // itself. Callers should not read a non-empty message as failure.
    ASSERT_FALSE(fallback.message.empty());
    // The B10 itself is still given for both fits; only its bounds are withheld.
    for (const LifeModelFit* f : {&e2, &fallback}) {
        const BoundedValue b = BLife(*f, 10, lr);
        EXPECT_TRUE(b.value);
        EXPECT_FALSE(b.lower);
        EXPECT_FALSE(b.message.empty());
    }
}

TEST(LifeMlTest, CurvesForTheReliabilityAndHazardPlots) {
    const LifeModelFit fit = FitLife(Family::Weibull, Censored(), LifeMethod::MaximumLikelihood);
    for (LifeBoundKind kind : {LifeBoundKind::Fisher, LifeBoundKind::LikelihoodRatio}) {
        // Asks for 40 points. The size is asserted first because the checks below index the points
        // and take the front one.
        const LifeCurves curves = LifeCurvesOf(fit, {0.9, LifeBoundSide::Two, kind}, 40);
        ASSERT_EQ(curves.reliability.size(), 40u);
        EXPECT_EQ(curves.reliability.front().value, 1); // from time 0
        // Starts at the second point: the first is exactly 1, where no upper bound could lie
        // strictly above the value as the loop demands.
        for (size_t i = 1; i < curves.reliability.size(); ++i) {
            const LifeCurvePoint& p = curves.reliability[i];
            EXPECT_LT(p.value, curves.reliability[i - 1].value);
            ASSERT_TRUE(p.lower && p.upper);
            EXPECT_LT(*p.lower, p.value);
            EXPECT_GT(*p.upper, p.value);
        }
        // β > 1: a rising hazard.
        for (size_t i = 1; i < curves.hazard.size(); ++i)
            EXPECT_GT(curves.hazard[i].value, curves.hazard[i - 1].value);
    }
}

} // namespace
} // namespace statrix
