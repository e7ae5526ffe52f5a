// The regression graph window's pictures: geometry of the regression graph, the scatter-plot
// matrix and the response-surface maps with their colour classes, legend and read-outs.
#include "doe/modelgraphs.h"

#include "canvas/axis.h"
#include "canvas/drawing.h"
#include "canvas/recordingcanvas.h"
#include "support/graphfixture.h"

#include <gtest/gtest.h>

#include <array>

#include <algorithm>

namespace statrix::graphs {
namespace {

// The texts that read exactly `text`.
std::vector<Primitive> TextsOf(const RecordingCanvas& canvas, const std::string& text) {
    std::vector<Primitive> found;
    for (const Primitive& p : canvas.Primitives())
        if ((p.kind == PrimitiveKind::Text || p.kind == PrimitiveKind::RotatedText) &&
            p.text == text)
            found.push_back(p);
    return found;
}

TEST(RegressionGraph, PerfectFitLiesOnTheDiagonalAndReadsBack) {
    const int L = 400;
    RecordingCanvas canvas(L, L);
    const std::vector<double> y = {2, 3.5, 5, 8};
    DrawRegressionGraph(canvas, L, y, y, 2, 8);
    auto points = canvas.Of(PrimitiveKind::Ellipse);
    ASSERT_EQ(points.size(), 5u);
    points.pop_back(); // the legend's mark
    for (const Primitive& p : points) {
        const int px = p.x1 + 2, py = p.y1 + 2;
        EXPECT_EQ(px - 64, 30 + (L - 64 - 28) - py); // on the diagonal of the square plot
        EXPECT_EQ(p.brush.color, colors::White);
    }
    // The line of a perfect fit in red through the points, named in the legend.
    const auto red = canvas.LinesIn(colors::Red);
    ASSERT_FALSE(red.empty());
    EXPECT_EQ(red[0].x2 - red[0].x1, red[0].y1 - red[0].y2);
    EXPECT_NE(canvas.FindText("Observed"), nullptr);
    EXPECT_NE(canvas.FindText("Response = fit"), nullptr);
    // The read-out inverts the mapping: at the point of 5 it shows 5, 5.
    EXPECT_EQ(RegressionReadout(L, 2, 8, 2, points[2].x1 + 2, points[2].y1 + 2), "5.00, 5.00");
    EXPECT_EQ(RegressionReadout(L, 2, 2, 2, 100, 100), std::nullopt);

    // Both axes titled and ticked at the same nice numbers: 2, 3, ... 8 (or a coarser step).
    ASSERT_NE(canvas.FindText("Residual - Fitted values"), nullptr);
    EXPECT_TRUE(canvas.FindText("Residual - Fitted values")->font.bold);
    ASSERT_EQ(TextsOf(canvas, "Fitted values").size(), 1u);
    const auto response = TextsOf(canvas, "Response");
    ASSERT_EQ(response.size(), 1u);
    EXPECT_EQ(response[0].kind, PrimitiveKind::RotatedText);
    EXPECT_GE(response[0].x1, 0);
    for (const char* tick : {"2", "4", "6", "8"}) {
        const auto both = TextsOf(canvas, tick);
        ASSERT_EQ(both.size(), 2u) << tick;
        EXPECT_GT(both[0].y1 + both[1].y1, 0);
    }
    EXPECT_LE(TextsOf(canvas, "Fitted values")[0].y1 + RecordingCanvas::LineHeight, L);

    // Long tick texts: the last one, centred on the plot's right edge, ends inside the picture's
    // frame, as every other text does.
    RecordingCanvas bores(L, L);
    const std::vector<double> b = {1000.012, 1000.031, 1000.047},
                              fit = {1000.027, 1000.028, 1000.030};
    DrawRegressionGraph(bores, L, b, fit, 1000.010, 1000.050);
    ASSERT_EQ(TextsOf(bores, "1000.05").size(), 2u); // the ends of both axes
    for (const Primitive& t : bores.Of(PrimitiveKind::Text)) {
        EXPECT_GE(t.x1, 1) << t.text;
        EXPECT_LE(t.x1 + bores.TextWidth(t.text), L - 1) << t.text;
    }
}

TEST(CorrelationGraphs, UpperTriangleOfScatterPlotsWithAxesAlongTheDiagonal) {
    testing::GraphWorkspace g;
    g.SetColumn(1, std::vector<double>{1, 2, 3, 4, 5});
    g.SetColumn(2, std::vector<double>{2, 4, 5, 4, 5});
    g.SetColumn(3, std::vector<double>{7, 7, 7, 7, 7}); // no spread
    g.Recalc();
    const int L = 425;
    RecordingCanvas canvas(L, L);
    DrawCorrelationGraphs(canvas, L, g.ws.analysis, {1, 2, 3}, {"x", "y", "z"});
    // Cells: (y across, x down), (z across, x down) in the first row side by side, (z, y) below
    // the second; the rows an axis apart.
    std::vector<Primitive> cells;
    for (const Primitive& r : canvas.Of(PrimitiveKind::Rectangle))
        if (r.x2 - r.x1 == r.y2 - r.y1 && r.x2 - r.x1 > 50 && r.x2 - r.x1 < L) cells.push_back(r);
    ASSERT_EQ(cells.size(), 3u);
    // Neighbouring cells share their edge: the rectangles reach one pixel beyond the side.
    const int p = cells[0].x2 - cells[0].x1 - 1;
    EXPECT_EQ(cells[1].x1, cells[0].x1 + p);
    EXPECT_EQ(cells[1].y1, cells[0].y1);
    EXPECT_EQ(cells[2].x1, cells[1].x1);
    EXPECT_GE(cells[2].y1, cells[0].y2 - 1 + BottomAxisHeight(canvas, true));
    EXPECT_LE(cells[2].y2 + BottomAxisHeight(canvas, true), L);
    // Only the cell of y across and x down has points: z has no spread.
    const auto points = canvas.Of(PrimitiveKind::Ellipse);
    ASSERT_EQ(points.size(), 5u);
    const int x0 = cells[0].x1, y0 = cells[0].y1;
    // x = 5 (the largest, at the top) with y = 5 (the largest, at the right).
    EXPECT_EQ(points[4].x1 + 2, x0 + 3 + p - 6);
    EXPECT_EQ(points[4].y1 + 2, y0 + 3);
    // Axes along the diagonal cells: x turned left of the first row, y under the first cell, z
    // under the second row's cell and y turned left of it.
    const auto x = TextsOf(canvas, "x"), y = TextsOf(canvas, "y"), z = TextsOf(canvas, "z");
    ASSERT_EQ(x.size(), 1u);
    EXPECT_EQ(x[0].kind, PrimitiveKind::RotatedText);
    EXPECT_LT(x[0].x1 + RecordingCanvas::LineHeight, x0);
    EXPECT_GE(x[0].x1, 0);
    ASSERT_EQ(y.size(), 2u);
    // z heads the first row's second cell, centred above it, and titles its axis under the
    // second row's cell.
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0].x1 + RecordingCanvas::CharWidth / 2, cells[1].x1 + p / 2);
    EXPECT_LE(z[0].y1 + RecordingCanvas::LineHeight, cells[1].y1);
    EXPECT_GE(z[0].y1, 0);
    EXPECT_GT(z[1].y1, cells[2].y2);
    // Tick values of x (1 to 5) along the first row's left edge, of y (2 to 5) under its cell.
    for (const char* tick : {"1", "3", "5"}) EXPECT_FALSE(TextsOf(canvas, tick).empty()) << tick;
    bool yTick = false;
    for (const Primitive& t : TextsOf(canvas, "4"))
        yTick = yTick || (t.y1 > cells[0].y2 && t.y1 < cells[2].y1);
    EXPECT_TRUE(yTick);
}

