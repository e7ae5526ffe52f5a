// The regression graph window's pictures: responses against fitted values, the scatter-plot
// matrix of a correlation matrix and the response-surface maps with their colour classes.
#include "doe/modelgraphs.h"

#include "canvas/axis.h"
#include "canvas/drawing.h"
#include "numeric/numbertext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <utility>

namespace statrix::graphs {

namespace {} // namespace

int ModelPictureSide(int clientWidth, int clientHeight) {
    return std::max(std::min(clientWidth - 40, clientHeight - 12), 1);
}

namespace {

// The regression graph's plot inside its L x L picture: room for the title above, for the
// response's axis on the left and the fitted values' below, as the big histogram has. Both axes
// show lo..hi on one nice-number scale, so a perfect fit lies on the diagonal.
struct RegressionLayout {
    AxisScale axis;
    int left = 64, top = 30, span = 0;
    int bottom() const { return top + span; }
};

// Right of the plot: room for half the text of the last tick, centred on the plot's right edge
// (eight digits and a point in the graphs' font).
constexpr int kRegressionRight = 28;

std::optional<RegressionLayout> LayoutRegression(int L, double lo, double hi) {
    RegressionLayout l;
    l.span = std::min(L - l.left - kRegressionRight, L - l.top - 44);
    if (!(hi - lo > 0) || l.span < 20) return std::nullopt;
    l.axis = LinearAxis(lo, hi, std::clamp(l.span / 70, 3, 10));
    return l;
}

} // namespace

void DrawRegressionGraph(Canvas& canvas, int L, std::span<const double> y,
                         std::span<const double> fitted, double lo, double hi) {
    ClearPicture(canvas, L, L);
    const Font font = canvas.CurrentFont();
    Font bold = font;
    bold.bold = true;
    canvas.SetFont(bold);
    canvas.SetBrushClear();
    const std::string title = "Residual - Fitted values";
    canvas.Text((L - canvas.TextWidth(title)) / 2, 10, title);
    canvas.SetFont(font);
    canvas.SetBrushColor(colors::White);
    const std::optional<RegressionLayout> layout = LayoutRegression(L, lo, hi);
    if (!layout) return;
    const RegressionLayout& l = *layout;
    auto px = [&](double v) { return AxisPixelX(l.axis, v, l.left, l.span); };
    auto py = [&](double v) { return AxisPixelY(l.axis, v, l.bottom(), l.span); };

    canvas.SetBrushClear();
    canvas.Rectangle(l.left, l.top, l.left + l.span + 1, l.bottom() + 1);
    // The line of a perfect fit, response = fitted value, under the points.
    canvas.SetPenColor(colors::Red);
    canvas.Line(px(l.axis.lo), py(l.axis.lo), px(l.axis.hi), py(l.axis.hi));
    canvas.SetPenColor(colors::Black);
    DrawBottomAxis(canvas, l.axis, l.left, l.span, l.bottom(), "Fitted values");
    DrawLeftAxis(canvas, l.axis, l.left, l.bottom(), l.span, "Response");

    canvas.SetBrushColor(colors::White);
    const std::size_t n = std::min(y.size(), fitted.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int x = px(fitted[i]), v = py(y[i]);
        canvas.Ellipse(x - 2, v - 2, x + 3, v + 3);
    }

    // Legend in the upper left corner: the observations and the line of a perfect fit.
    const int line = canvas.TextHeight("0") + 1;
    const int w = 28 + std::max(canvas.TextWidth("Observed"), canvas.TextWidth("Response = fit"));
    const int x0 = l.left + 6, y0 = l.top + 6;
    canvas.Rectangle(x0, y0, x0 + w + 4, y0 + 2 * line + 4);
    const int mid1 = y0 + 2 + line / 2, mid2 = mid1 + line;
    canvas.Ellipse(x0 + 10, mid1 - 2, x0 + 15, mid1 + 3);
    canvas.SetPenColor(colors::Red);
    canvas.Line(x0 + 4, mid2, x0 + 20, mid2);
    canvas.SetPenColor(colors::Black);
    canvas.SetBrushClear();
    canvas.Text(x0 + 26, y0 + 2, "Observed");
    canvas.Text(x0 + 26, y0 + 2 + line, "Response = fit");
    canvas.SetBrushColor(colors::White);
}

std::optional<std::string> RegressionReadout(int L, double lo, double hi, int decimals, int x,
                                             int y) {
    const std::optional<RegressionLayout> l = LayoutRegression(L, lo, hi);
    if (!l) return std::nullopt;
    const double a = l->axis.lo, b = l->axis.hi;
    const double fitted = a + (x - l->left) / static_cast<double>(l->span) * (b - a);
    const double response = a + (l->bottom() - y) / static_cast<double>(l->span) * (b - a);
    return FormatNumber(fitted, decimals) + ", " + FormatNumber(response, decimals);
}

namespace {

// The triangle of cells shared by the scatter-plot matrix and the surface maps: rows 1 to n and
// columns 1 to n, cell (i, d) for d >= i, side `side`. Cells of a row touch; the rows stand a
// bottom axis apart, since every column's axis runs under its lowest cell (i = d) and every row's
// along its first cell's left edge (d = i), in the empty cells left of and below the diagonal.
struct TriangleLayout {
    int n = 0;
    int left = 0, top = 0;
    int side = 0, gap = 0;
    Point Corner(int i, int d) const {
        return {left + (d - 1) * side, top + (i - 1) * (side + gap)};
    }
};

TriangleLayout LayoutTriangle(Canvas& canvas, int L, int n, int left, int top = 10) {
    TriangleLayout t;
    t.n = n;
    t.left = left;
    t.top = top;
    const int axis = BottomAxisHeight(canvas, true);
    t.gap = axis + canvas.TextHeight("0") / 2 + 2;
    const int across = (L - left - 8) / std::max(n, 1);
    const int down = (L - t.top - axis - 4 - (n - 1) * t.gap) / std::max(n, 1);
    t.side = std::max(std::min(across, down), 8);
    return t;
}

// An axis over a column's range lo..hi with the range as its ends, inset 3 pixels in a cell of
// side p; no ticks when the range is empty.
AxisScale CellAxis(double lo, double hi, int p) {
    if (!(hi > lo)) {
        AxisScale none;
        return none;
    }
    return InnerAxis(lo, hi, p - 6);
}

} // namespace

void DrawCorrelationGraphs(Canvas& canvas, int L, const AnalysisState& analysis,
                           const std::vector<int>& columns, const std::vector<std::string>& names) {
    ClearPicture(canvas, L, L);
    const int k = static_cast<int>(columns.size());
    if (k < 2) return;
    auto name = [&](int i) {
        return i < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(i)]
                                                  : std::string();
    };
    auto column = [&](int i) {
        return std::clamp(columns[static_cast<std::size_t>(i)], 1, MaxAnalysisColumns);
    };
    // The axis of list entry i over its column's range.
    auto range = [&](int i) {
        const DrawnColumn s = Drawn(analysis, column(i));
        return std::pair{s.order.min, s.order.max};
    };
    // Row 1's axis stands in the left margin. With more than one column across, the names of
    // the columns whose axis stands lower down head the first row's cells.
    const int n = k - 1;
    const int top = n > 1 ? 8 + canvas.TextHeight("0") : 10;
    int margin = 0;
    {
        const TriangleLayout first = LayoutTriangle(canvas, L, n, 0, top);
        const auto [lo, hi] = range(0);
        margin = LeftAxisWidth(canvas, CellAxis(lo, hi, first.side), true) + 6;
    }
    const TriangleLayout t = LayoutTriangle(canvas, L, n, margin, top);
    const int p = t.side;
    for (int d = 2; d <= n; ++d) {
        const std::string heading = name(d);
        const int width = canvas.TextWidth(heading);
        if (width > p - 4) continue;
        canvas.SetBrushClear();
        canvas.Text(t.Corner(1, d).x + (p - width) / 2, top - canvas.TextHeight("0") - 3, heading);
        canvas.SetBrushColor(colors::White);
    }
    for (int i = 1; i <= n; ++i) {
        const int down = column(i - 1);
        const DrawnColumn sd = Drawn(analysis, down);
        const double minDown = sd.order.min, maxDown = sd.order.max;
        for (int d = i; d <= n; ++d) {
            const Point c = t.Corner(i, d);
            const int x = c.x, y = c.y;
            // Neighbouring cells share their edge, and the axes run along the edges.
            canvas.SetBrushClear();
            canvas.Rectangle(x, y, x + p + 1, y + p + 1);
            canvas.SetBrushColor(colors::White);
            const int across = column(d);
            const DrawnColumn sa = Drawn(analysis, across);
            const double min = sa.order.min, max = sa.order.max;
            if (d == i) {
                // The diagonal cell carries both axes: the row's column upwards on its left, the
                // across column under it.
                DrawLeftAxis(canvas, CellAxis(minDown, maxDown, p), x, y + p - 3, p - 6,
                             name(i - 1));
                DrawBottomAxis(canvas, CellAxis(min, max, p), x + 3, p - 6, y + p, name(d));
            }
            if (!(sa.n > 2) || sa.sd == 0 || sd.sd == 0) continue;
            if (!(max > min) || !(maxDown > minDown)) continue;
            const int last = std::min(sa.lastRow, analysis.CellValues.Rows() - 1);
            for (int r = 2; r <= last; ++r) {
                if (!analysis.CellValid(across, r) || !analysis.CellValid(down, r)) continue;
                const double v = analysis.CellValues(across, r), w = analysis.CellValues(down, r);
                const int px = x + 3 + PixelRound((v - min) / (max - min) * (p - 6));
                const int py = y + 3 + PixelRound((maxDown - w) / (maxDown - minDown) * (p - 6));
                canvas.Ellipse(px - 2, py - 2, px + 3, py + 3);
            }
        }
    }
}

