// The graph strip: histogram with normal curve and box plot, boxplot, time series with red gap
// lines, and correlation, one per visible result table column.
#include "graphs/graphstrip.h"

#include "canvas/axis.h"
#include "canvas/drawing.h"
#include "graphs/doeeffects.h"
#include "graphs/histogram.h"
#include "workspace/modes.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace statrix::graphs {

namespace {

struct Slot {
    int left = 0;  // left pixel of the frame
    int width = 0; // W, the result column width
    int column = 0;
    // The value axis gets its tick texts. With "Same Axis" every boxplot and time series stands
    // on one scale, labelled in the first slot with a graph only (as small multiples share an
    // axis); the others carry its tick marks.
    bool labelled = true;
};

bool Qualifies(const GraphInput& in, int c) {
    if (c < 1 || c > MaxAnalysisColumns || c > in.analysis.AnalysisExtent.columns) return false;
    const DrawnColumn st = Drawn(in.analysis, c);
    return st.sd != 0 && st.n > 2;
}

// The canvas of one slot: coordinates from the slot's frame at (0, 0). Its width is the room for
// texts, which the axes keep their tick texts within: inside the frame and 2 pixels off it, so a
// text never runs into the neighbouring slot or onto the frame line.
class SlotCanvas : public Canvas {
public:
    SlotCanvas(Canvas& target, int left, int width) : t_(target), dx_(left), w_(width) {
        SetFont(target.CurrentFont());
    }
    int Width() const override { return w_ - 2; }
    int Height() const override { return t_.Height() > 0 ? t_.Height() : StripHeight; }
    void Line(int x1, int y1, int x2, int y2) override { Sync().Line(x1 + dx_, y1, x2 + dx_, y2); }
    void Rectangle(int x1, int y1, int x2, int y2) override {
        Sync().Rectangle(x1 + dx_, y1, x2 + dx_, y2);
    }
    void Polygon(std::span<const Point> points) override {
        std::vector<Point> moved(points.begin(), points.end());
        for (Point& p : moved) p.x += dx_;
        Sync().Polygon(moved);
    }
    void Ellipse(int x1, int y1, int x2, int y2) override {
        Sync().Ellipse(x1 + dx_, y1, x2 + dx_, y2);
    }
    void Text(int x, int y, std::string_view s) override {
        Sync().Text(std::max(x, 2) + dx_, y, s);
    }
    void RotatedText(int x, int y, std::string_view s) override {
        Sync().RotatedText(x + dx_, y, s);
    }
    int TextWidth(std::string_view s) override { return Sync().TextWidth(s); }
    int TextHeight(std::string_view s) override { return Sync().TextHeight(s); }

private:
    Canvas& Sync() {
        if (!(t_.CurrentPen() == CurrentPen())) t_.SetPen(CurrentPen());
        if (!(t_.CurrentBrush() == CurrentBrush())) t_.SetBrush(CurrentBrush());
        if (!(t_.CurrentFont() == CurrentFont())) t_.SetFont(CurrentFont());
        return t_;
    }
    Canvas& t_;
    int dx_, w_;
};

// The strip's compact axes: a few ticks in a small font, no titles. Within a slot of width W
// (frame columns 0 and W + 1) the plot spans left..right and top..bottom.
const Font kStripFont{"Arial", 7, colors::Black, false};
constexpr int kStripTop = 6;     // half a tick text above the highest tick
constexpr int kStripBottom = 93; // the same below the lowest one, without an axis below
constexpr int kNarrowPlot = 24;  // a left axis leaving less than this is left out
constexpr int kAxisRight = 3;    // free pixels right of the plot

struct SlotPlot {
    int left = 1, right = 1, top = kStripTop, bottom = kStripBottom;
    AxisScale x, y;
    bool leftAxis = false, bottomAxis = false;
    bool yTexts = true; // the left axis's tick texts, not only its marks
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    int X(double v) const { return AxisPixelX(x, v, left, Width()); }
    int Y(double v) const { return AxisPixelY(y, v, bottom, Height()); }
};

// Room for the bottom axis: its ticks and one line of tick texts above the frame's last row.
int BottomRoom(Canvas& canvas) {
    return BottomAxisHeight(canvas, false) + 2;
}

// A plot with a value axis at the left (when it leaves room) and, with `x`, an axis below; the
// axes run exactly over the ranges, their ticks at the nice steps inside.
SlotPlot LayoutSlot(Canvas& canvas, int W, const ValueRange& y, bool yWhole,
                    const std::optional<ValueRange>& x, bool xWhole, bool labelled = true) {
    SlotPlot p;
    if (x) p.bottom = StripHeight - 1 - BottomRoom(canvas);
    p.y = InsideAxis(y.lo, y.hi, 3, yWhole);
    p.yTexts = labelled;
    const int room = labelled ? LeftAxisWidth(canvas, p.y, false) + 2 : kTickLength + 3;
    p.right = W - kAxisRight;
    p.leftAxis = W - kAxisRight - room >= kNarrowPlot;
    p.left = p.leftAxis ? room : 3;
    if (x) {
        const int target = std::clamp(p.Width() / 36, 2, 4);
        p.x = InsideAxis(x->lo, x->hi, target, xWhole);
        p.bottomAxis = true;
    }
    return p;
}

void DrawSlotAxes(Canvas& canvas, const SlotPlot& p) {
    if (p.leftAxis && p.yTexts) DrawLeftAxis(canvas, p.y, p.left, p.bottom, p.Height(), "");
    if (p.leftAxis && !p.yTexts) DrawLeftAxisTicks(canvas, p.y, p.left, p.bottom, p.Height());
    if (p.bottomAxis) DrawBottomAxis(canvas, p.x, p.left, p.Width(), p.bottom, "");
}

void DrawHistogram(const GraphInput& in, const Slot& s, Canvas& canvas) {
    const DrawnColumn st = Drawn(in.analysis, s.column);
    const int n = SortedCount(in.analysis, s.column);
    const ValueRange r = WhiskerExtendedRange(in.analysis, s.column);
    if (!r.Drawable()) return;
    const int k = HistogramBinCount(n, true);
    const std::vector<int> counts =
        HistogramCounts(in.analysis.SortedValues.Column(s.column), n, r.lo, r.hi, k);
    const int cmax = *std::max_element(counts.begin(), counts.end());
    if (cmax <= 0) return;
    // As the big histogram: bins centred on lo .. hi, the value axis taking in the outer bin
    // edges and the typed tolerances; counts on the left where the slot has room for them.
    const double b = (r.hi - r.lo) / (k - 1);
    double lo = r.lo - b / 2, hi = r.hi + b / 2;
    const std::vector<ToleranceLine> tolerances = ToleranceLines(in, s.column);
    for (const ToleranceLine& t : tolerances) {
        lo = std::min(lo, t.value);
        hi = std::max(hi, t.value);
    }
    SlotPlot p = LayoutSlot(canvas, s.width, {0, static_cast<double>(std::max(cmax, 2))}, true,
                            ValueRange{lo, hi}, false);
    const int axisRow = p.bottom;
    const int J = axisRow - 5; // the box plot strip between the bars and the value axis
    p.bottom = axisRow - 10;
    p.top = kStripTop;
    auto px = [&](double v) { return p.X(v); };

    canvas.SetBrushColor(colors::Blue);
    for (int j = 0; j < k; ++j) {
        if (counts[j] == 0) continue;
        const double centre = r.lo + j * b;
        canvas.Rectangle(px(centre - b / 2), p.bottom, px(centre + b / 2), p.Y(counts[j]));
    }
    canvas.SetBrushColor(colors::White);
    const int x0 = px(r.lo);
    DrawNormalCurve(canvas, st.mean, st.sd,
                    {r.lo, r.hi, x0, px(r.hi) - x0, p.bottom,
                     n * b / st.sd * p.Height() / (p.y.hi - p.y.lo), p.left, p.Width()});

    for (const ToleranceLine& t : tolerances) {
        canvas.SetPenColor(t.color);
        canvas.Line(px(t.value), 1, px(t.value), axisRow - 1);
        canvas.SetPenColor(colors::Black);
    }

    canvas.SetBrushColor(colors::Silver);
    canvas.Rectangle(px(st.order.q1), J + 4, px(st.order.q3), J - 3);
    canvas.SetBrushColor(colors::White);
    const int med = px(st.order.median);
    canvas.Line(med, J + 3, med, J - 3);
    const int lw = px(st.order.lowerWhisker), uw = px(st.order.upperWhisker);
    canvas.Line(lw, J, px(st.order.q1), J);
    canvas.Line(lw, J + 2, lw, J - 2);
    canvas.Line(px(st.order.q3), J, uw, J);
    canvas.Line(uw, J + 2, uw, J - 2);
    ForEachWhiskerOutlier(in.analysis, s.column, [&](double v, OutlierClass cls) {
        if (cls == OutlierClass::Extreme)
            ExtremeMark(canvas, px(v), J);
        else
            OutlierMark(canvas, px(v), J);
    });

    if (p.leftAxis) DrawLeftAxis(canvas, p.y, p.left, p.bottom, p.Height(), "");
    DrawBottomAxis(canvas, p.x, p.left, p.Width(), axisRow, "");
}

ValueRange BoxRange(const GraphInput& in, int c) {
    return in.settings.sameAxis ? CommonRange(in.analysis) : DataRange(in.analysis, c);
}

// Tolerance lines strictly inside the value axis, across the plot.
void DrawSlotTolerances(const GraphInput& in, int c, const SlotPlot& p, Canvas& canvas) {
    ForEachToleranceLine(
        canvas, in, c, {p.y.lo, p.y.hi}, [&](double v) { return p.Y(v); },
        [&](int y) { canvas.Line(p.left + 1, y, p.right, y); });
}

void DrawBoxplot(const GraphInput& in, const Slot& s, Canvas& canvas) {
    const DrawnColumn st = Drawn(in.analysis, s.column);
    const ValueRange r = BoxRange(in, s.column);
    if (!r.Drawable()) return;
    const SlotPlot p = LayoutSlot(canvas, s.width, r, false, std::nullopt, false, s.labelled);
    auto py = [&](double v) { return p.Y(v); };
    DrawSlotTolerances(in, s.column, p, canvas);

    // A box 7 pixels wide in the middle of the plot.
    const int cx = p.left + p.Width() / 2;
    canvas.SetBrushColor(colors::Silver);
    canvas.Rectangle(cx - 3, py(st.order.q1), cx + 4, py(st.order.q3));
    canvas.SetBrushColor(colors::White);
    const int med = py(st.order.median);
    canvas.Line(cx - 3, med, cx + 3, med);
    const int lw = py(st.order.lowerWhisker), uw = py(st.order.upperWhisker);
    canvas.Line(cx, lw, cx, py(st.order.q1));
    canvas.Line(cx - 2, lw, cx + 2, lw);
    canvas.Line(cx, py(st.order.q3), cx, uw);
    canvas.Line(cx - 2, uw, cx + 2, uw);

    ForEachWhiskerOutlier(in.analysis, s.column, [&](double v, OutlierClass k) {
        if (k == OutlierClass::Extreme)
            ExtremeMark(canvas, cx, py(v));
        else
            OutlierMark(canvas, cx, py(v));
    });
    DrawSlotAxes(canvas, p);
}

void DrawTimeSerie(const GraphInput& in, const Slot& s, Canvas& canvas) {
    const DrawnColumn st = Drawn(in.analysis, s.column);
    const ValueRange r = BoxRange(in, s.column);
    const int g = std::min(st.lastRow, in.analysis.CellValues.Rows() - 2);
    if (!r.Drawable() || g < 2) return;
    // Data rows 1 .. g - 1 (input rows 2 .. g) across.
    const SlotPlot p =
        LayoutSlot(canvas, s.width, r, false,
                   ValueRange{1, static_cast<double>(std::max(g - 1, 2))}, true, s.labelled);
    DrawSlotTolerances(in, s.column, p, canvas);
    const double* v = in.analysis.CellValues.Column(s.column);
    const std::uint8_t* valid = in.analysis.CellValid.Column(s.column);
    auto point = [&](int row) { return Point{p.X(row - 1), p.Y(v[row])}; };
    // Walk the pairs (row, row + 1), keeping the last point drawn to: black lines between
    // neighbouring values, red lines across empty rows.
    bool haveP = false;
    Point last;
    bool hereValid = valid[2] != 0;
    Point here = hereValid ? point(2) : Point{};
    for (int row = 2; row <= g; ++row) {
        const bool nextValid = row + 1 <= g && valid[row + 1] != 0;
        const Point next = nextValid ? point(row + 1) : Point{};
        if (hereValid && nextValid) {
            canvas.Line(here.x, here.y, next.x, next.y);
            last = next;
            haveP = true;
        } else if (!hereValid && nextValid && haveP) {
            canvas.SetPenColor(colors::Red);
            canvas.Line(last.x, last.y, next.x, next.y);
            canvas.SetPenColor(colors::Black);
            last = next;
        } else if (hereValid && !nextValid && !haveP) {
            last = here;
            haveP = true;
        }
        hereValid = nextValid;
        here = next;
    }
    DrawSlotAxes(canvas, p);
}

void DrawCorrelation(const GraphInput& in, const Slot& s, Canvas& canvas) {
    const int c = s.column;
    const DrawnColumn st = Drawn(in.analysis, c);
    if (in.tables.ResultTable.Cell(c, 0).empty()) return;
    const int rc = in.analysis.ColumnStats[c].comparison.compareWith.value_or(0);
    if (rc < 1 || rc > MaxAnalysisColumns || Drawn(in.analysis, rc).sd == 0) return;
    const int g = std::min(st.lastRow, in.analysis.CellValues.Rows() - 1);
    if (g <= 1) return;
    const ValueRange rx = DataRange(in.analysis, c), ry = DataRange(in.analysis, rc);
    if (!rx.Drawable() || !ry.Drawable()) return;
    // The column's own values across, the compared column's upwards.
    const SlotPlot p = LayoutSlot(canvas, s.width, ry, false, rx, false);
    const double* vc = in.analysis.CellValues.Column(c);
    const double* vr = in.analysis.CellValues.Column(rc);
    const std::uint8_t* okc = in.analysis.CellValid.Column(c);
    const std::uint8_t* okr = in.analysis.CellValid.Column(rc);
    canvas.SetBrushColor(colors::White);
    for (int j = 2; j <= g; ++j) {
        if (!okc[j] || !okr[j]) continue;
        PointMark(canvas, p.X(vc[j]), p.Y(vr[j]));
    }
    DrawSlotAxes(canvas, p);
}

} // namespace

