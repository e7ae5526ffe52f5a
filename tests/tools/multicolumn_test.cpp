// The multi-column tests against NIST StRD certified values, an independent rational-arithmetic
// computation (tests/data/tools_reference.py) and the worked examples of the window.
#include "presentation/toolgrids.h"
#include "tools/multicolumn.h"
#include "toolstest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace statrix::tools {
namespace {

// ---- NIST StRD one-way ANOVA ----

struct NistAnova {
    // One vector per treatment, in ascending order of the treatment number.
    std::vector<std::vector<double>> groups;
    // The zeros stand for "not read yet". The reader relies on this for msWithin, and a figure
    // left at 0 would also make the relative comparison divide by zero.
    double ssBetween = 0, msBetween = 0, f = 0, ssWithin = 0, msWithin = 0, rSquared = 0;
};

// Reads the certified values of the header and the (treatment, response) lines of the data.
NistAnova ReadNistAnova(const std::string& name) {
    NistAnova set;
    std::ifstream in(std::string(STATRIX_TEST_DATA_DIR) + "nist/" + name + ".dat");
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function must return
    // a set. With a missing file the loop does not run, and the caller stops on the number of
    // groups.
    EXPECT_TRUE(in) << name;
    // The map sorts by treatment number and gathers the responses of a treatment even if its lines
    // are not adjacent.
    std::map<int, std::vector<double>> byTreatment;
    // Switched on by the first "Data:" line after the "Within" row. A "Data:" line met earlier is
    // passed over, since msWithin is still 0 there, and header text is not taken for observations.
    bool data = false;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string first;
        // On a blank line this leaves first empty, which the data branch tests for.
        fields >> first;
        if (first == "Between") {
            std::string word;
            int df;
            // One word stands between the row name and the figures; it is skipped, and the degrees
            // of freedom are read just to reach the sums of squares.
            fields >> word >> df >> set.ssBetween >> set.msBetween >> set.f;
        } else if (first == "Within") {
            std::string word;
            int df;
            fields >> word >> df >> set.ssWithin >> set.msWithin;
        } else if (first == "Certified" && line.find("R-Squared") != std::string::npos) {
            std::string word;
            // Takes the figure directly after the "R-Squared" word. Lines that begin with
            // "Certified" but lack that word do not reach this branch.
            fields >> word >> set.rSquared;
        } else if (first == "Data:" && set.msWithin != 0) {
            data = true; // the data follow the certified values
        } else if (data && !first.empty()) {
            double response;
            // The response is read first, so a line without a numeric second field is skipped
            // before std::stoi sees its first field.
            if (fields >> response) byTreatment[std::stoi(first)].push_back(response);
        }
    }
    for (auto& [treatment, values] : byTreatment) set.groups.push_back(values);
    return set;
}

// One data set with the accuracy demanded of it. The name serves as file name, as label in the
// messages and as name of the generated test.
struct NistCase {
    const char* name;
    // Significant digits every certified figure must reach (reached with gcc 12 on x86-64:
    // SiRstv 13.1, SmLs01-03 15.0 or more, AtmWtAg 10.2, SmLs07 4.0, SmLs08 and SmLs09 3.9).
    // SmLs07 to SmLs09 hold 1e12 + a few tenths: as doubles (ulp(1e12) = 1.2e-4) each value
    // already carries only about 4 digits of its deviation, which bounds any algorithm working
    // on the stored values, the two-pass one included.
    double digits;
};

class NistAnovaTest : public ::testing::TestWithParam<NistCase> {};

