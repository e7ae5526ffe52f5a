// The DOE effects graph: its range, the main-effect lines of a three-level factor, the break at a
// level without values, a mean at the bottom of the range, the interaction plot of a two-level
// with a three-level factor and its legend, the range labels and the big graph's DOE kind.
#include "graphs/doeeffects.h"

#include "canvas/axis.h"
#include "canvas/recordingcanvas.h"
#include "canvas/seriescolors.h"
#include "factorial/levellayout.h"
#include "graphs/biggraph.h"
#include "graphs/graphstrip.h"
#include "pipeline/subsystemmodels.h"
#include "support/graphfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace statrix::graphs {
namespace {

using testing::GraphWorkspace;

constexpr int kWidth = 60; // every result column in these tests

// A DOE workspace: factor columns with their level per run, the responses of each run in
// columns A, B, ... and the interactions (factor columns from 1) in list order.
struct DoeGraph {
    GraphWorkspace g;
    SubsystemModels models;

    DoeGraph(const std::vector<std::pair<std::string, std::vector<std::string>>>& factors,
             const std::vector<std::vector<double>>& responses,
             const std::vector<std::pair<int, int>>& interactions = {}) {
        g.ws.settings.mode = ModeDoe;
        ApplyModeShape(g.ws);
        g.ws.settings.graphKind = StripDoe;
        for (size_t f = 0; f < factors.size(); ++f) {
            const int col = static_cast<int>(f) + 1;
            g.ws.tables.FactorialTable.SetCell(col, 1, factors[f].first);
            for (size_t k = 0; k < factors[f].second.size(); ++k)
                g.ws.tables.FactorialTable.SetCell(col, static_cast<int>(k) + 2,
                                                   factors[f].second[k]);
        }
        for (size_t k = 0; k < responses.size(); ++k)
            for (size_t j = 0; j < responses[k].size(); ++j)
                g.ws.data.InputTable.SetCell(static_cast<int>(j) + 1, static_cast<int>(k) + 2,
                                             GeneralNumberText(responses[k][j]));
        for (const auto& [a, b] : interactions) {
            InteractionRow row;
            row.name1 = factors[static_cast<size_t>(a - 1)].first;
            row.name2 = factors[static_cast<size_t>(b - 1)].first;
            row.column1 = a;
            row.column2 = b;
            models.doe.interactions.rows.push_back(row);
        }
        InvalidateAllColumns(g.ws);
        Recalculate(g.ws, models, g.font);
    }

