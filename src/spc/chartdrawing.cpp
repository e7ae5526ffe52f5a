// The control chart's picture (see chartdrawing.h). The panels share the x axis (the subgroup or
// point number); each has a linear y axis taking in its points and its limits. Limit lines are
// drawn as steps, one level per point, so stepped limits of unequal subgroups and the limits of
// each stage show as they are computed; a constant level is one line. Colours follow the graph
// conventions: the centre line green, the limits red, zone lines gray, points black and flagged
// points red with their test numbers. The zone lines of the attributes charts stop at 0, where
// their limits do, and the limit values carry enough decimals to show three significant digits.
#include "spc/chartdrawing.h"

#include "canvas/axis.h"
#include "canvas/drawing.h"
#include "numeric/numbertext.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace statrix::spc {

using graphs::AxisScale;
using graphs::Canvas;
using graphs::Point;
namespace colors = graphs::colors;

namespace {

const graphs::Font kFont{"Arial", 8, colors::Black, false};
constexpr graphs::Color kZoneGray{160, 160, 160};
constexpr graphs::Color kStageGray{128, 128, 128};

// The x axis: point numbers 1..count, ticks at whole numbers.
AxisScale IndexAxis(int count, int span) {
    AxisScale a = graphs::LinearAxis(0.5, count + 0.5, std::clamp(span / 60, 2, 12), false);
    if (a.step < 1) {
        a.step = 1;
        a.decimals = 0;
        a.ticks.clear();
        for (int i = 1; i <= count; ++i) a.ticks.push_back(i);
    }
    return a;
}

// The zone lines of an attributes chart stop at 0, below which its statistic cannot fall.
std::optional<double> ZoneLevel(const ChartPoint& p, double k, bool nonNegative) {
    if (!(p.sigma > 0)) return std::nullopt;
    const double level = p.centre + k * p.sigma;
    if (nonNegative && level < 0) return std::nullopt;
    return level;
}

AxisScale ValueAxis(const ChartPanel& panel, bool zones, bool nonNegative, int span) {
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    const auto take = [&](double v) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    };
    for (const ChartPoint& p : panel.points) {
        take(p.value);
        take(p.centre);
        if (p.lowerValue) take(*p.lowerValue);
        if (p.lcl) take(*p.lcl);
        if (p.ucl) take(*p.ucl);
        if (zones)
            for (double k : {-2.0, 2.0})
                if (const std::optional<double> level = ZoneLevel(p, k, nonNegative)) take(*level);
    }
    return graphs::LinearAxis(lo, hi, std::clamp(span / 40, 3, 8), true);
}

// A text's box on the canvas, its right and bottom edges excluded.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Meets(const Box& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

// Whether the segment from a to b passes through the box: the parametric clipping of Liang and
// Barsky ("A new concept and method for line clipping", ACM TOG 3(1), 1984).
bool SegmentMeets(const Box& box, Point a, Point b) {
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {
        static_cast<double>(a.x - box.left), static_cast<double>(box.right - 1 - a.x),
        static_cast<double>(a.y - box.top), static_cast<double>(box.bottom - 1 - a.y)};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0) return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

struct PanelGeometry {
    const ChartPanel* panel = nullptr;
    AxisScale y;
    int left = 0, right = 0, top = 0, bottom = 0;
};

class Painter {
public:
    Painter(const ChartResult& chart, const ChartDrawing& look, Canvas& canvas)
        : chart_(chart), look_(look), canvas_(canvas),
          count_(static_cast<int>(chart.main.points.size())) {}

    DrawnChart Draw();

private:
    int X(double position) const { return graphs::AxisPixelX(x_, position, left_, span_); }
    int Y(const PanelGeometry& g, double v) const {
        return graphs::AxisPixelY(g.y, v, g.bottom, g.bottom - g.top);
    }
    // A level per point (`level` of the point, empty for none) as a step line, broken at a
    // change of stage and where a point has no level.
    void StepLine(const PanelGeometry& g,
                  const std::function<std::optional<double>(const ChartPoint&)>& level);
    DrawnPanel DrawPanel(const PanelGeometry& g, bool xTitle);
    void LimitLabels(const PanelGeometry& g);
    // Where the test numbers of point `index` (drawn at `at`) go: of the places around the
    // point, above it first (below for a point under the centre line), then beside it, the one
    // inside the plot crossing the fewest lines and marks nearby; the first such on a tie.
    Box PlaceTestLabel(const PanelGeometry& g, size_t index, Point at, bool below, int w, int h,
                       const std::vector<Box>& placed) const;
    // "UCL=12.34": each value with the user's decimals, or as many more as show three
    // significant digits of it (a p-bar of 0.0645 reads 0.0645, an LCL of 8.47 at 0 decimals
    // 8.47), as the results table writes it; 0 reads with the user's decimals ("0.00").
    std::string LimitText(const char* name, double v) const {
        return std::string(name) + "=" + FigureText(v, look_.decimals);
    }