Color SurfaceClassColor(int cls) {
    static constexpr std::array<Color, 11> kClasses{{
        {0, 0, 255},    // 0 blue
        {0, 255, 255},  // 1 aqua
        {0, 255, 0},    // 2 lime
        {173, 255, 47}, // 3
        {255, 255, 0},  // 4 yellow
        {255, 215, 0},  // 5
        {255, 165, 0},  // 6
        {255, 99, 71},  // 7
        {255, 0, 0},    // 8 red
        {128, 0, 0},    // 9 maroon
        {0, 0, 0},      // 10 black
    }};
    return kClasses[static_cast<std::size_t>(std::clamp(cls, 0, 10))];
}

namespace {

// The side of a legend swatch, and the left edge of the legend under the first cell.
constexpr int kSwatch = 11;
constexpr int kLegendX = 12;

// The colour of a contour line between two classes.
constexpr Color kContourColor{64, 64, 64};
const Font kMapFont{"Arial", 7, colors::Black, false};

// The lowest and highest level of factor f over its maps: centre -+ half-range of the coding,
// -1 to +1 for a model without one.
std::pair<double, double> MapSpan(const SurfaceModel& model, int f) {
    if (f < 1 || f >= static_cast<int>(model.scales.size())) return {-1.0, 1.0};
    const FactorScale& s = model.scales[static_cast<std::size_t>(f)];
    return {s.centre - s.halfRange, s.centre + s.halfRange};
}

// The pixels a map keeps at each edge beyond its factors' lowest and highest level, so that the
// design's runs there (the axial points of a central composite design) stand inside the cell.
constexpr int kMapInset = 8;

// The pixels from a cell's lowest to its highest level.
int MapSpanPixels(int cw) {
    return std::max(cw - 1 - 2 * kMapInset, 1);
}
// The level at pixel offset a (across) or b (down) of a cell of side cw over low..high.
double Across(int a, int cw, double low, double high) {
    return low + (a - kMapInset) / static_cast<double>(MapSpanPixels(cw)) * (high - low);
}
double Down(int b, int cw, double low, double high) {
    return high - (b - kMapInset) / static_cast<double>(MapSpanPixels(cw)) * (high - low);
}

} // namespace

