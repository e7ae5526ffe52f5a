// Weibull life data analysis: the life data of the workspace, adjusted ranks, rank regression and
// rank-based bounds.
#include "reliability/weibull.h"

#include "numeric/distributions.h"
#include "numeric/invbeta.h"
#include "numeric/numbertext.h"
#include "reliability/weibayes.h"
#include "workspace/edithistory.h"
#include "workspace/workspaceactions.h"

#include <algorithm>
#include <cmath>

namespace statrix {

namespace {

// The columns of the WeibullTable and of the result table that Weibull mode uses.
int WeibullColumns(const ShownTables& tables) {
    return std::min({tables.WeibullTable.ColCount() - 1, MaxAnalysisColumns, 10});
}

} // namespace

LifeFit FitLifeData(std::span<const double> sorted, std::span<const int> marks, bool analysable) {
    LifeFit fit;
    // Times of 0 or below (failures or suspensions) take no part: they are neither counted in
    // m nor given a position, so the ranks and positions are those of the column without them.
    // The entries are sorted ascending, so those are the leading ones.
    const size_t entries = std::min(sorted.size(), marks.size());
    size_t first = 0;
    while (first < entries && !(sorted[first] > 0)) ++first;
    const std::span<const double> times = sorted.subspan(first, entries - first);
    const std::span<const int> suspended = marks.subspan(first, entries - first);
    const int m = static_cast<int>(times.size());
    fit.m = m;
    if (!analysable) return fit;

    // Adjusted ranks: r = i until the first suspension, then Johnson's increment with the
    // reverse rank Q = m - i + 1.
    double previous = 0;
    bool afterSuspension = false;
    for (int i = 1; i <= m; ++i) {
        const double t = times[static_cast<size_t>(i - 1)];
        const bool suspension = suspended[static_cast<size_t>(i - 1)] != 0;
        double rank = 0;
        if (suspension || afterSuspension) {
            afterSuspension = true;
            if (suspension) continue;
            const double Q = m - i + 1;
            rank = (Q * previous + (m + 1)) / (Q + 1);
        } else {
            rank = i;
        }
        previous = rank;
        fit.times.push_back(t);
        fit.ranks.push_back(rank);
        fit.positions.push_back((rank - 0.3) / (m + 0.4));
    }
    fit.M = static_cast<int>(fit.times.size());
    // The column's test counts failures of any time, but only those above 0 are used: the
    // regression needs more than two of them, and not all at one time (equal times give no
    // spread of X and no line).
    if (fit.M <= 2 || fit.times.front() == fit.times.back()) return fit;
    fit.firstF = fit.positions.front();
    fit.lastF = fit.positions.back();

    // Least squares of X = ln t on Y = ln(ln(1 / (1 - F))).
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    for (int k = 0; k < fit.M; ++k) {
        const double X = std::log(fit.times[static_cast<size_t>(k)]);
        const double Y = std::log(std::log(1.0 / (1.0 - fit.positions[static_cast<size_t>(k)])));
        sx += X;
        sy += Y;
        sxx += X * X;
        syy += Y * Y;
        sxy += X * Y;
    }
    const double M = fit.M;
    const double cxy = sxy - sx * sy / M;
    const double cyy = syy - sy * sy / M;
    const double cxx = sxx - sx * sx / M;
    const double b = cxy / cyy;
    const double beta = 1.0 / b;
    const double a = sx / M - b * sy / M;
    const double eta = std::exp(a);
    const double r = cxy / std::sqrt(cxx * cyy);
    if (!std::isfinite(beta) || !std::isfinite(eta) || !(beta > 0) || !(eta > 0)) return fit;
    fit.beta = beta;
    fit.eta = eta;
    fit.r2 = r * r;
    fit.analysable = true;
    return fit;
}

bool LifeColumnAnalysable(const AnalysisState& analysis, int c) {
    if (c < 1 || c > MaxAnalysisColumns) return false;
    const SummaryResults& s = analysis.ColumnStats[static_cast<size_t>(c)].summary;
    return s.n > 2 && s.sd.value_or(0) > 0;
}

LifeFit FitLifeColumn(const LifeColumn& column) {
    return FitLifeData(column.times, column.suspended, column.analysable);
}

LifeData ReadLifeData(const DataTable& input, const AnalysisState& analysis,
                      const LifeDataArrays& life, const ShownTables& tables) {
    LifeData data;
    const int columns = WeibullColumns(tables);
    for (int c = 1; c <= columns; ++c) {
        LifeColumn column;
        column.name = input.InputTable.Cell(c, 1);
        if (c <= MaxAnalysisColumns) {
            const SummaryResults& s = analysis.ColumnStats[static_cast<size_t>(c)].summary;
            const int rows = life.SortedLifeValues.Rows() - 1;
            const int m = std::clamp(s.entries.value_or(0), 0, rows);
            // Index 0 of the sorted arrays is unused: entries are 1 to m.
            const double* values = life.SortedLifeValues.Column(c) + 1;
            const int* marks = life.SortedLifeMarks.Column(c) + 1;
            column.times.assign(values, values + m);
            column.suspended.assign(marks, marks + m);
            column.analysable = LifeColumnAnalysable(analysis, c);
        }
        data.columns.push_back(std::move(column));
    }
    data.lastUsed = LastLifeColumn(analysis, tables);
    return data;
}

double FittedTime(const LifeFit& fit, double F) {
    return fit.eta * std::pow(-std::log(1.0 - F), 1.0 / fit.beta);
}

double BoundTime(const LifeFit& fit, double F, double p) {
    const double m = fit.m;
    const double j = F * (m + 0.4) + 0.3;
    // A rank beyond the failures gives a shape that is not positive and so no quantile: the
    // bound is drawn at time 0 then.
    const double x = ResultOr(InverseIncompleteBeta(j, m - j + 1, p), 0);
    return fit.eta * std::pow(std::log(1.0 / (1.0 - x)), 1.0 / fit.beta);
}

ConfidenceSides ConfidenceSidesFor(const std::string& confidencePercent, int bounds) {
    ConfidenceSides sides;
    double alpha = 0;
    const ParsedNumber percent = ParseNumber(confidencePercent);
    if (percent.valid) alpha = 1.0 - percent.value / 100.0;
    if (!(alpha > 0 && alpha < 1)) return sides;
    const bool both = bounds == 0;
    const double side = both ? alpha / 2 : alpha;
    sides.lower = both || bounds == 1;
    sides.upper = both || bounds == 2;
    sides.pLower = side;
    sides.pUpper = 1.0 - side;
    return sides;
}

ConfidenceSides ConfidenceSidesFor(const WorkspaceSettings& settings) {
    return ConfidenceSidesFor(settings.confidencePercent, settings.weibullBounds);
}

std::string CheckConfidenceEntry(const std::string& text) {
    long long value = 0;
    if (!ParseEntryInteger(text, value) || value < 0 || value > 100) return "90";
    return text;
}

std::vector<CurvePoint> BoundCurve(const LifeFit& fit, double p) {
    std::vector<CurvePoint> curve;
    if (!fit.analysable) return curve;
    curve.push_back({fit.firstF, BoundTime(fit, fit.firstF, p)});
    for (double g : ProbabilityGrid)
        if (g > fit.firstF && g < fit.lastF) curve.push_back({g, BoundTime(fit, g, p)});
    curve.push_back({fit.lastF, BoundTime(fit, fit.lastF, p)});
    return curve;
}

WeibullTimes WeibullTableTimes(const LifeFit& fit, const ConfidenceSides& sides) {
    WeibullTimes times;
    if (!fit.analysable) return times;
    for (size_t k = 0; k < ProbabilityGrid.size(); ++k) {
        const double g = ProbabilityGrid[k];
        times.mean[k] = FittedTime(fit, g);
        if (!(g > fit.firstF && g < fit.lastF)) continue;
        if (sides.lower) times.lower[k] = BoundTime(fit, g, sides.pLower);
        if (sides.upper) times.upper[k] = BoundTime(fit, g, sides.pUpper);
    }
    return times;
}

int LastLifeColumn(const AnalysisState& analysis, const ShownTables& tables) {
    for (int c = WeibullColumns(tables); c >= 1; --c)
        if (analysis.ColumnStats[static_cast<size_t>(c)].summary.entries.value_or(0) > 0) return c;
    return 0;
}

WeibullResults AnalyseLifeData(const LifeData& data, const ConfidenceSides& sides) {
    WeibullResults results;
    results.lastUsed = data.lastUsed;
    for (const LifeColumn& column : data.columns) {
        LifeColumnResult& result = results.columns.emplace_back();
        result.fit = FitLifeColumn(column);
        result.times = WeibullTableTimes(result.fit, sides);
    }
    return results;
}

WeibullResults WeibullAnalysis(Workspace& ws, const LifeData& data) {
    WeibullResults results = AnalyseLifeData(data, ConfidenceSidesFor(ws.settings));
    for (int c = 1; c <= static_cast<int>(results.columns.size()); ++c) {
        const LifeFit& fit = results.columns[static_cast<size_t>(c - 1)].fit;
        std::optional<WeibullFitResults>& s =
            ws.analysis.ColumnStats[static_cast<size_t>(c)].weibull;
        s.reset();
        if (fit.analysable && fit.beta > 0) s = WeibullFitResults{fit.beta, fit.eta};
    }
    return results;
}

void MarkLifeCells(Workspace& ws, CellRect rect, int mark) {
    if (rect.Empty()) return;
    const int right = std::min(rect.right, MaxAnalysisColumns);
    const int bottom = std::min(rect.bottom, ws.life.SuspensionMarks.Rows() - 1);
    RecordInputCells(ws, {rect.left, rect.top, right, bottom});
    for (int r = std::max(rect.top, 0); r <= bottom; ++r)
        for (int c = std::max(rect.left, 1); c <= right; ++c) ws.life.SuspensionMarks(c, r) = mark;
    InvalidateAllColumns(ws);
    // The marks are kept in the document: closing without saving must ask first.
    ws.status.DocumentModified = true;
}

std::string CopyWeibullWithLegend(const ShownTables& tables, CellRect rect) {
    const TextGrid& table = tables.WeibullTable;
    rect.left = std::max(rect.left, 0);
    rect.top = std::max(rect.top, 0);
    rect.right = std::min(rect.right, table.ColCount() - 1);
    rect.bottom = std::min(rect.bottom, table.RowCount() - 1);
    if (rect.Empty()) return {};
    // Each name is preceded by one TAB, so that it stands over its column of times below the
    // probability labels.
    std::string text;
    for (int c = rect.left; c <= rect.right; ++c) {
        text += '\t';
        text += table.Cell(c, 0);
    }
    text += "\r\n";
    for (int r = rect.top; r <= rect.bottom; ++r) {
        text += table.Cell(0, r);
        for (int c = rect.left; c <= rect.right; ++c) {
            text += '\t';
            text += table.Cell(c, r);
        }
        text += "\r\n";
    }
    return text;
}

} // namespace statrix