// Reads one data set, runs the analysis on it and holds six figures to the same relative
// tolerance, then records the accuracy of the worst of them.
TEST_P(NistAnovaTest, ReachesCertifiedValues) {
    const NistCase c = GetParam();
    const NistAnova set = ReadNistAnova(c.name);
    // Also catches a file that could not be read, which arrives here without groups.
    ASSERT_GE(set.groups.size(), 2u);
    const OneWayAnovaResult a = OneWayAnova(set.groups);
    ASSERT_TRUE(a.defined && a.hasF);
    // Turns digits into a relative tolerance: 12 digits give 1e-12, and 3.8 digits give 1.6e-4.
    const double tolerance = std::pow(10.0, -c.digits);
    double worst = 0;
    // Captures by reference, so that each call updates the worst relative error as well as testing
    // its own figure. The division requires certified values other than 0.
    auto check = [&](double computed, double certified, const char* what) {
        worst = std::max(worst, std::fabs(computed - certified) / std::fabs(certified));
        ExpectRelative(computed, certified, tolerance, std::string(c.name) + " " + what);
    };
    check(a.ssBetween, set.ssBetween, "SS between");
    check(a.msBetween, set.msBetween, "MS between");
    check(a.ssWithin, set.ssWithin, "SS within");
    check(a.msWithin, set.msWithin, "MS within");
    check(a.f, set.f, "F");
    check(a.rSquared, set.rSquared, "R squared");
    // The floor keeps the logarithm finite when each figure matches exactly; such a run is
    // recorded as 17 digits.
    RecordProperty("digits", std::to_string(-std::log10(std::max(worst, 1e-17))));
}

