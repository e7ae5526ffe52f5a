#include "presentation/surfacereport.h"

#include "presentation/regressionreport.h"

#include <algorithm>

namespace statrix {

void WriteSurfaceReport(TextGrid& grid, const SurfaceFit& fit, int decimals) {
    grid.SetColCount(std::max(grid.ColCount(), 7));
    switch (fit.status) {
    case SurfaceFit::NoFit:
    case SurfaceFit::TooManyTerms:
        grid.Clear(0);
        break;
    case SurfaceFit::BadFactor:
        grid.SetRowCount(static_cast<int>(fit.termNames.size()) + 13);
        grid.Clear(0);
        grid.SetCell(0, 1, "Constant");
        for (std::size_t i = 0; i < fit.termNames.size(); ++i)
            grid.SetCell(0, static_cast<int>(i) + 2, fit.termNames[i]);
        break;
    case SurfaceFit::Fitted:
        grid.SetRowCount(static_cast<int>(fit.termNames.size()) + 13);
        WriteRegressionReport(grid, fit.fit, fit.termNames, decimals);
        break;
    }
    if (fit.status == SurfaceFit::Fitted && !fit.fit.singular) grid.SetCell(6, 0, "Fixed value");
}

} // namespace statrix
