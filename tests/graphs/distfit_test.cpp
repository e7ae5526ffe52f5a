// Distribution fitting: which quadrants are drawn, the least squares line and r², and the
// clipping of the fitted line to each quadrant's probability range.
#include "graphs/distfit.h"

#include "canvas/recordingcanvas.h"
#include "numeric/distributions.h"
#include "numeric/numbertext.h"
#include "support/graphfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace statrix::graphs {
namespace {

using testing::GraphWorkspace;

TEST(FitLine, ExactLineAndNoSpread) {
    const double x[] = {1, 2, 3, 4}, y[] = {3, 5, 7, 9}, flat[] = {2, 2, 2, 2};
    const QuadrantFit fit = FitLine(x, y, 4);
    EXPECT_DOUBLE_EQ(fit.slope, 2);
    EXPECT_DOUBLE_EQ(fit.intercept, 1);
    EXPECT_DOUBLE_EQ(fit.r2, 1);
    const QuadrantFit none = FitLine(x, flat, 4);
    EXPECT_EQ(none.slope, 0);
    EXPECT_EQ(none.r2, 0);
}

TEST(FitLine, FarFromZeroKeepsItsDigits) {
    // Values near 1e8 with unit steps: raw sums of squares would cancel to nothing.
    const double x[] = {1e8 + 1, 1e8 + 2, 1e8 + 3, 1e8 + 4}, y[] = {0.1, 0.2, 0.3, 0.4};
    const QuadrantFit fit = FitLine(x, y, 4);
    EXPECT_NEAR(fit.slope, 0.1, 1e-9);
    EXPECT_NEAR(fit.r2, 1, 1e-12);
}

struct Drawn {
    std::array<QuadrantFit, 4> fits;
    RecordingCanvas canvas;
};

std::unique_ptr<Drawn> Draw(const std::vector<double>& values, int S = 400) {
    GraphWorkspace g;
    g.SetColumn(1, values);
    g.Recalc();
    auto d = std::make_unique<Drawn>();
    d->fits = DrawDistFit(GraphInputOf(g.ws), 1, S, d->canvas);
    return d;
}

TEST(DistFit, WhichQuadrantsAreDrawn) {
    const struct {
        const char* name;
        std::vector<double> values;
        std::array<bool, 4> drawn;
    } cases[] = {
        {"two values", {1, 2}, {false, false, false, false}},
        {"all equal", {3, 3, 3, 3}, {false, false, false, false}},
        {"three different positive values", {1, 2, 4}, {true, true, true, true}},
        {"a zero", {0, 1, 2, 4}, {true, false, false, false}},
        {"a negative value", {-1, 1, 2, 4}, {true, false, false, false}},
    };
    for (const auto& c : cases) {
        const auto d = Draw(c.values);
        int drawn = 0;
        for (int q = 0; q < 4; ++q) {
            EXPECT_EQ(d->fits[q].drawn, c.drawn[q]) << c.name << " quadrant " << q;
            drawn += c.drawn[q];
        }
        // Titles and dividers always; per drawn quadrant one circle per value and the legend's,
        // one r² text, the fitted line and the legend's red sample.
        const RecordingCanvas& canvas = d->canvas;
        EXPECT_EQ(canvas.Of(PrimitiveKind::Ellipse).size(), drawn * (c.values.size() + 1))
            << c.name;
        int r2 = 0;
        for (const Primitive& t : canvas.Of(PrimitiveKind::Text))
            r2 += t.text.rfind("r \xC2\xB2 ", 0) == 0;
        EXPECT_EQ(r2, drawn) << c.name;
        EXPECT_NE(canvas.FindText("Exponential"), nullptr);
        const auto black = canvas.LinesIn(colors::Black);
        EXPECT_TRUE(std::any_of(black.begin(), black.end(), [](const Primitive& l) {
            return l.x1 == 200 && l.x2 == 200 && l.y1 == 0 && l.y2 == 400;
        })) << c.name;
        EXPECT_EQ(canvas.LinesIn(colors::Red).size(), static_cast<size_t>(2 * drawn)) << c.name;
    }
}

// Each quadrant has its axes: below, the values with the column's name as the title (the
// lognormal and Weibull plots place them by ln v); left, "Percent" at the usual percentages
// inside the plotting positions' range, each at its row of the quadrant's probability scale.
TEST(DistFit, QuadrantsHaveValueAndPercentAxes) {
    GraphWorkspace g;
    g.SetColumn(1, {2, 3, 5, 8, 13, 21, 34, 55, 89, 144});
    g.ws.data.InputTable.SetCell(1, 1, "Cycles (k)");
    g.Recalc();
    RecordingCanvas canvas(500, 500);
    const auto fits = DrawDistFit(GraphInputOf(g.ws), 1, 500, canvas);
    const std::vector<Primitive> texts = canvas.Of(PrimitiveKind::Text);
    const std::vector<Primitive> turned = canvas.Of(PrimitiveKind::RotatedText);
    const double F1 = 0.7 / 10.4, Fn = 9.7 / 10.4; // 6.7 % to 93.3 %
    for (int q = 0; q < 4; ++q) {
        const QuadrantFit& f = fits[static_cast<size_t>(q)];
        ASSERT_TRUE(f.drawn) << q;
        auto inside = [&](const Primitive& t, int x1, int x2, int y1, int y2) {
            return t.x1 >= x1 && t.x1 + canvas.TextWidth(t.text) <= x2 && t.y1 >= y1 &&
                   t.y1 + RecordingCanvas::LineHeight <= y2;
        };
        // The value axis's title and at least three tick values under the plot.
        int titles = 0, values = 0;
        for (const Primitive& t : texts) {
            if (!inside(t, f.left - 30, f.right + 30, f.bottom, f.bottom + 60)) continue;
            titles += t.text == "Cycles (k)";
            values += ParseNumber(t.text).valid;
        }
        EXPECT_EQ(titles, 1) << q;
        EXPECT_GE(values, 3) << q;
        // The percentages: right-aligned left of the plot, each centred on its row.
        const double y1 = q <= FitLognormal ? NormalQuantile(F1)
                          : q == FitWeibull ? std::log(-std::log(1 - F1))
                                            : -std::log(1 - F1);
        const double yn = q <= FitLognormal ? NormalQuantile(Fn)
                          : q == FitWeibull ? std::log(-std::log(1 - Fn))
                                            : -std::log(1 - Fn);
        auto row = [&](double p) {
            const double y = q <= FitLognormal ? NormalQuantile(p / 100)
                             : q == FitWeibull ? std::log(-std::log(1 - p / 100))
                                               : -std::log(1 - p / 100);
            return f.bottom - (y - y1) / (yn - y1) * (f.bottom - f.top);
        };
        std::vector<double> percents;
        for (const Primitive& t : texts)
            if (inside(t, f.left - 60, f.left, f.top - 10, f.bottom + 10) &&
                ParseNumber(t.text).valid) {
                const double p = ParseNumber(t.text).value;
                percents.push_back(p);
                EXPECT_NEAR(t.y1 + RecordingCanvas::LineHeight / 2.0, row(p), 1) << q << " " << p;
            }
        EXPECT_GE(percents.size(), 3u) << q;
        for (double p : percents) {
            EXPECT_GE(p / 100, F1) << q;
            EXPECT_LE(p / 100, Fn) << q;
        }
        EXPECT_TRUE(std::any_of(turned.begin(), turned.end(), [&](const Primitive& t) {
            return t.text == "Percent" && t.x1 < f.left - 20 && t.x1 >= (q % 2 ? 250 : 0);
        })) << q;
    }
}

TEST(DistFit, TheFittingModelStraightensItsData) {
    const auto normal = Draw(testing::NormalSample(200, 50, 5));
    EXPECT_GT(normal->fits[FitNormal].r2, 0.99);

    const auto exponential = Draw(testing::ExponentialSample(200, 3));
    const auto& f = exponential->fits;
    EXPECT_GT(f[FitExponential].r2, 0.99);
    // The exponential is the Weibull distribution of shape 1, so only the two others lose.
    for (int q : {FitNormal, FitLognormal}) EXPECT_GT(f[FitExponential].r2, f[q].r2 + 0.05) << q;
    ASSERT_NE(exponential->canvas.FindText("r \xC2\xB2 "), nullptr);
}

TEST(DistFit, FittedLinesStayInsideTheirQuadrants) {
    // Skewed data: the normal line overshoots both probability ends and must be cut back to
    // the quadrant's probability range.
    for (const auto& values : {testing::ExponentialSample(50, 1), testing::NormalSample(30, 10, 1),
                               std::vector<double>{1, 1, 1, 1, 1, 1, 1, 1, 50}}) {
        const auto d = Draw(values, 458);
        const auto lines = d->canvas.LinesIn(colors::Red);
        ASSERT_EQ(lines.size(), 8u); // per quadrant the fitted line, then the legend's sample
        for (int q = 0; q < 4; ++q) {
            const auto& l = lines[static_cast<size_t>(2 * q)];
            const QuadrantFit& b = d->fits[static_cast<size_t>(q)];
            for (auto [x, y] : {std::pair{l.x1, l.y1}, std::pair{l.x2, l.y2}}) {
                EXPECT_GE(x, b.left) << q;
                EXPECT_LE(x, b.right) << q;
                EXPECT_GE(y, b.top) << q;
                EXPECT_LE(y, b.bottom) << q;
            }
        }
    }
}

} // namespace
} // namespace statrix::graphs