    // The strip over analysis columns 1 to `columns`, every slot kWidth wide.
    RecordingCanvas Strip(int columns) const {
        RecordingCanvas canvas;
        DrawGraphStrip(GraphInputOf(g.ws),
                       {1, std::vector<int>(static_cast<size_t>(columns), kWidth)}, canvas);
        return canvas;
    }
    // Slot geometry of analysis column m in that strip.
    static int Left(int m) { return (m - 1) * (kWidth + 1); }
    static int B(int m) { return Left(m) + 2; }
    static int C(int m) { return B(m) + kWidth / 2; }
    static int PrevC(int m) { return B(m) - kWidth / 2; }
    int Y(double v) const {
        const ValueRange r = DoeEffectsRange(GraphInputOf(g.ws));
        return 82 - static_cast<int>(std::nearbyint((v - r.lo) / (r.hi - r.lo) * 79));
    }
};

bool HasLine(const std::vector<Primitive>& lines, int x1, int y1, int x2, int y2) {
    for (const auto& l : lines)
        if (l.x1 == x1 && l.y1 == y1 && l.x2 == x2 && l.y2 == y2) return true;
    return false;
}

// The outlier-shaped mark's top edge, centred on (x, y).
bool HasMark(const RecordingCanvas& canvas, int x, int y) {
    return HasLine(canvas.LinesIn(colors::Black), x - 1, y - 1, x + 1, y - 1);
}

// Q (two levels) and P (three levels), all six combinations, three replicates each: the cell
// (Q, P) holds base - 1, base, base + 1, so every cell mean is its base and its sd 1.
DoeGraph TwoByThree(bool withoutY = false, bool withoutUx = false) {
    const std::vector<std::string> q = {"u", "v", "u", "v", "u", "v"};
    const std::vector<std::string> p = {"x", "x", "y", "y", "z", "z"};
    const double base[] = {10, 14, 12, 20, 16, 18};
    std::vector<std::vector<double>> responses;
    for (int k = 0; k < 6; ++k)
        if ((withoutY && p[static_cast<size_t>(k)] == "y") || (withoutUx && k == 0))
            responses.push_back({});
        else
            responses.push_back({base[k] - 1, base[k], base[k] + 1});
    return DoeGraph({{"Q", q}, {"P", p}}, responses, {{1, 2}});
}

TEST(DoeEffects, RangeSpansTheMeansTheirSpreadAndTheInteractionCells) {
    const DoeGraph d = TwoByThree();
    // Columns: 1 all, 2-3 Q, 4-6 P, 7-12 the interaction cells.
    EXPECT_EQ(d.g.ws.analysis.Levels.mainColumns, 6);
    // By default the means only: the cells (u, x) at 10 and (v, y) at 20.
    const ValueRange means = DoeEffectsRange(GraphInputOf(d.g.ws));
    EXPECT_EQ(means.lo, 10.0);
    EXPECT_EQ(means.hi, 20.0);
    const ValueRange r = DoeEffectsRange(GraphInputOf(d.g.ws), true);
    // With the spread: lowest level x of P (9, 10, 11, 13, 14, 15) at 12 - sd; highest level y
    // (11 to 13, 19 to 21) at 16 + sd.
    EXPECT_NEAR(r.lo, 12 - std::sqrt(28.0 / 5), 1e-12);
    EXPECT_NEAR(r.hi, 16 + std::sqrt(100.0 / 5), 1e-12);
}

TEST(DoeEffects, ThreeLevelFactorIsOneLine) {
    const DoeGraph d = TwoByThree();
    const RecordingCanvas canvas = d.Strip(12);
    const std::vector<Primitive> black = canvas.LinesIn(colors::Black);
    // Means of P at x, y, z: 12, 16, 17, each marked and joined to the level before.
    for (const auto& [m, mean] : {std::pair{4, 12.0}, {5, 16.0}, {6, 17.0}})
        EXPECT_TRUE(HasMark(canvas, DoeGraph::C(m), d.Y(mean))) << m;
    EXPECT_TRUE(HasLine(black, DoeGraph::C(5), d.Y(16), DoeGraph::PrevC(5), d.Y(12)));
    EXPECT_TRUE(HasLine(black, DoeGraph::C(6), d.Y(17), DoeGraph::PrevC(6), d.Y(16)));
    // No gray lines through mean ± sd unless asked for: a level's spread holds every other
    // factor's effect.
    EXPECT_TRUE(canvas.LinesIn(colors::Gray).empty());
    // The frames between the slots of one factor (and of one interaction plot) are erased;
    // none between two factors.
    std::vector<int> erased;
    for (const auto& l : canvas.LinesIn(colors::White))
        if (l.y1 == 1 && l.y2 == 98 && l.x1 == l.x2) erased.push_back(l.x1);
    EXPECT_EQ(erased, (std::vector<int>{DoeGraph::Left(3), DoeGraph::Left(5), DoeGraph::Left(6),
                                        DoeGraph::Left(8)}));
}

TEST(DoeEffects, InteractionOfTwoWithThreeLevelsHasThreeSeriesAndALegend) {
    const DoeGraph d = TwoByThree();
    const RecordingCanvas canvas = d.Strip(12);
    // Columns 7 and 8 (Q = u, v) carry one point per level of P: 10, 12, 16 and 14, 20, 18.
    const double series[2][3] = {{10, 12, 16}, {14, 20, 18}};
    for (int o = 1; o <= 3; ++o) {
        const Color color = SeriesColors[static_cast<size_t>(o)];
        for (int m : {7, 8}) {
            const int y = d.Y(series[m - 7][o - 1]);
            bool found = false;
            for (const auto& p : canvas.Of(PrimitiveKind::Polygon))
                found = found || (p.points[0] == Point{DoeGraph::C(m) - 1, y + 1} &&
                                  p.brush.color == color && p.pen.color == color);
            EXPECT_TRUE(found) << "series " << o << " column " << m;
        }
        EXPECT_TRUE(HasLine(canvas.LinesIn(color), DoeGraph::C(8), d.Y(series[1][o - 1]),
                            DoeGraph::PrevC(8), d.Y(series[0][o - 1])))
            << o;
    }
    EXPECT_EQ(canvas.Of(PrimitiveKind::Polygon).size(), 6u); // no point beyond the plot
    // The slot after the plot: the level names of P in the series colours.
    const char* names[] = {"x", "y", "z"};
    const std::vector<Primitive> texts = canvas.Of(PrimitiveKind::Text);
    ASSERT_EQ(texts.size(), 3u);
    for (int o = 1; o <= 3; ++o) {
        const Primitive& t = texts[static_cast<size_t>(o - 1)];
        EXPECT_EQ(t.text, names[o - 1]);
        EXPECT_EQ(t.x1, DoeGraph::B(9) + 10);
        EXPECT_EQ(t.y1, 12 * o - 10);
        EXPECT_EQ(t.font.color, SeriesColors[static_cast<size_t>(o)]);
    }
}

TEST(DoeEffects, LevelWithoutValuesBreaksItsLines) {
    // No response at P = y: its slot stays empty and nothing joins the levels beside it.
    const DoeGraph d = TwoByThree(true);
    const RecordingCanvas canvas = d.Strip(12);
    const std::vector<Primitive> black = canvas.LinesIn(colors::Black);
    for (const auto& l : black) {
        EXPECT_FALSE(l.x1 == DoeGraph::C(6) && l.x2 == DoeGraph::PrevC(6)) << "into y";
        EXPECT_FALSE(l.x1 == DoeGraph::C(5)) << "from y";
    }
    EXPECT_TRUE(HasMark(canvas, DoeGraph::C(6), d.Y(17)));
    // The interaction keeps the series x and z; series y has no point and no line.
    EXPECT_EQ(canvas.Of(PrimitiveKind::Polygon).size(), 4u);
    EXPECT_TRUE(canvas.LinesIn(SeriesColors[2]).empty());
    EXPECT_EQ(canvas.LinesIn(SeriesColors[3]).size(), 1u);
}

TEST(DoeEffects, ACellWithoutValuesLeavesAGapInItsSeries) {
    // No response in cell (u, x): series x has its v point in column 8 (v), none in column 7.
    const DoeGraph d = TwoByThree(false, true);
    const std::vector<DoeSeries> table = DoeSeriesTable(GraphInputOf(d.g.ws));
    EXPECT_FALSE(table[7].present[1]);
    ASSERT_TRUE(table[8].present[1]);
    EXPECT_EQ(table[8].means[1], 14.0);
    EXPECT_EQ(table[7].means[2], 12.0); // series y keeps both points where they belong
    EXPECT_EQ(table[8].means[2], 20.0);
}

TEST(DoeEffects, MeanAtTheBottomOfTheRangeIsLifted) {
    // Level a has two values (its spread does not widen the range) and the lowest mean.
    const DoeGraph d({{"F", {"a", "a", "b", "b", "b"}}}, {{1}, {3}, {10}, {11}, {12}});
    ASSERT_EQ(DoeEffectsRange(GraphInputOf(d.g.ws)).lo, 2.0);
    const RecordingCanvas canvas = d.Strip(3);
    EXPECT_TRUE(HasMark(canvas, DoeGraph::C(2), 79));
    EXPECT_TRUE(
        HasLine(canvas.LinesIn(colors::Black), DoeGraph::C(3), d.Y(11), DoeGraph::PrevC(3), 79));
}

// A randomised run order shows the levels 2, 1, 3 first: the plot reads 1, 2, 3 across the
// factor's slots (each slot named by the level it plots), text levels keep the design's order.
TEST(DoeEffects, LevelsArePlottedInTheirNaturalOrder) {
    const struct {
        std::vector<std::string> names;
        std::vector<int> order;
    } cases[] = {{{"2", "1", "3"}, {2, 1, 3}},
                 {{"125", "70", "15"}, {3, 2, 1}},
                 {{"0,5", "-1", "1e1"}, {2, 1, 3}},
                 {{"high", "low", "mid"}, {1, 2, 3}},
                 {{"2", "x", "1"}, {1, 2, 3}}};
    for (const auto& tc : cases) EXPECT_EQ(NaturalLevelOrder(tc.names), tc.order) << tc.names[0];

    const DoeGraph d({{"T", {"125", "70", "15", "125", "70", "15"}}},
                     {{1}, {5}, {9}, {2}, {6}, {10}});
    const RecordingCanvas canvas = d.Strip(4);
    // Slots of columns 2, 3, 4 plot 15 (mean 9.5), 70 (5.5), 125 (1.5): a falling line.
    EXPECT_TRUE(HasMark(canvas, DoeGraph::C(2), d.Y(9.5)));
    EXPECT_TRUE(HasMark(canvas, DoeGraph::C(3), d.Y(5.5)));
    EXPECT_TRUE(HasLine(canvas.LinesIn(colors::Black), DoeGraph::C(3), d.Y(5.5), DoeGraph::PrevC(3),
                        d.Y(9.5)));
    std::vector<std::string> labels;
    for (const auto& t : canvas.Of(PrimitiveKind::Text)) labels.push_back(t.text);
    EXPECT_NE(std::find(labels.begin(), labels.end(), "15"), labels.end());
}

TEST(DoeEffects, LabelsShowTheGraphsOwnRangeAndTheBigGraphDrawsIt) {
    DoeGraph d = TwoByThree();
    Workspace& ws = d.g.ws;
    ws.settings.sameAxis = false; // hidden for this kind: the labels show regardless
    const StripRangeLabels labels = StripLabels(GraphInputOf(ws));
    EXPECT_TRUE(labels.visible);
    EXPECT_EQ(labels.low, "10.00");
    EXPECT_EQ(labels.high, "20.00");

    // The big graph: the main columns, then the interaction's plot over Q's two levels after an
    // axis of its own; the chosen column shaded; y = H - 30 - round(.. (H - 60)).
    const int W = 652, H = 400;
    RecordingCanvas canvas;
    ASSERT_TRUE(DrawBigGraph(GraphInputOf(ws), {5, BigDoeEffects, false, false}, W, H, canvas));
    const int axis = 5 * RecordingCanvas::CharWidth + 14;         // "20.00"
    const int legend = RecordingCanvas::CharWidth + 8;            // "P", "x", "y", "z"
    const int w = (W - 50 - 2 - axis - legend - 2) / (6 + 2) - 1; // 6 main slots, 2 levels of Q
    int shaded = 0;
    for (const auto& r : canvas.Of(PrimitiveKind::Rectangle))
        if (r.brush.color == colors::Silver) {
            ++shaded;
            EXPECT_EQ(r.x1, 50 + 4 * (w + 1));
        }
    EXPECT_EQ(shaded, 1);
    const ValueRange r = DoeEffectsRange(GraphInputOf(ws));
    const int y12 =
        H - 30 - static_cast<int>(std::nearbyint((12 - r.lo) / (r.hi - r.lo) * (H - 60)));
    const int c4 = 50 + 3 * (w + 1) + 2 + static_cast<int>(std::nearbyint(w / 2.0));
    EXPECT_TRUE(HasMark(canvas, c4, y12));
    const auto readout =
        BigGraphReadout(GraphInputOf(ws), {5, BigDoeEffects, false, false}, W, H, 0, H - 30);
    ASSERT_TRUE(readout);
    EXPECT_EQ(*readout, "10.00");

    // Outside GRR and DOE modes there is nothing to draw.
    ws.settings.mode = ModeBasic;
    RecordingCanvas basic;
    EXPECT_FALSE(DrawBigGraph(GraphInputOf(ws), {5, BigDoeEffects, false, false}, W, H, basic));
    EXPECT_EQ(basic.Primitives().size(), 1u);
    EXPECT_FALSE(StripLabels(GraphInputOf(ws)).visible);
}

TEST(DoeEffects, StoredLayoutsOfAnySizeStayInsideTheTables) {
    DoeGraph d = TwoByThree();
    Workspace& ws = d.g.ws;
    auto stored = [](int start, int count1, int count2, std::vector<std::string> names,
                     std::vector<int> order1 = {}) {
        LevelInteraction it;
        it.startSlot = start;
        it.count1 = count1;
        it.count2 = count2;
        it.seriesNames = std::move(names);
        it.order1 = std::move(order1);
        return it;
    };
    // Orders that name no level fall back to the design's.
    for (const LevelInteraction& bad :
         {stored(-5, 2, 3, {"x"}), stored(249, 2, 2, {}), stored(7, 1000000, 1000000, {}),
          stored(7, 0, 3, {}), stored(7, 2, 3, {"x"}, {0, 99})}) {
        ws.analysis.Levels.interactions = {bad};
        ws.analysis.Levels.mainColumns = 100000;
        RecordingCanvas canvas;
        DrawGraphStrip(GraphInputOf(ws), {240, std::vector<int>(12, kWidth)}, canvas);
        DrawGraphStrip(GraphInputOf(ws), {1, std::vector<int>(12, kWidth)}, canvas);
        EXPECT_LE(DoeLastColumn(GraphInputOf(ws)), MaxAnalysisColumns);
        EXPECT_TRUE(
            DrawBigGraph(GraphInputOf(ws), {1, BigDoeEffects, false, false}, 600, 400, canvas));
    }
}

// A 3 x 3 study in the shape of Montgomery's battery life experiment (Design and Analysis of
// Experiments, 8th ed., 5.3): Material 1 to 3 and Temp 15, 70, 125, two runs per cell in a run
// order that shows Material 2 and Temp 125 first. Cell mean 10 m + t / 5, plus 5 at (2, 70);
// its runs at mean - 1 and mean + 1. With `empty` the cell (3, 125) has no responses.
double CellMean(int m, int t) {
    return 10 * m + t / 5.0 + (m == 2 && t == 70 ? 5 : 0);
}
DoeGraph Battery(bool empty) {
    std::vector<std::string> material, temp;
    std::vector<std::vector<double>> responses;
    for (int rep = 0; rep < 2; ++rep)
        for (int t : {125, 15, 70})
            for (int m : {2, 1, 3}) {
                material.push_back(std::to_string(m));
                temp.push_back(std::to_string(t));
                if (empty && m == 3 && t == 125)
                    responses.push_back({});
                else
                    responses.push_back({CellMean(m, t) + (rep == 0 ? -1 : 1)});
            }
    return DoeGraph({{"Material", material}, {"Temp", temp}}, responses, {{1, 2}});
}

constexpr int kBigW = 800, kBigH = 400;

int BigY(const GraphInput& in, double v) {
    const ValueRange r = DoeEffectsRange(in);
    return kBigH - 30 - static_cast<int>(std::nearbyint((v - r.lo) / (r.hi - r.lo) * (kBigH - 60)));
}

// The centres of the interaction points of series o, left to right (a PointMark is a polygon
// whose first corner is (x - 1, y + 1)).
std::vector<Point> SeriesPoints(const RecordingCanvas& canvas, int o) {
    std::vector<Point> points;
    for (const auto& p : canvas.Of(PrimitiveKind::Polygon))
        if (p.brush.color == SeriesColors[static_cast<size_t>(o)])
            points.push_back({p.points[0].x + 1, p.points[0].y - 1});
    std::sort(points.begin(), points.end(), [](Point a, Point b) { return a.x < b.x; });
    return points;
}

// The interaction plot: Material's levels across in ascending order, one line per Temp level
// (15, 70, 125 in series colours 1 to 3) through the cell means, no slot per cell, the levels'
// names under the slots and in the legend, and a value axis of its own. The empty cell leaves a
// gap in the 125 line and the plot says so.
TEST(DoeEffects, InteractionPlotHasTheFirstFactorAcrossAndALinePerLevelOfTheSecond) {
    DoeGraph d = Battery(true);
    d.g.ws.data.InputTable.SetCell(1, 1, "Life (h)"); // the response column's name and unit
    const GraphInput in = GraphInputOf(d.g.ws);
    RecordingCanvas canvas;
    ASSERT_TRUE(DrawBigDoeEffects(in, 0, kBigW, kBigH, canvas));

    const int temps[] = {15, 70, 125};
    std::vector<int> across; // the x of Material 1, 2, 3
    for (int o = 1; o <= 3; ++o) {
        std::vector<Point> points = SeriesPoints(canvas, o);
        ASSERT_FALSE(points.empty());
        points.pop_back(); // the legend's sample, right of the plot
        const int t = temps[o - 1];
        ASSERT_EQ(points.size(), t == 125 ? 2u : 3u) << t;
        for (size_t k = 0; k < points.size(); ++k)
            EXPECT_EQ(points[k].y, BigY(in, CellMean(static_cast<int>(k) + 1, t))) << t << k;
        if (o == 1)
            for (const Point& p : points) across.push_back(p.x);
        else
            for (size_t k = 0; k < points.size(); ++k) EXPECT_EQ(points[k].x, across[k]);
    }
    // The 125 line stops at Material 2: nothing of its colour reaches Material 3's slot (but
    // the legend's sample right of the plot).
    for (const auto& l : canvas.LinesIn(SeriesColors[3]))
        if (std::min(l.x1, l.x2) < across[2])
            EXPECT_LE(std::max(l.x1, l.x2), across[1]) << l.x1 << " " << l.x2;

    // One frame per main column (All factors, 3 + 3 levels) and one for the plot.
    EXPECT_EQ(canvas.Of(PrimitiveKind::Rectangle).size(), 8u);
    std::vector<std::string> levels;
    std::vector<const Primitive*> legend;
    const std::vector<Primitive> texts = canvas.Of(PrimitiveKind::Text);
    std::vector<int> levelCentres;
    for (const auto& t : texts) {
        if (t.y1 == kBigH - 25 + kTickLength + kTickGap && !t.text.empty()) {
            levels.push_back(t.text);
            levelCentres.push_back(t.x1 + canvas.TextWidth(t.text) / 2);
        }
        if (t.x1 > across[2] && t.y1 < kBigH - 25) legend.push_back(&t);
    }
    EXPECT_EQ(levels, (std::vector<std::string>{"1", "2", "3", "15", "70", "125", "1", "2", "3"}));
    // Under every slot, main columns and plot alike, a tick mark below the frame at the slot's
    // points, its level name centred under it; the plot's last three are Material's levels.
    std::vector<int> slotTicks;
    for (const auto& l : canvas.Of(PrimitiveKind::Line))
        if (l.x1 == l.x2 && l.y1 == kBigH - 25 && l.y2 == kBigH - 25 + kTickLength - 1)
            slotTicks.push_back(l.x1);
    ASSERT_EQ(slotTicks.size(), 10u); // All factors, 3 + 3 levels, Material's 3 in the plot
    EXPECT_EQ(std::vector<int>(slotTicks.end() - 3, slotTicks.end()), across);
    for (size_t k = 0; k < levelCentres.size(); ++k)
        EXPECT_NEAR(levelCentres[k], slotTicks[k + 1], 1) << levels[k];
    ASSERT_EQ(legend.size(), 4u);
    EXPECT_EQ(legend[0]->text, "Temp");
    for (int o = 1; o <= 3; ++o) {
        EXPECT_EQ(legend[static_cast<size_t>(o)]->text, std::to_string(temps[o - 1]));
        EXPECT_EQ(legend[static_cast<size_t>(o)]->font.color, SeriesColors[static_cast<size_t>(o)]);
        EXPECT_GT(legend[static_cast<size_t>(o)]->y1, legend[static_cast<size_t>(o - 1)]->y1);
    }
    const Primitive* note = canvas.FindText("cell 3 - 125 empty");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->font.color, colors::Red);
    // The value axis, titled with the response's name: ticks at nice multiples inside the
    // graph's range, each value on the main axis and on the plot's own.
    const Primitive* title = nullptr;
    const std::vector<Primitive> turned = canvas.Of(PrimitiveKind::RotatedText);
    for (const auto& p : turned)
        if (p.text == "Life (h)") title = &p;
    ASSERT_NE(title, nullptr);
    const int firstFrame = canvas.Of(PrimitiveKind::Rectangle)[1].x1;
    EXPECT_LT(title->x1 + RecordingCanvas::LineHeight, firstFrame);
    std::vector<double> ticks;
    for (const auto& p : texts)
        if (p.x1 + canvas.TextWidth(p.text) <= firstFrame - 4 && ParseNumber(p.text).valid)
            ticks.push_back(ParseNumber(p.text).value);
    ASSERT_GE(ticks.size(), 3u);
    const ValueRange r = DoeEffectsRange(in);
    const double step = ticks[1] - ticks[0];
    for (size_t k = 0; k < ticks.size(); ++k) {
        EXPECT_NEAR(ticks[k] - ticks[0], k * step, 1e-9);
        EXPECT_GE(ticks[k], r.lo);
        EXPECT_LE(ticks[k], r.hi);
        int count = 0;
        for (const auto& p : texts)
            count += ParseNumber(p.text).valid && ParseNumber(p.text).value == ticks[k];
        EXPECT_EQ(count, 2) << ticks[k];
    }
    const double lead = step / std::pow(10.0, std::floor(std::log10(step)));
    EXPECT_TRUE(std::abs(lead - 1) < 1e-9 || std::abs(lead - 2) < 1e-9 || std::abs(lead - 5) < 1e-9)
        << step;
}

