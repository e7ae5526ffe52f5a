// The Weibull plot: decades, mappings, grids, the 63.2 % line, legend, points, bound curves,
// fitted lines and the read-out, checked on a recording canvas.
#include "reliability/weibullplot.h"

#include "canvas/axis.h"
#include "canvas/drawing.h"
#include "canvas/recordingcanvas.h"
#include "canvas/seriescolors.h"
#include "reliabilityfixture.h"
#include "support/commalocale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace statrix {
namespace {

using graphs::Primitive;
using graphs::PrimitiveKind;
using graphs::RecordingCanvas;

TEST(WeibullDecadesTest, PowersOfTenAroundTheRange) {
    WeibullDecades d = WeibullDecadesFor(3, 80);
    EXPECT_DOUBLE_EQ(d.low, 1);
    EXPECT_DOUBLE_EQ(d.high, 100);
    d = WeibullDecadesFor(10, 50);
    EXPECT_DOUBLE_EQ(d.low, 10); // lo of exactly 10 gives L = 10
    d = WeibullDecadesFor(0.1, 0.5);
    EXPECT_NEAR(d.low, 0.01, 1e-15); // lo of exactly 0.1 gives L = 0.01
    EXPECT_NEAR(d.high, 1, 1e-15);
    d = WeibullDecadesFor(0, 50);
    EXPECT_DOUBLE_EQ(d.low, 10); // lo of 0 or below leaves L at 10
    EXPECT_DOUBLE_EQ(d.high, 100);
    d = WeibullDecadesFor(150, 2500);
    EXPECT_DOUBLE_EQ(d.low, 100);
    EXPECT_DOUBLE_EQ(d.high, 10000);
}

class WeibullPlotTest : public WeibullFixture {
protected:
    static constexpr int W = 600;
    static constexpr int H = 400;
    WeibullPlotScale Draw() {
        canvas.Clear();
        return DrawWeibullPlot(graphs::GraphInputOf(ws), ws.life, canvas, W, H);
    }
    // The text that reads exactly `text`, or nullptr.
    const Primitive* Exactly(const std::string& text) const {
        for (const Primitive& p : canvas.Primitives())
            if (p.kind == PrimitiveKind::Text && p.text == text) return &p;
        return nullptr;
    }
    // The legend is drawn last, in a box: the texts after the last rectangle.
    std::vector<Primitive> LegendTexts() const {
        std::vector<Primitive> texts;
        for (const Primitive& p : canvas.Primitives()) {
            if (p.kind == PrimitiveKind::Rectangle) texts.clear();
            if (p.kind == PrimitiveKind::Text) texts.push_back(p);
        }
        return texts;
    }
    RecordingCanvas canvas{W, H};
};

TEST_F(WeibullPlotTest, NoAnalysableColumnGivesTheLegendOnly) {
    Column(1, {"4", "5"});
    Column(2, {"7"});
    Column(3, {"1", "2"});
    Recalc();
    const WeibullPlotScale s = Draw();
    EXPECT_TRUE(canvas.Of(PrimitiveKind::Line).empty());
    EXPECT_TRUE(canvas.Of(PrimitiveKind::Ellipse).empty());
    const auto texts = canvas.Of(PrimitiveKind::Text);
    ASSERT_EQ(texts.size(), 3u);
    // The names of the three used columns one under the other in the plot's lower right.
    EXPECT_EQ(texts[0].text, "A");
    EXPECT_EQ(texts[1].y1, texts[0].y1 + 15);
    EXPECT_EQ(texts[2].y1, texts[1].y1 + 15);
    EXPECT_EQ(texts[2].x1, texts[0].x1);
    EXPECT_LE(texts[2].y1 + RecordingCanvas::LineHeight, s.bottom - 6);
    EXPECT_LE(texts[0].x1 + canvas.TextWidth("A"), s.left + s.span - 6);
    EXPECT_EQ(texts[1].font.color, graphs::SeriesColors[2]);

    // A long name moves the legend left until it ends inside the plot.
    ws.data.InputTable.SetCell(2, 1, "Bearings rig 1 (hours to failure)");
    Recalc();
    Draw();
    const auto moved = canvas.Of(PrimitiveKind::Text);
    ASSERT_EQ(moved.size(), 3u);
    EXPECT_EQ(moved[0].x1, moved[1].x1);
    EXPECT_LE(moved[1].x1 + canvas.TextWidth(moved[1].text), s.left + s.span - 6);
    EXPECT_GT(moved[1].x1, s.left);
}

TEST_F(WeibullPlotTest, AxesGridsAndSeries) {
    Column(1, {"315", "386", "487", "509", "512", "613", "660", "725", "753", "811", "848", "872"});
    Column(2, {"5100", "9500 S", "15000", "22000 S", "40000"});
    ws.data.InputTable.SetCell(2, 1, "Pumps");
    Recalc();
    const WeibullPlotScale s = Draw();
    ASSERT_NE(s.lnSpan, 0);
    const double L = std::exp(s.lnLow), U = std::exp(s.lnLow + s.lnSpan);
    const int right = s.left + s.span, top = s.bottom - s.rows;
    // The plot, its axes' texts and titles inside the picture.
    EXPECT_GE(s.left, 54);
    EXPECT_LE(right, W - 16);
    EXPECT_LE(s.bottom + graphs::BottomAxisHeight(canvas, true), H);

    const Primitive* title = canvas.FindText("Weibull Graph");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->font.bold);
    EXPECT_LT(title->y1 + RecordingCanvas::LineHeight, top);
    // The columns' names differ: the time axis reads "Time to Failure", centred below it.
    const Primitive* timeTitle = canvas.FindText("Time to Failure");
    ASSERT_NE(timeTitle, nullptr);
    EXPECT_GT(timeTitle->y1, s.bottom + RecordingCanvas::LineHeight);
    EXPECT_LE(timeTitle->y1 + RecordingCanvas::LineHeight, H);
    const auto rotated = canvas.Of(PrimitiveKind::RotatedText);
    ASSERT_EQ(rotated.size(), 1u);
    EXPECT_EQ(rotated[0].text, "Occurrence %");
    EXPECT_GE(rotated[0].x1, 0);