StripLayout StripLayoutFor(const TextGrid& resultTable, int firstColumn, int visibleWidth,
                           int hiddenLeft) {
    StripLayout layout;
    layout.firstColumn = std::max(firstColumn, 1);
    layout.hiddenLeft = std::max(hiddenLeft, 0);
    int x = -layout.hiddenLeft;
    // x starts left of the strip by the hidden pixels. Three columns of width 50 start at 0, 51
    // and 102, so a visible width of 100 takes two of them and 103 takes all three.
    for (int c = layout.firstColumn; c < resultTable.ColCount() && x < visibleWidth; ++c) {
        const int w = std::max(resultTable.ColWidth(c), 0);
        // Zero-width columns are kept too, because slot i must stay column firstColumn + i.
        layout.widths.push_back(w);
        x += w + 1;
    }
    return layout;
}

std::vector<int> StripSlotLefts(const StripLayout& layout) {
    std::vector<int> lefts;
    int x = -std::max(layout.hiddenLeft, 0);
    for (int w : layout.widths) {
        lefts.push_back(x);
        x += std::max(w, 0) + 1;
    }
    return lefts;
}

int StripPictureWidth(const StripLayout& layout) {
    // An empty layout has no last slot, and back() on an empty vector is undefined.
    if (layout.widths.empty()) return 1;
    return std::max(1, StripSlotLefts(layout).back() + std::max(layout.widths.back(), 0) + 2);
}

