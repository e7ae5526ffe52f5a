// Axis ticks, tick texts and axis drawing (see axis.h).
#include "canvas/axis.h"

#include "canvas/drawing.h"
#include "numeric/numbertext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace statrix::graphs {

namespace {

// The Weibull probability scale ln(-ln(1 - F)) of a percentage.
double WeibullPosition(double percent) {
    const double f = std::clamp(percent, 1e-9, 100 - 1e-9) / 100;
    return std::log(-std::log1p(-f));
}

double Position(const AxisScale& a, double v) {
    switch (a.kind) {
    case AxisKind::Log10:
        return std::log10(v);
    case AxisKind::Weibull:
        return WeibullPosition(v);
    case AxisKind::Linear:
        break;
    }
    return v;
}

// Decimals that show every multiple of a step 1, 2 or 5 times 10^e exactly: -e, at least 0.
int StepDecimals(double step) {
    return std::clamp(static_cast<int>(-std::floor(std::log10(step) + 1e-9)), 0, 15);
}

} // namespace

double AxisScale::Fraction(double v) const {
    const double p0 = Position(*this, lo), p1 = Position(*this, hi);
    if (!(p1 > p0)) return 0;
    return (Position(*this, v) - p0) / (p1 - p0);
}

namespace {

// Ticks at the multiples of a step (on a linear axis, or on a log axis that keeps nice-number
// ticks over less than a decade), as against decades and percentages.
bool SteppedTicks(const AxisScale& a) {
    return a.kind != AxisKind::Weibull && a.step > 0;
}

// The fixed tick text: decades and percentages the shortest exact text (0.001, 1000, 99.9),
// stepped ticks with the step's decimals.
std::string FixedTickText(const AxisScale& a, double v) {
    if (!SteppedTicks(a)) return GeneralNumberText(v);
    return FormatNumber(v, a.decimals);
}

int DecimalExponent(double v) {
    return static_cast<int>(std::floor(std::log10(std::fabs(v)) + 1e-9));
}

// The exponent tick text ("5.8e+12", "4.2e-09"): as many mantissa digits as tell the multiples
// of a linear axis's step apart, one digit for a decade.
std::string ExponentTickText(const AxisScale& a, double v) {
    if (v == 0) return "0";
    const int digits =
        SteppedTicks(a) ? std::clamp(DecimalExponent(v) - DecimalExponent(a.step), 0, 16) : 0;
    char text[40];
    const auto end =
        std::to_chars(text, text + sizeof text, v, std::chars_format::scientific, digits).ptr;
    return std::string(text, end);
}

// One form for all ticks of an axis: the exponent form when the longest fixed text runs over 8
// characters (0.0000000042) or stepped values reach a million (their trailing zeros hide the
// step), and the exponent texts are not longer than the fixed ones. Decades keep their fixed
// texts up to 8 digits, percentages always.
bool UsesExponentTexts(const AxisScale& a) {
    if (a.kind == AxisKind::Weibull) return false;
    size_t fixed = 0, exponent = 0;
    double largest = 0;
    for (double t : a.ticks) {
        fixed = std::max(fixed, FixedTickText(a, t).size());
        exponent = std::max(exponent, ExponentTickText(a, t).size());
        largest = std::max(largest, std::fabs(t));
    }
    return ((SteppedTicks(a) && largest >= 1e6) || fixed > 8) && exponent <= fixed;
}

} // namespace

std::string AxisScale::TickText(double v) const {
    return UsesExponentTexts(*this) ? ExponentTickText(*this, v) : FixedTickText(*this, v);
}

double NiceNumber(double x, bool round) {
    const double power = std::pow(10.0, std::floor(std::log10(x)));
    const double f = x / power;
    double nice;
    if (round)
        nice = f < 1.5 ? 1 : f < 3 ? 2 : f < 7 ? 5 : 10;
    else
        nice = f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10;
    return nice * power;
}

