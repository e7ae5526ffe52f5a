// The graph strip: slot geometry, the four kinds' key geometry (histogram bars, boxplot box,
// time-series gap lines, correlation points), tolerance lines and the common-scale labels.
#include "graphs/graphstrip.h"

#include "canvas/drawing.h"
#include "canvas/recordingcanvas.h"
#include "support/graphfixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace statrix::graphs {
namespace {

using testing::GraphWorkspace;

// Draws the graph strip onto a RecordingCanvas and checks the recorded primitives instead of
// pixels. The layout tests need only widths and pixel positions; the others fill a GraphWorkspace,
// call Recalc, then draw and pick out shapes by kind and colour. Where the plot lies inside a slot
// is not assumed: ValueAxisOf finds the axis among the recorded lines, and expected positions are
// measured from it. Results that a test sets by hand are written after Recalc and before drawing.
std::vector<Primitive> LinesOf(const RecordingCanvas& canvas, Color color) {
    return canvas.LinesIn(color);
}

bool HasLine(const std::vector<Primitive>& lines, int x1, int y1, int x2, int y2) {
    for (const auto& l : lines)
        if (l.x1 == x1 && l.y1 == y1 && l.x2 == x2 && l.y2 == y2) return true;
    return false;
}

// A slot takes its width plus one pixel for the frame line it shares with its neighbour, so the
// left edges are 0, 0 + 80 + 1 = 81 and 81 + 60 + 1 = 142. The picture adds the closing line: 142
// + 100 + 2 = 244.
TEST(StripLayout, SlotsFollowTheResultColumns) {
    const StripLayout layout{5, {80, 60, 100}};
    EXPECT_EQ(StripSlotLefts(layout), (std::vector<int>{0, 81, 142}));
    EXPECT_EQ(StripPictureWidth(layout), 244);
    // A shared frame line belongs to the slot on its left: 81 still finds column 5, and 82 is the
    // first pixel of column 6. Zero means no column, as at 244, one past the last pixel.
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
        // Columns are added as long as the next one would start inside the view. With 100 visible
        // pixels, column 5 uses 81, so column 6 still starts in view; its 61 more make 142 and end
        // the run.
        const StripLayout layout = StripLayoutFor(result, c.first, c.visible);
        // Column 0 holds the labels, so a first column of 0 is raised to 1.
        EXPECT_EQ(layout.firstColumn, std::max(c.first, 1));
        EXPECT_EQ(layout.widths, c.widths) << c.first << " " << c.visible;
    }
}

TEST(StripLayout, AColumnScrolledOutInPartShiftsEverySlot) {
    // Scrolled to its end, the table shows only the last 8 pixels of column 7: the slots start
    // 72 pixels left of the strip, and pixel x still finds the column drawn over it.
    const TextGrid result(10, 8, 80);
    // The shift counts when columns are chosen: the slots start at -72, 9 and 90, and the third
    // ends at 171, just past the 170 visible pixels.
    const StripLayout layout = StripLayoutFor(result, 7, 170, 72);
    EXPECT_EQ(layout.widths, (std::vector<int>{80, 80, 80}));
    EXPECT_EQ(StripSlotLefts(layout), (std::vector<int>{-72, 9, 90}));
    EXPECT_EQ(StripPictureWidth(layout), 172);
    // Pixel -1 finds nothing although the first slot reaches back to -72, because it lies outside
    // the strip. Pixel 9 is a shared frame line and goes to the left slot, as without a shift.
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
    // The right edge is exclusive, at left + width + 2. Neighbouring frames therefore overlap by
    // one pixel: the first covers 0 to 81 and the second starts at 81.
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
    // The layout passed below still has a slot, so the empty canvas is due to this setting alone.
    g.ws.settings.showGraph = false;
    RecordingCanvas canvas;
    DrawGraphStrip(GraphInputOf(g.ws), {1, {80}}, canvas);
    EXPECT_TRUE(canvas.Primitives().empty());
}

TEST(StripSlots, ColumnsWithoutSpreadOrWithTwoValuesStayEmpty) {
    for (int kind : {StripHistogram, StripBoxplot, StripTimeSerie}) {
        GraphWorkspace g;
        g.ws.settings.graphKind = kind;
        // The two columns fail for different reasons: four equal values have no spread, while 1
        // and 5 have a spread but are too few.
        g.SetColumn(1, std::vector<double>{5, 5, 5, 5});
        g.SetColumn(2, std::vector<double>{1, 5});
        g.Recalc();
        RecordingCanvas canvas;
        DrawGraphStrip(GraphInputOf(g.ws), {1, {80, 80}}, canvas);
        // Counting every primitive also rules out stray axes, ticks and texts in an empty slot.
        EXPECT_EQ(canvas.Primitives().size(), 2u) << "kind " << kind; // the two frames
    }
}