// A model of three factors: b0 + the terms given.
SurfaceModel Model(double b0, const std::vector<std::tuple<double, int, int>>& terms) {
    SurfaceModel m;
    m.coefficients = {b0};
    m.factor1 = {0};
    m.factor2 = {0};
    for (const auto& [b, f1, f2] : terms) {
        m.coefficients.push_back(b);
        m.factor1.push_back(f1);
        m.factor2.push_back(f2);
    }
    return m;
}

// The runs of colour the maps draw: horizontal lines.
std::vector<Primitive> Runs(const RecordingCanvas& canvas) {
    std::vector<Primitive> runs;
    for (const Primitive& p : canvas.Of(PrimitiveKind::Line))
        if (p.y1 == p.y2) runs.push_back(p);
    return runs;
}

// The pixels a map keeps beyond its lowest and highest level at each edge, and the levels'
// span in pixels.
constexpr int kInset = 8;
int Span(const SurfaceMaps& maps) {
    return maps.cellSide - 1 - 2 * kInset;
}

TEST(SurfaceGraphs, ThreeFactorsGiveThreeCellsInTheUpperTriangle) {
    const int L = 427;
    RecordingCanvas canvas(L, L);
    const SurfaceModel planes = Model(10, {{2, 1, 0}, {-1, 2, 0}});
    const SurfaceMaps maps = DrawSurfaceGraphs(canvas, L, planes, {"A", "B", "C"}, 2);
    const int cw = maps.cellSide, ox = maps.originX, oy = maps.originY;
    ASSERT_GT(cw, 100);
    // Frames one pixel larger than the cells: (A, B) and (A, C) side by side, then (B, C) under
    // (A, C), an axis below.
    std::vector<std::pair<int, int>> frames;
    for (const Primitive& r : canvas.Of(PrimitiveKind::Rectangle))
        if (r.x2 - r.x1 == cw + 2) frames.push_back({r.x1 + 1, r.y1 + 1});
    EXPECT_EQ(frames, (std::vector<std::pair<int, int>>{
                          {ox, oy}, {ox + cw + 1, oy}, {ox + cw + 1, oy + maps.rowPitch}}));
    EXPECT_GE(maps.rowPitch, cw + 1 + BottomAxisHeight(canvas, true));
    // The axes along the diagonal cells: B and C titled under their lowest cell, A and B turned
    // left of their row's first cell, all inside the picture.
    std::vector<std::string> upright, turned;
    for (const Primitive& t : canvas.Primitives())
        if (t.kind == PrimitiveKind::Text && (t.text == "B (coded)" || t.text == "C (coded)"))
            upright.push_back(t.text);
        else if (t.kind == PrimitiveKind::RotatedText) {
            turned.push_back(t.text);
            EXPECT_GE(t.x1, 0);
        }
    // A model without the factors' coding spans their coded levels, and says so.
    EXPECT_EQ(upright, (std::vector<std::string>{"B (coded)", "C (coded)"}));
    EXPECT_EQ(turned, (std::vector<std::string>{"A (coded)", "B (coded)"}));
    // Ticks at the nice levels -1, 0 and 1 on every axis: four axes.
    for (const char* tick : {"-1", "0", "1"}) {
        int count = 0;
        for (const Primitive& t : canvas.Of(PrimitiveKind::Text)) count += t.text == tick;
        EXPECT_EQ(count, 4) << tick;
    }

    // Main effects only: over (A, C) the colour changes downwards only (C has no term), so
    // every pixel row of that cell is one run across the whole cell.
    int rowsOfAC = 0;
    for (const Primitive& run : Runs(canvas))
        if (run.x1 >= ox + cw + 1 && run.y1 < oy + cw) {
            ++rowsOfAC;
            EXPECT_EQ(run.x1, ox + cw + 1);
            EXPECT_EQ(run.x2, ox + cw + 1 + cw - 1);
        }
    EXPECT_EQ(rowsOfAC, cw);
    // Range over (A, B), B across and A down: 10 + 2 v - u is highest in the top left pixel and
    // lowest in the bottom right one, which lie kInset pixels beyond the levels -1 and +1.
    const double beyond = 2.0 * kInset / Span(maps);
    EXPECT_DOUBLE_EQ(maps.max, 13 + 3 * beyond);
    EXPECT_DOUBLE_EQ(maps.min, 7 - 3 * beyond);

    // Read-out: the stored value, the levels of the two factors and the cell.
    const int x = ox + cw + 1 + 10, y = oy + 20;
    const auto readout = SurfaceMapReadout(maps, 3, x, y);
    ASSERT_TRUE(readout);
    const double u = -1 + (10.0 - kInset) / Span(maps) * 2,
                 v = 1 - (20.0 - kInset) / Span(maps) * 2;
    EXPECT_EQ(readout->text, FormatNumber(10 + 2 * v, 3) + " X-axis " + FormatNumber(u, 3) +
                                 " Y-axis " + FormatNumber(v, 3) + "   ");
    EXPECT_EQ(readout->cell, "2, 1");
    EXPECT_FALSE(SurfaceMapReadout(maps, 3, ox + 10, oy + maps.rowPitch + 10)); // below (A, B)
    EXPECT_FALSE(SurfaceMapReadout(maps, 3, ox + 10, oy + cw + 5));             // between rows
    EXPECT_FALSE(SurfaceMapReadout(maps, 3, ox - 5, oy + 10));                  // left of the maps
}