    const ChartResult& chart_;
    const ChartDrawing& look_;
    Canvas& canvas_;
    int count_;
    AxisScale x_;
    int left_ = 0, span_ = 0;
};

void Painter::StepLine(const PanelGeometry& g,
                       const std::function<std::optional<double>(const ChartPoint&)>& level) {
    const std::vector<ChartPoint>& pts = g.panel->points;
    size_t i = 0;
    while (i < pts.size()) {
        const std::optional<double> v = level(pts[i]);
        if (!v) {
            ++i;
            continue;
        }
        // The run of points with the same level in one stage: one horizontal line from half a
        // step before the first to half a step after the last.
        size_t j = i;
        while (j + 1 < pts.size() && pts[j + 1].stage == pts[i].stage && level(pts[j + 1]) == v)
            ++j;
        const int y = Y(g, *v);
        const int x1 = std::max(g.left, X(pts[i].subgroup + 1 - 0.5));
        const int x2 = std::min(g.right - 1, X(pts[j].subgroup + 1 + 0.5));
        canvas_.Line(x1, y, x2, y);
        if (j + 1 < pts.size() && pts[j + 1].stage == pts[i].stage) {
            if (const std::optional<double> next = level(pts[j + 1]))
                canvas_.Line(x2, y, x2, Y(g, *next));
        }
        i = j + 1;
    }
}

void Painter::LimitLabels(const PanelGeometry& g) {
    if (g.panel->points.empty()) return;
    const ChartPoint& last = g.panel->points.back();
    const int x = g.right + 3;
    const int h = canvas_.TextHeight("0");
    // Texts are centred on their lines and kept from overlapping: the UCL above, the LCL below.
    struct Label {
        int y;
        std::string text;
        graphs::Color colour;
    };
    std::vector<Label> labels;
    const ChartPanel& panel = *g.panel;
    if (last.ucl) labels.push_back({Y(g, *last.ucl), LimitText("UCL", *last.ucl), colors::Red});
    labels.push_back({Y(g, last.centre), LimitText("CL", last.centre), colors::Green});
    if (last.lcl) labels.push_back({Y(g, *last.lcl), LimitText("LCL", *last.lcl), colors::Red});
    int previous = std::numeric_limits<int>::min() / 2;
    for (const Label& label : labels) {
        const int top = std::max(label.y - h / 2, previous + h);
        canvas_.SetFont({kFont.name, kFont.size, label.colour, false});
        canvas_.Text(x, top, label.text);
        previous = top;
    }
    canvas_.SetFont(kFont);
}

Box Painter::PlaceTestLabel(const PanelGeometry& g, size_t index, Point at, bool below, int w,
                            int h, const std::vector<Box>& placed) const {
    const std::vector<ChartPoint>& pts = g.panel->points;
    const int px = at.x, py = at.y;
    const Box above{px - w / 2, py - 4 - h, px - w / 2 + w, py - 4};
    const Box under{px - w / 2, py + 4, px - w / 2 + w, py + 4 + h};
    const Box candidates[] = {
        below ? under : above,
        below ? above : under,
        {px + 5, py - h / 2, px + 5 + w, py - h / 2 + h},
        {px - 5 - w, py - h / 2, px - 5, py - h / 2 + h},
        {px + 3, py - 3 - h, px + 3 + w, py - 3},
        {px - 3 - w, py - 3 - h, px - 3, py - 3},
        {px + 3, py + 3, px + 3 + w, py + 3 + h},
        {px - 3 - w, py + 3, px - 3, py + 3 + h},
        // Beside the point, reaching up or down from it: clear of a limit just past it.
        {px + 5, py + 1 - h, px + 5 + w, py + 1},
        {px + 5, py - 1, px + 5 + w, py - 1 + h},
        {px - 5 - w, py + 1 - h, px - 5, py + 1},
        {px - 5 - w, py - 1, px - 5, py - 1 + h},
    };
    // The neighbours within three points on either side can reach a label of a few digits.
    const size_t first = index >= 3 ? index - 3 : 0;
    const size_t last = std::min(pts.size(), index + 4);
    // The joined series of the plotted values (the point itself where it is marked).
    const auto position = [&](size_t j) {
        return j == index ? at : Point{X(pts[j].subgroup + 1), Y(g, pts[j].value)};
    };
    const auto cost = [&](const Box& raw) {
        if (raw.left < g.left + 1 || raw.right > g.right || raw.top < g.top + 1 ||
            raw.bottom > g.bottom)
            return std::numeric_limits<int>::max();
        const Box b{raw.left - 1, raw.top - 1, raw.right + 1, raw.bottom + 1};
        int crossings = 0;
        for (size_t j = first; j < last; ++j) {
            const ChartPoint& p = pts[j];
            const Point pj = position(j);
            if (b.Meets({pj.x - 3, pj.y - 3, pj.x + 4, pj.y + 4})) crossings += 2;
            if (j + 1 < last && pts[j + 1].stage == p.stage && SegmentMeets(b, pj, position(j + 1)))
                ++crossings;
            // The centre and limit lines (and zone lines when drawn) over this point's step.
            const int x0 = X(p.subgroup + 0.5), x1 = X(p.subgroup + 1.5);
            if (b.right <= x0 || b.left >= x1) continue;
            std::vector<std::optional<double>> levels{p.centre, p.lcl, p.ucl};
            if (look_.zones && g.panel->zoneTests)
                for (double k : {-2.0, -1.0, 1.0, 2.0})
                    levels.push_back(ZoneLevel(p, k, IsAttributes(chart_.kind)));
            for (const std::optional<double>& level : levels)
                if (level) {
                    const int y = Y(g, *level);
                    if (y >= b.top && y < b.bottom) ++crossings;
                }
        }
        for (const Box& other : placed)
            if (b.Meets(other)) crossings += 3;
        return crossings;
    };
    const Box* best = &candidates[0];
    int lowest = cost(*best);
    for (const Box& c : candidates) {
        const int k = cost(c);
        if (k < lowest) {
            lowest = k;
            best = &c;
        }
    }
    // Nowhere inside the plot (a panel lower than the text): as before, above unless that
    // leaves the plot's top.
    if (lowest == std::numeric_limits<int>::max()) return py - 4 - h < g.top ? under : above;
    return *best;
}