// Lines are solid only for an interaction the ANOVA estimated with every cell filled; otherwise
// dashed (no piece longer than a dash) under a note that says why, in the big graph and in the
// strip's legend slot.
TEST(DoeEffects, AnInteractionTheAnovaDoesNotStandBehindIsDashedAndNoted) {
    const struct {
        bool empty;
        char aliased;
        const char* note;
        const char* brief;
    } cases[] = {{false, 0, "", ""},
                 {false, 1, "aliased: not estimated", "aliased"},
                 {true, 0, "cell 3 - 125 empty", "cell empty"},
                 {true, 1, "not estimable: cell 3 - 125 empty", "not estimable"}};
    for (const auto& tc : cases) {
        const DoeGraph d = Battery(tc.empty);
        const GraphInput in = GraphInputOf(d.g.ws);
        const DoeAliasedInteractions aliased{tc.aliased};
        EXPECT_EQ(InteractionNote(InteractionStateOf(in, 0, aliased)), tc.note);
        RecordingCanvas big;
        ASSERT_TRUE(DrawBigDoeEffects(in, 0, kBigW, kBigH, big, {false, aliased}));
        const std::vector<Primitive> lines = big.LinesIn(SeriesColors[2]); // the 70 line
        ASSERT_FALSE(lines.empty());
        int longest = 0;
        for (const auto& l : lines)
            longest = std::max(longest, std::max(std::abs(l.x2 - l.x1), std::abs(l.y2 - l.y1)));
        if (*tc.note == '\0') {
            EXPECT_EQ(lines.size(), 3u); // two segments and the legend's sample
            EXPECT_EQ(big.FindText("int Material - Temp")->font.color, colors::Black);
        } else {
            EXPECT_LE(longest, 4) << tc.note;
            ASSERT_NE(big.FindText(tc.note), nullptr) << tc.note;
        }
        // The strip: main columns 1 to 7, cells 8 to 16, the legend in column 11.
        RecordingCanvas strip;
        DrawGraphStrip(in, {1, std::vector<int>(16, kWidth)}, strip, aliased);
        const Primitive* brief = *tc.brief ? strip.FindText(tc.brief) : nullptr;
        if (*tc.brief) {
            ASSERT_NE(brief, nullptr) << tc.brief;
            EXPECT_EQ(brief->x1, DoeGraph::B(11));
        }
    }
    // Many empty cells are counted.
    InteractionState many;
    many.emptyCells = {"a - x", "b - x", "c - x"};
    EXPECT_EQ(InteractionNote(many), "3 cells empty");
    many.emptyCells.pop_back();
    EXPECT_EQ(InteractionNote(many), "cells a - x, b - x empty");
}

