// The examples in examples/: each opens and recalculates. The DOE examples show the level-group
// means that the runs typed below give, computed here by hand from the design and the responses;
// the GRR examples show the analysis of the study typed below; the Weibull life test opens with
// its suspensions and the published fits.
#include "documents/document.h"
#include "doe/responsesurface.h"
#include "grr/grranova.h"
#include "numeric/numbertext.h"

#include "documents_fixture.h"
#include "grr/grrfixture.h"

#include <map>
#include <string>
#include <vector>

namespace statrix {
namespace {

struct Study {
    const char* file;
    std::vector<std::string> factors;           // factorial table row 1
    std::vector<std::vector<std::string>> runs; // per run the level text of every factor
    std::vector<std::vector<double>> responses; // per run its responses (columns A, B, ...)
    // Interactions (factor indices from 0) in list order.
    std::vector<std::pair<int, int>> interactions;
};

// L8 screening of seven two-level factors, two responses per run.
const Study kScreening = {"doe-l8-screening.statrix",
                          {"Temp", "Time", "Press", "Cat", "Speed", "Mix", "Cool"},
                          {{"150", "10", "2", "A", "slow", "no", "air"},
                           {"150", "10", "2", "B", "fast", "yes", "water"},
                           {"150", "20", "4", "A", "slow", "yes", "water"},
                           {"150", "20", "4", "B", "fast", "no", "air"},
                           {"180", "10", "4", "A", "fast", "no", "water"},
                           {"180", "10", "4", "B", "slow", "yes", "air"},
                           {"180", "20", "2", "A", "fast", "yes", "air"},
                           {"180", "20", "2", "B", "slow", "no", "water"}},
                          {{61.2, 60.8},
                           {64.5, 65.1},
                           {58.9, 59.7},
                           {63.0, 62.4},
                           {70.3, 71.1},
                           {72.8, 72.0},
                           {66.4, 67.2},
                           {69.9, 70.5}},
                          {}};

// Full factorial of a three-level and a two-level factor, each run three times (columns A to C),
// with the interaction of the two.
const Study kFactorial = {"doe-3x2-replicated.statrix",
                          {"Speed", "Feed"},
                          {{"800", "0.1"},
                           {"1000", "0.1"},
                           {"1200", "0.1"},
                           {"800", "0.2"},
                           {"1000", "0.2"},
                           {"1200", "0.2"}},
                          {{1.21, 1.25, 1.19},
                           {1.05, 1.02, 1.08},
                           {0.94, 0.97, 0.92},
                           {1.62, 1.58, 1.66},
                           {1.41, 1.45, 1.39},
                           {1.30, 1.24, 1.27}},
                          {{0, 1}}};

// A central composite design of two factors in coded units (corners, five centre points, axial
// points at +-1.414) with the process yield of D. C. Montgomery, Design and Analysis of
// Experiments, 8th ed., Wiley 2013, example 11.2.
const Study kCentralComposite = {"doe-central-composite.statrix",
                                 {"Time", "Temperature"},
                                 {{"-1", "-1"},
                                  {"-1", "1"},
                                  {"1", "-1"},
                                  {"1", "1"},
                                  {"0", "0"},
                                  {"0", "0"},
                                  {"0", "0"},
                                  {"0", "0"},
                                  {"0", "0"},
                                  {"1.414", "0"},
                                  {"-1.414", "0"},
                                  {"0", "1.414"},
                                  {"0", "-1.414"}},
                                 {{76.5},
                                  {77.0},
                                  {78.0},
                                  {79.5},
                                  {79.9},
                                  {80.3},
                                  {80.0},
                                  {79.7},
                                  {79.8},
                                  {78.4},
                                  {75.6},
                                  {78.5},
                                  {77.0}},
                                 {}};

// The level texts of factor f in the order of their first appearance.
std::vector<std::string> Levels(const Study& s, size_t f) {
    std::vector<std::string> levels;
    for (const auto& run : s.runs)
        if (std::find(levels.begin(), levels.end(), run[f]) == levels.end())
            levels.push_back(run[f]);
    return levels;
}

// The mean of the responses of every run for which `take` holds.
template <typename Take> double MeanOfRuns(const Study& s, Take take) {
    double sum = 0;
    int n = 0;
    for (size_t k = 0; k < s.runs.size(); ++k)
        if (take(k))
            for (double y : s.responses[k]) {
                sum += y;
                ++n;
            }
    return sum / n;
}

class ExampleTest : public WorkspaceFixture, public ::testing::WithParamInterface<const Study*> {};

TEST_P(ExampleTest, OpensAndShowsTheLevelMeans) {
    const Study& s = *GetParam();
    doc.DocumentName = std::string(STATRIX_SOURCE_DIR) + "examples/" + s.file;
    const DocumentResult read = ReadDocument(ws, doc, font);
    ASSERT_TRUE(read.ok) << read.message;
    EXPECT_EQ(ws.settings.mode, ModeDoe);

    // Column 1 "All factors", then the levels of each factor, then the interaction cells with
    // the first factor's level running fastest.
    int column = 1;
    auto expect = [&](const std::string& factor, const std::string& level, double mean) {
        EXPECT_EQ(ws.tables.LevelStrip.Cell(column - 1, 1), factor) << column;
        EXPECT_EQ(ws.tables.LevelStrip.Cell(column - 1, 2), level) << column;
        EXPECT_NEAR(ws.analysis.ColumnStats[static_cast<size_t>(column)].summary.mean.value(), mean,
                    1e-12)
            << factor << " " << level;
        ++column;
    };
    expect("All factors", "", MeanOfRuns(s, [](size_t) { return true; }));
    for (size_t f = 0; f < s.factors.size(); ++f)
        for (const std::string& level : Levels(s, f))
            expect(s.factors[f], level,
                   MeanOfRuns(s, [&](size_t k) { return s.runs[k][f] == level; }));
    for (const auto& [f1, f2] : s.interactions) {
        const std::string name = "int " + s.factors[static_cast<size_t>(f1)] + " - " +
                                 s.factors[static_cast<size_t>(f2)];
        for (const std::string& l2 : Levels(s, static_cast<size_t>(f2)))
            for (const std::string& l1 : Levels(s, static_cast<size_t>(f1)))
                expect(name, l1 + " - " + l2, MeanOfRuns(s, [&](size_t k) {
                           return s.runs[k][static_cast<size_t>(f1)] == l1 &&
                                  s.runs[k][static_cast<size_t>(f2)] == l2;
                       }));
    }
    EXPECT_EQ(ws.analysis.AnalysisExtent.columns, column - 1);
    // The examples are in the form the program writes.
    EXPECT_EQ(DocumentText(ws, doc), ReadFileBytes(doc.DocumentName).bytes);

    // In Weibull mode the input columns alone are analysed, with their own values: none of the
    // level groups of DOE mode is left in the working values.
    ASSERT_TRUE(SwitchMode(ws, ModeWeibull, font));
    for (int c = 1; c <= 10; ++c) {
        int numbers = 0;
        for (int r = 2; r <= ws.data.CellTextCache.LastRow(c); ++r)
            numbers += ws.data.CellTextCache.HasNumber(c, r) ? 1 : 0;
        // A column beyond the analysed ones has no count.
        EXPECT_EQ(ws.analysis.ColumnStats[static_cast<size_t>(c)].summary.entries.value_or(0),
                  numbers)
            << c;
    }
    // Nor do they count as input: the study goes back to DOE mode (as undoing the switch does).
    EXPECT_TRUE(SwitchMode(ws, ModeDoe, font));
}

INSTANTIATE_TEST_SUITE_P(Doe, ExampleTest,
                         ::testing::Values(&kScreening, &kFactorial, &kCentralComposite),
                         [](const auto& info) {
                             return std::string(info.param == &kScreening   ? "L8"
                                                : info.param == &kFactorial ? "Factorial3x2"
                                                                            : "CentralComposite");
                         });

struct GrrExample {
    const char* file;
    bool nested;
    const testing::StudyData* study; // [operator][trial][part]
    double toleranceWidth;
    const char* totalGrrPctVar; // the verdict cell
};

// A destructive study: 3 operators with 5 parts of their own, 2 trials each.
const testing::StudyData kWelds = {
    {{48.5, 51.2, 49.1, 52.4, 47.3}, {47.9, 50.5, 49.8, 51.9, 47.9}},
    {{51.1, 53.3, 50.4, 52.1, 54.2}, {51.7, 52.8, 49.9, 52.6, 53.7}},
    {{47.8, 50.1, 51.5, 49.2, 50.4}, {48.4, 49.5, 52.0, 48.8, 50.9}}};

const GrrExample kGrrExamples[] = {
    // The AIAG study in a generated 10 x 3 x 3 plan, tolerance -4 to 4: the interaction is
    // pooled, the gauge R&R is 27.86 % of the total variation ("Consider improve").
    {"grr-crossed-10x3x3.statrix", false, &testing::kAiag, 8, "27.86"},
    // Tolerance 40 to 60; the operators differ, the gauge is "Not acceptable".
    {"grr-destructive.statrix", true, &kWelds, 20, "62.79"},
};

class GrrExampleTest : public WorkspaceFixture, public ::testing::WithParamInterface<GrrExample> {};

TEST_P(GrrExampleTest, OpensAndShowsTheStudysAnalysis) {
    const GrrExample& e = GetParam();
    doc.DocumentName = std::string(STATRIX_SOURCE_DIR) + "examples/" + e.file;
    const DocumentResult read = ReadDocument(ws, doc, font);
    ASSERT_TRUE(read.ok) << read.message;
    EXPECT_EQ(ws.settings.mode, ModeGrr);
    EXPECT_EQ(ws.settings.destructive, e.nested);

    const GrrStudy study = testing::StudyOf(*e.study);
    const GrrSettings settings = testing::Settings(0.05, e.toleranceWidth, 6);
    const GrrAnalysis want =
        e.nested ? NestedGrrAnova(study, settings) : CrossedGrrAnova(study, settings);
    const TextGrid& grr = ws.tables.GrrTable;
    for (size_t i = 0; i < want.anova.size(); ++i) {
        const int row = 5 + static_cast<int>(i);
        EXPECT_EQ(grr.Cell(0, row), want.anova[i].source);
        EXPECT_EQ(grr.Cell(1, row), std::to_string(want.anova[i].df));
        EXPECT_EQ(grr.Cell(2, row), FormatNumber(want.anova[i].ss, 2)) << want.anova[i].source;
    }
    ASSERT_EQ(want.variance.size(), e.nested ? 6u : 7u);
    const int first = e.nested ? 12 : want.interactionRetained ? 14 : 20;
    for (size_t i = 0; i < want.variance.size(); ++i) {
        const int row = first + static_cast<int>(i);
        EXPECT_EQ(grr.Cell(0, row), want.variance[i].source);
        EXPECT_EQ(grr.Cell(1, row), FormatNumber(want.variance[i].stdev, 2));
        EXPECT_EQ(grr.Cell(2, row), FormatNumber(*want.variance[i].pctVar, 2));
        EXPECT_EQ(grr.Cell(3, row), FormatNumber(*want.variance[i].pctTol, 2));
    }
    EXPECT_EQ(grr.Cell(2, first), e.totalGrrPctVar);
    // The examples are in the form the program writes.
    EXPECT_EQ(DocumentText(ws, doc), ReadFileBytes(doc.DocumentName).bytes);
}

INSTANTIATE_TEST_SUITE_P(Grr, GrrExampleTest, ::testing::ValuesIn(kGrrExamples),
                         [](const auto& info) {
                             return std::string(info.param.nested ? "Destructive" : "Crossed");
                         });

// The central composite example gives the full quadratic model of the textbook:
// y = 79.94 + 0.99 x1 + 0.52 x2 + 0.25 x1 x2 - 1.38 x1^2 - 1.00 x2^2 (coefficients as printed,
// to two decimals; its R^2 0.9827).
TEST_F(WorkspaceFixture, CentralCompositeExampleFitsTheTextbookSurface) {
    doc.DocumentName = std::string(STATRIX_SOURCE_DIR) + "examples/" + kCentralComposite.file;
    ASSERT_TRUE(ReadDocument(ws, doc, font).ok);
    const std::vector<SurfaceTerm> terms = BuildSurfaceTerms(ReadDoeModel(ws, doc.doe));
    std::vector<std::string> names;
    for (const SurfaceTerm& t : terms) names.push_back(t.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Time", "Temperature", "Time x Temperature", "Time²",
                                               "Temperature²"}));
    const SurfaceFit fit =
        FitSurface(ReadDoeModel(ws, doc.doe), terms, std::vector<bool>(terms.size(), true));
    ASSERT_EQ(fit.status, SurfaceFit::Fitted);
    ASSERT_FALSE(fit.fit.singular);
    const double printed[6] = {79.94, 0.99, 0.52, 0.25, -1.38, -1.00};
    for (int j = 0; j < 6; ++j) EXPECT_NEAR(fit.model.coefficients[j], printed[j], 0.0051) << j;
    EXPECT_NEAR(fit.fit.rSquared, 0.9827, 5e-5);
    EXPECT_EQ(fit.fit.dfError, 7);
}

} // namespace
} // namespace statrix

