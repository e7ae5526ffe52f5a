// Unbalanced gauge studies: the sequential sums of squares, the F tests against synthesised
// denominators and the REML variance components of crossed studies with an unmeasured
// part-operator cell, unequal repeats, parts unconnected through the operators or an outlier,
// including components on the boundary at 0, and the REML components of an unbalanced
// destructive study.
//
// Reference values: tests/data/grr_unbalanced_reference.R, run with R 4.2.2 and lme4 1.1.31.
// Sums of squares: summary(aov(y ~ P * O)) and anova(lm(y ~ P * O)). Variance components: lmer(y ~
// (1|P) + (1|O) + (1|P:O), REML = TRUE), without (1|P:O) for a pooled interaction and y ~ (1|O) +
// (1|O:P) for the nested study, whose deviance function was minimised to convergence (nlminb, then
// bobyqa with rhoend 1e-15): lmer's default stopping rule leaves the estimates up to 2e-4 apart
// from the optimum. F and p: the expected mean squares of the sequential terms from the residuals
// of lm() fits of the indicator columns, Satterthwaite's denominator degrees of freedom and pf().
#include "grr/grranova.h"
#include "grr/grrreml.h"

#include "grrfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace statrix {
namespace {

using namespace statrix::testing;

// A measurement of a study built by StudyOf, by part, operator and trial (from 1).
struct Run {
    int part, operator_, trial;
};

// The study of `data` without the listed runs (trial 0: every trial of the cell).
GrrStudy Without(const StudyData& data, std::vector<Run> dropped) {
    GrrStudy study = StudyOf(data);
    const int trials = static_cast<int>(data[0].size());
    std::vector<GrrMeasurement> kept;
    for (size_t i = 0; i < study.measurements.size(); ++i) {
        const int trial = static_cast<int>(i) % trials + 1;
        const GrrMeasurement& m = study.measurements[i];
        const bool drop = std::any_of(dropped.begin(), dropped.end(), [&](const Run& r) {
            return r.part == m.part && r.operator_ == m.operator_ &&
                   (r.trial == 0 || r.trial == trial);
        });
        if (!drop) kept.push_back(m);
    }
    study.measurements = kept;
    return study;
}

// The AIAG study without the cell of part 1 and operator 3, with a part-by-operator pattern
// added: 0.15 ((7 part + 3 operator) mod 5 - 2).
GrrStudy WithInteraction() {
    GrrStudy study = Without(kAiag, {{1, 3, 0}});
    for (GrrMeasurement& m : study.measurements)
        m.value += 0.15 * ((m.part * 7 + m.operator_ * 3) % 5 - 2);
    return study;
}

// Parts 1-6 of the AIAG study, operator A on parts 1-3 only and B and C on parts 4-6 only: the
// parts are not connected through the operators, and the additive model's rank is one short of
// parts + operators - 1.
GrrStudy Disconnected() {
    GrrStudy study = StudyOf(kAiag);
    std::vector<GrrMeasurement> kept;
    for (const GrrMeasurement& m : study.measurements)
        if ((m.part <= 3 && m.operator_ == 1) || (m.part >= 4 && m.part <= 6 && m.operator_ != 1))
            kept.push_back(m);
    study.measurements = kept;
    study.levels = {6, 3};
    return study;
}

// 5 parts, 3 operators, 3 trials with two runs missing (part 1 operator 1 trial 3, part 2
// operator 1 trial 1; 0 holds their places) and an outlier of 1.5: the REML criterion is flat to
// its rounding over a relative 1e-7 of the components.
GrrStudy WithOutlier() {
    const StudyData data = {{{10.523, 0, 10.887, 11.45, 12.193},
                             {10.314, 8.762, 11.004, 11.408, 11.943},
                             {0, 9.037, 1.5, 11.477, 12.06}},
                            {{11.031, 9.286, 11.611, 11.913, 12.134},
                             {11.007, 9.213, 11.391, 12.252, 12.382},
                             {11.175, 9.614, 11.693, 12.277, 12.755}},
                            {{10.548, 8.896, 11.06, 11.621, 11.652},
                             {9.944, 8.639, 11.251, 11.425, 11.559},
                             {10.265, 8.869, 11.185, 11.301, 11.825}}};
    return Without(data, {{1, 1, 3}, {2, 1, 1}});
}

struct Components {
    double part, operator_, interaction, residual;
};

struct UnbalancedCase {
    const char* name;
    GrrStudy study;
    std::array<int, 4> df; // parts, operators, interaction, error
    std::array<double, 4> ss;
    // F and p of parts, operators and the interaction in the first table; of parts and
    // operators in the pooled one.
    std::array<double, 3> f, p;
    std::array<double, 2> pooledF, pooledP;
    Components retained; // REML with the interaction ("Min p" 0.999999)
    Components pooled;   // REML without it ("Min p" 1e-12); interaction 0
};

const std::vector<UnbalancedCase>& Cases() {
    static const std::vector<UnbalancedCase> cases = {
        {"MissingCell",
         Without(kAiag, {{1, 3, 0}}),
         {9, 2, 17, 58},
         {88.60860306513406215, 2.90415876543210283, 0.35806345679012619, 2.73886666666667189},
         {374.96559710950959, 68.941270152126975, 0.44603422255292902},
         {5.0452238643641463e-18, 6.9790272711980959e-09, 0.96620324429766657},
         {212.12488956183350, 35.165776870077650},
         {1.4661068322561845e-41, 1.6838387664405769e-11},
         {1.0863983211590595, 5.1812042086306152e-02, 0, 4.1292036632763811e-02},
         {1.086398279627225349, 0.051812029118982132, 0, 0.041292037088843769}},
        {"UnequalRepeats",
         Without(kAiag, {{2, 1, 3}, {5, 2, 3}, {9, 3, 3}, {7, 1, 2}, {7, 1, 3}}),
         {9, 2, 18, 55},
         {82.17869755135380672, 3.01841226074495239, 0.36754587417568324, 2.59326666666666927},
         {397.09973546348277, 76.590696123529980, 0.43306646871091437},
         {6.9006852358194253e-18, 6.9710581093675544e-09, 0.9736473838530646},
         {207.28086396600054, 37.210071896631014},
         {1.9720841459039994e-45, 7.2270337373815624e-12},
         {1.067758708011209645, 0.052382557573925091, 0, 0.040557301208414186},
         {1.067758676148165664, 0.052382550191568816, 0, 0.040557301508950601}},
        // The operators agree on average: their component is 0 with the interaction and
        // without it.
        {"OperatorsOnTheBoundary",
         Without(kCrossing, {{3, 2, 2}}),
         {2, 1, 2, 5},
         {27.2631310606060708324, 0.0003760416666666793, 1.8723656249999993673,
          0.0129999999999993697},
         {13.717316760321903502, 0.00038346589740790015, 360.07031250001279},
         {0.067991784346306552, 0.98615495818372012060, 3.9479297798012521e-06},
         {51.192299878278973, 0.0013961703935624972},
         {6.6283900968569081e-05, 0.9712369578576343088},
         {3.7888184074406186, 0, 3.1104209702657182e-01, 2.5989326228107903e-03},
         {3.87479367033411570, 0, 0, 0.23576681681980777}},
        {"AllComponents",
         WithInteraction(),
         {9, 2, 17, 58},
         {86.7584047892719497, 2.7896309876543248, 3.5963412345678960, 2.7388666666666710},
         {44.660968909844996, 6.5933296782697335, 4.4799077821999944},
         {2.2088208867047955e-10, 0.0075925537150766664, 8.7476528990746088e-06},
         {108.03865140350425, 16.512664409427071},
         {5.7324761797006605e-39, 1.1417933047743095e-06},
         {1.046771988317650504, 0.043220344061753041, 0.054772490944032741, 0.047221842531702286},
         {1.059901365997177880, 0.048039720069644888, 0, 0.084469040399726997}},
        // Solving the additive model with the pivoted QR factor also divided by the
        // rounding-level pivot of the missing connection: operators' SS 0.5548, interaction 0.0867.
        {"UnconnectedParts",
         Disconnected(),
         {5, 1, 2, 18},
         {15.039551851851850728, 0.590422222222222182, 0.051011111111111174, 1.251266666666666749},
         {21.719506846384259546, 23.148769331300446339, 0.3669081996909781},
         {0.099501532778201368, 0.040587030688862713, 0.69793697916787945},
         {17.675337451085372464, 9.0675312486668637746},
         {0.051156462124640006, 0.0068991324802474691},
         {0.687564916025033668, 0.058147492645649404, 0, 0.065138110493573972},
         {0.687564839338380418, 0.058147495161536097, 0, 0.065138112047592164}},
        {"Outlier",
         WithOutlier(),
         {4, 2, 8, 28},
         {49.691466086240325, 11.083131293364179, 18.067056581635832, 60.343023666666731},
         {5.481351964219417283, 2.4525443988924147, 1.0479206077745198},
         {0.021089279083112492, 0.1488991320473799, 0.42561657341584735},
         {5.6875185704659312336, 2.544269342013243840},
         {0.0011666000209907537, 0.092570474286530507},
         {1.20800259865190696, 0.20215283149236768, 0.10118964400749991, 2.12272186723622402},
         {1.24068537875588891, 0.22261877218793835, 0, 2.18450970950425205}},
    };
    return cases;
}

void ExpectRelative(double got, double want, double tolerance, const std::string& what) {
    EXPECT_LE(std::abs(got - want), tolerance * std::abs(want))
        << what << ": expected " << want << ", computed " << got;
}

// The components from the variance block: repeatability², reproducibility² (operators and
// interaction), part-to-part². A component the reference puts on the boundary is 0 to the
// optimiser's resolution of the total variance.
void ExpectComponents(const GrrAnalysis& a, const Components& want, const std::string& what) {
    ASSERT_EQ(Classic(a).size(), 5u) << what;
    const double total = want.part + want.operator_ + want.interaction + want.residual;
    auto expect = [&](double got2, double want2, const char* name) {
        if (want2 == 0)
            EXPECT_LE(got2, 1e-12 * total) << what << " " << name;
        else
            ExpectRelative(got2, want2, 1e-6, what + " " + name);
    };
    const double sd[] = {Classic(a)[1].stdev, Classic(a)[2].stdev, Classic(a)[3].stdev};
    expect(sd[0] * sd[0], want.residual, "repeatability");
    expect(sd[1] * sd[1], want.operator_ + want.interaction, "reproducibility");
    expect(sd[2] * sd[2], want.part, "part-to-part");
}

TEST(GrrUnbalanced, SequentialTableAndRemlComponentsMatchR) {
    for (const UnbalancedCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const GrrAnalysis a = CrossedGrrAnova(c.study, Settings(0.999999, 8));
        EXPECT_TRUE(a.unbalanced);
        ASSERT_TRUE(a.interactionRetained);
        ASSERT_EQ(a.anova.size(), 5u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(a.anova[i].df, c.df[i]) << a.anova[i].source;
            ExpectRelative(a.anova[i].ss, c.ss[i], 1e-10, a.anova[i].source + " SS");
        }
        for (size_t i = 0; i < 3; ++i) {
            ASSERT_TRUE(a.anova[i].f && a.anova[i].p) << a.anova[i].source;
            ExpectRelative(*a.anova[i].f, c.f[i], 1e-9, a.anova[i].source + " F");
            ExpectRelative(*a.anova[i].p, c.p[i], 1e-7, a.anova[i].source + " p");
        }
        ExpectComponents(a, c.retained, "retained");

        const GrrAnalysis pooled = CrossedGrrAnova(c.study, Settings(1e-12, 8));
        ASSERT_FALSE(pooled.interactionRetained);
        ASSERT_EQ(pooled.anovaNoInteraction.size(), 4u);
        for (size_t i = 0; i < 2; ++i) {
            const GrrEffect& row = pooled.anovaNoInteraction[i];
            ASSERT_TRUE(row.f && row.p) << row.source;
            ExpectRelative(*row.f, c.pooledF[i], 1e-9, row.source + " pooled F");
            ExpectRelative(*row.p, c.pooledP[i], 1e-7, row.source + " pooled p");
        }
        ExpectComponents(pooled, c.pooled, "pooled");
    }
}

// The audit's figures: with the cell of part 1 and operator 3 left out, the balanced formulas
// gave an interaction SS of 0.0031 and F(Parts) 53,813. With the interaction kept the parts are
// tested against the interaction mean square as in a balanced study, here 467.4 from R's
// sequential table; the synthesised denominator also removes the operator variance the parts'
// SS carries, which gives 374.97.
TEST(GrrUnbalanced, AnUnmeasuredCellNoLongerInflatesTheParts) {
    const GrrAnalysis a = CrossedGrrAnova(Without(kAiag, {{1, 3, 0}}), Settings(0.999999, 8));
    ASSERT_EQ(a.anova.size(), 5u);
    EXPECT_NEAR(a.anova[2].ss, 0.3581, 5e-5);
    EXPECT_NEAR(*a.anova[0].ms / *a.anova[2].ms, 467.4, 0.05);
    EXPECT_GT(Classic(a)[1].stdev, 0) << "repeatability";
}

// A balanced study keeps the balanced formulas (and is not marked), and the REML fit of a
// balanced study whose components are all inside reproduces them: for the AIAG study with the
// interaction pooled REML equals the ANOVA estimates of the pooled model (to 1e-9: the criterion
// is flat along the parts' ratio, which the rounding of its gradient leaves that uncertain).
TEST(GrrUnbalanced, BalancedStudiesAgreeWithTheAnovaEstimates) {
    const GrrAnalysis balanced = CrossedGrrAnova(StudyOf(kAiag), Settings(0.05, 8));
    EXPECT_FALSE(balanced.unbalanced);
    std::vector<RemlObservation> data;
    for (const GrrMeasurement& m : StudyOf(kAiag).measurements)
        data.push_back({{m.part - 1, m.operator_ - 1}, m.value});
    const std::optional<RemlFit> fit = FitReml(data, {10, 3});
    ASSERT_TRUE(fit);
    const double sd[] = {Classic(balanced)[1].stdev, Classic(balanced)[2].stdev,
                         Classic(balanced)[3].stdev};
    ExpectRelative(fit->residual, sd[0] * sd[0], 1e-9, "repeatability");
    ExpectRelative(fit->components[1], sd[1] * sd[1], 1e-9, "reproducibility");
    ExpectRelative(fit->components[0], sd[2] * sd[2], 1e-9, "part-to-part");
}

// An unbalanced destructive study (operators with 5, 4 and 5 parts, two measurements each):
// components from REML of y ~ (1|O) + (1|O:P); a balanced one is not marked.
TEST(GrrUnbalanced, NestedStudyTakesTheRemlComponents) {
    const double values[] = {48.5, 47.9, 51.1, 51.7, 47.8, 48.4, 51.2, 50.5, 53.3, 52.8,
                             50.1, 49.5, 49.1, 49.8, 50.4, 49.9, 51.5, 52,   52.4, 51.9,
                             52.1, 52.6, 49.2, 48.8, 47.3, 47.9, 50.4, 50.9};
    const int operators[] = {1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 3, 1, 1,
                             2, 2, 3, 3, 1, 1, 2, 2, 3, 3, 1, 1, 3, 3};
    GrrStudy study;
    study.levels = {5, 3};
    study.interaction = true;
    for (int i = 0; i < 28; ++i) study.measurements.push_back({i / 6 + 1, operators[i], values[i]});
    const GrrAnalysis a = NestedGrrAnova(study, Settings(0.05));
    EXPECT_TRUE(a.unbalanced);
    ExpectComponents(a, {2.37236233609574221, 0.70698254941792660, 0, 0.15857142830726947},
                     "nested");
    EXPECT_FALSE(NestedGrrAnova(StudyOf(kDestructive), Settings(0.05)).unbalanced);
}

// Studies the REML fit has nothing to estimate in: no variation within the cells leaves no
// variance block (as a zero error mean square does in a balanced study).
TEST(GrrUnbalanced, NoWithinCellVariationGivesNoComponents) {
    GrrStudy study = StudyOf({{{1, 2, 3}, {1, 2, 3}}, {{1.5, 2.5, 3.1}, {1.5, 2.5, 3.1}}});
    study.measurements.pop_back();
    const GrrAnalysis a = CrossedGrrAnova(study, Settings(0.05));
    EXPECT_TRUE(a.unbalanced);
    EXPECT_TRUE(a.variance.empty());
    for (const GrrEffect& e : a.anova) {
        EXPECT_TRUE(!e.f || std::isfinite(*e.f)) << e.source;
        EXPECT_TRUE(!e.p || std::isfinite(*e.p)) << e.source;
    }
}

} // namespace
} // namespace statrix
