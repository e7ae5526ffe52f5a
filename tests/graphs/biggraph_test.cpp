// The big graph window's pictures: size rules, the big histogram's bins, the boxplot legend,
// the control chart's run rules on real data, the summary text and the value read-out.
#include "graphs/biggraph.h"

#include "canvas/drawing.h"
#include "canvas/recordingcanvas.h"
#include "support/graphfixture.h"

#include <gtest/gtest.h>

namespace statrix::graphs {
namespace {

using testing::GraphWorkspace;

TEST(BigGraphPictureSize, SquareAndDistFitRules) {
    const struct {
        int cw, ch, kind;
        bool square;
        int w, h;
    } cases[] = {
        {700, 500, BigHistogram, true, 488, 488}, {700, 500, BigHistogram, false, 600, 488},
        {400, 300, BigBoxplot, false, 300, 288},  {700, 500, BigDistFit, false, 488, 488},
        {900, 1000, BigDistFit, true, 860, 860},  {20, 5, BigTimeSerie, false, 1, 1},
    };
    for (const auto& c : cases) {
        const PictureSize s = BigGraphPictureSize(c.cw, c.ch, {1, c.kind, c.square, false});
        EXPECT_EQ(s.width, c.w) << c.cw << "x" << c.ch << " kind " << c.kind;
        EXPECT_EQ(s.height, c.h) << c.cw << "x" << c.ch << " kind " << c.kind;
    }
}

std::vector<Primitive> Filled(const RecordingCanvas& canvas, PrimitiveKind kind, Color brush) {
    std::vector<Primitive> out;
    for (const auto& p : canvas.Of(kind))
        if (p.brush.color == brush && p.brush.style == BrushStyle::Solid) out.push_back(p);
    return out;
}

// The bars of a histogram, left to right.
std::vector<Primitive> Bars(const RecordingCanvas& canvas) {
    std::vector<Primitive> bars = Filled(canvas, PrimitiveKind::Rectangle, colors::Blue);
    std::sort(bars.begin(), bars.end(), [](const auto& a, const auto& b) { return a.x1 < b.x1; });
    return bars;
}

// The text drawn with its top at row y that reads `text`, or nullptr.
const Primitive* TextAt(const RecordingCanvas& canvas, int y, std::string_view text) {
    for (const auto& p : canvas.Primitives())
        if (p.kind == PrimitiveKind::Text && p.y1 == y && p.text == text) return &p;
    return nullptr;
}

TEST(BigHistogram, FiveHundredValuesGiveTwentyTwoBinsOnTheValueAxis) {
    GraphWorkspace g;
    g.SetColumn(1, testing::NormalSample(500, 10, 2));
    g.Recalc();
    RecordingCanvas canvas(600, 488);
    ASSERT_TRUE(
        DrawBigGraph(GraphInputOf(g.ws), {1, BigHistogram, false, false}, 600, 488, canvas));
    const auto bars = Bars(canvas);
    ASSERT_GE(bars.size(), 15u);
    ASSERT_LE(bars.size(), 22u);
    // Bins of equal width (within a pixel of rounding) inside the plot, on the count axis's base.
    const int bw = bars.front().x2 - bars.front().x1;
    for (const auto& b : bars) {
        EXPECT_NEAR(b.x2 - b.x1, bw, 1);
        EXPECT_GE(b.x1, 64);
        EXPECT_LE(b.x2, 600 - 16);
        EXPECT_EQ(b.y1, 488 - 44 - 28);
    }
    // 22 bins from the first bar's left edge to the last bar's right edge.
    EXPECT_NEAR(static_cast<double>(bars.back().x2 - bars.front().x1) / bw, 22, 0.6);
    for (const auto& l : canvas.LinesIn(colors::Red)) { // the curve stays inside the plot
        EXPECT_GT(l.x1, 64);
        EXPECT_LT(l.x1, 600 - 16);
    }
    ASSERT_NE(canvas.FindText("Count"), nullptr);
    ASSERT_EQ(Filled(canvas, PrimitiveKind::Rectangle, colors::Silver).size(), 1u); // box plot

    // A low picture keeps the bars and axes, without the box plot.
    RecordingCanvas low(600, 100);
    ASSERT_TRUE(DrawBigGraph(GraphInputOf(g.ws), {1, BigHistogram, false, false}, 600, 100, low));
    EXPECT_FALSE(Bars(low).empty());
    EXPECT_NE(low.FindText("Count"), nullptr);
    EXPECT_TRUE(Filled(low, PrimitiveKind::Rectangle, colors::Silver).empty());
}

TEST(BigHistogram, AxesCarryNiceTicksAndTheRangeTakesInTheTolerances) {
    GraphWorkspace g;
    // Six bins of width 20 centred on 0, 20, ... 100 hold 2, 1, 3, 1, 3, 1 values.
    g.SetColumn(1, std::vector<double>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100});
    g.ws.data.InputTable.SetCell(1, 1, "Bore");
    g.SetSetting(1, 1, "50");  // Nominal
    g.SetSetting(1, 2, "160"); // Max Tol., far beyond the data
    g.SetSetting(1, 3, "-30"); // Min Tol.
    g.Recalc();
    const int W = 408, H = 350;
    RecordingCanvas canvas(W, H);
    ASSERT_TRUE(DrawBigGraph(GraphInputOf(g.ws), {1, BigHistogram, false, false}, W, H, canvas));

