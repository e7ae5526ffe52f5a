// The GrrTable in GRR mode: the recalculation writes the analysis into the rows of its layout
// (interaction pooled, retained, nested), "Min p", "Destructive (nested)" and the decimals move
// or reformat them, and the cells are drawn with the verdict colours.
#include "grr/grrmodel.h"
#include "grr/grrplan.h"

#include "grrfixture.h"
#include "numeric/numbertext.h"
#include "pipeline/recalculate.h"
#include "pipeline/subsystemmodels.h"
#include "presentation/grrtable.h"
#include "workspace/fixedwidthmeasure.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace statrix {
namespace {

using namespace statrix::testing;

const FixedWidthMeasure kFont;

// The AIAG study typed into a GRR-mode workspace through its generated plan.
class GrrTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        ws = std::make_unique<Workspace>();
        InitialiseWorkspace(*ws);
        Recalculate(*ws, models, kFont);
        ASSERT_TRUE(SwitchMode(*ws, models, ModeGrr, kFont));
        ASSERT_TRUE(GenerateGrrArray(*ws, "10", "3", "3").written);
        MarkCellEdited(*ws, TableId::Factorial, 1, 1);
        int row = 2;
        for (int p = 0; p < 10; ++p)
            for (int o = 0; o < 3; ++o)
                for (int k = 0; k < 3; ++k) {
                    ws->data.InputTable.SetCell(1, row, GeneralNumberText(kAiag[o][k][p]));
                    MarkCellEdited(*ws, TableId::Input, 1, row++);
                }
        SetSetting(1, 1, "-4");
        SetSetting(1, 2, "4");
        Recalculate(*ws, models, kFont);
    }
    void SetSetting(int col, int row, const std::string& text) {
        ws->tables.GrrTable.SetCell(col, row, text);
        MarkCellEdited(*ws, TableId::Grr, col, row);
    }
    std::string Cell(int col, int row) const {
        return std::string(ws->tables.GrrTable.Cell(col, row));
    }
    // Column 0 of rows first to first + names.size() - 1.
    void ExpectNames(int first, const std::vector<std::string>& names) const {
        for (size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(Cell(0, first + static_cast<int>(i)), names[i]) << "row " << first + i;
    }
    std::unique_ptr<Workspace> ws;
    SubsystemModels models; // the DOE state, and what the recalculations keep of the GRR analysis
};