SurfaceMaps DrawSurfaceGraphs(Canvas& canvas, int L, const SurfaceModel& model,
                              const std::vector<std::string>& names, int decimals) {
    SurfaceMaps maps;
    maps.side = L;
    maps.factors = static_cast<int>(names.size());
    maps.values.assign(static_cast<std::size_t>(L) * L, 0.0);
    ClearPicture(canvas, L, L);
    const int F = maps.factors;
    maps.low.assign(static_cast<std::size_t>(std::max(F, 0)) + 1, -1.0);
    maps.high.assign(static_cast<std::size_t>(std::max(F, 0)) + 1, 1.0);
    for (int f = 1; f <= F; ++f)
        std::tie(maps.low[static_cast<std::size_t>(f)], maps.high[static_cast<std::size_t>(f)]) =
            MapSpan(model, f);
    auto low = [&maps](int f) { return maps.low[static_cast<std::size_t>(f)]; };
    auto high = [&maps](int f) { return maps.high[static_cast<std::size_t>(f)]; };
    // A factor's axis title: its name as typed, marked when the map runs over coded levels.
    auto title = [&](int f) {
        const std::string& name = names[static_cast<std::size_t>(f - 1)];
        const bool typed = f < static_cast<int>(model.scales.size());
        return typed ? name : name + " (coded)";
    };
    // The cells: factor j across and i down in cell (i, j - 1) of the triangle. Two factors give
    // one cell that fills the square beside the legend; more give the triangle with the legend
    // in its empty lower left part.
    const int legendLine = canvas.TextHeight("0") + 2;
    const int axisHeight = BottomAxisHeight(canvas, true);
    // The room of the first row's axis, for cells of the given side.
    auto marginFor = [&](int side) {
        return LeftAxisWidth(canvas, InnerAxis(low(1), high(1), MapSpanPixels(side - 1)), true) + 6;
    };
    int margin = 0;
    if (F >= 2) margin = marginFor(LayoutTriangle(canvas, L, std::max(F - 1, 2), 0).side);
    TriangleLayout t;
    if (F == 2) {
        // The legend's width from the values at the design's corners and centre, which bound
        // the texts the legend will show closely enough for its room.
        double lo = 0, hi = 0;
        bool seen = false;
        for (double u : {low(2), (low(2) + high(2)) / 2, high(2)})
            for (double v : {low(1), (low(1) + high(1)) / 2, high(1)}) {
                const double value = SurfaceValue(model, 2, 1, u, v);
                lo = seen ? std::min(lo, value) : value;
                hi = seen ? std::max(hi, value) : value;
                seen = true;
            }
        const int legendWidth = kSwatch + 4 + canvas.TextWidth("0") +
                                std::max(canvas.TextWidth(FormatNumber(lo, decimals)),
                                         canvas.TextWidth(FormatNumber(hi, decimals)));
        // Below the cell its axis and the two lines of the window's read-out.
        auto sideFor = [&](int left) {
            return std::max(
                std::min(L - left - 12 - legendWidth - 8, L - 10 - axisHeight - 2 * legendLine - 8),
                8);
        };
        t.n = 1;
        t.left = std::max(marginFor(sideFor(std::max(margin, 26))), 26);
        t.top = 10;
        t.gap = axisHeight + legendLine / 2;
        t.side = sideFor(t.left);
    } else {
        t = LayoutTriangle(canvas, L, std::max(F - 1, 2), std::max(margin, 26));
        // Under the first cell's axis the read-out's two lines and the legend's eleven.
        t.side = std::max(std::min(t.side, L - t.top - axisHeight - 8 - 13 * legendLine), 8);
    }
    const int cw = std::max(t.side - 1, 1);
    maps.cellSide = cw;
    maps.originX = t.left + 1;
    maps.originY = t.top + 1;
    maps.rowPitch = t.side + t.gap;
    auto corner = [&t](int i, int j) {
        const Point c = t.Corner(i, j - 1);
        return Point{c.x + 1, c.y + 1};
    };
    // Two factors: the legend right of the cell, the read-out under its axis. More: under the
    // first cell's axis the read-out, then the legend with the held levels beside it.
    maps.readout = {F == 2 ? t.left : kLegendX, t.top + t.side + axisHeight + 2};
    const int legendX = F == 2 ? t.left + t.side + 12 : kLegendX;
    const int legendTop = F == 2 ? t.top : maps.readout.y + 2 * legendLine + 4;
    auto LegendTop = [&](int line) { return legendTop + legendLine * line; };
    // The held levels stand right of the legend's widest text.
    auto heldX = [&] {
        return kLegendX + kSwatch + 4 + 16 +
               std::max(canvas.TextWidth(FormatNumber(maps.min, decimals)),
                        canvas.TextWidth(FormatNumber(maps.max, decimals)));
    };
    auto valueAt = [&maps, L](int x, int y) {
        return maps.values[static_cast<std::size_t>(y) * L + x];
    };
    auto inside = [L](int x, int y) { return x >= 0 && y >= 0 && x < L && y < L; };

    bool any = false;
    if (F >= 2 && model.Terms() >= 2) {
        // The maps' values, and their range.
        for (int i = 1; i < F; ++i)
            for (int j = i + 1; j <= F; ++j) {
                const Point c = corner(i, j);
                for (int b = 0; b < cw; ++b)
                    for (int a = 0; a < cw; ++a) {
                        const int x = c.x + a, y = c.y + b;
                        if (!inside(x, y)) continue;
                        const double u = Across(a, cw, low(j), high(j));
                        const double v = Down(b, cw, low(i), high(i));
                        const double value = SurfaceValue(model, j, i, u, v);
                        maps.values[static_cast<std::size_t>(y) * L + x] = value;
                        maps.min = any ? std::min(maps.min, value) : value;
                        maps.max = any ? std::max(maps.max, value) : value;
                        any = true;
                    }
            }
        // Frames and labels.
        canvas.SetBrushClear();
        for (int i = 1; i < F; ++i)
            for (int j = i + 1; j <= F; ++j) {
                const Point c = corner(i, j);
                canvas.Rectangle(c.x - 1, c.y - 1, c.x + cw + 1, c.y + cw + 1);
            }
        canvas.SetBrushColor(colors::White);
        // The colour classes, drawn as runs of equal colour along each pixel row; a pixel whose
        // class differs from its right or lower neighbour's lies on a contour line. A value of
        // exactly 0 is taken as "nothing computed" and stays white.
        auto classOf = [&](int x, int y) {
            const double value = valueAt(x, y);
            return value == 0 ? -1 : PixelRound((value - maps.min) / (maps.max - maps.min) * 10);
        };
        constexpr int kContour = 11;
        if (maps.max > maps.min)
            for (int i = 1; i < F; ++i)
                for (int j = i + 1; j <= F; ++j) {
                    const Point c = corner(i, j);
                    const int right = std::min(c.x + cw, L), bottom = std::min(c.y + cw, L);
                    for (int y = c.y; y < bottom; ++y) {
                        int runStart = -1, runClass = -1;
                        auto flush = [&](int end) {
                            if (runStart >= 0) {
                                canvas.SetPenColor(runClass == kContour
                                                       ? kContourColor
                                                       : SurfaceClassColor(runClass));
                                canvas.Line(runStart, y, end, y);
                            }
                            runStart = -1;
                        };
                        for (int x = c.x; x < right; ++x) {
                            int cls = classOf(x, y);
                            if (cls >= 0 && ((x + 1 < right && classOf(x + 1, y) != cls) ||
                                             (y + 1 < bottom && classOf(x, y + 1) != cls)))
                                cls = kContour;
                            if (cls != runClass || runStart < 0) {
                                flush(x - 1);
                                runClass = cls;
                                if (cls >= 0) runStart = x;
                            }
                        }
                        flush(right - 1);
                    }
                }
        canvas.SetPenColor(colors::Black);

        canvas.SetFont(kMapFont);
        // Contour labels: the value of each class boundary where it crosses the middle row or
        // column of a cell (the boundary between classes c - 1 and c lies at
        // min + (c - 0.5) / 10 of the range), at least 30 pixels from the last label on that line
        // and clear of the labels already placed and of the design's runs, which the middle row
        // and column meet at the cell's centre and edges.
        struct Box {
            int x1, y1, x2, y2;
            bool Meets(const Box& o) const {
                return x1 < o.x2 && o.x1 < x2 && y1 < o.y2 && o.y1 < y2;
            }
        };
        // The pixel of every run of the design in the map of (i, j).
        auto runsAt = [&](int i, int j) {
            std::vector<Point> at;
            const Point c = corner(i, j);
            if (!(high(j) > low(j)) || !(high(i) > low(i))) return at;
            for (const std::vector<double>& run : model.points) {
                if (static_cast<int>(run.size()) <= std::max(i, j)) continue;
                const double x = run[static_cast<std::size_t>(j)];
                const double y = run[static_cast<std::size_t>(i)];
                const int span = MapSpanPixels(cw);
                at.push_back(
                    {c.x + kMapInset + PixelRound((x - low(j)) / (high(j) - low(j)) * span),
                     c.y + kMapInset + PixelRound((high(i) - y) / (high(i) - low(i)) * span)});
            }
            return at;
        };
        if (maps.max > maps.min)
            for (int i = 1; i < F; ++i)
                for (int j = i + 1; j <= F; ++j) {
                    const Point c = corner(i, j);
                    std::vector<Box> taken;
                    for (const Point& run : runsAt(i, j))
                        taken.push_back({run.x - 3, run.y - 3, run.x + 4, run.y + 4});
                    auto label = [&](int x, int y, int cls1, int cls2) {
                        const int upper = std::max(cls1, cls2);
                        const double level = maps.min + (upper - 0.5) / 10 * (maps.max - maps.min);
                        const std::string text = FormatNumber(level, decimals);
                        const int top = y - canvas.TextHeight("0") / 2;
                        const Box box{x + 2, top, x + 2 + canvas.TextWidth(text),
                                      top + canvas.TextHeight("0")};
                        for (const Box& t : taken)
                            if (box.Meets(t)) return false;
                        taken.push_back(box);
                        canvas.Text(box.x1, box.y1, text);
                        return true;
                    };
                    const int middle = cw / 2;
                    int last = -100;
                    for (int a = 0; a + 1 < cw; ++a) {
                        const int x = c.x + a, y = c.y + middle;
                        if (!inside(x + 1, y)) break;
                        const int k1 = classOf(x, y), k2 = classOf(x + 1, y);
                        if (k1 >= 0 && k2 >= 0 && k1 != k2 && a - last >= 30 && a + 30 < cw &&
                            label(x, y, k1, k2))
                            last = a;
                    }
                    last = -100;
                    for (int b = 0; b + 1 < cw; ++b) {
                        const int x = c.x + middle, y = c.y + b;
                        if (!inside(x, y + 1)) break;
                        const int k1 = classOf(x, y), k2 = classOf(x, y + 1);
                        if (k1 >= 0 && k2 >= 0 && k1 != k2 && b - last >= 30 && b > 10 &&
                            b + 20 < cw && label(x, y, k1, k2))
                            last = b;
                    }
                }

        // The design's runs, and the axes: every row's factor upwards along its first cell's
        // left edge, every column's factor under its lowest cell, ticked at nice levels.
        canvas.SetFont(Font{});
        for (int i = 1; i < F; ++i)
            for (int j = i + 1; j <= F; ++j) {
                canvas.SetBrushColor(colors::White);
                for (const Point& run : runsAt(i, j))
                    canvas.Ellipse(run.x - 2, run.y - 2, run.x + 3, run.y + 3);
                const Point c = corner(i, j);
                const int span = MapSpanPixels(cw);
                if (j != i + 1) continue; // the axes run along the diagonal cells
                DrawLeftAxis(canvas, InnerAxis(low(i), high(i), span), c.x - 1,
                             c.y + kMapInset + span, span, title(i));
                DrawBottomAxis(canvas, InnerAxis(low(j), high(j), span), c.x + kMapInset, span,
                               c.y + cw, title(j));
            }

        // The other factors of every map are held at their centres.
        if (F >= 3 && !model.scales.empty()) {
            canvas.SetFont(Font{});
            canvas.Text(heldX(), LegendTop(0), "Other factors held at:");
            for (int f = 1; f <= F; ++f) {
                const double centre = (low(f) + high(f)) / 2;
                canvas.Text(heldX(), LegendTop(f),
                            names[static_cast<std::size_t>(f - 1)] + " " +
                                FormatNumber(centre, decimals));
            }
        }
    }

    // The legend: the level of every class (class c holds the values nearest to min + c / 10 of
    // the range, between the contour levels on either side), highest first, each after a swatch
    // of the class's colour.
    canvas.SetFont(Font{});
    for (int i = 0; i <= 10; ++i) {
        const double value = maps.min + (10 - i) / 10.0 * (maps.max - maps.min);
        const int top = LegendTop(i);
        const int mid = top + canvas.TextHeight("0") / 2;
        canvas.SetPenColor(colors::Gray);
        canvas.SetBrushColor(SurfaceClassColor(10 - i));
        canvas.Rectangle(legendX, mid - kSwatch / 2, legendX + kSwatch, mid + kSwatch / 2 + 1);
        canvas.SetPen({});
        canvas.SetBrushClear();
        canvas.Text(legendX + kSwatch + 4, top, FormatNumber(value, decimals));
        canvas.SetBrushColor(colors::White);
    }
    return maps;
}

