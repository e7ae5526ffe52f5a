// The graph strip: slot geometry, the four kinds' key geometry (histogram bars, boxplot box,
// time-series gap lines, correlation points), tolerance lines and the common-scale labels.
#include "graphs/graphstrip.h"

#include "canvas/drawing.h"
#include "canvas/recordingcanvas.h"
#include "support/graphfixture.h"

#include <gtest/gtest.h>

namespace statrix::graphs {
namespace {

using testing::GraphWorkspace;

std::vector<Primitive> LinesOf(const RecordingCanvas& canvas, Color color) {
    return canvas.LinesIn(color);
}

bool HasLine(const std::vector<Primitive>& lines, int x1, int y1, int x2, int y2) {
    for (const auto& l : lines)
        if (l.x1 == x1 && l.y1 == y1 && l.x2 == x2 && l.y2 == y2) return true;
    return false;
}

TEST(StripLayout, SlotsFollowTheResultColumns) {
    const StripLayout layout{5, {80, 60, 100}};
    EXPECT_EQ(StripSlotLefts(layout), (std::vector<int>{0, 81, 142}));
    EXPECT_EQ(StripPictureWidth(layout), 244);
    const struct {
        int x;
        int column;
    } cases[] = {{0, 5},   {80, 5},  {81, 5},  {82, 6},  {141, 6}, {142, 6},
                 {143, 7}, {200, 7}, {243, 7}, {244, 0}, {-1, 0}};
    for (const auto& c : cases) EXPECT_EQ(StripColumnAt(layout, c.x), c.column) << c.x;
}

TEST(StripLayout, VisibleColumnsIncludeTheOnePartlyInView) {
    TextGrid result(10, 8, 80);
    result.SetColWidth(6, 60);
    const struct {
        int first, visible;
        std::vector<int> widths;
    } cases[] = {
        {5, 143, {80, 60, 80}}, // 80 + 1 + 60 + 1 = 142 < 143: column 7 is partly in view
        {5, 142, {80, 60}},     // exactly two columns with their grid lines
        {5, 100, {80, 60}},     // column 6 partly in view
        {8, 1000, {80, 80}},    // the table ends at column 9
        {0, 100, {80, 80}},     // the label column never gets a slot
        {5, 0, {}},
    };
    for (const auto& c : cases) {
        const StripLayout layout = StripLayoutFor(result, c.first, c.visible);
        EXPECT_EQ(layout.firstColumn, std::max(c.first, 1));
        EXPECT_EQ(layout.widths, c.widths) << c.first << " " << c.visible;
    }
}

TEST(StripLayout, AColumnScrolledOutInPartShiftsEverySlot) {
    // Scrolled to its end, the table shows only the last 8 pixels of column 7: the slots start
    // 72 pixels left of the strip, and pixel x still finds the column drawn over it.
    const TextGrid result(10, 8, 80);
    const StripLayout layout = StripLayoutFor(result, 7, 170, 72);
    EXPECT_EQ(layout.widths, (std::vector<int>{80, 80, 80}));
    EXPECT_EQ(StripSlotLefts(layout), (std::vector<int>{-72, 9, 90}));
    EXPECT_EQ(StripPictureWidth(layout), 172);
    const struct {
        int x;
        int column;
    } cases[] = {{-1, 0}, {0, 7}, {9, 7}, {10, 8}, {90, 8}, {91, 9}, {171, 9}, {172, 0}};
    for (const auto& c : cases) EXPECT_EQ(StripColumnAt(layout, c.x), c.column) << c.x;
}

TEST(StripLayout, EveryVisibleSlotGetsAWhiteFrame) {
    GraphWorkspace g;
    RecordingCanvas canvas(244, 100);
    DrawGraphStrip(GraphInputOf(g.ws), {5, {80, 60, 100}}, canvas);
    const auto rects = canvas.Of(PrimitiveKind::Rectangle);
    ASSERT_EQ(rects.size(), 3u);
    const int expected[3][2] = {{0, 82}, {81, 143}, {142, 244}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rects[i].x1, expected[i][0]);
        EXPECT_EQ(rects[i].x2, expected[i][1]);
        EXPECT_EQ(rects[i].y1, 0);
        EXPECT_EQ(rects[i].y2, 100);
        EXPECT_EQ(rects[i].brush.color, colors::White);
        EXPECT_EQ(rects[i].pen.color, colors::Black);
    }
}

TEST(StripLayout, NothingWhenGraphIsNotTicked) {
    GraphWorkspace g;
    g.ws.settings.showGraph = false;
    RecordingCanvas canvas;
    DrawGraphStrip(GraphInputOf(g.ws), {1, {80}}, canvas);
    EXPECT_TRUE(canvas.Primitives().empty());
}

TEST(StripSlots, ColumnsWithoutSpreadOrWithTwoValuesStayEmpty) {
    for (int kind : {StripHistogram, StripBoxplot, StripTimeSerie}) {
        GraphWorkspace g;
        g.ws.settings.graphKind = kind;
        g.SetColumn(1, std::vector<double>{5, 5, 5, 5});
        g.SetColumn(2, std::vector<double>{1, 5});
        g.Recalc();
        RecordingCanvas canvas;
        DrawGraphStrip(GraphInputOf(g.ws), {1, {80, 80}}, canvas);
        EXPECT_EQ(canvas.Primitives().size(), 2u) << "kind " << kind; // the two frames
    }
}

TEST(StripTimeSerie, GapsAreBridgedInRed) {
    const struct {
        const char* name;
        std::vector<std::string> cells;
        std::vector<std::array<int, 4>> black, red;
    } cases[] = {
        // rows 1, 2, (empty), 4 -> g = 5, x_k = round(77 k / 5 + 2), y = 98 - round((v-1)/3*96)
        {"gap in the middle", {"1", "2", "", "4"}, {{17, 98, 33, 66}}, {{33, 66, 64, 2}}},
        // value, gap, values: the first value is joined to the next one in red
        {"lone first value", {"1", "", "3", "4"}, {{48, 34, 64, 2}}, {{17, 98, 48, 34}}},
    };
    for (const auto& c : cases) {
        GraphWorkspace g;
        g.ws.settings.graphKind = StripTimeSerie;
        g.ws.settings.sameAxis = false;
        g.SetColumn(1, c.cells);
        g.Recalc();
        RecordingCanvas canvas;
        DrawGraphStrip(GraphInputOf(g.ws), {1, {80}}, canvas);
        const auto black = LinesOf(canvas, colors::Black);
        const auto red = LinesOf(canvas, colors::Red);
        ASSERT_EQ(black.size(), c.black.size()) << c.name;
        ASSERT_EQ(red.size(), c.red.size()) << c.name;
        for (const auto& l : c.black) EXPECT_TRUE(HasLine(black, l[0], l[1], l[2], l[3])) << c.name;
        for (const auto& l : c.red) EXPECT_TRUE(HasLine(red, l[0], l[1], l[2], l[3])) << c.name;
    }
}

TEST(StripBoxplot, BoxStandsAtAFixedPlaceWhateverTheWidth) {
    for (int width : {40, 80, 200}) {
        GraphWorkspace g;
        g.ws.settings.graphKind = StripBoxplot;
        g.ws.settings.sameAxis = false;
        g.SetColumn(2, std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8});
        g.Recalc();
        RecordingCanvas canvas;
        DrawGraphStrip(GraphInputOf(g.ws), {1, {60, width}}, canvas);
        const int left = 61;
        std::vector<Primitive> boxes;
        for (const auto& r : canvas.Of(PrimitiveKind::Rectangle))
            if (r.brush.color == colors::Silver) boxes.push_back(r);
        ASSERT_EQ(boxes.size(), 1u) << width;
        EXPECT_EQ(boxes[0].x1, left + 53);
        EXPECT_EQ(boxes[0].x2, left + 60);
        // Data range 1..8 over 93 pixels from row 96: Q1 2.5, Q3 6.5.
        EXPECT_EQ(boxes[0].y1, 96 - PixelRound(1.5 / 7 * 93));
        EXPECT_EQ(boxes[0].y2, 96 - PixelRound(5.5 / 7 * 93));
    }
}

