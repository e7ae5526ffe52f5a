// Control chart limits against an independent computation: tests/data/spc_chart_reference.py
// (mpmath at 22 digits from the textbook definitions, d₂, d₃ and c₄ from their integrals), and
// two textbook examples with their printed limits.
#include "spc/chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace statrix::spc {
namespace {

// Relative agreement; the limits rest on d₃ (good to about 1e-13) or on sums of a few terms.
void Near(double computed, double reference, const std::string& what, double tol = 5e-13) {
    // The floor keeps a reference of 0 from dividing by zero, but it also makes the check
    // practically exact: a computed 1e-16 against 0 gives a ratio of 1e284 and fails. Limits
    // expected at 0 are therefore compared with EXPECT_EQ. A NaN fails too, since no comparison
    // with it holds.
    const double scale = std::max(std::fabs(reference), 1e-300);
    EXPECT_LE(std::fabs(computed - reference) / scale, tol)
        << what << ": computed " << computed << ", reference " << reference;
}

// Chosen for easy hand sums: the mean is 101.5 / 10 = 10.15, and the nine moving ranges add up to
// 4.5, so their average is 0.5. Changing a value invalidates the constants of several tests below.
const std::vector<double> kX = {10.2, 9.8, 10.5, 10.1, 9.6, 10.4, 10.0, 9.9, 10.7, 10.3};

// Makes each value a subgroup of its own with 1-based row numbers, no sample size and no stage.
// Tests that need stages or fixed parameters set them on the returned input.
ChartInput Individuals(ChartKind kind, const std::vector<double>& x) {
    ChartInput in;
    in.column = "x";
    in.options.kind = kind;
    for (size_t i = 0; i < x.size(); ++i)
        in.subgroups.push_back({{x[i]}, {static_cast<int>(i) + 1}, 0, ""});
    return in;
}

// Row numbers run on across the groups, as in one long column: after a first group of four values
// the second group starts at row 5.
ChartInput Grouped(ChartKind kind, const std::vector<std::vector<double>>& groups) {
    ChartInput in;
    in.options.kind = kind;
    int row = 1;
    for (const auto& g : groups) {
        Subgroup s;
        s.values = g;
        for (size_t j = 0; j < g.size(); ++j) s.rows.push_back(row++);
        in.subgroups.push_back(s);
    }
    return in;
}

// One count per subgroup with its sample size (P, NP) or number of units (U, C). Both vectors must
// have the same length, because sizes is indexed by the position in counts without a check.
ChartInput Counts(ChartKind kind, const std::vector<double>& counts,
                  const std::vector<double>& sizes) {
    ChartInput in;
    in.options.kind = kind;
    for (size_t i = 0; i < counts.size(); ++i)
        in.subgroups.push_back({{counts[i]}, {static_cast<int>(i) + 1}, sizes[i], ""});
    return in;
}

TEST(VariablesCharts, IndividualsAndMovingRanges) {
    ChartResult r = ComputeChart(Individuals(ChartKind::IMR, kX));
    ASSERT_TRUE(r.Ok()) << r.message;
    // Average moving range over d₂ for two values: 0.5 / 1.128379 = 0.443113. The limits below are
    // then 10.15 ∓ 3 · 0.443113.
    Near(*r.stages[0].sigma, 0.44311346272637901, "sigma");
    Near(*r.main.stages[0].centre, 10.15, "mean", 1e-15);
    Near(*r.main.stages[0].lcl, 8.820659611820863, "lcl");
    Near(*r.main.stages[0].ucl, 11.479340388179137, "ucl");
    Near(*r.second->stages[0].centre, 0.5, "mr centre");
    Near(*r.second->stages[0].ucl, 1.6332659596443005, "mr ucl");
    // 0.5 − 3 · d₃ · sigma is about −0.63, and a range cannot be negative, so the limit stops at
    // exactly 0.
    EXPECT_EQ(*r.second->stages[0].lcl, 0);
    EXPECT_EQ(r.second->points.size(), 9u);
    EXPECT_EQ(r.second->points[0].row, 2); // the first moving range ends at row 2

    ChartInput three = Individuals(ChartKind::IMR, kX);
    // Ten values give 10 − 3 + 1 = 8 ranges with an average of 0.75. Sigma comes out the same as
    // for ranges of two, since 0.75 / 1.692569 is also 0.443113. The centre, the limit and the
    // number of points are what tell the two lengths apart.
    three.options.movingRangeLength = 3;
    r = ComputeChart(three);
    ASSERT_TRUE(r.Ok()) << r.message;
    Near(*r.stages[0].sigma, 0.44311346272637901, "sigma, MR of 3");
    Near(*r.second->stages[0].centre, 0.75, "mr3 centre");
    Near(*r.second->stages[0].ucl, 1.930943467343377, "mr3 ucl");
    EXPECT_EQ(r.second->points.size(), 8u);
}

// One chart of grouped data with its expected numbers. A NaN in one of the last three fields means
// that the value is not checked for this case.
struct SubgroupCase {
    const char* name;
    ChartKind kind;
    SigmaMethod method;
    std::vector<std::vector<double>> groups;
    double grandMean, sigma;
    int probe; // a subgroup whose limits are checked
    double xbarUcl, spreadCentre, spreadUcl;
};

// Five subgroups of four: the ranges 0.4, 0.6, 0.5, 0.4 and 0.4 average 0.46, and sigma is 0.46 /
// d₂(4) = 0.46 / 2.058751 = 0.223436.
const std::vector<std::vector<double>> kEqual = {{5.1, 4.9, 5.3, 5.0},
                                                 {5.2, 5.4, 4.8, 5.1},
                                                 {4.7, 5.0, 5.2, 4.9},
                                                 {5.5, 5.3, 5.1, 5.4},
                                                 {4.9, 5.0, 4.8, 5.2}};
// Sizes 3, 4, 5, 4 and 3. The grand mean weights by values, 96.7 / 19 = 5.08947, whereas the plain
// mean of the subgroup means would be 5.086. Sigma from ranges is the plain average of each R /
// d₂(n): (0.23633 + 0.29144 + 0.21497 + 0.19429 + 0.11816) / 5 = 0.21104.
const std::vector<std::vector<double>> kUnequal = {{5.1, 4.9, 5.3},
                                                   {5.2, 5.4, 4.8, 5.1},
                                                   {4.7, 5.0, 5.2, 4.9, 5.1},
                                                   {5.5, 5.3, 5.1, 5.4},
                                                   {4.9, 5.0, 4.8}};

// The pooled cases take the root of the summed squares within subgroups over their degrees of
// freedom, then divide by c₄ of those degrees plus one. For the equal groups that is √(0.58 / 15)
// = 0.19664, over c₄(16) = 0.98348, giving 0.19994.
TEST(VariablesCharts, XbarRAndXbarSWithEqualAndUnequalSubgroups) {
    const double nan = std::nan("");
    const std::vector<SubgroupCase> cases = {
        {"Xbar-R equal", ChartKind::XbarR, SigmaMethod::Automatic, kEqual, 5.09, 0.2234364703410427,
         0, 5.4251547055115641, 0.46, 1.0497437182489314},
        {"Xbar-S equal", ChartKind::XbarS, SigmaMethod::Automatic, kEqual, 5.09,
         0.21067957440009709, 0, 5.09 + 3 * 0.21067957440009709 / 2, 0.19410282764891864,
         0.4398461455904287},
        {"Xbar-S equal pooled", ChartKind::XbarS, SigmaMethod::Pooled, kEqual, 5.09,
         0.19994073080914994, 0, nan, nan, nan},
        {"Xbar-R unequal, n 3", ChartKind::XbarR, SigmaMethod::Automatic, kUnequal,
         5.0894736842105263, 0.21103802021386168, 0, 5.4550022575496825, 0.35719635821160479,
         0.91963463259672413},
        {"Xbar-R unequal, n 5", ChartKind::XbarR, SigmaMethod::Automatic, kUnequal,
         5.0894736842105263, 0.21103802021386168, 2, 5.372610899631628, 0.49085944019230198,
         1.0379218666488719},
        {"Xbar-S unequal, n 5", ChartKind::XbarS, SigmaMethod::Automatic, kUnequal,
         5.0894736842105263, 0.1999733521696162, 2, nan, 0.18797207202041344, 0.39267325781266193},
        {"Xbar-S unequal pooled", ChartKind::XbarS, SigmaMethod::Pooled, kUnequal,
         5.0894736842105263, 0.19675941849001694, 0, nan, nan, nan},
    };
    for (const SubgroupCase& c : cases) {
        ChartInput in = Grouped(c.kind, c.groups);
        in.options.sigma = c.method;
        const ChartResult r = ComputeChart(in);
        ASSERT_TRUE(r.Ok()) << c.name << ": " << r.message;
        Near(r.stages[0].mean, c.grandMean, std::string(c.name) + " grand mean", 1e-15);
        Near(*r.stages[0].sigma, c.sigma, std::string(c.name) + " sigma");
        // Limits are read from the point, not the stage, because they depend on the subgroup's
        // size. With the unequal groups and sigma 0.21104, the Xbar limit is 5.08947 + 3 · 0.21104
        // / √3 = 5.4550 at probe 0, but 5.3726 at probe 2, where n is 5.
        const ChartPoint& x = r.main.points[c.probe];
        const ChartPoint& s = r.second->points[c.probe];
        if (!std::isnan(c.xbarUcl)) Near(*x.ucl, c.xbarUcl, std::string(c.name) + " xbar ucl");
        if (!std::isnan(c.spreadCentre))
            Near(s.centre, c.spreadCentre, std::string(c.name) + " spread centre");
        if (!std::isnan(c.spreadUcl))
            Near(*s.ucl, c.spreadUcl, std::string(c.name) + " spread ucl");
        EXPECT_EQ(*s.lcl, 0) << c.name; // D₃ and B₃ are 0 below n = 6
    }
    // Unequal subgroups step their limits: no stage-wide value.
    const ChartResult r = ComputeChart(Grouped(ChartKind::XbarR, kUnequal));
    EXPECT_FALSE(r.main.stages[0].ucl.has_value());
    // The Xbar centre line is the grand mean whatever the subgroup's size, so it keeps a
    // stage-wide value even where the limits have none.
    EXPECT_TRUE(r.main.stages[0].centre.has_value());
}

TEST(VariablesCharts, StagesAndFixedLimits) {
    ChartInput in = Individuals(ChartKind::IMR, kX);
    // Splits the ten values into rows 1 to 5 and 6 to 10. The range 0.8 between 9.6 and 10.4 falls
    // on the split and must count for neither stage: stage B then averages 1.7 / 4 = 0.425, which
    // gives its sigma of 0.37665.
    for (size_t i = 0; i < in.subgroups.size(); ++i) in.subgroups[i].stage = i < 5 ? "A" : "B";
    ChartResult r = ComputeChart(in);
    ASSERT_TRUE(r.Ok()) << r.message;
    ASSERT_EQ(r.stages.size(), 2u);
    Near(r.stages[0].mean, 10.04, "stage A mean", 1e-15);
    Near(*r.stages[0].sigma, 0.44311346272637901, "stage A sigma");
    Near(r.stages[1].mean, 10.26, "stage B mean", 1e-15);
    Near(*r.stages[1].sigma, 0.37664644331742216, "stage B sigma");
    Near(*r.main.stages[1].ucl, 11.389939329952266, "stage B ucl");
    // Moving ranges do not span the change of stage: 4 + 4.
    EXPECT_EQ(r.second->points.size(), 8u);

    in = Individuals(ChartKind::IMR, kX);
    // With both parameters given, nothing is estimated from the data: the limits are 10 ± 3 · 0.3,
    // and the moving range panel follows from the fixed sigma as well, its centre being d₂ · 0.3 =
    // 0.33851.
    in.options.knownMean = 10;
    in.options.knownSigma = 0.3;
    r = ComputeChart(in);
    ASSERT_TRUE(r.Ok()) << r.message;
    EXPECT_EQ(r.stages[0].method, SigmaMethod::Known);
    Near(*r.main.stages[0].lcl, 9.1, "fixed lcl", 1e-15);
    Near(*r.main.stages[0].ucl, 10.9, "fixed ucl", 1e-15);
    Near(*r.second->stages[0].centre, 0.33851375012865377, "fixed mr centre");
    Near(*r.second->stages[0].ucl, 1.1057659699133333, "fixed mr ucl");
}

TEST(AttributesCharts, VaryingSampleSizesAndUnits) {
    // 21 defectives among 315 items make p-bar exactly 1 / 15, so the NP centre below is n / 15.
    // Each NP limit is the P limit times its own sample size: 50 · 0.172497 = 8.62484.
    const std::vector<double> d = {3, 5, 2, 6, 4, 1}, n = {50, 60, 40, 70, 50, 45};
    const double pUcl[] = {0.17249671910925029, 0.16327584497459626, 0.18498826232865899,
                           0.15610938576665825, 0.17249671910925029, 0.17822133687121007};
    const double npUcl[] = {8.6248359554625145, 9.7965506984757754, 7.3995304931463595,
                            10.927657003666078, 8.6248359554625145, 8.0199601592044533};
    const ChartResult p = ComputeChart(Counts(ChartKind::P, d, n));
    const ChartResult np = ComputeChart(Counts(ChartKind::NP, d, n));
    ASSERT_TRUE(p.Ok() && np.Ok()) << p.message << np.message;
    Near(p.stages[0].mean, 0.066666666666666667, "pbar", 1e-15);
    for (int i = 0; i < 6; ++i) {
        Near(*p.main.points[i].ucl, pUcl[i], "p ucl " + std::to_string(i));
        EXPECT_EQ(*p.main.points[i].lcl, 0); // below 0, stopped at 0
        Near(*np.main.points[i].ucl, npUcl[i], "np ucl " + std::to_string(i));
        Near(np.main.points[i].centre, n[i] / 15, "np centre", 1e-15);
    }

    // 30 counts over 14.5 units give 2.068966 per unit. Units may be fractional, as 1.5 here,
    // unlike the counts. The C limits are the U limits times the units, so they vary from point to
    // point: 2 · 5.120251 = 10.240502.
    const std::vector<double> c = {4, 7, 3, 9, 5, 2}, units = {2, 3, 1.5, 4, 2, 2};
    const double uUcl[] = {5.120251283535026, 4.5603299128535784, 5.5922868343296002,
                           4.226550373925608, 5.120251283535026,  5.120251283535026};
    const double cUcl[] = {10.240502567070052, 13.680989738560735, 8.3884302514944004,
                           16.906201495702432, 10.240502567070052, 10.240502567070052};
    const ChartResult u = ComputeChart(Counts(ChartKind::U, c, units));
    const ChartResult cc = ComputeChart(Counts(ChartKind::C, c, units));
    ASSERT_TRUE(u.Ok() && cc.Ok()) << u.message << cc.message;
    Near(u.stages[0].mean, 2.0689655172413793, "ubar", 1e-15);
    for (int i = 0; i < 6; ++i) {
        Near(*u.main.points[i].ucl, uUcl[i], "u ucl " + std::to_string(i));
        Near(*cc.main.points[i].ucl, cUcl[i], "c ucl " + std::to_string(i));
    }
}

TEST(AttributesCharts, MontgomeryExamples) {
    // Montgomery, "Introduction to Statistical Quality Control", 7th ed., Example 7.1: frozen
    // orange juice cans, 30 samples of 50. Printed: p-bar 0.2313, UCL 0.4102, LCL 0.0524;
    // samples 15 and 23 above the UCL.
    const std::vector<double> juice = {12, 15, 8, 10, 4,  7,  16, 9,  14, 10, 5,  6, 17, 12, 22,
                                       8,  10, 5, 13, 11, 20, 18, 24, 15, 9,  12, 7, 13, 9,  6};
    ChartInput in = Counts(ChartKind::P, juice, std::vector<double>(30, 50));
    // With only the first test left on, the flagged rows are the points outside the limits, and no
    // run or trend pattern can add to the list compared below.
    in.options.tests = SpecialCauseTests::None();
    in.options.tests.enabled[0] = true;
    ChartResult r = ComputeChart(in);
    ASSERT_TRUE(r.Ok()) << r.message;
    // Half a unit of the fourth decimal, the precision of the printed values. The reference
    // script's value is then checked to full precision.
    EXPECT_NEAR(*r.main.stages[0].centre, 0.2313, 5e-5);
    EXPECT_NEAR(*r.main.stages[0].ucl, 0.4102, 5e-5);
    EXPECT_NEAR(*r.main.stages[0].lcl, 0.0524, 5e-5);
    Near(*r.main.stages[0].ucl, 0.41023911859473845, "juice ucl (reference script)");
    std::vector<int> rows;
    for (const FlaggedPoint& f : FlaggedPoints(r)) rows.push_back(f.row);
    EXPECT_EQ(rows, (std::vector<int>{15, 23}));

    // Example 7.3: nonconformities on printed circuit boards, 26 samples. Printed: c-bar 19.85,
    // UCL 33.22, LCL 6.48 (from the rounded c-bar); samples 6 and 20 outside.
    const std::vector<double> boards = {21, 24, 16, 12, 15, 5,  28, 20, 31, 25, 20, 24, 16,
                                        19, 10, 17, 13, 22, 18, 39, 30, 24, 16, 19, 17, 15};
    in = Counts(ChartKind::C, boards, std::vector<double>(26, 1));
    // Assigning a fresh input to `in` also replaced its options, so the choice of tests has to be
    // made again.
    in.options.tests = SpecialCauseTests::None();
    in.options.tests.enabled[0] = true;
    r = ComputeChart(in);
    ASSERT_TRUE(r.Ok()) << r.message;
    EXPECT_NEAR(*r.main.stages[0].centre, 19.85, 0.005);
    // Wider than the rounding of a printed value: the printed limit starts from the rounded 19.85,
    // while 516 / 26 = 19.846 gives 33.2109, which is 0.0091 away.
    EXPECT_NEAR(*r.main.stages[0].ucl, 33.22, 0.011);
    EXPECT_NEAR(*r.main.stages[0].lcl, 6.48, 0.005);
    Near(*r.main.stages[0].ucl, 33.210860525141777, "boards ucl (reference script)");
    rows.clear();
    for (const FlaggedPoint& f : FlaggedPoints(r)) rows.push_back(f.row);
    // One row on each side: sample 6 has 5, below 6.48, and sample 20 has 39, above 33.21.
    EXPECT_EQ(rows, (std::vector<int>{6, 20}));
}

TEST(TimeWeightedCharts, EwmaFirstPointsAndAsymptote) {
    ChartResult r = ComputeChart(Individuals(ChartKind::EWMA, kX));
    ASSERT_TRUE(r.Ok()) << r.message;
    // The average starts from the mean 10.15 and the defaults act as a weight of 0.2: 0.2 · 10.2 +
    // 0.8 · 10.15 = 10.16, then 0.2 · 9.8 + 0.8 · 10.16 = 10.088. The first limit is 10.15 + 3 ·
    // 0.443113 · 0.2 = 10.41587.
    const double z[] = {10.16, 10.088, 10.1704};
    const double ucl[] = {10.415868077635827, 10.490477266373929, 10.530628016326895};
    for (int i = 0; i < 3; ++i) {
        Near(r.main.points[i].value, z[i], "z " + std::to_string(i + 1), 1e-15);
        Near(*r.main.points[i].ucl, ucl[i], "ucl " + std::to_string(i + 1));
    }
    // With fixed mean 10 and sigma 0.5, lambda 0.1 and L 2.7 the limits reach
    // 10 ± 2.7 · 0.5 · √(λ/(2 − λ)) after a few hundred points.
    ChartInput in = Individuals(ChartKind::EWMA, std::vector<double>(400, 10.0));
    // The fixed sigma is needed here: 400 equal values have moving ranges of 0 and would give an
    // estimate of 0, which is refused.
    in.options.knownMean = 10;
    in.options.knownSigma = 0.5;
    in.options.lambda = 0.1;
    in.options.ewmaL = 2.7;
    r = ComputeChart(in);
    ASSERT_TRUE(r.Ok()) << r.message;
    // The term still missing from the asymptote, 0.9 to the power 800, is about 1e-37 and vanishes
    // in double precision, so the tight tolerance holds.
    Near(*r.main.points.back().ucl, 10.309711240725258, "asymptote", 1e-15);
    EXPECT_LT(*r.main.points.front().ucl, 10.14); // the first limit: L σ λ
}

TEST(TimeWeightedCharts, CusumBothSides) {
    ChartInput in = Individuals(ChartKind::CUSUM, kX);
    in.options.knownMean = 10;
    in.options.knownSigma = 0.25;
    in.options.tests = SpecialCauseTests::None();
    in.options.tests.enabled[0] = true;
    const ChartResult r = ComputeChart(in);
    ASSERT_TRUE(r.Ok()) << r.message;
    // Each side adds the deviation from 10 less an allowance of 0.5 · 0.25 = 0.125 and restarts at
    // 0 when the sum turns negative. Upper side: 0.2 − 0.125 = 0.075, then 0.075 − 0.2 − 0.125
    // gives 0, then 0.5 − 0.125 = 0.375.
    const double upper[] = {0.075, 0, 0.375, 0.35, 0, 0.275, 0.15, 0, 0.575, 0.75};
    const double lower[] = {0, 0.075, 0, 0, 0.275, 0, 0, 0, 0, 0};
    for (int i = 0; i < 10; ++i) {
        // An absolute tolerance, because several expected sums are 0 and a relative one would
        // reject the smallest rounding error there.
        EXPECT_NEAR(r.main.points[i].value, upper[i], 1e-14) << i;
        // The lower sum is reported with a minus sign, so the array holds its magnitudes.
        EXPECT_NEAR(*r.main.points[i].lowerValue, -lower[i], 1e-14) << i;
        EXPECT_EQ(*r.main.points[i].ucl, 1.0);
    }
    EXPECT_TRUE(FlaggedPoints(r).empty()); // 0.75 stays inside h = 4 · 0.25
}

TEST(ChartInputs, BadInputGetsAMessageAndNoNumbers) {
    struct Bad {
        const char* name;
        ChartInput in;
        const char* says;
    };
    // Only the last row gets stage B; the nine before it keep the empty stage name. A stage of one
    // point has no moving range to estimate sigma from.
    ChartInput oneStagePoint = Individuals(ChartKind::IMR, kX);
    oneStagePoint.subgroups.back().stage = "B";
    ChartInput flat = Individuals(ChartKind::IMR, std::vector<double>(6, 2.5));
    // Each value is finite, but their difference of 2e308 exceeds the largest double, about
    // 1.8e308, and becomes infinite.
    ChartInput huge = Individuals(ChartKind::IMR, {1e308, -1e308, 1e308});
    const std::vector<Bad> cases = {
        {"one point", Individuals(ChartKind::IMR, {1.0}), "at least two"},
        {"all subgroups of one", Grouped(ChartKind::XbarR, {{1}, {2}, {3}}), "one value"},
        {"count above size", Counts(ChartKind::P, {3, 60}, {50, 50}), "row 2: the count is above"},
        {"negative count", Counts(ChartKind::C, {3, -1}, {1, 1}), "row 2: the count is below 0"},
        {"zero size", Counts(ChartKind::U, {3, 1}, {2, 0}), "row 2: the number of units"},
        {"fractional count", Counts(ChartKind::NP, {3, 1.5}, {9, 9}), "no whole number"},
        {"stage of one point", oneStagePoint, "stage \"B\" has one point"},
        {"sigma 0", flat, "is 0"},
        {"overflow", huge, "not finite"},
    };
    for (const Bad& c : cases) {
        const ChartResult r = ComputeChart(c.in);
        EXPECT_FALSE(r.Ok()) << c.name << " computed a chart";
        // Only a characteristic part of each message is compared, so the wording around it may
        // change.
        EXPECT_NE(r.message.find(c.says), std::string::npos) << c.name << ": " << r.message;
        // A refused input must leave no partial results that a caller could draw or print.
        EXPECT_TRUE(r.main.points.empty() && r.stages.empty()) << c.name;
    }
    // A subgroup of one among others: plotted on the Xbar panel, no range, a note.
    const ChartResult r = ComputeChart(Grouped(ChartKind::XbarR, {{1, 2}, {3}, {2, 4}}));
    ASSERT_TRUE(r.Ok()) << r.message;
    EXPECT_EQ(r.main.points.size(), 3u);
    EXPECT_EQ(r.second->points.size(), 2u);
    ASSERT_EQ(r.notes.size(), 1u);
    // No defectives at all: limits on the centre line 0, nothing flagged, a note.
    const ChartResult zero = ComputeChart(Counts(ChartKind::P, {0, 0, 0}, {10, 10, 10}));
    ASSERT_TRUE(zero.Ok()) << zero.message;
    // A p-bar of 0 makes the spread 0 as well, but unlike the flat individuals above this is
    // accepted: the limit coincides with the centre line, and points lying on it are not flagged.
    EXPECT_EQ(*zero.main.stages[0].ucl, 0);
    EXPECT_TRUE(FlaggedPoints(zero).empty());
    EXPECT_EQ(zero.notes.size(), 1u);
}

} // namespace
} // namespace statrix::spc
