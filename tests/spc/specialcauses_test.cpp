// Nelson's tests on constructed series: each breaks exactly one test at a known point, and its
// near miss just fails to. The chart has mean 0 and sigma 1 fixed, so a value is its z.
#include "spc/chart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace statrix::spc {
namespace {

// The tests each point of an individuals chart with known mean 0 and sigma 1 fails, with only
// test `test` on.
std::vector<std::vector<int>> Flags(const std::vector<double>& values, int test, int k = 0) {
    ChartInput in;
    in.options.kind = ChartKind::IMR;
    in.options.knownMean = 0;
    in.options.knownSigma = 1;
    in.options.tests = SpecialCauseTests::None();
    in.options.tests.enabled[test - 1] = true;
    if (k) in.options.tests.k[test - 1] = k;
    for (size_t i = 0; i < values.size(); ++i)
        in.subgroups.push_back({{values[i]}, {static_cast<int>(i) + 1}, 0, ""});
    const ChartResult r = ComputeChart(in);
    EXPECT_TRUE(r.Ok()) << r.message;
    std::vector<std::vector<int>> out;
    for (const ChartPoint& p : r.main.points) out.push_back(p.tests);
    return out;
}

// The rows (1-based) flagged.
std::vector<int> FlaggedRows(const std::vector<std::vector<int>>& flags) {
    std::vector<int> rows;
    for (size_t i = 0; i < flags.size(); ++i)
        if (!flags[i].empty()) rows.push_back(static_cast<int>(i) + 1);
    return rows;
}

struct Case {
    const char* name;
    int test;
    std::vector<double> breaks; // fails the test first at row `row`
    int row;
    std::vector<double> nearMiss; // fails nothing
};

const std::vector<Case> kCases = {
    {"one point beyond 3 sigma", 1, {0.5, -1, 3.01, 0.2}, 3, {0.5, -1, 3.0, -3.0}},
    {"nine on one side",
     2,
     {0.1, 0.2, 0.5, 1, 0.3, 0.4, 0.2, 0.1, 0.6, -1},
     9,
     {0.1, 0.2, 0.5, 1, 0, 0.4, 0.2, 0.1, 0.6, 0.1}},
    {"six in a row rising",
     3,
     {-0.5, -0.4, -0.1, 0, 0.2, 0.3, 0.1},
     6,
     {-0.5, -0.4, -0.1, -0.1, 0.2, 0.3, 0.4}},
    {"fourteen alternating",
     4,
     {0.1, -0.1, 0.2, -0.2, 0.1, -0.1, 0.2, -0.2, 0.1, -0.1, 0.2, -0.2, 0.1, -0.1},
     14,
     {0.1, -0.1, 0.2, -0.2, 0.1, -0.1, 0.2, 0.3, 0.1, -0.1, 0.2, -0.2, 0.1, -0.1}},
    // The second point beyond 2 sigma completes "2 of 3"; a third point inside breaks nothing,
    // and two beyond on opposite sides do not count together.
    {"two of three beyond 2 sigma", 5, {0.3, 2.1, 0.5, 2.2, 0.1}, 4, {0.3, 2.1, 0.5, 0.4, -2.2}},
    {"four of five beyond 1 sigma",
     6,
     {1.1, 1.5, 0.2, 1.2, 1.3, 0.1},
     5,
     {1.1, 1.5, 0.2, 1.2, 0.9, 1.3, -1.4}},
    {"fifteen within 1 sigma",
     7,
     std::vector<double>(15, 0.5),
     15,
     {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 1.0, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5}},
    {"eight beyond 1 sigma either side",
     8,
     {1.5, -1.5, 1.2, -1.1, 1.3, -2, 1.1, -1.2},
     8,
     {1.5, -1.5, 1.2, -1.1, 1.3, -2, 1.0, -1.2}},
};

TEST(SpecialCauses, EachTestBreaksAtItsRowAndItsNearMissPasses) {
    for (const Case& c : kCases) {
        const std::vector<int> rows = FlaggedRows(Flags(c.breaks, c.test));
        ASSERT_FALSE(rows.empty()) << c.name;
        EXPECT_EQ(rows.front(), c.row) << c.name;
        EXPECT_EQ(Flags(c.breaks, c.test)[c.row - 1], std::vector<int>{c.test}) << c.name;
        EXPECT_TRUE(FlaggedRows(Flags(c.nearMiss, c.test)).empty()) << c.name;
    }
}

TEST(SpecialCauses, TheFlaggedPointIsItselfInTheZone) {
    // 2 of 3 beyond 2 sigma are rows 1 and 2; row 3 inside the zone completes nothing.
    EXPECT_EQ(FlaggedRows(Flags({2.5, 2.1, 0.3, 0.2}, 5)), (std::vector<int>{2}));
    // A run keeps flagging every point that continues it.
    EXPECT_EQ(FlaggedRows(Flags({0.1, 0.2, 0.3, 0.4, 0.5, -0.1}, 2, 3)),
              (std::vector<int>{3, 4, 5}));
}

TEST(SpecialCauses, AdjustableKAndPresets) {
    // Test 1 at K = 2: 2.5 sigma is now beyond.
    EXPECT_EQ(FlaggedRows(Flags({0, 2.5, 0}, 1, 2)), (std::vector<int>{2}));
    // Test 3 with K = 3: three points in a row rising.
    EXPECT_EQ(FlaggedRows(Flags({0, 0.1, 0.2, 0.1}, 3, 3)), (std::vector<int>{3}));
    const SpecialCauseTests we = SpecialCauseTests::WesternElectric();
    EXPECT_EQ(we.enabled,
              (std::array<bool, 8>{true, true, false, false, true, true, false, false}));
    EXPECT_EQ(we.k[1], 8);

    // A list or "all" takes Nelson's K even after the preset (test 2: 9 in a row, not 8);
    // "we" takes its 8 back.
    const std::array<int, 8> nelson{3, 9, 6, 14, 2, 4, 15, 8};
    SpecialCauseTests t = we;
    ASSERT_TRUE(ParseTestList("1,2,5,6", t));
    EXPECT_EQ(t.enabled, we.enabled);
    EXPECT_EQ(t.k, nelson);
    t = we;
    ASSERT_TRUE(ParseTestList("all", t));
    EXPECT_TRUE(t.enabled[6]);
    EXPECT_EQ(t.k, nelson);
    ASSERT_TRUE(ParseTestList("we", t));
    EXPECT_EQ(t.k[1], 8);
    for (const char* bad : {"", "0", "9", "1,1", "1,", "1;2", "12"})
        EXPECT_FALSE(ParseTestList(bad, t)) << bad;
}

TEST(SpecialCauses, PatternsDoNotRunAcrossStages) {
    ChartInput in;
    in.options.kind = ChartKind::IMR;
    in.options.knownMean = 0;
    in.options.knownSigma = 1;
    in.options.tests = SpecialCauseTests::None();
    in.options.tests.enabled[1] = true;
    in.options.tests.k[1] = 4;
    const double v[] = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6};
    for (int i = 0; i < 6; ++i) in.subgroups.push_back({{v[i]}, {i + 1}, 0, i < 3 ? "a" : "b"});
    const ChartResult r = ComputeChart(in);
    ASSERT_TRUE(r.Ok()) << r.message;
    for (const ChartPoint& p : r.main.points) EXPECT_TRUE(p.tests.empty()) << p.row;
}

} // namespace
} // namespace statrix::spc