    // Value axis along row H - 44 from x 64 over 328 pixels: -30..160 on steps of 50 gives
    // -50..200, the value axis's title is the column's name.
    const int axisRow = H - 44, textRow = axisRow + 6;
    const std::vector<std::string> ticks{"-50", "0", "50", "100", "150", "200"};
    for (size_t i = 0; i < ticks.size(); ++i) {
        const int x = 64 + PixelRound(i * 328 / 5.0);
        const Primitive* t = TextAt(canvas, textRow, ticks[i]);
        ASSERT_NE(t, nullptr) << ticks[i];
        EXPECT_EQ(t->x1 + static_cast<int>(ticks[i].size()) * 3, x) << ticks[i];
    }
    const Primitive* title = TextAt(canvas, textRow + 13 + 4, "Bore");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->x1, 64 + 164 - 12);
    EXPECT_EQ(TextAt(canvas, textRow, "-30.00"), nullptr); // no end labels in the user's format

    // Count axis 0..5 from the base row up: whole counts only.
    const int base = axisRow - 28, height = base - 30;
    for (int k = 0; k <= 5; ++k) {
        const Primitive* t = canvas.FindText(std::to_string(k));
        ASSERT_NE(t, nullptr) << k;
        EXPECT_EQ(t->y1 + 6, base - PixelRound(k * height / 5.0)) << k;
    }
    // Bars: bin j spans 20 j - 10 .. 20 j + 10 on the value axis, its height its count.
    const auto bars = Bars(canvas);
    const int counts[] = {2, 1, 3, 1, 3, 1};
    ASSERT_EQ(bars.size(), 6u);
    auto px = [](double v) { return 64 + PixelRound((v + 50) / 250 * 328); };
    for (int j = 0; j < 6; ++j) {
        EXPECT_EQ(bars[j].x1, px(20 * j - 10)) << j;
        EXPECT_EQ(bars[j].x2, px(20 * j + 10)) << j;
        EXPECT_EQ(bars[j].y2, base - PixelRound(counts[j] * height / 5.0)) << j;
    }

