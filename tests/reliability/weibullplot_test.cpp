// The Weibull plot: decades, mappings, grids, the 63.2 % line, legend, points, bound curves,
// fitted lines and the read-out, checked on a recording canvas.
#include "reliability/weibullplot.h"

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

TEST(WeibullPlotRowTest, ProbabilityScaleEnds) {
    // Ymin at the bottom of the area (H - 29), Ymax at its top (29).
    EXPECT_EQ(WeibullPlotRow(-6.9072551, 400), 400 - 29);
    EXPECT_EQ(WeibullPlotRow(1.9326447, 400), 400 - (400 - 58) - 29);
}

class WeibullPlotTest : public WeibullFixture {
protected:
    static constexpr int W = 600;
    static constexpr int H = 400;
    WeibullPlotScale Draw() {
        canvas.Clear();
        return DrawWeibullPlot(graphs::GraphInputOf(ws), ws.life, canvas, W, H);
    }
    int X(const WeibullPlotScale& s, double t) const {
        return graphs::PixelRound((std::log(t) - s.lnLow) / s.lnSpan * (W - 70)) + 54;
    }
    int Y(double F) const { return WeibullPlotRow(std::log(std::log(1 / (1 - F))), H); }
    RecordingCanvas canvas{W, H};
};

TEST_F(WeibullPlotTest, NoAnalysableColumnGivesTheLegendOnly) {
    Column(1, {"4", "5"});
    Column(2, {"7"});
    Column(3, {"1", "2"});
    Recalc();
    Draw();
    EXPECT_TRUE(canvas.Of(PrimitiveKind::Line).empty());
    EXPECT_TRUE(canvas.Of(PrimitiveKind::Ellipse).empty());
    const auto texts = canvas.Of(PrimitiveKind::Text);
    ASSERT_EQ(texts.size(), 3u);
    // The legend of three used columns stands at H - 80, H - 65 and H - 50.
    EXPECT_EQ(texts[0].text, "A");
    EXPECT_EQ(texts[0].y1, H - 80);
    EXPECT_EQ(texts[1].y1, H - 65);
    EXPECT_EQ(texts[2].y1, H - 50);
    EXPECT_EQ(texts[2].x1, W - 70);
    EXPECT_EQ(texts[1].font.color, graphs::SeriesColors[2]);

    // A name longer than the 70 pixels moves the legend left until it ends inside the picture.
    ws.data.InputTable.SetCell(2, 1, "Bearings rig 1 (hours to failure)");
    Recalc();
    canvas.Clear();
    Draw();
    const auto moved = canvas.Of(PrimitiveKind::Text);
    ASSERT_EQ(moved.size(), 3u);
    EXPECT_EQ(moved[0].x1, moved[1].x1);
    EXPECT_LE(moved[1].x1 + canvas.TextWidth(moved[1].text), W - 5);
    EXPECT_LT(moved[1].x1, W - 70);
}