// The value axis of a slot: the longest vertical black line, and the tick texts left of it.
struct SlotAxis {
    // Canvas y grows downwards, so top is the smaller number. All three stay 0 when no axis is
    // found.
    int x = 0, top = 0, bottom = 0;
    std::vector<Primitive> texts;
};
// Recognises the axis by its shape, since the canvas records no roles. Only vertical lines
// strictly between the slot's edges count, and the longest wins, which leaves out shorter ones
// such as ticks; of equally long lines the first drawn is kept.
SlotAxis ValueAxisOf(const RecordingCanvas& canvas, int slotLeft, int slotRight) {
    SlotAxis a;
    int longest = 0;
    for (const auto& l : canvas.LinesIn(colors::Black))
        if (l.x1 == l.x2 && l.x1 > slotLeft && l.x1 < slotRight &&
            std::abs(l.y2 - l.y1) > longest) {
            longest = std::abs(l.y2 - l.y1);
            a.x = l.x1;
            a.top = std::min(l.y1, l.y2);
            a.bottom = std::max(l.y1, l.y2);
        }
    // Needs the axis position found above. If there was no axis, x is still 0 and no text of a
    // slot starting at 0 or later qualifies.
    for (const auto& t : canvas.Of(PrimitiveKind::Text))
        if (t.x1 >= slotLeft && t.x1 < a.x) a.texts.push_back(t);
    return a;
}

// Every text of the strip stays inside its slot, 2 pixels off the frame lines.
void ExpectTextsInsideSlots(const RecordingCanvas& canvas, const StripLayout& layout) {
    const std::vector<int> lefts = StripSlotLefts(layout);
    for (const auto& t : canvas.Of(PrimitiveKind::Text)) {
        bool inside = false;
        for (size_t i = 0; i < lefts.size(); ++i) {
            // This is the right frame line. For a slot 80 wide at 0 the lines are at 0 and 81, so
            // a text may cover pixels 2 to 79.
            const int right = lefts[i] + layout.widths[i] + 1;
            // One slot that holds the whole text is enough. A text running across a frame line
            // fits neither neighbour and fails.
            inside |=
                t.x1 >= lefts[i] + 2 &&
                t.x1 + static_cast<int>(t.text.size()) * RecordingCanvas::CharWidth <= right - 1;
        }
        EXPECT_TRUE(inside) << t.text << " at " << t.x1;
        EXPECT_GE(t.y1, 0) << t.text;
        EXPECT_LE(t.y1 + RecordingCanvas::LineHeight, StripHeight) << t.text;
    }
}