INSTANTIATE_TEST_SUITE_P(StRD, NistAnovaTest,
                         ::testing::Values(NistCase{"SiRstv", 12}, NistCase{"SmLs01", 14},
                                           NistCase{"SmLs02", 14}, NistCase{"SmLs03", 14},
                                           NistCase{"AtmWtAg", 10}, NistCase{"SmLs07", 3.8},
                                           NistCase{"SmLs08", 3.7}, NistCase{"SmLs09", 3.7}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- independent computation (tests/data/tools_reference.py) ----

const std::vector<std::vector<double>> kGroups = {
    {2.5, 3.1, 3.1, 4.0, 5.2},
    {3.1, 4.0, 4.0, 6.3},
    {-1.0, 2.5, 3.1, 7.7, 8.0, 4.0},
};
// Agreement to 10 significant digits (half a unit of the 10th). The p-values rest on the
// distribution library, whose incomplete gamma and beta functions reach about 1e-10 relative.
constexpr double kTenDigits = 5e-10;

// The three groups have 5, 4 and 6 values and share ties across groups. The ANOVA figures follow
// from 2 and 12 degrees of freedom: F = (1.37633 / 2) / (67.773 / 12) = 0.12185.
TEST(MultiColumnReference, AnovaKruskalWallisAndLeveneWithTiesAndNegatives) {
    const OneWayAnovaResult a = OneWayAnova(kGroups);
    ExpectRelative(a.ssBetween, 1.376333333333333, kTenDigits, "SSB");
    ExpectRelative(a.ssWithin, 67.773000000000001, kTenDigits, "SSW");
    ExpectRelative(a.f, 0.12184793354285627, kTenDigits, "F");
    ExpectRelative(a.p, 0.8863643436164575, kTenDigits, "ANOVA p");

    const KruskalWallisResult kw = KruskalWallis(kGroups);
    ASSERT_TRUE(kw.defined);
    // Among the 15 values 2.5 occurs twice, 3.1 four times and 4.0 four times. The sum of t³ - t
    // is 6 + 60 + 60 = 126, and 1 - 126 / (15³ - 15) = 0.9625.
    ExpectRelative(kw.tieCorrection, 0.9625, kTenDigits, "Kc");
    ExpectRelative(kw.h, 0.65476190476190476, kTenDigits, "H");
    EXPECT_EQ(kw.df, 2);
    ExpectRelative(kw.p, 0.72080909677472826, kTenDigits, "Kruskal-Wallis p");

    const MultiLeveneResult levene = MultiLevene(kGroups);
    ASSERT_TRUE(levene.defined);
    ExpectRelative(levene.w, 2.4162384131405793, kTenDigits, "W");
    ExpectRelative(levene.p, 0.13128022877640897, kTenDigits, "Levene p");
    EXPECT_TRUE(a.hasLevene);
    // The ANOVA result carries a Levene p of its own, which has to equal that of the separate test
    // on the same groups.
    EXPECT_DOUBLE_EQ(a.leveneP, levene.p);
}

// Missing values are dropped per pair of columns and not for the whole table. A lacks row 3 and B
// lacks row 5, so A-B keeps 6 of the 8 rows while A-C and B-C keep 7 each, giving 4, 5 and 5
// degrees of freedom.
TEST(MultiColumnReference, CorrelationMatrixUsesPairsMinusTwoDegreesOfFreedom) {
    const std::vector<DataColumn> columns = {
        Column("A", {1.5, 2.0, std::nullopt, 3.5, 4.0, 5.5, -0.5, 6.0}),
        Column("B", {2.1, 2.9, 3.3, 4.4, std::nullopt, 6.1, 0.2, 7.9}),
        Column("C", {-3.0, 1.0, 2.0, -1.0, 0.0, 4.0, 1.0, 2.5}),
    };
    const auto m = CorrelationMatrix(columns);
    const struct {
        int i, j, pairs;
        double r, p;
    } expected[] = {
        {0, 1, 6, 0.98917029620410147, 0.00017528865917760298},
        {0, 2, 7, 0.51753031337227097, 0.23418151946694313},
        {1, 2, 7, 0.51033227650081196, 0.24189528106360547},
    };
    for (const auto& e : expected) {
        const MatrixCorrelation& cell = m[e.i][e.j];
        const std::string pair = columns[e.i].name + "-" + columns[e.j].name;
        // Stops at an undefined cell, whose figures would have no meaning.
        ASSERT_TRUE(cell.defined) << pair;
        EXPECT_EQ(cell.pairs, e.pairs) << pair;
        ExpectRelative(cell.r, e.r, kTenDigits, pair + " r");
        // The old p with n degrees of freedom for pair A-B was 0.00015 (too small).
        ExpectRelative(cell.p, e.p, kTenDigits, pair + " p");
    }
}

TEST(MultiColumnReference, MultipleRegressionOverCompleteRows) {
    const std::vector<DataColumn> columns = {
        Column("x1", {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0}),
        Column("x2", {2.5, -1.0, 4.0, 3.0, std::nullopt, 0.5, 6.0, 2.0, -2.0}),
        Column("y", {3.2, 1.1, 7.9, 8.1, 9.9, 7.0, 15.2, 11.4, 6.8}),
    };
    // The list holds the column indices of the predictors and the last argument that of the
    // response. Row 5 has no x2 and is left out altogether, so 8 of the 9 rows enter the fit.
    const MultipleRegressionResult reg = MultipleRegression(columns, {0, 1}, 2);
    ASSERT_EQ(reg.status, RegressionStatus::Fitted);
    ASSERT_FALSE(reg.fit.singular);
    EXPECT_EQ(reg.fit.observations, 8);
    // The intercept comes first, then the slopes in the order in which the predictors were listed.
    const double b[] = {-0.48707180500658733, 1.1387285902503293, 1.269828722002635};
    const double se[] = {0.37307899724733612, 0.059269613361016623, 0.066008099742257027};
    for (int j = 0; j < 3; ++j) {
        ExpectRelative(reg.fit.coefficients[j], b[j], kTenDigits, "b" + std::to_string(j));
        ExpectRelative(reg.fit.standardErrors[j], se[j], kTenDigits, "SE" + std::to_string(j));
    }
    ExpectRelative(reg.fit.ssRegression, 134.11530764163372, kTenDigits, "SSR");
    ExpectRelative(reg.fit.ssError, 1.0334423583662712, kTenDigits, "SSE");
    ExpectRelative(reg.fit.rSquared, 0.99235329695342154, kTenDigits, "R2");
    // Follows from the two sums above with 2 and 8 - 3 = 5 degrees of freedom: (134.115 / 2) /
    // (1.03344 / 5) = 324.44.
    ExpectRelative(reg.fit.f, 324.43828762170002, kTenDigits, "F");
    ExpectRelative(reg.fit.p, 5.1131150233837936e-6, 1e-8, "p");
    EXPECT_TRUE(reg.hasNormality);
    // One residual for each row used in the fit, so 8 and not 9; the next check needs them in
    // ascending order.
    EXPECT_EQ(reg.sortedResiduals.size(), 8u);
    EXPECT_TRUE(std::is_sorted(reg.sortedResiduals.begin(), reg.sortedResiduals.end()));
}

// Predictors at level 25 with a spread of 0.005: X'X of the raw values is nearly singular and its
// inverse cost the standard errors, T and p about 10 digits (SE(b1) 0.14569563274663216 against
// 0.14569563324446502 on the example study).
TEST(MultiColumnReference, MultipleRegressionOnPredictorsLargeBesideTheirSpread) {
    const std::vector<DataColumn> columns = {
        Column("x1", {25.0012, 25.0035, 24.9987, 25.0061, 24.9954, 25.0023, 25.0048, 24.9971}),
        Column("x2", {24.9968, 25.0041, 25.0007, 24.9932, 25.0055, 25.0019, 24.9985, 25.0026}),
        Column("y", {11.21, 11.35, 11.18, 11.42, 11.09, 11.27, 11.38, 11.15}),
    };
    const MultipleRegressionResult reg = MultipleRegression(columns, {0, 1}, 2);
    ASSERT_EQ(reg.status, RegressionStatus::Fitted);
    ASSERT_FALSE(reg.fit.singular);
    // Ordered as intercept, x1, x2. The expected T is not listed but formed as b / se, for the
    // intercept -888.18 / 151.16 = -5.88.
    const struct {
        double b, se, p;
    } exact[] = {{-888.17628220729361, 151.15642957638319, 0.0020267685618900869},
                 {32.864261859364929, 3.4308648432260444, 0.00021003064074275969},
                 {3.1114927653815858, 3.1975049640449236, 0.37519556442463749}};
    for (int j = 0; j < 3; ++j) {
        const std::string term = std::to_string(j);
        // A T value may be missing for a coefficient, so its flag is checked before T and p are
        // read.
        ASSERT_TRUE(reg.fit.hasT[j]);
        ExpectRelative(reg.fit.coefficients[j], exact[j].b, 1e-11, "b" + term);
        ExpectRelative(reg.fit.standardErrors[j], exact[j].se, 1e-11, "SE" + term);
        ExpectRelative(reg.fit.tValues[j], exact[j].b / exact[j].se, 1e-11, "T" + term);
        ExpectRelative(reg.fit.pValues[j], exact[j].p, 1e-9, "p" + term);
    }
    ExpectRelative(reg.fit.ssError, 0.0032981186503752821, 1e-11, "SSE");
    ExpectRelative(reg.fit.f, 71.775299335312233, 1e-11, "F");
    // No residual can exceed the root of the error sum of squares, √0.003298 = 0.0574, so 0.06
    // holds for a correct fit. Fitted values left on a centred scale would be off by about 11.
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(reg.observed[i] - reg.fitted[i], 0, 0.06)
            << "fitted value " << i << " back at the level of y";
}

// NIST StRD "Longley" through the columns of the window: the certified coefficients.
TEST(MultiColumnReference, LongleyCertifiedCoefficients) {
    std::ifstream in(std::string(STATRIX_TEST_DATA_DIR) + "longley.txt");
    ASSERT_TRUE(in);
    // Column 0 is the response and columns 1 to 6 are the predictors, as the call below states.
    std::vector<DataColumn> columns(7);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        // Takes one number per column from each line. The valid flag is appended together with the
        // value, so both vectors keep the same length.
        for (DataColumn& c : columns) {
            double v;
            fields >> v;
            c.values.push_back(v);
            c.valid.push_back(1);
        }
    }
    const MultipleRegressionResult reg = MultipleRegression(columns, {1, 2, 3, 4, 5, 6}, 0);
    ASSERT_EQ(reg.status, RegressionStatus::Fitted);
    // The intercept first, then columns 1 to 6. The magnitudes run from 0.036 to 3.5 million,
    // which is why the comparison is relative.
    const double certified[] = {-3482258.63459582, 15.0618722713733,  -0.358191792925910e-01,
                                -2.02022980381683, -1.03322686717359, -0.511041056535807e-01,
                                1829.15146461355};
    // With centred predictors the normal equations reach 12 digits of the certified figures.
    const double certifiedSe[] = {890420.383607373,  84.9149257747669,  0.334910077722432e-01,
                                  0.488399681651699, 0.214274163161675, 0.226073200069370,
                                  455.478499142212};
    for (int j = 0; j < 7; ++j) {
        ExpectRelative(reg.fit.coefficients[j], certified[j], 1e-12, "b" + std::to_string(j));
        ExpectRelative(reg.fit.standardErrors[j], certifiedSe[j], 1e-12, "SE" + std::to_string(j));
    }
    ExpectRelative(reg.fit.s, 304.854073561965, 1e-12, "S");
    ExpectRelative(reg.fit.rSquared, 0.995479004577296, 1e-12, "R2");
}

// ---- the window's worked examples and bad input ----

TEST(OneWayAnova, WorkedExampleAndItsGrid) {
    // The group means are 2, 3 and 7 around a grand mean of 4: between groups 3 · (4 + 1 + 9) =
    // 42, within groups 2 + 2 + 2 = 6, and F = (42 / 2) / (6 / 6) = 21.
    const OneWayAnovaResult a = OneWayAnova({{1, 2, 3}, {2, 3, 4}, {6, 7, 8}});
    EXPECT_DOUBLE_EQ(a.ssBetween, 42);
    EXPECT_DOUBLE_EQ(a.ssWithin, 6);
    EXPECT_DOUBLE_EQ(a.f, 21);
    EXPECT_EQ(a.dfBetween, 2);
    EXPECT_EQ(a.dfWithin, 6);
    ToolGrid grid;
    // The last argument is the number of decimals, so 42 appears as "42.00". The p-value is shown
    // as a bound when it is below 0.01.
    WriteAnovaGrid(grid, a, 2);
    const std::vector<std::vector<std::string>> shown = {
        {"", "DF", "SS", "MS", "F", "p"},
        {"Between groups", "2", "42.00", "21.00", "21.00", "<0.01"},
        {"Within Groups", "6", "6.00", "1.00", "", ""},
        {"Total", "8", "48.00", "", "", ""},
    };
    // The grid is addressed by column and then row, the table above by row and then column, hence
    // the swapped indices.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 6; ++c) EXPECT_EQ(grid.Cell(c, r), shown[r][c]) << c << "," << r;
    EXPECT_EQ(grid.Colour(5, 1), CellColour::Significant);
    // n = 2 (√1 (z(0.05/6) + z(0.2)) / 6)² = 0.39 → 1, below the smallest group of 3.
    EXPECT_EQ(grid.Cell(1, 4), "1");
    // The required size of 1 is met by groups of 3, so the cell keeps its plain colour; the next
    // test covers the opposite case.
    EXPECT_EQ(grid.Colour(1, 4), CellColour::None);
    EXPECT_EQ(grid.Cell(2, 5), "OK");
}

// The means 1.075 and 1.225 lie close together compared with the spread inside the groups, so the
// required size exceeds the four values present and its cell takes the warning colour.
TEST(OneWayAnova, SampleTooSmallIsOrange) {
    const OneWayAnovaResult a = OneWayAnova({{1.0, 1.4, 0.7, 1.2}, {1.3, 1.1, 1.6, 0.9}});
    ASSERT_TRUE(a.hasMinimumSampleSize);
    EXPECT_GT(a.minimumSampleSize, 4);
    ToolGrid grid;
    WriteAnovaGrid(grid, a, 2);
    EXPECT_EQ(grid.Colour(1, 4), CellColour::SmallSample);
}

TEST(KruskalWallis, SharedRanksOfTies) {
    const KruskalWallisResult kw = KruskalWallis({{1, 2}, {2, 3}});
    ASSERT_TRUE(kw.defined);
    // One pair of tied values among four: 1 - (2³ - 2) / (4³ - 4) = 1 - 6/60 = 0.9.
    EXPECT_DOUBLE_EQ(kw.tieCorrection, 0.9);
    // Ranks 1, 2.5 | 2.5, 4: mean ranks 1.75 and 3.25 about 2.5, H = 12/20 · 2.25 / 0.9.
    EXPECT_DOUBLE_EQ(kw.h, 1.5);
}

TEST(MultiColumnBadInput, GivesEmptyResultsNeverNaN) {
    const std::vector<std::vector<double>> single = {{1, 2, 3}};
    const std::vector<std::vector<double>> equal = {{5, 5, 5}, {5, 5}};
    const std::vector<std::vector<double>> withEmpty = {{}, {1, 2}};
    const std::vector<std::vector<double>> singletons = {{1}, {2}, {3}};
    // Iterates over pointers, which spares copying the data. Each of the two sets has fewer than
    // two groups with values, so none of the three tests is defined.
    for (const auto* groups : {&single, &withEmpty}) {
        EXPECT_FALSE(OneWayAnova(*groups).defined);
        EXPECT_FALSE(KruskalWallis(*groups).defined);
        EXPECT_FALSE(MultiLevene(*groups).defined);
    }
    // With 5 throughout, both sums of squares are 0. The analysis still counts as defined, but F
    // would be 0 / 0 and is flagged as absent.
    const OneWayAnovaResult allEqual = OneWayAnova(equal);
    EXPECT_TRUE(allEqual.defined);
    EXPECT_FALSE(allEqual.hasF);
    EXPECT_FALSE(allEqual.hasMinimumSampleSize);
    EXPECT_FALSE(KruskalWallis(equal).defined);
    EXPECT_FALSE(MultiLevene(equal).defined);
    // No spread within the groups but different means: no sample size follows (it showed 0).
    const std::vector<std::vector<double>> constantGroups = {{5, 5, 5}, {3, 3, 3}};
    const OneWayAnovaResult noSpread = OneWayAnova(constantGroups);
    EXPECT_TRUE(noSpread.hasMeanSquares);
    EXPECT_FALSE(noSpread.hasMinimumSampleSize);
    // Ranks still separate the two groups, the 3s sharing rank 2 and the 5s rank 5, so this test
    // is defined even without spread inside the groups.
    const KruskalWallisResult kwNoSpread = KruskalWallis(constantGroups);
    EXPECT_TRUE(kwNoSpread.defined);
    EXPECT_FALSE(kwNoSpread.hasMinimumSampleSize);
    ToolGrid anovaGrid, kwGrid;
    WriteAnovaGrid(anovaGrid, noSpread, 2);
    WriteKruskalWallisGrid(kwGrid, kwNoSpread);
    // The missing sample size must appear as a blank cell and not as a number.
    EXPECT_EQ(anovaGrid.Cell(1, 4), "");
    EXPECT_EQ(kwGrid.Cell(1, 4), "");
    // Three values in three groups leave 3 - 3 = 0 degrees of freedom within groups, so there is
    // no mean square to divide by.
    const OneWayAnovaResult noWithin = OneWayAnova(singletons);
    EXPECT_FALSE(noWithin.hasMeanSquares);
    EXPECT_FALSE(MultiLevene(singletons).defined);

    for (const auto* groups : {&single, &equal, &withEmpty, &singletons}) {
        ToolGrid grid;
        WriteAnovaGrid(grid, OneWayAnova(*groups), 2);
        // Starts at row 1 and column 1 because the row labels contain the very letters searched
        // for, as in "Within Groups". Blank cells pass the check.
        for (int r = 1; r < grid.RowCount(); ++r)
            for (int c = 1; c < grid.ColCount(); ++c)
                EXPECT_EQ(grid.Cell(c, r).find_first_of("ni"), std::string::npos)
                    << grid.Cell(c, r); // no "nan" or "inf"
    }
}

TEST(CorrelationMatrix, LinearCopyAndPairsWithoutResult) {
    const std::vector<DataColumn> columns = {
        Column("A", {1, 2, 3, 4, 6}),
        Column("B", {3, 5, 7, 9, 13}), // 2 A + 1
        Column("C", {1, std::nullopt, std::nullopt, std::nullopt, 2}),
    };
    const auto m = CorrelationMatrix(columns);
    // B is an exact linear function of A, so r must come out as 1. The t statistic would then
    // divide by 1 - r² = 0, and p is expected to be exactly 0.
    EXPECT_DOUBLE_EQ(m[0][1].r, 1.0);
    EXPECT_EQ(m[0][1].p, 0.0);
    EXPECT_FALSE(m[0][2].defined); // C has 2 values
    ToolGrid grid;
    WriteCorrelationGrid(grid, columns, m);
    // Three columns give a triangle: the first grid column names A and B, the others are headed B
    // and C. Below the heading each row variable takes two lines, r and then p, which makes 1 + 2
    // · 2 = 5 rows.
    ASSERT_EQ(grid.ColCount(), 3);
    ASSERT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.Cell(1, 0), "B");
    EXPECT_EQ(grid.Cell(2, 0), "C");
    EXPECT_EQ(grid.Cell(0, 1), "A");
    EXPECT_EQ(grid.Cell(0, 3), "B");
    EXPECT_EQ(grid.Cell(1, 1), "1.000");
    EXPECT_EQ(grid.Cell(1, 2), "<0.01");
    EXPECT_EQ(grid.Colour(1, 2), CellColour::Significant);
    EXPECT_EQ(grid.Cell(2, 1), ""); // A-C: no result shows no number
    EXPECT_EQ(grid.Cell(2, 2), "");
}

