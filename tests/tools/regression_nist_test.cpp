// The multiple linear regression against the certified values of the NIST StRD linear regression
// sets (tests/data/, copied unchanged from https://www.itl.nist.gov/div898/strd/): the log
// relative error (LRE, B. D. McCullough, "Assessing the reliability of statistical software",
// The American Statistician 52, 1998) of every certified coefficient, standard error, residual
// standard deviation, R² and ANOVA sum, and the identities of the ANOVA table.
#include "presentation/regressionreport.h"
#include "presentation/toolgrids.h"
#include "tools/multicolumn.h"
#include "toolstest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace statrix::tools {
namespace {

struct NistRegression {
    std::vector<double> b, se;
    double residualSd = 0, rSquared = 0;
    int dfRegression = 0, dfResidual = 0;
    double ssRegression = 0, msRegression = 0, f = 0, ssResidual = 0, msResidual = 0;
    std::vector<std::vector<double>> rows; // y, x1, x2, ... per observation
};

// Reads the certified values of the header and the data lines after "Data:  y  x ...".
NistRegression ReadNistRegression(const std::string& file) {
    NistRegression set;
    std::ifstream in(std::string(STATRIX_TEST_DATA_DIR) + file);
    EXPECT_TRUE(in) << file;
    bool data = false;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string first, second;
        fields >> first;
        if (data) {
            std::vector<double> row;
            std::istringstream values(line);
            for (double v; values >> v;) row.push_back(v);
            if (!row.empty()) set.rows.push_back(row);
        } else if (first.size() > 1 && first[0] == 'B' && std::isdigit(first[1])) {
            double b, se;
            fields >> b >> se;
            set.b.push_back(b);
            set.se.push_back(se);
        } else if (first == "Standard") {
            std::string word;
            fields >> word >> set.residualSd;
        } else if (first == "R-Squared") {
            fields >> set.rSquared;
        } else if (first == "Regression") {
            std::string f;
            fields >> set.dfRegression >> set.ssRegression >> set.msRegression >> f;
            set.f = f == "Infinity" ? INFINITY : std::stod(f);
        } else if (first == "Residual" && (fields >> set.dfResidual)) {
            fields >> set.ssResidual >> set.msResidual;
        } else if (first == "Data:" && (fields >> second) && second == "y") {
            data = true;
        }
    }
    return set;
}

// Significant digits of `computed` that agree with `certified`, at most 15 (what the certified
// values carry); against a certified 0 the digits of the absolute error.
double LogRelativeError(double computed, double certified) {
    const double error = certified == 0 ? std::fabs(computed)
                                        : std::fabs(computed - certified) / std::fabs(certified);
    return error == 0 ? 15.0 : std::clamp(-std::log10(error), 0.0, 15.0);
}

struct RegressionCase {
    const char* file;
    int degree; // > 0: the model is a polynomial of this degree in the one x; 0: every x column
    bool constant;
    // The LRE every certified figure must reach. Reached with gcc 12 on x86-64: Norris 13.7,
    // Pontius 13.5, Longley 14.6, Filip 7.6, Wampler1 13.3, Wampler2 13.2, NoInt1 14.7, NoInt2
    // 14.6. Filip and Wampler2 are held by their data, not by the fit: the exact least-squares
    // solution of their values as doubles (x^j rounded as the columns hold them; computed in
    // rational arithmetic) reaches 7.61 and 13.20 digits of the certified values.
    double digits;
};

// The columns as a user types them: y, then x, x², ... up to x^degree (degree > 0) or the given
// x columns; the predictors are columns 1 and up.
std::vector<DataColumn> Columns(const NistRegression& set, int degree) {
    const std::size_t predictors = degree > 0 ? degree : set.rows[0].size() - 1;
    std::vector<DataColumn> columns(predictors + 1);
    for (std::size_t j = 0; j <= predictors; ++j)
        columns[j].name = j == 0 ? "y" : "x" + std::to_string(j);
    for (const auto& row : set.rows)
        for (std::size_t j = 0; j <= predictors; ++j) {
            const double v = j == 0 ? row[0] : degree > 0 ? std::pow(row[1], j) : row[j];
            columns[j].values.push_back(v);
            columns[j].valid.push_back(1);
        }
    return columns;
}

std::vector<int> Predictors(const std::vector<DataColumn>& columns) {
    std::vector<int> ticked;
    for (std::size_t j = 1; j < columns.size(); ++j) ticked.push_back(static_cast<int>(j));
    return ticked;
}

class NistRegressionTest : public ::testing::TestWithParam<RegressionCase> {};

