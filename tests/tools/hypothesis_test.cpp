// The hypothesis tests and intervals against R on its textbook data sets (figures from
// tests/data/hypothesis_reference.R, R 4.x): sleep (Student 1908) for the one- and two-sample
// tests, PlantGrowth (balanced) and chickwts (unbalanced) for the one-way follow-ups, and the
// examples of fisher.test, binom.test, prop.test and chisq.test. Dunnett, Games-Howell and Dunn
// are computed in that script from their definitions.
#include "tools/exacttests.h"
#include "tools/groupcomparisons.h"
#include "tools/meantests.h"
#include "toolstest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace statrix::tools {
namespace {

// R's figures are printed to 17 digits; the computations agree to a few units of 1e-15 except
// where a quantile search or a quadrature limits them (stated at the test).
constexpr double kR = 1e-9;

// Compares element by element in the order given, so the computed and reference lists must name
// their figures in the same sequence. The position is appended to the label: "paired 2" is the
// third figure of that list, counting from 0.
void ExpectAll(const std::vector<double>& computed, const std::vector<double>& reference,
               double tolerance, const std::string& what) {
    // The sizes are compared first so that the loop cannot index past the shorter list. ASSERT
    // returns from this helper alone, and the calling test runs on after the failure.
    ASSERT_EQ(computed.size(), reference.size()) << what;
    for (std::size_t i = 0; i < computed.size(); ++i)
        ExpectRelative(computed[i], reference[i], tolerance, what + " " + std::to_string(i));
}

// Wraps each number in an optional, so that no row of the column is missing. Tests that need a gap
// call Column directly with std::nullopt.
DataColumn Values(const std::string& name, const std::vector<double>& values) {
    return Column(name, std::vector<std::optional<double>>(values.begin(), values.end()));
}

// Position i of both lists is one pair, so neither list may be reordered alone: the two-sample
// figures would stay the same while the paired ones changed. The means are 0.75 and 2.33, a
// difference of -1.58, which is the midpoint of the two-sided intervals expected below.
const std::vector<double> kSleep1{0.7, -1.6, -0.2, -1.2, -0.1, 3.4, 3.7, 0.8, 0.0, 2.0};
const std::vector<double> kSleep2{1.9, 0.8, 1.1, 0.1, -0.1, 4.4, 5.5, 1.6, 4.6, 3.4};

// Three groups of ten with means 5.032, 4.661 and 5.526. The order of the columns fixes the order
// of the pairs in the reference tables: (0,1), (0,2), (1,2).
std::vector<DataColumn> PlantGrowth() {
    return {Values("ctrl", {4.17, 5.58, 5.18, 6.11, 4.5, 4.61, 5.17, 4.53, 5.33, 5.14}),
            Values("trt1", {4.81, 4.17, 4.41, 3.59, 5.87, 3.83, 6.03, 4.89, 4.32, 4.69}),
            Values("trt2", {6.31, 5.12, 5.54, 5.5, 5.37, 5.29, 4.92, 6.15, 5.8, 5.26})};
}

// Six groups of 12, 10, 12, 11, 14 and 12 values, 71 in total, which leaves 65 degrees of freedom
// within groups. They give 15 pairs, with casein at index 0 in the first five; the Dunnett test
// also relies on that index for its control.
std::vector<DataColumn> Chickwts() {
    return {
        Values("casein", {368, 390, 379, 260, 404, 318, 352, 359, 216, 222, 283, 332}),
        Values("horsebean", {179, 160, 136, 227, 217, 168, 108, 124, 143, 140}),
        Values("linseed", {309, 229, 181, 141, 260, 203, 148, 169, 213, 257, 244, 271}),
        Values("meatmeal", {325, 257, 303, 315, 380, 153, 263, 242, 206, 344, 258}),
        Values("soybean", {243, 230, 248, 327, 329, 250, 193, 271, 316, 267, 199, 171, 158, 248}),
        Values("sunflower", {423, 340, 392, 339, 341, 226, 320, 295, 334, 322, 297, 318})};
}

// ---- one and two samples ----

TEST(MeanTests, PairedAgreesWithR) {
    // t.test(extra[group 1], extra[group 2], paired = TRUE)
    const PairedResult r = PairedTTest(Values("a", kSleep1), Values("b", kSleep2), 0, {});
    // A refused test reports through its message, so the figures are compared after this check has
    // passed.
    ASSERT_TRUE(r.message.empty());
    // The difference is taken as first minus second: the interval from -2.460 to -0.700 is centred
    // on 0.75 - 2.33 = -1.58, and t is negative for the same reason.
    ExpectAll(
        {r.test.t, r.test.df, r.test.p, r.test.interval.lower, r.test.interval.upper},
        {-4.0621276833820366, 9, 0.0028328901973842702, -2.4598857632769824, -0.70011423672301754},
        kR, "paired");
    // alternative = "less", conf.level = 0.9: the interval is open below.
    const PairedResult less =
        PairedTTest(Values("a", kSleep1), Values("b", kSleep2), 0, {0.9, Alternative::Less});
    // With t below zero, the lower tail alone is half of the two-sided p: 0.0028329 / 2 =
    // 0.0014164.
    ExpectRelative(less.test.p, 0.0014164450986921351, kR, "paired less p");
    // A one-sided 90 % bound puts the whole 10 % in one tail, where the two-sided 95 % interval
    // puts 2.5 % in each. The bound therefore lies closer to the mean of -1.58: -1.042 instead of
    // -0.700.
    ExpectRelative(less.test.interval.upper, -1.0420589068122688, kR, "paired less upper");
    // Compared exactly, since a relative difference between two infinities would be NaN.
    EXPECT_EQ(less.test.interval.lower, -INFINITY);
}

// Row 3 has no a and row 4 has no b, which leaves the pairs (1, 0.5), (2, 1) and (7, 5) with
// differences 0.5, 1 and 2. Both columns hold four values, so closing the gaps in each column
// separately would give four mismatched pairs, and the count below would show it.
TEST(MeanTests, PairedUsesOnlyRowsWithBothValues) {
    const DataColumn a = Column("a", {1.0, 2.0, std::nullopt, 4.0, 7.0});
    const DataColumn b = Column("b", {0.5, 1.0, 3.0, std::nullopt, 5.0});
    const PairedResult r = PairedTTest(a, b, 0, {});
    EXPECT_EQ(r.difference.n, 3); // rows 1, 2 and 5
    EXPECT_DOUBLE_EQ(r.difference.mean, (0.5 + 1.0 + 2.0) / 3);
}

// With ten values in each sample the pooled and the Welch standard errors coincide, both being the
// root of (s1² + s2²) / 10. The two t values therefore agree to rounding, and the tests differ
// through their degrees of freedom, 17.78 against 18.
TEST(MeanTests, TwoSampleWelchPooledAndVarianceRatioAgreeWithR) {
    const TwoSampleResult r = TwoSampleTTest(kSleep1, kSleep2, 0, {});
    ASSERT_TRUE(r.message.empty());
    // t.test(a, b): Welch with real degrees of freedom.
    ExpectAll({r.welch.t, r.welch.df, r.welch.p, r.welch.interval.lower, r.welch.interval.upper},
              {-1.8608134674868531, 17.776473516178498, 0.079394140187358173, -3.3654832307117104,
               0.20548323071171018},
              kR, "welch");
    // t.test(a, b, var.equal = TRUE)
    ExpectAll(
        {r.pooled.t, r.pooled.df, r.pooled.p, r.pooled.interval.lower, r.pooled.interval.upper},
        {-1.8608134674868528, 18, 0.079186714215938175, -3.3638740322875984, 0.20387403228759859},
        kR, "pooled");
    // var.test(a, b)
    ASSERT_TRUE(r.variances);
    // The ratio is the first variance over the second: 3.2006 / 4.0090 = 0.7983. Swapping the
    // samples would invert the ratio and its interval. The member can be absent, hence the
    // assertion before it is dereferenced.
    ExpectAll({r.variances->ratio, r.variances->p, r.variances->interval.lower,
               r.variances->interval.upper},
              {0.79834261799839246, 0.74271993172604511, 0.19829701351053944, 3.2141227163698649},
              kR, "var.test");
    // sqrt((n - 1) s² / qchisq(c(0.975, 0.025), n - 1)) of b
    ExpectAll({r.secondSpread.sd.lower, r.secondSpread.sd.upper},
              {1.3772171731497351, 3.6553256800076355}, kR, "sd interval");
}

// The second argument is the mean under the hypothesis: t = (2.33 - 1) / (2.0022 / √10) = 2.10.
TEST(MeanTests, OneSampleAgreesWithR) {
    // t.test(b, mu = 1)
    const OneSampleResult r = OneSampleTTest(kSleep2, 1, {});
    ASSERT_TRUE(r.message.empty());
    // The interval is for the mean itself and not for its distance from 1: its midpoint is 2.33.
    // It contains 1, in accord with a p of 0.065 at the 95 % level.
    ExpectAll(
        {r.test.t, r.test.df, r.test.p, r.test.interval.lower, r.test.interval.upper},
        {2.1005528498187132, 9, 0.065059885668095438, 0.89767753937670558, 3.7623224606232948}, kR,
        "one-sample");
}

// Each case takes away something the statistic divides by, such as a degree of freedom or the
// spread, or asks for a confidence of 1, whose interval would be infinite. The tests are expected
// to answer with a message in place of figures.
TEST(MeanTests, RefusedInputsHaveMessages) {
    // The calls run while the table is being built, and just their messages are kept. The label
    // tells a failing case apart, since the check itself sees nothing but an empty string.
    const struct {
        const char* what;
        std::string message;
    } cases[] = {
        {"one value", OneSampleTTest({3}, 0, {}).message},
        {"all equal", OneSampleTTest({2, 2, 2}, 0, {}).message},
        {"confidence 1", OneSampleTTest({1, 2, 3}, 0, {1.0}).message},
        {"one pair",
         PairedTTest(Values("a", {1, 2}), Column("b", {3.0, std::nullopt}), 0, {}).message},
        {"equal differences",
         PairedTTest(Values("a", {1, 2, 3}), Values("b", {0, 1, 2}), 0, {}).message},
        {"sample of one", TwoSampleTTest({1}, {1, 2}, 0, {}).message},
        {"no spread in either", TwoSampleTTest({1, 1}, {2, 2}, 0, {}).message},
    };
    // Requires that a message exists and leaves its wording open, so texts can be changed without
    // touching this test.
    for (const auto& c : cases) EXPECT_FALSE(c.message.empty()) << c.what;
    // Spread in one sample only: Welch's test runs, the variance ratio does not.
    const TwoSampleResult one = TwoSampleTTest({1, 1, 1}, {2, 3, 4}, 0, {});
    // The standard error comes from the second sample alone: t = (1 - 3) / √(0/3 + 1/3) = -3.46
    // with 2 degrees of freedom. A result can thus be valid as a whole, with an empty message,
    // while its variance part is absent.
    EXPECT_TRUE(one.message.empty());
    EXPECT_FALSE(one.variances);
    EXPECT_TRUE(std::isfinite(one.welch.p));
}

// ---- one-way ANOVA follow-ups ----

TEST(GroupComparisons, GroupTableAgreesWithR) {
    // The interval of each group uses the pooled standard deviation and its 65 degrees of freedom,
    // not the spread of the group itself. For casein the half width is 1.997 · 54.85 / √12 = 31.62
    // around a mean of 323.58. Groups of the same size therefore have intervals of the same width.
    const GroupTable t = OneWayGroups(Chickwts(), 0.95);
    ASSERT_TRUE(t.message.empty());
    ExpectAll({t.pooledSd, t.rSquared}, {54.850288688065895, 0.54168546567391596}, kR,
              "pooled sd, R²");
    // Both arrays follow the column order of Chickwts(), as does the groups member of the table.
    const double lower[] = {291.96082250787492, 125.55927499189026, 187.12748917454161,
                            243.8804555495141,  217.15181530108697, 297.29415584120829};
    const double upper[] = {355.20584415879171, 194.8407250081097,  250.37251082545839,
                            309.9377262686678,  275.70532755605586, 360.53917749212508};
    // The bound 6 is the number of columns in Chickwts() and the length of both arrays; the three
    // must change together.
    for (std::size_t j = 0; j < 6; ++j) {
        ExpectRelative(t.groups[j].interval.lower, lower[j], kR, "lower " + t.groups[j].name);
        ExpectRelative(t.groups[j].interval.upper, upper[j], kR, "upper " + t.groups[j].name);
    }
}

// One row of the reference table: a method, the data set it runs on, and the expected figures for
// the pairs. The tolerance applies to the p-values alone, while the interval bounds are held to kR
// whatever it says.
struct ComparisonReference {
    const char* name;
    ComparisonMethod method;
    bool unbalanced; // chickwts, else PlantGrowth
    // One entry per pair, ordered by first group and then by second, with the difference taken as
    // later minus earlier. Pair 0 of PlantGrowth is 4.661 - 5.032 = -0.371, the centre of its
    // Tukey interval from -1.062 to 0.320. Empty bounds mean that there is no reference for the
    // intervals.
    std::vector<double> lower, upper, p;
    double tolerance;
};

// Tukey: TukeyHSD(aov(...)); Games-Howell: from its definition with ptukey and qtukey; LSD:
// pairwise.t.test(p.adjust.method = "none") (p only). qtukey's secant stops at a step of 1e-4
// and so does ours, on the same path: the intervals agree as the p-values do.
const ComparisonReference kComparisons[] = {
    {"Tukey PlantGrowth",
     ComparisonMethod::Tukey,
     false,
     {-1.0622160514104588, -0.19721605141045861, 0.17378394858954183},
     {0.32021605141045795, 1.1852160514104582, 1.5562160514104586},
     {0.39087114420212465, 0.19799599129970824, 0.012006423979452729},
     kR},
    {"Tukey chickwts",
     ComparisonMethod::Tukey,
     true,
     {-232.34687620444657, -170.58749148277434, -113.90620662305173, -140.51705413943085,
      -60.42082481610781, -10.413542871113336, 46.335104654053708, 19.541683597261027,
      99.753123795553179, -9.0728732897185296, -35.683720806097647, 44.41250851722539,
      -95.375109188135681, -15.224388441233543, 19.125803003426206},
     {-94.419790462219865, -39.079175183892076, 20.557721774566858, -13.792469670092892,
      71.087491482774439, 127.51354287111336, 187.08307716412784, 152.91545925988166,
      237.68020953777989, 125.39105510790006, 91.040863663240316, 175.92082481610765,
      34.414070227096815, 119.23953995638504, 145.85038747276417},
     {3.0701967967949884e-08, 0.00021001513216156731, 0.33245841597300263, 0.0083653086830581813,
      0.99989021739326889, 0.14133289445658093, 0.00010620915147652177, 0.0042166542438366594,
      1.2198866694568267e-08, 0.12769648174904236, 0.79328531615405296, 8.8432328039900199e-05,
      0.73913557150595333, 0.22069623621041234, 0.0038845212072347035},
     kR},
    {"Games-Howell PlantGrowth",
     ComparisonMethod::GamesHowell,
     false,
     {-1.172087501501756, -0.10055443333315439, 0.11351299331719533},
     {0.43008750150175501, 1.088554433333154, 1.6164870066828052},
     {0.47455492219398021, 0.11288917685421729, 0.0237034547392031},
     kR},
    {"Games-Howell chickwts",
     ComparisonMethod::GamesHowell,
     true,
     {-233.95000942365596, -179.71212457323901, -131.21438374678851, -150.67110854467469,
      -67.850730781616789, -2.5173478946048391, 42.673775828365166, 27.246960974578442,
      110.07406497191705, -19.798379022516087, -37.015259952529291, 45.835076526060462,
      -107.18688823935362, -24.396166472610631, 20.014599097029311},
     {-92.816657243010695, -29.954542093427605, 37.865898898303755, -3.638415264849101,
      78.517397448283532, 119.61734789460486, 190.74440598981673, 145.21018188256443,
      227.35926836141635, 136.11656084069796, 92.372402809672124, 174.49825680727292,
      46.225849278314584, 128.41131798776212, 144.96159137916123},
     {9.4359000394339532e-06, 0.0031015797738409567, 0.52927013195817152, 0.036042783223903752,
      0.99990003811539152, 0.064938432431673854, 0.0012374089342827022, 0.0019014765156658564,
      2.3071597643475883e-07, 0.2209306573897879, 0.76889970022640775, 0.00030424136996509699,
      0.80599847582290618, 0.30300310609701564, 0.0050881149779672397},
     // An upper tail of 2e-7 is 1 − P: the last bits of P's quadrature weigh 1e-16/p relative
     // (6e-9 for the pair with p = 2.3e-7).
     1e-8},
    {"LSD chickwts",
     ComparisonMethod::FisherLsd,
     true,
     {},
     {},
     {2.0679966114870324e-09, 1.4933440135574445e-05, 0.045566719806970316, 0.00066540788131186183,
      0.8124949184880168, 0.015221974722417927, 7.4780120130596325e-06, 0.00032462686574855797,
      8.2037771315937876e-10, 0.01347893928471292, 0.20414464673718016, 6.2118363383763425e-06,
      0.17255391445850515, 0.026435477809501482, 0.00029804376928683563},
     kR},
};

// Runs the table with default settings. An assertion that fails ends the whole loop, so the rows
// after a refused or wrongly sized comparison are not tried.
TEST(GroupComparisons, PairwiseMethodsAgreeWithR) {
    for (const ComparisonReference& ref : kComparisons) {
        const MultipleComparisons c =
            CompareGroups(ref.unbalanced ? Chickwts() : PlantGrowth(), ref.method, {});
        ASSERT_TRUE(c.message.empty()) << ref.name << ": " << c.message;
        // The loop below indexes the reference lists by pair, so the counts must agree first: 3
        // pairs for PlantGrowth and 15 for chickwts.
        ASSERT_EQ(c.pairs.size(), ref.p.size()) << ref.name;
        for (std::size_t i = 0; i < c.pairs.size(); ++i) {
            const std::string what = std::string(ref.name) + " pair " + std::to_string(i);
            ExpectRelative(c.pairs[i].p, ref.p[i], ref.tolerance, what + " p");
            // The LSD row has p-values only; without this line the lookups below would read from
            // empty vectors.
            if (ref.lower.empty()) continue;
            ExpectRelative(c.pairs[i].interval.lower, ref.lower[i], kR, what + " lower");
            ExpectRelative(c.pairs[i].interval.upper, ref.upper[i], kR, what + " upper");
        }
    }
}

TEST(GroupComparisons, DunnettAgreesWithTheDefinition) {
    // chickwts against casein; the critical value by uniroot() on the definition in R.
    ComparisonSettings s;
    // Index 0 is casein. The five pairs that result are the other columns in their order, each as
    // treatment minus control: horsebean gives (160.2 - 323.58) / (54.85 · √(1/10 + 1/12)) =
    // -6.96.
    s.control = 0;
    const MultipleComparisons two = CompareGroups(Chickwts(), ComparisonMethod::Dunnett, s);
    ASSERT_TRUE(two.message.empty()) << two.message;
    // The critical value is optional and has to be present before the next line dereferences it.
    ASSERT_TRUE(two.critical);
    EXPECT_NEAR(*two.critical, 2.5785927906911743, 1e-9);
    // Set against the critical value of 2.579, the entries -6.96, -4.68 and -3.58 are significant,
    // while -2.04 (meatmeal) and 0.24 (sunflower) are not. The p-values below fall on the same
    // sides of 0.05.
    const double t[] = {-6.9567775595644843, -4.6816193833021842, -2.0385501855198229,
                        -3.575623513609643, 0.23817459501696497};
    const double p[] = {1.0289533336482748e-08, 7.2423983909497558e-05, 0.16704487905515786,
                        0.0030641194068760091, 0.99945249039249129};
    ASSERT_EQ(two.pairs.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        // The t values involve no quadrature, so they are held to the relative tolerance kR,
        // unlike the p-values.
        ExpectRelative(two.pairs[i].t, t[i], kR, "t " + std::to_string(i));
        // 1 − P: the quadrature's 1e-10 absolute is all a p of 1e-8 keeps.
        EXPECT_NEAR(two.pairs[i].p, p[i], 1e-9) << i;
    }
    // After Dunnett's test the letter marks the control and the groups that do not differ from it:
    // casein, meatmeal and sunflower. An empty string means a significant difference from the
    // control, and says nothing about how two treatments compare with each other.
    EXPECT_EQ(two.letters, (std::vector<std::string>{"A", "", "", "A", "", "A"}));
    // One-sided: treatments above the control.
    s.alternative = Alternative::Greater;
    // The settings still carry control 0 from above. Putting the whole 5 % in one tail lowers the
    // critical value from 2.579 to 2.282.
    const MultipleComparisons greater = CompareGroups(Chickwts(), ComparisonMethod::Dunnett, s);
    EXPECT_NEAR(*greater.critical, 2.2817223365184049, 1e-9);
    // Pair 4 is sunflower, the one treatment with a mean above the control. Even so, its t of 0.24
    // is far from the critical value.
    EXPECT_NEAR(greater.pairs[4].p, 0.75549564343780973, 1e-9);
    // For "greater" the interval is open above, the mirror image of the "less" case in the paired
    // test.
    EXPECT_EQ(greater.pairs[4].interval.upper, INFINITY);
}

// Letters are handed out from the largest mean downwards, and two groups share a letter exactly
// when their pair is not listed as differing. In the chain the middle group needs both letters, as
// it differs from neither neighbour.
TEST(GroupComparisons, GroupingLetters) {
    const struct {
        const char* what;
        std::vector<double> means;
        // The pairs are indices into means, not ranks. With means 1, 3, 2 all differing, group 1
        // has the largest mean and gets A, group 2 gets B and group 0 gets C.
        std::vector<std::pair<int, int>> differing;
        std::vector<std::string> letters;
    } cases[] = {
        {"none differ", {1, 2, 3}, {}, {"A", "A", "A"}},
        {"all differ", {1, 3, 2}, {{0, 1}, {0, 2}, {1, 2}}, {"C", "A", "B"}},
        // The overlapping chain of Piepho's paper: 1 ~ 2 ~ 3, but 1 differs from 3.
        {"chain", {3, 2, 1}, {{0, 2}}, {"A", "AB", "B"}},
        {"two blocks", {10, 9, 2, 1}, {{0, 2}, {0, 3}, {1, 2}, {1, 3}}, {"A", "A", "B", "B"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GroupingLetters(c.means, c.differing), c.letters) << c.what;
    // Tukey on PlantGrowth: only trt1 and trt2 differ.
    const MultipleComparisons tukey = CompareGroups(PlantGrowth(), ComparisonMethod::Tukey, {});
    // The means rank trt2 (5.526), ctrl (5.032), trt1 (4.661). The pair trt1-trt2, with p = 0.012,
    // is the one below 0.05, so ctrl shares a letter with each of the others.
    EXPECT_EQ(tukey.letters, (std::vector<std::string>{"AB", "B", "A"}));
}

TEST(GroupComparisons, WelchAnovaAndBartlettAgreeWithR) {
    // oneway.test(weight ~ group) and bartlett.test(weight ~ group)
    const WelchAnovaResult w = WelchAnova(PlantGrowth());
    // The first degrees of freedom are the number of groups less one. The second are fractional,
    // as each group enters with its own variance.
    ExpectAll({w.f, w.df1, w.df2, w.p},
              {5.1809724081131892, 2, 17.128418616644129, 0.017392821490170001}, kR, "welch");
    const WelchAnovaResult wc = WelchAnova(Chickwts());
    ExpectAll({wc.f, wc.df2, wc.p},
              {19.661724360836939, 29.952036386104158, 1.1770597160664911e-08}, kR,
              "welch chickwts");
    const BartlettResult b = BartlettTest(Chickwts());
    // The cast is needed because a braced list of doubles does not accept an integer variable
    // without one.
    ExpectAll({b.statistic, static_cast<double>(b.df), b.p},
              {3.2596890844321562, 5, 0.66001868981224288}, kR, "bartlett");
}

TEST(GroupComparisons, KruskalWallisWithDunnAgreesWithR) {
    // The overall test, the summaries of the groups and the pairwise comparisons all come from
    // this one call; the second argument picks the adjustment of the pairwise p-values.
    const RankComparisons holm = KruskalWallisComparisons(PlantGrowth(), PAdjust::Holm);
    ASSERT_TRUE(holm.message.empty());
    // kruskal.test(weight ~ group)
    ExpectAll({holm.test.h, holm.test.p}, {7.9882287494437154, 0.01842375573147197}, kR, "H");
    // Ranks run over the 30 values together, so with ten values per group the three mean ranks
    // must average 15.5: (14.75 + 10.35 + 21.4) / 3.
    ExpectAll({holm.groups[0].meanRank, holm.groups[1].meanRank, holm.groups[2].meanRank},
              {14.75, 10.35, 21.4}, kR, "mean ranks");
    // Ten values have no middle one, so the median is the mean of the fifth and sixth in order:
    // (5.14 + 5.17) / 2 = 5.155 for ctrl.
    ExpectAll({holm.groups[0].median, holm.groups[1].median, holm.groups[2].median},
              {5.155, 4.55, 5.435}, kR, "medians");
    std::vector<double> z, adjusted;
    // Collects the pairs in their own order, (0,1), (0,2), (1,2), and not sorted by p. The sign of
    // z is later minus earlier: 10.35 - 14.75 makes the first one negative.
    for (const DunnComparison& c : holm.pairs) {
        z.push_back(c.z);
        adjusted.push_back(c.pAdjusted);
    }
    ExpectAll(z, {-1.1177254543787873, 1.6892896071861212, 2.8070150615649085}, kR, "dunn z");
    // Holm multiplies the smallest p by 3, the next by 2 and the largest by 1: 0.0050003 · 3 =
    // 0.0150009 for the last pair, 0.091164 · 2 = 0.182328 for the middle one, and 0.263684
    // unchanged for the first.
    ExpectAll(adjusted, {0.26368426789138599, 0.18232788809699968, 0.015000871110773101}, kR,
              "holm");
    // Ties (chickwts has tied weights) enter the SE; Bonferroni caps at 1.
    const RankComparisons bonf = KruskalWallisComparisons(Chickwts(), PAdjust::Bonferroni);
    ExpectRelative(bonf.pairs[0].z, -4.8130692279548315, kR, "chickwts z");
    // Bonferroni multiplies by the number of pairs, 15 for six groups, so the unadjusted p here is
    // about 1.49e-6.
    ExpectRelative(bonf.pairs[0].pAdjusted, 2.2294466028953638e-05, kR, "chickwts bonferroni");
    // Pair 2 is casein against meatmeal. Its product with 15 exceeds 1, and the cap makes the
    // result exactly 1, so no tolerance is needed.
    EXPECT_EQ(bonf.pairs[2].pAdjusted, 1);
}

TEST(GroupComparisons, RefusedInputsHaveMessages) {
    // The means differ but the spread within both groups is 0, so an F or t ratio would divide by
    // zero.
    const std::vector<DataColumn> flat{Values("a", {2, 2}), Values("b", {3, 3})};
    // The group of one has no variance of its own, which Games-Howell and Welch need. The pooled
    // variance still has 0 + 2 degrees of freedom, so the same data pass the LSD check at the end;
    // the Dunnett and one-sided Tukey cases are thus refused for the request and not for the data.
    const std::vector<DataColumn> single{Values("a", {1}), Values("b", {2, 3, 4})};
    const std::vector<DataColumn> one{Values("a", {1, 2})};
    // The second column has a row but no value in it, so it counts as an empty group.
    const std::vector<DataColumn> empty{Values("a", {1, 2}), Column("b", {std::nullopt})};
    const struct {
        const char* what;
        std::string message;
    } cases[] = {
        {"no spread", CompareGroups(flat, ComparisonMethod::Tukey, {}).message},
        {"one group", CompareGroups(one, ComparisonMethod::FisherLsd, {}).message},
        {"empty group", OneWayGroups(empty, 0.95).message},
        {"Games-Howell group of one",
         CompareGroups(single, ComparisonMethod::GamesHowell, {}).message},
        {"Dunnett two groups", CompareGroups(single, ComparisonMethod::Dunnett, {}).message},
        {"Tukey one-sided",
         CompareGroups(single, ComparisonMethod::Tukey, {0.95, 0, Alternative::Less}).message},
        {"Welch group of one", WelchAnova(single).message},
        {"Bartlett no spread", BartlettTest(flat).message},
        {"Kruskal all equal",
         KruskalWallisComparisons({Values("a", {1, 1}), Values("b", {1})}, PAdjust::Holm).message},
    };
    for (const auto& c : cases) EXPECT_FALSE(c.message.empty()) << c.what;
    // A group of one still takes part in the pooled comparisons.
    EXPECT_TRUE(CompareGroups(single, ComparisonMethod::FisherLsd, {}).message.empty());
}

// ---- exact and small-sample tests ----

TEST(ExactTests, FisherAgreesWithR) {
    // The four counts are given row by row: a and b form the first row, c and d the second.
    const struct {
        long long a, b, c, d;
        double two;
    } cases[] = {
        {3, 1, 1, 3, 0.48571428571428582}, // Fisher's tea tasting
        {10, 3, 2, 15, 0.00053672411914343734},
        {44, 16, 42, 8, 0.24668728830224423},
    };
    for (const auto& c : cases)
        ExpectRelative(FisherExactTest(c.a, c.b, c.c, c.d).pTwoSided, c.two, kR, "fisher");
    // With all margins equal to 4, the tables with 3 and 4 in the first cell have probabilities
    // 16/70 and 1/70. Hence "greater" is 17/70 = 0.2429, "less" is 69/70 = 0.9857, and the
    // two-sided p is 34/70 = 0.4857. Both one-sided tails include the observed table, so they add
    // up to more than 1.
    const FisherResult tea = FisherExactTest(3, 1, 1, 3);
    ExpectRelative(tea.pLess, 0.98571428571428577, kR, "less");
    ExpectRelative(tea.pGreater, 0.24285714285714288, kR, "greater");
    EXPECT_FALSE(FisherExactTest(0, 0, 2, 3).message.empty()); // a row total of 0
    // The margins are positive here, so the negative cell itself has to be noticed.
    EXPECT_FALSE(FisherExactTest(-1, 2, 2, 3).message.empty());
}

TEST(ExactTests, BinomialAgreesWithR) {
    // The number of trials comes before the number of events, as in the call below. The last row
    // can be checked by hand: no event in 10 trials at 0.2 has p = 0.8^10 = 0.10737, and the upper
    // bound is 1 - 0.05^(1/10) = 0.25887.
    const struct {
        long long n, x;
        double p0;
        Alternative alternative;
        double p, lower, upper;
    } cases[] = {
        {925, 682, 0.75, Alternative::TwoSided, 0.38249155957485192, 0.70766826407903904,
         0.76540655824152526}, // Mendel's peas
        {20, 3, 0.3, Alternative::TwoSided, 0.22041826738070938, 0.032070937185463728,
         0.37892682654531396}, // x below the mean
        {10, 0, 0.2, Alternative::Less, 0.10737418240000009, 0, 0.2588655508930523},
    };
    for (const auto& c : cases) {
        const BinomialResult r = BinomialTest(c.n, c.x, c.p0, {0.95, c.alternative});
        ASSERT_TRUE(r.message.empty());
        ExpectRelative(r.p, c.p, kR, "binomial p");
        // The lower bound can be exactly 0, where a relative tolerance would allow nothing. The
        // 1e-15 gives an absolute floor, and the second term is kR relative for the other cases.
        EXPECT_NEAR(r.interval.lower, c.lower, 1e-15 + kR * c.lower);
        ExpectRelative(r.interval.upper, c.upper, kR, "binomial upper");
    }
    EXPECT_FALSE(BinomialTest(10, 11, 0.5, {}).message.empty());
    // A hypothesised proportion of 1 is refused as well, although the counts themselves are valid.
    EXPECT_FALSE(BinomialTest(10, 5, 1.0, {}).message.empty());
}

TEST(ExactTests, TwoProportionsAgreeWithPropTestWithoutCorrection) {
    // prop.test(c(44, 42), c(60, 50), correct = FALSE): X² is the pooled z squared.
    const TwoProportionsResult r = TwoProportionsTest(60, 44, 50, 42, {});
    ASSERT_TRUE(r.message.empty());
    // The pooled z is optional, hence the dereference on both factors. Squaring drops the sign, so
    // this line does not test the direction of the difference; the interval below does.
    ExpectRelative(*r.pooledZ * *r.pooledZ, 1.819121447028424, kR, "X²");
    ExpectRelative(*r.pooledP, 0.17741788890953097, kR, "p");
    // The difference is first minus second: 44/60 - 42/50 = -0.1067, the centre of the interval
    // from -0.2578 to 0.0445.
    ExpectRelative(r.interval.lower, -0.25781610113612241, kR, "lower");
    ExpectRelative(r.interval.upper, 0.044482767802789008, kR, "upper");
    // The counts 60, 44, 50, 42 become the table 44, 16 / 42, 8, the third case of the Fisher test
    // above, with the same p.
    ExpectRelative(r.fisher.pTwoSided, 0.24668728830224423, kR, "fisher");
    // Every sample all events: no z at all, but Fisher's test still runs.
    const TwoProportionsResult all = TwoProportionsTest(5, 5, 4, 4, {});
    // With both proportions equal to 1 the standard error √(p (1 - p)) is 0, so neither z can be
    // formed.
    EXPECT_FALSE(all.pooledZ);
    EXPECT_FALSE(all.unpooledZ);
}

TEST(ExactTests, IndependenceAgreesWithChisqTest) {
    // chisq.test(rbind(c(762, 327, 468), c(484, 239, 477)))
    const IndependenceResult r =
        IndependenceTest({Values("Democrat", {762, 484}), Values("Independent", {327, 239}),
                          Values("Republican", {468, 477})});
    ASSERT_TRUE(r.message.empty());
    ExpectAll({r.chiSquare, static_cast<double>(r.df), r.p},
              {30.070149095754672, 2, 2.9535891832117569e-07}, kR, "party");
    // Indexed by row, then column, and equal to row total times column total over the grand total:
    // expected[0][0] = 1557 · 1246 / 2757 = 703.67. The three cells cover both rows and all three
    // columns, so exchanged indices would show.
    ExpectAll({r.expected[0][0], r.expected[0][2], r.expected[1][1]},
              {703.67138193688788, 533.68335146898801, 246.35473340587595}, kR, "expected");
    EXPECT_TRUE(r.warning.empty());
    // Small counts: R warns "Chi-squared approximation may be incorrect".
    const IndependenceResult small =
        IndependenceTest({Values("a", {3, 2}), Values("b", {1, 7}), Values("c", {6, 4})});
    ExpectAll({small.chiSquare, small.p}, {4.7901923076923083, 0.091163912740313088}, kR, "small");
    // The row totals are 10 and 13, the column totals 5, 8 and 10, the grand total 23. The
    // expected counts are 2.17, 3.48, 4.35 in the first row and 2.83, 4.52, 5.65 in the second, so
    // five of the six lie below 5.
    EXPECT_EQ(small.expectedBelow5, 5);
    EXPECT_FALSE(small.warning.empty());
}

// A single column or row leaves (rows - 1)(columns - 1) = 0 degrees of freedom, and a column total
// of 0 makes expected counts of 0, by which the statistic would divide.
TEST(ExactTests, IndependenceRefusals) {
    const struct {
        const char* what;
        std::vector<DataColumn> columns;
    } cases[] = {
        {"one column", {Values("a", {1, 2})}},
        {"one row", {Values("a", {1}), Values("b", {2})}},
        {"a missing count", {Values("a", {1, 2}), Column("b", {3.0, std::nullopt})}},
        {"a column total of 0", {Values("a", {1, 2}), Values("b", {0, 0})}},
        {"a negative count", {Values("a", {1, 2}), Values("b", {-1, 3})}},
    };
    for (const auto& c : cases) EXPECT_FALSE(IndependenceTest(c.columns).message.empty()) << c.what;
}

} // namespace
} // namespace statrix::tools
