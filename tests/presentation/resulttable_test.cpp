// The result table: group rows and bands, cell marks and colours, fitted numbers, and the
// colouring of input cells.
#include "pipeline/recalculate.h"
#include "presentation/figuretext.h"
#include "presentation/resulttable.h"
#include "workspace/fixedwidthmeasure.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace statrix {
namespace {

const FixedWidthMeasure kFont;
constexpr Rgb kYellow{255, 255, 0}, kTeal{0, 128, 128}, kRed{255, 0, 0}, kOrange{255, 128, 0};
constexpr Rgb kWhite{255, 255, 255}, kLightGray{245, 245, 245};

class ResultTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        ws = std::make_unique<Workspace>();
        InitialiseWorkspace(*ws);
    }
    void Fill(int col, const std::vector<std::string>& texts) {
        for (size_t k = 0; k < texts.size(); ++k)
            ws->data.InputTable.SetCell(col, static_cast<int>(k) + 2, texts[k]);
    }
    void Select(int item) { ws->settings.resultSelectors.fill(item); }
    ColumnResults& Stats(int col) { return ws->analysis.ColumnStats[static_cast<size_t>(col)]; }
    std::unique_ptr<Workspace> ws;
};

TEST_F(ResultTableTest, RowCountsAndBands) {
    Select(13); // "none" everywhere: only the settings rows
    BuildResultTable(*ws, kFont);
    EXPECT_EQ(ws->tables.ResultTable.RowCount(), 4);

    Select(11); // "Correlation" twelve times, bands alternating from group to group
    BuildResultTable(*ws, kFont);
    EXPECT_EQ(ws->tables.ResultTable.RowCount(), 52);
    EXPECT_EQ(ws->tables.ResultTable.Cell(0, 4), "Correl r");
    EXPECT_EQ(ws->tables.ResultTable.Cell(0, 51), "Regression");
    for (int row = 4; row < 52; ++row) {
        const Rgb expected = ((row - 4) / 4) % 2 == 0 ? kLightGray : kWhite;
        EXPECT_EQ(ResultCellStyle(*ws, 1, row).background, expected) << row;
    }
    EXPECT_EQ(ResultCellStyle(*ws, 1, 0).background, (Rgb{255, 250, 205}));

    ws->settings.mode = ModeWeibull; // rows 4 to 7 belong to the Weibull results
    BuildResultTable(*ws, kFont);
    EXPECT_EQ(ws->tables.ResultTable.RowCount(), 56);

    ws->settings.mode = ModeBasic;
    ws->settings.resultSelectors = {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13};
    BuildResultTable(*ws, kFont);
    EXPECT_EQ(ws->tables.ResultTable.RowCount(), 4 + 1 + 1 + 1 + 1 + 3 + 1 + 3 + 2 + 3 + 4 + 2);
    ws->settings.notNormal = true; // the Levene group has one row less
    BuildResultTable(*ws, kFont);
    EXPECT_EQ(ws->tables.ResultTable.RowCount(), 4 + 1 + 1 + 1 + 1 + 3 + 1 + 3 + 2 + 2 + 4 + 2);
    EXPECT_EQ(ResultGroupList(true)[6], "Diff Median");
    EXPECT_EQ(ResultGroupList(false)[9], "Kurtosis");
}

TEST_F(ResultTableTest, CapabilityRowsSayTheyUseTheOverallStandardDeviation) {
    BuildResultTable(*ws, kFont); // the default selectors: "% Cp Cpk" on rows 8 to 10
    const std::string text =
        "Cp and Cpk from the overall standard deviation (Pp and Ppk in AIAG terms). Quality › "
        "Capability Analysis... shows Cp and Cpk from the within-subgroup sigma beside Pp and "
        "Ppk, with their confidence intervals and the one-page study.";
    EXPECT_EQ(ResultRowToolTip(*ws, 9), text);
    EXPECT_EQ(ResultRowToolTip(*ws, 10), text);
    for (int row : {0, 4, 8, 11, 999}) EXPECT_EQ(ResultRowToolTip(*ws, row), "") << row;
}