DrawnPanel Painter::DrawPanel(const PanelGeometry& g, bool xTitle) {
    DrawnPanel drawn{g.left, g.top, g.right, g.bottom, {}};
    const std::vector<ChartPoint>& pts = g.panel->points;
    canvas_.SetPenColor(colors::Black);
    canvas_.SetBrushClear();
    canvas_.Rectangle(g.left, g.top, g.right, g.bottom + 1);

    // Stage boundaries and labels.
    if (chart_.stages.size() > 1) {
        canvas_.SetPenColor(kStageGray);
        for (size_t s = 0; s < chart_.stages.size(); ++s) {
            const int first = chart_.stages[s].firstSubgroup;
            const int xs = X(first + 1 - 0.5);
            if (s > 0) canvas_.Line(xs, g.top + 1, xs, g.bottom);
            if (g.panel == &chart_.main) canvas_.Text(xs + 3, g.top + 2, chart_.stages[s].label);
        }
        canvas_.SetPenColor(colors::Black);
    }
    if (look_.zones && g.panel->zoneTests) {
        canvas_.SetPenColor(kZoneGray);
        for (double k : {-2.0, -1.0, 1.0, 2.0})
            StepLine(g, [k, this](const ChartPoint& p) {
                return ZoneLevel(p, k, IsAttributes(chart_.kind));
            });
    }
    canvas_.SetPenColor(colors::Red);
    StepLine(g, [](const ChartPoint& p) { return p.ucl; });
    StepLine(g, [](const ChartPoint& p) { return p.lcl; });
    canvas_.SetPenColor(colors::Green);
    StepLine(g, [](const ChartPoint& p) { return std::optional<double>(p.centre); });

    // The points joined within each stage; CUSUM's lower sums as a second series in blue.
    const auto series = [&](graphs::Color colour,
                            const std::function<std::optional<double>(const ChartPoint&)>& value,
                            bool record) {
        canvas_.SetPenColor(colour);
        Point previous{};
        bool have = false;
        int stage = -1;
        for (const ChartPoint& p : pts) {
            const std::optional<double> v = value(p);
            if (!v) {
                have = false;
                continue;
            }
            const Point at{X(p.subgroup + 1), Y(g, *v)};
            if (have && p.stage == stage) canvas_.Line(previous.x, previous.y, at.x, at.y);
            if (record) drawn.points.push_back(at);
            previous = at;
            have = true;
            stage = p.stage;
        }
        canvas_.SetBrushColor(colour);
        for (const ChartPoint& p : pts)
            if (const std::optional<double> v = value(p)) {
                if (!p.tests.empty()) continue;
                graphs::PointMark(canvas_, X(p.subgroup + 1), Y(g, *v));
            }
    };
    series(
        colors::Black, [](const ChartPoint& p) { return std::optional<double>(p.value); }, true);
    if (chart_.kind == ChartKind::CUSUM)
        series(
            colors::Blue, [](const ChartPoint& p) { return p.lowerValue; }, false);

    // Flagged points: red, a larger mark and the test numbers beside it, placed where they
    // cross the fewest of the joining lines, limit lines, point marks and earlier numbers.
    canvas_.SetPenColor(colors::Red);
    canvas_.SetBrushColor(colors::Red);
    canvas_.SetFont({kFont.name, kFont.size, colors::Red, false});
    std::vector<Box> placed;
    for (size_t i = 0; i < pts.size(); ++i) {
        const ChartPoint& p = pts[i];
        if (p.tests.empty()) continue;
        const bool below = p.lowerValue && p.value == 0 ? true : p.value < p.centre;
        const double v = p.lowerValue && p.value == 0 ? *p.lowerValue : p.value;
        const int px = X(p.subgroup + 1), py = Y(g, v);
        canvas_.Rectangle(px - 2, py - 2, px + 3, py + 3);
        std::string text;
        for (size_t t = 0; t < p.tests.size(); ++t)
            text += (t ? "," : "") + std::to_string(p.tests[t]);
        const Box box = PlaceTestLabel(g, i, {px, py}, below, canvas_.TextWidth(text),
                                       canvas_.TextHeight(text), placed);
        placed.push_back(box);
        canvas_.SetBrushClear();
        canvas_.Text(box.left, box.top, text);
        canvas_.SetBrushColor(colors::Red);
    }
    canvas_.SetFont(kFont);
    canvas_.SetPenColor(colors::Black);
    canvas_.SetBrushColor(colors::White);

    LimitLabels(g);
    canvas_.SetPenColor(colors::Black);
    graphs::DrawLeftAxis(canvas_, g.y, g.left, g.bottom, g.bottom - g.top, g.panel->name);
    const bool subgroups = chart_.values > count_;
    graphs::DrawBottomAxis(canvas_, x_, left_, span_, g.bottom,
                           xTitle ? (subgroups ? "Subgroup" : "Observation") : "");
    return drawn;
}