TEST(SurfaceGraphs, ColourClassesAndLegend) {
    const int L = 427;
    RecordingCanvas canvas(L, L);
    // Over (A, B): value u, rising from blue on the left to black on the right.
    const SurfaceModel model = Model(0, {{1, 2, 0}, {0, 1, 0}});
    const SurfaceMaps maps = DrawSurfaceGraphs(canvas, L, model, {"A", "B"}, 2);
    const int cw = maps.cellSide, ox = maps.originX, oy = maps.originY;
    const auto runs = Runs(canvas);
    ASSERT_FALSE(runs.empty());
    const Primitive* first = nullptr;
    const Primitive* last = nullptr;
    for (const Primitive& r : runs)
        if (r.y1 == oy) {
            if (!first) first = &r;
            last = &r;
        }
    ASSERT_TRUE(first && last);
    EXPECT_EQ(first->pen.color, SurfaceClassColor(0));
    EXPECT_EQ(first->pen.color, (Color{0, 0, 255}));
    EXPECT_EQ(last->pen.color, (Color{0, 0, 0}));
    EXPECT_EQ(last->x2, ox + cw - 1);
    // Two factors: the one cell fills the square but for its axes and the legend beside it, far
    // larger than a cell of three factors' triangle.
    EXPECT_GT(cw, L * 2 / 3);
    // Legend right of the cell: 11 swatches one under the other, highest class first, each in
    // its class's colour with the class level in black after it: the class levels min + c / 10
    // of the range, so that every contour level (min + (c - 0.5) / 10) lies halfway between two
    // of them.
    std::vector<Primitive> swatches, legend;
    for (const Primitive& r : canvas.Of(PrimitiveKind::Rectangle))
        if (r.x1 > ox + cw) swatches.push_back(r);
    for (const Primitive& t : canvas.Of(PrimitiveKind::Text))
        if (t.x1 > ox + cw) legend.push_back(t);
    ASSERT_EQ(swatches.size(), 11u);
    ASSERT_EQ(legend.size(), 11u);
    const double span = maps.max - maps.min;
    for (int i = 0; i <= 10; ++i) {
        const Primitive& swatch = swatches[static_cast<std::size_t>(i)];
        const Primitive& text = legend[static_cast<std::size_t>(i)];
        EXPECT_EQ(swatch.brush.color, SurfaceClassColor(10 - i));
        EXPECT_EQ(text.y1, legend[0].y1 + 15 * i);
        EXPECT_GT(text.x1, swatch.x2);
        EXPECT_LT(swatch.y1, text.y1 + RecordingCanvas::LineHeight);
        EXPECT_GT(swatch.y2, text.y1);
        EXPECT_EQ(text.font.color, colors::Black);
        EXPECT_EQ(text.text, FormatNumber(maps.min + (10 - i) * span / 10, 2));
        EXPECT_LE(text.x1 + canvas.TextWidth(text.text), L);
    }
    EXPECT_EQ(legend[0].y1, oy - 1);
    // The window's read-out goes under the cell's axis, its two lines inside the picture.
    EXPECT_EQ(maps.readout.x, ox - 1);
    EXPECT_GE(maps.readout.y, oy + cw + BottomAxisHeight(canvas, true));
    EXPECT_LE(maps.readout.y + 2 * 15, L);
}