TEST_F(WeibullPlotTest, AxesGridsAndSeries) {
    Column(1, {"315", "386", "487", "509", "512", "613", "660", "725", "753", "811", "848", "872"});
    Column(2, {"5100", "9500 S", "15000", "22000 S", "40000"});
    ws.data.InputTable.SetCell(2, 1, "Pumps");
    Recalc();
    const WeibullPlotScale s = Draw();
    ASSERT_NE(s.lnSpan, 0);
    const double L = std::exp(s.lnLow), U = std::exp(s.lnLow + s.lnSpan);

    EXPECT_NE(canvas.FindText("Weibull Graph"), nullptr);
    const Primitive* title = canvas.FindText("Weibull Graph");
    EXPECT_EQ(title->y1, 10);
    EXPECT_TRUE(title->font.bold);
    EXPECT_EQ(canvas.FindText("Time to Failure")->y1, H - 20);
    const auto rotated = canvas.Of(PrimitiveKind::RotatedText);
    ASSERT_EQ(rotated.size(), 1u);
    EXPECT_EQ(rotated[0].text, "Occurrence %");
    EXPECT_EQ(rotated[0].x1, 10);
    EXPECT_EQ(rotated[0].y1, H / 2);

    // 15 probability lines and the 63.2 % line across the plot.
    const auto silver = canvas.LinesIn(graphs::colors::Silver);
    const long horizontal = std::count_if(silver.begin(), silver.end(), [](const Primitive& p) {
        return p.y1 == p.y2 && p.x1 == 55 && p.x2 == W - 2;
    });
    EXPECT_EQ(horizontal, 15);
    EXPECT_NE(canvas.FindText("99.9"), nullptr);
    EXPECT_EQ(canvas.FindText("0.5")->x1, 28);
    EXPECT_EQ(canvas.FindText("0.5")->y1, Y(0.005) - 5);
    const auto red = canvas.LinesIn(graphs::colors::Red);
    const int y63 = WeibullPlotRow(std::log(std::log(2.7173913043478260868)), H);
    EXPECT_TRUE(std::any_of(red.begin(), red.end(), [&](const Primitive& p) {
        return p.x1 == 55 && p.x2 == W - 2 && p.y1 == y63 && p.y2 == y63;
    }));
    EXPECT_EQ(canvas.FindText("63.2")->y1, y63 - 5);

    // Time grid: nine lines per decade and U itself.
    const long vertical = std::count_if(silver.begin(), silver.end(), [](const Primitive& p) {
        return p.x1 == p.x2 && p.y1 == 25 && p.y2 == H - 25;
    });
    const int decades = static_cast<int>(std::lround(std::log10(U / L)));
    EXPECT_EQ(vertical, 9 * decades + 1);

    // Points: 12 + 3 failures, circles around (x(t), y(F)) with a white fill.
    const auto circles = canvas.Of(PrimitiveKind::Ellipse);
    ASSERT_EQ(circles.size(), 15u);
    EXPECT_EQ(circles[0].x1, X(s, 315) - 2);
    EXPECT_EQ(circles[0].y1, Y(0.7 / 12.4) - 2);
    EXPECT_EQ(circles[0].x2, X(s, 315) + 3);
    EXPECT_EQ(circles[0].brush.color, graphs::colors::White);
    EXPECT_EQ(circles[12].pen.color, graphs::SeriesColors[2]);
    EXPECT_EQ(circles[13].y1, Y((2.25 - 0.3) / 5.4) - 2);

    // The fitted line of column A from 99 % to 1 %, in its series colour (black).
    const LifeFit fit = FitOfColumn(1);
    const int x99 = X(s, FittedTime(fit, 0.99)), x01 = X(s, FittedTime(fit, 0.01));
    const auto lines = canvas.Of(PrimitiveKind::Line);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const Primitive& p) {
        return p.x1 == x99 && p.y1 == Y(0.99) && p.x2 == x01 && p.y2 == Y(0.01);
    }));

    // Bound curves of column B ("Both", 90 %): lower first, from F_first to F_last.
    const LifeFit fitB = FitOfColumn(2);
    // Column B's colour is red, like the 63.2 % line drawn with the axes before it.
    auto blue = canvas.LinesIn(graphs::SeriesColors[2]);
    ASSERT_FALSE(blue.empty());
    EXPECT_EQ(blue[0].y1, y63);
    blue.erase(blue.begin());
    const std::vector<CurvePoint> lower = BoundCurve(fitB, 0.05);
    const std::vector<CurvePoint> upper = BoundCurve(fitB, 0.95);
    ASSERT_EQ(blue.size(), (lower.size() - 1) + (upper.size() - 1) + 1);
    EXPECT_EQ(blue[0].x1, X(s, lower[0].time));
    EXPECT_EQ(blue[0].y1, Y(fitB.firstF));
    EXPECT_EQ(blue[lower.size() - 1].x1, X(s, upper[0].time));

    // The end labels of the time axis.
    EXPECT_NE(canvas.FindText(GeneralNumberText(L)), nullptr);
    const Primitive* high = canvas.FindText(GeneralNumberText(U));
    ASSERT_NE(high, nullptr);
    EXPECT_EQ(high->x1, W - RecordingCanvas::CharWidth * static_cast<int>(high->text.size()) - 10);
    EXPECT_EQ(high->y1, H - 20);
    // The legend names column B.
    EXPECT_EQ(canvas.FindText("Pumps")->y1, H - 50);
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
    // Each bound curve is one straight line from the first to the last failure, then the fit.
    const auto lines = canvas.LinesIn(graphs::SeriesColors[3]);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].x1, X(s, BoundTime(fit, fit.firstF, 0.05)));
    EXPECT_EQ(lines[0].y1, Y(fit.firstF));
    EXPECT_EQ(lines[0].x2, X(s, BoundTime(fit, fit.lastF, 0.05)));
    EXPECT_EQ(lines[0].y2, Y(fit.lastF));
    EXPECT_EQ(lines[1].x1, X(s, BoundTime(fit, fit.firstF, 0.95)));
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
    for (const Primitive& p : canvas.Of(PrimitiveKind::Ellipse)) EXPECT_GE(p.x1, 54 - 2);
}

