// The graph strip: histogram with normal curve and box plot, boxplot, time series with red gap
// lines, and correlation, one per visible result table column.
#include "graphs/graphstrip.h"

#include "canvas/drawing.h"
#include "graphs/doeeffects.h"
#include "graphs/histogram.h"
#include "workspace/modes.h"

#include <algorithm>

namespace statrix::graphs {

namespace {

struct Slot {
    int left = 0;  // left pixel of the frame
    int width = 0; // W, the result column width
    int column = 0;
    int B() const { return left + 2; } // left of the inner drawing area
};

bool Qualifies(const GraphInput& in, int c) {
    if (c < 1 || c > MaxAnalysisColumns || c > in.analysis.AnalysisExtent.columns) return false;
    const DrawnColumn st = Drawn(in.analysis, c);
    return st.sd != 0 && st.n > 2;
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
    const int W = s.width;
    const int bw = W / k;
    int x = s.left + (W - k * bw) / 2 + 1;
    canvas.SetBrushColor(colors::Blue);
    for (int j = 0; j < k; ++j, x += bw)
        if (counts[j] > 0)
            canvas.Rectangle(x, 90, x + bw, 90 - PixelRound(counts[j] * 80.0 / cmax));
    canvas.SetBrushColor(colors::White);

    DrawNormalCurve(canvas, st.mean, st.sd, {r.lo, r.hi, s.left, W, 89, 210.0, s.left, W});

    const int B = s.B();
    const int L = W - 3;
    auto px = [&](double v) { return B + AxisX(v, r.lo, r.hi, 0, L); };
    ForEachToleranceLine(canvas, in, s.column, r, px, [&](int x) { canvas.Line(x, 1, x, 98); });

    canvas.SetBrushColor(colors::Silver);
    canvas.Rectangle(px(st.order.q1), 98, px(st.order.q3), 91);
    canvas.SetBrushColor(colors::White);
    const int med = px(st.order.median);
    canvas.Line(med, 97, med, 91);
    const int lw = px(st.order.lowerWhisker), uw = px(st.order.upperWhisker);
    canvas.Line(lw, 94, px(st.order.q1), 94);
    canvas.Line(lw, 96, lw, 92);
    canvas.Line(px(st.order.q3), 94, uw, 94);
    canvas.Line(uw, 96, uw, 92);

    ForEachWhiskerOutlier(in.analysis, s.column, [&](double v, OutlierClass k) {
        if (k == OutlierClass::Extreme)
            ExtremeMark(canvas, px(v), 94);
        else
            OutlierMark(canvas, px(v), 94);
    });
}

ValueRange BoxRange(const GraphInput& in, int c) {
    return in.settings.sameAxis ? CommonRange(in.analysis) : DataRange(in.analysis, c);
}

void DrawBoxplot(const GraphInput& in, const Slot& s, Canvas& canvas) {
    const DrawnColumn st = Drawn(in.analysis, s.column);
    const ValueRange r = BoxRange(in, s.column);
    if (!r.Drawable()) return;
    const int B = s.B();
    auto py = [&](double v) { return AxisY(v, r.lo, r.hi, 96, 93); };
    ForEachToleranceLine(canvas, in, s.column, r, py,
                         [&](int y) { canvas.Line(B - 1, y, B + s.width, y); });

    canvas.SetBrushColor(colors::Silver);
    canvas.Rectangle(B + 51, py(st.order.q1), B + 58, py(st.order.q3));
    canvas.SetBrushColor(colors::White);
    const int med = py(st.order.median);
    canvas.Line(B + 51, med, B + 57, med);
    const int lw = py(st.order.lowerWhisker), uw = py(st.order.upperWhisker);
    canvas.Line(B + 54, lw, B + 54, py(st.order.q1));
    canvas.Line(B + 52, lw, B + 56, lw);
    canvas.Line(B + 54, py(st.order.q3), B + 54, uw);
    canvas.Line(B + 52, uw, B + 56, uw);

    ForEachWhiskerOutlier(in.analysis, s.column, [&](double v, OutlierClass k) {
        if (k == OutlierClass::Extreme)
            ExtremeMark(canvas, B + 54, py(v));
        else
            OutlierMark(canvas, B + 54, py(v));
    });
}

void DrawTimeSerie(const GraphInput& in, const Slot& s, Canvas& canvas) {
    const DrawnColumn st = Drawn(in.analysis, s.column);
    const ValueRange r = BoxRange(in, s.column);
    const int g = std::min(st.lastRow, in.analysis.CellValues.Rows() - 2);
    if (!r.Drawable() || g < 2) return;
    const double* v = in.analysis.CellValues.Column(s.column);
    const std::uint8_t* valid = in.analysis.CellValid.Column(s.column);
    const double span = s.width - 3;
    auto point = [&](int row) {
        return Point{s.left + PixelRound(span * (row - 1) / g + 2),
                     AxisY(v[row], r.lo, r.hi, 98, 96)};
    };
    // Walk the pairs (row, row + 1), keeping the last point drawn to: black lines between
    // neighbouring values, red lines across empty rows.
    bool haveP = false;
    Point p;
    bool hereValid = valid[2] != 0;
    Point here = hereValid ? point(2) : Point{};
    for (int row = 2; row <= g; ++row) {
        const bool nextValid = row + 1 <= g && valid[row + 1] != 0;
        const Point next = nextValid ? point(row + 1) : Point{};
        if (hereValid && nextValid) {
            canvas.Line(here.x, here.y, next.x, next.y);
            p = next;
            haveP = true;
        } else if (!hereValid && nextValid && haveP) {
            canvas.SetPenColor(colors::Red);
            canvas.Line(p.x, p.y, next.x, next.y);
            canvas.SetPenColor(colors::Black);
            p = next;
        } else if (hereValid && !nextValid && !haveP) {
            p = here;
            haveP = true;
        }
        hereValid = nextValid;
        here = next;
    }
    auto py = [&](double value) { return AxisY(value, r.lo, r.hi, 96, 93); };
    ForEachToleranceLine(canvas, in, s.column, r, py,
                         [&](int y) { canvas.Line(s.left + 1, y, s.left + s.width, y); });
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
    const double* vc = in.analysis.CellValues.Column(c);
    const double* vr = in.analysis.CellValues.Column(rc);
    const std::uint8_t* okc = in.analysis.CellValid.Column(c);
    const std::uint8_t* okr = in.analysis.CellValid.Column(rc);
    const double span = s.width - 3;
    canvas.SetBrushColor(colors::White);
    for (int j = 2; j <= g; ++j) {
        if (!okc[j] || !okr[j]) continue;
        PointMark(canvas, s.left + PixelRound(span * (vc[j] - rx.lo) / (rx.hi - rx.lo)) + 2,
                  AxisY(vr[j], ry.lo, ry.hi, 96, 94));
    }
}

} // namespace

StripLayout StripLayoutFor(const TextGrid& resultTable, int firstColumn, int visibleWidth,
                           int hiddenLeft) {
    StripLayout layout;
    layout.firstColumn = std::max(firstColumn, 1);
    layout.hiddenLeft = std::max(hiddenLeft, 0);
    int x = -layout.hiddenLeft;
    for (int c = layout.firstColumn; c < resultTable.ColCount() && x < visibleWidth; ++c) {
        const int w = std::max(resultTable.ColWidth(c), 0);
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
    if (layout.widths.empty()) return 1;
    return std::max(1, StripSlotLefts(layout).back() + std::max(layout.widths.back(), 0) + 2);
}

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
    for (size_t i = 0; i < lefts.size(); ++i) {
        const Slot s{lefts[i], std::max(layout.widths[i], 0),
                     layout.firstColumn + static_cast<int>(i)};
        canvas.SetPen({});
        canvas.SetBrush({});
        canvas.Rectangle(s.left, 0, s.left + s.width + 2, StripHeight);
        if (!Qualifies(in, s.column)) continue;
        switch (kind) {
        case StripHistogram:
            DrawHistogram(in, s, canvas);
            break;
        case StripBoxplot:
            DrawBoxplot(in, s, canvas);
            break;
        case StripTimeSerie:
            DrawTimeSerie(in, s, canvas);
            break;
        case StripCorrelation:
            DrawCorrelation(in, s, canvas);
            break;
        default:
            break;
        }
        canvas.SetPen({});
        canvas.SetBrush({});
    }
}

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
