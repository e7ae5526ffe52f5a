// Axes of the graphs: where the ticks go, what they read, and how an axis is drawn on a canvas.
//
// Linear axes take their ticks from the "nice numbers" rule: a step of 1, 2 or 5 times a power of
// ten chosen so that about the wanted number of ticks covers the range (P. S. Heckbert, "Nice
// numbers for graph labels", Graphics Gems, Academic Press 1990, 61-63). Logarithmic axes are
// labelled at every decade, Weibull probability axes at the usual percentages. Tick texts are the
// program's number text (FormatNumber: "." as the point whatever the locale), or, on a linear axis
// whose values reach a million or any axis whose fixed texts would run over 8 characters, the
// exponent form for every tick ("5.8e+12", "4.2e-09") with the mantissa digits that tell the ticks
// apart.
#pragma once

#include "canvas/canvas.h"

#include <string>
#include <string_view>
#include <vector>

namespace statrix::graphs {

enum class AxisKind {
    Linear,
    Log10,   // positions by log10 v; lo and hi above 0
    Weibull, // failure probability F in percent, positions by ln(-ln(1 - F/100))
};

struct AxisScale {
    AxisKind kind = AxisKind::Linear;
    double lo = 0; // the values at the two ends of the axis
    double hi = 1;
    double step = 0;           // linear: the tick step; 0 otherwise
    int decimals = 0;          // decimals of the tick texts (linear axes)
    std::vector<double> ticks; // the labelled values, ascending, all within lo..hi

    // Where v stands along the axis: 0 at lo, 1 at hi (outside 0..1 beyond the ends).
    double Fraction(double v) const;
    // The tick text of v.
    std::string TickText(double v) const;
};

// Heckbert's nice number near x > 0: 1, 2, 5 or 10 times a power of ten, the nearest one when
// `round`, else the smallest not below x.
double NiceNumber(double x, bool round);

// A linear axis over lo..hi with about `target` ticks (at least 2). `loose`: the ends move out to
// the ticks next to lo and hi, so the data fill the axis from tick to tick; otherwise the ends
// stay at lo and hi and the ticks are the multiples of the step inside. A range without width
// (lo == hi) is widened to lo - 1 .. lo + 1 (or by a tenth of |lo|); ranges that are not finite
// give the axis 0..1.
AxisScale LinearAxis(double lo, double hi, int target = 6, bool loose = true);

// A logarithmic axis from the decade at or below lo to the decade at or above hi, a tick at every
// decade; not positive or not finite ends give 1..10.
AxisScale LogAxis(double lo, double hi);

// The percentages a probability axis labels: 0.1, 1, 5, 10, 20, ... 90, 95, 99, 99.9.
const std::vector<double>& ProbabilityPercentages();
// A Weibull probability axis from loPercent to hiPercent (kept within 0.1..99.9), the usual
// percentages inside as ticks.
AxisScale WeibullAxis(double loPercent, double hiPercent);

// Pixel of v on an axis of `span` pixels from `origin`: rightwards for a horizontal axis,
// upwards (origin being the bottom row) for a vertical one.
int AxisPixelX(const AxisScale& a, double v, int origin, int span);
int AxisPixelY(const AxisScale& a, double v, int origin, int span);

// Drawing. Tick marks are 4 pixels long outside the plot, the tick texts stand 2 pixels beyond
// them, and a text that would overlap the one drawn before it is left out (its mark stays). The
// title is centred on the axis beyond the tick texts; an empty title is not drawn. Pen, brush
// and font are left as they were.
constexpr int kTickLength = 4;
constexpr int kTickGap = 2;
constexpr int kTitleGap = 4;

// A horizontal axis along row y from x0 over `span` pixels, texts below it.
void DrawBottomAxis(Canvas& canvas, const AxisScale& a, int x0, int span, int y,
                    std::string_view title);
// A vertical axis along column x from row y0 (its lo end) upwards over `span` pixels, texts left
// of it, the title turned to read upwards.
void DrawLeftAxis(Canvas& canvas, const AxisScale& a, int x, int y0, int span,
                  std::string_view title);
// The room the axes take beside the plot in the canvas's current font: below a bottom axis, and
// left of a left axis with these tick texts.
int BottomAxisHeight(Canvas& canvas, bool titled);
int LeftAxisWidth(Canvas& canvas, const AxisScale& a, bool titled);

} // namespace statrix::graphs

namespace statrix::graphs {

// A linear axis of whole numbers (rows, counts): as LinearAxis, but the step is never below 1,
// so no tick falls between two whole numbers.
AxisScale WholeNumberAxis(double lo, double hi, int target = 6, bool loose = true);

// Room a text of `chars` characters takes in the graphs' 8 point font, never less than its
// painted width (the widest digits of the proportional faces are 7 pixels): layouts that must be
// computed without a canvas, such as the read-out under the mouse pointer, reserve this much.
constexpr int kCharRoom = 7;
inline int TextRoom(std::string_view s) {
    return kCharRoom * static_cast<int>(s.size());
}
// The room left of a vertical axis with these tick texts, by TextRoom: ticks, texts, and the
// turned title when `titled`.
int LeftAxisRoom(const AxisScale& a, bool titled);

} // namespace statrix::graphs

namespace statrix::graphs {

// An axis whose ends stay at lo and hi (LinearAxis without `loose`, or WholeNumberAxis with
// `whole`) and that labels at least two ticks inside: where about `target` ticks leave fewer,
// the step is made finer. For small graphs, whose data fill the plot.
AxisScale InsideAxis(double lo, double hi, int target, bool whole);

} // namespace statrix::graphs

namespace statrix::graphs {

// A vertical axis as DrawLeftAxis draws it, but only its line and tick marks: for small graphs
// side by side on one scale, whose tick texts stand beside the first of them only.
void DrawLeftAxisTicks(Canvas& canvas, const AxisScale& a, int x, int y0, int span);

// A linear axis that keeps lo..hi as its ends (the data's own mapping stays) with ticks at the
// multiples of a nice step inside, about one per `pixelsPerTick` of its `span` pixels: a range
// that holds fewer than three multiples of that step takes a finer step, down to one tick per
// 18 pixels.
AxisScale InnerAxis(double lo, double hi, int span, int pixelsPerTick = 60);

} // namespace statrix::graphs

namespace statrix::graphs {

// The pixels a horizontal axis needs right of its end, by TextRoom: half its last tick text,
// which DrawBottomAxis centres on its tick, and a gap of 4 to the picture's edge.
int BottomAxisRightRoom(const AxisScale& a);

} // namespace statrix::graphs

namespace statrix::graphs {

// The text as it fits `width` pixels in the canvas's font: whole, or cut at a character with
// "…" after it (only "…" when not even one character fits).
std::string ElidedText(Canvas& canvas, std::string_view text, int width);

} // namespace statrix::graphs