TEST(StripTimeSerie, GapsAreBridgedInRedOnARowAxis) {
    // The cells are strings so that a gap can be an empty cell. In the first case black joins 1 to
    // 2 and red joins 2 to 4; in the second red joins 1 to 3 and black joins 3 to 4.
    const struct {
        const char* name;
        std::vector<std::string> cells;
        size_t black, red;
        bool redFollowsBlack; // the red line starts where the black one ends
    } cases[] = {
        {"gap in the middle", {"1", "2", "", "4"}, 1, 1, true},
        // value, gap, values: the first value is joined to the next one in red
        {"lone first value", {"1", "", "3", "4"}, 1, 1, false},
    };
    for (const auto& c : cases) {
        GraphWorkspace g;
        g.ws.settings.graphKind = StripTimeSerie;
        g.ws.settings.sameAxis = false;
        g.SetColumn(1, c.cells);
        g.Recalc();
        RecordingCanvas canvas(82, StripHeight);
        DrawGraphStrip(GraphInputOf(g.ws), {1, {80}}, canvas);
        std::vector<Primitive> black;
        // The values rise all the way, so every data segment is slanted, while axes and ticks are
        // level or upright.
        for (const auto& l : canvas.LinesIn(colors::Black))
            if (l.x1 != l.x2 && l.y1 != l.y2) black.push_back(l); // not the axes and ticks
        const auto red = canvas.LinesIn(colors::Red);
        // These counts must be asserted, since the first line of each colour is read right after.
        ASSERT_EQ(black.size(), c.black) << c.name;
        ASSERT_EQ(red.size(), c.red) << c.name;
        const Primitive& b = black[0];
        const Primitive& r = red[0];
        if (c.redFollowsBlack) {
            EXPECT_EQ(r.x1, b.x2) << c.name;
            EXPECT_EQ(r.y1, b.y2) << c.name;
        } else {
            EXPECT_EQ(b.x1, r.x2) << c.name;
            EXPECT_EQ(b.y1, r.y2) << c.name;
        }
        // Values 1 and 4 stand at the bottom and the top of the value axis.
        const SlotAxis axis = ValueAxisOf(canvas, 0, 81);
        // Puts the two segments in row order, so that first starts at the value 1 and last ends at
        // the value 4.
        const Primitive& first = c.redFollowsBlack ? b : r;
        const Primitive& last = c.redFollowsBlack ? r : b;
        EXPECT_EQ(first.y1, axis.bottom) << c.name;
        EXPECT_EQ(last.y2, axis.top) << c.name;
        // The rows are labelled below: whole numbers only.
        bool rowTick = false;
        for (const auto& t : canvas.Of(PrimitiveKind::Text)) {
            // This covers the value axis too, whose ticks over 1 to 4 must also be whole numbers.
            EXPECT_EQ(t.text.find('.'), std::string::npos) << t.text;
            rowTick |= t.y1 > axis.bottom;
        }
        EXPECT_TRUE(rowTick) << c.name;
        ExpectTextsInsideSlots(canvas, {1, {80}});
    }
}

TEST(StripBoxplot, ValueAxisLeftAndTheBoxInTheMiddleOfThePlot) {
    for (int width : {40, 80, 200}) {
        GraphWorkspace g;
        g.ws.settings.graphKind = StripBoxplot;
        g.ws.settings.sameAxis = false;
        g.SetColumn(2, std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8});
        g.Recalc();
        RecordingCanvas canvas(61 + width + 2, StripHeight);
        // The first column stays empty and only moves the tested slot to 60 + 1 = 61, so positions
        // that forget the slot's left edge show up.
        const StripLayout layout{1, {60, width}};
        DrawGraphStrip(GraphInputOf(g.ws), layout, canvas);
        const int left = 61;
        std::vector<Primitive> boxes;
        // The silver brush tells the box from the white slot frames.
        for (const auto& r : canvas.Of(PrimitiveKind::Rectangle))
            if (r.brush.color == colors::Silver) boxes.push_back(r);
        ASSERT_EQ(boxes.size(), 1u) << width;
        EXPECT_EQ(boxes[0].x2 - boxes[0].x1, 7);
        if (width < 80) {
            // A narrow slot leaves its value axis out and keeps the box inside.
            EXPECT_TRUE(canvas.Of(PrimitiveKind::Text).empty());
            EXPECT_GT(boxes[0].x1, left);
            EXPECT_LT(boxes[0].x2, left + width + 1);
            continue;
        }
        const SlotAxis axis = ValueAxisOf(canvas, left, left + width + 1);
        ASSERT_GT(axis.bottom, axis.top) << width;
        // Data range 1..8 over the axis exactly: Q1 2.5, Q3 6.5.
        const int span = axis.bottom - axis.top;
        // The first edge recorded is Q1, the lower one on the canvas. On an axis 70 pixels high it
        // lies 1.5 / 7 * 70 = 15 pixels above the bottom, and Q3 lies 55 above it.
        EXPECT_EQ(boxes[0].y1, axis.bottom - PixelRound(1.5 / 7 * span)) << width;
        EXPECT_EQ(boxes[0].y2, axis.bottom - PixelRound(5.5 / 7 * span)) << width;
        EXPECT_GT(boxes[0].x1, axis.x);
        // Ticks at 2, 4, 6, 8 (steps of 2 inside 1..8), each text centred on its tick.
        ASSERT_GE(axis.texts.size(), 2u) << width;
        for (const auto& t : axis.texts) {
            const double v = std::stod(t.text);
            EXPECT_EQ(std::fmod(v, 2), 0) << t.text;
            // A text is recorded by its top edge, so half a line is added to reach its centre. The
            // label 6 on a 70 pixel axis belongs 5 / 7 * 70 = 50 pixels above the bottom.
            EXPECT_EQ(t.y1 + RecordingCanvas::LineHeight / 2,
                      axis.bottom - PixelRound((v - 1) / 7 * span))
                << t.text;
        }
        ExpectTextsInsideSlots(canvas, layout);
    }
}