namespace statrix::graphs {
namespace {

// The texts under each plot stay inside their quadrant (a long column name is cut with "…"),
// the value ticks read alike in the linear and the ln v quadrants, and the quadrants that
// cannot be fitted say why.
TEST(DistFit, QuadrantTextsFitAndReadAlike) {
    GraphWorkspace g;
    g.SetColumn(1, testing::NormalSample(30, 10, 0.01));
    const std::string name = "Length of the very long measured feature on the left housing (mm)";
    g.ws.data.InputTable.SetCell(1, 1, name);
    g.Recalc();
    const int S = 500;
    RecordingCanvas canvas(S, S);
    const auto fits = DrawDistFit(GraphInputOf(g.ws), 1, S, canvas);
    const auto texts = canvas.Of(PrimitiveKind::Text);
    std::array<std::vector<std::string>, 4> ticks;
    for (int q = 0; q < 4; ++q) {
        const QuadrantFit& f = fits[static_cast<size_t>(q)];
        ASSERT_TRUE(f.drawn) << q;
        const int x0 = q % 2 ? S / 2 : 0;
        int titles = 0;
        for (const Primitive& t : texts) {
            if (t.y1 <= f.bottom || t.y1 > f.bottom + 60 || t.x1 < x0 - 20 ||
                t.x1 > x0 + S / 2 - 10)
                continue;
            EXPECT_GE(t.x1, x0) << q << " " << t.text;
            EXPECT_LE(t.x1 + canvas.TextWidth(t.text), x0 + S / 2) << q << " " << t.text;
            if (ParseNumber(t.text).valid) ticks[static_cast<size_t>(q)].push_back(t.text);
            if (t.text.rfind("Length of the", 0) == 0) {
                ++titles;
                EXPECT_EQ(t.text.substr(t.text.size() - 3), "\xE2\x80\xA6") << q;
            }
        }
        EXPECT_EQ(titles, 1) << q;
        EXPECT_GE(ticks[static_cast<size_t>(q)].size(), 2u) << q;
    }
    EXPECT_EQ(ticks[FitNormal], ticks[FitLognormal]);
    // The ln v quadrant's nice-number ticks read "10.00" as the linear ones do, not "10".
    EXPECT_NE(std::find(ticks[FitLognormal].begin(), ticks[FitLognormal].end(), "10.00"),
              ticks[FitLognormal].end());

    const auto negative = Draw({-3, -1, 2, 4, 5}, S);
    int reasons = 0;
    for (const Primitive& t : negative->canvas.Of(PrimitiveKind::Text)) {
        if (t.text != "needs values above 0") continue;
        ++reasons;
        EXPECT_TRUE(t.x1 >= S / 2 || t.y1 >= S / 2) << "not in the normal quadrant";
    }
    EXPECT_EQ(reasons, 3);
}

} // namespace
} // namespace statrix::graphs
