// The control chart's results table (see chartgrid.h).
#include "presentation/chartgrid.h"

#include "presentation/figuretext.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace statrix::spc {

namespace {

// Any index but 0 dereferences chart.second, so callers must know that it is set: WriteChartGrid
// counts its panels from it and ChartReadout rejects a hit on a missing second panel.
const ChartPanel& PanelOf(const ChartResult& chart, int panel) {
    return panel == 0 ? chart.main : *chart.second;
}

// Whether the chart's points are subgroups of several values (the x axis counts subgroups).
bool Subgrouped(const ChartResult& chart) {
    // EWMA and CUSUM charts take either form, so the counts decide: 100 values in 25 points are
    // subgroups, 25 values in 25 points are single values.
    return chart.kind == ChartKind::XbarR || chart.kind == ChartKind::XbarS ||
           ((chart.kind == ChartKind::EWMA || chart.kind == ChartKind::CUSUM) &&
            chart.values > static_cast<int>(chart.main.points.size()));
}

const char* MeanLabel(ChartKind kind) {
    switch (kind) {
    case ChartKind::P:
    case ChartKind::NP:
        return "p-bar";
    case ChartKind::C:
    case ChartKind::U:
        return "Defects per unit";
    default:
        return "Mean";
    }
}

// A sample size or number of units: whole ones without decimals.
std::string SizeText(double size, int decimals) {
    // The bound keeps the cast within the range of long long; NaN and infinity fail the tests and
    // go to FigureText. A size of 4.0 reads "4", while 4.5 keeps its decimals.
    if (size == std::floor(size) && std::fabs(size) < 1e15)
        return std::to_string(static_cast<long long>(size));
    return FigureText(size, decimals);
}

} // namespace

// Fixes the row layout first, then fills the label column, the stage columns and the list of
// flagged points. Each part computes its rows from firstLimitRow and testsRow, so a new row above
// the limits has to be counted there.
void WriteChartGrid(tools::ToolGrid& grid, const ChartResult& chart, int decimals) {
    using tools::ToolGrid;
    const int stages = static_cast<int>(chart.stages.size());
    const int panels = chart.second ? 2 : 1;
    const bool variables = !IsAttributes(chart.kind);
    const std::vector<FlaggedPoint> flagged = FlaggedPoints(chart);
    const int limitRows = 3 * panels;
    const int firstLimitRow = variables ? 6 : 4;
    const int testsRow = firstLimitRow + limitRows;
    // With two panels and 2 flagged points, a variables chart has limits in rows 6 to 11, the test
    // headings in row 12 and the points in rows 13 and 14, 15 rows in all. One row is reserved for
    // "none" when nothing is flagged.
    const int rows = testsRow + 1 + std::max<int>(1, static_cast<int>(flagged.size()));
    // The flagged points need four columns even when there are fewer stages: one stage gives 4
    // columns, five stages give 6.
    grid.Reset(std::max(1 + stages, 4), rows);

    // Hands the grid the unrounded number along with its formatted text.
    const auto figure = [&](int col, int row, double v) {
        grid.Put(col, row, FigureText(v, decimals), v);
    };
    grid.Put(0, 1, Subgrouped(chart) ? "Subgroups" : "Points");
    grid.Put(0, 2, "Values");
    // Fixed limits are a choice of the whole chart: the label says so for every stage.
    const bool known = !chart.stages.empty() && chart.stages.front().knownMean;
    grid.Put(0, 3, std::string(MeanLabel(chart.kind)) + (known ? " (known)" : ""));
    if (variables) {
        grid.Put(0, 4, "Sigma within");
        grid.Put(0, 5, "Sigma estimated by");
    }
    for (int p = 0; p < panels; ++p) {
        const std::string& name = PanelOf(chart, p).name;
        grid.Put(0, firstLimitRow + 3 * p, name + " centre");
        grid.Put(0, firstLimitRow + 3 * p + 1, name + " LCL");
        grid.Put(0, firstLimitRow + 3 * p + 2, name + " UCL");
    }
    for (int s = 0; s < stages; ++s) {
        // Stage s goes to column s + 1. The same index is used in each panel's stages, so these
        // must run parallel to chart.stages.
        const StageResult& st = chart.stages[static_cast<size_t>(s)];
        const int c = s + 1;
        grid.Put(c, 0, st.label.empty() ? chart.column : st.label);
        grid.Put(c, 1, std::to_string(st.subgroups), st.subgroups);
        grid.Put(c, 2, std::to_string(st.values), st.values);
        figure(c, 3, st.mean);
        // On an attributes chart rows 4 and 5 already hold limits, so sigma may be written only
        // for variables charts. A variables stage without sigma leaves both cells unwritten.
        if (variables && st.sigma) {
            figure(c, 4, *st.sigma);
            grid.Put(c, 5, SigmaMethodName(st.method));
        }
        for (int p = 0; p < panels; ++p) {
            const ChartPanel& panel = PanelOf(chart, p);
            const PanelStage& line = panel.stages[static_cast<size_t>(s)];
            // A line without one level steps when the stage's points have it, else it is none.
            const auto put = [&](int row, const std::optional<double>& level, ChartLine which) {
                if (level)
                    figure(c, row, *level);
                else
                    grid.Put(c, row, StageHasLine(panel, s, which) ? "stepped" : "none");
            };
            const int row = firstLimitRow + 3 * p;
            put(row, line.centre, ChartLine::Centre);
            put(row + 1, line.lcl, ChartLine::Lower);
            put(row + 2, line.ucl, ChartLine::Upper);
        }
    }

    const char* headings[] = {"Tests failed", "Point", "Row", "Tests"};
    for (int c = 0; c < 4; ++c) grid.Put(c, testsRow, headings[c]);
    grid.AddHeadingRow(testsRow);
    if (flagged.empty()) grid.Put(0, testsRow + 1, "none");
    for (size_t i = 0; i < flagged.size(); ++i) {
        const FlaggedPoint& f = flagged[i];
        const int row = testsRow + 1 + static_cast<int>(i);
        std::string tests;
        // Joins the test numbers with commas: tests 1 and 5 read "1, 5".
        for (size_t t = 0; t < f.tests.size(); ++t)
            tests += (t ? ", " : "") + std::to_string(f.tests[t]);
        grid.Put(0, row, PanelOf(chart, f.panel).name);
        // The point index counts from 0 and is shown from 1; the data row is shown as stored.
        grid.Put(1, row, std::to_string(f.point + 1), f.point + 1);
        grid.Put(2, row, std::to_string(f.row), f.row);
        grid.Put(3, row, tests);
    }
}