// Frames are w + 2 wide but start w + 1 apart, so neighbours share one pixel column. With widths
// 50 and 60 the slots start at 0 and 51; pixel 51 lies in both, and the first match returns the
// left one.
int StripColumnAt(const StripLayout& layout, int x) {
    if (x < 0) return 0; // left of the picture: the scrolled-out part of the first slot
    const std::vector<int> lefts = StripSlotLefts(layout);
    for (size_t i = 0; i < lefts.size(); ++i)
        if (x >= lefts[i] && x < lefts[i] + std::max(layout.widths[i], 0) + 2)
            return layout.firstColumn + static_cast<int>(i);
    return 0;
}

// The DOE effects graph: every frame first, since its lines reach back into the slot before.
void DrawDoeStrip(const GraphInput& in, const StripLayout& layout, Canvas& canvas,
                  std::span<const char> aliased) {
    const std::vector<int> lefts = StripSlotLefts(layout);
    std::vector<DoeSlot> slots;
    for (size_t i = 0; i < lefts.size(); ++i) {
        const DoeSlot s{lefts[i], std::max(layout.widths[i], 0),
                        layout.firstColumn + static_cast<int>(i)};
        canvas.SetPen({});
        canvas.SetBrush({});
        canvas.Rectangle(s.left, 0, s.left + s.width + 2, StripHeight);
        slots.push_back(s);
    }
    DoeEffectsGeometry g;
    g.levelLabelTop = 85;
    g.aliased = aliased;
    g.firstPreviousWidth = layout.firstColumn > 1
                               ? std::max(in.tables.ResultTable.ColWidth(layout.firstColumn - 1), 0)
                               : 0;
    DrawDoeEffects(in, slots, g, canvas);
    canvas.SetPen({});
    canvas.SetBrush({});
}