    // The tolerance lines stand at their values across the plot, each labelled in its colour.
    const struct {
        double value;
        Color color;
        const char* label;
    } lines[] = {
        {-30, colors::Red, "LSL"}, {50, colors::Green, "Nominal"}, {160, colors::Red, "USL"}};
    for (const auto& l : lines) {
        bool found = false;
        for (const auto& p : canvas.LinesIn(l.color))
            found |=
                p.x1 == px(l.value) && p.x2 == px(l.value) && p.y1 == 30 && p.y2 == axisRow - 1;
        EXPECT_TRUE(found) << l.label;
        const Primitive* t = canvas.FindText(l.label);
        ASSERT_NE(t, nullptr) << l.label;
        EXPECT_EQ(t->font.color, l.color) << l.label;
        EXPECT_EQ(t->x1, px(l.value) + 3) << l.label;
    }
    // The read-out inverts the value axis: the middle pixel reads the middle of -50..200.
    EXPECT_EQ(
        BigGraphReadout(GraphInputOf(g.ws), {1, BigHistogram, false, false}, W, H, 64 + 164, 0),
        "75.00");
}

TEST(BigBoxplot, LegendCountsOutliersAndExtremes) {
    GraphWorkspace g;
    // Q1 12.5, Q3 17.5: 25 is an outlier (beyond the whisker 18, inside the extreme fence
    // 32.5), 40 an extreme outlier.
    g.SetColumn(1, std::vector<double>{10, 11, 12, 13, 14, 15, 16, 17, 18, 25, 40});
    g.Recalc();
    RecordingCanvas canvas;
    ASSERT_TRUE(DrawBigGraph(GraphInputOf(g.ws), {1, BigBoxplot, true, false}, 400, 400, canvas));
    const Primitive* outliers = canvas.FindText("o Outliers ");
    const Primitive* extremes = canvas.FindText("+ Extreme Outlier ");
    ASSERT_NE(outliers, nullptr);
    ASSERT_NE(extremes, nullptr);
    EXPECT_EQ(outliers->text, "o Outliers 1");
    EXPECT_EQ(extremes->text, "+ Extreme Outlier 1");
    EXPECT_EQ(outliers->x1, 84);
    EXPECT_EQ(outliers->y1, 30);
    EXPECT_EQ(outliers->font.size, 10);
    // The end labels stand rotated at the left; the high one ends 10 pixels from the top.
    const auto rotated = canvas.Of(PrimitiveKind::RotatedText);
    ASSERT_EQ(rotated.size(), 2u);
    EXPECT_EQ(rotated[0].text, "10.00");
    EXPECT_EQ(rotated[0].y1, 380);
    EXPECT_EQ(rotated[1].text, "40.00");
    EXPECT_EQ(rotated[1].y1, 5 * RecordingCanvas::CharWidth + 10);
}