    // Every decade of the time axis is labelled, centred on its tick under the plot.
    const int decades = static_cast<int>(std::lround(std::log10(U / L)));
    ASSERT_GE(decades, 2);
    for (int k = 0; k <= decades; ++k) {
        const double t = L * std::pow(10.0, k);
        const Primitive* label = Exactly(GeneralNumberText(t));
        ASSERT_NE(label, nullptr) << t;
        EXPECT_GT(label->y1, s.bottom);
        EXPECT_NEAR(label->x1 + canvas.TextWidth(label->text) / 2.0, s.X(t), 1) << t;
    }
    // The probability axis: a grid line at each of the usual percentages, labelled left of the
    // axis where the labels do not crowd (in this low picture 40 and 50, 60 and 70, 90 and 95 lie
    // closer than a line of text: the second of each is left out).
    const auto silver = canvas.LinesIn(graphs::colors::Silver);
    for (double p : {0.1, 1.0, 5.0, 10.0, 20.0, 30.0, 40.0, 60.0, 80.0, 90.0, 99.0, 99.9}) {
        const Primitive* label = Exactly(GeneralNumberText(p));
        ASSERT_NE(label, nullptr) << p;
        EXPECT_LE(label->x1 + canvas.TextWidth(label->text), s.left - 4);
        EXPECT_NEAR(label->y1 + RecordingCanvas::LineHeight / 2.0, s.Y(p / 100), 1) << p;
    }
    for (double p : graphs::ProbabilityPercentages()) {
        const int y = s.Y(p / 100);
        EXPECT_TRUE(std::any_of(silver.begin(), silver.end(), [&](const Primitive& l) {
            return l.y1 == y && l.y2 == y && l.x1 == s.left + 1 && l.x2 == right - 1;
        })) << p;
    }
    // The 63.2 % line across the plot, named at its right end.
    const auto red = canvas.LinesIn(graphs::colors::Red);
    const int y63 = s.Y(1 - 1 / 2.7173913043478260868);
    EXPECT_TRUE(std::any_of(red.begin(), red.end(), [&](const Primitive& p) {
        return p.x1 == s.left + 1 && p.x2 == right - 1 && p.y1 == y63 && p.y2 == y63;
    }));
    EXPECT_LT(Exactly("63.2")->y1, y63);
    EXPECT_GT(Exactly("63.2")->x1, s.left + s.span / 2);