TEST_F(ResultTableTest, EmptyColumnShowsNothingAndDrawsMarksWhite) {
    Fill(1, {"1", "2", "3", "4"});
    Recalculate(*ws, kFont);
    for (int row = 4; row < ws->tables.ResultTable.RowCount(); ++row)
        EXPECT_EQ(ws->tables.ResultTable.Cell(2, row), "") << row;
    EXPECT_EQ(ws->tables.ResultTable.Cell(1, 4), "2.50");
    EXPECT_EQ(ws->tables.ResultTable.Cell(1, 5), "4");
    ws->analysis.ResultMarks[2][11] = "y";
    ws->analysis.ResultMarks[1][11] = "y";
    EXPECT_EQ(ResultCellStyle(*ws, 2, 11).background, kWhite);
    EXPECT_EQ(ResultCellStyle(*ws, 1, 11).background, kYellow);
    EXPECT_TRUE(ResultCellStyle(*ws, 1, 11).marked);
}

TEST_F(ResultTableTest, LongNumbersAreShortenedToTheColumn) {
    Fill(1, {"1234567.1234", "1234567.1234"});
    ws->data.InputTable.SetColWidth(1, 60);
    LinkResultWidths(*ws);
    SetDecimals(*ws, "4", kFont);
    Recalculate(*ws, kFont);
    const std::string mean(ws->tables.ResultTable.Cell(1, 4));
    EXPECT_NE(mean, "1234567.1234");
    EXPECT_FALSE(mean.empty());
    EXPECT_LE(kFont.TextWidth(mean) + 2, 60) << mean;
}

TEST_F(ResultTableTest, TestGroupsMarkSignificanceNormalityAndSampleSize) {
    // Formatting only: the test results are set by hand, column 2 compared with column 1.
    Fill(1, {"1", "2", "3", "4", "5"});
    Fill(2, {"2", "3", "4", "5", "9"});
    Recalculate(*ws, kFont);
    struct Case {
        const char* name;
        double p;          // t-test two-sided p
        double refNormP;   // normality p of the reference column
        double sampleSize; // the t-test's required sample size
        int tSides;
        const char* pText;
        Rgb pColour;
        const char* dfText;
    };
    const Case cases[] = {
        {"significant", 0.03, 0.5, 0, 1, "0.03", kYellow, "6"},
        {"not significant", 0.2, 0.5, 0, 1, "0.20", kTeal, "6"},
        {"one-sided halves p", 0.08, 0.5, 0, 0, "0.04", kYellow, "6"},
        {"reference not normal", 0.03, 0.05, 0, 1, "0.03", kRed, "6"},
        {"too few values", 0.03, 0.5, 12, 1, "0.03", kYellow, "6 (12)"},
    };
    for (const Case& tc : cases) {
        auto& s = Stats(2);
        s.comparison.compareWith = 1;
        s.comparison.diffMean = 1.6;
        s.comparison.tTest = TTestResults{2.5, 6, tc.p, tc.sampleSize};
        s.normality = NormalityResults{0, 0.5};
        Stats(1).normality = NormalityResults{0, tc.refNormP};
        ws->settings.tTestSides = tc.tSides;
        BuildResultTable(*ws, kFont);
        // Default groups: Mean, n, Median, STDEV (rows 4 to 7), % Cp Cpk (8 to 10), Difference
        // (11), Diff mean (12 to 14), the seventh group and so on a gray band.
        EXPECT_EQ(ws->tables.ResultTable.Cell(0, 12), "t-test t");
        EXPECT_EQ(ws->tables.ResultTable.Cell(2, 11), "1.60") << tc.name;
        EXPECT_EQ(ws->tables.ResultTable.Cell(2, 12), "2.50") << tc.name;
        EXPECT_EQ(ws->tables.ResultTable.Cell(2, 13), tc.dfText) << tc.name;
        EXPECT_EQ(ws->tables.ResultTable.Cell(2, 14), tc.pText) << tc.name;
        EXPECT_EQ(ResultCellStyle(*ws, 2, 14).background, tc.pColour) << tc.name;
        EXPECT_EQ(ResultCellStyle(*ws, 2, 13).background, tc.sampleSize > 0 ? kOrange : kLightGray)
            << tc.name;
        EXPECT_EQ(ws->tables.ResultTable.Cell(1, 12), "") << "column 1 compares with nothing";
    }

    // F test "not equal": twice the smaller tail, at most 1 (an upper tail of 0.59 read 1.18);
    // "bigger/smaller" shows the upper tail itself.
    Stats(2).comparison.fTest = FTestResults{1.04, 0.59, 0};
    for (const auto& [sides, text] : {std::pair{1, "0.82"}, {0, "0.59"}}) {
        ws->settings.fTestSides = sides;
        BuildResultTable(*ws, kFont);
        EXPECT_EQ(ws->tables.ResultTable.Cell(0, 19), "F test p");
        EXPECT_EQ(ws->tables.ResultTable.Cell(2, 19), text) << sides;
    }

    // Not normal: the Levene p above 0.8 reads ">0.8".
    ws->settings.notNormal = true;
    Stats(2).comparison.levene = LeveneResults{0.01, 0.93};
    BuildResultTable(*ws, kFont);
    EXPECT_EQ(ws->tables.ResultTable.Cell(0, 17), "Levene F");
    EXPECT_EQ(ws->tables.ResultTable.Cell(2, 17), "0.010");
    EXPECT_EQ(ws->tables.ResultTable.Cell(2, 18), ">0.8");
    EXPECT_EQ(ResultCellStyle(*ws, 2, 18).background, kTeal);
}

