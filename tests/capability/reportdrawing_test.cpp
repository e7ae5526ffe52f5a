// The one-page capability study on the recording canvas: every part within the page and apart
// from the others, the limit lines of the histogram at their values, the probability plot's
// points in order, and the pages of a refused study and of a study without a control chart.
#include "capability/reportdrawing.h"

#include "canvas/recordingcanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace statrix::capability {
namespace {

using graphs::PrimitiveKind;
using graphs::RecordingCanvas;

CapabilityInput Study(int subgroupSize) {
    CapabilityInput in;
    in.column = "Bore";
    const double x[] = {25.014, 25.024, 25.015, 25.028, 25.014, 25.017, 25.029, 25.014, 25.028,
                        25.017, 25.019, 25.012, 25.034, 25.032, 25.016, 25.008, 25.027, 25.029,
                        25.012, 25.02,  25.028, 25.016, 25.031, 25.015, 25.019};
    for (int i = 0; i < 25; ++i) {
        if (i % subgroupSize == 0) in.subgroups.push_back({});
        in.subgroups.back().values.push_back(x[i]);
        in.subgroups.back().rows.push_back(i + 1);
    }
    in.lsl = 25.0;
    in.usl = 25.05;
    in.target = 25.025;
    return in;
}

bool Inside(const PanelRect& inner, const PanelRect& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

bool Apart(const PanelRect& a, const PanelRect& b) {
    return a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
}

TEST(CapabilityReport, PartsStandApartAndShowTheirFigures) {
    const CapabilityResult r = ComputeCapability(Study(5));
    ASSERT_TRUE(r.Ok()) << r.message;
    RecordingCanvas canvas(1200, 900);
    const ReportLook look;
    const DrawnReport d = DrawCapabilityReport(r, look, canvas);
    const PanelRect page{0, 0, look.width, look.height};
    const PanelRect parts[] = {d.chart,       d.lastSubgroups,  d.histogram,
                               d.probability, d.capabilityPlot, d.table};
    for (size_t i = 0; i < std::size(parts); ++i) {
        EXPECT_TRUE(Inside(parts[i], page)) << i;
        EXPECT_GT(parts[i].bottom - parts[i].top, 100) << i;
        for (size_t j = i + 1; j < std::size(parts); ++j) EXPECT_TRUE(Apart(parts[i], parts[j]));
    }
    // The control chart drawn in its place: five Xbar points inside the chart's part.
    ASSERT_EQ(d.chartPanels.main.points.size(), 5u);
    for (const graphs::Point& p : d.chartPanels.main.points)
        EXPECT_TRUE(Inside({p.x, p.y, p.x + 1, p.y + 1}, d.chart));
    // Red vertical lines of the limits in the histogram, LSL left of USL, the target between.
    std::vector<int> red, green;
    for (const graphs::Primitive& p : canvas.Of(PrimitiveKind::Line)) {
        const bool vertical = p.x1 == p.x2 && p.y2 - p.y1 > 50;
        if (!vertical || !Inside({p.x1, p.y1, p.x1 + 1, p.y2}, d.histogram)) continue;
        if (p.pen.color == graphs::colors::Red) red.push_back(p.x1);
        if (p.pen.color == graphs::colors::Green) green.push_back(p.x1);
    }
    ASSERT_EQ(red.size(), 2u);
    ASSERT_EQ(green.size(), 1u);
    EXPECT_LT(red[0], green[0]);
    EXPECT_LT(green[0], red[1]);
    // Probability plot: one point per value, rising to the right and upwards.
    ASSERT_EQ(d.probabilityPoints.size(), 25u);
    for (size_t i = 1; i < d.probabilityPoints.size(); ++i) {
        EXPECT_GE(d.probabilityPoints[i].x, d.probabilityPoints[i - 1].x);
        EXPECT_LT(d.probabilityPoints[i].y, d.probabilityPoints[i - 1].y);
    }
    // The table's figures: Cpk 0.91 with its interval, and the AD p on the plot.
    EXPECT_NE(canvas.FindText("0.91   0.59 - 1.24"), nullptr);
    EXPECT_NE(canvas.FindText("Normal fit: mean 25.0207"), nullptr);
}

TEST(CapabilityReport, RefusedStudyAndMissingChart) {
    CapabilityInput in = Study(5);
    in.lsl = 26;
    RecordingCanvas canvas(1200, 900);
    DrawCapabilityReport(ComputeCapability(in), ReportLook{}, canvas);
    const graphs::Primitive* text = canvas.FindText("No capability study: ");
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->text.find("swapped"), std::string::npos);

    // One subgroup of 25: capability from it, the chart refused and said so in its place.
    canvas.Clear();
    const CapabilityResult one = ComputeCapability(Study(25));
    ASSERT_TRUE(one.Ok()) << one.message;
    EXPECT_TRUE(one.within.k);
    const DrawnReport d = DrawCapabilityReport(one, ReportLook{}, canvas);
    EXPECT_NE(canvas.FindText("No control chart: "), nullptr);
    EXPECT_TRUE(d.chartPanels.main.points.empty());
}

} // namespace
} // namespace statrix::capability