TEST_F(GrrTableTest, PooledInteractionGivesBothTables) {
    EXPECT_FALSE(models.grr.analysis.interactionRetained);
    EXPECT_EQ(Cell(1, 3), "ANOVA with interactions");
    const char* headings[] = {"DF", "SS", "MS", "F", "p"};
    for (int c = 1; c <= 5; ++c) {
        EXPECT_EQ(Cell(c, 4), headings[c - 1]);
        EXPECT_EQ(Cell(c, 12), Cell(c, 4));
    }
    ExpectNames(5, {"Parts", "Operators", "Interaction", "e", "Total"});
    // Row: DF, SS, MS, F, p with two decimals.
    const std::vector<std::vector<std::string>> first = {{"9", "88.36", "9.82", "492.29", "<0.01"},
                                                         {"2", "3.17", "1.58", "79.41", "<0.01"},
                                                         {"18", "0.36", "0.02", "0.43", "0.97"},
                                                         {"60", "2.76", "0.05", "", ""},
                                                         {"89", "94.65", "", "", ""}};
    for (int r = 0; r < 5; ++r)
        for (int c = 1; c <= 5; ++c)
            EXPECT_EQ(Cell(c, 5 + r), first[r][c - 1]) << c << "," << 5 + r;
    EXPECT_EQ(Cell(1, 11), "ANOVA no interactions");
    ExpectNames(13, {"Parts", "Operators", "e", "Total"});
    EXPECT_EQ(Cell(4, 13), "245.61");
    EXPECT_EQ(Cell(1, 15), "78");
    EXPECT_EQ(Cell(1, 19), "STDEV");
    EXPECT_EQ(Cell(2, 19), "% Var");
    EXPECT_EQ(Cell(3, 19), "% Tol");
    EXPECT_EQ(Cell(4, 19), "% Contr");
    EXPECT_EQ(Cell(5, 19), "95% low");
    ExpectNames(20,
                {"Total Gage R&R", "Repeatability", "Reproducibility", "Operator",
                 "Operator x Part", "Part-To-Part", "Total Variation", "ndc", "% GRR interval"});
    EXPECT_EQ(Cell(1, 20), "0.30");
    EXPECT_EQ(Cell(2, 20), "27.86");
    EXPECT_EQ(Cell(3, 20), "22.68");
    EXPECT_EQ(Cell(4, 20), "7.76");
    EXPECT_EQ(Cell(2, 26), "100.00");
    EXPECT_EQ(Cell(1, 27), "4");
    EXPECT_EQ(Cell(5, 28), "13.60");
    EXPECT_EQ(Cell(6, 28), "81.69");
    ExpectNames(30, {"GRR Good", "Consider improve", "Not acceptable"});
    EXPECT_EQ(Cell(1, 31), "10%-30%");

    // The level groups carry the interaction cells from this recalculation on: "All factors",
    // 10 parts, 3 operators, 30 cells.
    EXPECT_EQ(ws->analysis.AnalysisExtent.columns, 44);
    // What the command line reports is the analysis the table shows.
    const GrrAnalysis a = AnalyseGrr(ReadGrrModel(*ws, models.doe.coding, models.doe.interactions));
    EXPECT_EQ(FormatNumber(a.anova[0].ss, 2), Cell(2, 5));
    EXPECT_EQ(FormatNumber(a.variance[0].stdev, 2), Cell(1, 20));
}

// A part one operator skipped (part 1, operator 3: rows 8 to 10 left empty) is analysed as
// measured: the interaction SS is R's sequential 0.3581, not the 0.0031 left over by the
// balanced formulas, and the variance block says its components are REML estimates.
TEST_F(GrrTableTest, SkippedCellIsAnalysedUnbalanced) {
    EXPECT_EQ(Cell(0, 19), "");
    for (int row = 8; row <= 10; ++row) {
        ws->data.InputTable.SetCell(1, row, "");
        MarkCellEdited(*ws, TableId::Input, 1, row);
    }
    ws->settings.decimals = 4;
    Recalculate(*ws, models, kFont);
    EXPECT_EQ(Cell(2, 7), "0.3581");
    EXPECT_EQ(Cell(1, 8), "58");
    EXPECT_EQ(Cell(0, 19), "unbalanced: REML");
    EXPECT_EQ(Cell(1, 19), "STDEV");
    // Repeatability and part-to-part from lmer's REML fit without the interaction.
    EXPECT_EQ(Cell(1, 21), "0.2032"); // sqrt(0.041292037)
    EXPECT_EQ(Cell(1, 25), "1.0423"); // sqrt(1.0863983)
}

