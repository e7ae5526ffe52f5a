// The crossed and nested GRR analyses against an independent computation: the ANOVA tables, the
// five standard deviations, "% Var" and "% Tol" of the published AIAG study and of constructed
// studies (interaction retained with a negative operator component, pooled with a negative
// part-to-part component, nested), and the studies that give no F, p or variance block.
#include "grr/grrmodel.h"

#include "grrfixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace statrix {
namespace {

using namespace statrix::testing;

struct EffectRow {
    const char* source;
    int df;
    double ss;
    std::optional<double> ms, f, p;
};

struct VarianceRow {
    double stdev, pctVar;
    std::optional<double> pctTol;
};

struct ReferenceCase {
    const char* name;
    const StudyData* data;
    bool nested;
    GrrSettings settings;
    bool retained;
    std::vector<EffectRow> anova;
    std::vector<EffectRow> pooled;
    std::array<VarianceRow, 5> variance;
};

// Expected values: tests/data/grr_reference.py (exact rational sums of the typed doubles, square
// roots and F tails with mpmath at 50 digits), 17 significant digits.
const std::vector<ReferenceCase> kReference = {
    {"AiagPooled",
     &kAiag,
     false,
     Settings(0.05, 8, 6),
     false,
     {{"Parts", 9, 88.361934444444445, 9.8179927160493827, 492.29142266407501,
       1.1630639949260026e-19},
      {"Operators", 2, 3.1672622222222218, 1.5836311111111109, 79.406049200827024,
       1.1744776063410388e-9},
      {"Interaction", 18, 0.3589822222222222, 0.019943456790123456, 0.43372103013510316,
       0.97410640432904613},
      {"e", 60, 2.7589333333333335, 0.045982222222222224, {}, {}},
      {"Total", 89, 94.647112222222222, {}, {}, {}}},
     {{"Parts", 9, 88.361934444444445, 9.8179927160493827, 245.61391038552346,
       2.0210117945195071e-53},
      {"Operators", 2, 3.1672622222222218, 1.5836311111111109, 39.617245709740547,
       1.3375946238365151e-12},
      {"e", 78, 3.1179155555555557, 0.039973276353276355, {}, {}},
      {"Total", 89, 94.647112222222222, {}, {}, {}}},
     {{{0.30237152232290467, 27.860650881142288, 22.677864174217851},
       {0.19993317972081661, 18.421934965852438, 14.994988479061246},
       {0.22683752149632231, 20.900913368434353, 17.012814112224173},
       {1.0423274938380348, 96.040533799428174, 78.174562037852611},
       {1.0852995632186301, 100.0, 81.397467241397259}}}},
    {"AiagRetained",
     &kAiag,
     false,
     Settings(0.99, 8, 6),
     true,
     {{"Parts", 9, 88.361934444444445, 9.8179927160493827, 492.29142266407501,
       1.1630639949260026e-19},
      {"Operators", 2, 3.1672622222222218, 1.5836311111111109, 79.406049200827024,
       1.1744776063410388e-9},
      {"Interaction", 18, 0.3589822222222222, 0.019943456790123456, 0.43372103013510316,
       0.97410640432904613},
      {"e", 60, 2.7589333333333335, 0.045982222222222224, {}, {}},
      {"Total", 89, 94.647112222222222, {}, {}, {}}},
     {},
     {{{0.31321740697624359, 28.751550984522269, 23.491305523218269},
       {0.21443465723203939, 19.683864443469949, 16.082599292402954},
       {0.22830444982676002, 20.957031387739127, 17.122833737007001},
       {1.0433945274524376, 95.777598194903679, 78.254589558932817},
       {1.0893930805501829, 100.0, 81.704481041263717}}}},
    {"CrossingRetained",
     &kCrossing,
     false,
     Settings(0.05),
     true,
     {{"Parts", 2, 31.720816666666666, 15.860408333333333, 16.94382472602312, 0.055729478818957984},
      {"Operators", 1, 0.00083333333333332741, 0.00083333333333332741, 0.0008902579077158585,
       0.97890661472805088},
      {"Interaction", 2, 1.8721166666666676, 0.93605833333333382, 406.98188405798176,
       3.9180481013741273e-7},
      {"e", 6, 0.013799999999999643, 0.0022999999999999404, {}, {}},
      {"Total", 11, 33.607566666666666, {}, {}, {}}},
     {},
     {{{0.68496654419516496, 33.421884027017903, {}},
       {0.047958315233126574, 2.3400518805426887, {}},
       {0.6832855674362418, 33.339863363724259, {}},
       {1.9316023141423288, 94.249549962238894, {}},
       {2.0494552121641172, 100.0, {}}}}},
    {"FlatPooled",
     &kFlat,
     false,
     Settings(0.05, 1, 5.15),
     false,
     {{"Parts", 2, 0.007777777777777762, 0.003888888888888881, 0.99999999999999048,
       0.44444444444444726},
      {"Operators", 2, 0.29777777777777777, 0.14888888888888889, 38.285714285713999,
       0.0024646647552940344},
      {"Interaction", 4, 0.015555555555555672, 0.003888888888888918, 0.17948717948718096,
       0.94331718731344107},
      {"e", 9, 0.19499999999999986, 0.021666666666666651, {}, {}},
      {"Total", 17, 0.51611111111111107, {}, {}, {}}},
     {{"Parts", 2, 0.007777777777777762, 0.003888888888888881, 0.24010554089709717,
       0.78995670081788617},
      {"Operators", 2, 0.29777777777777777, 0.14888888888888889, 9.1926121372031672,
       0.0032502573821935547},
      {"e", 13, 0.21055555555555553, 0.016196581196581195, {}, {}},
      {"Total", 17, 0.51611111111111107, {}, {}, {}}},
     {{{0.1957344267418632, 100.0, 100.80322977205955},
       {0.12726578957670123, 65.019624649137889, 65.541881632001132},
       {0.14871242253216311, 75.976630686581651, 76.586897604064004},
       {0.0, 0.0, 0.0},
       {0.1957344267418632, 100.0, 100.80322977205955}}}},
    {"Nested",
     &kDestructive,
     true,
     Settings(0.05, 4, 6),
     true,
     {{"Part (Operator)", 4, 5.2866666666666636, 1.3216666666666659, 27.344827586206639,
       0.00054057070150289381},
      {"Operators", 1, 1.4699999999999995, 1.4699999999999995, 1.1122320302648174,
       0.35108504960485518},
      {"e", 6, 0.29000000000000256, 0.04833333333333376, {}, {}},
      {"Total", 11, 7.0466666666666656, {}, {}, {}}},
     {},
     {{{0.27028791233711512, 32.083550418187917, 40.543186850567268},
       {0.21984843263788296, 26.09631415591995, 32.977264895682443},
       {0.15723301886761021, 18.663777616333144, 23.584952830141532},
       {0.7979139469057212, 94.713493191643998, 119.68709203585818},
       {0.84245013040667404, 100.0, 126.36751956100111}}}},
};

// Sums of squares, mean squares, F, standard deviations and percentages to 10 significant
// digits; p to the 1e-8 relative accuracy of the F distribution's incomplete beta.
constexpr double kValueTolerance = 1e-10;
constexpr double kPTolerance = 1e-8;

void ExpectClose(const std::optional<double>& got, const std::optional<double>& want,
                 double tolerance, const std::string& what) {
    ASSERT_EQ(got.has_value(), want.has_value()) << what;
    if (!want) return;
    if (*want == 0) {
        EXPECT_EQ(*got, 0) << what;
        return;
    }
    const double error = std::abs(*got - *want) / std::abs(*want);
    EXPECT_LE(error, tolerance) << what << ": expected " << *want << ", computed " << *got
                                << ", relative error " << error;
}

void ExpectTable(const std::vector<GrrEffect>& got, const std::vector<EffectRow>& want,
                 const std::string& table) {
    ASSERT_EQ(got.size(), want.size()) << table;
    for (size_t i = 0; i < want.size(); ++i) {
        const std::string row = table + " " + want[i].source;
        EXPECT_EQ(got[i].source, want[i].source) << table << " row " << i;
        EXPECT_EQ(got[i].df, want[i].df) << row;
        ExpectClose(got[i].ss, want[i].ss, kValueTolerance, row + " SS");
        ExpectClose(got[i].ms, want[i].ms, kValueTolerance, row + " MS");
        ExpectClose(got[i].f, want[i].f, kValueTolerance, row + " F");
        ExpectClose(got[i].p, want[i].p, kPTolerance, row + " p");
    }
}

// Through the model, built here without a grid: "Destructive (nested)" chooses the analysis.
GrrAnalysis Analyse(const ReferenceCase& c) {
    return AnalyseGrr(GrrModel{c.settings, c.nested, StudyOf(*c.data)});
}

class GrrReferenceTest : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(GrrReferenceTest, ReproducesTheIndependentComputation) {
    const ReferenceCase& c = GetParam();
    const GrrAnalysis a = Analyse(c);
    EXPECT_EQ(a.nested, c.nested);
    EXPECT_EQ(a.interactionRetained, c.retained);
    ExpectTable(a.anova, c.anova, "first table");
    ExpectTable(a.anovaNoInteraction, c.pooled, "ANOVA no interactions");
    const char* names[] = {"Total Gage R&R", "Repeatability", "Reproducibility", "Part-To-Part",
                           "Total Variation"};
    ASSERT_EQ(Classic(a).size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(Classic(a)[i].source, names[i]);
        ExpectClose(Classic(a)[i].stdev, c.variance[i].stdev, kValueTolerance,
                    std::string(names[i]) + " STDEV");
        ExpectClose(Classic(a)[i].pctVar, c.variance[i].pctVar, kValueTolerance,
                    std::string(names[i]) + " % Var");
        ExpectClose(Classic(a)[i].pctTol, c.variance[i].pctTol, kValueTolerance,
                    std::string(names[i]) + " % Tol");
    }
}

INSTANTIATE_TEST_SUITE_P(Grr, GrrReferenceTest, ::testing::ValuesIn(kReference),
                         [](const auto& info) { return std::string(info.param.name); });

// The ANOVA table as printed in the AIAG manual (appraiser, parts, appraiser-by-part,
// equipment, total) at its printed precision. Parts and appraisers are tested against the
// interaction mean square there too: tested against the error their F would be 213.52 and 34.44.
TEST(GrrPublishedStudy, MatchesThePrintedAnovaTable) {
    const GrrAnalysis a = CrossedGrrAnova(StudyOf(kAiag), Settings(0.05));
    ASSERT_EQ(a.anova.size(), 5u);
    const double printedSs[] = {88.3619, 3.1673, 0.3590, 2.7589, 94.6471};
    const double printedMs[] = {9.81799, 1.58363, 0.01994, 0.04598};
    const double printedF[] = {492.29, 79.41, 0.434};
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(a.anova[i].ss, printedSs[i], 0.5e-4) << i;
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(*a.anova[i].ms, printedMs[i], 0.5e-5) << i;
    EXPECT_NEAR(*a.anova[0].f, printedF[0], 0.005);
    EXPECT_NEAR(*a.anova[1].f, printedF[1], 0.005);
    EXPECT_NEAR(*a.anova[2].f, printedF[2], 0.0005);
}

// Negative components are set to 0 one by one: with MS_o below MS_po only the operators' term
// drops, the interaction's stays. Dropping the whole reproducibility would leave the gauge R&R
// at the repeatability, 0.04796 or 2.34 % ("GRR Good") instead of 33.42 % ("Not acceptable").
TEST(GrrVarianceComponents, NegativeTermsDropOneByOne) {
    const GrrAnalysis a = CrossedGrrAnova(StudyOf(kCrossing), Settings(0.05));
    ASSERT_TRUE(a.interactionRetained);
    ASSERT_LT(*a.anova[1].ms, *a.anova[2].ms);
    ASSERT_EQ(Classic(a).size(), 5u);
    EXPECT_GT(*Classic(a)[0].pctVar, 30);
    const double msPo = *a.anova[2].ms, msE = *a.anova[3].ms;
    EXPECT_NEAR(Classic(a)[2].stdev, std::sqrt((msPo - msE) / 2), 1e-15);
}

// The interaction is pooled only when its p is above "Min p": equal keeps it.
TEST(GrrVarianceComponents, InteractionPIsComparedStrictly) {
    const GrrStudy study = StudyOf(kAiag);
    const double pInt = *CrossedGrrAnova(study, Settings(0.05)).anova[2].p;
    EXPECT_TRUE(CrossedGrrAnova(study, Settings(pInt)).interactionRetained);
    EXPECT_FALSE(CrossedGrrAnova(study, Settings(std::nextafter(pInt, 0.0))).interactionRetained);
}

// Studies whose tables stay partly empty.
struct SparseCase {
    const char* name;
    StudyData data;
    bool nested;
    bool fAndP;    // the effect rows carry F and p
    bool variance; // the variance block is computed
};

const SparseCase kSparse[] = {
    // All measurements equal: SS_total 0, MS_e 0.
    {"AllEqual", {{{5, 5, 5}, {5, 5, 5}}, {{5, 5, 5}, {5, 5, 5}}}, false, false, false},
    // Equal replicates within every cell: the error is exactly 0, yet parts and operators are
    // tested against the positive interaction mean square.
    {"EqualReplicates",
     {{{1, 2, 3}, {1, 2, 3}}, {{1.5, 2.5, 3.1}, {1.5, 2.5, 3.1}}},
     false,
     true,
     false},
    // No replication: no error degrees of freedom; the interaction is the parts' and the
    // operators' error term.
    {"OneTrial", {{{1, 2, 3}}, {{1.2, 2.1, 3.3}}}, false, true, false},
    // One operator: no operator degrees of freedom and no interaction.
    {"OneOperator", {{{1, 2, 3}, {1.1, 2.2, 2.9}}}, false, true, false},
    {"NestedAllEqual", {{{7, 7}, {7, 7}}, {{7, 7}, {7, 7}}}, true, false, false},
};

TEST(GrrSparseStudies, LeaveTheCellsEmptyThatHaveNoValue) {
    for (const SparseCase& c : kSparse) {
        SCOPED_TRACE(c.name);
        const GrrStudy study = StudyOf(c.data);
        const GrrAnalysis a = c.nested ? NestedGrrAnova(study, Settings(0.05))
                                       : CrossedGrrAnova(study, Settings(0.05));
        ASSERT_FALSE(a.anova.empty());
        EXPECT_TRUE(a.anovaNoInteraction.empty());
        EXPECT_TRUE(a.interactionRetained);
        const GrrEffect& first = a.anova.front();
        EXPECT_EQ(first.f.has_value(), c.fAndP);
        EXPECT_EQ(first.p.has_value(), c.fAndP);
        EXPECT_EQ(first.ms.has_value(), c.fAndP);
        EXPECT_EQ(Classic(a).empty(), !c.variance);
        for (const GrrEffect& e : a.anova) {
            if (e.df == 0) {
                EXPECT_FALSE(e.p.has_value()) << e.source << ": no p without DF";
            }
        }
    }
    // Fewer than two measurements give no table at all.
    GrrStudy one = StudyOf({{{1, 2}}, {{3, 4}}});
    one.measurements.resize(1);
    EXPECT_TRUE(CrossedGrrAnova(one, Settings(0.05)).anova.empty());
    EXPECT_TRUE(NestedGrrAnova(one, Settings(0.05)).anova.empty());
}

// A small spread around a large mean keeps its digits: the same study shifted by 1e6 gives the
// same sums of squares.
TEST(GrrAccuracy, LargeMeanDoesNotCancelTheSpread) {
    StudyData shifted = kFlat;
    for (auto& trials : shifted)
        for (auto& parts : trials)
            for (double& y : parts) y += 1e6;
    const GrrAnalysis a = CrossedGrrAnova(StudyOf(kFlat), Settings(0.05));
    const GrrAnalysis b = CrossedGrrAnova(StudyOf(shifted), Settings(0.05));
    for (size_t i = 0; i < a.anova.size(); ++i)
        EXPECT_NEAR(b.anova[i].ss, a.anova[i].ss, 1e-8 * a.anova.back().ss) << a.anova[i].source;
}

// Nested study: operators are tested against the parts within operators; a negative
// part-to-part or operator component is 0.
TEST(GrrNested, OperatorsAgainstPartsWithinOperators) {
    const GrrAnalysis a = NestedGrrAnova(StudyOf(kDestructive), Settings(0.05));
    EXPECT_DOUBLE_EQ(*a.anova[1].f, *a.anova[1].ms / *a.anova[0].ms);

    // Parts within an operator alike, replicates apart: MS_po < MS_e.
    const GrrAnalysis flatParts =
        NestedGrrAnova(StudyOf({{{1, 3}, {3, 1}}, {{5, 7}, {7, 5}}}), Settings(0.05));
    ASSERT_EQ(Classic(flatParts).size(), 5u);
    EXPECT_EQ(Classic(flatParts)[3].stdev, 0);
    EXPECT_FALSE(flatParts.anova[1].f.has_value()) << "MS of Part (Operator) is 0";

    // Operators alike on average: MS_o < MS_po, so the gauge R&R is the repeatability.
    const GrrAnalysis sameOperators = NestedGrrAnova(
        StudyOf({{{1.0, 2.0}, {1.1, 2.1}}, {{1.05, 2.1}, {1.0, 2.05}}}), Settings(0.05));
    ASSERT_EQ(Classic(sameOperators).size(), 5u);
    EXPECT_EQ(Classic(sameOperators)[2].stdev, 0);
    EXPECT_EQ(Classic(sameOperators)[0].stdev, Classic(sameOperators)[1].stdev);
}

// Only runs with a part and an operator label take part: a measurement typed beside an empty
// plan row (or one with a part but no operator) changes nothing. Counted in N and the total it
// drove the interaction SS negative and the gauge R&R from 27.86 % to 50.52 %.
TEST(GrrMeasuredStudy, RunsWithoutPartOrOperatorTakeNoPart) {
    GrrStudy study = StudyOf(kAiag);
    const GrrAnalysis plain = CrossedGrrAnova(study, Settings(0.05, 8));
    study.measurements.push_back({0, 0, 5});
    study.measurements.push_back({4, 0, 5});
    study.measurements.push_back({0, 2, 5});
    for (const bool nested : {false, true}) {
        SCOPED_TRACE(nested ? "nested" : "crossed");
        const GrrAnalysis a = nested ? NestedGrrAnova(study, Settings(0.05, 8))
                                     : CrossedGrrAnova(study, Settings(0.05, 8));
        const GrrAnalysis want = nested ? NestedGrrAnova(StudyOf(kAiag), Settings(0.05, 8)) : plain;
        ASSERT_EQ(a.anova.size(), want.anova.size());
        for (size_t i = 0; i < a.anova.size(); ++i) {
            EXPECT_EQ(a.anova[i].df, want.anova[i].df) << want.anova[i].source;
            EXPECT_NEAR(a.anova[i].ss, want.anova[i].ss, 1e-12) << want.anova[i].source;
            EXPECT_GE(a.anova[i].ss, 0) << want.anova[i].source;
        }
        ASSERT_EQ(Classic(a).size(), 5u);
        EXPECT_NEAR(*Classic(a)[0].pctVar, *Classic(want)[0].pctVar, 1e-10);
    }
}

// Degrees of freedom and the variance components follow the measured parts, operators and
// cells, not the labels of the plan: a study in progress (the first 63 of the 90 AIAG runs, 7
// parts measured) and a part one operator never measured (part 10, operator 3 left out). Error
// SS within the cells and the gauge R&R from exact fractions of the typed values (python
// Fraction, the 7-part study analysed on its own).
TEST(GrrMeasuredStudy, DegreesOfFreedomFollowTheMeasuredData) {
    struct Case {
        const char* name;
        int keep;     // measurements kept in plan order
        int dropCell; // measurements of part 10, operator 3 dropped when 1
        std::array<int, 5> df;
        double ssE;
        std::optional<double> pctGrr;
    };
    const Case cases[] = {
        {"InProgress", 63, 0, {6, 2, 12, 42, 62}, 2.0106, 38.446123594155154},
        {"EmptyCell", 90, 1, {9, 2, 17, 58, 86}, 37987.0 / 15000, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GrrStudy study = StudyOf(kAiag);
        study.measurements.resize(static_cast<size_t>(c.keep));
        if (c.dropCell)
            std::erase_if(study.measurements,
                          [](const GrrMeasurement& m) { return m.part == 10 && m.operator_ == 3; });
        const GrrAnalysis a = CrossedGrrAnova(study, Settings(0.05, 8));
        ASSERT_EQ(a.anova.size(), 5u);
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(a.anova[i].df, c.df[i]) << a.anova[i].source;
            EXPECT_GE(a.anova[i].ss, 0) << a.anova[i].source;
        }
        EXPECT_NEAR(a.anova[3].ss, c.ssE, 1e-12);
        if (c.pctGrr) {
            ASSERT_EQ(Classic(a).size(), 5u);
            ExpectClose(Classic(a)[0].pctVar, c.pctGrr, kValueTolerance, "% Var of GRR");
        }
    }
}

// Parts within operators are the distinct operator-part pairs: parts numbered straight through
// (1-3 for operator 1, 4-6 for operator 2) give the table of repeated labels, and an operator
// with fewer parts gives cells - operators degrees of freedom (the audit's unbalanced study:
// operator 2 with 4 parts; SS from exact fractions).
TEST(GrrNested, PartsWithinOperatorsFromTheMeasuredPairs) {
    const GrrAnalysis repeated = NestedGrrAnova(StudyOf(kDestructive), Settings(0.05, 4));
    GrrStudy straight = StudyOf(kDestructive);
    straight.levels[0] = 6;
    for (GrrMeasurement& m : straight.measurements) m.part += 3 * (m.operator_ - 1);
    const GrrAnalysis a = NestedGrrAnova(straight, Settings(0.05, 4));
    ASSERT_EQ(a.anova.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(a.anova[i].df, repeated.anova[i].df) << i;
        EXPECT_NEAR(a.anova[i].ss, repeated.anova[i].ss, 1e-12) << i;
    }
    ASSERT_EQ(Classic(a).size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(Classic(a)[i].stdev, Classic(repeated)[i].stdev, 1e-12) << i;

    const double values[] = {48.5, 47.9, 51.1, 51.7, 47.8, 48.4, 51.2, 50.5, 53.3, 52.8,
                             50.1, 49.5, 49.1, 49.8, 50.4, 49.9, 51.5, 52,   52.4, 51.9,
                             52.1, 52.6, 49.2, 48.8, 47.3, 47.9, 50.4, 50.9};
    const int operators[] = {1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 3, 1, 1,
                             2, 2, 3, 3, 1, 1, 2, 2, 3, 3, 1, 1, 3, 3};
    GrrStudy unbalanced;
    unbalanced.levels = {5, 3};
    unbalanced.interaction = true;
    for (int i = 0; i < 28; ++i)
        unbalanced.measurements.push_back({i / 6 + 1, operators[i], values[i]});
    const GrrAnalysis u = NestedGrrAnova(unbalanced, Settings(0.05));
    const std::vector<EffectRow> want = {
        {"Part (Operator)", 11, 214431.0 / 4000, 214431.0 / 4000 / 11, {}, {}},
        {"Operators", 2, 22.679392857142858, 22.679392857142858 / 2, {}, {}},
        {"e", 14, 2.22, 2.22 / 14, {}, {}},
        {"Total", 27, 78.50714285714285, {}, {}, {}}};
    ASSERT_EQ(u.anova.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(u.anova[i].source, want[i].source);
        EXPECT_EQ(u.anova[i].df, want[i].df) << want[i].source;
        ExpectClose(u.anova[i].ss, want[i].ss, kValueTolerance, want[i].source);
        ExpectClose(u.anova[i].ms, want[i].ms, kValueTolerance, want[i].source);
    }
    EXPECT_EQ(Classic(u).size(), 5u);
}

} // namespace
} // namespace statrix
