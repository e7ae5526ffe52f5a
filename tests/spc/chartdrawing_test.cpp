// The control chart's picture on the recording canvas: the limit values printed with enough
// digits to read, and the zone lines of an attributes chart kept at or above 0.
#include "spc/chartdrawing.h"

#include "canvas/drawing.h"
#include "canvas/recordingcanvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace statrix::spc {
namespace {

ChartInput Points(ChartKind kind, const std::vector<double>& values, double size) {
    ChartInput in;
    in.column = "x";
    in.options.kind = kind;
    for (size_t i = 0; i < values.size(); ++i)
        in.subgroups.push_back({{values[i]}, {static_cast<int>(i) + 1}, size, ""});
    return in;
}

graphs::RecordingCanvas Draw(const ChartResult& chart, bool zones, int decimals) {
    graphs::RecordingCanvas canvas(800, 600);
    ChartDrawing look;
    look.zones = zones;
    look.decimals = decimals;
    DrawControlChart(chart, look, canvas);
    return canvas;
}

TEST(ChartDrawing, LimitValuesShowThreeSignificantDigits) {
    // Each label has its own digits, as the results table writes the value.
    // P chart of 10 defectives in 8 samples of 50: p-bar 0.025, UCL 0.025 + 3 sqrt(0.025 *
    // 0.975 / 50) = 0.0912; with 2 decimals they would read 0.03 and 0.09; the LCL 0 keeps the
    // 2 decimals.
    const ChartResult p = ComputeChart(Points(ChartKind::P, {0, 1, 2, 1, 0, 3, 1, 2}, 50));
    ASSERT_TRUE(p.Ok()) << p.message;
    const graphs::RecordingCanvas small = Draw(p, false, 2);
    EXPECT_NE(small.FindText("CL=0.0250"), nullptr);
    EXPECT_NE(small.FindText("UCL=0.0912"), nullptr);
    EXPECT_NE(small.FindText("LCL=0.00"), nullptr);
    // I-MR: mean 10.04, MR-bar 0.5, sigma 0.5 / d2(2) = 0.443113, limits 10.04 -+ 1.329340.
    // Values near 10 keep the user's 2 decimals; at 0 decimals each still shows three digits.
    const ChartResult i = ComputeChart(Points(ChartKind::IMR, {10.2, 9.8, 10.5, 10.1, 9.6}, 0));
    ASSERT_TRUE(i.Ok()) << i.message;
    EXPECT_NE(Draw(i, false, 2).FindText("CL=10.04"), nullptr);
    const graphs::RecordingCanvas whole = Draw(i, false, 0);
    for (const char* label : {"LCL=8.71", "CL=10.0", "UCL=11.4", "UCL=1.63"})
        EXPECT_NE(whole.FindText(label), nullptr) << label;
}

TEST(ChartDrawing, AttributesZonesStopAtZero) {
    // p-bar - 2 sigma = 0.025 - 0.0442 lies below 0: no zone line there, and the axis does not
    // reach below 0 for it; the line at p-bar - 1 sigma = 0.0029 stays.
    const ChartResult p = ComputeChart(Points(ChartKind::P, {0, 1, 2, 1, 0, 3, 1, 2}, 50));
    ASSERT_TRUE(p.Ok()) << p.message;
    const graphs::RecordingCanvas canvas = Draw(p, true, 2);
    const std::vector<graphs::Primitive> limits = canvas.LinesIn(graphs::colors::Red);
    ASSERT_FALSE(limits.empty());
    int zero = 0; // the LCL at 0 is the lowest limit line
    for (const graphs::Primitive& line : limits) zero = std::max(zero, line.y1);
    const std::vector<graphs::Primitive> zones = canvas.LinesIn({160, 160, 160});
    ASSERT_FALSE(zones.empty());
    for (const graphs::Primitive& line : zones) {
        EXPECT_LT(line.y1, zero);
        EXPECT_LT(line.y2, zero);
    }
    for (const graphs::Primitive& text : canvas.Of(graphs::PrimitiveKind::Text))
        EXPECT_NE(text.text.rfind('-', 0), 0u) << "tick below 0: " << text.text;
}

TEST(ChartDrawing, TestNumbersKeepOffTheLinesAndPoints) {
    // Mean 0, sigma 1: 2.96 completes "2 of 3 beyond 2 sigma" just under the UCL at 3, so the
    // number above it would sit on the UCL; the next point, 3.4, is beyond the UCL (test 1) and
    // the line up to it runs where the number would go on the right.
    ChartInput in = Points(ChartKind::IMR, {0, -0.3, 2.5, 2.96, 3.4, 1.0, 0.1, 0.3}, 0);
    in.options.knownMean = 0;
    in.options.knownSigma = 1;
    const ChartResult chart = ComputeChart(in);
    ASSERT_TRUE(chart.Ok()) << chart.message;
    const graphs::RecordingCanvas canvas = Draw(chart, false, 2);
    std::vector<graphs::Primitive> numbers;
    for (const graphs::Primitive& t : canvas.Of(graphs::PrimitiveKind::Text))
        if (t.font.color == graphs::colors::Red && (t.text == "5" || t.text == "1,5"))
            numbers.push_back(t);
    ASSERT_EQ(numbers.size(), 2u);
    for (const graphs::Primitive& t : numbers) {
        // The recording canvas's text is 6 pixels a character and 13 high.
        const int right = t.x1 + 6 * static_cast<int>(t.text.size()), bottom = t.y1 + 13;
        const auto inside = [&](double x, double y) {
            return x >= t.x1 && x < right && y >= t.y1 && y < bottom;
        };
        for (const graphs::Primitive& line : canvas.Of(graphs::PrimitiveKind::Line))
            for (int k = 0; k <= 100; ++k) {
                const double f = k / 100.0;
                EXPECT_FALSE(
                    inside(line.x1 + f * (line.x2 - line.x1), line.y1 + f * (line.y2 - line.y1)))
                    << "\"" << t.text << "\" at " << t.x1 << "," << t.y1 << " meets the line "
                    << line.x1 << "," << line.y1 << " - " << line.x2 << "," << line.y2;
                if (inside(line.x1 + f * (line.x2 - line.x1), line.y1 + f * (line.y2 - line.y1)))
                    break;
            }
        for (const graphs::Primitive& mark : canvas.Of(graphs::PrimitiveKind::Rectangle))
            if (mark.x2 - mark.x1 < 10)
                EXPECT_FALSE(mark.x1 < right && t.x1 < mark.x2 && mark.y1 < bottom &&
                             t.y1 < mark.y2)
                    << "\"" << t.text << "\" covers a point";
    }
}

} // namespace
} // namespace statrix::spc