AxisScale LinearAxis(double lo, double hi, int target, bool loose) {
    AxisScale a;
    if (!std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(hi - lo)) lo = 0, hi = 1;
    if (lo > hi) std::swap(lo, hi);
    if (hi == lo) {
        const double d = lo == 0 ? 1 : std::abs(lo) / 10;
        lo -= d;
        hi += d;
    }
    target = std::max(target, 2);
    double step = 0;
    if (!loose) {
        // Heckbert's labelling: the range rounded up to a nice number, the step a nice number
        // near a (target - 1)th of it.
        step = NiceNumber(NiceNumber(hi - lo, false) / (target - 1), true);
    } else {
        // Loose ends move out to ticks, which can waste much of the axis when the step is too
        // coarse (-10..110 on 50s gives -50..150). Among the 1, 2, 5 steps from a tenth to four
        // times Heckbert's, the one with the best weighted simplicity, coverage and density
        // wins, as scored by J. Talbot, S. Lin, P. Hanrahan, "An extension of Wilkinson's
        // algorithm for positioning tick labels on axes", IEEE TVCG 16 (2010) 1036-1043, with
        // their weights 0.25, 0.2, 0.5 and the nice numbers Q = (1, 5, 2).
        const double heckbert = NiceNumber(NiceNumber(hi - lo, false) / (target - 1), true);
        double best = -std::numeric_limits<double>::infinity();
        for (double s = NiceNumber(heckbert / 10, false); s <= heckbert * 4 * (1 + 1e-9);
             s = NiceNumber(s * 1.5, false)) {
            const double first = std::floor(lo / s + 1e-6), last = std::ceil(hi / s - 1e-6);
            if (last - first < 1) continue;
            const double axisLo = first * s, axisHi = last * s;
            const double lead = s / std::pow(10.0, std::floor(std::log10(s) + 1e-9));
            const double q = lead < 1.5 ? 0 : lead < 3.5 ? 2 : 1; // position of 1, 5, 2 in Q
            const double simplicity = -q / 5 + (first <= 0 && last >= 0 ? 1 : 0);
            const double margin = 0.1 * (hi - lo);
            const double coverage =
                1 - 0.5 * ((hi - axisHi) * (hi - axisHi) + (lo - axisLo) * (lo - axisLo)) /
                        (margin * margin);
            const double density =
                2 - std::max((last - first) / (target - 1), (target - 1) / (last - first));
            const double score = 0.25 * simplicity + 0.2 * coverage + 0.5 * density;
            if (score > best + 1e-12) best = score, step = s;
        }
        if (step == 0) step = heckbert;
    }
    a.step = step;
    a.decimals = StepDecimals(step);
    // Multiples are formed as k * step and then rounded to the text's decimals, so 3 * 0.1
    // ticks at 0.3 and not at 0.30000000000000004. A margin of a millionth of a step keeps a
    // tick that rounding put just beyond an end.
    const double eps = step * 1e-6;
    const double first = loose ? std::floor(lo / step + 1e-6) : std::ceil(lo / step - 1e-6);
    const double last = loose ? std::ceil(hi / step - 1e-6) : std::floor(hi / step + 1e-6);
    // The rounding takes the step's own decimals, beyond the 15 a fixed text shows, so the ticks
    // of 1e-20 data stay multiples of their step.
    const double scale =
        std::pow(10.0, std::clamp(static_cast<int>(-std::floor(std::log10(step) + 1e-9)), 0, 300));
    for (double k = first; k <= last && a.ticks.size() < 100; ++k) {
        double v = std::round(k * step * scale) / scale;
        if (v == 0) v = 0; // no -0
        if (!loose && (v < lo - eps || v > hi + eps)) continue;
        a.ticks.push_back(v);
    }
    a.lo = loose && !a.ticks.empty() ? std::min(lo, a.ticks.front()) : lo;
    a.hi = loose && !a.ticks.empty() ? std::max(hi, a.ticks.back()) : hi;
    return a;
}

AxisScale LogAxis(double lo, double hi) {
    AxisScale a;
    a.kind = AxisKind::Log10;
    if (!(lo > 0) || !(hi > 0) || !std::isfinite(lo) || !std::isfinite(hi)) lo = 1, hi = 10;
    if (lo > hi) std::swap(lo, hi);
    int e0 = static_cast<int>(std::floor(std::log10(lo) + 1e-12));
    int e1 = static_cast<int>(std::ceil(std::log10(hi) - 1e-12));
    if (e1 <= e0) e1 = e0 + 1;
    for (int e = e0; e <= e1; ++e) a.ticks.push_back(std::pow(10.0, e));
    a.lo = a.ticks.front();
    a.hi = a.ticks.back();
    return a;
}

