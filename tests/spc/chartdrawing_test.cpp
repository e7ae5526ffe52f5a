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

} // namespace
} // namespace statrix::spc
