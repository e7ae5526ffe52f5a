// The regression report of a least-squares fit: its coefficient and ANOVA tables and summary
// figures, the cells a fit does not define left empty.
#include "presentation/regressionreport.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace statrix {
namespace {

// Fits small designs with FitLeastSquares, writes each fit into a TextGrid with
// WriteRegressionReport and compares the cells by column and row. A design holds a row of ones for
// the constant, then one row per term with one value per observation; k counts the terms without
// the constant, n the observations. The flags of the fit are checked before the cells, because a
// figure the fit cannot define must leave its cell empty.
Matrix DesignOneTerm(const std::vector<double>& x) {
    return {std::vector<double>(x.size(), 1.0), x};
}

TEST(RegressionReport, WorkedExample) {
    const LeastSquaresFit fit = FitLeastSquares(DesignOneTerm({1, 2, 3, 4}), {2, 3, 5, 6}, 1, 4);
    ASSERT_FALSE(fit.singular);
    // The grid starts smaller than the report and with text in it, so the report has to enlarge it
    // and replace what it held.
    TextGrid grid(3, 2);
    grid.SetCell(2, 1, "old");
    // The 4 sets the decimals of the coefficients; standard errors keep three and sums of squares
    // two.
    WriteRegressionReport(grid, fit, {"X"}, 4);
    EXPECT_EQ(grid.ColCount(), 6);
    EXPECT_EQ(grid.RowCount(), 14);
    // By hand: the means are 2.5 and 4, Sxx = 5 and Sxy = 7, so the slope is 1.4 and the constant
    // 4 - 1.4 · 2.5 = 0.5. SST = 10 splits into 9.8 and 0.2, MSE = 0.2 / 2 = 0.1 and F = 98, the
    // square of T = 9.899.
    const char* expected[14][6] = {
        {"", "Coefficient", "Standard error", "", "T", "p"},
        {"Constant", "0.5000", "0.387", "", "1.291", "0.326"},
        {"X", "1.4000", "0.141", "", "9.899", "0.010"},
        {},
        {"Anova", "df", "SS", "MS", "F", "p"},
        {"Regression", "1", "9.80", "9.80", "98.00", "0.01"},
        {"Error", "2", "0.20", "0.10", "", ""},
        {"Total", "3", "10.00", "", "", ""},
        {},
        {"S", "0.316"},
        {"R²", "0.980"},
        {"R²adj", "0.970"},
        {},
        {},
    };
    // Entries left out of an initialiser row are null pointers and stand for empty cells.
    for (int row = 0; row < 14; ++row)
        for (int col = 0; col < 6; ++col)
            EXPECT_EQ(grid.Cell(col, row), expected[row][col] ? expected[row][col] : "")
                << "row " << row << " column " << col;
}

TEST(RegressionReport, SingularFitsShowNoNumbers) {
    const std::vector<double> y = {1, 2, 4, 3, 5};
    const std::vector<double> t = {1, 3, 2, 5, 4};
    const Matrix identicalTerms = {std::vector<double>(5, 1.0), t, t};
    // Twice the row of ones, so it cannot be told apart from the constant.
    const Matrix constantTerm = {std::vector<double>(5, 1.0), std::vector<double>(5, 2.0)};
    const struct {
        Matrix x;
        int k, n;
        const char* what;
    } cases[] = {
        {identicalTerms, 2, 5, "two identical term rows"},
        {constantTerm, 1, 5, "a term equal for every observation"},
        {identicalTerms, 2, 2, "fewer observations than coefficients"},
        {DesignOneTerm({1, 2}), 1, 5, "fewer values than observations"},
        {DesignOneTerm({1, 2, 3, 4, std::numeric_limits<double>::infinity()}), 1, 5, "infinity"},
    };
    for (const auto& c : cases) {
        const LeastSquaresFit fit = FitLeastSquares(c.x, y, c.k, c.n);
        EXPECT_TRUE(fit.singular) << c.what;
        // Larger than the report and with old text inside it: only the message in column 0, row 1
        // may remain.
        TextGrid grid(6, 20);
        grid.SetCell(3, 3, "old");
        WriteRegressionReport(grid, fit, {"A", "B"}, 2);
        for (int row = 0; row < 20; ++row)
            for (int col = 0; col < 6; ++col)
                EXPECT_EQ(grid.Cell(col, row), col == 0 && row == 1 ? "Singular matrix" : "")
                    << c.what << " row " << row << " column " << col;
    }
}

// Fits where MS, F, T or p are not defined leave their cells empty; nothing shows NaN.
TEST(RegressionReport, DegenerateFits) {
    // Perfect fit: y = 1 + 2 x exactly. MSE = 0: no F, T or p; S = 0 and R^2 = 1.
    {
        // Decimals such as 0.1 have no exact binary form, yet the error sum is compared with 0.0
        // exactly: a residue of rounding would bring back a huge F and T.
        const LeastSquaresFit fit =
            FitLeastSquares(DesignOneTerm({0.1, 0.7, 1.3, 2.9}), {1.2, 2.4, 3.6, 6.8}, 1, 4);
        ASSERT_FALSE(fit.singular);
        EXPECT_EQ(fit.ssError, 0.0);
        // Two error degrees of freedom remain, so MSE exists and is 0; F and T would divide by it.
        EXPECT_TRUE(fit.hasMeanSquares);
        EXPECT_FALSE(fit.hasF);
        EXPECT_FALSE(fit.hasT[0] || fit.hasT[1]);
        TextGrid grid(6, 14);
        WriteRegressionReport(grid, fit, {"X"}, 2);
        EXPECT_EQ(grid.Cell(1, 1), "1.00");
        EXPECT_EQ(grid.Cell(1, 2), "2.00");
        // Standard error, T and p of the term X.
        for (int col : {2, 4, 5}) EXPECT_EQ(grid.Cell(col, 2), "");
        EXPECT_EQ(grid.Cell(3, 6), "0.00"); // MSE
        EXPECT_EQ(grid.Cell(4, 5), "");     // F
        EXPECT_EQ(grid.Cell(5, 5), "");     // p
        EXPECT_EQ(grid.Cell(1, 9), "0.000");
        EXPECT_EQ(grid.Cell(1, 10), "1.000");
        EXPECT_EQ(grid.Cell(1, 11), "1.000");
    }
    // No error degrees of freedom (N = k + 1), and SST = 0: rows show df and SS only.
    const struct {
        std::vector<double> x, y;
        const char* what;
    } cases[] = {{{1, 2}, {3, 7}, "two observations, one term"},
                 {{1, 2, 3, 4}, {5, 5, 5, 5}, "equal responses"}};
    for (const auto& c : cases) {
        const int n = static_cast<int>(c.y.size());
        const LeastSquaresFit fit = FitLeastSquares(DesignOneTerm(c.x), c.y, 1, n);
        ASSERT_FALSE(fit.singular) << c.what;
        EXPECT_FALSE(fit.hasMeanSquares) << c.what;
        TextGrid grid(6, 14);
        WriteRegressionReport(grid, fit, {"X"}, 2);
        EXPECT_NE(grid.Cell(1, 1), "") << c.what;
        for (int row = 1; row <= 2; ++row)
            for (int col : {2, 4, 5}) EXPECT_EQ(grid.Cell(col, row), "") << c.what;
        // Regression, Error and Total keep df and SS; MS, F and p are empty.
        for (int row = 5; row <= 7; ++row) {
            EXPECT_NE(grid.Cell(1, row), "") << c.what;
            EXPECT_NE(grid.Cell(2, row), "") << c.what;
            for (int col = 3; col < 6; ++col) EXPECT_EQ(grid.Cell(col, row), "") << c.what;
        }
        // S, R² and R²adj lose their labels too, as column 0 is checked as well.
        for (int row = 9; row <= 11; ++row)
            for (int col = 0; col < 6; ++col) EXPECT_EQ(grid.Cell(col, row), "") << c.what;
    }
}

} // namespace
} // namespace statrix
