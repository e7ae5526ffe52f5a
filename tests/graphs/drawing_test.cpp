// Drawing conventions: pixel rounding, axis mapping, histogram bins, the normal curve's clipping
// and the number texts of the common-range labels.
#include "canvas/drawing.h"
#include "canvas/recordingcanvas.h"
#include "graphs/histogram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace statrix::graphs {
namespace {

TEST(PixelRound, HalvesGoToTheEvenNeighbour) {
    const struct {
        double v;
        int expected;
    } cases[] = {{2.5, 2},   {3.5, 4},    {0.5, 0},    {1.5, 2}, {-2.5, -2},
                 {-3.5, -4}, {2.4999, 2}, {2.5001, 3}, {7.0, 7}, {-0.5, 0}};
    for (const auto& c : cases) EXPECT_EQ(PixelRound(c.v), c.expected) << c.v;
}

TEST(PixelRound, NonFiniteAndHugeValuesStayOnTheCanvasRange) {
    EXPECT_EQ(PixelRound(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(PixelRound(std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(PixelRound(1e300), 1000000);
    EXPECT_EQ(PixelRound(-1e300), -1000000);
}

TEST(AxisMapping, HalfwayPixelsRoundToEven) {
    // lo 0, hi 4 over 5 pixels: v = 2 lies at 2.5 pixels, v = 2.8 at 3.5.
    EXPECT_EQ(AxisX(2.0, 0, 4, 10, 5), 12);
    EXPECT_EQ(AxisX(2.8, 0, 4, 10, 5), 14);
    EXPECT_EQ(AxisY(2.0, 0, 4, 96, 5), 94);
    EXPECT_EQ(AxisY(0.0, 0, 4, 96, 93), 96);
    EXPECT_EQ(AxisY(4.0, 0, 4, 96, 93), 3);
}

TEST(HistogramBins, CountFollowsTheSquareRootRule) {
    const struct {
        int n;
        int strip;
        int big;
    } cases[] = {{3, 6, 6},     {35, 6, 6},    {36, 6, 6},    {100, 10, 10},
                 {399, 19, 19}, {400, 20, 20}, {500, 20, 22}, {10000, 20, 100}};
    for (const auto& c : cases) {
        EXPECT_EQ(HistogramBinCount(c.n, true), c.strip) << c.n;
        EXPECT_EQ(HistogramBinCount(c.n, false), c.big) << c.n;
    }
}

TEST(HistogramBins, EndValuesFallIntoTheEndBins) {
    // 1-based values 0..10; k = 6 bins centred on 0, 2, 4, 6, 8, 10.
    double x[12];
    for (int i = 1; i <= 11; ++i) x[i] = i - 1;
    const std::vector<int> counts = HistogramCounts(x, 11, 0, 10, 6);
    // 0,1 -> bins 0 and 0 (0.5 rounds to 0); 2,3 -> 1, 2 (1.5 -> 2); ... halves go to even.
    EXPECT_EQ(counts, (std::vector<int>{2, 1, 3, 1, 3, 1}));
}

TEST(DrawNormalCurve, SegmentsStartStrictlyInsideThePlot) {
    // Axis range narrower than the curve: the tails must be cut off at the plot edges.
    const struct {
        double lo, hi;
        int expectedSegments; // of 80
    } cases[] = {
        {-5, 5, 80}, // whole curve inside
        {-1, 1, 19}, // about +-1 s; the segment starting on the left edge is dropped
        {0, 10, 39}, // right half only, its first segment starting on the left edge
    };
    for (const auto& c : cases) {
        RecordingCanvas canvas;
        const NormalCurveGeometry g{c.lo, c.hi, 100, 200, 89, 210.0, 100, 200};
        DrawNormalCurve(canvas, 0.0, 1.0, g);
        const auto lines = canvas.LinesIn(colors::Red);
        for (const auto& l : lines) {
            EXPECT_GT(l.x1, 100);
            EXPECT_LT(l.x1, 300);
        }
        EXPECT_EQ(static_cast<int>(lines.size()), c.expectedSegments) << c.lo << " " << c.hi;
        EXPECT_EQ(canvas.CurrentPen().color, colors::Black);
    }
}

TEST(DrawNormalCurve, PeakSitsOverTheMeanAtTheGivenScale) {
    RecordingCanvas canvas;
    DrawNormalCurve(canvas, 5.0, 1.0, {1, 9, 0, 80, 89, 210.0, 0, 80});
    // 0.1 s is one pixel here; the mean is 40 pixels from the origin; the peak height is
    // round(0.3989 * 210) = 84 pixels above the base.
    bool foundPeak = false;
    for (const auto& l : canvas.LinesIn(colors::Red))
        if (l.x2 == 40 && l.y2 == 89 - 84) foundPeak = true;
    EXPECT_TRUE(foundPeak);
}

TEST(DrawNormalCurve, NoSpreadDrawsNothing) {
    RecordingCanvas canvas;
    DrawNormalCurve(canvas, 5.0, 0.0, {1, 9, 0, 80, 89, 210.0, 0, 80});
    DrawNormalCurve(canvas, 5.0, 1.0, {3, 3, 0, 80, 89, 210.0, 0, 80});
    EXPECT_TRUE(canvas.Primitives().empty());
}

TEST(NumberTexts, CommonRangeLabelsUsePrecisionAndDecimals) {
    const struct {
        double v;
        int precision, digits;
        const char* expected;
    } cases[] = {
        {12.3456, 7, 2, "12.35"},
        {-0.5, 7, 2, "-0.50"},
        {1234567.891, 7, 2, "1234568.00"}, // rounded to 7 significant digits first
        {123456789.0, 7, 2, "1.234568E+08"},
        {0.000123456, 9, 0, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FixedPrecisionText(c.v, c.precision, c.digits), c.expected) << c.v;
    EXPECT_EQ(FixedPrecisionText(std::nan(""), 7, 2), "");
}

TEST(Marks, ShapesAroundTheCentre) {
    RecordingCanvas canvas;
    OutlierMark(canvas, 10, 20);
    ExtremeMark(canvas, 10, 20);
    PointMark(canvas, 10, 20);
    const auto lines = canvas.Of(PrimitiveKind::Line);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].x1, 9);
    EXPECT_EQ(lines[0].y1, 19);
    EXPECT_EQ(lines[0].x2, 11);
    EXPECT_EQ(lines[4].x1, 9); // plus: horizontal arm
    EXPECT_EQ(lines[4].y1, 20);
    const auto polys = canvas.Of(PrimitiveKind::Polygon);
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_EQ(polys[0].points.size(), 5u);
    EXPECT_EQ(polys[0].points[0], (Point{9, 21}));
}

} // namespace
} // namespace statrix::graphs