const std::vector<double>& ProbabilityPercentages() {
    static const std::vector<double> kPercentages{0.1, 1,  5,  10, 20, 30, 40,  50,
                                                  60,  70, 80, 90, 95, 99, 99.9};
    return kPercentages;
}

AxisScale WeibullAxis(double loPercent, double hiPercent) {
    AxisScale a;
    a.kind = AxisKind::Weibull;
    if (!(loPercent < hiPercent)) loPercent = 0.1, hiPercent = 99.9;
    a.lo = std::clamp(loPercent, 0.1, 99.9);
    a.hi = std::clamp(hiPercent, 0.1, 99.9);
    if (!(a.lo < a.hi)) a.lo = 0.1, a.hi = 99.9;
    for (double p : ProbabilityPercentages())
        if (p >= a.lo && p <= a.hi) a.ticks.push_back(p);
    return a;
}

int AxisPixelX(const AxisScale& a, double v, int origin, int span) {
    return origin + PixelRound(a.Fraction(v) * span);
}

int AxisPixelY(const AxisScale& a, double v, int origin, int span) {
    return origin - PixelRound(a.Fraction(v) * span);
}

void DrawBottomAxis(Canvas& canvas, const AxisScale& a, int x0, int span, int y,
                    std::string_view title) {
    const Pen pen = canvas.CurrentPen();
    const Brush brush = canvas.CurrentBrush();
    canvas.SetPenColor(canvas.CurrentFont().color);
    canvas.SetBrushClear();
    canvas.Line(x0, y, x0 + span, y);
    const int textTop = y + kTickLength + kTickGap;
    int rightOfLast = std::numeric_limits<int>::min();
    for (double t : a.ticks) {
        const int x = AxisPixelX(a, t, x0, span);
        canvas.Line(x, y, x, y + kTickLength);
        const std::string text = a.TickText(t);
        const int w = canvas.TextWidth(text);
        // Centred on its tick, but kept inside the canvas.
        int left = x - w / 2;
        if (canvas.Width() > w) left = std::clamp(left, 0, canvas.Width() - w);
        if (left < rightOfLast + 4) continue;
        canvas.Text(left, textTop, text);
        rightOfLast = left + w;
    }
    if (!title.empty()) {
        const int h = canvas.TextHeight("0");
        const int w = canvas.TextWidth(title);
        canvas.Text(x0 + span / 2 - w / 2, textTop + h + kTitleGap, title);
    }
    canvas.SetPen(pen);
    canvas.SetBrush(brush);
}

void DrawLeftAxis(Canvas& canvas, const AxisScale& a, int x, int y0, int span,
                  std::string_view title) {
    const Pen pen = canvas.CurrentPen();
    const Brush brush = canvas.CurrentBrush();
    canvas.SetPenColor(canvas.CurrentFont().color);
    canvas.SetBrushClear();
    canvas.Line(x, y0, x, y0 - span);
    const int h = canvas.TextHeight("0");
    const int textRight = x - kTickLength - kTickGap;
    int widest = 0;
    int topOfLast = std::numeric_limits<int>::max();
    for (double t : a.ticks) {
        const int y = AxisPixelY(a, t, y0, span);
        canvas.Line(x - kTickLength, y, x, y);
        const std::string text = a.TickText(t);
        const int w = canvas.TextWidth(text);
        widest = std::max(widest, w);
        int top = y - h / 2;
        if (canvas.Height() > h) top = std::clamp(top, 0, canvas.Height() - h);
        if (top + h > topOfLast) continue;
        canvas.Text(textRight - w, top, text);
        topOfLast = top;
    }
    if (!title.empty()) {
        const int w = canvas.TextWidth(title);
        canvas.RotatedText(textRight - widest - kTitleGap - h, y0 - span / 2 + w / 2, title);
    }
    canvas.SetPen(pen);
    canvas.SetBrush(brush);
}

int BottomAxisHeight(Canvas& canvas, bool titled) {
    const int h = canvas.TextHeight("0");
    return kTickLength + kTickGap + h + (titled ? kTitleGap + h : 0);
}

