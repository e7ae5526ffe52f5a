// A workspace filled through the real recalculation pipeline, for the graph tests: cells are
// typed into the input table as text ("" leaves a cell empty), then Recalculate runs.
#pragma once

#include "numeric/numbertext.h"
#include "pipeline/recalculate.h"
#include "workspace/fixedwidthmeasure.h"
#include "workspace/workspace.h"

#include <cmath>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace statrix::graphs::testing {

struct GraphWorkspace {
    std::unique_ptr<Workspace> owner = std::make_unique<Workspace>();
    Workspace& ws = *owner;
    FixedWidthMeasure font;

    GraphWorkspace() {
        InitialiseWorkspace(ws);
        Recalculate(ws, font);
    }

    // Column c from data row 1 (input row 2) on.
    void SetColumn(int c, const std::vector<std::string>& cells) {
        for (size_t i = 0; i < cells.size(); ++i) {
            const int row = static_cast<int>(i) + 2;
            ws.data.InputTable.SetCell(c, row, cells[i]);
            MarkCellEdited(ws, TableId::Input, c, row);
        }
    }
    void SetColumn(int c, const std::vector<double>& values) {
        std::vector<std::string> cells;
        for (double v : values) cells.push_back(GeneralNumberText(v));
        SetColumn(c, cells);
    }
    // A result table setting cell: row 0 "Compare with", 1 "Nominal", 2 "Max Tol.", 3 "Min Tol.".
    void SetSetting(int c, int row, const std::string& text) {
        ws.tables.ResultTable.SetCell(c, row, text);
        MarkCellEdited(ws, TableId::Result, c, row);
    }
    void Recalc() { Recalculate(ws, font); }
};

// Exponential sample with scale `scale` by the same grid.
inline std::vector<double> ExponentialSample(int n, double scale) {
    std::vector<double> v;
    for (int i = 1; i <= n; ++i) v.push_back(-scale * std::log(1.0 - (i - 0.5) / n));
    return v;
}

inline double ApproxNormalQuantile(double p) {
    // Bisection on erfc: good to 1e-12, plenty for test data.
    double lo = -10, hi = 10;
    for (int k = 0; k < 100; ++k) {
        const double mid = 0.5 * (lo + hi);
        if (0.5 * std::erfc(-mid / std::sqrt(2.0)) < p)
            lo = mid;
        else
            hi = mid;
    }
    return 0.5 * (lo + hi);
}

// n values of a normal sample from a regular probability grid (deterministic):
// mean + s * z((i - 0.5) / n), in a scrambled order so a time series is not sorted.
inline std::vector<double> NormalSample(int n, double mean, double s) {
    std::vector<double> v(static_cast<size_t>(n));
    int stride = 7;
    while (std::gcd(stride, n) != 1) ++stride;
    for (int i = 0; i < n; ++i)
        v[static_cast<size_t>((static_cast<long>(i) * stride) % n)] =
            mean + s * ApproxNormalQuantile((i + 0.5) / n);
    return v;
}

} // namespace statrix::graphs::testing