DrawnChart Painter::Draw() {
    const int W = look_.width, H = look_.height;
    graphs::ClearPicture(canvas_, W, H);
    canvas_.SetFont(kFont);
    canvas_.SetBold(true);
    const std::string title = std::string(KindTitle(chart_.kind)) + " chart of " + chart_.column;
    const int titleHeight = canvas_.TextHeight(title);
    canvas_.Text(graphs::PixelRound(W / 2.0 - canvas_.TextWidth(title) / 2.0), 6, title);
    canvas_.SetBold(false);

    // Rough heights first, to choose the y axes' ticks; then the widths their texts need.
    const int top = 6 + titleHeight + 8;
    const int axisHeight = graphs::BottomAxisHeight(canvas_, true);
    const int gap = graphs::BottomAxisHeight(canvas_, false) + 6;
    const bool two = chart_.second.has_value();
    const int plotHeight = H - top - axisHeight - (two ? gap : 0) - 4;
    const int mainHeight = two ? graphs::PixelRound(plotHeight * 0.6) : plotHeight;
    const int secondHeight = plotHeight - mainHeight;

    const bool counts = IsAttributes(chart_.kind);
    PanelGeometry main{&chart_.main, ValueAxis(chart_.main, look_.zones, counts, mainHeight)};
    PanelGeometry second;
    if (two) second = {&*chart_.second, ValueAxis(*chart_.second, false, counts, secondHeight)};
    int axisWidth = graphs::LeftAxisWidth(canvas_, main.y, true);
    if (two) axisWidth = std::max(axisWidth, graphs::LeftAxisWidth(canvas_, second.y, true));
    int labelWidth = 0;
    for (const PanelGeometry* g : {&main, two ? &second : nullptr}) {
        if (!g) continue;
        const ChartPoint& last = g->panel->points.back();
        for (const std::optional<double>& v :
             {std::optional<double>(last.centre), last.lcl, last.ucl})
            if (v) labelWidth = std::max(labelWidth, canvas_.TextWidth(LimitText("UCL", *v)));
    }
    left_ = 6 + axisWidth;
    const int right = W - 8 - labelWidth - 3;
    span_ = std::max(10, right - left_);
    x_ = IndexAxis(count_, span_);

    main.left = second.left = left_;
    main.right = second.right = left_ + span_;
    main.top = top;
    main.bottom = top + mainHeight;
    DrawnChart drawn;
    drawn.main = DrawPanel(main, !two);
    if (two) {
        second.top = main.bottom + gap;
        second.bottom = second.top + secondHeight;
        drawn.second = DrawPanel(second, true);
    }
    return drawn;
}

} // namespace

DrawnChart DrawControlChart(const ChartResult& chart, const ChartDrawing& look, Canvas& canvas) {
    if (!chart.Ok() || chart.main.points.empty()) {
        graphs::ClearPicture(canvas, look.width, look.height);
        return {};
    }
    return Painter(chart, look, canvas).Draw();
}

} // namespace statrix::spc