TEST(StripHistogram, BarsOnTheValueAxisScaleToTheLargestCount) {
    GraphWorkspace g;
    g.ws.settings.graphKind = StripHistogram;
    // 10 values, k = 6 bins centred on 0, 2, ..., 10: counts 2, 1, 3, 1, 2, 1 (halves to even).
    g.SetColumn(1, std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7, 8, 10});
    g.Recalc();
    RecordingCanvas canvas(82, StripHeight);
    DrawGraphStrip(GraphInputOf(g.ws), {1, {80}}, canvas);
    std::vector<Primitive> bars;
    for (const auto& r : canvas.Of(PrimitiveKind::Rectangle))
        if (r.brush.color == colors::Blue) bars.push_back(r);
    ASSERT_EQ(bars.size(), 6u);
    // Bins of width 2 from -1 to 11 side by side on the value axis; the count axis 0..3.
    const int counts[6] = {2, 1, 3, 1, 2, 1};
    const int base = bars[0].y1;
    // Bin 2 has the largest count, 3, so its height is the measure for the others.
    const int tallest = base - bars[2].y2;
    for (int j = 0; j < 6; ++j) {
        if (j > 0) EXPECT_EQ(bars[j].x1, bars[j - 1].x2) << j;
        // Bar edges are rounded to whole pixels, so equal bins may differ by one pixel in width.
        EXPECT_NEAR(bars[j].x2 - bars[j].x1, bars[0].x2 - bars[0].x1, 1) << j;
        EXPECT_EQ(bars[j].y1, base);
        // If the tallest bar is 60 pixels high, a count of 2 must give 40 and a count of 1 must
        // give 20.
        EXPECT_EQ(base - bars[j].y2, PixelRound(counts[j] * tallest / 3.0)) << j;
    }
    EXPECT_GT(bars[0].x1, 2);
    EXPECT_LT(bars[5].x2, 81);
    // Tick texts below the bars (the value axis) and left of them (the counts).
    bool below = false, left = false;
    for (const auto& t : canvas.Of(PrimitiveKind::Text)) {
        below |= t.y1 > base;
        left |= t.x1 < bars[0].x1 && t.y1 < base;
    }
    EXPECT_TRUE(below);
    EXPECT_TRUE(left);
    // The normal curve stays inside the plot.
    for (const auto& l : canvas.LinesIn(colors::Red)) {
        EXPECT_GT(l.x1, 0);
        EXPECT_LT(l.x1, 80);
    }
    ExpectTextsInsideSlots(canvas, {1, {80}});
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
        // The cell text and the number in the results are separate, and drawing needs both. The
        // number is set after Recalc so that it matches the text whatever Recalc left there.
        ToleranceResults& t = g.ws.analysis.ColumnStats[1].tolerances;
        (c.row == 1 ? t.nominal : c.row == 2 ? t.upper : t.lower) = std::stod(c.text);
        RecordingCanvas canvas(82, StripHeight);
        DrawGraphStrip(GraphInputOf(g.ws), {1, {80}}, canvas);
        // The nominal line is green and both limits are red, so counting lines of one colour
        // isolates the line under test.
        const Color color = c.row == 1 ? colors::Green : colors::Red;
        const auto lines = canvas.LinesIn(color);
        ASSERT_EQ(lines.size(), c.expectedLines) << c.name;
        if (!lines.empty()) {
            const SlotAxis axis = ValueAxisOf(canvas, 0, 81);
            // The line starts just right of the axis and ends before the frame line at 81. For 7.5
            // on a 70 pixel axis it lies 6.5 / 7 * 70 = 65 pixels above the bottom.
            EXPECT_EQ(lines[0].x1, axis.x + 1);
            EXPECT_LE(lines[0].x2, 80);
            EXPECT_EQ(lines[0].y1, axis.bottom - PixelRound((std::stod(c.text) - 1) / 7 *
                                                            (axis.bottom - axis.top)));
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
    // 7 lies inside the range 1 to 8 and would be drawn, so only the emptied cell can hold the
    // line back. There is no Recalc after the cell is cleared.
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

    // Row 0 of the settings names the compared column; B is column 2, the number set in the
    // results below.
    g.SetSetting(1, 0, "B");
    g.Recalc();
    g.ws.analysis.ColumnStats[1].comparison.compareWith = 2;
    RecordingCanvas canvas(82, StripHeight);
    DrawGraphStrip(GraphInputOf(g.ws), {1, {80}}, canvas);
    const auto marks = canvas.Of(PrimitiveKind::Polygon);
    ASSERT_EQ(marks.size(), 4u);
    // First pair (1, 2): the plot's bottom left corner; last pair (4, 9): its top right one.
    const SlotAxis axis = ValueAxisOf(canvas, 0, 81);
    // A point mark's first corner lies one pixel left of and one below its centre, so this centre
    // sits exactly where the axis ends at the bottom.
    EXPECT_EQ(marks[0].points[0], (Point{axis.x - 1, axis.bottom + 1}));
    EXPECT_EQ(marks[3].points[0].y, axis.top + 1);
    // The slot is 80 wide, so beyond 70 means close to the right edge; the exact end of the plot
    // is left open.
    EXPECT_GT(marks[3].points[0].x, 70);
    EXPECT_EQ(marks[0].brush.color, colors::White);
    ExpectTextsInsideSlots(canvas, {1, {80}});
}