// More levels than the level strip shows: "Amount of levels is too high." is a box when the
// levels go over the limit, then a status text on every edit until they are back under it (150
// parts gave a box on each of the 150 values typed).
TEST_F(GrrTableTest, TooManyLevelsIsOneBoxThenAStatusText) {
    std::vector<std::string> boxes, status;
    RecalcHooks hooks;
    hooks.showMessage = [&boxes](const std::string& text) { boxes.push_back(text); };
    hooks.showStatus = [&status](const std::string& text) { status.push_back(text); };
    auto setParts = [this](int count) {
        for (int row = 2; row <= 151; ++row) {
            ws->tables.FactorialTable.SetCell(1, row, std::to_string(row <= 1 + count ? row : 2));
            ws->tables.FactorialTable.SetCell(2, row, row % 2 ? "1" : "2");
            MarkCellEdited(*ws, TableId::Factorial, 1, row);
        }
    };
    const std::string tooMany = "Amount of levels is too high.";
    setParts(150);
    for (int edit = 0; edit < 3; ++edit) {
        ws->data.InputTable.SetCell(1, 100 + edit, std::to_string(edit));
        MarkCellEdited(*ws, TableId::Input, 1, 100 + edit);
        Recalculate(*ws, models, kFont, hooks);
    }
    EXPECT_EQ(boxes, std::vector<std::string>{tooMany});
    EXPECT_EQ(status, std::vector<std::string>(3, tooMany));
    setParts(10);
    Recalculate(*ws, models, kFont, hooks);
    EXPECT_EQ(status.back(), "");
    setParts(150);
    Recalculate(*ws, models, kFont, hooks);
    EXPECT_EQ(boxes, std::vector<std::string>(2, tooMany)) << "over the limit again";
}

// The model is read from the workspace as the user left it: the settings cells as typed (comma
// decimals, an invalid "Min p"), and every measured run, one without an operator label too,
// which the analysis then leaves out.
TEST_F(GrrTableTest, ModelIsReadFromTheCellsAsTyped) {
    SetSetting(1, 1, "-4,5");
    SetSetting(3, 1, "1,5");
    SetSetting(3, 2, "5,15");
    ws->tables.FactorialTable.SetCell(2, 5, ""); // part 1, operator 2, replication 1
    MarkCellEdited(*ws, TableId::Factorial, 2, 5);
    ws->settings.destructive = true;
    const GrrModel model = ReadGrrModel(*ws, models.doe.coding, models.doe.interactions);
    EXPECT_EQ(model.settings.minTol, -4.5);
    EXPECT_EQ(model.settings.maxTol, 4);
    EXPECT_EQ(model.settings.toleranceWidth, 8.5);
    EXPECT_EQ(model.settings.minP, kDefaultMinP);
    EXPECT_EQ(model.settings.sigmaMultiplier, 5.15);
    EXPECT_EQ(model.settings.poolP, kDefaultPoolP);
    EXPECT_TRUE(model.destructive);

    ws->settings.destructive = false;
    Recalculate(*ws, models, kFont);
    const GrrModel recoded = ReadGrrModel(*ws, models.doe.coding, models.doe.interactions);
    EXPECT_EQ(recoded.study.levels, (std::array<int, 2>{10, 3}));
    EXPECT_TRUE(recoded.study.interaction);
    ASSERT_EQ(recoded.study.measurements.size(), 90u);
    const GrrMeasurement& unlabelled = recoded.study.measurements[3];
    EXPECT_EQ(unlabelled.part, 1);
    EXPECT_EQ(unlabelled.operator_, 0);
    EXPECT_EQ(unlabelled.value, kAiag[1][0][0]);
    EXPECT_EQ(models.grr.analysis.anova.back().df, 88) << "the unlabelled run takes no part";
    EXPECT_EQ(Cell(3, 1), "0.05") << "an invalid Min p takes its start-up value";
    EXPECT_EQ(Cell(5, 1), "0.25");
    EXPECT_EQ(Cell(1, 1), "-4.5");
}

// Pooling follows "Pool p", the colours "Min p".
TEST_F(GrrTableTest, PoolPAboveTheInteractionPKeepsIt) {
    SetSetting(3, 1, "0,99");
    Recalculate(*ws, models, kFont);
    EXPECT_FALSE(models.grr.analysis.interactionRetained) << "Min p does not decide the pooling";
    SetSetting(5, 1, "0,99");
    Recalculate(*ws, models, kFont);
    EXPECT_TRUE(models.grr.analysis.interactionRetained);
    EXPECT_EQ(Cell(5, 1), "0.99");
    for (int r = 10; r <= 12; ++r)
        for (int c = 0; c < GrrTableColumns; ++c) EXPECT_EQ(Cell(c, r), "") << c << "," << r;
    EXPECT_EQ(Cell(1, 13), "STDEV");
    ExpectNames(14, {"Total Gage R&R", "Repeatability", "Reproducibility", "Operator",
                     "Operator x Part", "Part-To-Part", "Total Variation", "ndc"});
    EXPECT_EQ(Cell(2, 14), "28.75");
    ExpectNames(24, {"GRR Good", "Consider improve", "Not acceptable"});
    EXPECT_EQ(Cell(0, 30), "");
}