TEST(StripHistogram, BarsScaleToTheLargestCount) {
    GraphWorkspace g;
    g.ws.settings.graphKind = StripHistogram;
    // 10 values, k = 6 bins centred on 0, 2, ..., 10: counts 2, 1, 3, 1, 2, 1 (halves to even).
    g.SetColumn(1, std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7, 8, 10});
    g.Recalc();
    RecordingCanvas canvas;
    DrawGraphStrip(GraphInputOf(g.ws), {1, {80}}, canvas);
    std::vector<Primitive> bars;
    for (const auto& r : canvas.Of(PrimitiveKind::Rectangle))
        if (r.brush.color == colors::Blue) bars.push_back(r);
    ASSERT_EQ(bars.size(), 6u);
    const int bw = 80 / 6; // 13, the bars start at trunc((80 - 78) / 2) + 1 = 2
    const int counts[6] = {2, 1, 3, 1, 2, 1};
    for (int j = 0; j < 6; ++j) {
        EXPECT_EQ(bars[j].x1, 2 + j * bw);
        EXPECT_EQ(bars[j].x2, 2 + (j + 1) * bw);
        EXPECT_EQ(bars[j].y1, 90);
        EXPECT_EQ(bars[j].y2, 90 - PixelRound(counts[j] * 80.0 / 3));
    }
    // The normal curve stays inside the slot.
    for (const auto& l : canvas.LinesIn(colors::Red)) {
        EXPECT_GT(l.x1, 0);
        EXPECT_LT(l.x1, 80);
    }
}