TEST_P(NistRegressionTest, ReachesCertifiedDigits) {
    const RegressionCase c = GetParam();
    const NistRegression set = ReadNistRegression(c.file);
    ASSERT_FALSE(set.rows.empty());
    const std::vector<DataColumn> columns = Columns(set, c.degree);
    const MultipleRegressionResult reg =
        MultipleRegression(columns, Predictors(columns), 0, c.constant);
    ASSERT_EQ(reg.status, RegressionStatus::Fitted);
    const LeastSquaresFit& fit = reg.fit;
    ASSERT_FALSE(fit.singular);

    struct Figure {
        std::string what;
        double computed, certified;
    };
    std::vector<Figure> figures;
    const std::size_t offset = c.constant ? 0 : 1; // B1 is the first certified without constant
    for (std::size_t j = 0; j < set.b.size(); ++j) {
        figures.push_back(
            {"B" + std::to_string(j + offset), fit.coefficients[j + offset], set.b[j]});
        figures.push_back(
            {"SE(B" + std::to_string(j + offset) + ")", fit.standardErrors[j + offset], set.se[j]});
    }
    figures.push_back({"residual SD", fit.s, set.residualSd});
    figures.push_back({"R²", fit.rSquared, set.rSquared});
    figures.push_back({"SSR", fit.ssRegression, set.ssRegression});
    figures.push_back({"MSR", fit.msRegression, set.msRegression});
    figures.push_back({"SSE", fit.ssError, set.ssResidual});
    figures.push_back({"MSE", fit.msError, set.msResidual});
    if (std::isfinite(set.f)) figures.push_back({"F", fit.f, set.f});
    double lowest = 15;
    std::string worst;
    for (const Figure& f : figures) {
        const double lre = LogRelativeError(f.computed, f.certified);
        EXPECT_GE(lre, c.digits) << c.file << " " << f.what << ": computed " << f.computed
                                 << ", certified " << f.certified;
        if (lre < lowest) lowest = lre, worst = f.what;
    }
    RecordProperty("lowest_lre", std::to_string(lowest) + " (" + worst + ")");
    EXPECT_EQ(fit.dfRegression, set.dfRegression);
    EXPECT_EQ(fit.dfError, set.dfResidual);
    // The ANOVA adds up and the adjusted R² never exceeds R².
    EXPECT_NEAR(fit.ssRegression + fit.ssError, fit.ssTotal, 1e-12 * fit.ssTotal) << c.file;
    EXPECT_LE(fit.rSquaredAdjusted, fit.rSquared) << c.file;
}

INSTANTIATE_TEST_SUITE_P(StRD, NistRegressionTest,
                         ::testing::Values(RegressionCase{"nist/Norris.dat", 0, true, 13},
                                           RegressionCase{"Pontius.dat", 2, true, 13},
                                           RegressionCase{"Longley.dat", 0, true, 14},
                                           RegressionCase{"nist/Filip.dat", 10, true, 7.5},
                                           RegressionCase{"nist/Wampler1.dat", 5, true, 13},
                                           RegressionCase{"nist/Wampler2.dat", 5, true, 13},
                                           RegressionCase{"nist/NoInt1.dat", 1, false, 14},
                                           RegressionCase{"nist/NoInt2.dat", 1, false, 14}),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             name = name.substr(name.find_last_of('/') + 1);
                             return name.substr(0, name.find('.'));
                         });

// Pontius's coefficients lie between 1e-3 and 1e-15: in fixed notation with the window's
// decimals every coefficient read 0.00, every standard error 0.000 and S 0.000. Each now shows
// its significant digits; the JSON values stay at full precision.
TEST(RegressionReport, SmallCoefficientsShowTheirDigits) {
    const std::vector<DataColumn> columns = Columns(ReadNistRegression("Pontius.dat"), 2);
    ToolGrid grid;
    WriteRegressionGrid(grid, MultipleRegression(columns, {1, 2}, 0), 2);
    const struct {
        int col, row;
        const char* shown;
    } cells[] = {{1, 1, "0.00067"},  {2, 1, "0.000108"}, {1, 2, "7.3e-07"}, {2, 2, "1.58e-10"},
                 {1, 3, "-3.2e-15"}, {2, 3, "4.87e-17"}, {2, 7, "1.6e-06"}, {1, 10, "0.000205"}};
    for (const auto& c : cells)
        EXPECT_EQ(grid.Cell(c.col, c.row), c.shown) << "column " << c.col << " row " << c.row;
    EXPECT_EQ(grid.Value(1, 3), MultipleRegression(columns, {1, 2}, 0).fit.coefficients[2]);
}

