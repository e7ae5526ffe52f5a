// The big graph window's pictures: size rules, the big histogram's bins, the boxplot legend,
// the control chart's run rules on real data, the summary text and the value read-out.
#include "graphs/biggraph.h"

#include "canvas/axis.h"
#include "canvas/drawing.h"
#include "canvas/recordingcanvas.h"
#include "support/graphfixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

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

// The value axis of a framed kind: the longest vertical black line at the left, its tick
// texts (right-aligned left of it) and its turned title.
struct ValueAxis {
    int x = 0, top = 0, bottom = 0;
    std::vector<Primitive> ticks;
    const Primitive* title = nullptr;
};
ValueAxis ValueAxisOf(const RecordingCanvas& canvas) {
    ValueAxis a;
    int longest = 0;
    for (const auto& l : canvas.LinesIn(colors::Black))
        if (l.x1 == l.x2 && std::abs(l.y2 - l.y1) > longest) {
            longest = std::abs(l.y2 - l.y1);
            a.x = l.x1;
            a.top = std::min(l.y1, l.y2);
            a.bottom = std::max(l.y1, l.y2);
        }
    for (const auto& t : canvas.Of(PrimitiveKind::Text))
        if (t.x1 + static_cast<int>(t.text.size()) * RecordingCanvas::CharWidth == a.x - 6)
            a.ticks.push_back(t);
    for (const auto& t : canvas.Primitives())
        if (t.kind == PrimitiveKind::RotatedText && t.x1 < a.x) a.title = &t;
    return a;
}

// Row of value v on the axis.
int AxisRow(const ValueAxis& a, double lo, double hi, double v) {
    return a.bottom - PixelRound((v - lo) / (hi - lo) * (a.bottom - a.top));
}

// No text leaves the picture.
void ExpectTextsInside(const RecordingCanvas& canvas, int W, int H) {
    for (const auto& t : canvas.Of(PrimitiveKind::Text)) {
        EXPECT_GE(t.x1, 0) << t.text;
        EXPECT_LE(t.x1 + static_cast<int>(t.text.size()) * RecordingCanvas::CharWidth, W) << t.text;
        EXPECT_GE(t.y1, 0) << t.text;
        EXPECT_LE(t.y1 + RecordingCanvas::LineHeight, H) << t.text;
    }
    for (const auto& t : canvas.Of(PrimitiveKind::RotatedText)) {
        EXPECT_GE(t.x1, 0) << t.text;
        EXPECT_LE(t.y1, H) << t.text;
        EXPECT_GE(t.y1 - static_cast<int>(t.text.size()) * RecordingCanvas::CharWidth, 0) << t.text;
    }
}