TEST(SurfaceGraphs, ZeroValuesStayWhiteAndSmallModelsDrawNoMaps) {
    const int L = 428; // an even span of levels: its middle pixel holds u = 0 exactly
    RecordingCanvas canvas(L, L);
    const SurfaceMaps maps =
        DrawSurfaceGraphs(canvas, L, Model(0, {{1, 2, 0}, {0, 1, 0}}), {"A", "B"}, 2);
    // Value u: 0 at the middle of the levels; a pixel holding exactly 0 is in no run.
    int zeros = 0;
    for (int x = maps.originX; x < maps.originX + maps.cellSide; ++x)
        zeros += maps.values[static_cast<std::size_t>(maps.originY) * L + x] == 0;
    ASSERT_EQ(Span(maps) % 2, 0);
    EXPECT_EQ(zeros, 1);
    for (const Primitive& r : Runs(canvas)) {
        if (r.y1 != maps.originY) continue;
        for (int x = r.x1; x <= r.x2; ++x)
            EXPECT_NE(maps.values[static_cast<std::size_t>(r.y1) * L + x], 0) << x;
    }

    RecordingCanvas one(L, L);
    DrawSurfaceGraphs(one, L, Model(5, {{1, 1, 0}}), {"A", "B"}, 2);
    EXPECT_TRUE(Runs(one).empty());
    EXPECT_EQ(one.Of(PrimitiveKind::Text).size(), 11u); // the legend only
}