// The first panel whose plot holds the pixel decides: if its nearest point is too far away, the
// result is empty and the other panel is not tried. Panels without points are skipped.
std::optional<ChartHit> HitChartPoint(const DrawnChart& drawn, int x, int y) {
    const DrawnPanel* panels[] = {&drawn.main, &drawn.second};
    for (int p = 0; p < 2; ++p) {
        const DrawnPanel& panel = *panels[p];
        if (panel.points.empty() || x < panel.left || x >= panel.right || y < panel.top ||
            y > panel.bottom)
            continue;
        int best = -1, distance = 0;
        for (int i = 0; i < static_cast<int>(panel.points.size()); ++i) {
            const int d = std::abs(panel.points[static_cast<size_t>(i)].x - x);
            // The strict comparison keeps the earlier of two points at equal distance.
            if (best < 0 || d < distance) {
                best = i;
                distance = d;
            }
        }
        const int count = static_cast<int>(panel.points.size());
        // The average spacing, taken from the first and last points, which relies on their running
        // from left to right. Eleven points from x = 100 to 400 are 30 pixels apart, so a hit may
        // be up to 15 pixels off. A single point has spacing 0 and falls back to the 4 pixels.
        const int spacing =
            count > 1 ? (panel.points.back().x - panel.points.front().x) / (count - 1) : 0;
        if (distance <= std::max(4, spacing / 2)) return ChartHit{p, best};
        return std::nullopt;
    }
    return std::nullopt;
}

// Checks the panel before the point, since PanelOf needs a valid panel, and then appends the parts
// in a fixed order: position, value, size, stage and failed tests.
std::string ChartReadout(const ChartResult& chart, const std::vector<Subgroup>& subgroups,
                         const ChartHit& hit, int decimals) {
    if (hit.panel < 0 || hit.panel > (chart.second ? 1 : 0)) return {};
    const ChartPanel& panel = PanelOf(chart, hit.panel);
    if (hit.point < 0 || hit.point >= static_cast<int>(panel.points.size())) return {};
    const ChartPoint& pt = panel.points[static_cast<size_t>(hit.point)];
    std::string text;
    // Stays null when the point's subgroup index is outside the given list; the text then falls
    // back to the point's own row and leaves out the sample size.
    const Subgroup* g = pt.subgroup >= 0 && pt.subgroup < static_cast<int>(subgroups.size())
                            ? &subgroups[static_cast<size_t>(pt.subgroup)]
                            : nullptr;
    const std::string number = std::to_string(pt.subgroup + 1);
    if (Subgrouped(chart)) {
        text = "Subgroup " + number;
        if (g != nullptr && g->rows.size() > 1)
            text += " (rows " + std::to_string(g->rows.front()) + "-" +
                    std::to_string(g->rows.back()) + ", n " + std::to_string(pt.n) + ")";
        else
            text += " (row " + std::to_string(pt.row) + ", n " + std::to_string(pt.n) + ")";
    } else {
        text = "Row " + std::to_string(pt.row) + " (point " + number + ")";
    }
    text += ": ";
    // Both sums belong to one CUSUM point; without a lower value the text gives the panel's name
    // and the single value.
    if (chart.kind == ChartKind::CUSUM && pt.lowerValue)
        text += "upper sum " + FigureText(pt.value, decimals) + ", lower sum " +
                FigureText(*pt.lowerValue, decimals);
    else
        text += panel.name + " " + FigureText(pt.value, decimals);
    // The size shown is that of the chart's input subgroup; C charts are left out, and U charts
    // call it units instead of n.
    if (IsAttributes(chart.kind) && g != nullptr && chart.kind != ChartKind::C)
        text += ", " + std::string(chart.kind == ChartKind::U ? "units " : "n ") +
                SizeText(g->size, decimals);
    // A chart with a single stage does not name it.
    if (chart.stages.size() > 1 && pt.stage >= 0 &&
        pt.stage < static_cast<int>(chart.stages.size()))
        text += ", stage " + chart.stages[static_cast<size_t>(pt.stage)].label;
    if (!pt.tests.empty()) {
        text += pt.tests.size() == 1 ? ", test " : ", tests ";
        for (size_t t = 0; t < pt.tests.size(); ++t)
            text += (t ? ", " : "") + std::to_string(pt.tests[t]);
    }
    return text;
}

} // namespace statrix::spc
