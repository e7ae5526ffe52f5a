// The one-page capability study (see reportdrawing.h). The page holds a title with the limits,
// the control chart (drawn by the control charts' own drawing on a window of the page) above the
// last 25 subgroups on the left, the histogram, the probability plot and the capability plot on
// the right, and the index table along the bottom. Colours follow the graph conventions: the
// limits red, the target green, the bars blue, the overall normal curve red; the within curve is
// drawn black so that the two curves read apart.
//
// Probability plot: value against the normal quantile of Benard's median rank (i − 0.3)/(n + 0.4),
// the line x̄ + z s, and approximate 95 % bands of that percentile, x̄ + z s ± z₀.₉₇₅ s
// √(1/n + z²/(2(n − 1))) (the large-sample variance of x̄ + z s for normal data).
#include "capability/reportdrawing.h"

#include "canvas/axis.h"
#include "canvas/drawing.h"
#include "canvas/offsetcanvas.h"
#include "numeric/numbertext.h"

#include <boost/math/distributions/normal.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace statrix::capability {

using graphs::AxisScale;
using graphs::Canvas;
using graphs::Point;
namespace colors = graphs::colors;

namespace {

// The base font of the page. Text() returns to it after each string, and the TextHeight("0") and
// TextWidth() calls that lay out the panels measure in it, so a different size here moves the
// margins, the rows and the table height together.
const graphs::Font kFont{"Arial", 8, colors::Black, false};
constexpr graphs::Color kBarFill{150, 180, 235};
constexpr graphs::Color kBandBlue{70, 110, 220};
constexpr graphs::Color kLightGray{235, 235, 235};

// x to `digits` significant digits in fixed notation, "." as the point.
std::string Significant(double x, int digits = 5) {
    // NaN and infinity must leave before the logarithm, as their magnitude has no meaning as an
    // int; "*" is also the mark the table uses for a missing figure.
    if (!std::isfinite(x)) return "*";
    // Zero has no logarithm: log10(0) is minus infinity, which the cast below could not take.
    if (x == 0) return "0";
    // The power of ten of the first significant digit decides the decimals. 123.456 has magnitude
    // 2 and gets 5 - 1 - 2 = 2 decimals, 0.01234 has magnitude -2 and gets 6. For 1234567 the
    // count would be negative and is clamped to 0, so the whole part keeps its digits.
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(x))));
    return FormatNumber(x, std::clamp(digits - 1 - magnitude, 0, 12));
}

std::string Index(const std::optional<double>& x) {
    return x ? FormatNumber(*x, 2) : std::string("*");
}

// "   0.75 - 1.46" after an index; nothing without an interval.
std::string Range(const std::optional<Interval>& i) {
    return i ? "   " + FormatNumber(i->lower, 2) + " - " + FormatNumber(i->upper, 2)
             : std::string();
}

// One decimal suits figures from 1 upwards and an exact zero. Smaller rates go to three
// significant digits, so that 0.00234 PPM keeps five decimals instead of reading as 0.0.
std::string PpmText(double x) {
    return x >= 1 || x == 0 ? FormatNumber(x, 1) : Significant(x, 3);
}

// The sd is a divisor and has to be positive; the callers test their sigma before they come here.
// With x equal to the mean the result is the top of the curve, 1/(sd √(2π)), which the histogram
// uses for its scale.
double NormalDensity(double x, double mean, double sd) {
    const double z = (x - mean) / sd;
    return std::exp(-0.5 * z * z) / (sd * std::sqrt(2 * std::numbers::pi));
}

// Takes p strictly between 0 and 1, since the quantile is infinite at both ends and Boost reports
// that as an error. The median ranks and the fixed percentages passed here stay inside.
double NormalQuantile(double p) {
    return boost::math::quantile(boost::math::normal_distribution<double>(), p);
}

// The area inside the axes of a panel. Its bottom is the row of the x axis itself, which is why
// the frames around it are drawn to bottom + 1.
struct Plot {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

// Paints one page and keeps nothing between calls but its references. The canvas's pen, brush and
// font are state shared by the methods: each sets what it needs, and the panels go back to a thin
// black pen and the base font, so a wide or coloured pen left behind would show up in the next
// panel.
class Painter {
public:
    Painter(const CapabilityResult& r, const ReportLook& look, Canvas& canvas)
        : r_(r), look_(look), c_(canvas) {}

    DrawnReport Draw();

private:
    // The frame and title of a panel; returns the top of its content.
    int Frame(const PanelRect& p, std::string_view title);
    void Message(const PanelRect& p, int top, const std::string& text);
    // A plot area inside a panel, room left for the axes.
    Plot PlotIn(const PanelRect& p, int top, const AxisScale& y, bool yTitle);
    // Vertical lines at the limits and the target across a plot with a value x axis.
    void LimitLines(const Plot& plot, const AxisScale& x, bool labels);
    void Text(int x, int y, const std::string& s, graphs::Color colour = colors::Black,
              bool bold = false);

    void ControlChart(const PanelRect& p, DrawnReport& drawn);
    void LastSubgroups(const PanelRect& p);
    void Histogram(const PanelRect& p, DrawnReport& drawn);
    void Probability(const PanelRect& p, DrawnReport& drawn);
    void CapabilityPlot(const PanelRect& p);
    void Table(const PanelRect& p);