    // Time grid: nine lines per decade and U itself.
    const long vertical = std::count_if(silver.begin(), silver.end(), [&](const Primitive& p) {
        return p.x1 == p.x2 && p.y1 == top + 1 && p.y2 == s.bottom - 1;
    });
    EXPECT_EQ(vertical, 9 * decades + 1);

    // Points: 12 + 3 failures, circles around (x(t), y(F)) with a white fill; the legend's
    // samples of the two fitted columns after them.
    const auto circles = canvas.Of(PrimitiveKind::Ellipse);
    ASSERT_EQ(circles.size(), 17u);
    EXPECT_EQ(circles[0].x1, s.X(315) - 2);
    EXPECT_EQ(circles[0].y1, s.Y(0.7 / 12.4) - 2);
    EXPECT_EQ(circles[0].x2, s.X(315) + 3);
    EXPECT_EQ(circles[0].brush.color, graphs::colors::White);
    EXPECT_EQ(circles[12].pen.color, graphs::SeriesColors[2]);
    EXPECT_EQ(circles[13].y1, s.Y((2.25 - 0.3) / 5.4) - 2);

    // The fitted line of column A from 99 % to 1 %, in its series colour (black).
    const LifeFit fit = FitOfColumn(1);
    const int x99 = s.X(FittedTime(fit, 0.99)), x01 = s.X(FittedTime(fit, 0.01));
    const auto lines = canvas.Of(PrimitiveKind::Line);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const Primitive& p) {
        return p.x1 == x99 && p.y1 == s.Y(0.99) && p.x2 == x01 && p.y2 == s.Y(0.01);
    }));

    // Bound curves of column B ("Both", 90 %): lower first, from F_first to F_last, then its
    // fitted line and its legend sample.
    const LifeFit fitB = FitOfColumn(2);
    const auto series = canvas.LinesIn(graphs::SeriesColors[2]);
    std::vector<Primitive> curves;
    for (const Primitive& p : series)
        if (p.y1 != y63 || p.y2 != y63) curves.push_back(p);
    const std::vector<CurvePoint> lower = BoundCurve(fitB, 0.05);
    const std::vector<CurvePoint> upper = BoundCurve(fitB, 0.95);
    ASSERT_EQ(curves.size(), (lower.size() - 1) + (upper.size() - 1) + 2);
    EXPECT_EQ(curves[0].x1, s.X(lower[0].time));
    EXPECT_EQ(curves[0].y1, s.Y(fitB.firstF));
    EXPECT_EQ(curves[lower.size() - 1].x1, s.X(upper[0].time));

    // The legend names both columns in their colours.
    const auto legend = LegendTexts();
    ASSERT_EQ(legend.size(), 2u);
    EXPECT_EQ(legend[0].text, "A");
    EXPECT_EQ(legend[1].text, "Pumps");
    EXPECT_EQ(legend[1].font.color, graphs::SeriesColors[2]);
}

TEST_F(WeibullPlotTest, OneColumnTitlesTheTimeAxisWithItsName) {
    Column(1, {"315", "386", "487", "509", "512", "613"});
    ws.data.InputTable.SetCell(1, 1, "Bearings (h)");
    Recalc();
    const WeibullPlotScale s = Draw();
    ASSERT_NE(s.lnSpan, 0);
    EXPECT_EQ(canvas.FindText("Time to Failure"), nullptr);
    const auto texts = canvas.Of(PrimitiveKind::Text);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const Primitive& t) {
        return t.text == "Bearings (h)" && t.y1 > s.bottom + RecordingCanvas::LineHeight;
    }));
}