TEST(BigBoxplot, ValueAxisAndLegendCountingOutliersAndExtremes) {
    GraphWorkspace g;
    // Q1 12.5, Q3 17.5: 25 is an outlier (beyond the whisker 18, inside the extreme fence
    // 32.5), 40 an extreme outlier.
    g.SetColumn(1, std::vector<double>{10, 11, 12, 13, 14, 15, 16, 17, 18, 25, 40});
    g.ws.data.InputTable.SetCell(1, 1, "Bore (mm)");
    g.Recalc();
    RecordingCanvas canvas(400, 400);
    ASSERT_TRUE(DrawBigGraph(GraphInputOf(g.ws), {1, BigBoxplot, true, false}, 400, 400, canvas));
    const Primitive* outliers = canvas.FindText("o Outliers ");
    const Primitive* extremes = canvas.FindText("+ Extreme Outlier ");
    ASSERT_NE(outliers, nullptr);
    ASSERT_NE(extremes, nullptr);
    EXPECT_EQ(outliers->text, "o Outliers 1");
    EXPECT_EQ(extremes->text, "+ Extreme Outlier 1");
    EXPECT_EQ(outliers->y1, extremes->y1); // one legend row under the title
    EXPECT_LT(outliers->x1 + 12 * 6, extremes->x1);

    // Data range 10..40 on nice steps: 10, 15, ... 40 (or 10, 20, 30, 40), titled with the name.
    const ValueAxis axis = ValueAxisOf(canvas);
    ASSERT_NE(axis.title, nullptr);
    EXPECT_EQ(axis.title->text, "Bore (mm)");
    ASSERT_GE(axis.ticks.size(), 3u);
    for (const auto& t : axis.ticks) {
        const double v = std::stod(t.text);
        EXPECT_EQ(t.y1 + 6, AxisRow(axis, 10, 40, v)) << t.text;
    }
    EXPECT_GT(axis.top, outliers->y1 + 13); // the plot starts below the legend
    const auto box = Filled(canvas, PrimitiveKind::Rectangle, colors::Silver);
    ASSERT_EQ(box.size(), 1u);
    EXPECT_EQ(box[0].y1, AxisRow(axis, 10, 40, 12.5));
    EXPECT_EQ(box[0].y2, AxisRow(axis, 10, 40, 17.5));
    EXPECT_EQ(box[0].x2 - box[0].x1, 50);
    ExpectTextsInside(canvas, 400, 400);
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
    const int W = 600, H = 400;
    RecordingCanvas canvas(W, H);
    ASSERT_TRUE(DrawBigGraph(GraphInputOf(g.ws), {1, BigControlChart, false, false}, W, H, canvas));
    const auto circles = canvas.Of(PrimitiveKind::Ellipse);
    ASSERT_EQ(circles.size(), 2u + 50u); // the legend's two swatches first
    for (int k = 1; k <= 50; ++k) {
        const bool white = k >= 26 && k <= 28;
        EXPECT_EQ(circles[k + 1].brush.color, white ? colors::White : colors::Red) << k;
    }
    for (const char* entry : {"Value", "Out of control", "1 and 2 sigma"})
        EXPECT_NE(canvas.FindText(entry), nullptr) << entry;
    const double sigma = 1 / 1.128;
    const auto limits = canvas.LinesIn(colors::Red);
    ASSERT_EQ(limits.size(), 2u);
    EXPECT_EQ(canvas.LinesIn(colors::Green).size(), 1u);      // the mean
    EXPECT_EQ(canvas.LinesIn(colors::Silver).size(), 4u + 1); // mean ± σ̂, ± 2σ̂, the legend's
    // Centre line and limits are named with their values right of the plot, each centred on
    // its line in its colour.
    const Primitive* lcl = canvas.FindText("LCL = ");
    const Primitive* ucl = canvas.FindText("UCL = ");
    const Primitive* mean = canvas.FindText("Mean = ");
    ASSERT_TRUE(lcl && ucl && mean);
    EXPECT_EQ(lcl->text, "LCL = " + FormatNumber(25.5 - 3 * sigma, 2));
    EXPECT_EQ(ucl->text, "UCL = " + FormatNumber(25.5 + 3 * sigma, 2));
    EXPECT_EQ(mean->text, "Mean = 25.50");
    const int right = limits[0].x2;
    for (const Primitive* t : {lcl, ucl, mean}) {
        EXPECT_EQ(t->x1, right + 6) << t->text;
        EXPECT_EQ(t->font.color, t == mean ? colors::Green : colors::Red) << t->text;
    }
    EXPECT_EQ(lcl->y1 + 6, std::max(limits[0].y1, limits[1].y1));
    EXPECT_EQ(ucl->y1 + 6, std::min(limits[0].y1, limits[1].y1));
    // The rows run across, "Row" below them; the values upwards, titled with the column.
    ASSERT_NE(canvas.FindText("Row"), nullptr);
    const ValueAxis axis = ValueAxisOf(canvas);
    ASSERT_NE(axis.title, nullptr);
    EXPECT_EQ(axis.title->text, "A");
    EXPECT_FALSE(axis.ticks.empty());
    ExpectTextsInside(canvas, W, H);

    // In control, the limits lie close to each other on a low picture: their names move apart
    // rather than overlap.
    v.assign(50, 10);
    for (int k = 0; k < 50; k += 2) v[k] = 11;
    g.SetColumn(1, v);
    g.Recalc();
    RecordingCanvas low(600, 150);
    ASSERT_TRUE(
        DrawBigGraph(GraphInputOf(g.ws), {1, BigControlChart, false, false}, 600, 150, low));
    std::vector<int> rows;
    for (const char* label : {"UCL = ", "Mean = ", "LCL = "}) {
        const Primitive* t = low.FindText(label);
        ASSERT_NE(t, nullptr) << label;
        rows.push_back(t->y1);
    }
    EXPECT_GE(rows[1] - rows[0], RecordingCanvas::LineHeight);
    EXPECT_GE(rows[2] - rows[1], RecordingCanvas::LineHeight);
    ExpectTextsInside(low, 600, 150);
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
            // (A correlation without a compared column says why: see below.)
            if (!drawn && kind != BigDistFit && kind != BigCorrelation) {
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
    g.SetColumn(2, std::vector<double>{5, 3, 9, 1, 4, 7, 2, 8, 6, 0, 10});
    g.SetSetting(1, 0, "B");
    g.Recalc();
    const int W = 408, H = 350;
    const GraphInput in = GraphInputOf(g.ws);
    // Boxplot: the row of the median line reads the median.
    {
        RecordingCanvas canvas(W, H);
        ASSERT_TRUE(DrawBigGraph(in, {1, BigBoxplot, false, false}, W, H, canvas));
        const auto box = Filled(canvas, PrimitiveKind::Rectangle, colors::Silver);
        ASSERT_EQ(box.size(), 1u);
        EXPECT_EQ(BigGraphReadout(in, {1, BigBoxplot, false, false}, W, H, 0, box[0].y1), "25.00");
    }
    // Time series and correlation: the centre of a point reads its value and row (pair).
    {
        RecordingCanvas canvas(W, H);
        ASSERT_TRUE(DrawBigGraph(in, {1, BigTimeSerie, false, false}, W, H, canvas));
        const auto circles = canvas.Of(PrimitiveKind::Ellipse);
        ASSERT_EQ(circles.size(), 11u);
        const Primitive& c4 = circles[3]; // data row 4, value 30
        const auto text =
            BigGraphReadout(in, {1, BigTimeSerie, false, false}, W, H, c4.x1 + 2, c4.y1 + 2);
        ASSERT_TRUE(text.has_value());
        // The row exactly, the value within half a pixel (the axis spans -50..150 or so).
        EXPECT_EQ(text->substr(text->find(',')), ", Row 4");
        EXPECT_NEAR(std::stod(*text), 30, 0.5);
    }
    {
        RecordingCanvas canvas(W, H);
        ASSERT_TRUE(DrawBigGraph(in, {1, BigCorrelation, false, false}, W, H, canvas));
        const auto circles = canvas.Of(PrimitiveKind::Ellipse);
        ASSERT_EQ(circles.size(), 11u);
        const Primitive& c3 = circles[2]; // (20, 9)
        const auto text =
            BigGraphReadout(in, {1, BigCorrelation, false, false}, W, H, c3.x1 + 2, c3.y1 + 2);
        ASSERT_TRUE(text.has_value());
        // Within half a pixel of the point: 100 / ~300 pixels across, 10 / ~250 upwards.
        const double x = std::stod(text->substr(0, text->find(','))),
                     y = std::stod(text->substr(text->find(',') + 1));
        EXPECT_NEAR(x, 20, 0.25);
        EXPECT_NEAR(y, 9, 0.03);
    }
    EXPECT_EQ(BigGraphReadout(in, {1, BigIndDotPlot, false, false}, W, H, 1, 1), " ");
    EXPECT_FALSE(BigGraphReadout(in, {1, BigControlChart, false, false}, W, H, 1, 1));
    EXPECT_FALSE(BigGraphReadout(in, {1, BigDistFit, false, false}, W, H, 1, 1));
}

TEST(BigTimeSerie, RowAxisBelowAndOutliersFilledAndNamed) {
    GraphWorkspace g;
    g.SetColumn(1, std::vector<double>{10, 11, 12, 13, 14, 15, 16, 17, 18, 25, 40});
    g.Recalc();
    const int W = 600, H = 400;
    RecordingCanvas canvas(W, H);
    ASSERT_TRUE(DrawBigGraph(GraphInputOf(g.ws), {1, BigTimeSerie, false, false}, W, H, canvas));
    // The legend: plain values and the extreme one (no outlier, no gap).
    ASSERT_NE(canvas.FindText("Value"), nullptr);
    ASSERT_NE(canvas.FindText("Extreme outlier"), nullptr);
    EXPECT_EQ(canvas.FindText("Outlier"), nullptr);
    EXPECT_EQ(canvas.FindText("Across empty rows"), nullptr);
    std::vector<Primitive> circles;
    for (const auto& e : canvas.Of(PrimitiveKind::Ellipse))
        if (e.y1 > 40) circles.push_back(e); // the data, below the legend's swatches
    ASSERT_EQ(circles.size(), 11u);
    // Fences 5 and 25, extreme fences -2.5 and 32.5: 25 is inside, 40 extreme.
    EXPECT_EQ(circles[9].brush.color, colors::White);
    EXPECT_EQ(circles[10].brush.color, colors::Navy);
    EXPECT_EQ(circles[0].brush.color, colors::White);
    // Circles are centred on the line points.
    bool joined = false;
    for (const auto& l : canvas.LinesIn(colors::Black))
        joined |= l.x1 == circles[0].x1 + 2 && l.y1 == circles[0].y1 + 2;
    EXPECT_TRUE(joined);
    // Rows 1 to 11 on whole-number ticks below, each text centred under its row's point, and
    // the axis titled "Row".
    const Primitive* title = canvas.FindText("Row");
    ASSERT_NE(title, nullptr);
    int rowTicks = 0;
    for (const auto& t : canvas.Of(PrimitiveKind::Text)) {
        if (t.y1 != title->y1 - 13 - 4) continue;
        const int row = std::stoi(t.text);
        ++rowTicks;
        EXPECT_EQ(t.text, std::to_string(row));
        if (row >= 1 && row <= 11)
            EXPECT_EQ(t.x1 + static_cast<int>(t.text.size()) * 3, circles[row - 1].x1 + 2) << row;
    }
    EXPECT_GE(rowTicks, 3);
    ExpectTextsInside(canvas, W, H);
}

TEST(BigGraph, FramedKindsNameTheirTolerancesAndKeepTextsInside) {
    GraphWorkspace g;
    g.SetColumn(1, std::vector<double>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
    g.SetColumn(2, std::vector<double>{1, 3, 2, 5, 4, 6, 8, 7, 9, 10});
    g.ws.data.InputTable.SetCell(1, 1, "A very long column name (mm)");
    g.SetSetting(1, 0, "B");
    g.SetSetting(1, 1, "14");
    g.SetSetting(1, 2, "18.5");
    g.Recalc();
    for (int kind : {BigBoxplot, BigTimeSerie, BigCorrelation, BigIndDotPlot, BigControlChart}) {
        for (const auto& size : {PictureSize{400, 300}, PictureSize{900, 700}}) {
            RecordingCanvas canvas(size.width, size.height);
            ASSERT_TRUE(DrawBigGraph(GraphInputOf(g.ws), {1, kind, false, false}, size.width,
                                     size.height, canvas))
                << kind;
            ExpectTextsInside(canvas, size.width, size.height);
            const ValueAxis axis = ValueAxisOf(canvas);
            EXPECT_GE(axis.ticks.size(), 2u) << kind;
            if (kind == BigCorrelation) continue; // the compared column's scale upwards
            // The nominal and the upper tolerance lie inside every range: named right of the
            // plot in their colours.
            for (const auto& [label, color] :
                 {std::pair{"Nominal", colors::Green}, std::pair{"USL", colors::Red}}) {
                const Primitive* t = canvas.FindText(label);
                ASSERT_NE(t, nullptr) << kind << label;
                EXPECT_EQ(t->font.color, color) << kind << label;
                bool lineEndsBeside = false;
                for (const auto& l : canvas.LinesIn(color))
                    lineEndsBeside |= l.y1 == l.y2 && l.x2 + 6 == t->x1;
                EXPECT_TRUE(lineEndsBeside) << kind << label;
            }
        }
    }
}

} // namespace
} // namespace statrix::graphs