TEST(StripTolerances, LinesOnlyStrictlyInsideTheRange) {
    // Boxplot of 1..8 on its data range; the settings rows give the lines.
    const struct {
        const char* name;
        int row;
        std::string text;
        size_t expectedLines;
    } cases[] = {
        {"nominal inside", 1, "4", 1},    {"max tol. inside", 2, "7.5", 1},
        {"min tol. inside", 3, "1.5", 1}, {"at the low end", 3, "1", 0},
        {"at the high end", 2, "8", 0},   {"beyond the range", 2, "9", 0},
    };
    for (const auto& c : cases) {
        GraphWorkspace g;
        g.ws.settings.graphKind = StripBoxplot;
        g.ws.settings.sameAxis = false;
        g.SetColumn(1, std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8});
        g.SetSetting(1, c.row, c.text);
        g.Recalc();
        ToleranceResults& t = g.ws.analysis.ColumnStats[1].tolerances;
        (c.row == 1 ? t.nominal : c.row == 2 ? t.upper : t.lower) = std::stod(c.text);
        RecordingCanvas canvas;
        DrawGraphStrip(GraphInputOf(g.ws), {1, {80}}, canvas);
        const Color color = c.row == 1 ? colors::Green : colors::Red;
        const auto lines = canvas.LinesIn(color);
        ASSERT_EQ(lines.size(), c.expectedLines) << c.name;
        if (!lines.empty()) {
            EXPECT_EQ(lines[0].x1, 1);
            EXPECT_EQ(lines[0].x2, 82);
            EXPECT_EQ(lines[0].y1, 96 - PixelRound((std::stod(c.text) - 1) / 7 * 93));
        }
    }
}

TEST(StripTolerances, AnEmptiedCellDrawsNoLineDespiteItsOldValue) {
    GraphWorkspace g;
    g.ws.settings.graphKind = StripBoxplot;
    g.ws.settings.sameAxis = false;
    g.SetColumn(1, std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8});
    g.SetSetting(1, 2, "7");
    g.Recalc();
    g.SetSetting(1, 2, "");
    g.ws.analysis.ColumnStats[1].tolerances.upper = 7; // whatever the record still holds
    RecordingCanvas canvas;
    DrawGraphStrip(GraphInputOf(g.ws), {1, {80}}, canvas);
    EXPECT_TRUE(canvas.LinesIn(colors::Red).empty());
}

TEST(StripCorrelation, PointsNeedACompareColumn) {
    GraphWorkspace g;
    g.ws.settings.graphKind = StripCorrelation;
    g.SetColumn(1, std::vector<double>{1, 2, 3, 4});
    g.SetColumn(2, std::vector<double>{2, 4, 5, 9});
    g.Recalc();
    RecordingCanvas empty;
    DrawGraphStrip(GraphInputOf(g.ws), {1, {80}}, empty);
    EXPECT_EQ(empty.Primitives().size(), 1u); // the frame only

    g.SetSetting(1, 0, "B");
    g.Recalc();
    g.ws.analysis.ColumnStats[1].comparison.compareWith = 2;
    RecordingCanvas canvas;
    DrawGraphStrip(GraphInputOf(g.ws), {1, {80}}, canvas);
    const auto marks = canvas.Of(PrimitiveKind::Polygon);
    ASSERT_EQ(marks.size(), 4u);
    // First pair (1, 2): left and bottom; last pair (4, 9): right and top.
    EXPECT_EQ(marks[0].points[0], (Point{2 - 1, 96 + 1}));
    EXPECT_EQ(marks[3].points[0], (Point{77 + 2 - 1, 2 + 1}));
    EXPECT_EQ(marks[0].brush.color, colors::White);
}

TEST(StripSameAxis, CommonRangeCompressesANarrowColumn) {
    GraphWorkspace g;
    g.ws.settings.graphKind = StripBoxplot;
    g.SetColumn(1, std::vector<double>{0, 25, 50, 75, 100});
    g.SetColumn(2, std::vector<double>{40, 45, 50, 55, 60});
    g.Recalc();
    auto boxHeight = [&](bool same) {
        g.ws.settings.sameAxis = same;
        RecordingCanvas canvas;
        DrawGraphStrip(GraphInputOf(g.ws), {1, {80, 80}}, canvas);
        for (const auto& r : canvas.Of(PrimitiveKind::Rectangle))
            if (r.brush.color == colors::Silver && r.x1 > 81) return std::abs(r.y1 - r.y2);
        return -1;
    };
    const int own = boxHeight(false), common = boxHeight(true);
    EXPECT_GT(own, 0);
    EXPECT_LT(common, own);

    g.ws.settings.sameAxis = true;
    const StripRangeLabels labels = StripLabels(GraphInputOf(g.ws));
    EXPECT_TRUE(labels.visible);
    EXPECT_EQ(labels.high, "100.00");
    EXPECT_EQ(labels.low, "0.00");
    g.ws.settings.graphKind = StripHistogram;
    EXPECT_FALSE(StripLabels(GraphInputOf(g.ws)).visible);
}

} // namespace
} // namespace statrix::graphs