TEST(RegressionReport, ReadableNumbers) {
    const struct {
        double x;
        int decimals;
        const char* shown;
    } cases[] = {
        {1467.4896, 2, "1467.49"}, {0.5, 4, "0.5000"},           {0, 3, "0.000"},
        {0.037, 2, "0.037"},       {-0.00067356, 2, "-0.00067"}, {1.0794e-4, 3, "0.000108"},
        {7.3206e-7, 2, "7.3e-07"}, {-3.1608e-15, 2, "-3.2e-15"}, {0.25, 0, "0.25"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadableNumber(c.x, c.decimals), c.shown) << c.x << " with " << c.decimals;
}

// A predictor that is a combination of others is aliased, as R's lm gives it NA, instead of
// being fitted from rounding noise; the fit of the others is that without it.
TEST(RegressionReport, AliasedPredictorIsNamedAndNotEstimated) {
    std::vector<DataColumn> columns(4);
    const char* names[] = {"y", "a", "b", "c"};
    for (int i = 1; i <= 10; ++i) {
        const double a = i, b = (i * 7) % 5 + 0.5;
        const double row[] = {3 + a - b + 0.1 * std::sin(i), a, b, a + 2 * b};
        for (int j = 0; j < 4; ++j) {
            columns[j].name = names[j];
            columns[j].values.push_back(row[j]);
            columns[j].valid.push_back(1);
        }
    }
    const MultipleRegressionResult all = MultipleRegression(columns, {1, 2, 3}, 0);
    const MultipleRegressionResult two = MultipleRegression(columns, {1, 2}, 0);
    ASSERT_FALSE(all.fit.singular);
    EXPECT_EQ(all.aliased, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(all.fit.dfRegression, 2);
    EXPECT_EQ(all.fit.dfError, 7);
    for (int j = 0; j <= 2; ++j)
        ExpectRelative(all.fit.coefficients[j], two.fit.coefficients[j], 1e-12,
                       "b" + std::to_string(j));
    ExpectRelative(all.fit.ssError, two.fit.ssError, 1e-12, "SSE");
    ToolGrid grid;
    WriteRegressionGrid(grid, all, 2);
    EXPECT_EQ(grid.Cell(1, 4), "aliased");
    EXPECT_FALSE(grid.Value(1, 4));
    EXPECT_EQ(grid.Cell(2, 4), "");
    EXPECT_EQ(grid.Cell(1, 17),
              "Aliased, not estimated: c is a linear combination of the other predictors");
}

// Filip is fitted, not aliased, and the report says how nearly dependent its powers are.
TEST(RegressionReport, IllConditionedFitIsFlagged) {
    const std::vector<DataColumn> columns = Columns(ReadNistRegression("nist/Filip.dat"), 10);
    const MultipleRegressionResult reg = MultipleRegression(columns, Predictors(columns), 0);
    ToolGrid grid;
    WriteRegressionGrid(grid, reg, 2);
    EXPECT_EQ(grid.Cell(0, 23), "Condition number");
    EXPECT_GT(*grid.Value(1, 23), 1e9);
    EXPECT_EQ(grid.Cell(0, 24), "Note");
    EXPECT_EQ(grid.Cell(1, 24).substr(0, 54),
              "Nearly dependent predictors (condition number 3.82e+09");
}

// Through the origin the report says that its total and R² are uncentred, and shows no constant.
TEST(RegressionReport, FitWithoutConstantSaysSo) {
    const std::vector<DataColumn> columns = Columns(ReadNistRegression("nist/NoInt1.dat"), 1);
    ToolGrid grid;
    WriteRegressionGrid(grid, MultipleRegression(columns, {1}, 0, false), 2);
    EXPECT_EQ(grid.Cell(1, 1), "none");
    EXPECT_FALSE(grid.Value(1, 1));
    EXPECT_EQ(grid.Cell(0, 7), "Total (uncentred)");
    EXPECT_EQ(grid.Cell(1, 7), "11");
    EXPECT_EQ(grid.Cell(0, 10), "R² (uncentred)");
    EXPECT_EQ(grid.Cell(1, 10), "0.999");
}

// The Decimals set the coefficients, sums of squares and mean squares alike, with at least two
// significant digits (SS and MS stayed at 2 decimals whatever the Decimals said). NIST StRD
// NoInt1 certified: B1 2.07438016528926, SSR 200457.727272727, SSE 127.272727272727,
// MSE 12.7272727272727.
TEST(RegressionReport, DecimalsSetCoefficientsSumsOfSquaresAndMeanSquares) {
    const std::vector<DataColumn> columns = Columns(ReadNistRegression("nist/NoInt1.dat"), 1);
    const MultipleRegressionResult reg = MultipleRegression(columns, {1}, 0, false);
    const struct {
        int decimals;
        const char *b1, *ssr, *sse, *mse;
    } cases[] = {
        {0, "2.1", "200458", "127", "13"},
        {5, "2.07438", "200457.72727", "127.27273", "12.72727"},
        {10, "2.0743801653", "200457.7272727273", "127.2727272727", "12.7272727273"},
    };
    for (const auto& c : cases) {
        ToolGrid grid;
        WriteRegressionGrid(grid, reg, c.decimals);
        EXPECT_EQ(grid.Cell(1, 2), c.b1) << c.decimals;
        EXPECT_EQ(grid.Cell(2, 5), c.ssr) << c.decimals;
        EXPECT_EQ(grid.Cell(3, 5), c.ssr) << c.decimals; // one regression df: MS = SS
        EXPECT_EQ(grid.Cell(2, 6), c.sse) << c.decimals;
        EXPECT_EQ(grid.Cell(3, 6), c.mse) << c.decimals;
    }
}

} // namespace
} // namespace statrix::tools