namespace statrix::graphs {
namespace {

// Limits typed as the value axis's end ticks (24.99 and 25.05 on 0.01 steps, whose rounded tick
// values may differ from the typed ones in the last bits) are drawn and named like inner ones.
TEST(BigGraph, LimitsOnTheEndsOfTheValueAxisAreDrawn) {
    for (int kind : {BigBoxplot, BigTimeSerie, BigIndDotPlot, BigControlChart}) {
        GraphWorkspace t;
        t.SetColumn(1, testing::NormalSample(30, 25.02, 0.008));
        t.Recalc();
        RecordingCanvas plain(600, 450);
        ASSERT_TRUE(DrawBigGraph(GraphInputOf(t.ws), {1, kind, false, false}, 600, 450, plain));
        const ValueAxis axis = ValueAxisOf(plain);
        ASSERT_GE(axis.ticks.size(), 2u) << kind;
        auto byRow = axis.ticks;
        std::sort(byRow.begin(), byRow.end(),
                  [](const Primitive& a, const Primitive& b) { return a.y1 < b.y1; });
        t.SetSetting(1, 2, byRow.front().text); // Max Tol. on the top end
        t.SetSetting(1, 3, byRow.back().text);  // Min Tol. on the bottom end
        t.Recalc();
        RecordingCanvas canvas(600, 450);
        ASSERT_TRUE(DrawBigGraph(GraphInputOf(t.ws), {1, kind, false, false}, 600, 450, canvas));
        EXPECT_EQ(ValueAxisOf(canvas).ticks.size(), axis.ticks.size()) << kind;
        for (const char* label : {"USL", "LSL"}) {
            EXPECT_NE(canvas.FindText(label), nullptr) << kind << " " << label;
        }
        int limitLines = 0;
        for (const auto& l : canvas.LinesIn(colors::Red))
            limitLines += l.y1 == l.y2 && (l.y1 == axis.top || l.y1 == axis.bottom);
        EXPECT_EQ(limitLines, 2) << kind;
    }
}

} // namespace
} // namespace statrix::graphs