namespace statrix {
namespace {

// The Weibull-mode life test: three columns of times with suspensions, read with their marks.
TEST(WeibullExampleTest, OpensWithItsSuspensionsAndFits) {
    auto ws = std::make_unique<Workspace>();
    InitialiseWorkspace(*ws);
    const FixedWidthMeasure font;
    Recalculate(*ws, font);
    DocumentState doc;
    doc.DocumentName = std::string(STATRIX_SOURCE_DIR) + "examples/weibull-life-test.statrix";
    const DocumentResult read = ReadDocument(*ws, doc, font);
    ASSERT_TRUE(read.ok) << read.message;
    EXPECT_EQ(ws->settings.mode, ModeWeibull);
    // Column A: the twelve complete failures of the published check.
    EXPECT_EQ(ws->tables.ResultTable.Cell(1, 4), "3.53");
    EXPECT_EQ(ws->tables.ResultTable.Cell(1, 5), "693.38");
    EXPECT_EQ(ws->tables.ResultTable.Cell(1, 7), "12");
    // Column B: 5100 F, 9500 S, 15000 F, 22000 S, 40000 F.
    EXPECT_EQ(ws->life.SuspensionMarks(2, 3), 1);
    EXPECT_EQ(ws->life.SuspensionMarks(2, 5), 1);
    EXPECT_EQ(ws->analysis.ColumnStats[2].summary.n, 3);
    EXPECT_EQ(ws->analysis.ColumnStats[2].summary.entries.value(), 5);
    EXPECT_EQ(ws->tables.ResultTable.Cell(2, 7), "3");
    // Column C: twelve entries, six of them suspensions.
    EXPECT_EQ(ws->analysis.ColumnStats[3].summary.n, 6);
    EXPECT_EQ(ws->analysis.ColumnStats[3].summary.entries.value(), 12);
    EXPECT_GT(ws->analysis.ColumnStats[3].weibull.value().beta, 1);
    // The example is in the form the program writes.
    EXPECT_EQ(DocumentText(*ws, doc), ReadFileBytes(doc.DocumentName).bytes);
}

} // namespace
} // namespace statrix