TEST_F(WeibullPlotTest, BoundCurveBetweenNeighbouringGridValuesIsOneLine) {
    // Three failures and 57 suspensions after them (m = 60): F from 0.7 / 60.4 to 2.7 / 60.4,
    // both between the grid values 1 % and 5 %.
    std::vector<std::string> entries = {"100", "110", "120"};
    for (int k = 0; k < 57; ++k) entries.push_back(std::to_string(200 + k) + " S");
    Column(3, entries);
    Recalc();
    const LifeFit fit = FitOfColumn(3);
    ASSERT_TRUE(fit.analysable);
    EXPECT_DOUBLE_EQ(fit.firstF, 0.7 / 60.4);
    EXPECT_DOUBLE_EQ(fit.lastF, 2.7 / 60.4);
    const WeibullPlotScale s = Draw();
    // Each bound curve is one straight line from the first to the last failure, then the fit
    // and the legend's sample.
    const auto lines = canvas.LinesIn(graphs::SeriesColors[3]);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].x1, s.X(BoundTime(fit, fit.firstF, 0.05)));
    EXPECT_EQ(lines[0].y1, s.Y(fit.firstF));
    EXPECT_EQ(lines[0].x2, s.X(BoundTime(fit, fit.lastF, 0.05)));
    EXPECT_EQ(lines[0].y2, s.Y(fit.lastF));
    EXPECT_EQ(lines[1].x1, s.X(BoundTime(fit, fit.firstF, 0.95)));
}

TEST_F(WeibullPlotTest, TimesOfZeroOrBelowDoNotMoveTheAxis) {
    // Failures from 3 to 8 with a time of 0 beside them: the axis still starts at the decade
    // below the fit's 1 % time, not at the fixed decade 10 that a low end of 0 would give.
    Column(1, {"0", "3", "4", "5", "6", "8"});
    Recalc();
    ASSERT_LE(ws.analysis.AxisRange.low, 0);
    const WeibullPlotScale s = Draw();
    const LifeFit fit = FitOfColumn(1);
    ASSERT_TRUE(fit.analysable);
    EXPECT_LE(std::exp(s.lnLow), FittedTime(fit, 0.01));
    for (const Primitive& p : canvas.Of(PrimitiveKind::Ellipse)) EXPECT_GE(p.x1 + 2, s.left);
}

TEST_F(WeibullPlotTest, PointsAndCurvesStayInsideTheFrame) {
    // 3 failures among 2000 entries: the first failure lies below 0.1 % and the lower bound
    // curves run far left of the fitted range; nothing is drawn over the labels.
    std::vector<std::string> entries = {"100", "110", "120"};
    for (int k = 0; k < 1997; ++k) entries.push_back("500 S");
    Column(3, entries); // blue, a colour the axes do not use
    Recalc();
    const LifeFit fit = FitOfColumn(3);
    ASSERT_TRUE(fit.analysable);
    ASSERT_LT(fit.firstF, 0.001);
    const WeibullPlotScale s = Draw();
    const int right = s.left + s.span, top = s.bottom - s.rows;
    auto lines = canvas.LinesIn(graphs::SeriesColors[3]);
    ASSERT_GT(lines.size(), 1u);
    lines.pop_back(); // the legend's sample
    for (const Primitive& p : lines)
        for (const auto& [x, y] : {std::pair{p.x1, p.y1}, std::pair{p.x2, p.y2}}) {
            EXPECT_GT(x, s.left);
            EXPECT_LT(x, right);
            EXPECT_GT(y, top);
            EXPECT_LT(y, s.bottom);
        }
    for (const Primitive& p : canvas.Of(PrimitiveKind::Ellipse)) {
        EXPECT_GE(p.x1 + 2, s.left + 1);
        EXPECT_LE(p.y1 + 2, s.bottom - 1);
        EXPECT_GE(p.y1 + 2, top + 1);
    }
}

