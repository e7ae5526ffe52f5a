// Matrix inversion, least-squares fit and regression report.
#include "numeric/distributions.h"
#include "numeric/linalg.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

namespace statrix {
namespace {

// The second argument of MatrixInvert is the last row and column index, not the size: 1 for a 2x2
// matrix, 0 for a 1x1. The matrix is replaced by its inverse, and the result tells whether there
// was one.
TEST(MatrixInvert, SmallMatricesAndSingularOnes) {
    Matrix a = {{4, 7}, {2, 6}};
    ASSERT_TRUE(MatrixInvert(a, 1));
    // The determinant is 4 * 6 - 7 * 2 = 10, so the inverse is {6, -7; -2, 4} / 10.
    const double expected[2][2] = {{0.6, -0.7}, {-0.2, 0.4}};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) EXPECT_NEAR(a[i][j], expected[i][j], 4e-16);

    Matrix one = {{4}};
    ASSERT_TRUE(MatrixInvert(one, 0));
    EXPECT_EQ(one[0][0], 0.25);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Besides true singularity, the table holds input that has to be refused before it spoils a
    // result: a NaN entry, and a second row with one value where n = 1 calls for two.
    const struct {
        Matrix a;
        int n;
        const char* what;
    } singular[] = {
        {{{1, 2, 3}, {1, 2, 3}, {0, 1, 5}}, 2, "two identical rows"},
        {{{1, 2}, {0, 0}}, 1, "a zero row"},
        {{{1, 2}, {2, 4}}, 1, "dependent rows"},
        {{{0}}, 0, "zero"},
        {{{1, nan}, {0, 1}}, 1, "not a number"},
        {{{1, 2}, {3}}, 1, "a short row"},
    };
    for (const auto& c : singular) {
        // The inversion works in place and the table is const, so each case runs on its own copy.
        Matrix a = c.a;
        EXPECT_FALSE(MatrixInvert(a, c.n)) << c.what;
    }
    // A last index of -1 describes an empty matrix, which is reported as a failure rather than as
    // a trivial success.
    Matrix negative = {{1}};
    EXPECT_FALSE(MatrixInvert(negative, -1));
}

// The Hilbert matrix of order 5 has an inverse of integers (condition number 4.8e5, so about
// 1e-11 relative accuracy may be expected).
TEST(MatrixInvert, HilbertMatrix) {
    Matrix h(5, std::vector<double>(5));
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) h[i][j] = 1.0 / (i + j + 1);
    const double exact[5][5] = {{25, -300, 1050, -1400, 630},
                                {-300, 4800, -18900, 26880, -12600},
                                {1050, -18900, 79380, -117600, 56700},
                                {-1400, 26880, -117600, 179200, -88200},
                                {630, -12600, 56700, -88200, 44100}};
    ASSERT_TRUE(MatrixInvert(h, 4));
    // The tolerance is absolute and scaled to the largest entry, 1e-10 * 179200 = 1.8e-5. Small
    // entries are therefore held less tightly in relative terms: 25 only to about 7e-7.
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) EXPECT_NEAR(h[i][j], exact[i][j], 1e-10 * 179200);
}

TEST(LuDecompose, OnEqualScaledMagnitudesTheLastRowIsThePivot) {
    std::vector<int> interchanges;
    Matrix tie = {{1, 0}, {2, 1}}; // scaled |column 0| is 1 in both rows
    ASSERT_TRUE(LuDecompose(tie, 1, interchanges));
    // Each row is scaled by its largest magnitude, giving 1/1 and 2/2 here. On this tie the later
    // row has to win, so a strict "greater than" in the pivot search would give 0 and fail.
    // interchanges[0] is the row chosen as pivot for column 0.
    EXPECT_EQ(interchanges[0], 1);
    Matrix first = {{2, 1}, {1, 2}}; // 1 against 0.5
    ASSERT_TRUE(LuDecompose(first, 1, interchanges));
    EXPECT_EQ(interchanges[0], 0);
}

// The design matrix is stored by term, not by observation: row 0 holds the ones for the constant,
// row 1 the values of x, so an element is x[term][observation].
Matrix DesignOneTerm(const std::vector<double>& x) {
    return {std::vector<double>(x.size(), 1.0), x};
}

