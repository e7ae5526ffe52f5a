// The Weibull plot: the time axis labelled at every decade (minor grid lines at 2 to 9 times each),
// the Weibull probability axis at the usual percentages with its grid, the 63.2 % line, the
// failures, the bound curves and the fitted lines of every analysable column, and the legend.
#include "reliability/weibullplot.h"

#include "canvas/axis.h"
#include "canvas/drawing.h"
#include "canvas/seriescolors.h"
#include "numeric/numbertext.h"
#include "reliability/weibull.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace statrix {

namespace {

using graphs::Canvas;
using graphs::PixelRound;

constexpr double kYmin = -6.9072551; // ln(ln(1 / 0.999)), F = 0.1 %
constexpr double kYspan = 8.8398998; // Ymax - Ymin, Ymax = 1.9326447 at F = 99.9 %
constexpr int kMaxDecadeSteps = 700; // beyond the range of a double
constexpr int kTop = 25;             // below the title
constexpr int kRight = 16;           // least room right of the plot

const graphs::Font kFont{};

double ProbabilityScale(double F) {
    return std::log(std::log(1.0 / (1.0 - F)));
}

// The inside of the plot frame; points and curves are kept within it so that they never run over
// the axes and their texts.
struct Frame {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// The part of the segment (x1, y1)-(x2, y2) inside the frame (Liang and Barsky's parametric
// clipping): false when none is, else the parameters t0 <= t1 of its ends along the segment.
bool ClipSegment(const Frame& f, int x1, int y1, int x2, int y2, double& t0, double& t1) {
    const double dx = x2 - x1, dy = y2 - y1;
    t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {static_cast<double>(x1 - f.left), static_cast<double>(f.right - x1),
                         static_cast<double>(y1 - f.top), static_cast<double>(f.bottom - y1)};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0) return false; // parallel to this edge and outside it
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

// The segment drawn as far as it lies inside the frame.
void ClippedLine(Canvas& canvas, const Frame& f, int x1, int y1, int x2, int y2) {
    double t0 = 0, t1 = 1;
    if (!ClipSegment(f, x1, y1, x2, y2, t0, t1)) return;
    if (t0 == 0 && t1 == 1) {
        canvas.Line(x1, y1, x2, y2);
        return;
    }
    const double dx = x2 - x1, dy = y2 - y1;
    canvas.Line(PixelRound(x1 + t0 * dx), PixelRound(y1 + t0 * dy), PixelRound(x1 + t1 * dx),
                PixelRound(y1 + t1 * dy));
}

// The plot's place in a W x H picture: the probability axis's texts and title to its left, the
// time axis's below it, the title above.
WeibullPlotScale PlotGeometry(Canvas& canvas, const graphs::AxisScale& probability, int W, int H) {
    WeibullPlotScale s;
    s.width = W;
    s.height = H;
    s.left = std::max(54, graphs::LeftAxisWidth(canvas, probability, true) + 6);
    s.span = std::max(W - kRight - s.left, 1);
    s.bottom = H - graphs::BottomAxisHeight(canvas, true) - 4;
    s.rows = std::max(s.bottom - kTop, 1);
    return s;
}

Frame InsideOf(const WeibullPlotScale& s) {
    return {s.left + 1, s.bottom - s.rows + 1, s.left + s.span - 1, s.bottom - 1};
}

// The time axis's title: the data column's name and unit as typed when every used column has the
// same one, "Time to Failure" otherwise.
std::string TimeTitle(const graphs::GraphInput& in, int used) {
    if (used < 1) return "Time to Failure";
    const std::string first = graphs::ColumnTitle(in.data, 1);
    for (int c = 2; c <= used; ++c)
        if (graphs::ColumnTitle(in.data, c) != first) return "Time to Failure";
    return first;
}

// The frame, grids, the 63.2 % line and both axes.
void DrawAxes(Canvas& canvas, const WeibullPlotScale& s, const WeibullDecades& decades,
              const graphs::AxisScale& probability, const std::string& timeTitle) {
    const int right = s.left + s.span, top = s.bottom - s.rows;
    canvas.SetBrushColor(graphs::colors::White);
    canvas.Rectangle(s.left, top, right + 1, s.bottom + 1);

    // Probability grid at the labelled percentages.
    canvas.SetPenColor(graphs::colors::Silver);
    for (double p : probability.ticks) {
        const int y = s.Y(p / 100);
        canvas.Line(s.left + 1, y, right - 1, y);
    }
    // Time grid: L, 2L, ... 9L, 10L, 20L, ... up to U.
    const double lnU = std::log(decades.high);
    double v = decades.low, step = decades.low;
    int count = 1;
    for (int guard = 0; guard < 10 * kMaxDecadeSteps; ++guard) {
        const int px = s.X(v);
        canvas.Line(px, top + 1, px, s.bottom - 1);
        if (count == 10) {
            step *= 10;
            count = 1;
        }
        v += step;
        ++count;
        if (std::log(v) > lnU) break;
    }

    // The characteristic life: F = 63.2 %, named in red at the right end above its line.
    canvas.SetPenColor(graphs::colors::Red);
    const int y63 = s.Y(1 - 1 / 2.7173913043478260868);
    canvas.Line(s.left + 1, y63, right - 1, y63);
    graphs::Font red = kFont;
    red.color = graphs::colors::Red;
    canvas.SetFont(red);
    canvas.SetBrushClear();
    canvas.Text(right - 3 - canvas.TextWidth("63.2"), y63 - canvas.TextHeight("0") - 1, "63.2");
    canvas.SetFont(kFont);
    canvas.SetPenColor(graphs::colors::Black);

    graphs::AxisScale time = graphs::LogAxis(decades.low, decades.high);
    time.lo = decades.low;
    time.hi = decades.high;
    graphs::DrawBottomAxis(canvas, time, s.left, s.span, s.bottom, timeTitle);
    graphs::DrawLeftAxis(canvas, probability, s.left, s.bottom, s.rows, "Occurrence %");
    canvas.SetBrushColor(graphs::colors::White);
}

// What the legend must not cover, in data units so that any layout of the plot can be tested:
// every failure drawn and every line (the fitted lines and the bound curves) as polylines.
struct PlotMarks {
    std::vector<CurvePoint> points;
    std::vector<std::vector<CurvePoint>> lines;
};

// The legend: per used column its name in its colour, after a sample of its line and point mark
// when it was fitted. Inside the plot it stands in a corner where it covers neither failures nor
// lines; failing that in a smaller font; failing that below the time axis, in rows of entries
// side by side (the plot gives up the room); failing that in a corner where it covers lines but
// no failures; and it is left out when no place is left.
struct LegendPlace {
    bool shown = false;
    bool below = false; // in rows under the time axis
    graphs::Font font;  // the font of its texts
    int x = 0, y = 0;   // top left corner of the box (inside) or of the first row (below)
    int width = 0, height = 0;
    int perRow = 1;     // entries in a row, below the plot
    int entryWidth = 0; // the pitch of the entries in a row
};

constexpr int kSample = 20; // the sample of a column's line and mark

int LegendLine(Canvas& canvas) {
    return canvas.TextHeight("0") + 2;
}

int WidestName(Canvas& canvas, const graphs::GraphInput& in, int used) {
    int widest = 0;
    for (int c = 1; c <= used; ++c)
        widest = std::max(widest, canvas.TextWidth(graphs::ColumnTitle(in.data, c)));
    return widest;
}

// How many failures (weighted 1000) and line segments a box of the picture meets, 3 pixels
// round the box counted in.
int Covered(const PlotMarks& marks, const WeibullPlotScale& s, int x, int y, int w, int h) {
    const Frame box{x - 3, y - 3, x + w + 3, y + h + 3};
    int cost = 0;
    for (const CurvePoint& p : marks.points)
        if (box.Holds(s.X(p.time), s.Y(p.F))) cost += 1000;
    for (const std::vector<CurvePoint>& line : marks.lines)
        for (size_t k = 1; k < line.size(); ++k) {
            double t0 = 0, t1 = 1;
            if (ClipSegment(box, s.X(line[k - 1].time), s.Y(line[k - 1].F), s.X(line[k].time),
                            s.Y(line[k].F), t0, t1))
                ++cost;
        }
    return cost;
}

// The legend's place for the plot laid out in `s`; moves the plot's bottom up when the legend
// goes below it.
LegendPlace PlaceLegend(Canvas& canvas, const graphs::GraphInput& in, int used,
                        const PlotMarks& marks, WeibullPlotScale& s) {
    LegendPlace place;
    if (used < 1) return place;
    graphs::Font small = kFont;
    small.size = kFont.size - 1;
    const int top = s.bottom - s.rows;
    // A corner of the plot for a box of the font's size, the lower right first (Weibull paper
    // stays empty there), whose cost is at most `most`.
    auto corner = [&](const graphs::Font& font, int most) {
        canvas.SetFont(font);
        const int w = 4 + kSample + 4 + WidestName(canvas, in, used) + 4;
        const int h = used * LegendLine(canvas) + 4;
        canvas.SetFont(kFont);
        if (w > s.span - 12 || h > s.rows - 12) return false;
        const int left = s.left + 6, right = s.left + s.span - 6 - w;
        const int upper = top + 6, lower = s.bottom - 6 - h;
        const graphs::Point corners[4] = {
            {right, lower}, {left, upper}, {left, lower}, {right, upper}};
        int best = most + 1;
        for (const graphs::Point& c : corners) {
            const int cost = Covered(marks, s, c.x, c.y, w, h);
            if (cost < best) {
                best = cost;
                place = {true, false, font, c.x, c.y, w, h};
            }
            if (cost == 0) break;
        }
        return place.shown;
    };
    if (corner(kFont, 0) || corner(small, 0)) return place;
    // Below the time axis: rows of entries, as many as the picture's width takes.
    canvas.SetFont(small);
    const int entry = 4 + kSample + 4 + WidestName(canvas, in, used) + 12;
    const int perRow = std::max(1, (s.width - 8) / entry);
    const int rows = (used + perRow - 1) / perRow;
    const int height = rows * LegendLine(canvas) + 2;
    canvas.SetFont(kFont);
    if (entry <= s.width - 8 && s.rows - height >= 120) {
        s.bottom -= height;
        s.rows -= height;
        place = {true,
                 true,
                 small,
                 4,
                 s.bottom + graphs::BottomAxisHeight(canvas, true) + 2,
                 perRow * entry,
                 height,
                 perRow,
                 entry};
        return place;
    }
    corner(small, 999);
    return place;
}

void DrawLegend(Canvas& canvas, const graphs::GraphInput& in, const std::vector<LifeFit>& fits,
                int used, const LegendPlace& place) {
    if (!place.shown) return;
    canvas.SetFont(place.font);
    const int line = LegendLine(canvas);
    canvas.SetPen({});
    if (!place.below) {
        canvas.SetBrushColor(graphs::colors::White);
        canvas.Rectangle(place.x, place.y, place.x + place.width, place.y + place.height);
    }
    for (int c = 1; c <= used; ++c) {
        const graphs::Color color = graphs::SeriesColors[static_cast<size_t>(c) % 20];
        int x = place.x, top = place.y + 2 + (c - 1) * line;
        if (place.below) {
            x = place.x + (c - 1) % place.perRow * place.entryWidth;
            top = place.y + (c - 1) / place.perRow * line;
        }
        const int mid = top + line / 2;
        if (fits[static_cast<size_t>(c)].analysable) {
            canvas.SetPenColor(color);
            canvas.SetBrushColor(graphs::colors::White);
            canvas.Line(x + 4, mid, x + 4 + kSample, mid);
            canvas.Ellipse(x + 4 + kSample / 2 - 2, mid - 2, x + 4 + kSample / 2 + 3, mid + 3);
        }
        graphs::Font font = place.font;
        font.color = color;
        canvas.SetFont(font);
        canvas.SetBrushClear();
        canvas.Text(x + 8 + kSample, top, graphs::ColumnTitle(in.data, c));
    }
    canvas.SetBrushColor(graphs::colors::White);
    canvas.SetFont(kFont);
    canvas.SetPen({});
}

} // namespace

int WeibullPlotScale::X(double t) const {
    if (lnSpan == 0) return left;
    return left + PixelRound((std::log(t) - lnLow) / lnSpan * span);
}

int WeibullPlotScale::Y(double F) const {
    return bottom - PixelRound((ProbabilityScale(F) - kYmin) / kYspan * rows);
}

WeibullDecades WeibullDecadesFor(double lo, double hi) {
    WeibullDecades d;
    if (lo <= 1) {
        d.low = 10;
        if (lo > 0)
            for (int k = 0; k < kMaxDecadeSteps && !(d.low < lo); ++k) d.low /= 10;
    } else {
        d.low = 0.1;
        for (int k = 0; k < kMaxDecadeSteps && !(d.low * 10 > lo); ++k) d.low *= 10;
    }
    d.high = d.low;
    for (int k = 0; k < kMaxDecadeSteps && !(d.high > hi); ++k) d.high *= 10;
    return d;
}

namespace {

// The failures inside the probability scale and the lines of every analysable column.
PlotMarks Marks(const std::vector<LifeFit>& fits, int used, const ConfidenceSides& sides) {
    PlotMarks marks;
    for (int c = 1; c <= used; ++c) {
        const LifeFit& fit = fits[static_cast<size_t>(c)];
        if (!fit.analysable) continue;
        for (size_t k = 0; k < fit.times.size(); ++k)
            marks.points.push_back({fit.positions[k], fit.times[k]});
        if (sides.lower) marks.lines.push_back(BoundCurve(fit, sides.pLower));
        if (sides.upper) marks.lines.push_back(BoundCurve(fit, sides.pUpper));
        marks.lines.push_back({{0.99, FittedTime(fit, 0.99)}, {0.01, FittedTime(fit, 0.01)}});
    }
    return marks;
}

} // namespace

WeibullPlotScale DrawWeibullPlot(const graphs::GraphInput& in, const LifeDataArrays& life,
                                 Canvas& canvas, int W, int H) {
    canvas.SetFont(kFont);
    graphs::ClearPicture(canvas, W, H);
    const graphs::AxisScale probability = graphs::WeibullAxis(0.1, 99.9);
    WeibullPlotScale scale = PlotGeometry(canvas, probability, W, H);

    const LifeData data = ReadLifeData(in.data, in.analysis, life, in.tables);
    const int used = data.lastUsed;
    std::vector<LifeFit> fits(static_cast<size_t>(std::max(used, 0)) + 1);
    double lo = in.analysis.AxisRange.low, hi = in.analysis.AxisRange.high;
    bool any = false;
    for (int c = 1; c <= used; ++c) {
        LifeFit& fit = fits[static_cast<size_t>(c)];
        fit = FitLifeColumn(data.columns[static_cast<size_t>(c - 1)]);
        if (!fit.analysable) continue;
        any = true;
        // Times of 0 or below take no part in the fit, so they must not pull the logarithmic
        // axis down to the fixed decade 10 either: the failures used set its low end then.
        if (!(lo > 0)) lo = fit.times.front();
        const double t01 = FittedTime(fit, 0.01), t99 = FittedTime(fit, 0.99);
        if (t01 < lo) lo = t01;
        if (t99 > hi) hi = t99;
    }

    const ConfidenceSides sides = ConfidenceSidesFor(in.settings);
    LegendPlace place;
    if (!any) {
        // No plot: the legend of the used columns in the picture's lower right corner.
        canvas.SetFont(kFont);
        place.shown = used >= 1;
        place.font = kFont;
        place.width = 4 + kSample + 4 + WidestName(canvas, in, used) + 4;
        place.height = used * LegendLine(canvas) + 4;
        place.x = std::max(scale.left + 2, scale.left + scale.span - 6 - place.width);
        place.y = std::max(scale.bottom - scale.rows + 2, scale.bottom - 6 - place.height);
    } else {
        // The axes cover the range of every analysable column.
        const WeibullDecades decades = WeibullDecadesFor(lo, hi);
        scale.lnLow = std::log(decades.low);
        scale.lnSpan = std::log(decades.high) - scale.lnLow;
        // Room right of the plot for half the text of the last decade, centred on its tick.
        const int right =
            std::max(kRight, canvas.TextWidth(GeneralNumberText(decades.high)) / 2 + 4);
        scale.span = std::max(W - right - scale.left, 1);
        place = PlaceLegend(canvas, in, used, Marks(fits, used, sides), scale);
        {
            graphs::Font bold = kFont;
            bold.bold = true;
            canvas.SetFont(bold);
            const std::string title = "Weibull Graph";
            scale.titleLeft = PixelRound(W / 2.0 - canvas.TextWidth(title) / 2.0);
            scale.titleRight = scale.titleLeft + canvas.TextWidth(title);
            canvas.Text(scale.titleLeft, 8, title);
            canvas.SetFont(kFont);
        }
        DrawAxes(canvas, scale, decades, probability, TimeTitle(in, used));
    }

    const Frame frame = InsideOf(scale);
    for (int c = 1; c <= used; ++c) {
        const LifeFit& fit = fits[static_cast<size_t>(c)];
        if (!fit.analysable) continue;
        canvas.SetPenColor(graphs::SeriesColors[static_cast<size_t>(c) % 20]);
        // A failure outside the probability scale (below 0.1 % or above 99.9 %) is not drawn.
        canvas.SetBrushColor(graphs::colors::White);
        for (size_t k = 0; k < fit.times.size(); ++k) {
            const int x = scale.X(fit.times[k]), y = scale.Y(fit.positions[k]);
            if (frame.Holds(x, y)) canvas.Ellipse(x - 2, y - 2, x + 3, y + 3);
        }

        auto drawCurve = [&](double p) {
            const std::vector<CurvePoint> curve = BoundCurve(fit, p);
            for (size_t k = 1; k < curve.size(); ++k)
                ClippedLine(canvas, frame, scale.X(curve[k - 1].time), scale.Y(curve[k - 1].F),
                            scale.X(curve[k].time), scale.Y(curve[k].F));
        };
        if (sides.lower) drawCurve(sides.pLower);
        if (sides.upper) drawCurve(sides.pUpper);

        const double t01 = FittedTime(fit, 0.01), t99 = FittedTime(fit, 0.99);
        ClippedLine(canvas, frame, scale.X(t99), scale.Y(0.99), scale.X(t01), scale.Y(0.01));
        canvas.SetPenColor(graphs::colors::Black);
    }
    DrawLegend(canvas, in, fits, used, place);
    canvas.SetPen({});
    canvas.SetBrush({});
    canvas.SetFont(kFont);
    return scale;
}

graphs::Point WeibullReadoutPlace(const WeibullPlotScale& scale, int textWidth) {
    constexpr int kLeft = 40, kGap = 8, kEdge = 4;
    if (scale.titleRight <= scale.titleLeft || kLeft + textWidth + kGap <= scale.titleLeft)
        return {kLeft, kWeibullReadoutY};
    if (scale.titleRight + kGap + textWidth + kEdge <= scale.width)
        return {scale.width - kEdge - textWidth, kWeibullReadoutY};
    return {kEdge, kWeibullReadoutY};
}

std::string WeibullReadout(const WorkspaceSettings& settings, const WeibullPlotScale& scale, int mx,
                           int my) {
    double time = 0;
    if (scale.lnSpan != 0 && scale.span > 0)
        time = std::exp(scale.lnLow + (mx - scale.left) * scale.lnSpan / scale.span);
    double percent = 0;
    if (scale.rows > 0) {
        const double Yv = static_cast<double>(scale.bottom - my) / scale.rows * kYspan + kYmin;
        percent = 100.0 * (1.0 - 1.0 / std::exp(std::exp(Yv)));
    }
    return "X-axis " + FormatNumber(time, settings.decimals) + " Y-axis " +
           FormatNumber(percent, 1) + "     ";
}

} // namespace statrix
