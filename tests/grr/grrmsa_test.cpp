// What a measurement systems analysis report adds to the GRR ANOVA: % contribution, the
// operator and operator-by-part parts of reproducibility, the number of distinct categories,
// the MLS intervals of the variance components and of %GRR, and the Average and Range method
// with its constants. Reference: tests/data/grr_msa_reference.R (R 4.2.2) and the AIAG manual.
#include "grr/grrmodel.h"

#include "grrfixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace statrix {
namespace {

using namespace statrix::testing;

void ExpectRelative(double computed, double reference, double tolerance, const std::string& what) {
    const double error = reference == 0 ? std::fabs(computed)
                                        : std::fabs(computed - reference) / std::fabs(reference);
    EXPECT_LE(error, tolerance) << what << ": computed " << computed << ", reference " << reference;
}

const GrrVariance& Row(const GrrAnalysis& a, const std::string& name) {
    for (const GrrVariance& v : a.variance)
        if (v.source == name) return v;
    ADD_FAILURE() << "no row " << name;
    return a.variance.front();
}

struct IntervalRow {
    const char* row;
    double lower, upper;
};

struct MlsCase {
    const char* name;
    const StudyData* data;
    bool nested;
    double poolP;
    // variances: repeatability, operator, operator x part, part (crossed only)
    double variance[4];
    double pctContributionGrr;
    int ndc;
    std::vector<IntervalRow> intervals;
    std::optional<IntervalRow> pctGrr;
};

// Rscript tests/data/grr_msa_reference.R
const MlsCase kMls[] = {
    {"AiagPooled",
     &kAiag,
     false,
     0.25,
     {0.039973276353276306, 0.051455261158594515, 0, 1.0864466044106786},
     7.7621586752089433,
     4,
     {{"Repeatability", 0.029889158072681818, 0.056213475584980355},
      {"Operator", 0.012947097568753313, 2.0836265911985623},
      {"Reproducibility", 0.012947097568753313, 2.0836265911985623},
      {"Part-To-Part", 0.51161349626237085, 3.6312396487306997},
      {"Total Gage R&R", 0.051735210861022653, 2.1237043948084864},
      {"Total Variation", 0.60175395249160357, 4.4346390564242952}},
     IntervalRow{"%GRR", 13.597767793342474, 81.686146570562073}},
    {"AiagRetained",
     &kAiag,
     false,
     0.99,
     {0.045982222222222209, 0.052122921810699614, 0, 1.0886721399176955},
     8.2665168401558358,
     4,
     {{"Repeatability", 0.033121372684189868, 0.06815252469862601},
      {"Operator", 0.013615486069771164, 2.0842745381390388},
      {"Operator x Part", 0, 9.2038006308045248e-05},
      {"Part-To-Part", 0.51394563021017026, 3.6334678449219617},
      {"Total Gage R&R", 0.049920639517577907, 2.1217069312975809},
      {"Total Variation", 0.60197503940052943, 4.4348685788940516}},
     IntervalRow{"%GRR", 13.335677764743018, 81.646107278293044}},
};

class GrrMlsTest : public ::testing::TestWithParam<MlsCase> {};

TEST_P(GrrMlsTest, ComponentsSharesAndIntervalsMatchR) {
    const MlsCase& c = GetParam();
    GrrSettings settings = Settings(0.05);
    settings.poolP = c.poolP;
    const GrrAnalysis a = CrossedGrrAnova(StudyOf(*c.data), settings);
    ASSERT_EQ(a.variance.size(), 7u);
    const char* rows[] = {"Repeatability", "Operator", "Operator x Part", "Part-To-Part"};
    for (int i = 0; i < 4; ++i)
        ExpectRelative(std::pow(Row(a, rows[i]).stdev, 2), c.variance[i], 1e-9, rows[i]);
    ExpectRelative(*Row(a, "Total Gage R&R").pctContribution, c.pctContributionGrr, 1e-9,
                   "% contribution");
    // The shares of the variance add up; those of the standard deviation do not.
    EXPECT_NEAR(*Row(a, "Total Gage R&R").pctContribution + *Row(a, "Part-To-Part").pctContribution,
                100, 1e-9);
    EXPECT_EQ(a.ndc, c.ndc);
    for (const IntervalRow& r : c.intervals) {
        const auto& interval = Row(a, r.row).interval;
        ASSERT_TRUE(interval) << r.row;
        ExpectRelative(interval->lower, r.lower, 1e-6, std::string(r.row) + " lower");
        ExpectRelative(interval->upper, r.upper, 1e-6, std::string(r.row) + " upper");
    }
    ASSERT_TRUE(a.pctGrrInterval);
    ExpectRelative(a.pctGrrInterval->lower, c.pctGrr->lower, 1e-6, "%GRR lower");
    ExpectRelative(a.pctGrrInterval->upper, c.pctGrr->upper, 1e-6, "%GRR upper");
    const double pctGrr = *Row(a, "Total Gage R&R").pctVar;
    EXPECT_LT(a.pctGrrInterval->lower, pctGrr);
    EXPECT_GT(a.pctGrrInterval->upper, pctGrr);
}

INSTANTIATE_TEST_SUITE_P(Grr, GrrMlsTest, ::testing::ValuesIn(kMls),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GrrMls, NestedStudyHasComponentIntervalsButNoneForGrr) {
    const GrrAnalysis a = NestedGrrAnova(StudyOf(kDestructive), Settings(0.05));
    ASSERT_EQ(a.variance.size(), 6u); // no operator-by-part row in a nested study
    const IntervalRow rows[] = {{"Repeatability", 0.02007007176902377, 0.23437293298645848},
                                {"Operator", 0, 249.18564075881827},
                                {"Part-To-Part", 0.21320788587207889, 5.4299606430118326},
                                {"Total Variation", 0.36553554331609206, 249.95852298404242}};
    for (const IntervalRow& r : rows) {
        ASSERT_TRUE(Row(a, r.row).interval) << r.row;
        ExpectRelative(Row(a, r.row).interval->lower, r.lower, 1e-6, r.row);
        ExpectRelative(Row(a, r.row).interval->upper, r.upper, 1e-6, r.row);
    }
    EXPECT_FALSE(Row(a, "Total Gage R&R").interval);
    EXPECT_FALSE(a.pctGrrInterval);
    EXPECT_NE(a.intervalMethod.find("nested"), std::string::npos);
}

// K1, K2, K3 from d2* computed by numerical integration in R; the AIAG manual (4th ed.,
// chapter III section B, the Average and Range example) prints 0.5908, 0.5231 and 0.3146.
TEST(GrrAverageRange, ConstantsFromD2Star) {
    const AverageRangeConstants k = AverageRangeConstantsOf(10, 3, 3);
    ExpectRelative(k.k1, 0.59081795030183859, 1e-9, "K1");
    ExpectRelative(k.k2, 0.5231383035342978, 1e-9, "K2");
    ExpectRelative(k.k3, 0.31455983630119272, 1e-9, "K3");
    EXPECT_NEAR(k.k1, 0.5908, 5e-5);
    EXPECT_NEAR(k.k2, 0.5231, 5e-5);
    EXPECT_NEAR(k.k3, 0.3146, 5e-5);
    // 5 parts by 2 operators average 10 ranges: d2* of the table's g = 10 row, not d2.
    ExpectRelative(AverageRangeConstantsOf(5, 2, 2).k1, 0.86196789063468138, 1e-9, "K1(2, 10)");
    EXPECT_TRUE(std::isnan(D2Star(1, 3)));
    EXPECT_TRUE(std::isnan(D2Star(3, 0)));
}

TEST(GrrAverageRange, AiagExampleFigures) {
    GrrSettings settings = Settings(0.05);
    settings.method = GrrMethod::AverageRange;
    const GrrAnalysis a = CrossedGrrAnova(StudyOf(kAiag), settings);
    ASSERT_EQ(a.method, GrrMethod::AverageRange);
    ASSERT_TRUE(a.averageRange);
    // R: EV, AV, PV, GRR.
    ExpectRelative(Row(a, "Repeatability").stdev, 0.20186279968646154, 1e-9, "EV");
    ExpectRelative(Row(a, "Reproducibility").stdev, 0.22968409961580136, 1e-9, "AV");
    ExpectRelative(Row(a, "Part-To-Part").stdev, 1.10445453634641, 1e-9, "PV");
    ExpectRelative(Row(a, "Total Gage R&R").stdev, 0.30578321653350737, 1e-9, "GRR");
    // The manual's printed EV 0.20188, AV 0.22963, PV 1.10456, GRR 0.30575 and ndc 5 come from
    // constants rounded to four digits: agreement to its rounding.
    ExpectRelative(a.averageRange->ev, 0.20188, 2e-4, "EV (AIAG)");
    ExpectRelative(a.averageRange->av, 0.22963, 5e-4, "AV (AIAG)");
    ExpectRelative(a.averageRange->pv, 1.10456, 2e-4, "PV (AIAG)");
    EXPECT_EQ(a.ndc, 5);
    EXPECT_FALSE(Row(a, "Operator x Part").estimated);
    EXPECT_FALSE(a.pctGrrInterval);
}

// Studies the Average and Range method cannot take keep the ANOVA components.
TEST(GrrAverageRange, UnbalancedStudyFallsBackToAnova) {
    GrrStudy skipped = StudyOf(kAiag);
    skipped.measurements.pop_back(); // the last part measured twice only by the last operator
    GrrSettings settings = Settings(0.05);
    settings.method = GrrMethod::AverageRange;
    const GrrAnalysis a = CrossedGrrAnova(skipped, settings);
    EXPECT_EQ(a.method, GrrMethod::Anova);
    EXPECT_FALSE(a.variance.empty());
}

TEST(GrrDistinctCategories, FloorAtLeastOneAndNoneWithoutGaugeVariation) {
    // The gauge dominates: 1.41 PV / GRR below 1 still gives one category.
    const GrrAnalysis flat = CrossedGrrAnova(StudyOf(kFlat), Settings(0.05));
    ASSERT_FALSE(flat.variance.empty());
    EXPECT_EQ(flat.ndc, 1);
    // Exact repeats and operators who agree: no gauge variation, no ratio.
    const StudyData exact = {{{1, 2, 3}, {1, 2, 3}}, {{1, 2, 3}, {1, 2, 3}}};
    const GrrAnalysis a = CrossedGrrAnova(StudyOf(exact), Settings(0.05));
    EXPECT_FALSE(a.ndc);
}

} // namespace
} // namespace statrix