// Two-sided p of Student's t with 2 degrees of freedom in closed form: 1 - t / sqrt(2 + t^2).
double TwoSidedPWith2Df(double t) {
    // Valid for t >= 0 only; a negative t would give a result above 1. For t = sqrt(98) it is 1 -
    // 9.8995 / 10 = 0.01005, the 0.010 in the report below.
    return 1.0 - t / std::sqrt(2.0 + t * t);
}

TEST(FitLeastSquares, WorkedExample) {
    const LeastSquaresFit fit = FitLeastSquares(DesignOneTerm({1, 2, 3, 4}), {2, 3, 5, 6}, 1, 4);
    ASSERT_FALSE(fit.singular);
    const double eps = 1e-13;
    EXPECT_NEAR(fit.coefficients[0], 0.5, eps);
    EXPECT_NEAR(fit.coefficients[1], 1.4, eps);
    EXPECT_NEAR(fit.ssTotal, 10.0, eps);
    EXPECT_NEAR(fit.ssRegression, 9.8, eps);
    EXPECT_NEAR(fit.ssError, 0.2, eps);
    EXPECT_EQ(fit.dfRegression, 1);
    EXPECT_EQ(fit.dfError, 2);
    EXPECT_EQ(fit.dfTotal, 3);
    EXPECT_NEAR(fit.msError, 0.1, eps);
    EXPECT_NEAR(fit.f, 98.0, 1e-11);
    EXPECT_NEAR(fit.s, std::sqrt(0.1), eps);
    EXPECT_NEAR(fit.rSquared, 0.98, eps);
    EXPECT_NEAR(fit.rSquaredAdjusted, 0.97, eps);
    EXPECT_NEAR(fit.standardErrors[0], std::sqrt(0.15), eps); // W00 = 1.5
    EXPECT_NEAR(fit.standardErrors[1], std::sqrt(0.02), eps); // W11 = 0.2
    EXPECT_NEAR(fit.tValues[0], 0.5 / std::sqrt(0.15), 1e-12);
    EXPECT_NEAR(fit.tValues[1], 1.4 / std::sqrt(0.02), 1e-12);
    // The distribution functions stop at a relative 1e-8.
    EXPECT_NEAR(fit.pValues[0], TwoSidedPWith2Df(fit.tValues[0]), 1e-7);
    EXPECT_NEAR(fit.pValues[1], TwoSidedPWith2Df(fit.tValues[1]), 1e-7);
    EXPECT_NEAR(fit.p, TwoSidedPWith2Df(std::sqrt(98.0)), 1e-7); // F(1, 2) = t(2)^2
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(fit.fitted[i], 0.5 + 1.4 * (i + 1), eps);
}

// The certified values and data of a NIST StRD linear least-squares file, as NIST publishes it
// (certified values in the header, then a "Data:" heading line and the observations, y first).
struct StrdRegression {
    // b[j] and se[j] belong to the same coefficient, with B0 first, because ReadStrd appends both
    // from one line in file order.
    std::vector<double> b, se;
    double residualSd = 0, rSquared = 0;
    int dfRegression = 0, dfResidual = 0;
    double ssRegression = 0, msRegression = 0, f = 0, ssResidual = 0, msResidual = 0;
    std::vector<std::vector<double>> rows; // y, x1, x2, ...
};