TEST(BigControlChart, DriftingProcessLeavesTheMovingRangeLimits) {
    GraphWorkspace g;
    // 1, 2, ..., 50: MR̄ = 1, σ̂ = 1/1.128, limits 25.5 ± 2.66. Rows 1 to 22 and 29 to 50 lie
    // outside, 23 to 25 end runs of eight below the mean; only 26 to 28 stay white. With
    // mean ± 3s of all values (s = 14.6) no point was outside the limits.
    std::vector<double> v;
    for (int k = 1; k <= 50; ++k) v.push_back(k);
    g.SetColumn(1, v);
    g.Recalc();
    RecordingCanvas canvas;
    ASSERT_TRUE(
        DrawBigGraph(GraphInputOf(g.ws), {1, BigControlChart, false, false}, 600, 400, canvas));
    const auto circles = canvas.Of(PrimitiveKind::Ellipse);
    ASSERT_EQ(circles.size(), 50u);
    for (int k = 1; k <= 50; ++k) {
        const bool white = k >= 26 && k <= 28;
        EXPECT_EQ(circles[k - 1].brush.color, white ? colors::White : colors::Red) << k;
    }
    const double sigma = 1 / 1.128;
    EXPECT_NE(canvas.FindText("Mean"), nullptr);
    EXPECT_EQ(canvas.LinesIn(colors::Green).size(), 1u);  // the mean
    EXPECT_EQ(canvas.LinesIn(colors::Silver).size(), 4u); // mean ± σ̂, ± 2σ̂
    const auto limits = canvas.LinesIn(colors::Red);
    ASSERT_EQ(limits.size(), 2u);
    // Each limit is named at its own line (they used to stand at the frame's corners, far from
    // the lines of a drifting process); the corners keep the axis ends, 1 − 0.05 σ̂ and
    // 50 + 0.05 σ̂.
    const Primitive* lcl = canvas.FindText("LCL = ");
    const Primitive* ucl = canvas.FindText("UCL = ");
    ASSERT_TRUE(lcl && ucl);
    EXPECT_EQ(lcl->text, "LCL = " + FormatNumber(25.5 - 3 * sigma, 2));
    EXPECT_EQ(ucl->text, "UCL = " + FormatNumber(25.5 + 3 * sigma, 2));
    EXPECT_EQ(lcl->y1, std::max(limits[0].y1, limits[1].y1));
    EXPECT_EQ(ucl->y1, std::min(limits[0].y1, limits[1].y1));
    const Primitive* hi = canvas.FindText(FormatNumber(50 + 0.05 * sigma, 2));
    const Primitive* lo = canvas.FindText(FormatNumber(1 - 0.05 * sigma, 2));
    ASSERT_TRUE(hi && lo);
    EXPECT_EQ(hi->y1, 10);
    EXPECT_EQ(lo->y1, 400 - 20);

    // In control, the lower limit lies next to the axis end: its label takes the corner's place
    // rather than overlapping the end's value.
    v.assign(50, 10);
    for (int k = 0; k < 50; k += 2) v[k] = 11;
    g.SetColumn(1, v);
    g.Recalc();
    canvas.Clear();
    ASSERT_TRUE(
        DrawBigGraph(GraphInputOf(g.ws), {1, BigControlChart, false, false}, 600, 200, canvas));
    const Primitive* inControl = canvas.FindText("LCL = ");
    ASSERT_NE(inControl, nullptr);
    EXPECT_GT(inControl->y1 + RecordingCanvas::LineHeight, 200 - 20);
    for (const Primitive& p : canvas.Of(PrimitiveKind::Text)) EXPECT_NE(p.y1, 200 - 20) << p.text;
}

TEST(BigGraph, KindsNeedEnoughValuesAndSpread) {
    GraphWorkspace g;
    g.SetColumn(1, std::vector<double>{5, 5, 5, 5}); // no spread
    g.SetColumn(2, std::vector<double>{1, 2});       // two values
    g.Recalc();
    for (int kind = 0; kind < BigGraphKindCount; ++kind) {
        for (int c : {1, 2, 3, 0, 300}) {
            RecordingCanvas canvas;
            const bool drawn =
                DrawBigGraph(GraphInputOf(g.ws), {c, kind, true, false}, 400, 300, canvas);
            // Only the histogram and the boxplot draw a column of two different values.
            const bool expected = c == 2 && (kind == BigHistogram || kind == BigBoxplot);
            EXPECT_EQ(drawn, expected) << "kind " << kind << " column " << c;
            if (!drawn && kind != BigDistFit) {
                EXPECT_EQ(canvas.Primitives().size(), 1u);
            }
        }
    }
}