// The legend never covers a failure: it takes a corner of the plot free of them (the lower
// right first), else a smaller font, else rows below the time axis (the plot gives up the room),
// else a corner that only lines cross; and it stays inside the picture. Data sets whose failures
// fill different corners, in pictures from the window's to a narrow pane's size.
TEST_F(WeibullPlotTest, LegendCoversNoFailures) {
    const std::vector<std::string> early = {"10", "11", "12", "13", "14", "15", "16", "17"},
                                   late = {"5000", "5400", "5800", "6200", "6600", "7000"},
                                   broad = {"20", "90", "300", "900", "2500", "6000"};
    // Forty failures late on: the first ones stand in the plot's lower right corner.
    std::vector<std::string> many;
    for (int k = 0; k < 40; ++k) many.push_back(std::to_string(5000 + 100 * k));
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> columns;
        std::vector<std::string> names; // of columns A, B, C
        int w, h;
        bool inside; // in a corner of the plot, not below it
    };
    const Case cases[] = {
        {"one steep column, window", {early}, {"A"}, 600, 400, true},
        {"three columns, window", {early, late, broad}, {"A", "B", "C"}, 600, 400, true},
        {"three columns, narrow pane", {early, late, broad}, {"A", "B", "C"}, 290, 265, true},
        {"three columns, small pane", {early, late, broad}, {"A", "B", "C"}, 220, 200, true},
        {"failures in the lower right", {early, many, broad}, {"A", "B", "C"}, 220, 200, true},
        {"long names, narrow pane",
         {early, late, broad},
         {"Bearings rig 1 (h)", "Fan motors (h)", "Gearboxes (h)"},
         200,
         420,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int col = 1; col <= 3; ++col) {
            Column(col, {});
            ws.data.InputTable.SetCell(col, 1, "");
        }
        for (size_t k = 0; k < c.columns.size(); ++k) {
            Column(static_cast<int>(k) + 1, c.columns[k]);
            ws.data.InputTable.SetCell(static_cast<int>(k) + 1, 1, c.names[k]);
        }
        Recalc();
        RecordingCanvas picture(c.w, c.h);
        const WeibullPlotScale s =
            DrawWeibullPlot(graphs::GraphInputOf(ws), ws.life, picture, c.w, c.h);
        const size_t used = c.columns.size();
        // The legend is drawn last: a text and a sample mark per column.
        const auto texts = picture.Of(PrimitiveKind::Text);
        auto marks = picture.Of(PrimitiveKind::Ellipse);
        ASSERT_GE(texts.size(), used);
        ASSERT_GE(marks.size(), used);
        const std::vector<Primitive> legend(texts.end() - static_cast<long>(used), texts.end());
        marks.resize(marks.size() - used);
        int x1 = c.w, y1 = c.h, x2 = 0, y2 = 0;
        for (size_t k = 0; k < used; ++k) {
            EXPECT_EQ(legend[k].text, c.names[k]);
            x1 = std::min(x1, legend[k].x1 - 28); // the sample before the name
            y1 = std::min(y1, legend[k].y1);
            x2 = std::max(x2, legend[k].x1 + picture.TextWidth(legend[k].text));
            y2 = std::max(y2, legend[k].y1 + RecordingCanvas::LineHeight);
        }
        EXPECT_GE(x1, 0);
        EXPECT_LE(x2, c.w);
        EXPECT_LE(y2, c.h);
        const int top = s.bottom - s.rows;
        const bool inside = x1 >= s.left && x2 <= s.left + s.span && y1 >= top && y2 <= s.bottom;
        EXPECT_EQ(inside, c.inside);
        if (!inside) {
            // Below the time axis and its title.
            const Primitive* title = picture.FindText("Time to Failure");
            ASSERT_NE(title, nullptr);
            EXPECT_GE(y1, title->y1 + RecordingCanvas::LineHeight);
        }
        for (const Primitive& m : marks) {
            const int x = m.x1 + 2, y = m.y1 + 2;
            EXPECT_FALSE(x >= x1 && x <= x2 && y >= y1 && y <= y2) << x << ", " << y;
        }
    }
}

// "Delete Column" on column k of n data columns: the columns right of k move one place left and
// the last one is emptied. The Weibull table and the legend then name the n - 1 remaining
// columns, in their new places, and nothing for the emptied one.
struct DeleteCase {
    int columns;
    int deleted;
};