namespace statrix::graphs {
namespace {

// The centre line and limits of 1, 2, ..., 50 times a scale: mean 25.5 f, sigma f / 1.128. At
// the user's 2 decimals tiny and huge values read with sigma's first two digits, never "0.00".
TEST(BigControlChart, LimitLabelsShowTinyAndHugeValues) {
    const struct {
        double scale;
        const char *mean, *ucl, *lcl;
    } cases[] = {
        {1, "25.50", "28.16", "22.84"},
        {1e-10, "2.550e-09", "2.816e-09", "2.284e-09"},
        {1e-4, "0.002550", "0.002816", "0.002284"},
        {1e11, "2.550e+12", "2.816e+12", "2.284e+12"},
    };
    for (const auto& c : cases) {
        GraphWorkspace g;
        std::vector<double> v;
        for (int k = 1; k <= 50; ++k) v.push_back(k * c.scale);
        g.SetColumn(1, v);
        g.Recalc();
        RecordingCanvas canvas(600, 400);
        ASSERT_TRUE(
            DrawBigGraph(GraphInputOf(g.ws), {1, BigControlChart, false, false}, 600, 400, canvas));
        for (const auto& [prefix, value] :
             {std::pair{"Mean = ", c.mean}, std::pair{"UCL = ", c.ucl},
              std::pair{"LCL = ", c.lcl}}) {
            const Primitive* t = canvas.FindText(prefix);
            ASSERT_NE(t, nullptr) << c.scale << prefix;
            EXPECT_EQ(t->text, std::string(prefix) + value) << c.scale;
        }
        ExpectTextsInside(canvas, 600, 400);
    }
}

} // namespace
} // namespace statrix::graphs