// Each call breaks one condition: the response is also a predictor, no response is chosen, a
// predictor is constant, or no predictor is given. The status tells these cases apart.
TEST(MultipleRegression, RefusedFitsGiveABlankReport) {
    const std::vector<DataColumn> columns = {
        Column("x", {1, 2, 3, 4, 5}),
        Column("flat", {2, 2, 2, 2, 2}),
        Column("y", {2, 4, 5, 4, 5}),
    };
    EXPECT_EQ(MultipleRegression(columns, {0, 2}, 2).status, RegressionStatus::ResponseIsPredictor);
    EXPECT_EQ(MultipleRegression(columns, {0}, -1).status, RegressionStatus::NoResponse);
    EXPECT_EQ(MultipleRegression(columns, {0, 1}, 2).status, RegressionStatus::ConstantPredictor);
    EXPECT_EQ(MultipleRegression(columns, {}, 2).status, RegressionStatus::NoPredictors);

    ToolGrid grid;
    WriteRegressionGrid(grid, MultipleRegression(columns, {0, 2}, 2), 2);
    // The headings are covered as well: a refused fit must not leave any text in the grid.
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.ColCount(); ++c) EXPECT_EQ(grid.Cell(c, r), "");
    // Written into the same grid as before, so the report without predictors must also set the
    // size anew.
    WriteRegressionGrid(grid, MultipleRegression(columns, {}, 2), 2);
    EXPECT_EQ(grid.ColCount(), 2);
    EXPECT_EQ(grid.RowCount(), 2);
}