// The yield central composite design in natural units (Time 85 +- 7.07, Temperature 175 +- 7.07;
// Montgomery, Design and Analysis of Experiments), with its fit in levels coded by half-range
// (R 4.2.2, lm on z = x / 1.414): the maps span the design's levels as typed, not -1 to +1 (where
// the fit extrapolates to -1450), and show the runs, the axis ends and the contour labels.
SurfaceModel NaturalCentralComposite() {
    SurfaceModel m;
    m.coefficients = {-1430.6884382235785,  7.8088651721638715,    13.271744536487143,
                      0.009999999999991219, -0.055057971303792266, -0.040053439935319866};
    m.factor1 = {0, 1, 2, 1, 1, 2};
    m.factor2 = {0, 0, 0, 2, 1, 2};
    m.coded = Quadratic(2);
    m.coded.constant = 79.93995460640015;
    m.coded.linear = {0, 1.407001057159651, 0.72849675300972117};
    m.coded.quadratic = {
        {0, 0, 0}, {0, -2.7520671898228382, 0.49984899999995175}, {0, 0, -2.0020671898228373}};
    FactorScale time, temperature;
    time.levels = temperature.levels = true;
    time.low = 77.93, time.high = 92.07, time.centre = 85, time.halfRange = 7.07;
    temperature.low = 167.93, temperature.high = 182.07, temperature.centre = 175;
    temperature.halfRange = 7.07;
    m.scales = {FactorScale{}, time, temperature};
    const double steps[9][2] = {{-1, -1},   {-1, 1},     {1, -1},    {1, 1},     {0, 0},
                                {1.414, 0}, {-1.414, 0}, {0, 1.414}, {0, -1.414}};
    for (const auto& x : steps) m.points.push_back({0, 85 + 5 * x[0], 175 + 5 * x[1]});
    return m;
}