int LeftAxisWidth(Canvas& canvas, const AxisScale& a, bool titled) {
    int widest = 0;
    for (double t : a.ticks) widest = std::max(widest, canvas.TextWidth(a.TickText(t)));
    return kTickLength + kTickGap + widest + (titled ? kTitleGap + canvas.TextHeight("0") : 0);
}

} // namespace statrix::graphs

namespace statrix::graphs {

AxisScale WholeNumberAxis(double lo, double hi, int target, bool loose) {
    AxisScale a = LinearAxis(lo, hi, target, loose);
    if (a.step >= 1) return a;
    // Fewer whole numbers than wanted ticks: a tick at each of them.
    a.step = 1;
    a.decimals = 0;
    a.ticks.clear();
    const double first = loose ? std::floor(lo + 1e-9) : std::ceil(lo - 1e-9);
    const double last = loose ? std::ceil(hi - 1e-9) : std::floor(hi + 1e-9);
    for (double k = first; k <= last && a.ticks.size() < 100; ++k)
        a.ticks.push_back(k == 0 ? 0 : k);
    if (a.ticks.size() < 2) {
        a.ticks = {first, first + 1};
    }
    a.lo = loose ? std::min(lo, a.ticks.front()) : lo;
    a.hi = loose ? std::max(hi, a.ticks.back()) : std::max(hi, lo);
    if (!(a.hi > a.lo)) a.hi = a.lo + 1;
    return a;
}

int LeftAxisRoom(const AxisScale& a, bool titled) {
    int widest = 0;
    for (double t : a.ticks) widest = std::max(widest, TextRoom(a.TickText(t)));
    // 14: a line of the 8 point font, for the turned title.
    return kTickLength + kTickGap + widest + (titled ? kTitleGap + 14 : 0);
}

} // namespace statrix::graphs

namespace statrix::graphs {

AxisScale InsideAxis(double lo, double hi, int target, bool whole) {
    AxisScale a;
    for (int t = std::max(target, 2); t <= 20; ++t) {
        a = whole ? WholeNumberAxis(lo, hi, t, false) : LinearAxis(lo, hi, t, false);
        if (a.ticks.size() >= 2) break;
    }
    return a;
}

AxisScale InnerAxis(double lo, double hi, int span, int pixelsPerTick) {
    int target = std::clamp(span / std::max(pixelsPerTick, 1), 2, 8);
    AxisScale a = LinearAxis(lo, hi, target, false);
    // Heckbert's step only gets finer at some targets, so the target rises one by one.
    while (a.ticks.size() < 3 && target < std::max(span / 18, 3))
        a = LinearAxis(lo, hi, ++target, false);
    return a;
}

} // namespace statrix::graphs

namespace statrix::graphs {

void DrawLeftAxisTicks(Canvas& canvas, const AxisScale& a, int x, int y0, int span) {
    const Pen pen = canvas.CurrentPen();
    canvas.SetPenColor(canvas.CurrentFont().color);
    canvas.Line(x, y0, x, y0 - span);
    for (double t : a.ticks) {
        const int y = AxisPixelY(a, t, y0, span);
        canvas.Line(x - kTickLength, y, x, y);
    }
    canvas.SetPen(pen);
}

} // namespace statrix::graphs

namespace statrix::graphs {

int BottomAxisRightRoom(const AxisScale& a) {
    if (a.ticks.empty()) return 0;
    return (TextRoom(a.TickText(a.ticks.back())) + 1) / 2 + 4;
}

} // namespace statrix::graphs

namespace statrix::graphs {

std::string ElidedText(Canvas& canvas, std::string_view text, int width) {
    if (canvas.TextWidth(text) <= width) return std::string(text);
    const std::string_view ellipsis = "\xE2\x80\xA6";
    std::string_view kept = text;
    while (!kept.empty()) {
        // Drop the last character (its UTF-8 continuation bytes with it).
        size_t end = kept.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(kept[end]) & 0xC0) == 0x80) --end;
        kept = kept.substr(0, end);
        while (!kept.empty() && kept.back() == ' ') kept.remove_suffix(1);
        std::string shown = std::string(kept) + std::string(ellipsis);
        if (canvas.TextWidth(shown) <= width) return shown;
    }
    return std::string(ellipsis);
}

} // namespace statrix::graphs
