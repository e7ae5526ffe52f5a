// Axes: nice-number ticks, decades, probability percentages, tick texts and the drawn axes.
#include "canvas/axis.h"

#include "canvas/recordingcanvas.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

namespace statrix::graphs {
namespace {

// The result is 1, 2, 5 or 10 times a power of ten. Rounding switches at 1.5, 3 and 7, and these
// limits belong to the higher step. Otherwise the next step not below x is taken. For 0.034 the
// leading part 3.4 rounds to 5, giving 0.05; for 870 the part 8.7 goes up to 10, giving 1000.
TEST(NiceNumber, RoundsAndCeilsToOneTwoFive) {
    const struct {
        double x;
        bool round;
        double expected;
    } cases[] = {{1.4, true, 1},  {1.5, true, 2},  {2.9, true, 2},      {3.0, true, 5},
                 {6.9, true, 5},  {7.0, true, 10}, {0.034, true, 0.05}, {1.01, false, 2},
                 {2.0, false, 2}, {4.2, false, 5}, {5.1, false, 10},    {870, false, 1000}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(NiceNumber(c.x, c.round), c.expected) << c.x;
}

TEST(LinearAxis, LooseTicksCoverTheRangeAtNiceSteps) {
    const struct {
        double lo, hi;
        std::vector<double> ticks;
        std::string firstText;
    } cases[] = {
        // Steps of 1 cover 5.7 of 6 with 7 ticks; steps of 2 the same with too few ticks.
        {98.2, 103.9, {98, 99, 100, 101, 102, 103, 104}, "98"},
        {0.0, 1.0, {0, 0.2, 0.4, 0.6, 0.8, 1.0}, "0.0"},
        {-0.23, 0.31, {-0.3, -0.2, -0.1, 0, 0.1, 0.2, 0.3, 0.4}, "-0.3"},
        // Ends on ticks already: the axis is the range itself.
        {9.97, 10.03, {9.97, 9.98, 9.99, 10, 10.01, 10.02, 10.03}, "9.97"},
        {1234, 98765, {0, 20000, 40000, 60000, 80000, 100000}, "0"},
    };
    for (const auto& c : cases) {
        const AxisScale a = LinearAxis(c.lo, c.hi);
        EXPECT_EQ(a.ticks.size(), c.ticks.size()) << c.lo << ".." << c.hi;
        // A wrong count is reported and the case skipped, so the loop below can't index past the
        // end and the remaining cases still run.
        if (a.ticks.size() != c.ticks.size()) continue;
        for (size_t i = 0; i < c.ticks.size(); ++i)
            EXPECT_DOUBLE_EQ(a.ticks[i], c.ticks[i]) << c.lo << ".." << c.hi;
        // A loose axis ends on its outer ticks, so data from 98.2 to 103.9 gets an axis from 98 to
        // 104.
        EXPECT_DOUBLE_EQ(a.lo, c.ticks.front());
        EXPECT_DOUBLE_EQ(a.hi, c.ticks.back());
        // The decimals follow the step, not the value: with steps of 0.2 the tick at zero reads
        // "0.0", with steps of 1 the tick at 98 has none.
        EXPECT_EQ(a.TickText(a.ticks.front()), c.firstText);
    }
}

TEST(LinearAxis, TightTicksStayInsideAndDegenerateRangesStillGiveAnAxis) {
    const AxisScale tight = LinearAxis(0.13, 0.91, 6, false);
    EXPECT_DOUBLE_EQ(tight.lo, 0.13);
    EXPECT_DOUBLE_EQ(tight.hi, 0.91);
    // The vectors are compared exactly. In doubles 3 * 0.2 is 0.6000000000000001, so a tick left
    // as a plain product would fail here.
    EXPECT_EQ(tight.ticks, (std::vector<double>{0.2, 0.4, 0.6, 0.8}));
    // 3 * 0.1 must tick at 0.3 exactly, not at 0.30000000000000004.
    EXPECT_DOUBLE_EQ(LinearAxis(0.0, 0.5, 6).ticks[3], 0.3);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Equal ends, NaN, infinite ends and a reversed range must all give a usable axis. A
    // comparison with NaN is false, so the check of the ends also rules out NaN there.
    for (auto [lo, hi] : {std::pair{5.0, 5.0}, {0.0, 0.0}, {nan, 1.0}, {-inf, inf}, {3.0, 1.0}}) {
        const AxisScale a = LinearAxis(lo, hi);
        EXPECT_LT(a.lo, a.hi) << lo << ".." << hi;
        EXPECT_GE(a.ticks.size(), 2u) << lo << ".." << hi;
        // Negative zero equals zero but has its sign bit set, and it would be printed as "-0".
        for (double t : a.ticks) EXPECT_FALSE(std::signbit(t) && t == 0);
    }
}

TEST(LinearAxis, TickTextsIgnoreTheLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // The name is copied because the next setlocale call may overwrite the text that the pointer
    // refers to.
    const std::string saved = old ? old : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale";
    const AxisScale a = LinearAxis(0, 1);
    // German writes a decimal comma, so "0,2" would show that the locale got in. EXPECT lets the
    // test go on to restore the locale, which is shared by the whole process.
    EXPECT_EQ(a.TickText(a.ticks[1]), "0.2");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

// Huge and tiny values: every tick of the axis in the exponent form with the digits that tell
// the steps apart; axes of ordinary values keep their fixed texts, even long ones.
TEST(LinearAxis, HugeAndTinyTicksReadInExponentForm) {
    const struct {
        double lo, hi;
        std::vector<std::string> texts;
    } cases[] = {
        {5.6e12,
         6.3e12,
         {"5.6e+12", "5.7e+12", "5.8e+12", "5.9e+12", "6.0e+12", "6.1e+12", "6.2e+12", "6.3e+12"}},
        {4.1e-9, 5.9e-9, {"4.0e-09", "4.5e-09", "5.0e-09", "5.5e-09", "6.0e-09"}},
        {-2e-20, 3e-20, {"-2e-20", "-1e-20", "0", "1e-20", "2e-20", "3e-20"}},
        {0, 3e6, {"0", "5e+05", "1.0e+06", "1.5e+06", "2.0e+06", "2.5e+06", "3.0e+06"}},
        {12345.6781,
         12345.6849,
         {"12345.678", "12345.679", "12345.680", "12345.681", "12345.682", "12345.683", "12345.684",
          "12345.685"}},
        {9.97, 10.03, {"9.97", "9.98", "9.99", "10.00", "10.01", "10.02", "10.03"}},
    };
    // All texts of an axis are compared together, since their digits depend on the step. With
    // steps of 5e-10 the tick 4.5e-09 needs a decimal, so its neighbour reads "4.0e-09". Zero
    // stays a plain "0".
    for (const auto& c : cases) {
        const AxisScale a = LinearAxis(c.lo, c.hi);
        std::vector<std::string> texts;
        for (double t : a.ticks) texts.push_back(a.TickText(t));
        EXPECT_EQ(texts, c.texts) << c.lo << ".." << c.hi;
    }
    // The ends move out to whole decades, 3e-9 to 1e-9 and 2e7 to 1e8, so both texts belong to the
    // outermost ticks.
    const AxisScale decades = LogAxis(3e-9, 2e7);
    EXPECT_EQ(decades.TickText(1e-9), "1e-09");
    EXPECT_EQ(decades.TickText(1e8), "1e+08");
}

TEST(LogAxis, EveryDecadeIsATick) {
    const AxisScale a = LogAxis(0.03, 4500);
    EXPECT_EQ(a.ticks, (std::vector<double>{0.01, 0.1, 1, 10, 100, 1000, 10000}));
    EXPECT_EQ(a.TickText(0.01), "0.01");
    EXPECT_EQ(a.TickText(10000), "10000");
    // Positions are measured in decades: 100 lies four decades above 0.01 on an axis of six.
    EXPECT_DOUBLE_EQ(a.Fraction(100), 4.0 / 6.0);
    // An exact decade is its own end; no positive range gives one decade.
    EXPECT_EQ(LogAxis(10, 1000).ticks, (std::vector<double>{10, 100, 1000}));
    EXPECT_EQ(LogAxis(-1, 0).ticks, (std::vector<double>{1, 10}));
}

TEST(WeibullAxis, TheUsualPercentagesAreLabelled) {
    const AxisScale a = WeibullAxis(0.1, 99.9);
    EXPECT_EQ(a.ticks, ProbabilityPercentages());
    EXPECT_EQ(a.TickText(99.9), "99.9");
    EXPECT_EQ(a.TickText(0.1), "0.1");
    // ln(-ln(1 - F)) puts 63.2 % at 0: (0 - Ymin) / (Ymax - Ymin) with Ymin = ln(-ln 0.999),
    // Ymax = ln(-ln 0.001).
    EXPECT_NEAR(a.Fraction(100 * (1 - std::exp(-1.0))), 6.9072551 / 8.8398998, 1e-7);
    // The ticks stay inside the range: 5 is the first usual percentage above 4, and 60 is itself
    // one.
    EXPECT_EQ(WeibullAxis(4, 60).ticks, (std::vector<double>{5, 10, 20, 30, 40, 50, 60}));
}

TEST(DrawnAxes, TicksLabelsAndTitlesStandOutsideThePlot) {
    RecordingCanvas canvas(400, 300);
    const AxisScale a = LinearAxis(0, 10); // 0, 2, ... 10
    DrawBottomAxis(canvas, a, 50, 300, 250, "Diameter mm");
    // A 4-pixel mark below the axis at every tick, its text centred under it.
    for (double t : a.ticks) {
        // The last two arguments are the left end and the length, so the axis runs from pixel 50
        // to pixel 350.
        const int x = AxisPixelX(a, t, 50, 300);
        const std::string text = a.TickText(t);
        const Primitive* p = canvas.FindText(text);
        ASSERT_NE(p, nullptr) << text;
        // The recording canvas counts 6 pixels for each character, so half a text is 3 pixels per
        // character: "10" starts 6 pixels left of its tick.
        EXPECT_EQ(p->x1, x - static_cast<int>(text.size()) * 3);
        EXPECT_EQ(p->y1, 250 + kTickLength + kTickGap);
        bool marked = false;
        for (const auto& l : canvas.Of(PrimitiveKind::Line))
            marked |= l.x1 == x && l.x2 == x && l.y1 == 250 && l.y2 == 254;
        EXPECT_TRUE(marked) << t;
    }
    const Primitive* title = canvas.FindText("Diameter mm");
    ASSERT_NE(title, nullptr);
    // The middle of the axis is 50 + 300 / 2 = 200. The title has 11 characters, 66 pixels, and so
    // starts 33 to the left.
    EXPECT_EQ(title->x1, 200 - 33);
    // Tick texts start at 256, below the mark and its gap, and are 13 pixels high; the title
    // follows after its own gap.
    EXPECT_EQ(title->y1, 256 + 13 + kTitleGap);
    // The height reserved for the axis must reach from the axis line to the bottom of the title,
    // or a layout built on it would cut the title off.
    EXPECT_EQ(BottomAxisHeight(canvas, true), title->y1 + 13 - 250);

    // Without clearing, FindText could find a text of the bottom axis instead.
    canvas.Clear();
    const AxisScale counts = LinearAxis(0, 40);
    DrawLeftAxis(canvas, counts, 60, 250, 200, "Count");
    const Primitive* top = canvas.FindText("40");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->x1 + 12, 60 - kTickLength - kTickGap); // right-aligned before the mark
    // The axis runs up from 250 over 200 pixels, so 40 lies at row 50. Half of the text height of
    // 13 is rounded down to 6.
    EXPECT_EQ(top->y1, 50 - 6);                           // centred on row 50
    const auto turned = canvas.Of(PrimitiveKind::RotatedText);
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_EQ(turned[0].text, "Count");
    EXPECT_EQ(turned[0].x1 + 13, 60 - LeftAxisWidth(canvas, counts, true) + 13);
    // The middle of the axis is 250 - 100 = 150. "Count" is 30 pixels long and is drawn upwards,
    // so it starts 15 below the middle.
    EXPECT_EQ(turned[0].y1, 150 + 15); // centred on the axis, reading upwards
}

TEST(DrawnAxes, OverlappingTickTextsAreLeftOutButMarked) {
    RecordingCanvas canvas(200, 100);
    const AxisScale a = LinearAxis(0, 100000, 11);
    // At 6 pixels a character, a five-character text takes half of this 60-pixel axis, so the
    // texts can't all fit.
    DrawBottomAxis(canvas, a, 0, 60, 50, "");
    int marks = 0;
    // Tick marks are the vertical lines; the axis line is horizontal and isn't counted.
    for (const auto& l : canvas.Of(PrimitiveKind::Line)) marks += l.x1 == l.x2;
    EXPECT_EQ(marks, static_cast<int>(a.ticks.size()));
    const auto texts = canvas.Of(PrimitiveKind::Text);
    EXPECT_LT(texts.size(), a.ticks.size());
    // Each text must start beyond the right end of the one before it, so neighbours neither
    // overlap nor touch.
    for (size_t i = 1; i < texts.size(); ++i)
        EXPECT_GT(texts[i].x1, texts[i - 1].x1 + static_cast<int>(texts[i - 1].text.size()) * 6);
}

} // namespace
} // namespace statrix::graphs