TEST_F(GrrTableTest, DestructiveStudyIsNested) {
    ws->settings.destructive = true;
    Recalculate(*ws, models, kFont);
    EXPECT_TRUE(models.grr.analysis.interactionRetained);
    EXPECT_EQ(Cell(1, 3), "ANOVA");
    ExpectNames(5, {"Part (Operator)", "Operators", "e", "Total"});
    EXPECT_EQ(Cell(1, 5), "27"); // 3 operators x (10 - 1) parts
    EXPECT_EQ(Cell(1, 7), "60");
    EXPECT_EQ(Cell(1, 11), "STDEV");
    ExpectNames(12, {"Total Gage R&R", "Repeatability", "Reproducibility", "Operator",
                     "Part-To-Part", "Total Variation", "ndc", "% GRR interval"});
    ExpectNames(21, {"GRR Good", "Consider improve", "Not acceptable"});
}

TEST_F(GrrTableTest, DecimalsAndToleranceReachTheTable) {
    SetDecimals(*ws, models, "4", kFont);
    EXPECT_EQ(Cell(2, 5), "88.3619");
    EXPECT_EQ(Cell(5, 5), "<0.01") << "p keeps two decimals";
    EXPECT_EQ(Cell(2, 20), "27.86");

    SetSetting(1, 2, "");
    Recalculate(*ws, models, kFont);
    EXPECT_EQ(Cell(2, 20), "27.86");
    for (int r = 20; r <= 26; ++r) EXPECT_EQ(Cell(3, r), "") << r;
}

TEST_F(GrrTableTest, TooFewMeasurementsLeaveOnlyTheSettings) {
    for (int row = 3; row <= 91; ++row) {
        ws->data.InputTable.SetCell(1, row, "");
        MarkCellEdited(*ws, TableId::Input, 1, row);
    }
    Recalculate(*ws, models, kFont);
    for (int r = 3; r < GrrTableRows; ++r)
        for (int c = 0; c < GrrTableColumns; ++c) ASSERT_EQ(Cell(c, r), "") << c << "," << r;
    EXPECT_EQ(Cell(1, 1), "-4");
}