namespace statrix::graphs {
namespace {

// The last tick text of the axis below stands centred on its tick with room to the picture's
// edge: the right margin takes in half its width (25.035 on the correlation, 25.040 on the
// histogram and the row count on the time series).
TEST(BigGraph, TheLastTickTextBelowFitsInsideTheRightMargin) {
    GraphWorkspace g;
    g.SetColumn(1, testing::NormalSample(30, 25.02, 0.008));
    g.SetColumn(2, testing::NormalSample(30, 25.03, 0.009));
    g.SetSetting(1, 0, "B");
    g.Recalc();
    const int W = 600, H = 450;
    for (int kind : {BigHistogram, BigCorrelation, BigTimeSerie, BigControlChart}) {
        RecordingCanvas canvas(W, H);
        ASSERT_TRUE(DrawBigGraph(GraphInputOf(g.ws), {1, kind, false, false}, W, H, canvas));
        const auto texts = canvas.Of(PrimitiveKind::Text);
        const Primitive* last = nullptr;
        for (const auto& t : texts)
            if (t.y1 == H - 44 + kTickLength + kTickGap && (!last || t.x1 > last->x1)) last = &t;
        ASSERT_NE(last, nullptr) << kind;
        const int w = static_cast<int>(last->text.size()) * RecordingCanvas::CharWidth;
        EXPECT_LE(last->x1 + w, W - 4) << kind << " " << last->text;
        int tick = -1000;
        for (const auto& l : canvas.LinesIn(colors::Black))
            if (l.x1 == l.x2 && std::abs(l.y2 - l.y1) == kTickLength && l.y1 < last->y1 &&
                std::abs(l.x1 - (last->x1 + w / 2)) < std::abs(tick - (last->x1 + w / 2)))
                tick = l.x1;
        EXPECT_NEAR(last->x1 + w / 2, tick, 1) << kind << " " << last->text;
    }
}

} // namespace
} // namespace statrix::graphs

