// The regression report: coefficient table, ANOVA table and summary figures of a least-squares
// fit, written into a result grid. Figures the fit does not define stay empty cells.
#include "presentation/regressionreport.h"

#include "numeric/numbertext.h"
#include "presentation/significance.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace statrix {

// Keeps at least max(decimals, 2) significant digits by adding decimals or, below 1e-4, switching
// to scientific notation. With 3 decimals, 0.00123 has exponent -3 and would show only one digit,
// so it gets 3 - 1 + 3 = 5 decimals; 0.0000123 has exponent -5 and becomes 1.23e-05.
std::string ReadableNumber(double x, int decimals) {
    const double magnitude = std::fabs(x);
    // The negated comparison catches NaN as well as zero; neither these nor infinities have a
    // logarithm that could be cast to int.
    if (!(magnitude > 0) || !std::isfinite(x)) return FormatNumber(x, decimals);
    const int digits = std::max(decimals, 2);
    const int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
    // The fixed text shows exponent + 1 + decimals significant digits.
    if (exponent + 1 + decimals >= digits) return FormatNumber(x, decimals);
    if (exponent >= -4) return FormatNumber(x, digits - 1 - exponent);
    char text[64];
    const auto end =
        std::to_chars(text, text + sizeof text, x, std::chars_format::scientific, digits - 1).ptr;
    // to_chars writes no terminating null, so the end pointer marks the length.
    return std::string(text, end);
}

// Rows are placed relative to k, the number of terms without the constant. With k = 2 the
// coefficients fill rows 1 to 3, the ANOVA heading is row 5, its total row 8, and S, R² and
// adjusted R² rows 10 to 12.
void WriteRegressionReport(TextGrid& grid, const LeastSquaresFit& fit,
                           const std::vector<std::string>& termNames, int coefficientDecimals,
                           const RegressionReportOptions& options) {
    const int k = std::max(fit.terms, 0);
    grid.SetColCount(std::max(grid.ColCount(), 6));
    // The grid only grows here; a larger one keeps its size.
    grid.SetRowCount(std::max(grid.RowCount(), k + 13));
    grid.Clear(0);
    if (fit.singular) {
        grid.SetCell(0, 1, kSingularFitText);
        return;
    }
    auto fixed2 = [](double v) { return FormatNumber(v, 2); };
    auto fixed3 = [](double v) { return FormatNumber(v, 3); };
    // Figures whose size follows the data: fixed, or readable when the fixed text loses them.
    auto sized = [&](double v, int decimals) {
        return options.readableSmallNumbers ? ReadableNumber(v, decimals)
                                            : FormatNumber(v, decimals);
    };
    const int ss = options.sumOfSquaresDecimals;
    // Term j is 1-based and the flags are 0-based. The constant, j = 0, is never aliased, and a
    // term beyond the end of the flags counts as not aliased.
    auto aliased = [&](int j) {
        return j >= 1 && static_cast<std::size_t>(j - 1) < options.aliased.size() &&
               options.aliased[j - 1];
    };

    grid.SetCell(1, 0, "Coefficient");
    grid.SetCell(2, 0, "Standard error");
    grid.SetCell(4, 0, "T");
    grid.SetCell(5, 0, "p");
    for (int j = 0; j <= k; ++j) {
        const int row = j + 1;
        if (j == 0)
            grid.SetCell(0, row, "Constant");
        else if (static_cast<std::size_t>(j - 1) < termNames.size())
            grid.SetCell(0, row, termNames[j - 1]);
        // The order matters: a missing constant or an aliased term shows its word even when the
        // fit holds a coefficient for it.
        if (j == 0 && !options.constant)
            grid.SetCell(1, row, "none");
        else if (aliased(j))
            grid.SetCell(1, row, "aliased");
        else if (static_cast<std::size_t>(j) < fit.coefficients.size())
            grid.SetCell(1, row, sized(fit.coefficients[j], coefficientDecimals));
        // Only hasT is checked for length, so the standard errors, t and p values must reach every
        // index where it is true.
        if (static_cast<std::size_t>(j) < fit.hasT.size() && fit.hasT[j]) {
            grid.SetCell(2, row, sized(fit.standardErrors[j], 3));
            grid.SetCell(4, row, fixed3(fit.tValues[j]));
            grid.SetCell(5, row, PValueText(fit.pValues[j], 3));
        }
    }

    const int anova = k + 3;
    const char* headings[] = {"Anova", "df", "SS", "MS", "F", "p"};
    for (int c = 0; c < 6; ++c) grid.SetCell(c, anova, headings[c]);
    grid.SetCell(0, anova + 1, "Regression");
    grid.SetCell(1, anova + 1, std::to_string(fit.dfRegression));
    grid.SetCell(2, anova + 1, sized(fit.ssRegression, ss));
    grid.SetCell(0, anova + 2, "Error");
    grid.SetCell(1, anova + 2, std::to_string(fit.dfError));
    grid.SetCell(2, anova + 2, sized(fit.ssError, ss));
    // Through the origin the total is Σ y² and R² compares with it (uncentred).
    const std::string uncentred = options.constant ? "" : " (uncentred)";
    grid.SetCell(0, anova + 3, "Total" + uncentred);
    grid.SetCell(1, anova + 3, std::to_string(fit.dfTotal));
    grid.SetCell(2, anova + 3, sized(fit.ssTotal, ss));
    // S and both R² figures depend on this flag too; without it their labels are left out as well.
    if (fit.hasMeanSquares) {
        grid.SetCell(3, anova + 1, sized(fit.msRegression, ss));
        grid.SetCell(3, anova + 2, sized(fit.msError, ss));
        grid.SetCell(0, k + 8, "S");
        grid.SetCell(1, k + 8, sized(fit.s, 3));
        grid.SetCell(0, k + 9, "R²" + uncentred);
        grid.SetCell(1, k + 9, fixed3(fit.rSquared));
        grid.SetCell(0, k + 10, "R²adj" + uncentred);
        grid.SetCell(1, k + 10, fixed3(fit.rSquaredAdjusted));
    }
    if (fit.hasF) {
        grid.SetCell(4, anova + 1, fixed2(fit.f));
        grid.SetCell(5, anova + 1, PValueText(fit.p));
    }
}

} // namespace statrix
