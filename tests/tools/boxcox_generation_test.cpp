// Box-Cox search and transform, and the data generators.
#include "tools/boxcox.h"
#include "tools/datageneration.h"
#include "toolstest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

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
    // The search never misses a better coarse point: its criterion is at least as good.
    std::vector<double> y = values;
    double logG = 0;
    for (double v : y) logG += std::log(v);
    logG /= static_cast<double>(y.size());
    for (double lambda : {-10.0, -5.0, 0.0, 5.0, 10.0})
        EXPECT_LE(s.criterion, BoxCoxCriterion(y, logG, lambda));
}

// Values large beside their spread: y^λ − 1 keeps none of the spread at λ = −10 (the search used
// to stop with "The values are all equal"). Reference: tests/data/tools_reference.py, the
// criterion in 120-digit arithmetic; it falls steadily, so the search runs to its lowest point.
TEST(BoxCox, LargeValuesBesideTheirSpreadKeepTheirDigits) {
    const std::vector<double> y = {1000.2, 1000.3, 1000.3, 1000.4, 1000.5,
                                   1000.7, 1001.0, 1001.6, 1002.9, 1005.5};
    double logG = 0;
    for (double v : y) logG += std::log(v);
    logG /= static_cast<double>(y.size());
    const struct {
        double lambda, criterion;
    } exact[] = {{0, 1.6770989530071005}, {-5, 1.665618503908763}, {-10, 1.6543262808943859}};
    for (const auto& e : exact)
        ExpectRelative(BoxCoxCriterion(y, logG, e.lambda), e.criterion, 1e-11,
                       "criterion at " + std::to_string(e.lambda));
    const BoxCoxSearch s = FindBoxCoxLambda(y, 0, 2);
    ASSERT_TRUE(s.message.empty()) << s.message;
    EXPECT_EQ(s.lambda, -14.990234375);
    ExpectRelative(s.criterion, 1.6432408979149671, 1e-11, "criterion at the optimum");
}

TEST(BoxCox, RefusesValuesNotAboveZero) {
    EXPECT_EQ(FindBoxCoxLambda({-2.5, 1, 3}, 0, 2).message,
              "The minimum value must be >0. Or add an offset >2.50");
    // A magnitude beyond 15 integer digits in exponent notation, not 309 digits.
    EXPECT_EQ(FindBoxCoxLambda({-1.7e308, 1, 3}, 0, 2).message,
              "The minimum value must be >0. Or add an offset >1.7e+308");
    EXPECT_TRUE(FindBoxCoxLambda({-2.5, 1, 3}, 3, 2).message.empty());
    EXPECT_EQ(FindBoxCoxLambda({}, 0, 2).message,
              "The minimum value must be >0. Or add an offset >0.00");
    EXPECT_FALSE(FindBoxCoxLambda({4, 4, 4}, 0, 2).message.empty());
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
