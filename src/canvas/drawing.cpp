// Drawing conventions shared by every graph (see drawing.h).
#include "canvas/drawing.h"

#include "numeric/numbertext.h"
#include "numeric/tables.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace statrix::graphs {

// Turns the stored column results into what the graphs need: axis ranges, outlier classes,
// tolerance lines and label texts. It also paints the shared picture parts. The range functions
// read a column through Drawn, where missing results are 0, so an empty column gives the range
// 0..0, which is not drawable. The marks paint in whatever pen and brush the caller has set, while
// ClearPicture resets both and DrawNormalCurve changes the pen colour.
void ClearPicture(Canvas& canvas, int w, int h) {
    canvas.SetPen({});
    canvas.SetBrush({});
    canvas.Rectangle(0, 0, w, h);
}

// Drawn as four lines instead of a rectangle, so the brush plays no part and the centre pixel
// keeps what was there.
void OutlierMark(Canvas& canvas, int x, int y) {
    canvas.Line(x - 1, y - 1, x + 1, y - 1);
    canvas.Line(x - 1, y + 1, x + 1, y + 1);
    canvas.Line(x - 1, y - 1, x - 1, y + 1);
    canvas.Line(x + 1, y - 1, x + 1, y + 1);
}

void ExtremeMark(Canvas& canvas, int x, int y) {
    canvas.Line(x - 1, y, x + 1, y);
    canvas.Line(x, y - 1, x, y + 1);
}

void PointMark(Canvas& canvas, int x, int y) {
    const Point corners[] = {
        {x - 1, y + 1}, {x + 1, y + 1}, {x + 1, y - 1}, {x - 1, y - 1}, {x - 1, y + 1}};
    canvas.Polygon(corners);
}

ValueRange DataRange(const AnalysisState& analysis, int c) {
    const DrawnColumn st = Drawn(analysis, c);
    return {st.order.min, st.order.max};
}

ValueRange WhiskerExtendedRange(const AnalysisState& analysis, int c) {
    const DrawnColumn st = Drawn(analysis, c);
    const int n = SortedCount(analysis, c);
    if (n < 1) return {};
    // Sorted values are indexed from 1: x[1] is the smallest and x[n] the largest. With a lower
    // whisker at 4 and x[1] = 1 the range starts at 1.
    const double* x = analysis.SortedValues.Column(c);
    return {std::min(st.order.lowerWhisker, x[1]), std::max(st.order.upperWhisker, x[n])};
}

ValueRange CommonRange(const AnalysisState& analysis) {
    if (analysis.AxisRange.set == 0) return {};
    return {analysis.AxisRange.low, analysis.AxisRange.high};
}

// A value equal to the whisker is inside, and one equal to the extreme fence is still an outlier.
// With whisker 10 and extreme fence 4, 10 gives None, 4 Outlier and 3.9 Extreme.
OutlierClass LowerWhiskerClass(const OrderStatistics& st, double v) {
    if (!(v < st.lowerWhisker)) return OutlierClass::None;
    return v >= st.lowerExtremeFence ? OutlierClass::Outlier : OutlierClass::Extreme;
}

OutlierClass UpperWhiskerClass(const OrderStatistics& st, double v) {
    if (!(v > st.upperWhisker)) return OutlierClass::None;
    return v > st.upperExtremeFence ? OutlierClass::Extreme : OutlierClass::Outlier;
}

OutlierClass FenceClass(const OrderStatistics& st, double v) {
    // The extreme test must come first, because a value beyond the extreme fences also lies beyond
    // the ordinary ones.
    if (BeyondExtremeFences(st, v)) return OutlierClass::Extreme;
    if (BeyondFences(st, v)) return OutlierClass::Outlier;
    return OutlierClass::None;
}