// The gray lines through mean ± sd only when asked for; the range and the read-out follow.
TEST(DoeEffects, SpreadLinesAreDrawnOnlyWhenAsked) {
    const DoeGraph d = TwoByThree();
    const GraphInput in = GraphInputOf(d.g.ws);
    for (const bool spread : {false, true}) {
        RecordingCanvas canvas;
        ASSERT_TRUE(
            DrawBigGraph(in, {1, BigDoeEffects, false, false}, 600, 400, canvas, {spread, {}}));
        EXPECT_EQ(canvas.LinesIn(colors::Gray).empty(), !spread);
        const auto low =
            BigGraphReadout(in, {1, BigDoeEffects, false, false}, 600, 400, 0, 400 - 30, spread);
        ASSERT_TRUE(low);
        EXPECT_EQ(*low, ValueText(d.g.ws.settings, DoeEffectsRange(in, spread).lo));
    }
}

// Beside the strip, the graph's value axis: every tick of 10 to 20 on the strip's mapping, its
// value right-aligned before the mark.
TEST(DoeEffects, TheStripScaleHasTickValues) {
    const DoeGraph d = TwoByThree();
    const GraphInput in = GraphInputOf(d.g.ws);
    EXPECT_TRUE(StripLabels(in).scale);
    RecordingCanvas canvas(60, StripHeight);
    DrawDoeStripScale(in, 60, canvas);
    std::vector<std::string> values;
    for (const auto& t : canvas.Of(PrimitiveKind::Text)) {
        values.push_back(t.text);
        EXPECT_EQ(t.x1 + 6 * static_cast<int>(t.text.size()), 59 - 6);
    }
    EXPECT_EQ(values,
              (std::vector<std::string>{"10.00", "12.00", "14.00", "16.00", "18.00", "20.00"}));
    for (double t : {10.0, 16.0, 20.0})
        EXPECT_TRUE(HasLine(canvas.LinesIn(colors::Black), 55, d.Y(t), 59, d.Y(t))) << t;
}

} // namespace
} // namespace statrix::graphs