// Right-aligned texts wider than their column lost their leading digits ("1.440000" shown for
// 61.44): every column is as wide as its widest text and shrinks back with it, never below the
// width the table starts with; the ANOVA titles span their table and widen no column.
TEST_F(GrrTableTest, ColumnsAreAsWideAsTheirTexts) {
    const TextGrid& grr = ws->tables.GrrTable;
    auto expectWholeTexts = [&] {
        for (int c = 0; c < GrrTableColumns; ++c)
            for (int r = 0; r < GrrTableRows; ++r) {
                if (c == 1 && (r == 3 || r == 11)) continue; // the titles
                EXPECT_LE(kFont.TextWidth(grr.Cell(c, r)) + 4, grr.ColWidth(c))
                    << c << "," << r << " " << grr.Cell(c, r);
            }
    };
    const std::vector<int> startWidths{120, 60, 60, 60, 60, 60, 60};
    auto widths = [&] {
        std::vector<int> w;
        for (int c = 0; c < GrrTableColumns; ++c) w.push_back(grr.ColWidth(c));
        return w;
    };
    expectWholeTexts();
    EXPECT_EQ(widths(), startWidths);

    // F of the parts "492.291423"; a long lower limit and factor name widen the settings' and
    // the names' columns.
    SetDecimals(*ws, models, "6", kFont);
    SetSetting(1, 1, "-123456.789012");
    ws->tables.FactorialTable.SetCell(2, 1, "Operators of the night shift");
    MarkCellEdited(*ws, TableId::Factorial, 2, 1);
    Recalculate(*ws, models, kFont);
    ASSERT_EQ(Cell(4, 5), "492.291423");
    ASSERT_EQ(Cell(1, 1), "-123456.789012");
    ASSERT_EQ(Cell(0, 6), "Operators of the night shift");
    expectWholeTexts();
    EXPECT_EQ(grr.ColWidth(0), 28 * 7 + 4);
    EXPECT_EQ(grr.ColWidth(1), 14 * 7 + 4);
    EXPECT_EQ(grr.ColWidth(4), 10 * 7 + 4);

    SetDecimals(*ws, models, "2", kFont);
    SetSetting(1, 1, "-4");
    ws->tables.FactorialTable.SetCell(2, 1, "Operators");
    MarkCellEdited(*ws, TableId::Factorial, 2, 1);
    Recalculate(*ws, models, kFont);
    EXPECT_EQ(widths(), startWidths);
}

// A smaller plan generated over the study replaces it whole: the part and operator labels of
// the rows below it went into the analysis with the old measurements.
TEST_F(GrrTableTest, SmallerPlanLeavesTheRowsBelowItOutOfTheStudy) {
    ASSERT_TRUE(GenerateGrrArray(*ws, "5", "2", "2").written);
    MarkCellEdited(*ws, TableId::Factorial, 1, 1);
    Recalculate(*ws, models, kFont);
    EXPECT_EQ(ws->tables.FactorialTable.UsedRows(1), 22);
    EXPECT_EQ(ws->tables.FactorialTable.UsedRows(2), 22);
    EXPECT_EQ(ws->data.InputTable.Cell(1, 91), GeneralNumberText(kAiag[2][2][9]))
        << "measurements stay";
    ExpectNames(5, {"Parts", "Operators", "Interaction", "e", "Total"});
    EXPECT_EQ(Cell(1, 5), "4");
    EXPECT_EQ(Cell(1, 6), "1");
    EXPECT_EQ(Cell(1, 9), "19") << "the 20 runs of the plan";
}

// The verdict colours judge the values, not their two-decimal text: the interaction's p
// 0.9741 is above a "Min p" of 0.972 (pooled, teal) though "0.97" is below it, and a "% Tol" of
// 10.0024 (tolerance 0 to 18.138: 100 x 6 x 0.302372 / 18.138) is above 10 though shown "10.00".
TEST_F(GrrTableTest, VerdictColoursJudgeTheFullPrecisionValue) {
    SetSetting(3, 1, "0.972");
    SetSetting(1, 1, "0");
    SetSetting(1, 2, "18.138");
    Recalculate(*ws, models, kFont);
    ASSERT_FALSE(models.grr.analysis.interactionRetained);
    const GrrLayout layout = GrrLayoutOf(false, false);
    EXPECT_EQ(Cell(5, 7), "0.97");
    EXPECT_EQ(
        GrrCellLookOf(ws->tables.GrrTable, models.grr.cellValues, layout, 5, 7).style.background,
        (Rgb{0, 128, 128}));
    EXPECT_EQ(Cell(3, 20), "10.00");
    EXPECT_EQ(
        GrrCellLookOf(ws->tables.GrrTable, models.grr.cellValues, layout, 3, 20).style.background,
        (Rgb{255, 255, 0}));
}

struct LookCase {
    GrrLayout layout;
    int col, row;
    const char* text;
    Rgb background;
    bool right;
};

