/*
 * Turns a response-surface fit into the cells of a text grid and the significance judgements of
 * its p cells. The general regression report goes in first; coefficients, standard errors, p texts
 * and ANOVA figures are then written over it with decimals that suit their size. Rows are counted
 * from k, the number of terms: coefficients in rows 1 to k + 1, the regression's ANOVA row at k +
 * 4, lack of fit at k + 12. SurfacePCells and WriteSurfaceReport both use these offsets and must
 * change together.
 */
#include "presentation/surfacereport.h"

#include "numeric/numbertext.h"
#include "presentation/figuretext.h"
#include "presentation/regressionreport.h"

#include <algorithm>
#include <cmath>

namespace statrix {

namespace {

// The decimals that show `digits` significant digits of v, at least `decimals`, but never over
// 15 significant digits (digits past them are rounding noise of a double).
int DecimalsFor(double v, int digits, int decimals) {
    // Zero has no logarithm, and NaN or infinity no leading digit, so these keep the requested
    // decimals.
    if (!(v != 0) || !std::isfinite(v)) return DecimalsWithinPrecision(v, decimals);
    // The power of ten of the first digit: 0.0123 gives -2, so 4 digits need 4 - 1 + 2 = 5
    // decimals ("0.01230").
    const int leading = static_cast<int>(std::floor(std::log10(std::fabs(v))));
    return DecimalsWithinPrecision(v, std::max(digits - 1 - leading, decimals));
}

} // namespace

std::string SurfaceCoefficientText(double b, int decimals) {
    return FormatNumber(b, DecimalsFor(b, 4, decimals));
}

std::vector<SurfacePCell> SurfacePCells(const SurfaceFit& fit) {
    std::vector<SurfacePCell> cells;
    if (fit.status != SurfaceFit::Fitted || fit.fit.singular) return cells;
    const LeastSquaresFit& f = fit.fit;
    const int k = static_cast<int>(fit.termNames.size());
    for (int j = 0; j <= k; ++j) {
        const auto u = static_cast<std::size_t>(j);
        // The constant is j = 0 and has no entry in `aliased`, so term j is found at j - 1.
        if (u < f.hasT.size() && f.hasT[u] && !(j > 0 && fit.aliased[u - 1]))
            cells.push_back({5, j + 1, f.pValues[u]});
    }
    if (f.hasF) cells.push_back({5, k + 4, f.p});
    if (fit.lackOfFit.exists && fit.lackOfFit.hasF) cells.push_back({5, k + 12, fit.lackOfFit.p});
    return cells;
}

SignificanceMarks WriteSurfaceReport(TextGrid& grid, const SurfaceFit& fit, int decimals) {
    SignificanceMarks marks;
    grid.SetColCount(std::max(grid.ColCount(), 7));
    const int k = static_cast<int>(fit.termNames.size());
    switch (fit.status) {
    case SurfaceFit::NoFit:
    case SurfaceFit::TooManyTerms:
        grid.Clear(0);
        return marks;
    case SurfaceFit::BadFactor:
        grid.SetRowCount(k + 13);
        grid.Clear(0);
        grid.SetCell(0, 1, "Constant");
        for (int i = 0; i < k; ++i)
            grid.SetCell(0, i + 2, fit.termNames[static_cast<std::size_t>(i)]);
        return marks;
    case SurfaceFit::Fitted:
        break;
    }
    const LeastSquaresFit& f = fit.fit;
    // The 14 rows beyond k make k + 13 the last row, which the pure error needs; a singular fit
    // gets no lack-of-fit rows.
    grid.SetRowCount(k + (f.singular ? 13 : 14));
    // Must come before the cells below, which replace part of what it writes.
    WriteRegressionReport(grid, f, fit.termNames, decimals);
    if (f.singular) return marks;
    grid.SetCell(6, 0, "Fixed value");
    grid.SetCell(3, 0, "Coded");
    for (int j = 0; j <= k; ++j) {
        const auto u = static_cast<std::size_t>(j);
        const int row = j + 1;
        if (j > 0 && fit.aliased[u - 1]) {
            // Clears the figures the regression report may have left in the row; the term's name
            // in column 0 stays.
            for (int c = 1; c <= 5; ++c) grid.SetCell(c, row, "");
            grid.SetCell(1, row, "aliased");
            continue;
        }
        grid.SetCell(1, row, SurfaceCoefficientText(f.coefficients[u], decimals));
        grid.SetCell(3, row, SurfaceCoefficientText(fit.coded.coefficients[u], decimals));
        if (f.hasT[u]) {
            grid.SetCell(2, row,
                         FormatNumber(f.standardErrors[u], DecimalsFor(f.standardErrors[u], 2, 3)));
        }
    }
    // Every p with 3 decimals where they show it (the coefficients', the regression's and the
    // lack of fit's alike).
    for (const SurfacePCell& cell : SurfacePCells(fit)) {
        grid.SetCell(cell.column, cell.row, PValueText(cell.p, 3));
        // The judgement comes from the number, not from the rounded text beside it.
        marks.Set(cell.column, cell.row, cell.p);
    }
    // SS, MS and F with the Decimals, or more where that shows fewer than three significant
    // digits (an error mean square of 0.0709 does not read 0.07).
    const int anova = k + 4;
    grid.SetCell(2, anova, FigureText(f.ssRegression, decimals));
    grid.SetCell(2, anova + 1, FigureText(f.ssError, decimals));
    grid.SetCell(2, anova + 2, FigureText(f.ssTotal, decimals));
    if (f.hasMeanSquares) {
        grid.SetCell(3, anova, FigureText(f.msRegression, decimals));
        grid.SetCell(3, anova + 1, FigureText(f.msError, decimals));
    }
    if (f.hasF) grid.SetCell(4, anova, FigureText(f.f, decimals));

    const LackOfFit& lof = fit.lackOfFit;
    if (lof.exists) {
        auto figure = [decimals](double v) { return FigureText(v, decimals); };
        grid.SetCell(0, k + 12, "Lack of fit");
        grid.SetCell(1, k + 12, std::to_string(lof.dfLack));
        grid.SetCell(2, k + 12, figure(lof.ssLack));
        grid.SetCell(3, k + 12, figure(lof.msLack));
        if (lof.hasF) grid.SetCell(4, k + 12, figure(lof.f));
        grid.SetCell(0, k + 13, "Pure error");
        grid.SetCell(1, k + 13, std::to_string(lof.dfPure));
        grid.SetCell(2, k + 13, figure(lof.ssPure));
        grid.SetCell(3, k + 13, figure(lof.msPure));
    }
    return marks;
}

} // namespace statrix
