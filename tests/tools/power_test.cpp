// Equivalence (TOST), tolerance intervals, Spearman's correlation and power and sample size
// against R (figures from tests/data/power_reference.R, R 4.x): the sleep data (Student 1908) for
// TOST and tolerance, small typed samples and R's cars (Ezekiel 1930) for the correlations, and
// power.t.test, power.prop.test and power.anova.test solved with uniroot(tol = 1e-12). The
// tolerance factors and the TOST power are computed in that script from their formulas.
#include "tools/equivalence.h"
#include "tools/powersamplesize.h"
#include "tools/rankcorrelation.h"
#include "tools/toleranceintervals.h"
#include "toolstest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace statrix::tools {
namespace {

// R's figures are printed to 17 digits and the closed forms agree to a few 1e-15.
constexpr double kR = 1e-9;

// Every value is wrapped in an optional that holds it, so a column built here has no missing
// cells. Tests that need gaps call Column directly with std::nullopt.
DataColumn Values(const std::string& name, const std::vector<double>& values) {
    return Column(name, std::vector<std::optional<double>>(values.begin(), values.end()));
}

// The two columns have equal length and their order matters: the paired design matches them row by
// row, and the differences are taken as a minus b. The means are 0.75 and 2.33, so every
// two-column case centres on -1.58.
const DataColumn kSleep1 = Values("a", {0.7, -1.6, -0.2, -1.2, -0.1, 3.4, 3.7, 0.8, 0.0, 2.0});
const DataColumn kSleep2 = Values("b", {1.9, 0.8, 1.1, 0.1, -0.1, 4.4, 5.5, 1.6, 4.6, 3.4});

// ---- equivalence ----

TEST(Equivalence, TwoOneSidedTestsAgreeWithR) {
    // p lower: t.test(mu = L, alternative = "greater"), p upper: t.test(mu = U, alternative =
    // "less"), the interval t.test(conf.level = 0.9).
    const struct {
        // One row per design, so each way of forming the standard error is held to its own
        // figures. Welch and Pooled share data and limits and differ only from about the third
        // digit, which would expose a mix-up of the two.
        EquivalenceDesign design;
        double lower, upper;
        double pLower, pUpper, ciLower, ciUpper;
        // True only when both one-sided p values fall below alpha, which is the same as the 90%
        // interval lying inside the limits. Paired: -2.293 to -0.867 is within -2.5 to 0.5. Welch:
        // the lower end -3.053 passes -3, and its p lower of 0.056 is just over 0.05.
        bool equivalent;
    } cases[] = {
        {EquivalenceDesign::OneSample, 0.5, 3, 0.0089387216465098129, 0.15877491585209355,
         1.1693340350169203, 3.4906659649830796, false},
        {EquivalenceDesign::Paired, -2.5, 0.5, 0.021116860246500745, 0.00023190270448159291,
         -2.2930052670292835, -0.8669947329707165, true},
        {EquivalenceDesign::Welch, -3, 3, 0.055978914532244482, 2.0811496858821167e-05,
         -3.0533814973316065, -0.10661850266839384, false},
        {EquivalenceDesign::Pooled, -3, 3, 0.055870893292693784, 1.9946716415906066e-05,
         -3.0523778316996024, -0.10762216830039782, false},
    };
    for (const auto& c : cases) {
        // The one-sample figures belong to kSleep2 alone, whose mean 2.33 is the middle of the
        // expected interval. The second column is still passed in that row and must have no
        // influence on the result.
        const DataColumn& first = c.design == EquivalenceDesign::OneSample ? kSleep2 : kSleep1;
        // Alpha is left at its default. The expected interval has confidence 0.9, that is 1 - 2
        // alpha for alpha = 0.05, so changing the default would break both the interval and the
        // verdict.
        const EquivalenceResult r = EquivalenceTest(c.design, first, kSleep2, {c.lower, c.upper});
        const std::string what = "design " + std::to_string(static_cast<int>(c.design));
        // An empty message is the sign of success. ASSERT stops the whole test here, so the
        // figures of a refused result are not compared and later rows do not run.
        ASSERT_TRUE(r.message.empty()) << what << ": " << r.message;
        ExpectRelative(r.pLower, c.pLower, kR, what + " p lower");
        ExpectRelative(r.pUpper, c.pUpper, kR, what + " p upper");
        ExpectRelative(r.interval.lower, c.ciLower, kR, what + " 90% lower");
        ExpectRelative(r.interval.upper, c.ciUpper, kR, what + " 90% upper");
        // Exact equality is right because the maximum picks one of the two p values without
        // further arithmetic. The larger one counts, since both one-sided tests have to reject.
        EXPECT_EQ(r.p, std::max(r.pLower, r.pUpper)) << what;
        EXPECT_EQ(r.equivalent, c.equivalent) << what;
    }
}

TEST(Equivalence, RefusedSettingsAndData) {
    // The refusals are computed while the table is initialised, so all the calls have run before
    // the first check. At alpha 0.5 the interval would have confidence 1 - 2 * 0.5 = 0, and two
    // constant columns give a standard error of zero to divide by.
    const struct {
        const char* what;
        EquivalenceResult result;
    } cases[] = {
        {"limits swapped", EquivalenceTest(EquivalenceDesign::OneSample, kSleep2, {}, {3, 1})},
        {"limits equal", EquivalenceTest(EquivalenceDesign::OneSample, kSleep2, {}, {1, 1})},
        {"alpha 0.5", EquivalenceTest(EquivalenceDesign::OneSample, kSleep2, {}, {-1, 1, 0.5})},
        {"one value", EquivalenceTest(EquivalenceDesign::OneSample, Values("x", {2}), {}, {-1, 1})},
        {"no spread", EquivalenceTest(EquivalenceDesign::Welch, Values("x", {2, 2}),
                                      Values("y", {3, 3}), {-1, 1})},
    };
    // Only the presence of a message is checked, so its wording can change freely.
    for (const auto& c : cases) EXPECT_FALSE(c.result.message.empty()) << c.what;
}

// ---- tolerance intervals ----

TEST(ToleranceIntervals, FactorsAgreeWithTheFormulasInR) {
    // Howe's factor, the exact two-sided factor (the Odeh-Owen integral in R's integrate() with
    // uniroot(tol = 1e-13)) and the one-sided factor qt(conf, n - 1, ncp = qnorm(P) sqrt(n)) /
    // sqrt(n). The exact factor's quadrature and root search hold it to 1e-11; R's qt with a
    // noncentrality is itself good to about 1e-11.
    const struct {
        long long n;
        // Howe's factor is an approximation that can err to either side of the exact one: 2.838
        // against 2.856 at n = 10, but 5.094 against 5.077 at n = 5. The gap far exceeds the
        // tolerances, so neither function can stand in for the other.
        double coverage, confidence, howe, exact, oneSided;
    } cases[] = {
        {10, 0.9, 0.95, 2.8381912702366763, 2.8563108485789286, 2.3546401318344419},
        {43, 0.9, 0.99, 2.2173158966536288, 2.2228251737911244, 1.8739536058579804},
        {25, 0.99, 0.9, 3.2520838852796086, 3.2537543416884165, 2.9523623765249569},
        {5, 0.95, 0.95, 5.0935258918612796, 5.076874532059402, 4.2026807412601865},
    };
    for (const auto& c : cases) {
        const std::string what = "n " + std::to_string(c.n);
        ExpectRelative(HoweToleranceFactor(c.n, c.coverage, c.confidence), c.howe, kR,
                       what + " Howe");
        // This tolerance is tighter than kR and still leaves a factor of ten above the 1e-11 that
        // the quadrature and root search reach. Loosening either of those steps is likely to show
        // here first.
        ExpectRelative(ExactToleranceFactor(c.n, c.coverage, c.confidence), c.exact, 1e-10,
                       what + " exact");
        ExpectRelative(OneSidedToleranceFactor(c.n, c.coverage, c.confidence), c.oneSided, 1e-9,
                       what + " one-sided");
    }
    // The published tables, to their 3 decimals: the two-sided factor 2.856 for n = 10,
    // P = 0.90, γ = 0.95 (Odeh and Owen 1980; Krishnamoorthy and Mathew 2009, table B1) and the
    // one-sided factor 2.355 (Natrella, Experimental Statistics, NBS Handbook 91, 1963, table
    //
    EXPECT_NEAR(ExactToleranceFactor(10, 0.9, 0.95), 2.856, 5e-4);
    // The margin is absolute, half a unit of the third decimal: the computed 2.35464 lies 0.00036
    // from the rounded 2.355.
    EXPECT_NEAR(OneSidedToleranceFactor(10, 0.9, 0.95), 2.355, 5e-4);
}

TEST(ToleranceIntervals, SleepDataNormalAndNonparametric) {
    // Both columns are pooled into one sample of 20, in a copy because the shared constants must
    // stay as they are. The sum 7.5 + 23.3 = 30.8 gives the mean 1.54 used below.
    std::vector<double> x = kSleep1.values;
    x.insert(x.end(), kSleep2.values.begin(), kSleep2.values.end());
    // The settings are given by position: coverage first, then confidence, then the sides.
    // Swapping the first two still compiles and gives a different factor.
    const ToleranceResult r = ToleranceIntervals(x, {0.9, 0.95, ToleranceSides::TwoSided});
    ASSERT_TRUE(r.message.empty()) << r.message;
    // mean 1.54, sd 2.0179197209007103; exact k 2.318791074601533, Howe's 2.3097902905459726.
    ExpectRelative(r.normal.k, 2.318791074601533, 1e-10, "exact k");
    // The limit is mean + k * sd, here about 1.54 + 4.679 = 6.219. It checks the mean, the
    // standard deviation and the factor together, where the check before it looks at k alone.
    ExpectRelative(r.normal.interval.upper, 1.54 + 2.318791074601533 * 2.0179197209007103, 1e-10,
                   "upper");
    // Howe's result is optional, so it must be asserted before the dereference below. The
    // one-sided call further down expects it to be absent.
    ASSERT_TRUE(r.howe);
    ExpectRelative(r.howe->interval.lower, 1.54 - 2.3097902905459726 * 2.0179197209007103, kR,
                   "Howe lower");
    // 20 values are too few for 90 % with 95 % confidence: (x(1), x(n)) needs 46.
    EXPECT_EQ(r.nonparametric.interval.lower, -1.6);
    // The nonparametric limits are the smallest and largest observations themselves, so they are
    // compared exactly.
    EXPECT_EQ(r.nonparametric.interval.upper, 5.5);
    EXPECT_FALSE(r.nonparametric.enough);
    // The confidence that (x(1), x(n)) covers P is 1 - n P^(n-1) + (n-1) P^n. For P = 0.9 that is
    // about 0.61 at n = 20, 0.948 at n = 45 and 0.952 at n = 46, the first to reach 0.95.
    EXPECT_EQ(r.nonparametric.minimumN, 46);

    // With one side only, the whole uncovered 10% may lie in a single tail, so k falls from 2.319
    // to 1.926. The open side is reported as an infinite limit.
    const ToleranceResult upper = ToleranceIntervals(x, {0.9, 0.95, ToleranceSides::Upper});
    ExpectRelative(upper.normal.k, 1.9259909722631656, 1e-9, "one-sided k");
    EXPECT_EQ(upper.normal.interval.lower, -INFINITY);
    EXPECT_FALSE(upper.howe);
}

TEST(ToleranceIntervals, NonparametricConfidenceCoverageAndMinimumN) {
    // n = 59, P = 0.95: pbeta(P, n - 1, 2, lower.tail = FALSE) and 1 - P^n; at γ = 0.95 the
    // coverage qbeta(0.05, n - 1, 2) and 0.05^(1/n); the least n for 95 %/95 %: 93 and 59.
    const std::vector<double> values = [] {
        std::vector<double> v;
        for (int i = 0; i < 59; ++i) v.push_back(std::sin(i * 1.7));
        return v;
    }();
    const ToleranceResult two = ToleranceIntervals(values, {0.95, 0.95, ToleranceSides::TwoSided});
    // Confidence and coverage answer opposite questions: this one fixes the coverage at 0.95 and
    // asks how sure it is, the next fixes the confidence at 0.95 and asks how much is covered.
    ExpectRelative(two.nonparametric.confidence, 0.80091721213394718, kR, "two-sided confidence");
    ExpectRelative(two.nonparametric.coverage, 0.92210207848118164, kR, "two-sided coverage");
    EXPECT_EQ(two.nonparametric.minimumN, 93);
    const ToleranceResult one = ToleranceIntervals(values, {0.95, 0.95, ToleranceSides::Lower});
    ExpectRelative(one.nonparametric.confidence, 0.9515054747505769, kR, "one-sided confidence");
    ExpectRelative(one.nonparametric.coverage, 0.950492390111773, kR, "one-sided coverage");
    // The sample sits right on the boundary: 1 - 0.95^59 is 0.9515, while 58 values would give
    // only 0.9490. An error of one in the count would flip the check of enough that follows.
    EXPECT_EQ(one.nonparametric.minimumN, 59);
    EXPECT_TRUE(one.nonparametric.enough);
    EXPECT_EQ(one.nonparametric.interval.upper, INFINITY);
}

TEST(ToleranceIntervals, RefusedSettingsAndData) {
    // These three values are acceptable data, so in the first four rows the settings alone must
    // cause the refusal. NaN has its own row because it compares false with everything, and a
    // range test written as "below 0 or above 1" would let it through.
    const std::vector<double> x{1, 2, 3};
    const struct {
        const char* what;
        std::string message;
    } cases[] = {
        {"coverage 1", ToleranceIntervals(x, {1.0, 0.95}).message},
        {"coverage 0", ToleranceIntervals(x, {0.0, 0.95}).message},
        {"confidence 1.2", ToleranceIntervals(x, {0.9, 1.2}).message},
        {"coverage NaN", ToleranceIntervals(x, {NAN, 0.95}).message},
        {"one value", ToleranceIntervals({4}, {}).message},
        {"no spread", ToleranceIntervals({4, 4, 4}, {}).message},
    };
    for (const auto& c : cases) EXPECT_FALSE(c.message.empty()) << c.what;
}

// ---- Spearman's and Pearson's correlation ----

TEST(RankCorrelation, AgreesWithCorTest) {
    // cor.test(x, y, method = "spearman") and cor.test(x, y): rho, S, p, and Fisher-z intervals
    // tanh(atanh(rho) ± qnorm(0.975)/sqrt(n - 3)); Pearson's interval is cor.test's.
    const struct {
        const char* what;
        std::vector<double> x, y;
        // The rows cover three ways to the p value: a small sample without ties, a larger one
        // without ties, and data with ties, where the distribution for untied ranks does not
        // apply.
        SpearmanPMethod method;
        // Without ties rho and S are tied by rho = 1 - 6 S / (n (n^2 - 1)): at n = 7, S = 8 gives
        // 1 - 48/336 = 0.857. The same relation turns the tied rho of cars into an S that is not a
        // whole number.
        double rho, s, p, lo, hi, r, pr, rlo, rhi;
    } cases[] = {
        {"n = 7, exact",
         {1.2, 3.4, 2.2, 5.1, 4.4, 0.3, 6.6},
         {2.0, 2.9, 3.5, 4.1, 6.0, 1.1, 5.0},
         SpearmanPMethod::Exact,
         0.85714285714285687,
         8.000000000000016,
         0.023809523809523808,
         0.29359210199124947,
         0.97856099880247049,
         0.83919039320385103,
         0.018228732722855179,
         0.23402912847500004,
         0.97566689779032112},
        {"n = 12, Edgeworth",
         {3.1, 1.7, 4.4, 2.9, 5.6, 6.1, 0.8, 7.7, 3.9, 8.2, 6.8, 5.0},
         {2.2, 1.9, 4.8, 1.1, 3.9, 7.5, 2.6, 6.4, 3.3, 5.9, 8.8, 4.1},
         SpearmanPMethod::Edgeworth,
         0.86013986013986021,
         39.999999999999979,
         0.00059708426051047246,
         0.56528119891112483,
         0.96010126085565495,
         0.80789446550035637,
         0.0014777062123104109,
         0.43627052280875583,
         0.94407423283537983},
        {"cars, ties",
         {4,  4,  7,  7,  8,  9,  10, 10, 10, 11, 11, 12, 12, 12, 12, 13, 13,
          13, 13, 14, 14, 14, 14, 15, 15, 15, 16, 16, 17, 17, 17, 18, 18, 18,
          18, 19, 19, 19, 20, 20, 20, 20, 20, 22, 23, 24, 24, 24, 24, 25},
         {2,  10, 4,  22, 16, 10, 18, 26, 34, 17, 28, 14, 20, 24, 28,  26, 34,
          34, 46, 26, 36, 60, 80, 20, 26, 54, 32, 40, 32, 40, 50, 42,  56, 76,
          84, 36, 46, 68, 32, 48, 52, 56, 64, 66, 54, 70, 92, 93, 120, 85},
         SpearmanPMethod::TApprox,
         0.83035683883299338,
         3532.8188313029127,
         8.8245584376199084e-14,
         0.71794664292038446,
         0.90055998962857275,
         0.80689490068921044,
         1.4898364962950928e-12,
         0.68164222209430547,
         0.88620362852601486},
    };
    for (const auto& c : cases) {
        // Default settings are used, which have to mean a two-sided test and 95% intervals for
        // these figures to hold.
        const RankCorrelationResult r = RankCorrelation(Values("x", c.x), Values("y", c.y), {});
        ASSERT_TRUE(r.message.empty()) << c.what << ": " << r.message;
        // The method is checked as well as the p value, because near a switch between methods two
        // of them could give similar numbers.
        EXPECT_EQ(r.method, c.method) << c.what;
        const std::string w = c.what;
        ExpectRelative(r.spearman.r, c.rho, kR, w + " rho");
        ExpectRelative(r.s, c.s, kR, w + " S");
        ExpectRelative(r.spearman.p, c.p, kR, w + " p");
        // For n = 7 the half-width on the z scale is 1.96 / sqrt(4) = 0.98, so atanh(0.857) =
        // 1.282 becomes 0.302 and tanh brings it back to 0.294.
        ExpectRelative(r.spearman.interval.lower, c.lo, kR, w + " rho lower");
        ExpectRelative(r.spearman.interval.upper, c.hi, kR, w + " rho upper");
        ExpectRelative(r.pearson.r, c.r, kR, w + " r");
        ExpectRelative(r.pearson.p, c.pr, kR, w + " r p");
        ExpectRelative(r.pearson.interval.lower, c.rlo, kR, w + " r lower");
        ExpectRelative(r.pearson.interval.upper, c.rhi, kR, w + " r upper");
    }
    // One-sided exact p: alternative = "less" and "greater".
    const DataColumn x = Values("x", cases[0].x), y = Values("y", cases[0].y);
    // Both tails include the observed arrangement, so the two one-sided p values add up to
    // slightly more than 1: 0.99385 + 0.01190. The two-sided 0.02381 in the table is twice the
    // smaller tail.
    ExpectRelative(RankCorrelation(x, y, {0.95, Alternative::Less}).spearman.p, 0.99384920634920637,
                   kR, "less");
    ExpectRelative(RankCorrelation(x, y, {0.95, Alternative::Greater}).spearman.p,
                   0.011904761904761904, kR, "greater");
}

TEST(RankCorrelation, UsesRowsWithBothValuesAndRefusesTooFew) {
    // Row 3 lacks x and row 4 lacks y, so four pairs remain. Ranks have to be taken after the
    // incomplete rows are dropped: x = 5 ranks 4th among the kept values but 5th among all the x
    // values.
    const DataColumn x = Column("x", {1.0, 2.0, std::nullopt, 4.0, 5.0, 3.0});
    const DataColumn y = Column("y", {2.0, 1.0, 9.0, std::nullopt, 4.0, 3.0});
    const RankCorrelationResult r = RankCorrelation(x, y, {});
    EXPECT_EQ(r.pairs, 4);
    EXPECT_DOUBLE_EQ(r.spearman.r, 0.8); // ranks (1 2 4 3) against (2 1 4 3): 1 − 6·2/60
    // Three complete pairs are too few: the Fisher-z interval divides by sqrt(n - 3), which is
    // zero here.
    EXPECT_FALSE(RankCorrelation(Column("x", {1.0, 2.0, 3.0}), Column("y", {1.0, 3.0, 2.0}), {})
                     .message.empty());
    // A constant column has no variance, so both correlations would be 0/0.
    EXPECT_FALSE(
        RankCorrelation(Values("x", {1, 2, 3, 4}), Values("y", {5, 5, 5, 5}), {}).message.empty());
}

// ---- power and sample size ----

PowerSettings Settings(PowerTest test, std::optional<double> n, std::optional<double> effect,
                       std::optional<double> power) {
    // The caller leaves one of the three optionals empty, and that is the quantity SolvePower
    // finds. Fields not set here, such as sd, alpha and strict, keep their defaults until a test
    // changes them.
    PowerSettings s;
    s.test = test;
    s.sampleSize = n;
    s.effect = effect;
    s.power = power;
    return s;
}

TEST(PowerSampleSize, TTestsAgreeWithPowerTTest) {
    // power.t.test(sd = 1.5, tol = 1e-12): the power at n = 12 and delta = 1, n for a power of
    // 0.9 at delta = 1, delta for 0.8 at n = 12; strict = FALSE and TRUE. The paired test is the
    // one-sample test of the differences.
    const struct {
        PowerTest test;
        // Strict also counts rejections in the far tail of a two-sided test. The power therefore
        // rises a little, 0.558004 to 0.558025, and the n needed falls slightly.
        bool strict;
        double power, n, delta;
    } cases[] = {
        {PowerTest::OneSampleT, false, 0.55800365992738143, 25.639878644757435, 1.332982718123187},
        {PowerTest::OneSampleT, true, 0.55802515045007939, 25.639870923049401, 1.3329813979398311},
        {PowerTest::PairedT, false, 0.55800365992738143, 25.639878644757435, 1.332982718123187},
        {PowerTest::TwoSampleT, false, 0.34528851345589229, 48.264290219284582, 1.7952199602622643},
        {PowerTest::TwoSampleT, true, 0.34550012770833338, 48.264273857400049, 1.7952178706296673},
    };
    for (const auto& c : cases) {
        const std::string what =
            "test " + std::to_string(static_cast<int>(c.test)) + (c.strict ? " strict" : "");
        // One settings object serves three solves in turn. Each step must fill in the quantity
        // just solved for and clear the next one, or the solver would find none or two unknowns.
        PowerSettings s = Settings(c.test, 12, 1, std::nullopt);
        s.sd = 1.5;
        s.strict = c.strict;
        const PowerResult power = SolvePower(s);
        ASSERT_TRUE(power.message.empty()) << what << ": " << power.message;
        ExpectRelative(power.power, c.power, kR, what + " power");

        // The sample size becomes the unknown, while the effect stays at 1 from the first solve.
        s.sampleSize.reset();
        s.power = 0.9;
        const PowerResult n = SolvePower(s);
        ASSERT_TRUE(n.exactSampleSize) << what;
        ExpectRelative(*n.exactSampleSize, c.n, kR, what + " n");
        // The fractional root is rounded up, for example 25.64 to 26, since rounding down would
        // miss the requested power.
        EXPECT_EQ(n.sampleSize, std::ceil(c.n)) << what;
        EXPECT_GE(n.power, 0.9) << what; // the achieved power at the whole n
        // One observation fewer must fall short of 0.9, which together with the check above shows
        // that the whole n is the smallest that works. The 1 is the effect still held in s.
        EXPECT_LT(PowerOf(s, n.sampleSize - 1, 1), 0.9) << what;

        s.power = 0.8;
        s.sampleSize = 12;
        // The difference is now the unknown, at n = 12 and a power of 0.8. The sd and strict
        // settings carry over from the first solve.
        s.effect.reset();
        ExpectRelative(SolvePower(s).effect, c.delta, kR, what + " delta");
    }
    // alternative = "one.sided", sig.level = 0.01 (strict has no far tail then).
    const struct {
        PowerTest test;
        double power;
    } oneSided[] = {{PowerTest::OneSampleT, 0.38304669873050934},
                    {PowerTest::TwoSampleT, 0.21406277978451305}};
    for (const auto& c : oneSided) {
        PowerSettings s = Settings(c.test, 12, 1, std::nullopt);
        s.sd = 1.5;
        s.alpha = 0.01;
        s.oneSided = true;
        s.strict = true;
        ExpectRelative(SolvePower(s).power, c.power, kR, "one-sided");
    }
}

TEST(PowerSampleSize, ProportionsAndAnovaAgreeWithR) {
    const struct {
        const char* what;
        PowerTest test;
        bool strict, oneSided;
        // Names the quantity to solve for. Its own column in the row holds 0 as a filler, and the
        // loop clears that field before solving.
        PowerUnknown unknown;
        double proportion, n, effect, power, expected;
        double tolerance;
    } cases[] = {
        // power.prop.test(p1 = 0.5, tol = 1e-12)
        {"prop power", PowerTest::TwoProportions, false, false, PowerUnknown::Power, 0.5, 50, 0.75,
         0, 0.74016590133138793, kR},
        {"prop power strict", PowerTest::TwoProportions, true, false, PowerUnknown::Power, 0.5, 50,
         0.75, 0, 0.74016719345361115, kR},
        {"prop power one-sided", PowerTest::TwoProportions, false, true, PowerUnknown::Power, 0.5,
         50, 0.75, 0, 0.83398352335542802, kR},
        {"prop n", PowerTest::TwoProportions, false, false, PowerUnknown::SampleSize, 0.5, 0, 0.75,
         0.9, 76.706928451777443, kR},
        {"prop n strict", PowerTest::TwoProportions, true, false, PowerUnknown::SampleSize, 0.5, 0,
         0.75, 0.9, 76.706916115817378, kR},
        {"prop p2", PowerTest::TwoProportions, false, false, PowerUnknown::Effect, 0.5, 50, 0, 0.9,
         0.80263058170389467, kR},
        // One proportion, the normal approximation in R from its formula.
        {"one prop power", PowerTest::OneProportion, false, false, PowerUnknown::Power, 0.5, 40,
         0.7, 0, 0.73295219573192039, kR},
        {"one prop power strict", PowerTest::OneProportion, true, false, PowerUnknown::Power, 0.5,
         40, 0.7, 0, 0.73295267795296992, kR},
        {"one prop n", PowerTest::OneProportion, false, false, PowerUnknown::SampleSize, 0.5, 0,
         0.7, 0.9, 61.407809104133335, kR},
        {"one prop p1", PowerTest::OneProportion, false, false, PowerUnknown::Effect, 0.5, 40, 0,
         0.8, 0.71501822626681699, kR},
        // power.anova.test(groups = 4, between.var = d^2/6, within.var = 1.5^2): R's noncentral
        // F (pnbeta) stops at an error of 1e-9, which limits these to a few 1e-9.
        {"anova power", PowerTest::OneWayAnova, false, false, PowerUnknown::Power, 0, 8, 2, 0,
         0.53224004642259926, 1e-8},
        {"anova n", PowerTest::OneWayAnova, false, false, PowerUnknown::SampleSize, 0, 0, 2, 0.9,
         16.95549082219792, 1e-8},
        {"anova d", PowerTest::OneWayAnova, false, false, PowerUnknown::Effect, 0, 8, 0, 0.8,
         2.6564614297880333, 1e-8},
    };
    for (const auto& c : cases) {
        // All three quantities go in first, fillers included, and exactly one of the next three
        // lines then empties the unknown, so a filler 0 does not reach the solver as a real input.
        PowerSettings s = Settings(c.test, c.n, c.effect, c.power);
        if (c.unknown == PowerUnknown::SampleSize) s.sampleSize.reset();
        if (c.unknown == PowerUnknown::Effect) s.effect.reset();
        if (c.unknown == PowerUnknown::Power) s.power.reset();
        s.strict = c.strict;
        s.oneSided = c.oneSided;
        s.proportion = c.proportion;
        // Groups and sd are set for every row, though only the ANOVA figures are stated in terms
        // of them. With d = 2 the four means -1, 0, 0, 1 have variance 2/3, which is the d^2/6
        // given to R.
        s.groups = 4;
        s.sd = 1.5;
        const PowerResult r = SolvePower(s);
        ASSERT_TRUE(r.message.empty()) << c.what << ": " << r.message;
        EXPECT_EQ(r.solved, c.unknown) << c.what;
        // A sample size is compared through its fractional root, because the whole n would hide
        // errors: any root from just above 76 up to 77 rounds to 77.
        const double got = c.unknown == PowerUnknown::Power        ? r.power
                           : c.unknown == PowerUnknown::SampleSize ? *r.exactSampleSize
                                                                   : r.effect;
        ExpectRelative(got, c.expected, c.tolerance, c.what);
    }
}

TEST(PowerSampleSize, EquivalenceAgreesWithTheIntegralInR) {
    // The exact TOST power as an integral over s/σ in R (integrate(rel.tol = 1e-13)); a Monte
    // Carlo run of 20000 tests in the same script gives 0.358 for the second figure.
    PowerSettings s = Settings(PowerTest::Equivalence, 20, 0, std::nullopt);
    s.lowerLimit = -0.5;
    s.upperLimit = 0.5;
    // Entry i of this array belongs to entry i of deltas. The power falls from 0.393 to 0.183 as
    // the true difference moves from the centre towards a limit.
    const double one[] = {0.39346305082983712, 0.36132311303676445, 0.18256005593141444};
    const double deltas[] = {0, 0.1, 0.3};
    for (int i = 0; i < 3; ++i) {
        s.effect = deltas[i];
        ExpectRelative(SolvePower(s).power, one[i], kR, "one sample " + std::to_string(i));
    }
    // The same settings go on to the two-sample design, so both limits and the effect have to be
    // replaced, while n stays at 20.
    s.twoSampleEquivalence = true;
    s.lowerLimit = -0.8;
    s.upperLimit = 0.8;
    s.effect = 0.2;
    ExpectRelative(SolvePower(s).power, 0.51441083666530218, kR, "two samples");

    // n for a power of 0.8 at δ = 0.1 within ±0.5; and the true differences that keep 0.8 at
    // that n lie symmetric about the centre.
    s = Settings(PowerTest::Equivalence, std::nullopt, 0.1, 0.8);
    // The fresh settings object has dropped the earlier limits and the two-sample flag, so the
    // limits must be set again here and after the next reassignment.
    s.lowerLimit = -0.5;
    s.upperLimit = 0.5;
    const PowerResult n = SolvePower(s);
    ASSERT_TRUE(n.message.empty()) << n.message;
    ExpectRelative(*n.exactSampleSize, 41.764827297025349, kR, "n");
    EXPECT_EQ(n.sampleSize, 42);
    // The fractional n is fed back rather than 42, so the solve returns to the starting difference
    // of 0.1. With 42 the power would have room to spare and the difference would come out larger.
    s = Settings(PowerTest::Equivalence, *n.exactSampleSize, std::nullopt, 0.8);
    s.lowerLimit = -0.5;
    s.upperLimit = 0.5;
    const PowerResult d = SolvePower(s);
    ExpectRelative(d.effect, 0.1, 1e-9, "difference");
    ASSERT_TRUE(d.mirroredEffect);
    // The limits are symmetric about 0 and the power depends only on the distance from that
    // centre, so -0.1 solves the equation as well as 0.1.
    ExpectRelative(*d.mirroredEffect, -0.1, 1e-9, "mirrored difference");
    // The curve spans the limits, its power at most α there and largest at the centre.
    ASSERT_EQ(d.curve.size(), 21u);
    EXPECT_EQ(d.curve.front().effect, -0.5);
    EXPECT_LE(d.curve.back().power, 0.05);
    // Of 21 points, index 10 is the middle one. It must land on the centre exactly, without
    // rounding residue, because the comparison has no tolerance.
    EXPECT_EQ(d.curve[10].effect, 0);
    // The small allowance absorbs rounding between points of nearly equal power.
    for (const auto& p : d.curve) EXPECT_LE(p.power, d.curve[10].power + 1e-15);
}

TEST(PowerSampleSize, RefusedSettings) {
    // Starts from a complete problem with the power unknown, applies one row's change and returns
    // the message, so the refusal can be traced to that change.
    auto with = [](auto change) {
        PowerSettings s = Settings(PowerTest::TwoSampleT, 10, 1, std::nullopt);
        change(s);
        return SolvePower(s).message;
    };
    const struct {
        const char* what;
        // Rows that give a power also clear the sample size, which keeps one unknown and lets the
        // value itself be judged. A difference of 0 is refused because the power would then stay
        // at alpha whatever the n.
        std::string message;
    } cases[] = {
        {"three given", with([](PowerSettings& s) { s.power = 0.8; })},
        {"one given", with([](PowerSettings& s) { s.effect.reset(); })},
        {"power at alpha", with([](PowerSettings& s) { s.sampleSize.reset(), s.power = 0.05; })},
        {"power 1", with([](PowerSettings& s) { s.sampleSize.reset(), s.power = 1; })},
        {"difference 0", with([](PowerSettings& s) { s.effect = 0; })},
        {"n 1", with([](PowerSettings& s) { s.sampleSize = 1; })},
        {"sd 0", with([](PowerSettings& s) { s.sd = 0; })},
        {"alpha 0", with([](PowerSettings& s) { s.alpha = 0; })},
        {"equal proportions",
         with([](PowerSettings& s) { s.test = PowerTest::TwoProportions, s.effect = 0.5; })},
        {"one group",
         with([](PowerSettings& s) { s.test = PowerTest::OneWayAnova, s.groups = 1; })},
        {"limits swapped", with([](PowerSettings& s) {
             s.test = PowerTest::Equivalence, s.effect = 0, s.lowerLimit = 1, s.upperLimit = -1;
         })},
        {"difference outside the limits",
         with([](PowerSettings& s) { s.test = PowerTest::Equivalence, s.effect = 2; })},
        {"TOST unreachable at n", with([](PowerSettings& s) {
             // The power is largest at the centre of the limits. If three observations cannot
             // reach 0.99 even there, no true difference solves the equation, and the solver must
             // report that instead of returning an end of its search range.
             s.test = PowerTest::Equivalence, s.effect.reset(), s.power = 0.99, s.sampleSize = 3;
         })},
    };
    for (const auto& c : cases) EXPECT_FALSE(c.message.empty()) << c.what;
}

} // namespace
} // namespace statrix::tools
