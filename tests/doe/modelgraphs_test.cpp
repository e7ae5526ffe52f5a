// The regression graph window's pictures: geometry of the regression graph, the scatter-plot
// matrix and the response-surface maps with their colour classes, legend and read-outs.
#include "doe/modelgraphs.h"

#include "canvas/recordingcanvas.h"
#include "support/graphfixture.h"

#include <gtest/gtest.h>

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
    // Legend: 11 texts at x 40 from y = cw + 30, 15 pixels apart, highest class first.
    std::vector<Primitive> legend;
    for (const Primitive& t : canvas.Of(PrimitiveKind::Text))
        if (t.x1 == 40) legend.push_back(t);
    ASSERT_EQ(legend.size(), 11u);
    const double span = maps.max - maps.min;
    for (int i = 0; i <= 10; ++i) {
        EXPECT_EQ(legend[static_cast<std::size_t>(i)].y1, cw + 30 + 15 * i);
        EXPECT_EQ(legend[static_cast<std::size_t>(i)].font.color, SurfaceClassColor(10 - i));
        EXPECT_EQ(legend[static_cast<std::size_t>(i)].text,
                  FormatNumber(maps.max - span / 22 - i * span / 11, 2));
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

} // namespace
} // namespace statrix::graphs