std::optional<SurfaceReadout> SurfaceMapReadout(const SurfaceMaps& maps, int decimals, int x,
                                                int y) {
    const int pitch = maps.cellSide + 1, rowPitch = std::max(maps.rowPitch, pitch);
    if (maps.factors < 2 || maps.cellSide < 1 || x < maps.originX || y < maps.originY ||
        x >= maps.side || y >= maps.side)
        return std::nullopt;
    const int column = (x - maps.originX) / pitch + 1, row = (y - maps.originY) / rowPitch + 1;
    const int a = (x - maps.originX) % pitch, b = (y - maps.originY) % rowPitch;
    // Cell (row i, column factor j = column + 1) exists for i < j <= F.
    if (a >= maps.cellSide || b >= maps.cellSide || row > column || column + 1 > maps.factors)
        return std::nullopt;
    const auto j = static_cast<std::size_t>(column + 1), i = static_cast<std::size_t>(row);
    const bool spans = j < maps.low.size() && i < maps.low.size();
    const double u = Across(a, maps.cellSide, spans ? maps.low[j] : -1, spans ? maps.high[j] : 1);
    const double v = Down(b, maps.cellSide, spans ? maps.low[i] : -1, spans ? maps.high[i] : 1);
    const double value = maps.values[static_cast<std::size_t>(y) * maps.side + x];
    SurfaceReadout readout;
    readout.text = FormatNumber(value, decimals) + " X-axis " + FormatNumber(u, decimals) +
                   " Y-axis " + FormatNumber(v, decimals) + "   ";
    readout.cell = std::to_string(column) + ", " + std::to_string(row);
    return readout;
}

} // namespace statrix::graphs
