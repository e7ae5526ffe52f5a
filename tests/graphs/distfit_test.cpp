// Distribution fitting: which quadrants are drawn, the least squares line and r², and the
// clipping of the fitted line to each quadrant's probability range.
#include "graphs/distfit.h"

#include "canvas/recordingcanvas.h"
#include "support/graphfixture.h"

#include <gtest/gtest.h>

#include <algorithm>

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
        // Titles and dividers always; one circle per value and one r² text per drawn quadrant.
        EXPECT_EQ(d->canvas.Of(PrimitiveKind::Ellipse).size(), drawn * c.values.size()) << c.name;
        EXPECT_EQ(d->canvas.Of(PrimitiveKind::Text).size(), 4u + drawn) << c.name;
        EXPECT_NE(d->canvas.FindText("Exponential"), nullptr);
        EXPECT_EQ(d->canvas.LinesIn(colors::Black).size(), 2u) << c.name;
        EXPECT_EQ(d->canvas.LinesIn(colors::Red).size(), static_cast<size_t>(drawn)) << c.name;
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
    // Skewed data: the normal line overshoots both probability ends and must be cut back.
    const int S = 458; // h = 200
    for (const auto& values : {testing::ExponentialSample(50, 1), testing::NormalSample(30, 10, 1),
                               std::vector<double>{1, 1, 1, 1, 1, 1, 1, 1, 50}}) {
        const auto d = Draw(values, S);
        const auto lines = d->canvas.LinesIn(colors::Red);
        ASSERT_EQ(lines.size(), 4u);
        const int h = 200;
        const struct {
            int xlo, xhi, ylo, yhi;
        } boxes[4] = {{15, 15 + h, 29, S / 2},
                      {h + 40, 2 * h + 40, 29, S / 2},
                      {15, 15 + h, S - h - 9, S - 9},
                      {h + 40, 2 * h + 40, S - h - 9, S - 9}};
        for (int q = 0; q < 4; ++q) {
            const auto& l = lines[q];
            const auto& b = boxes[q];
            for (auto [x, y] : {std::pair{l.x1, l.y1}, std::pair{l.x2, l.y2}}) {
                EXPECT_GE(x, b.xlo) << q;
                EXPECT_LE(x, b.xhi) << q;
                EXPECT_GE(y, b.ylo) << q;
                EXPECT_LE(y, b.yhi) << q;
            }
        }
    }
}

} // namespace
} // namespace statrix::graphs