TEST(BigGraphSummary, ConfidenceIntervalsAndQuartiles) {
    GraphWorkspace g;
    g.SetColumn(1, std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    g.SetColumn(2, std::vector<double>{4, 4, 4});
    g.SetColumn(3, std::vector<double>{1, 2, 3});
    g.Recalc();
    const auto text = BigGraphSummary(GraphInputOf(g.ws), 1);
    ASSERT_TRUE(text.has_value());
    // Mean 5.5, s 3.0277, t(9; 0.975) 2.2622: 5.5 -+ 2.1659. The standard deviation's interval
    // s √(9 / χ²(9)) with the chi-square quantiles 19.0228 and 2.70039.
    const std::string head = "95% Confidence interval mean\r\n3.33\r\n7.67\r\n\r\n"
                             "95% Confidence interval STDEV\r\n2.08\r\n5.53\r\n\r\n";
    EXPECT_EQ(text->substr(0, head.size()), head);
    // A small sample: 1, 2, 3 has s = 1 and 2 degrees of freedom, where χ²(2) = -2 ln(1 - p):
    // √(2 / 7.3778) = 0.5207 and √(2 / 0.050636) = 6.2847. (The Wilson-Hilferty cube made the
    // upper end 8.74; with 1 degree of freedom its lower quantile was 0 and the end infinite.)
    const auto small = BigGraphSummary(GraphInputOf(g.ws), 3);
    ASSERT_TRUE(small.has_value());
    const std::string smallHead = "95% Confidence interval mean\r\n-0.48\r\n4.48\r\n\r\n"
                                  "95% Confidence interval STDEV\r\n0.52\r\n6.28\r\n";
    EXPECT_EQ(small->substr(0, smallHead.size()), smallHead);
    EXPECT_NE(text->find("\r\nMedian Q2\r\n5.50\r\n\r\n"), std::string::npos);
    EXPECT_NE(text->find("\r\nQ1\r\n3.00\r\n\r\nLeft tail\r\n1.00\r\n"), std::string::npos);
    EXPECT_EQ(text->substr(text->size() - 4), "\r\n\r\n");
    EXPECT_FALSE(
        BigGraphSummary(GraphInputOf(g.ws), 2).has_value()); // no spread: the text stays as it was
    EXPECT_FALSE(BigGraphSummary(GraphInputOf(g.ws), 0).has_value());
}

TEST(BigGraphReadout, InvertsTheMapping) {
    GraphWorkspace g;
    g.SetColumn(1, std::vector<double>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100});
    g.Recalc();
    const int W = 408, H = 350;
    // Boxplot on the data range: y(v) = H - 10 - round(v / 100 * 300); row 40 reads 100.
    EXPECT_EQ(BigGraphReadout(GraphInputOf(g.ws), {1, BigBoxplot, false, false}, W, H, 0, 40),
              "100.00");
    const auto series =
        BigGraphReadout(GraphInputOf(g.ws), {1, BigTimeSerie, false, false}, W, H, 55, 30);
    ASSERT_TRUE(series.has_value());
    EXPECT_NE(series->find(", Row 0"), std::string::npos);
    EXPECT_EQ(BigGraphReadout(GraphInputOf(g.ws), {1, BigIndDotPlot, false, false}, W, H, 1, 1),
              " ");
    EXPECT_FALSE(
        BigGraphReadout(GraphInputOf(g.ws), {1, BigControlChart, false, false}, W, H, 1, 1));
    EXPECT_FALSE(BigGraphReadout(GraphInputOf(g.ws), {1, BigDistFit, false, false}, W, H, 1, 1));
}

TEST(BigTimeSerie, OutliersAndExtremesAreFilled) {
    GraphWorkspace g;
    g.SetColumn(1, std::vector<double>{10, 11, 12, 13, 14, 15, 16, 17, 18, 25, 40});
    g.Recalc();
    RecordingCanvas canvas;
    ASSERT_TRUE(
        DrawBigGraph(GraphInputOf(g.ws), {1, BigTimeSerie, false, false}, 600, 400, canvas));
    const auto circles = canvas.Of(PrimitiveKind::Ellipse);
    ASSERT_EQ(circles.size(), 11u);
    // Fences 5 and 25, extreme fences -2.5 and 32.5: 25 is inside, 40 extreme.
    EXPECT_EQ(circles[9].brush.color, colors::White);
    EXPECT_EQ(circles[10].brush.color, colors::Navy);
    EXPECT_EQ(circles[0].brush.color, colors::White);
    // Circles sit on the lines: the ellipse (x - 1, y + 3, x + 4, y - 2) around the line point.
    const auto lines = canvas.LinesIn(colors::Black);
    bool joined = false;
    for (const auto& l : lines)
        if (l.x1 == circles[0].x1 + 2 && l.y1 == circles[0].y1 - 3) joined = true;
    EXPECT_TRUE(joined);
}

} // namespace
} // namespace statrix::graphs