TEST_F(WeibullPlotTest, PointsAndCurvesStayInsideTheFrame) {
    // 3 failures among 2000 entries: the first failure lies below 0.1 % and the lower bound
    // curves run far left of the fitted range; nothing is drawn over the labels.
    std::vector<std::string> entries = {"100", "110", "120"};
    for (int k = 0; k < 1997; ++k) entries.push_back("500 S");
    Column(1, entries);
    Recalc();
    const LifeFit fit = FitOfColumn(1);
    ASSERT_TRUE(fit.analysable);
    ASSERT_LT(fit.firstF, 0.001);
    Draw();
    const auto lines = canvas.LinesIn(graphs::SeriesColors[1]);
    ASSERT_FALSE(lines.empty());
    for (const Primitive& p : lines)
        for (const auto& [x, y] : {std::pair{p.x1, p.y1}, std::pair{p.x2, p.y2}}) {
            EXPECT_GT(x, 54);
            EXPECT_LT(x, W);
            EXPECT_GT(y, 25);
            EXPECT_LT(y, H - 25);
        }
    for (const Primitive& p : canvas.Of(PrimitiveKind::Ellipse)) {
        EXPECT_GE(p.x1 + 2, 55);
        EXPECT_LE(p.y1 + 2, H - 26);
        EXPECT_GE(p.y1 + 2, 26);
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
    std::vector<Primitive> legend;
    for (const Primitive& text : canvas.Of(PrimitiveKind::Text))
        if (text.x1 == W - 70 && text.y1 <= H - 50) legend.push_back(text);
    std::vector<std::string> legendNames;
    for (const Primitive& text : legend) legendNames.push_back(text.text);
    EXPECT_EQ(legendNames, expected);
    ASSERT_FALSE(legend.empty());
    EXPECT_EQ(legend.back().y1, H - 50);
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
    // At the left edge of the area the time is L; the percent follows the probability scale.
    const int my = 200;
    const double Yv = (H - my - 29.0) / (H - 58) * 8.8398998 - 6.9072551;
    char percent[32];
    std::snprintf(percent, sizeof percent, "%.1f", 100 * (1 - 1 / std::exp(std::exp(Yv))));
    EXPECT_EQ(WeibullReadout(ws.settings, s, 54, my),
              "X-axle " + FormatNumber(std::exp(s.lnLow), 2) + " Y-axle " + percent + "     ");
    // At the right edge of the area the time is U.
    const std::string right = WeibullReadout(ws.settings, s, W - 16, my);
    EXPECT_EQ(right.rfind("X-axle " + FormatNumber(std::exp(s.lnLow + s.lnSpan), 2), 0), 0u);
    EXPECT_EQ(WeibullReadout(ws.settings, WeibullPlotScale{}, 10, 10),
              "X-axle 0.00 Y-axle 0.0     ");
    // The same read-out under a comma locale.
    const std::string readout = WeibullReadout(ws.settings, s, 54, my);
    const testing::CommaLocale comma;
    if (comma.Active()) {
        EXPECT_EQ(WeibullReadout(ws.settings, s, 54, my), readout);
    }
}

} // namespace
} // namespace statrix