TEST(MultipleRegression, GridCarriesValuesAndNormalityRows) {
    const std::vector<DataColumn> columns = {
        Column("x", {1, 2, 3, 4, 5, 6}),
        Column("y", {1.1, 1.9, 3.2, 3.9, 5.1, 5.8}),
    };
    const MultipleRegressionResult reg = MultipleRegression(columns, {0}, 1);
    ToolGrid grid;
    WriteRegressionGrid(grid, reg, 3);
    EXPECT_EQ(grid.Cell(0, 2), "x");
    // The x values have mean 3.5 and a sum of squares of 17.5; the sum of products with y is 90.4
    // - 6 · 3.5 · 3.5 = 16.9.
    EXPECT_EQ(grid.Cell(1, 2), "0.966"); // slope 16.9 / 17.5 with 3 decimals
    // The cell text is rounded to three decimals, while the value behind it keeps the full
    // precision of the fit. Index 1 is the slope, as index 0 holds the intercept.
    EXPECT_DOUBLE_EQ(*grid.Value(1, 2), reg.fit.coefficients[1]);
    EXPECT_TRUE(grid.IsHeadingRow(4));
    // Row 4 is a heading inside the grid, so a cell below it, here in row 5, takes its column
    // title from there and not from the top row.
    EXPECT_EQ(grid.HeadingOver(2, 5), "SS");
    EXPECT_EQ(grid.Cell(0, 12), "Normality A²");
    EXPECT_EQ(grid.Cell(0, 13), "Normality p");
    EXPECT_FALSE(grid.Cell(1, 13).empty());
}

} // namespace
} // namespace statrix::tools