    // The value range of the histogram and the capability plot: the data, the limits, the
    // target and ±3 sigma around the mean.
    AxisScale ValueAxis(int span, bool data) const;

    const CapabilityResult& r_;
    const ReportLook& look_;
    Canvas& c_;
};

// Leaves the base font and a cleared brush behind. Code that fills a shape after writing text
// therefore has to set its brush again.
void Painter::Text(int x, int y, const std::string& s, graphs::Color colour, bool bold) {
    c_.SetFont({kFont.name, kFont.size, colour, bold});
    c_.SetBrushClear();
    c_.Text(x, y, s);
    c_.SetFont(kFont);
}

// The content starts below the bold title: with a text height of 12, a panel whose top is 100
// gives 100 + 4 + 12 + 4 = 120. The brush is cleared first so that the rectangle is an outline.
int Painter::Frame(const PanelRect& p, std::string_view title) {
    c_.SetPenColor(colors::Gray);
    c_.SetBrushClear();
    c_.Rectangle(p.left, p.top, p.right, p.bottom);
    c_.SetPenColor(colors::Black);
    Text(p.left + 6, p.top + 4, std::string(title), colors::Black, true);
    return p.top + 4 + c_.TextHeight("0") + 4;
}

void Painter::Message(const PanelRect& p, int top, const std::string& text) {
    Text(p.left + 10, top + 10, text, colors::Gray);
}

// The left margin depends on the width of the y axis labels, but the tick count depends on the
// height found here. Callers resolve this by passing a provisional axis with four ticks and
// building the final one from the returned plot.
Plot Painter::PlotIn(const PanelRect& p, int top, const AxisScale& y, bool yTitle) {
    Plot plot;
    plot.left = p.left + 8 + graphs::LeftAxisWidth(c_, y, yTitle);
    plot.right = p.right - 12;
    plot.top = top + 4;
    plot.bottom = p.bottom - 4 - graphs::BottomAxisHeight(c_, false);
    return plot;
}

// With `data` the measured values widen the range, for the histogram; without it the capability
// plot spans just the limits, the target, the mean and the sigma intervals. `span` is the width in
// pixels and affects the number of ticks, not the range passed on.
AxisScale Painter::ValueAxis(int span, bool data) const {
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    // The range starts inverted, from plus to minus infinity, so the first finite value sets both
    // ends. Skipping other values keeps one NaN or infinity from spoiling the axis.
    const auto take = [&](double v) {
        if (!std::isfinite(v)) return;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    };
    if (data)
        for (double v : r_.values) take(v);
    for (const std::optional<double>& v : {r_.lsl, r_.usl, r_.target})
        if (v) take(*v);
    for (const IndexSet* s : {&r_.within, &r_.overall})
        if (s->sigma && *s->sigma > 0) {
            take(r_.mean - 3 * *s->sigma);
            take(r_.mean + 3 * *s->sigma);
        }
    // The mean gives the range a finite value even when there are neither limits nor a usable
    // sigma.
    if (!data) take(r_.mean);
    // A margin of 4 % at each end keeps the outermost lines off the frame: 10 to 20 becomes 9.6 to
    // 20.4. About one tick per 60 pixels is asked for, so a width of 300 asks for 5.
    const double pad = (hi - lo) * 0.04;
    return graphs::LinearAxis(lo - pad, hi + pad, std::clamp(span / 60, 4, 10), false);
}

// Both callers build their x axis with ValueAxis(), which takes in the limits and the target, so
// these lines have a place on it.
void Painter::LimitLines(const Plot& plot, const AxisScale& x, bool labels) {
    struct Line {
        std::optional<double> value;
        const char* name;
        graphs::Color colour;
    };
    for (const Line& l :
         {Line{r_.lsl, "LSL", colors::Red}, Line{r_.target, "Target", colors::Green},
          Line{r_.usl, "USL", colors::Red}}) {
        // Written as a negated "inside" test so that a NaN, which fails both comparisons, is
        // skipped as well.
        if (!l.value || !(x.lo <= *l.value && *l.value <= x.hi)) continue;
        const int px = graphs::AxisPixelX(x, *l.value, plot.left, plot.Width());
        c_.SetPen({l.colour, 2});
        c_.Line(px, plot.top, px, plot.bottom);
        // Back to the thin black pen before the next line or the caller's own drawing.
        c_.SetPen({colors::Black, 1});
        if (labels) {
            // Beside its line, not across it: the USL's label on the inner (left) side, the
            // others right of their lines.
            const int w = c_.TextWidth(l.name);
            const bool left = std::string_view(l.name) == "USL";
            // A USL line at pixel 500 with a label 24 wide puts the text at 500 - 24 - 3 = 473.
            // The clamp moves a label that would cross the frame back inside the plot.
            Text(std::clamp(left ? px - w - 3 : px + 4, plot.left + 1, plot.right - w - 1),
                 plot.top + 2, l.name, l.colour, true);
        }
    }
}

// The chart is drawn in coordinates of its own panel, through a canvas shifted to the panel's
// corner. The places it reports are relative to that corner too and are moved to page pixels
// afterwards, because the window compares them with mouse positions on the page.
void Painter::ControlChart(const PanelRect& p, DrawnReport& drawn) {
    if (!r_.chart.Ok()) {
        const int top = Frame(p, "Control chart");
        Message(p, top, "No control chart: " + r_.chart.message);
        return;
    }
    graphs::OffsetCanvas panel(c_, p.left, p.top, p.right - p.left, p.bottom - p.top);
    spc::ChartDrawing look;
    look.width = p.right - p.left;
    look.height = p.bottom - p.top;
    look.decimals = look_.decimals;
    drawn.chartPanels = spc::DrawControlChart(r_.chart, look, panel);
    for (spc::DrawnPanel* d : {&drawn.chartPanels.main, &drawn.chartPanels.second}) {
        // A right edge of 0 is taken as a panel that was not drawn, such as a missing second
        // chart; it keeps its values so that it still reads as absent.
        if (d->right == 0) continue;
        d->left += p.left;
        d->right += p.left;
        d->top += p.top;
        d->bottom += p.top;
        for (Point& pt : d->points) pt = {pt.x + p.left, pt.y + p.top};
    }
    // The frame follows the chart so that nothing the chart paints covers it, and the cleared
    // brush keeps the rectangle from filling over the chart.
    c_.SetPenColor(colors::Gray);
    c_.SetBrushClear();
    c_.Rectangle(p.left, p.top, p.right, p.bottom);
    c_.SetPenColor(colors::Black);
}

// Shows the tail of the groups: of 40 groups the last 25 start at index 15 and carry the numbers
// 16 to 40 on the axis. With fewer than 25 groups, `first` is 0 and the whole set is shown.
void Painter::LastSubgroups(const PanelRect& p) {
    const bool single = r_.individuals;
    const int count = std::min<int>(25, static_cast<int>(r_.groups.size()));
    const int first = static_cast<int>(r_.groups.size()) - count;
    const int top = Frame(p, single ? "Last 25 observations" : "Last 25 subgroups");
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (int i = first; i < first + count; ++i)
        for (double v : r_.groups[i].values) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    // Provisional axis, needed for the label width in PlotIn(). The final one below asks for a
    // label per 22 pixels of height, between 4 and 8: a height of 150 gives 6.
    const AxisScale y0 = graphs::LinearAxis(lo, hi, 4, true);
    const Plot plot = PlotIn(p, top, y0, false);
    const AxisScale y = graphs::LinearAxis(lo, hi, std::clamp(plot.Height() / 22, 4, 8), true);
    // Half a unit on either side keeps the first and the last marks away from the frame.
    AxisScale x = graphs::LinearAxis(first + 0.5, first + count + 0.5, 6, false);
    x.ticks.clear();
    // Replaces the axis's own ticks by group numbers. Up to 12 groups are all labelled; beyond
    // that the first and each fifth one are, so 25 groups from index 15 give 16, 20, 25, 30, 35
    // and 40.
    for (int i = first + 1; i <= first + count; ++i)
        if (count <= 12 || (i - first) % 5 == 0 || i == first + 1) x.ticks.push_back(i);
    x.step = 1;
    x.decimals = 0;
    c_.SetPenColor(colors::Black);
    c_.SetBrushClear();
    c_.Rectangle(plot.left, plot.top, plot.right, plot.bottom + 1);
    const auto X = [&](double i) { return graphs::AxisPixelX(x, i, plot.left, plot.Width()); };
    const auto Y = [&](double v) { return graphs::AxisPixelY(y, v, plot.bottom, plot.Height()); };
    // The green line is the mean of the whole study, not of the groups shown, so a recent shift
    // stands out against it.
    c_.SetPenColor(colors::Green);
    c_.Line(plot.left + 1, Y(r_.mean), plot.right - 1, Y(r_.mean));
    c_.SetPenColor(colors::Black);
    c_.SetBrushColor(colors::Black);
    Point previous{};
    for (int i = first; i < first + count; ++i) {
        // Every group needs at least one value here: the first value and the extremes are read
        // without a test.
        const std::vector<double>& v = r_.groups[i].values;
        const int px = X(i + 1);
        const auto [mn, mx] = std::minmax_element(v.begin(), v.end());
        // Single values are joined from point to point in order; a subgroup gets a vertical line
        // from its smallest to its largest value instead. The marks follow after the line, so they
        // lie on top of it.
        if (single) {
            const Point at{px, Y(v[0])};
            if (i > first) c_.Line(previous.x, previous.y, at.x, at.y);
            previous = at;
        } else {
            c_.Line(px, Y(*mn), px, Y(*mx));
        }
        for (double value : v) graphs::PointMark(c_, px, Y(value));
    }
    c_.SetBrushColor(colors::White);
    graphs::DrawLeftAxis(c_, y, plot.left, plot.bottom, plot.Height(), "");
    graphs::DrawBottomAxis(c_, x, plot.left, plot.Width(), plot.bottom, "");
}

// Bars count values, while a normal density has area 1. Multiplying the density by n times the bin
// width turns it into expected values per bin, so curves and bars share the "Count" axis.
void Painter::Histogram(const PanelRect& p, DrawnReport& drawn) {
    const int top = Frame(p, "Histogram with the normal curves");
    // Serves for the bar width when the values are all equal. The real x axis needs the plot's
    // width, which is known after the y axis labels have been measured.
    const AxisScale x0 = ValueAxis(p.right - p.left - 60, true);
    std::vector<double> sorted = r_.values;
    std::sort(sorted.begin(), sorted.end());
    const double n = static_cast<double>(sorted.size());
    // Needs at least one value, as front() and back() of an empty vector are undefined.
    const double lo = sorted.front(), hi = sorted.back();
    // Sturges' number of bins over the data's range; equal values make one bar a 50th of the
    // axis wide.
    const int bins = hi > lo ? std::clamp(static_cast<int>(std::ceil(std::log2(n))) + 1, 5, 40) : 1;
    // For 100 values from 2 to 10, log2(100) rounds up to 7, one more makes 8 bins, and each is
    // (10 - 2) / 8 = 1 wide.
    const double width = hi > lo ? (hi - lo) / bins : (x0.hi - x0.lo) / 50;
    // With equal values the single bar is centred on the value rather than starting at it.
    const double start = hi > lo ? lo : lo - width / 2;
    std::vector<int> counts(bins, 0);
    // The largest value falls just past the last bin: in the example (10 - 2) / 1 = 8, while the
    // bins run from 0 to 7. The clamp counts it in the last one.
    for (double v : sorted)
        ++counts[std::clamp(static_cast<int>((v - start) / width), 0, bins - 1)];
    double peak = *std::max_element(counts.begin(), counts.end());
    // The y axis must hold the curves' tops as well as the tallest bar. For 100 values, bins 1
    // wide and sigma 2, the top is 100 · 1 · 0.1995, about 20. The density is taken at its own
    // mean, so the mean itself does not matter and 0 serves.
    const auto curvePeak = [&](const IndexSet& s) {
        if (s.sigma && *s.sigma > 0)
            peak = std::max(peak, n * width * NormalDensity(0, 0, *s.sigma));
    };
    curvePeak(r_.within);
    curvePeak(r_.overall);
    // The extra 12 % leaves headroom above the tallest bar or curve: a peak of 25 makes the axis
    // reach for 28.
    const AxisScale y0 = graphs::LinearAxis(0, peak * 1.12, 4, true);
    const Plot plot = PlotIn(p, top, y0, true);
    const AxisScale x = ValueAxis(plot.Width(), true);
    const AxisScale y =
        graphs::LinearAxis(0, peak * 1.12, std::clamp(plot.Height() / 22, 4, 8), true);
    const auto X = [&](double v) { return graphs::AxisPixelX(x, v, plot.left, plot.Width()); };
    const auto Y = [&](double v) { return graphs::AxisPixelY(y, v, plot.bottom, plot.Height()); };
    c_.SetPenColor(colors::Navy);
    c_.SetBrushColor(kBarFill);
    drawn.histogramPlot = {plot.left, plot.top, plot.right, plot.bottom + 1};
    for (int b = 0; b < bins; ++b) {
        const double from = start + b * width, to = start + (b + 1) * width;
        // Recorded before empty bins are skipped, since the read-out addresses bins by their
        // rectangles and an empty one must answer too. The right edge is X(to) + 1, so
        // neighbouring bars share one pixel column as their common border.
        drawn.histogramBars.push_back(
            {{X(from), Y(counts[b]), X(to) + 1, Y(0) + 1}, from, to, counts[b]});
        // A bar of height zero would still leave a line on the axis.
        if (counts[b] == 0) continue;
        c_.Rectangle(X(from), Y(counts[b]), X(to) + 1, Y(0) + 1);
    }
    // The curves as polylines of 200 segments, clipped to the plot.
    const auto curve = [&](const IndexSet& s, graphs::Color colour) {
        if (!s.sigma || !(*s.sigma > 0)) return;
        c_.SetPen({colour, 2});
        Point previous{};
        for (int k = 0; k <= 200; ++k) {
            const double v = x.lo + (x.hi - x.lo) * k / 200;
            // Pixel rows grow downwards, so taking the larger of the two rows stops a curve at the
            // plot's upper edge.
            const Point at{X(v),
                           std::max(plot.top, Y(n * width * NormalDensity(v, r_.mean, *s.sigma)))};
            if (k > 0) c_.Line(previous.x, previous.y, at.x, at.y);
            previous = at;
        }
        c_.SetPen({colors::Black, 1});
    };
    // The order sets what lies on top: where the two curves coincide the black within curve covers
    // the red one, and the limit lines cross both.
    curve(r_.overall, colors::Red);
    curve(r_.within, colors::Black);
    LimitLines(plot, x, true);
    c_.SetPenColor(colors::Black);
    c_.SetBrushClear();
    c_.Rectangle(plot.left, plot.top, plot.right, plot.bottom + 1);
    graphs::DrawLeftAxis(c_, y, plot.left, plot.bottom, plot.Height(), "Count");
    graphs::DrawBottomAxis(c_, x, plot.left, plot.Width(), plot.bottom, "");
    // Legend, top right of the panel's title line.
    const int ly = p.top + 4 + c_.TextHeight("0") / 2;
    int lx = p.right - 10;
    for (const auto& [name, colour, shown] :
         {std::tuple{"Overall", colors::Red, r_.overall.sigma && *r_.overall.sigma > 0},
          std::tuple{"Within", colors::Black, r_.within.sigma && *r_.within.sigma > 0}}) {
        // The same condition as for drawing the curve, so the legend names no curve that is
        // missing.
        if (!shown) continue;
        lx -= c_.TextWidth(name);
        Text(lx, p.top + 4, name);
        c_.SetPen({colour, 2});
        c_.Line(lx - 22, ly, lx - 4, ly);
        c_.SetPen({colors::Black, 1});
        lx -= 34;
    }
}

void Painter::Probability(const PanelRect& p, DrawnReport& drawn) {
    const int top = Frame(p, "Normal probability plot");
    // A missing sigma becomes 0 and so shares the message with values that do not vary; with s = 0
    // the line and its bands would collapse to a single value.
    const double s = r_.overall.sigma.value_or(0);
    if (!(s > 0)) {
        Message(p, top, "The values do not vary: no probability plot");
        return;
    }
    std::vector<double> sorted = r_.values;
    std::sort(sorted.begin(), sorted.end());
    const int n = static_cast<int>(sorted.size());
    std::vector<double> z(n);
    // For n = 10 the smallest value gets 0.7 / 10.4 = 0.067 and z of about -1.50. The ranks run
    // from 0.7 / (n + 0.4) to (n - 0.3) / (n + 0.4), so they do not reach 0 or 1 and the quantiles
    // are finite.
    for (int i = 0; i < n; ++i) z[i] = NormalQuantile((i + 1 - 0.3) / (n + 0.4));
    // The plot spans at least 1 % to 99 %, z = ±2.33, plus a margin of 0.15, so small samples do
    // not get a cramped scale. Larger samples extend it: for n = 1000 the first point lies at
    // about -3.19.
    const double zlo = std::min(z.front(), NormalQuantile(0.01)) - 0.15;
    const double zhi = std::max(z.back(), NormalQuantile(0.99)) + 0.15;
    const double z975 = NormalQuantile(0.975);
    // The value at quantile zz on the lower band (side -1), the fitted line (0) or the upper band
    // (1). With mean 10, s = 2 and n = 25 the half width at zz = 0 is 1.96 · 2 · 0.2 = 0.78, and
    // at zz = 2 it has grown to about 1.38. It divides by n - 1, so n must be at least 2.
    const auto band = [&](double zz, int side) {
        return r_.mean + zz * s + side * z975 * s * std::sqrt(1.0 / n + zz * zz / (2.0 * (n - 1)));
    };
    // The axis takes in the outer ends of the bands besides the data, as the bands often reach
    // further than the extreme values.
    double lo = std::min({sorted.front(), band(zlo, -1)}),
           hi = std::max({sorted.back(), band(zhi, 1)});
    // The axis is linear in normal quantiles, which is what turns normal data into a straight
    // line. Just its kind and range are set, because the percent labels are placed by the loop
    // further down and not by DrawLeftAxis().
    AxisScale y;
    y.kind = graphs::AxisKind::Linear;
    y.lo = zlo;
    y.hi = zhi;
    // Percent labels at their normal quantiles; the axis draws their texts.
    const double percents[] = {0.1, 1, 5, 10, 20, 30, 50, 70, 80, 90, 95, 99, 99.9};
    const PanelRect inner = p;
    int labelWidth = c_.TextWidth("99.9");
    Plot plot;
    // Room from the left for the rotated "Percent", one text height wide, and for the widest
    // label, with gaps between them.
    plot.left = inner.left + 8 + labelWidth + 8 + c_.TextHeight("0") + 4;
    plot.right = inner.right - 12;
    // One text line is kept free above the plot for the fit summary written last.
    plot.top = top + 4 + c_.TextHeight("0");
    plot.bottom = inner.bottom - 4 - graphs::BottomAxisHeight(c_, false);
    const AxisScale x = graphs::LinearAxis(lo, hi, std::clamp(plot.Width() / 55, 4, 10), false);
    const auto X = [&](double v) { return graphs::AxisPixelX(x, v, plot.left, plot.Width()); };
    const auto Y = [&](double v) { return graphs::AxisPixelY(y, v, plot.bottom, plot.Height()); };
    c_.SetBrushClear();
    c_.SetPenColor(kLightGray);
    for (double pc : percents) {
        const double zz = NormalQuantile(pc / 100);
        // The outer percentages appear when the sample reaches them: 0.1 % lies at z = -3.09,
        // outside the least range, which ends at -2.48.
        if (zz < zlo || zz > zhi) continue;
        c_.Line(plot.left + 1, Y(zz), plot.right - 1, Y(zz));
    }
    // Fitted line and bands.
    const auto line = [&](int side, graphs::Color colour) {
        // Steps along the quantile axis and computes the value for it, since band() gives the
        // value as a function of the quantile.
        c_.SetPenColor(colour);
        Point previous{};
        for (int k = 0; k <= 60; ++k) {
            const double zz = zlo + (zhi - zlo) * k / 60;
            const Point at{X(band(zz, side)), Y(zz)};
            if (k > 0) c_.Line(previous.x, previous.y, at.x, at.y);
            previous = at;
        }
    };
    line(-1, kBandBlue);
    line(1, kBandBlue);
    line(0, colors::Red);
    c_.SetPenColor(colors::Black);
    c_.SetBrushColor(colors::Black);
    for (int i = 0; i < n; ++i) {
        const Point at{X(sorted[i]), Y(z[i])};
        graphs::PointMark(c_, at.x, at.y);
        // The points are stored in ascending order of the values. The window's read-out sorts the
        // values again and pairs them by index, so this order must stay.
        drawn.probabilityPoints.push_back(at);
    }
    c_.SetBrushClear();
    c_.Rectangle(plot.left, plot.top, plot.right, plot.bottom + 1);
    drawn.probabilityPlot = {plot.left, plot.top, plot.right, plot.bottom + 1};
    const int h = c_.TextHeight("0");
    // Labels go from the bottom up, and this holds the top of the last one written. The largest
    // int lets the first one through.
    int lastTop = std::numeric_limits<int>::max();
    for (double pc : percents) {
        const double zz = NormalQuantile(pc / 100);
        if (zz < zlo || zz > zhi) continue;
        const int py = Y(zz);
        c_.Line(plot.left - graphs::kTickLength, py, plot.left, py);
        const std::string t = GeneralNumberText(pc);
        // Skips a label that would overlap the one below, though its tick is already drawn. With a
        // text height of 12 and the last label at row 200, its top is 194: a label at row 190
        // would end at 196 and is left out, one at 188 ends at 194 and fits.
        if (py - h / 2 + h > lastTop) continue;
        Text(plot.left - graphs::kTickLength - graphs::kTickGap - c_.TextWidth(t), py - h / 2, t);
        lastTop = py - h / 2;
    }
    c_.SetFont(kFont);
    // Starts half the text's width below the middle, so that the text running upwards is centred
    // on the plot.
    c_.RotatedText(inner.left + 8, (plot.top + plot.bottom) / 2 + c_.TextWidth("Percent") / 2,
                   "Percent");
    graphs::DrawBottomAxis(c_, x, plot.left, plot.Width(), plot.bottom, "");
    // A p below 0.005 is given as a bound, and without a normality result the AD part is left out.
    std::string ad = "Normal fit: mean " + Significant(r_.mean, 6) + ", StDev " + Significant(s);
    if (r_.normality)
        ad += "    AD " + FormatNumber(r_.normality->a2, 3) + ", p " +
              (r_.normality->p < 0.005 ? std::string("< 0.005") : FormatNumber(r_.normality->p, 3));
    Text(plot.left + 4, top, ad);
}

void Painter::CapabilityPlot(const PanelRect& p) {
    const int top = Frame(p, "Capability plot (mean \u00b1 3 sigma)");
    const int h = c_.TextHeight("0");
    const int labelWidth = c_.TextWidth("Overall") + 12;
    Plot plot;
    plot.left = p.left + 8 + labelWidth;
    plot.right = p.right - 12;
    plot.top = top + 4;
    plot.bottom = p.bottom - 4 - graphs::BottomAxisHeight(c_, false);
    const AxisScale x = ValueAxis(plot.Width(), false);
    const auto X = [&](double v) { return graphs::AxisPixelX(x, v, plot.left, plot.Width()); };
    struct Row {
        const char* name;
        const IndexSet* set;
        graphs::Color colour;
    };
    const Row rows[] = {{"Within", &r_.within, colors::Black},
                        {"Overall", &r_.overall, colors::Red}};
    // The height less two text lines is divided by three, but a row gets at least a text height
    // plus 6 so that the names stay apart. With a text height of 12 and a plot 144 high the
    // spacing is 40, and the rows lie 36 and 76 below the top, under the labels of the limit
    // lines.
    const int spacing = std::max(h + 6, (plot.Height() - 2 * h) / 3);
    LimitLines(plot, x, true);
    for (int i = 0; i < 2; ++i) {
        const int y = plot.top + h + 4 + spacing * (i + 1) - spacing / 2;
        Text(p.left + 8, y - h / 2, rows[i].name);
        const IndexSet& s = *rows[i].set;
        // A row without a usable sigma says so and the loop goes on, as the other row may still
        // have one.
        if (!s.sigma || !(*s.sigma > 0)) {
            Text(plot.left + 6, y - h / 2, "no sigma", colors::Gray);
            continue;
        }
        const int x1 = X(r_.mean - 3 * *s.sigma), x2 = X(r_.mean + 3 * *s.sigma), xm = X(r_.mean);
        c_.SetPen({rows[i].colour, 2});
        c_.Line(x1, y, x2, y);
        c_.Line(x1, y - 6, x1, y + 6);
        c_.Line(x2, y - 6, x2, y + 6);
        c_.SetPen({rows[i].colour, 1});
        c_.SetBrushColor(rows[i].colour);
        // A filled square of 5 pixels on the mean; its right and bottom edges are exclusive, hence
        // + 3 against - 2.
        c_.Rectangle(xm - 2, y - 2, xm + 3, y + 3);
        c_.SetPen({colors::Black, 1});
    }
    c_.SetPenColor(colors::Black);
    c_.SetBrushClear();
    c_.Rectangle(plot.left, plot.top, plot.right, plot.bottom + 1);
    graphs::DrawBottomAxis(c_, x, plot.left, plot.Width(), plot.bottom, "");
}

void Painter::Table(const PanelRect& p) {
    const int top = Frame(p, "Capability indices");
    const int h = c_.TextHeight("0") + 3;
    // A whole percentage is written without decimals, 0.95 as "95 %", and others with one, 0.999
    // as "99.9 %".
    const std::string level =
        FormatNumber(100 * r_.confidence,
                     r_.confidence * 100 == std::round(r_.confidence * 100) ? 0 : 1) +
        " %";
    // Four blocks side by side, each of label and value columns.
    struct Cell {
        std::string label, value;
    };
    const auto sigmaText = [](const IndexSet& s) {
        return s.sigma ? Significant(*s.sigma) : std::string("*");
    };
    const bool normal = r_.method == Method::Normal;
    std::vector<std::vector<Cell>> blocks;
    blocks.push_back(
        {{"Process data", ""},
         {"LSL", r_.lsl ? Significant(*r_.lsl, 6) : "*"},
         {"Target", r_.target ? Significant(*r_.target, 6) : "*"},
         {"USL", r_.usl ? Significant(*r_.usl, 6) : "*"},
         {"Mean", Significant(r_.mean, 7)},
         {"n", std::to_string(r_.n) +
                   (r_.individuals ? "" : " in " + std::to_string(r_.subgroups) + " subgroups")},
         {"StDev within", sigmaText(r_.within) + " (" + spc::SigmaMethodName(r_.sigmaMethod) + ")"},
         {"StDev overall", sigmaText(r_.overall)}});
    // The normal method has a block for the within and one for the overall indices; the percentile
    // method has one block of its own, whose figures become "*" when no percentile result is
    // there.
    if (normal) {
        blocks.push_back({{"Within", "estimate, " + level + " interval"},
                          {"Cp", Index(r_.within.potential) + Range(r_.within.potentialInterval)},
                          {"CPL", Index(r_.within.lower)},
                          {"CPU", Index(r_.within.upper)},
                          {"Cpk", Index(r_.within.k) + Range(r_.within.kInterval)},
                          {"Z.bench", Index(r_.within.zBench)}});
        blocks.push_back({{"Overall", "estimate, " + level + " interval"},
                          {"Pp", Index(r_.overall.potential) + Range(r_.overall.potentialInterval)},
                          {"PPL", Index(r_.overall.lower)},
                          {"PPU", Index(r_.overall.upper)},
                          {"Ppk", Index(r_.overall.k) + Range(r_.overall.kInterval)},
                          {"Cpm", Index(r_.cpm) + Range(r_.cpmInterval)},
                          {"Z.bench", Index(r_.overall.zBench)}});
    } else {
        const auto& pc = r_.percentile;
        blocks.push_back({{"Percentile method", "(empirical)"},
                          {"X 0.135 %", pc ? Significant(pc->low, 6) : "*"},
                          {"Median", pc ? Significant(pc->median, 6) : "*"},
                          {"X 99.865 %", pc ? Significant(pc->high, 6) : "*"},
                          {"Pp", Index(pc ? pc->pp : std::nullopt)},
                          {"PPL", Index(pc ? pc->ppl : std::nullopt)},
                          {"PPU", Index(pc ? pc->ppu : std::nullopt)},
                          {"Ppk", Index(pc ? pc->ppk : std::nullopt)}});
    }
    // The member pointer picks below, above or total, so one function serves the three PPM rows;
    // without expected figures it gives "*".
    const auto expected = [](const IndexSet& s, double Ppm::*side) {
        return s.expected ? PpmText((*s.expected).*side) : std::string("*");
    };
    std::vector<Cell> ppm = {
        {"PPM", normal ? "observed / exp. within / exp. overall" : "observed"}};
    for (const auto& [name, side] :
         {std::pair{"< LSL", &Ppm::below}, std::pair{"> USL", &Ppm::above},
          std::pair{"Total", &Ppm::total}}) {
        std::string v = PpmText(r_.observed.*side);
        if (normal) v += " / " + expected(r_.within, side) + " / " + expected(r_.overall, side);
        ppm.push_back({name, v});
    }
    blocks.push_back(ppm);

    int x = p.left + 10;
    const int gap = 26;
    for (const std::vector<Cell>& block : blocks) {
        int labelWidth = 0, valueWidth = 0;
        // The header cell at index 0 is left out of the column widths, because it is written
        // across both columns; its own width is compared separately when x moves on.
        for (size_t i = 1; i < block.size(); ++i) {
            labelWidth = std::max(labelWidth, c_.TextWidth(block[i].label));
            valueWidth = std::max(valueWidth, c_.TextWidth(block[i].value));
        }
        Text(x, top, block[0].label, colors::Black, true);
        Text(x + c_.TextWidth(block[0].label) + 8, top, block[0].value, colors::Gray);
        for (size_t i = 1; i < block.size(); ++i) {
            const int y = top + static_cast<int>(i) * h;
            Text(x, y, block[i].label);
            Text(x + labelWidth + 10, y, block[i].value);
        }
        const int headerWidth = c_.TextWidth(block[0].label) + 8 + c_.TextWidth(block[0].value);
        // The wider of the columns and the header decides the step. Columns of 60 + 10 + 70 = 140
        // under a header 160 wide move x by 160 + 26 = 186.
        x += std::max(labelWidth + 10 + valueWidth, headerWidth) + gap;
    }
    // Notes under the blocks where there is room, the rest cut.
    int y = top + 9 * h;
    // The tallest blocks have eight rows with their header, so notes starting nine rows down leave
    // a row empty between them.
    for (const std::string& note : r_.notes) {
        if (y + h > p.bottom - 2) break;
        Text(p.left + 10, y, "Note: " + note, colors::Gray);
        y += h;
    }
}

// Sets the page out from the top and the bottom inwards: title and limits above, table below, and
// the area between split into a left and a right column. The panel rectangles are recorded at the
// end, so a study without a result returns them all zero and the hover tests find nothing.
DrawnReport Painter::Draw() {
    DrawnReport drawn;
    const int W = look_.width, H = look_.height;
    graphs::ClearPicture(c_, W, H);
    c_.SetFont(kFont);
    if (!r_.Ok()) {
        Text(12, 12, "No capability study: " + r_.message);
        return drawn;
    }
    const std::string title = "Process capability of " + r_.column;
    // The title bypasses Text(), which writes in the base size. Its height and width are measured
    // while its own font is set, and the base font returns before the line below is measured.
    c_.SetFont({kFont.name, 11, colors::Black, true});
    const int titleHeight = c_.TextHeight(title);
    c_.SetBrushClear();
    c_.Text(graphs::PixelRound(W / 2.0 - c_.TextWidth(title) / 2.0), 8, title);
    c_.SetFont(kFont);
    std::string sub =
        std::string(r_.method == Method::Normal ? "Normal" : "Nonparametric") + " method;";
    if (r_.lsl) sub += " LSL " + Significant(*r_.lsl, 6);
    if (r_.target) sub += "  Target " + Significant(*r_.target, 6);
    if (r_.usl) sub += "  USL " + Significant(*r_.usl, 6);
    Text(graphs::PixelRound(W / 2.0 - c_.TextWidth(sub) / 2.0), 8 + titleHeight + 2, sub);

    const int m = 8;
    const int lineHeight = c_.TextHeight("0") + 3;
    // Twelve text rows and some margin, but not more than a third of the page. With rows of 15
    // pixels that is 4 + 180 + 6 = 190, within the 300 allowed on a page 900 high.
    const int tableHeight = std::min(H / 3, 4 + lineHeight + 8 * lineHeight + 3 * lineHeight + 6);
    const int areaTop = 8 + titleHeight + 2 + lineHeight + 8;
    const int areaBottom = H - m - tableHeight - m;
    // On a page 1200 wide the split lies at 648: the left panels end at 644 and the right ones
    // start at 652, which leaves the usual gap of 8.
    const int split = graphs::PixelRound(W * 0.54);
    const int areaHeight = areaBottom - areaTop;
    const int chartBottom = areaTop + graphs::PixelRound(areaHeight * 0.64);
    const PanelRect chart{m, areaTop, split - m / 2, chartBottom};
    const PanelRect last{m, chartBottom + m, split - m / 2, areaBottom};
    // Integer division can lose a pixel or two. The third panel runs to areaBottom and takes them
    // up: an area of 600 gives 194, 194 and 196, and both columns end on the same row.
    const int third = (areaHeight - 2 * m) / 3;
    const PanelRect histogram{split + m / 2, areaTop, W - m, areaTop + third};
    const PanelRect probability{split + m / 2, histogram.bottom + m, W - m,
                                histogram.bottom + m + third};
    const PanelRect plot{split + m / 2, probability.bottom + m, W - m, areaBottom};
    const PanelRect table{m, H - m - tableHeight, W - m, H - m};
    ControlChart(chart, drawn);
    LastSubgroups(last);
    Histogram(histogram, drawn);
    Probability(probability, drawn);
    CapabilityPlot(plot);
    Table(table);
    drawn.chart = chart;
    drawn.lastSubgroups = last;
    drawn.histogram = histogram;
    drawn.probability = probability;
    drawn.capabilityPlot = plot;
    drawn.table = table;
    // Hands the canvas back with a thin black pen, a white brush and the base font, whatever the
    // last panel used.
    c_.SetPen({colors::Black, 1});
    c_.SetBrushColor(colors::White);
    c_.SetFont(kFont);
    return drawn;
}

} // namespace

// The painter lives for this one call, so the result, the look and the canvas have to last no
// longer than that.
DrawnReport DrawCapabilityReport(const CapabilityResult& result, const ReportLook& look,
                                 Canvas& canvas) {
    return Painter(result, look, canvas).Draw();
}

} // namespace statrix::capability