namespace statrix::graphs {
namespace {

// A correlation without a compared column is no graph, but the picture says what to type.
TEST(BigCorrelation, WithoutCompareWithThePictureSaysWhatToType) {
    GraphWorkspace g;
    g.SetColumn(1, testing::NormalSample(20, 10, 1));
    g.SetColumn(2, testing::NormalSample(20, 12, 1));
    g.Recalc();
    for (const auto& size : {PictureSize{600, 450}, PictureSize{200, 150}}) {
        RecordingCanvas canvas(size.width, size.height);
        EXPECT_FALSE(DrawBigGraph(GraphInputOf(g.ws), {1, BigCorrelation, false, false}, size.width,
                                  size.height, canvas));
        std::string said;
        for (const auto& t : canvas.Of(PrimitiveKind::Text)) said += t.text + " ";
        EXPECT_EQ(said, "Type a column letter in Compare with to draw the correlation ")
            << size.width;
        ExpectTextsInside(canvas, size.width, size.height);
    }
    g.SetSetting(1, 0, "B");
    g.Recalc();
    RecordingCanvas canvas(600, 450);
    EXPECT_TRUE(
        DrawBigGraph(GraphInputOf(g.ws), {1, BigCorrelation, false, false}, 600, 450, canvas));
    EXPECT_EQ(canvas.FindText("Type a column letter"), nullptr);
}

} // namespace
} // namespace statrix::graphs

namespace statrix::graphs {
namespace {

// 10000 values on an axis widened to tolerances of 90 and 110 give 100 bins of under 3 pixels
// at 600 x 450: their outline is their own blue, not black over the fill; wide bars keep the
// black outline. A line name over the bars stands on a white backing drawn just before it.
TEST(BigHistogram, NarrowBarsAndLineNamesStayReadable) {
    for (int n : {10000, 100}) {
        GraphWorkspace g;
        g.SetColumn(1, testing::NormalSample(n, 100, 1));
        g.SetSetting(1, 1, "100"); // Nominal in the middle of the bars
        if (n == 10000) {
            g.SetSetting(1, 2, "110");
            g.SetSetting(1, 3, "90");
        }
        g.Recalc();
        RecordingCanvas canvas(600, 450);
        ASSERT_TRUE(
            DrawBigGraph(GraphInputOf(g.ws), {1, BigHistogram, false, false}, 600, 450, canvas));
        const auto bars = Bars(canvas);
        ASSERT_FALSE(bars.empty());
        const bool narrow = bars.front().x2 - bars.front().x1 < 3;
        EXPECT_EQ(narrow, n == 10000);
        for (const auto& b : bars) EXPECT_EQ(b.pen.color, narrow ? colors::Blue : colors::Black);
        const auto& all = canvas.Primitives();
        size_t label = 0;
        while (label < all.size() &&
               !(all[label].kind == PrimitiveKind::Text && all[label].text == "Nominal"))
            ++label;
        ASSERT_LT(label, all.size());
        ASSERT_GT(label, 0u);
        const Primitive& backing = all[label - 1];
        EXPECT_EQ(backing.kind, PrimitiveKind::Rectangle);
        EXPECT_EQ(backing.brush.color, colors::White);
        EXPECT_LE(backing.x1, all[label].x1);
        EXPECT_GE(backing.x2, all[label].x1 + canvas.TextWidth("Nominal"));
        EXPECT_LE(backing.y1, all[label].y1);
    }
}

} // namespace
} // namespace statrix::graphs
