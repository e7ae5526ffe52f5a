// The regression graph window's pictures: geometry of the regression graph, the scatter-plot
// matrix and the response-surface maps with their colour classes, legend and read-outs.
#include "doe/modelgraphs.h"

#include "canvas/drawing.h"
#include "canvas/recordingcanvas.h"
#include "support/graphfixture.h"

#include <gtest/gtest.h>

#include <array>

#include <algorithm>

namespace statrix::graphs {
namespace {

TEST(RegressionGraph, PerfectFitLiesOnTheDiagonalAndReadsBack) {
    const int L = 400;
    RecordingCanvas canvas(L, L);
    const std::vector<double> y = {2, 3.5, 5, 8};
    DrawRegressionGraph(canvas, L, y, y, 2, 8);
    const auto points = canvas.Of(PrimitiveKind::Ellipse);
    ASSERT_EQ(points.size(), 4u);
    // Lower left corner for lo, upper right for hi; a circle spans (px - 1, py - 2) to
    // (px + 4, py + 3).
    EXPECT_EQ(points[0].x1, 54 - 1);
    EXPECT_EQ(points[0].y1, L - 29 - 2);
    EXPECT_EQ(points[3].x1, L - 4 - 1);
    EXPECT_EQ(points[3].y1, 29 - 2);
    for (const Primitive& p : points) {
        const int px = p.x1 + 1, py = p.y1 + 2;
        EXPECT_EQ(px - 54, L - 29 - py); // on the diagonal
        EXPECT_EQ(p.brush.color, colors::White);
    }
    // The read-out inverts the mapping: at the point of 5 it shows 5, 5.
    EXPECT_EQ(RegressionReadout(L, 2, 8, 2, points[2].x1 + 1, points[2].y1 + 2), "5.00, 5.00");
    EXPECT_EQ(RegressionReadout(L, 2, 2, 2, 100, 100), std::nullopt);

    ASSERT_NE(canvas.FindText("Residual - Fitted values"), nullptr);
    EXPECT_TRUE(canvas.FindText("Residual - Fitted values")->font.bold);
    const Primitive* response = canvas.FindText("Response");
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->kind, PrimitiveKind::RotatedText);
    EXPECT_EQ(response->x1, 10);
    // End labels: hi turned at x 10 near the top, upright at the right end of the axis.
    int turnedHi = 0, uprightHi = 0;
    for (const Primitive& p : canvas.Primitives())
        if (p.text == "8") (p.kind == PrimitiveKind::RotatedText ? turnedHi : uprightHi) = p.x1;
    EXPECT_EQ(turnedHi, 10);
    EXPECT_EQ(uprightHi, L - RecordingCanvas::CharWidth - 10);
}

TEST(CorrelationGraphs, UpperTriangleOfScatterPlots) {
    testing::GraphWorkspace g;
    g.SetColumn(1, std::vector<double>{1, 2, 3, 4, 5});
    g.SetColumn(2, std::vector<double>{2, 4, 5, 4, 5});
    g.SetColumn(3, std::vector<double>{7, 7, 7, 7, 7}); // no spread
    g.Recalc();
    const int L = 425;
    RecordingCanvas canvas(L, L);
    DrawCorrelationGraphs(canvas, L, g.ws.analysis, {1, 2, 3}, {"x", "y", "z"});
    const int p = 200; // (L - 25) / 2
    // Cells: (x against y), (x against z) in the first row, (y against z) below the second.
    std::vector<std::pair<int, int>> cells;
    for (const Primitive& r : canvas.Of(PrimitiveKind::Rectangle))
        if (r.x2 - r.x1 == p && r.y2 - r.y1 == p) cells.push_back({r.x1, r.y1});
    EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{25, 25}, {225, 25}, {225, 225}}));
    // Only the cell of y across and x down has points: z has no spread.
    const auto points = canvas.Of(PrimitiveKind::Ellipse);
    ASSERT_EQ(points.size(), 5u);
    for (const Primitive& e : points) {
        EXPECT_GE(e.x1 + 2, 25 + 3);
        EXPECT_LE(e.x1 + 2, 25 + 3 + p - 6);
    }
    // x = 5 (the largest, at the top) with y = 5 (the largest, at the right).
    EXPECT_EQ(points[4].x1 + 2, 25 + 3 + p - 6);
    EXPECT_EQ(points[4].y1 + 2, 25 + 3);
    ASSERT_NE(canvas.FindText("y"), nullptr);
    EXPECT_EQ(canvas.FindText("y")->y1, 5);
    ASSERT_NE(canvas.FindText("x"), nullptr);
    EXPECT_EQ(canvas.FindText("x")->kind, PrimitiveKind::RotatedText);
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

