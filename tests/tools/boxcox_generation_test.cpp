// Box-Cox search and transform, and the data generators.
#include "tools/boxcox.h"
#include "tools/datageneration.h"
#include "toolstest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <optional>

namespace statrix::tools {
namespace {

TEST(BoxCox, FindsTheSquareRootOfSquaredNormalData) {
    // Squares of a symmetric sample: λ = 0.5 makes them symmetric again.
    std::vector<double> values;
    for (int i = 1; i <= 41; ++i) {
        const double x = 10 + 2 * std::sin(i * 2.399) + 0.05 * (i % 7);
        values.push_back(x * x);
    }
    const BoxCoxSearch s = FindBoxCoxLambda(values, 0, 2);
    ASSERT_TRUE(s.message.empty()) << s.message;
    EXPECT_NEAR(s.lambda, 0.5, 0.35);
    EXPECT_LE(s.evaluations, 23);
    // The search never misses a better coarse point: its likelihood is at least as large.
    for (double lambda : {-10.0, -5.0, 0.0, 5.0, 10.0})
        EXPECT_GE(s.logLikelihood, BoxCoxLogLikelihood(values, lambda));
}

// Values large beside their spread: y^λ − 1 keeps none of the spread at λ = −10 (the search used
// to stop with "The values are all equal"). Reference: tests/data/tools_reference.py, the
// log-likelihood in 120-digit arithmetic; it rises steadily, so the search runs to its end.
TEST(BoxCox, LargeValuesBesideTheirSpreadKeepTheirDigits) {
    const std::vector<double> y = {1000.2, 1000.3, 1000.3, 1000.4, 1000.5,
                                   1000.7, 1001.0, 1001.6, 1002.9, 1005.5};
    const struct {
        double lambda, logLikelihood;
    } exact[] = {{0, -4.6438522923863834}, {-5, -4.5751627044325386}, {-10, -4.5071358708955444}};
    for (const auto& e : exact)
        ExpectRelative(BoxCoxLogLikelihood(y, e.lambda), e.logLikelihood, 1e-11,
                       "log-likelihood at " + std::to_string(e.lambda));
    const BoxCoxSearch s = FindBoxCoxLambda(y, 0, 2);
    ASSERT_TRUE(s.message.empty()) << s.message;
    EXPECT_EQ(s.lambda, -14.990234375);
    ExpectRelative(s.logLikelihood, -4.4399019124227084, 1e-11, "log-likelihood at the edge");
}

// The optimum does not depend on the scale of the data: 1, 2, 3, 5 times 1e-160 used to give
// 0.234375, at 1e-170 and below "The values are all equal", at 1e155 "too large for a power
// transformation" (the sums of squares under- and overflowed). The optimum is refined beyond
// the grid's steps of 2.5/256 (it read 0.224609375). Reference: tests/data/tools_reference.py,
// the root of the derivative of the 120-digit log-likelihood (R 4.2.2 optimize() with tol 1e-12
// gives 0.22294733, as far as comparing likelihoods goes).
TEST(BoxCox, OptimumIsFoundPreciselyAtEveryScale) {
    for (double scale : {1.0, 1e-160, 1e-170, 1e-300, 1e155, 1e300}) {
        std::vector<double> values;
        for (double v : {1.0, 2.0, 3.0, 5.0}) values.push_back(v * scale);
        const BoxCoxSearch s = FindBoxCoxLambda(values, 0, 2);
        ASSERT_TRUE(s.message.empty()) << scale << ": " << s.message;
        ExpectRelative(s.lambda, 0.2229473180921851, 1e-12, "λ at scale " + std::to_string(scale));
        EXPECT_EQ(s.likelihoodOptimum, s.lambda);
        EXPECT_TRUE(std::isfinite(s.logLikelihood)) << scale;
    }
}

TEST(BoxCox, RefusesValuesNotAboveZero) {
    // The offset reads back as the minimum's magnitude: in the shown decimals when they hold it,
    // with every digit it needs when they do not (never rounded to zero, never the binary
    // value's further digits), in exponent notation beyond 15 integer digits, not 309 digits.
    const struct {
        double minimum;
        const char* offset;
    } offsets[] = {
        {-2.5, "2.50"},
        {-2.125, "2.125"},
        {-0.000001, "1e-06"},
        {-0.00012, "0.00012"},
        {-123456789012345.6, "123456789012345.60"},
        {-1.7e308, "1.7e+308"},
    };
    for (const auto& c : offsets)
        EXPECT_EQ(FindBoxCoxLambda({c.minimum, 1, 3}, 0, 2).message,
                  std::string("The minimum value must be >0. Or add an offset >") + c.offset);
    EXPECT_TRUE(FindBoxCoxLambda({-2.5, 1, 3}, 3, 2).message.empty());
    EXPECT_EQ(FindBoxCoxLambda({}, 0, 2).message,
              "The minimum value must be >0. Or add an offset >0.00");
    EXPECT_EQ(FindBoxCoxLambda({4, 4, 4}, 0, 2).message,
              "The values are all equal: no transformation can make them more normal.");
    EXPECT_EQ(FindBoxCoxLambda({1e-200, 1e-200}, 0, 2).message,
              "The values are all equal: no transformation can make them more normal.");
    // Huge values: every power beyond the double range is skipped, not chosen as NaN.
    const BoxCoxSearch huge = FindBoxCoxLambda({1e300, 2e300, 5e300}, 0, 2);
    EXPECT_TRUE(std::isfinite(huge.lambda));
}

TEST(BoxCox, PowerOfOneValue) {
    EXPECT_DOUBLE_EQ(*BoxCoxPower(3 + 1, 0.5), 2.0); // 3 with offset 1, λ = 0.5
    EXPECT_DOUBLE_EQ(*BoxCoxPower(std::exp(2.0), 0), 2.0);
    EXPECT_FALSE(BoxCoxPower(0, 0));
    EXPECT_FALSE(BoxCoxPower(-1, 0.5));
    EXPECT_FALSE(BoxCoxPower(1e300, 5));
}

TEST(BoxCox, RefusalMessageNamesValuesAndToleranceSettings) {
    const std::string why = " not transformed: a number plus the offset must be above 0 and its "
                            "power within the range of numbers.";
    const struct {
        int values;
        std::vector<std::string> settings;
        std::string message;
    } cases[] = {
        {0, {}, ""},
        {1, {}, "1 value was" + why},
        {3, {}, "3 values were" + why},
        {0, {"Min Tol."}, "The tolerance setting Min Tol. was" + why},
        {0, {"Max Tol.", "Min Tol."}, "The tolerance settings Max Tol. and Min Tol. were" + why},
        {2,
         {"Nominal", "Max Tol.", "Min Tol."},
         "2 values and the tolerance settings Nominal, Max Tol. and Min Tol. were" + why},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BoxCoxRefusalMessage(c.values, c.settings), c.message) << c.values;
}

// The optimum, the 95 % interval of λ and the suggested power against the profile log-likelihood
// −(n/2) ln(RSS/n) of the normalised values, maximised and cut at qchisq(0.95, 1)/2 in R 4.2.2
// with optimize() and uniroot() (tol 1e-12); the optima inside the range from
// tests/data/tools_reference.py (the root of the slope at 120 digits). Shaft: column C of
// examples/basic-study.statrix, 25 values near 24.98 whose likelihood still rises beyond the search
// range; the search used to report its end, −14.99, as the optimum without a word.
TEST(BoxCox, ConfidenceIntervalEdgeAndSuggestedPower) {
    std::vector<double> squares;
    for (int i = 1; i <= 41; ++i) {
        const double x = 10 + 2 * std::sin(i * 2.399) + 0.05 * (i % 7);
        squares.push_back(x * x);
    }
    const std::vector<double> shaft = {24.974, 24.97,  24.974, 24.977, 24.979, 24.979, 24.976,
                                       24.976, 24.977, 24.978, 24.978, 24.983, 24.974, 24.972,
                                       24.989, 24.978, 24.979, 24.978, 24.98,  24.993, 24.979,
                                       24.985, 24.986, 24.978, 24.974};
    const struct {
        const char* what;
        std::vector<double> values;
        bool atEdge;
        double optimum, lower, upper;
        std::optional<double> suggested;
    } cases[] = {
        {"squares of a symmetric sample", squares, false, 0.32145090580928758, -0.9776147313,
         1.6385790841, 0.5},
        {"skewed",
         {1.2, 1.5, 1.7, 2.1, 2.4, 3.0, 3.8, 4.9, 6.5, 9.0, 13.1, 20.4},
         false,
         -0.31172440571185555,
         -1.0900050353,
         0.4080275420,
         -0.5},
        {"level 1000 beside a spread of 5",
         {1000.2, 1000.3, 1000.3, 1000.4, 1000.5, 1000.7, 1001.0, 1001.6, 1002.9, 1005.5},
         true,
         -724.3763557851,
         -1434.4024695600,
         -208.4160062592,
         std::nullopt},
        {"shaft", shaft, true, -1683.1250301650, -3394.2423534128, -91.9279087694, std::nullopt},
    };
    for (const auto& c : cases) {
        const BoxCoxSearch s = FindBoxCoxLambda(c.values, 0, 3);
        ASSERT_TRUE(s.message.empty()) << c.what << ": " << s.message;
        EXPECT_EQ(s.atEdge, c.atEdge) << c.what;
        if (c.atEdge) EXPECT_EQ(std::fabs(s.lambda), kBoxCoxSearchEnd) << c.what;
        // Inside the range the optimum is the root of the likelihood's slope; beyond the edge,
        // the optimum of a flat likelihood is known to fewer digits than its bounds (R's
        // optimize()).
        ExpectRelative(s.likelihoodOptimum, c.optimum, c.atEdge ? 1e-5 : 1e-11,
                       std::string(c.what) + " optimum");
        if (!c.atEdge) EXPECT_EQ(s.lambda, s.likelihoodOptimum) << c.what;
        ASSERT_TRUE(s.lower && s.upper) << c.what;
        ExpectRelative(*s.lower, c.lower, 1e-8, std::string(c.what) + " lower");
        ExpectRelative(*s.upper, c.upper, 1e-8, std::string(c.what) + " upper");
        EXPECT_EQ(s.suggested, c.suggested) << c.what;
    }
    // The shaft with an offset of 1000: the likelihood rises to −10000 and beyond (R: its largest
    // at −69101), so there is no interval and no suggestion.
    const BoxCoxSearch s = FindBoxCoxLambda(shaft, 1000, 3);
    EXPECT_TRUE(s.atEdge);
    EXPECT_EQ(s.likelihoodOptimum, -kBoxCoxOuterLimit);
    EXPECT_FALSE(s.lower || s.upper || s.suggested);
}

// Powers that cannot be written as numbers that mean something are refused with the reason.
TEST(BoxCox, PowersThatLoseTheirDigitsAreNotWritten) {
    const std::vector<double> shaft = {24.974, 24.97, 24.989, 24.993};
    const std::vector<double> level = {1000.2, 1000.7, 1005.5};
    const struct {
        std::vector<double> y;
        double lambda;
        int decimals;
        const char* starts; // empty: may be written
    } cases[] = {
        {shaft, -14.99, 3, "Not transformed: every power lies below 0.0005 (the largest is 1."},
        {level, -386, 2, "Not transformed: the power of 1000.2 lies below the smallest number"},
        {{1e12, 1e12 + 1, 2e12},
         1e-6,
         2,
         "Not transformed: the distinct values 1000000000000 and 1000000000001 have equal powers"},
        {shaft, -1, 3, ""},      // 0.04: shown as 0.040
        {{1, 2, 3}, 0.5, 2, ""}, // the values of the window's worked example
        {{1, 1, 1}, 0, 2, ""},   // ln 1 = 0 is a true 0
    };
    for (const auto& c : cases) {
        const std::string problem = BoxCoxPowerProblem(c.y, c.lambda, c.decimals);
        EXPECT_EQ(problem.substr(0, std::string(c.starts).size()), c.starts)
            << "λ = " << c.lambda << ": " << problem;
        EXPECT_EQ(problem.empty(), std::string(c.starts).empty()) << problem;
    }
}

TEST(DataGeneration, NormalHasTheMeanExactlyAndTheRequestedSpread) {
    std::mt19937_64 engine(12345);
    const std::vector<double> v = GenerateNormal(10, 1, 20000, engine);
    ASSERT_EQ(v.size(), 20000u);
    const double mean = std::accumulate(v.begin(), v.end(), 0.0) / v.size();
    double ss = 0;
    for (double x : v) ss += (x - mean) * (x - mean);
    const double sd = std::sqrt(ss / (v.size() - 1));
    EXPECT_NEAR(mean, 10, 1e-12);
    // The old scaling gave 1.02 σ... and its sum of 32 uniforms 0.625 · √(32/12) σ; now σ.
    EXPECT_NEAR(sd, 1.0, 0.015);
}

TEST(DataGeneration, SeedReproducesAndUniformStaysInItsRange) {
    std::mt19937_64 a(7), b(7);
    EXPECT_EQ(GenerateNormal(0, 2, 50, a), GenerateNormal(0, 2, 50, b));
    std::mt19937_64 engine(99);
    const std::vector<double> v = GenerateUniform(5, 2, 1000, engine); // ends swapped
    EXPECT_GE(*std::min_element(v.begin(), v.end()), 2.0);
    EXPECT_LT(*std::max_element(v.begin(), v.end()), 5.0);
    EXPECT_TRUE(GenerateNormal(0, 1, 0, engine).empty());
}

} // namespace
} // namespace statrix::tools