class WeibullDeleteColumnTest : public WeibullPlotTest,
                                public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(WeibullDeleteColumnTest, OnlyTheRemainingColumnsAreNamed) {
    const auto [n, k] = GetParam();
    // Named and unnamed columns, so that a column shown by its letter must take its new one.
    const std::vector<std::string> names = {"Bearings", "", "Gearbox", ""};
    for (int c = 1; c <= n; ++c) {
        Column(c, {std::to_string(10 * c), std::to_string(25 * c) + " S", std::to_string(40 * c),
                   std::to_string(70 * c), std::to_string(90 * c)});
        ws.data.InputTable.SetCell(c, 1, names[static_cast<size_t>(c - 1)]);
    }
    Recalc();
    ASSERT_EQ(LastLifeColumn(ws.analysis, ws.tables), n);
    ASSERT_TRUE(DeleteInputColumn(ws, k).changed);
    Recalc();

    std::vector<std::string> expected;
    for (int c = 1; c <= n; ++c) {
        if (c == k) continue;
        const std::string& name = names[static_cast<size_t>(c - 1)];
        expected.push_back(name.empty() ? ColumnLetters(static_cast<int>(expected.size()) + 1)
                                        : name);
    }
    EXPECT_EQ(LastLifeColumn(ws.analysis, ws.tables), n - 1);
    std::vector<std::string> header;
    for (int c = 1; c < ws.tables.WeibullTable.ColCount(); ++c)
        if (!ws.tables.WeibullTable.Cell(c, 0).empty())
            header.emplace_back(ws.tables.WeibullTable.Cell(c, 0));
    EXPECT_EQ(header, expected);
    // Every remaining column still has its fit, the emptied one none.
    for (int c = 1; c < n; ++c) EXPECT_EQ(ws.tables.ResultTable.Cell(c, 7), "4") << c;
    EXPECT_EQ(ws.tables.ResultTable.Cell(n, 7), "");

    Draw();
    std::vector<std::string> legendNames;
    for (const Primitive& text : LegendTexts()) legendNames.push_back(text.text);
    EXPECT_EQ(legendNames, expected);
}

INSTANTIATE_TEST_SUITE_P(ColumnOfSeveral, WeibullDeleteColumnTest,
                         ::testing::Values(DeleteCase{2, 1}, DeleteCase{2, 2}, DeleteCase{3, 1},
                                           DeleteCase{3, 2}, DeleteCase{3, 3}, DeleteCase{4, 2}),
                         [](const ::testing::TestParamInfo<DeleteCase>& info) {
                             return "Delete" + std::to_string(info.param.deleted) + "Of" +
                                    std::to_string(info.param.columns);
                         });

TEST_F(WeibullPlotTest, Readout) {
    Column(1, {"315", "386", "487", "509", "512", "613", "660", "725", "753", "811", "848", "872"});
    Recalc();
    const WeibullPlotScale s = Draw();
    // At the left end of the time axis the time is L; the percent follows the probability scale.
    const int my = 200;
    const double Yv = static_cast<double>(s.bottom - my) / s.rows * 8.8398998 - 6.9072551;
    char percent[32];
    std::snprintf(percent, sizeof percent, "%.1f", 100 * (1 - 1 / std::exp(std::exp(Yv))));
    EXPECT_EQ(WeibullReadout(ws.settings, s, s.left, my),
              "X-axis " + FormatNumber(std::exp(s.lnLow), 2) + " Y-axis " + percent + "     ");
    // At the right end the time is U, and at the row of 50 % the percent reads 50 to within a
    // pixel's step of the scale (about 0.4 % there).
    const std::string right = WeibullReadout(ws.settings, s, s.left + s.span, s.Y(0.5));
    const std::string head = "X-axis " + FormatNumber(std::exp(s.lnLow + s.lnSpan), 2) + " Y-axis ";
    ASSERT_EQ(right.rfind(head, 0), 0u) << right;
    EXPECT_NEAR(std::stod(right.substr(head.size())), 50, 0.4) << right;
    EXPECT_EQ(WeibullReadout(ws.settings, WeibullPlotScale{}, 10, 10),
              "X-axis 0.00 Y-axis 0.0     ");
    // The same read-out under a comma locale.
    const std::string readout = WeibullReadout(ws.settings, s, s.left, my);
    const testing::CommaLocale comma;
    if (comma.Active()) {
        EXPECT_EQ(WeibullReadout(ws.settings, s, s.left, my), readout);
    }
}

} // namespace
} // namespace statrix