void DrawGraphStrip(const GraphInput& in, const StripLayout& layout, Canvas& canvas,
                    std::span<const char> aliased) {
    if (!in.settings.showGraph) return;
    const int kind = in.settings.graphKind;
    if (kind == StripDoe) {
        DrawDoeStrip(in, layout, canvas, aliased);
        return;
    }
    const std::vector<int> lefts = StripSlotLefts(layout);
    const bool shared = in.settings.sameAxis && StripOffersSameAxis(kind);
    bool labelled = false;
    for (size_t i = 0; i < lefts.size(); ++i) {
        Slot s{lefts[i], std::max(layout.widths[i], 0), layout.firstColumn + static_cast<int>(i)};
        canvas.SetPen({});
        canvas.SetBrush({});
        canvas.Rectangle(s.left, 0, s.left + s.width + 2, StripHeight);
        if (!Qualifies(in, s.column)) continue;
        // A slot scrolled out in part on the left would hide the texts: the next one takes them.
        s.labelled = !shared || (!labelled && s.left >= 0);
        labelled = labelled || s.labelled;
        SlotCanvas slot(canvas, s.left, s.width + 2);
        slot.SetFont(kStripFont);
        switch (kind) {
        case StripHistogram:
            DrawHistogram(in, s, slot);
            break;
        case StripBoxplot:
            DrawBoxplot(in, s, slot);
            break;
        case StripTimeSerie:
            DrawTimeSerie(in, s, slot);
            break;
        case StripCorrelation:
            DrawCorrelation(in, s, slot);
            break;
        default:
            break;
        }
        canvas.SetPen({});
        canvas.SetBrush({});
        canvas.SetFont({});
    }
}

// The kinds listed here must match those in the condition for labels.visible in StripLabels.
bool StripOffersSameAxis(int kind) {
    return kind == StripBoxplot || kind == StripTimeSerie;
}

StripRangeLabels StripLabels(const GraphInput& in) {
    StripRangeLabels labels;
    const int kind = in.settings.graphKind;
    // The DOE effects graph shows its own range ("Same Axis" is hidden for it).
    const bool doe = kind == StripDoe && Modes(in.settings.mode).offersDoeGraph;
    labels.visible =
        in.settings.showGraph &&
        (doe || (in.settings.sameAxis && (kind == StripBoxplot || kind == StripTimeSerie)));
    labels.scale = labels.visible && doe;
    const ValueRange r = doe ? DoeEffectsRange(in) : CommonRange(in.analysis);
    if (labels.visible && r.Drawable()) {
        const int n = in.settings.decimals;
        labels.high = FixedPrecisionText(r.hi, 9 - n, n);
        labels.low = FixedPrecisionText(r.lo, 9 - n, n);
    }
    return labels;
}

} // namespace statrix::graphs