// A count with the sample size it needs keeps its leading digits: "t-test DF" read "135 (24742)"
// for 18135 in a narrow column. The space goes first, then numbers of many digits are shortened.
TEST_F(ResultTableTest, CountWithNeededSampleSizeFitsItsColumn) {
    const struct {
        double count, needed;
        int width;
        const char* text;
    } cases[] = {
        // The space stays whatever the width, so cells of one kind read alike: it is not
        // counted against the width (88 holds "18135(24742)", not "18135 (24742)").
        {47, 29, 80, "47 (29)"},
        {18135, 24742, 100, "18135 (24742)"},
        {18135, 24742, 88, "18135 (24742)"},
        // Five digits cannot be shortened: the grid draws this text smaller.
        {18135, 24742, 80, "18135 (24742)"},
        {123456789, 987654321, 80, "1e+08 (1e+09)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitCountWithNeeded(c.count, c.needed, c.width, kFont), c.text) << c.width;

    // The result table writes the DF cell so, and fits the t beside it.
    Fill(1, {"1", "2", "3", "4", "5"});
    Fill(2, {"2", "3", "4", "5", "9"});
    Recalculate(*ws, kFont);
    for (int c : {1, 2}) ws->data.InputTable.SetColWidth(c, 88);
    LinkResultWidths(*ws);
    auto& s = Stats(2);
    s.comparison.compareWith = 1;
    s.comparison.diffMean = 1.6;
    s.comparison.tTest = TTestResults{123456789.25, 18135, 0.03, 24742};
    BuildResultTable(*ws, kFont);
    EXPECT_EQ(ws->tables.ResultTable.Cell(0, 13), "t-test DF");
    EXPECT_EQ(ws->tables.ResultTable.Cell(2, 13), "18135 (24742)");
    const std::string t(ws->tables.ResultTable.Cell(2, 12));
    EXPECT_LE(kFont.TextWidth(t) + 2, 88) << t;
}

TEST_F(ResultTableTest, ColumnsTooShortForTheNormalityTestAreNeverMarkedNotNormal) {
    // Normality is tested from three values on. Column B holds two: its normality p is no test
    // result, so neither its own cells nor those of a column compared with it turn red.
    Fill(1, {"1", "2", "3", "4", "5", "6"});
    Fill(2, {"4", "6"});
    ws->tables.ResultTable.SetCell(1, 0, "B");
    ws->tables.ResultTable.SetCell(2, 0, "A");
    for (int c : {1, 2}) {
        ws->tables.ResultTable.SetCell(c, 2, "9");
        ws->tables.ResultTable.SetCell(c, 3, "0");
    }
    Recalculate(*ws, kFont);
    ASSERT_GE(ws->analysis.ColumnStats[1].normality.value().p, 0.1); // A itself passes its test
    for (const char* label : {"t-test p", "% out of tol", "Cp", "Cpk"}) {
        int row = 0;
        while (row < ws->tables.ResultTable.RowCount() &&
               ws->tables.ResultTable.Cell(0, row) != label)
            ++row;
        ASSERT_LT(row, ws->tables.ResultTable.RowCount()) << label;
        for (int c : {1, 2}) {
            EXPECT_FALSE(ws->tables.ResultTable.Cell(c, row).empty()) << label << " column " << c;
            EXPECT_NE(ResultCellStyle(*ws, c, row).background, kRed) << label << " column " << c;
        }
    }
}

// A column without spread has no normality test: its cells stay empty and uncoloured (they read
// "0.000" and a red "0.00", as if the test had rejected normality).
TEST_F(ResultTableTest, ConstantColumnHasNoNormalityCells) {
    Fill(1, {"1", "1", "1", "1"});
    Recalculate(*ws, kFont);
    ASSERT_FALSE(ws->analysis.ColumnStats[1].normality);
    int row = 0;
    while (row < ws->tables.ResultTable.RowCount() &&
           ws->tables.ResultTable.Cell(0, row) != "Normality A²")
        ++row;
    ASSERT_LT(row + 1, ws->tables.ResultTable.RowCount());
    for (int r : {row, row + 1}) {
        EXPECT_EQ(ws->tables.ResultTable.Cell(1, r), "") << r;
        EXPECT_NE(ResultCellStyle(*ws, 1, r).background, kRed) << r;
    }
}

TEST_F(ResultTableTest, InputCellsShowOutliersAndTolerances) {
    // 1 .. 9 and 20: quartiles 3 and 8, fences -4.5 and 15.5, extreme fences -12 and 23.
    Fill(1, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "20"});
    Fill(2, {"1", "1", "1", "1", "5"}); // 5 lies beyond the extreme fence at 1
    Fill(3, {"4", "4", "4"});
    Recalculate(*ws, kFont);
    EXPECT_EQ(InputCellStyle(*ws, 1, 11).background, (Rgb{192, 192, 192}));
    EXPECT_EQ(InputCellStyle(*ws, 1, 10).background, kWhite);
    EXPECT_EQ(InputCellStyle(*ws, 2, 6).background, (Rgb{128, 128, 128}));
    EXPECT_EQ(InputCellStyle(*ws, 2, 2).background, kWhite);
    EXPECT_EQ(InputCellStyle(*ws, 3, 2).background, kWhite); // no spread, no outlier

    // Red letters above a filled "Max Tol." (the tolerance as the capability step reads it).
    ws->tables.ResultTable.SetCell(1, 2, "8.00");
    Stats(1).tolerances.upper = 8;
    EXPECT_EQ(InputCellStyle(*ws, 1, 10).text, kRed);
    EXPECT_EQ(InputCellStyle(*ws, 1, 9).text, (Rgb{0, 0, 0}));
    ws->tables.ResultTable.SetCell(1, 2, "");
    EXPECT_EQ(InputCellStyle(*ws, 1, 10).text, (Rgb{0, 0, 0}));
}

TEST_F(ResultTableTest, SettingsRowsShowTheEntriesInTheirNormalForm) {
    Fill(1, {"1", "2", "3"});
    Fill(2, {"4", "5", "6"});
    Fill(3, {"7", "8", "9"});
    Recalculate(*ws, kFont);
    // "Compare with": letters in upper case, also letters that name no column; anything else
    // is emptied.
    const struct {
        const char* typed;
        const char* shown;
    } letters[] = {{"b", "B"}, {"cv", "CV"}, {"1", ""}};
    for (int c = 1; c <= 3; ++c) ws->tables.ResultTable.SetCell(c, 0, letters[c - 1].typed);
    WriteCompareWithCells(*ws);
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(ws->tables.ResultTable.Cell(c, 0), letters[c - 1].shown);

    // A tolerance is shown with the decimals, fitted to the column; its value stays as it was
    // typed. A cell without a tolerance is emptied.
    ws->tables.ResultTable.SetColWidth(1, 200);
    ws->data.Tolerances[1][1] = {true, 10.005, ""};
    ws->tables.ResultTable.SetCell(1, 2, "text");
    WriteToleranceCells(*ws, kFont);
    EXPECT_EQ(ws->tables.ResultTable.Cell(1, 1), "10.01");
    EXPECT_EQ(ws->data.Tolerances[1][1].shown, "10.01");
    EXPECT_EQ(ws->data.Tolerances[1][1].value, 10.005);
    EXPECT_EQ(ws->tables.ResultTable.Cell(1, 2), "");
}

} // namespace
} // namespace statrix