TEST(SurfaceGraphs, ThreeFactorsGiveThreeCellsInTheUpperTriangle) {
    const int L = 427; // cw = (427 - 25) / 2 - 2 = 199
    const int cw = 199;
    RecordingCanvas canvas(L, L);
    const SurfaceModel planes = Model(10, {{2, 1, 0}, {-1, 2, 0}});
    const SurfaceMaps maps = DrawSurfaceGraphs(canvas, L, planes, {"A", "B", "C"}, 2);
    EXPECT_EQ(maps.cellSide, cw);
    // Frames one pixel larger than the cells: (A, B) and (A, C), then (B, C) under (A, C).
    std::vector<std::pair<int, int>> frames;
    for (const Primitive& r : canvas.Of(PrimitiveKind::Rectangle))
        if (r.x2 - r.x1 == cw + 2) frames.push_back({r.x1 + 1, r.y1 + 1});
    EXPECT_EQ(frames, (std::vector<std::pair<int, int>>{{26, 26}, {226, 26}, {226, 226}}));
    // Column labels B and C upright above the first row, row labels A and B turned at x 7.
    std::vector<std::string> upright, turned;
    for (const Primitive& t : canvas.Primitives())
        if (t.kind == PrimitiveKind::Text && t.y1 == 5)
            upright.push_back(t.text);
        else if (t.kind == PrimitiveKind::RotatedText && t.x1 == 7)
            turned.push_back(t.text);
    EXPECT_EQ(upright, (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(turned, (std::vector<std::string>{"A", "B"}));

    // Main effects only: over (A, C) the colour changes downwards only (C has no term), so
    // every pixel row of that cell is one run across the whole cell.
    int rowsOfAC = 0;
    for (const Primitive& run : Runs(canvas))
        if (run.x1 >= 226 && run.y1 < 26 + cw) {
            ++rowsOfAC;
            EXPECT_EQ(run.x1, 226);
            EXPECT_EQ(run.x2, 226 + cw - 1);
        }
    EXPECT_EQ(rowsOfAC, cw);
    // Range over (A, B), B across and A down: 10 + 2 v - u is highest in the top left pixel and
    // lowest in the bottom right one, whose levels fall one pixel short of +1 and -1.
    EXPECT_DOUBLE_EQ(maps.max, 13);
    EXPECT_DOUBLE_EQ(maps.min, 7 + 6.0 / cw);

    // Read-out: the stored value, the levels of the two factors and the cell.
    const int x = 226 + 10, y = 26 + 20;
    const auto readout = SurfaceMapReadout(maps, 3, x, y);
    ASSERT_TRUE(readout);
    const double u = 10.0 / cw * 2 - 1, v = 1 - 20.0 / cw * 2;
    EXPECT_EQ(readout->text, FormatNumber(10 + 2 * v, 3) + " X-axis " + FormatNumber(u, 3) +
                                 " Y-axis " + FormatNumber(v, 3) + "   ");
    EXPECT_EQ(readout->cell, "2, 1");
    EXPECT_FALSE(SurfaceMapReadout(maps, 3, 30, 240)); // below (A, B): no cell
    EXPECT_FALSE(SurfaceMapReadout(maps, 3, 10, 30));  // left of the maps
}

TEST(SurfaceGraphs, ColourClassesAndLegend) {
    const int L = 427, cw = 199;
    RecordingCanvas canvas(L, L);
    // Over (A, B): value u, 0 at the middle column of pixels a = cw / 2 (not reached exactly
    // for odd cw) and the colour class rising from blue on the left to black on the right.
    const SurfaceModel model = Model(0, {{1, 2, 0}, {0, 1, 0}});
    const SurfaceMaps maps = DrawSurfaceGraphs(canvas, L, model, {"A", "B"}, 2);
    EXPECT_EQ(maps.cellSide, cw); // two factors: the cell of three, the legend below it
    const auto runs = Runs(canvas);
    ASSERT_FALSE(runs.empty());
    const Primitive* first = nullptr;
    const Primitive* last = nullptr;
    for (const Primitive& r : runs)
        if (r.y1 == 26) {
            if (!first) first = &r;
            last = &r;
        }
    ASSERT_TRUE(first && last);
    EXPECT_EQ(first->pen.color, SurfaceClassColor(0));
    EXPECT_EQ(first->pen.color, (Color{0, 0, 255}));
    EXPECT_EQ(last->pen.color, (Color{0, 0, 0}));
    EXPECT_EQ(last->x2, 26 + cw - 1);
    // Legend: 11 texts at x 40 from y = cw + 30, 15 pixels apart, highest class first: the
    // class levels min + c / 10 of the range, so that every contour level (min + (c - 0.5) / 10)
    // lies halfway between two of them.
    std::vector<Primitive> legend;
    for (const Primitive& t : canvas.Of(PrimitiveKind::Text))
        if (t.x1 == 40) legend.push_back(t);
    ASSERT_EQ(legend.size(), 11u);
    const double span = maps.max - maps.min;
    for (int i = 0; i <= 10; ++i) {
        EXPECT_EQ(legend[static_cast<std::size_t>(i)].y1, cw + 30 + 15 * i);
        EXPECT_EQ(legend[static_cast<std::size_t>(i)].font.color, SurfaceClassColor(10 - i));
        EXPECT_EQ(legend[static_cast<std::size_t>(i)].text,
                  FormatNumber(maps.min + (10 - i) * span / 10, 2));
    }
    EXPECT_LT(legend.back().y1 + RecordingCanvas::LineHeight, L);
}

TEST(SurfaceGraphs, ZeroValuesStayWhiteAndSmallModelsDrawNoMaps) {
    const int L = 429, cw = 200; // even cell: a = 100 gives u = 0 exactly
    RecordingCanvas canvas(L, L);
    const SurfaceMaps maps =
        DrawSurfaceGraphs(canvas, L, Model(0, {{1, 2, 0}, {0, 1, 0}}), {"A", "B"}, 2);
    ASSERT_EQ(maps.cellSide, cw);
    for (const Primitive& r : Runs(canvas))
        if (r.y1 == 26) {
            EXPECT_FALSE(r.x1 <= 126 && 126 <= r.x2) << r.x1 << " " << r.x2;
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
    const int L = 427, cw = 199;
    RecordingCanvas canvas(L, L);
    const SurfaceMaps maps =
        DrawSurfaceGraphs(canvas, L, NaturalCentralComposite(), {"Time", "Temperature"}, 2);
    EXPECT_DOUBLE_EQ(maps.low[1], 77.93);
    EXPECT_DOUBLE_EQ(maps.high[2], 182.07);
    // The fitted yield over the design region: its highest near the optimum, 80.2 at
    // (87.0, 176.8), its lowest in the corners, all within the yields seen.
    EXPECT_GT(maps.max, 80.0);
    EXPECT_LT(maps.max, 80.3);
    EXPECT_GT(maps.min, 72.0);

    // Temperature across, Time down: the axis ends inside the cell's edges.
    for (const char* end : {"167.93", "182.07", "77.93", "92.07"})
        EXPECT_NE(canvas.FindText(end), nullptr) << end;
    const Primitive* right = canvas.FindText("182.07");
    EXPECT_LE(right->x1 + canvas.TextWidth("182.07"), 26 + cw);
    EXPECT_EQ(canvas.FindText("92.07")->y1, 28); // Time's highest at the top

    // One circle per run at its levels: the run (Time 80, Temperature 170) at
    // ((170 - 167.93) / 14.14, (92.07 - 80) / 14.14) of the cell.
    const auto circles = canvas.Of(PrimitiveKind::Ellipse);
    ASSERT_EQ(circles.size(), 9u);
    EXPECT_EQ(circles[0].x1 + 2, 26 + PixelRound((170 - 167.93) / 14.14 * (cw - 1)));
    EXPECT_EQ(circles[0].y1 + 2, 26 + PixelRound((92.07 - 80) / 14.14 * (cw - 1)));

    // Contour labels: class boundaries of min + (c - 0.5) / 10 of the range, in the map's font.
    int labels = 0;
    for (const Primitive& t : canvas.Of(PrimitiveKind::Text))
        if (t.font.size == 7 && t.x1 > 26 && t.y1 > 30 && t.y1 < 26 + cw - 30) {
            const double level = ParseNumber(t.text).value;
            const double c = (level - maps.min) / (maps.max - maps.min) * 10 + 0.5;
            EXPECT_NEAR(c, std::round(c), 0.01) << t.text; // the label has 2 decimals
            ++labels;
        }
    EXPECT_GE(labels, 4);
    // No two texts of the map's font overlap (contour labels where the middle row and column
    // cross, and the axis ends at the corners), nor a label a run's circle.
    std::vector<Primitive> small;
    for (const Primitive& t : canvas.Of(PrimitiveKind::Text))
        if (t.font.size == 7 && t.x1 >= 26 && t.x1 < 26 + cw) small.push_back(t);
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
        for (const Primitive& e : canvas.Of(PrimitiveKind::Ellipse))
            if (t.text != "77.93" && t.text != "92.07") // a contour label, not an axis end
                EXPECT_FALSE(meets(box(t), {e.x1, e.y1, e.x2, e.y2})) << t.text;
    // Contour lines in dark gray between the classes.
    bool contour = false;
    for (const Primitive& run : Runs(canvas))
        contour = contour || run.pen.color == Color{64, 64, 64};
    EXPECT_TRUE(contour);

    // The read-out in typed units: the cell's middle pixel is Temperature 175, Time 85.
    const auto readout = SurfaceMapReadout(maps, 2, 26 + cw / 2, 26 + cw / 2);
    ASSERT_TRUE(readout);
    EXPECT_NE(readout->text.find(" X-axis 174.96 Y-axis 85.04"), std::string::npos)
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
    const int cw = maps.cellSide, x0 = 26 + cw + 1, y = 26 + cw / 2;
    EXPECT_NEAR(maps.values[static_cast<std::size_t>(y) * L + x0], 79.94 - 2, 0.1);
    EXPECT_NEAR(maps.values[static_cast<std::size_t>(y) * L + x0 + cw - 1], 79.94 + 2, 0.1);
}

} // namespace
} // namespace statrix::graphs