// Reads line by line and picks the fields by the first word; other header lines are skipped. A
// file that cannot be opened only records a failure here and yields an empty result, so the caller
// has to check rows before using the rest.
StrdRegression ReadStrd(const std::string& name) {
    StrdRegression d;
    // No separator is inserted, so the directory macro has to end with one.
    std::ifstream in(std::string(STATRIX_TEST_DATA_DIR) + name);
    EXPECT_TRUE(in) << name;
    bool data = false, residual = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string first, second;
        words >> first;
        if (data) {
            std::istringstream values(line);
            std::vector<double> row;
            for (double v; values >> v;) row.push_back(v);
            // A blank line gives no values and must not count as an observation, because the
            // number of rows becomes n.
            if (!row.empty()) d.rows.push_back(row);
        } else if (first == "Data:") {
            words >> second;
            // Only a "Data:" line followed by "y" starts the observations. Any other line with
            // that first word leaves the header mode on.
            data = second == "y";
        } else if (first.size() >= 2 && first[0] == 'B' && std::isdigit(first[1])) {
            double b = 0, se = 0;
            words >> b >> se;
            d.b.push_back(b);
            d.se.push_back(se);
        } else if (first == "Residual") {
            // Two kinds of line start with "Residual". The analysis of variance row carries three
            // numbers and is finished here; the other is the upper half of a split label, whose
            // value follows on the "Standard" line.
            if (words >> d.dfResidual >> d.ssResidual >> d.msResidual) continue;
            residual = true; // "Residual" above "Standard Deviation"
        } else if (first == "Standard" && residual) {
            // The second word of the label is read and dropped to reach the number. Clearing the
            // flag keeps later lines that start with "Standard" from overwriting the value.
            words >> second >> d.residualSd;
            residual = false;
        } else if (first == "R-Squared") {
            words >> d.rSquared;
        } else if (first == "Regression") {
            words >> d.dfRegression >> d.ssRegression >> d.msRegression >> d.f;
        }
    }
    return d;
}

// NIST StRD linear least squares: Norris (a straight line), Pontius (a quadratic in a
// predictor up to 3e6, so x^2 reaches 1e13) and Longley (six highly collinear predictors),
// against their certified values to 15 digits. Every figure must agree to 9 significant
// digits: relative error below 1e-9 (gcc 12, x86-64: Norris and Pontius 3e-14, Longley 8e-11,
// its standard errors limited by the inverse of X'X).
TEST(FitLeastSquares, NistStrdCertifiedValues) {
    const struct {
        const char* file;
        bool quadratic; // Pontius: y = B0 + B1 x + B2 x^2
    } datasets[] = {{"Norris.dat", false}, {"Pontius.dat", true}, {"Longley.dat", false}};
    for (const auto& set : datasets) {
        SCOPED_TRACE(set.file);
        const StrdRegression d = ReadStrd(set.file);
        ASSERT_FALSE(d.rows.empty());
        // The number of terms follows from the coefficients read, less the constant: seven
        // coefficients give k = 6.
        const int k = static_cast<int>(d.b.size()) - 1;
        const int n = static_cast<int>(d.rows.size());
        Matrix x(static_cast<std::size_t>(k) + 1);
        std::vector<double> y;
        for (const auto& row : d.rows) {
            y.push_back(row[0]);
            x[0].push_back(1.0);
            // For the quadratic the file has a single predictor, so term j is its j-th power: x
            // for j = 1, x^2 for j = 2. Otherwise term j is column j of the row, column 0 being y.
            for (int j = 1; j <= k; ++j)
                x[j].push_back(set.quadratic ? std::pow(row[1], j)
                                             : row[static_cast<std::size_t>(j)]);
        }
        const LeastSquaresFit fit = FitLeastSquares(x, y, k, n);
        ASSERT_FALSE(fit.singular);
        double worst = 0.0;
        // The error is relative because the figures differ by many orders of magnitude; the
        // certified value must not be zero. A NaN fails the comparison below but does not enter
        // worst, as std::max keeps its first argument then.
        auto check = [&](double computed, double certified, const std::string& what) {
            const double relative = std::fabs(computed - certified) / std::fabs(certified);
            worst = std::max(worst, relative);
            EXPECT_LT(relative, 1e-9) << what << ": " << computed << " against " << certified;
        };
        for (int j = 0; j <= k; ++j) {
            check(fit.coefficients[j], d.b[j], "B" + std::to_string(j));
            check(fit.standardErrors[j], d.se[j], "SE of B" + std::to_string(j));
        }
        check(fit.s, d.residualSd, "residual SD");
        check(fit.rSquared, d.rSquared, "R-squared");
        check(fit.ssRegression, d.ssRegression, "regression SS");
        check(fit.msRegression, d.msRegression, "regression MS");
        check(fit.f, d.f, "F");
        check(fit.ssError, d.ssResidual, "residual SS");
        check(fit.msError, d.msResidual, "residual MS");
        EXPECT_EQ(fit.dfRegression, d.dfRegression);
        EXPECT_EQ(fit.dfError, d.dfResidual);
        RecordProperty(std::string(set.file) + " worst relative error", std::to_string(worst));
    }
}

} // namespace
} // namespace statrix