TEST(SurfaceGraphs, MapsSpanTheDesignInTypedUnits) {
    const int L = 427;
    RecordingCanvas canvas(L, L);
    const SurfaceMaps maps =
        DrawSurfaceGraphs(canvas, L, NaturalCentralComposite(), {"Time", "Temperature"}, 2);
    const int cw = maps.cellSide, ox = maps.originX, oy = maps.originY, span = Span(maps);
    EXPECT_DOUBLE_EQ(maps.low[1], 77.93);
    EXPECT_DOUBLE_EQ(maps.high[2], 182.07);
    // The fitted yield over the design region: its highest near the optimum, 80.2 at
    // (87.0, 176.8), its lowest in the corners, all within the yields seen.
    EXPECT_GT(maps.max, 80.0);
    EXPECT_LT(maps.max, 80.3);
    EXPECT_GT(maps.min, 72.0);

    // Temperature across, Time down, titled as typed and ticked at nice levels: 170, 175, 180
    // under the cell at their pixels, 80, 85, 90 left of it.
    ASSERT_EQ(TextsOf(canvas, "Temperature").size(), 1u);
    ASSERT_EQ(TextsOf(canvas, "Time").size(), 1u);
    EXPECT_EQ(TextsOf(canvas, "Time")[0].kind, PrimitiveKind::RotatedText);
    for (double t : {170.0, 175.0, 180.0}) {
        const auto text = TextsOf(canvas, FormatNumber(t, 0));
        ASSERT_EQ(text.size(), 1u) << t;
        const double x = ox + kInset + (t - 167.93) / 14.14 * span;
        EXPECT_NEAR(text[0].x1 + canvas.TextWidth(text[0].text) / 2.0, x, 1) << t;
        EXPECT_GT(text[0].y1, oy + cw);
    }
    for (double t : {80.0, 85.0, 90.0}) {
        const auto text = TextsOf(canvas, FormatNumber(t, 0));
        ASSERT_EQ(text.size(), 1u) << t;
        const double y = oy + kInset + (92.07 - t) / 14.14 * span;
        // The tick's pixel row rounds, and the text stands half its height above it.
        EXPECT_NEAR(text[0].y1 + RecordingCanvas::LineHeight / 2.0, y, 1.5) << t;
        EXPECT_LT(text[0].x1 + canvas.TextWidth(text[0].text), ox);
    }

    // One circle per run at its levels, all inside the cell, the axial points (Time or
    // Temperature at 85 +- 7.07 or 175 +- 7.07, the maps' ends) too.
    const auto circles = canvas.Of(PrimitiveKind::Ellipse);
    ASSERT_EQ(circles.size(), 9u);
    EXPECT_EQ(circles[0].x1 + 2, ox + kInset + PixelRound((170 - 167.93) / 14.14 * span));
    EXPECT_EQ(circles[0].y1 + 2, oy + kInset + PixelRound((92.07 - 80) / 14.14 * span));
    for (const Primitive& e : circles) {
        EXPECT_GE(e.x1, ox + 2);
        EXPECT_LE(e.x2, ox + cw - 2);
        EXPECT_GE(e.y1, oy + 2);
        EXPECT_LE(e.y2, oy + cw - 2);
    }

    // Contour labels: class boundaries of min + (c - 0.5) / 10 of the range, in the map's font.
    std::vector<Primitive> small;
    for (const Primitive& t : canvas.Of(PrimitiveKind::Text))
        if (t.font.size == 7) small.push_back(t);
    for (const Primitive& t : small) {
        EXPECT_GE(t.x1, ox);
        EXPECT_LE(t.x1 + canvas.TextWidth(t.text), ox + cw);
        const double level = ParseNumber(t.text).value;
        const double c = (level - maps.min) / (maps.max - maps.min) * 10 + 0.5;
        EXPECT_NEAR(c, std::round(c), 0.01) << t.text; // the label has 2 decimals
    }
    EXPECT_GE(small.size(), 4u);
    // No two labels overlap, nor a label a run's circle.
    auto box = [&canvas](const Primitive& t) {
        return std::array<int, 4>{t.x1, t.y1, t.x1 + canvas.TextWidth(t.text),
                                  t.y1 + RecordingCanvas::LineHeight};
    };
    auto meets = [](const std::array<int, 4>& a, const std::array<int, 4>& b) {
        return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
    };
    for (std::size_t m = 0; m < small.size(); ++m)
        for (std::size_t n = m + 1; n < small.size(); ++n)
            EXPECT_FALSE(meets(box(small[m]), box(small[n])))
                << small[m].text << " and " << small[n].text;
    for (const Primitive& t : small)
        for (const Primitive& e : circles)
            EXPECT_FALSE(meets(box(t), {e.x1, e.y1, e.x2, e.y2})) << t.text;
    // Contour lines in dark gray between the classes.
    bool contour = false;
    for (const Primitive& run : Runs(canvas))
        contour = contour || run.pen.color == Color{64, 64, 64};
    EXPECT_TRUE(contour);

    // The read-out in typed units: in the cell's middle the levels of its middle pixel.
    const int a = cw / 2;
    const auto readout = SurfaceMapReadout(maps, 2, ox + a, oy + a);
    ASSERT_TRUE(readout);
    const double across = 167.93 + (a - kInset) / static_cast<double>(span) * 14.14;
    const double down = 92.07 - (a - kInset) / static_cast<double>(span) * 14.14;
    EXPECT_NE(readout->text.find(" X-axis " + FormatNumber(across, 2) + " Y-axis " +
                                 FormatNumber(down, 2)),
              std::string::npos)
        << readout->text;
}