TEST(StripSameAxis, CommonRangeCompressesANarrowColumn) {
    GraphWorkspace g;
    g.ws.settings.graphKind = StripBoxplot;
    g.SetColumn(1, std::vector<double>{0, 25, 50, 75, 100});
    g.SetColumn(2, std::vector<double>{40, 45, 50, 55, 60});
    g.Recalc();
    // Returns the height of the second column's box, or -1 if none was drawn. The setting is read
    // at drawing time, so switching it needs no Recalc. Only boxes right of the shared frame line
    // at 81 count.
    auto boxHeight = [&](bool same) {
        g.ws.settings.sameAxis = same;
        RecordingCanvas canvas;
        DrawGraphStrip(GraphInputOf(g.ws), {1, {80, 80}}, canvas);
        for (const auto& r : canvas.Of(PrimitiveKind::Rectangle))
            if (r.brush.color == colors::Silver && r.x1 > 81) return std::abs(r.y1 - r.y2);
        return -1;
    };
    // The second column spans 20 units, which fill its own axis but only a fifth of the common
    // range 0 to 100, so its box must shrink.
    const int own = boxHeight(false), common = boxHeight(true);
    EXPECT_GT(own, 0);
    EXPECT_LT(common, own);

    g.ws.settings.sameAxis = true;
    // The common range runs from the lowest to the highest value of both columns, here both from
    // the first, and is written with two decimals.
    const StripRangeLabels labels = StripLabels(GraphInputOf(g.ws));
    EXPECT_TRUE(labels.visible);
    EXPECT_EQ(labels.high, "100.00");
    EXPECT_EQ(labels.low, "0.00");
    // Histograms get no range labels even while the common axis is switched on.
    g.ws.settings.graphKind = StripHistogram;
    EXPECT_FALSE(StripLabels(GraphInputOf(g.ws)).visible);
}

TEST(StripSameAxis, OneScaleIsLabelledInTheFirstSlotOnly) {
    for (int kind : {StripBoxplot, StripTimeSerie}) {
        for (bool same : {false, true}) {
            GraphWorkspace g;
            g.ws.settings.graphKind = kind;
            g.ws.settings.sameAxis = same;
            g.SetColumn(1, std::vector<double>{0, 25, 50, 75, 100});
            g.SetColumn(2, std::vector<double>{40, 45, 50, 55, 60});
            g.Recalc();
            RecordingCanvas canvas(164, StripHeight);
            DrawGraphStrip(GraphInputOf(g.ws), {1, {80, 80}}, canvas);
            const SlotAxis first = ValueAxisOf(canvas, 0, 81);
            // The second slot still has an axis line on a common scale; only its texts are
            // dropped.
            const SlotAxis second = ValueAxisOf(canvas, 81, 162);
            EXPECT_FALSE(first.texts.empty()) << kind << same;
            EXPECT_EQ(second.texts.empty(), same) << kind << same;
            if (same) { // one scale: the same ticks at the same rows
                // Equal ends are what let the first slot's labels be read across to the second.
                EXPECT_EQ(first.top, second.top);
                EXPECT_EQ(first.bottom, second.bottom);
            }
        }
    }
}

} // namespace
} // namespace statrix::graphs