std::vector<ToleranceLine> ToleranceLines(const GraphInput& in, int c) {
    // A line for each filled setting cell, at the tolerance the last recalculation read (0 for
    // a cell typed since).
    const ToleranceResults& t = in.analysis.ColumnStats[c].tolerances;
    // The row numbers address the result table cells, and the order here is the order in which the
    // lines are returned and drawn.
    const struct {
        int row;
        const std::optional<double>& value;
        Color color;
        const char* label;
    } rows[] = {{1, t.nominal, colors::Green, "Nominal"},
                {2, t.upper, colors::Red, "USL"},
                {3, t.lower, colors::Red, "LSL"}};
    std::vector<ToleranceLine> out;
    for (const auto& r : rows)
        if (!in.tables.ResultTable.Cell(c, r.row).empty())
            out.push_back({r.value.value_or(0), r.color, r.label});
    return out;
}

double NormalCurveHeight(int k) {
    if (k < 1 || k > kNormalCurvePoints) return 0;
    return NormalTailTable()[1][static_cast<size_t>(k)];
}

void DrawNormalCurve(Canvas& canvas, double m, double s, const NormalCurveGeometry& g) {
    // Written as negated comparisons so that a NaN spread or range also returns, before any
    // division and with the pen untouched.
    if (!(s > 0) || !(g.hi - g.lo > 0) || g.span <= 0) return;
    // Pixel width of 0.1 standard deviation.
    const double step = s * 8 / (g.hi - g.lo) * g.span / 80;
    // Pixel of m - 4 s, the start of the curve, relative to the axis origin.
    const int off = PixelRound((g.lo - (m - 4 * s)) * (step * -80) / (s * 8));
    const int x0 = off + g.origin;
    double d[42];
    for (int k = 1; k <= 41; ++k) d[k] = NormalCurveHeight(k);
    const int right = g.plotLeft + g.plotWidth;
    const int w = PixelRound(step);
    canvas.SetPenColor(colors::Red);
    // Left half, rising from m - 4 s to the mean. Each start is rounded from the exact position,
    // so rounding errors do not add up along the curve.
    for (int k = 1; k <= 40; ++k) {
        const int xs = PixelRound(x0 + (k - 1) * step);
        if (xs > g.plotLeft && xs < right)
            canvas.Line(xs, g.base - PixelRound(d[k] * g.vScale), xs + w,
                        g.base - PixelRound(d[k + 1] * g.vScale));
    }
    // Right half, reading the same heights backwards: k = 1 starts at the mean and falls from
    // d[41] to d[40], k = 40 ends at d[1].
    for (int k = 1; k <= 40; ++k) {
        const int xs = PixelRound(x0 + (k + 39) * step);
        if (xs > g.plotLeft && xs < right)
            canvas.Line(xs, g.base - PixelRound(d[42 - k] * g.vScale), xs + w,
                        g.base - PixelRound(d[41 - k] * g.vScale));
    }
    canvas.SetPenColor(colors::Black);
}

std::string ValueText(const WorkspaceSettings& settings, double v) {
    return FormatNumber(v, settings.decimals);
}

std::string FixedPrecisionText(double v, int precision, int digits) {
    if (!std::isfinite(v)) return {};
    precision = std::clamp(precision, 1, 17);
    digits = std::clamp(digits, 0, 17);
    // Scientific text with `precision` significant digits; std::to_chars ignores the locale.
    char buf[64];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, precision - 1);
    std::string sci(buf, res.ptr);
    const double mag = std::fabs(v);
    // Counts the digits before the point: 1234.5 has 4, so precision 3 returns 1.23E+03.
    if (mag >= 1 && static_cast<int>(std::floor(std::log10(mag))) + 1 > precision) {
        for (char& ch : sci)
            if (ch == 'e') ch = 'E';
        return sci;
    }
    double rounded = v;
    // Reading the text back yields the value rounded to the significant digits: 12.3456 with
    // precision 4 becomes 12.35 before the decimals are applied.
    std::from_chars(sci.data(), sci.data() + sci.size(), rounded);
    return FormatNumber(rounded, digits);
}

std::string ColumnTitle(const DataTable& data, int c) {
    // The name is only viewed here; the return copies it, so the title does not depend on the
    // table afterwards.
    const std::string_view name = data.InputTable.Cell(c, 1);
    return name.empty() ? ColumnLetters(c) : std::string(name);
}

} // namespace statrix::graphs