TEST(SurfaceGraphs, OtherFactorsAreHeldAtTheirCentres) {
    const int L = 427;
    RecordingCanvas canvas(L, L);
    SurfaceModel m = NaturalCentralComposite();
    // A third factor, Catalyst 10 to 15, with a main effect of 2 per coded unit.
    FactorScale catalyst;
    catalyst.levels = true;
    catalyst.low = 10, catalyst.high = 15, catalyst.centre = 12.5, catalyst.halfRange = 2.5;
    m.scales.push_back(catalyst);
    Quadratic q(3);
    q.constant = m.coded.constant;
    for (int f = 1; f <= 2; ++f) {
        q.linear[f] = m.coded.linear[f];
        for (int g = f; g <= 2; ++g) q.quadratic[f][g] = m.coded.quadratic[f][g];
    }
    q.linear[3] = 2;
    m.coded = q;
    m.coefficients.push_back(0.8);
    m.factor1.push_back(3);
    m.factor2.push_back(0);
    for (auto& run : m.points) run.push_back(12.5);
    const SurfaceMaps maps =
        DrawSurfaceGraphs(canvas, L, m, {"Time", "Temperature", "Catalyst"}, 2);
    ASSERT_NE(canvas.FindText("Other factors held at:"), nullptr);
    EXPECT_NE(canvas.FindText("Catalyst 12.50"), nullptr);
    // Over (Time, Catalyst), Catalyst across from 10 to 15: at Time 85 the value rises by 2 per
    // 2.5 across, from 79.94 - 2 at the left edge.
    const int cw = maps.cellSide, x0 = maps.originX + cw + 1 + kInset;
    const int y = maps.originY + kInset + Span(maps) / 2;
    EXPECT_NEAR(maps.values[static_cast<std::size_t>(y) * L + x0], 79.94 - 2, 0.1);
    EXPECT_NEAR(maps.values[static_cast<std::size_t>(y) * L + x0 + Span(maps)], 79.94 + 2, 0.1);

    // The window's read-out, two lines under the first cell's axis, meets no text, frame or
    // legend swatch of the picture.
    const auto readout = SurfaceMapReadout(maps, 2, maps.originX + 10, maps.originY + 10);
    ASSERT_TRUE(readout);
    const std::string text = readout->text.substr(0, readout->text.find_last_not_of(' ') + 1);
    const std::array<int, 4> shown{maps.readout.x, maps.readout.y,
                                   maps.readout.x + canvas.TextWidth(text),
                                   maps.readout.y + 2 * RecordingCanvas::LineHeight};
    EXPECT_LE(shown[3], L);
    for (const Primitive& p : canvas.Primitives()) {
        std::array<int, 4> b{p.x1, p.y1, p.x2, p.y2};
        if (p.kind == PrimitiveKind::Text)
            b = {p.x1, p.y1, p.x1 + canvas.TextWidth(p.text), p.y1 + RecordingCanvas::LineHeight};
        else if (p.kind == PrimitiveKind::RotatedText)
            b = {p.x1, p.y1 - canvas.TextWidth(p.text), p.x1 + RecordingCanvas::LineHeight, p.y1};
        else if (p.kind != PrimitiveKind::Rectangle || p.x2 - p.x1 >= L)
            continue; // the picture's own frame holds everything
        const bool meets = shown[0] < b[2] && b[0] < shown[2] && shown[1] < b[3] && b[1] < shown[3];
        EXPECT_FALSE(meets) << p.text << " at " << p.x1 << ", " << p.y1;
    }
}

} // namespace
} // namespace statrix::graphs