TEST(GrrCellLook, ColoursAndAlignment) {
    constexpr Rgb white{255, 255, 255}, yellow{255, 255, 0}, teal{0, 128, 128}, red{255, 0, 0},
        settings{255, 250, 205};
    const LookCase cases[] = {
        {GrrLayout::CrossedRemoved, 1, 1, "10", settings, true},
        {GrrLayout::CrossedRemoved, 3, 2, "6", settings, true},
        {GrrLayout::CrossedRemoved, 5, 1, "0.25", settings, true}, // "Pool p"
        {GrrLayout::CrossedRemoved, 2, 1, "Min p", white, true},
        {GrrLayout::CrossedRemoved, 1, 3, "ANOVA with interactions", white, false},
        {GrrLayout::CrossedRemoved, 1, 11, "ANOVA no interactions", white, false},
        {GrrLayout::Nested, 1, 11, "STDEV", white, true},
        {GrrLayout::CrossedRemoved, 1, 4, "DF", white, true},
        {GrrLayout::CrossedRemoved, 5, 5, "0.04", yellow, true},
        {GrrLayout::CrossedRemoved, 5, 6, "0.05", teal, true}, // equal to "Min p"
        {GrrLayout::CrossedRemoved, 5, 13, "0.97", teal, true},
        {GrrLayout::CrossedRemoved, 5, 7, "", white, true},
        {GrrLayout::CrossedRemoved, 5, 4, "p", white, true},
        {GrrLayout::CrossedRemoved, 5, 15, "0.01", white, true}, // rows from 15 are no p values
        {GrrLayout::CrossedRemoved, 2, 20, "10.00", white, true},
        {GrrLayout::CrossedRemoved, 2, 20, "10.01", yellow, true},
        {GrrLayout::CrossedRemoved, 3, 20, "30.00", yellow, true},
        {GrrLayout::CrossedRemoved, 3, 20, "30.01", red, true},
        {GrrLayout::CrossedRemoved, 2, 14, "45.00", white, true}, // not this layout's row
        {GrrLayout::CrossedRetained, 2, 14, "45.00", red, true},
        {GrrLayout::Nested, 3, 12, "12.00", yellow, true},
        {GrrLayout::CrossedRemoved, 5, 5, "", white, true},
        {GrrLayout::CrossedRetained, 5, 14, "0.01", white, true}, // an interval bound, no p
        {GrrLayout::CrossedRemoved, 1, 28, "1.08", white, true},
        {GrrLayout::CrossedRemoved, 1, 29, "", white, false},
        {GrrLayout::CrossedRemoved, 1, 30, "<10%", white, true},
        {GrrLayout::CrossedRemoved, 1, 31, "10%-30%", yellow, true},
        {GrrLayout::CrossedRemoved, 1, 32, ">30%", red, true},
        {GrrLayout::CrossedRemoved, 1, 32, "", white, true},
        {GrrLayout::CrossedRemoved, 2, 31, "", white, false},
        {GrrLayout::CrossedRetained, 1, 25, "10%-30%", yellow, true},
        {GrrLayout::CrossedRetained, 1, 23, "", white, false},
        {GrrLayout::Nested, 1, 23, ">30%", red, true},
        {GrrLayout::Nested, 1, 20, "", white, false},
    };
    for (const LookCase& c : cases) {
        TextGrid grr(GrrTableColumns, GrrTableRows);
        grr.SetCell(3, 1, "0.05");
        if (!(c.col == 3 && c.row == 1)) grr.SetCell(c.col, c.row, c.text);
        const GrrCellLook look = GrrCellLookOf(grr, {}, c.layout, c.col, c.row);
        EXPECT_EQ(look.style.background, c.background)
            << static_cast<int>(c.layout) << " (" << c.col << "," << c.row << ") " << c.text;
        EXPECT_EQ(look.rightAligned, c.right)
            << static_cast<int>(c.layout) << " (" << c.col << "," << c.row << ")";
    }
}

} // namespace
} // namespace statrix
