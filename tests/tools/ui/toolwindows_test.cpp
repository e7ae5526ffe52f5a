// The analysis tool windows driven through the Tools menu of the main window: what they show,
// what they write into the input table and that the writing recalculates and marks the document.
#include "presentation/toolgrids.h"
#include "tools/ui/boxcoxdialog.h"
#include "tools/ui/chisquaredialog.h"
#include "tools/ui/generatedistributiondialog.h"
#include "tools/ui/multicolumntestswindow.h"
#include "tools/ui/outlierfilterdialog.h"
#include "tools/ui/proportionsdialog.h"
#include "tools/ui/rowcalculatordialog.h"
#include "tools/ui/toolwindows.h"
#include "widgets/toolgridview.h"

#include "app/mainwindowfixture.h"
#include "documents/helppages.h"
#include "doe/ui/doewindows.h"
#include "widgets/modelgraphwindow.h"
#include "widgets/radiogroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidgetSelectionRange>
#include <QTest>

namespace statrix {
namespace {

// Each test fills input columns as if typed, starts a tool through its menu action, then works the
// tool's widgets by object name and compares what grids, tables and message boxes show. All of a
// test runs on one main window and one set of fake services, so columns, text left in edit boxes
// and the list of shown messages carry over from step to step. Steps therefore can't be reordered
// freely: later checks count messages from earlier ones or expect values an earlier step wrote.
// Fill recalculates before it returns, so a tool started next works on current column statistics.
class ToolWindowsTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        Open();
    }
    // Writes the texts into input column `col` from data row 1 as if typed, then recalculates.
    void Fill(int col, const std::vector<std::string>& texts, const std::string& name = {}) {
        Workspace& ws = form->Work();
        // Row 1 of the input table holds the column name, so data row 1 is table row 2. Without a
        // name the heading stays as it was.
        if (!name.empty()) ws.data.InputTable.SetCell(col, 1, name);
        // Only the rows given are written. Refilling a column with fewer texts than it holds would
        // leave the old tail in place.
        for (std::size_t k = 0; k < texts.size(); ++k) {
            ws.data.InputTable.SetCell(col, static_cast<int>(k) + 2, texts[k]);
            MarkCellEdited(ws, TableId::Input, col, static_cast<int>(k) + 2);
        }
        form->RecalculateNow();
    }
    // Takes the data row counted from 1 and skips the heading row: Cell(3, 1) reads table row 2,
    // where Fill puts its first text.
    std::string Cell(int col, int k) const {
        return std::string(form->Work().data.InputTable.Cell(col, k + 1));
    }
    // A missing widget is reported by name and returned as null. The check is an EXPECT because
    // gtest's fatal assertions can't be used in a function that returns a value.
    template <typename T> T* Find(QWidget* window, const char* name) {
        T* widget = window->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // The ASSERT leaves only this helper, not the calling test, which goes on with its next line.
    void Click(QWidget* window, const char* button) {
        QPushButton* b = Find<QPushButton>(window, button);
        ASSERT_NE(b, nullptr);
        b->click();
    }
    // Qt sends activated only when the user picks an entry, not on setCurrentIndex, so the signal
    // is sent by hand for slots connected to it.
    static void Choose(QComboBox* list, int index) {
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
};

// One window serves five menu entries, so the pointers to its list and grids are fetched once and
// used throughout. Grid cells are addressed as column, then row.
TEST_F(ToolWindowsTest, MultiColumnTestsFromTheMenu) {
    Fill(1, {"1", "2", "3"}, "Low");
    Fill(2, {"2", "3", "4"});
    Fill(3, {"6", "7", "8"}, "High");
    Trigger("oneWayAnovaAction");
    auto* window = form->Tools().MultiColumnTests();
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "One way Anova");
    auto* list = Find<QListWidget>(window, "columnList");
    ASSERT_EQ(list->count(), 3);
    // The number in brackets is the mean here, (1 + 2 + 3) / 3 = 2. A column without a name is
    // listed by its letter, as B is below.
    EXPECT_EQ(list->item(0)->text(), "Low (2.00)");
    EXPECT_EQ(list->item(1)->text(), "B (3.00)");
    auto* anova = Find<ToolGridView>(window, "anovaGrid");
    EXPECT_EQ(anova->Grid().Cell(2, 1), ""); // the menu entry empties the results
    Click(window, "Calculate");
    // The means 2, 3 and 7 lie around 4, so the sum of squares between columns is 3 · (4 + 1 + 9)
    // = 42. With 2 degrees of freedom the mean square is 21, and F is 21 too because the variance
    // within the columns is 1.
    EXPECT_EQ(anova->Grid().Cell(2, 1), "42.00");
    EXPECT_EQ(anova->Grid().Cell(4, 1), "21.00");
    // Unticking a column recalculates at once.
    list->item(2)->setCheckState(Qt::Unchecked);
    // Low and B remain, with means 2 and 3 around 2.5: 3 · (0.25 + 0.25) = 1.5.
    EXPECT_EQ(anova->Grid().Cell(2, 1), "1.50");

    Trigger("kruskalWallisAction");
    EXPECT_EQ(window->windowTitle(), "Kruskal-Wallis Test");
    EXPECT_TRUE(Find<QCheckBox>(window, "notNormalCheck")->isChecked());
    // Ticks High again, which was unticked above. The results below appear without a click on
    // Calculate.
    Click(window, "CheckAll");
    auto* results = Find<ToolGridView>(window, "resultGrid");
    EXPECT_TRUE(results->isVisible());
    EXPECT_FALSE(anova->isVisible());
    EXPECT_EQ(results->Grid().Cell(0, 1), "H");
    EXPECT_FALSE(results->Grid().Cell(1, 1).empty());

    Trigger("multipleLeveneAction");
    EXPECT_EQ(list->item(0)->text(), "Low (1.00)"); // the standard deviation
    Trigger("multipleCorrelationAction");
    Click(window, "Calculate");
    EXPECT_EQ(results->Grid().Cell(1, 0), "B");
    EXPECT_EQ(results->Grid().Cell(1, 1), ""); // 3 values: too few for a correlation

    Trigger("multipleRegressionAction");
    auto* response = Find<QComboBox>(window, "responseCombo");
    // The three columns follow one other entry, so the index in this list equals the column
    // number: 3 is High.
    ASSERT_EQ(response->count(), 4);
    EXPECT_EQ(response->itemText(3), "High");
    // High is to be the response and must not stay ticked as a predictor. With B unticked as well,
    // Low is the only predictor and gets row 2, below the constant.
    list->item(2)->setCheckState(Qt::Unchecked);
    list->item(1)->setCheckState(Qt::Unchecked);
    Choose(response, 3);
    EXPECT_EQ(results->Grid().Cell(0, 2), "Low");
    EXPECT_EQ(results->Grid().Cell(1, 2), "1.00"); // High = Low + 5
    auto* graph = Find<QPushButton>(window, "graphButton");
    EXPECT_TRUE(graph->isVisible());
    ASSERT_TRUE(graph->isEnabled());
    graph->click();
    ModelGraphWindow* graphs = form->Doe().ModelGraphs();
    EXPECT_TRUE(graphs->isVisible());
    EXPECT_EQ(graphs->Shown(), ModelGraphWindow::Picture::Regression);
    // The response ticked as a predictor gives no report and no graph.
    list->item(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(results->Grid().Cell(0, 2), "");
    EXPECT_FALSE(graph->isEnabled());

    Trigger("multipleCorrelationAction");
    Click(window, "CheckAll");
    // A click on a disabled button does nothing, and the graph window would still show the
    // regression. The check below thus also proves that the button is enabled again.
    graph->click();
    EXPECT_EQ(graphs->Shown(), ModelGraphWindow::Picture::Correlation);
}

// In these column lists index 0 is column A, while Cell and ColumnStats count columns from 1:
// target index 4 is column E, read back as ColumnStats[5].
TEST_F(ToolWindowsTest, RowCalculatorFilterAndGeneratorWriteThroughTheEditPath) {
    // Divided by column 2, the rows give 1.5 / 2.25 = 0.67, 1 / 3 = 0.33, a division by zero, an
    // empty operand and a text operand.
    Fill(1, {"1.5", "1", "-4", "", "x"});
    Fill(2, {"2.25", "3", "0", "5", "7"});
    // Cleared after Fill, so that the flag found set below can only come from the calculator.
    form->Work().status.DocumentModified = false;
    Trigger("calculationsAction");
    auto* calc = form->Tools().RowCalculator();
    ASSERT_TRUE(calc->isVisible());
    Choose(Find<QComboBox>(calc, "operationCombo"), 3);     // "/"
    Choose(Find<QComboBox>(calc, "secondOperandCombo"), 1); // by B
    Choose(Find<QComboBox>(calc, "outputCombo"), 2);        // into C
    Click(calc, "okButton");
    EXPECT_FALSE(calc->isVisible());
    EXPECT_TRUE(form->Work().status.DocumentModified);
    EXPECT_EQ(Cell(3, 1), "0.67");
    EXPECT_EQ(Cell(3, 2), "0.33");
    EXPECT_EQ(Cell(3, 3), ""); // -4 / 0
    EXPECT_DOUBLE_EQ(form->Work().analysis.ColumnStats[3].summary.n, 2);
    // Three of the five rows get no result, but the message counts just -4 / 0. Rows with an empty
    // or text operand are not reported.
    ASSERT_EQ(services.messages.shown.size(), 1u);
    EXPECT_NE(services.messages.shown[0].text.find("1 row has no defined result"),
              std::string::npos);

    Trigger("filterAction");
    auto* filter = form->Tools().Filter();
    Find<RadioGroup>(filter, "filterRadio")->SetItemIndex(2); // "Min/max"
    Find<QLineEdit>(filter, "minEdit")->setText("0");
    Choose(Find<QComboBox>(filter, "outputCombo"), 3); // into D
    Click(filter, "okButton");
    // 1.50 shows that the filter read column A, since column C holds 0.67 in this row. The -4 in
    // row 3 is below the minimum of 0 and leaves its cell empty.
    EXPECT_EQ(Cell(4, 1), "1.50");
    EXPECT_EQ(Cell(4, 3), "");

    Trigger("generateDistAction");
    auto* generate = form->Tools().GenerateDistribution();
    Find<QLineEdit>(generate, "firstParameterEdit")->setText("10");
    Find<QLineEdit>(generate, "secondParameterEdit")->setText("2");
    Find<QLineEdit>(generate, "rowsEdit")->setText("200");
    Find<QLineEdit>(generate, "Seed")->setText("42");
    Choose(Find<QComboBox>(generate, "targetCombo"), 4); // E
    Click(generate, "okButton");
    const ColumnResults first = form->Work().analysis.ColumnStats[5];
    EXPECT_DOUBLE_EQ(first.summary.n, 200);
    // Rounding to 2 decimals moves a value by at most 0.005, and so the mean by no more than that.
    EXPECT_NEAR(first.summary.mean.value(), 10, 0.01); // exact before the rounding to 2 decimals
    // The standard deviation is not forced to 2. For 200 normal values its standard error is about
    // 2 / √400 = 0.1, so 0.3 allows three of them.
    EXPECT_NEAR(first.summary.sd.value(), 2, 0.3);
    Choose(Find<QComboBox>(generate, "targetCombo"), 5); // F, the same seed
    Click(generate, "okButton");
    // ASSERT stops at the first differing row instead of reporting up to 200 of them.
    for (int k = 1; k <= 200; ++k) ASSERT_EQ(Cell(6, k), Cell(5, k)) << k;
}

TEST_F(ToolWindowsTest, BoxCoxCalculateAndTransform) {
    Fill(1, {"-2.5", "1", "3"});
    Trigger("boxCoxAction");
    auto* boxCox = form->Tools().BoxCox();
    Click(boxCox, "calculateButton");
    // The lowest value is -2.5, so an offset of exactly 2.5 would give 0, which is still refused.
    ASSERT_EQ(services.messages.shown.size(), 1u);
    EXPECT_EQ(services.messages.shown[0].text,
              "The minimum value must be >0. Or add an offset >2.50");
    // Five values replace the three above. With the offset of 1 they become 4, 9, 16, 25 and 36,
    // whose square roots are the whole numbers 2 to 6.
    Fill(1, {"3", "8", "15", "24", "35"});
    Find<QLineEdit>(boxCox, "offsetEdit")->setText("1");
    Click(boxCox, "calculateButton");
    EXPECT_FALSE(Find<QLineEdit>(boxCox, "optimumLambdaEdit")->text().isEmpty());
    // Typed after Calculate, so that the transformation uses 0.5 and not the optimum just found.
    Find<QLineEdit>(boxCox, "lambdaEdit")->setText("0.5");
    form->Work().tables.ResultTable.SetCell(1, 1, "15"); // a nominal of the source column
    MarkCellEdited(form->Work(), TableId::Result, 1, 1);
    form->RecalculateNow();
    Click(boxCox, "transformButton");
    EXPECT_EQ(Cell(2, 1), "2.00"); // √(3 + 1)
    EXPECT_EQ(Cell(2, 5), "6.00");
    EXPECT_EQ(form->Work().tables.ResultTable.Cell(2, 1), "4.00"); // √(15 + 1)
    // Tolerance limits at or below 0 after the offset stay empty and the message names them.
    for (int row : {2, 3}) {
        // With the offset of 1 these become 0 and -1, which covers both the bound itself and a
        // value below it.
        form->Work().tables.ResultTable.SetCell(1, row, row == 2 ? "-1" : "-2");
        MarkCellEdited(form->Work(), TableId::Result, 1, row);
    }
    form->RecalculateNow();
    const std::size_t before = services.messages.shown.size();
    Click(boxCox, "transformButton");
    ASSERT_EQ(services.messages.shown.size(), before + 1);
    // rfind with position 0 can match only at the start, so this checks how the message begins.
    EXPECT_EQ(services.messages.shown.back().text.rfind(
                  "The tolerance settings Max Tol. and Min Tol. were not transformed", 0),
              0u)
        << services.messages.shown.back().text;
    EXPECT_EQ(form->Work().tables.ResultTable.Cell(2, 2), "");
    EXPECT_EQ(form->Work().tables.ResultTable.Cell(2, 3), "");

    // Values near 25 with little spread: the optimum is the edge of the search, and its power
    // (about 1e-21) is refused rather than written as 0.00.
    Fill(1, {"24.974", "24.97", "24.989", "24.993", "24.979"});
    // The offset of 1 from the earlier steps is still in the box.
    Find<QLineEdit>(boxCox, "offsetEdit")->setText("0");
    Click(boxCox, "calculateButton");
    EXPECT_EQ(Find<QLineEdit>(boxCox, "optimumLambdaEdit")->text(), "-14.99");
    const QString summary = Find<QLabel>(boxCox, "lambdaSummaryLabel")->text();
    EXPECT_TRUE(summary.contains("Lower 95% limit: ")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("The optimum lies at the edge")) << summary.toStdString();
    // The window grows with the note: every wrapped line of it is shown (it was cut off after
    // "at the edge of the").
    QCoreApplication::processEvents();
    const auto* label = Find<QLabel>(boxCox, "lambdaSummaryLabel");
    // heightForWidth is the height the wrapped text needs at the label's present width.
    EXPECT_GE(label->height(), label->heightForWidth(label->width()));
    const std::size_t shown = services.messages.shown.size();
    // No lambda is typed this time, so the optimum from Calculate applies: 25 to the power -14.99
    // is about 1e-21.
    Click(boxCox, "transformButton");
    ASSERT_EQ(services.messages.shown.size(), shown + 1);
    EXPECT_EQ(services.messages.shown.back().text.rfind("Not transformed: every power", 0), 0u)
        << services.messages.shown.back().text;
    EXPECT_EQ(Cell(2, 1), "2.00"); // the output column keeps what it held
}

// Ctrl+I copies the selected block under a heading line taken from the heading row above it:
// row 0 for the coefficients, the ANOVA's own heading row for the ANOVA rows.
TEST_F(ToolWindowsTest, CopyIncLegendHeadsTheBlock) {
    // The third list marks which cells hold a value; all five do in both columns.
    const std::vector<tools::DataColumn> columns = {
        tools::DataColumn{"x", {1, 2, 3, 4, 5}, {1, 1, 1, 1, 1}},
        tools::DataColumn{"y", {2, 4, 5, 4, 6}, {1, 1, 1, 1, 1}},
    };
    ToolGridView view(services.platform, nullptr);
    view.Show(tools::RunMultiColumnTest(tools::MultiColumnTest::Regression, columns, {0}, 1, 2));
    view.show();
    view.activateWindow();
    // The window system activates a window with a delay, so the test waits before it sets the
    // focus and sends keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    view.setFocus();
    const tools::ToolGrid& g = view.Grid();
    // Takes row before column, as Qt's selection range does, while Cell takes column before row.
    auto copy = [&](int top, int left, int bottom, int right) {
        // Without this the block of the previous call would stay selected and be copied along.
        view.clearSelection();
        view.setRangeSelected(QTableWidgetSelectionRange(top, left, bottom, right), true);
        QTest::keyClick(&view, Qt::Key_I, Qt::ControlModifier);
        return services.clipboard.text;
    };
    auto cell = [&](int c, int r) { return std::string(g.Cell(c, r)); };
    // Column 3 is blank in the heading and in both rows, hence the double tabs. The figures are
    // read from the grid, so the test checks the layout of the copy and not the regression.
    EXPECT_EQ(copy(1, 0, 2, 5), "\tCoefficient\tStandard error\t\tT\tp\r\n"
                                "Constant\t" +
                                    cell(1, 1) + "\t" + cell(2, 1) + "\t\t" + cell(4, 1) + "\t" +
                                    cell(5, 1) + "\r\n" + "x\t" + cell(1, 2) + "\t" + cell(2, 2) +
                                    "\t\t" + cell(4, 2) + "\t" + cell(5, 2) + "\r\n");
    const int anova = 4; // the ANOVA heading row of a one-predictor report
    ASSERT_TRUE(g.IsHeadingRow(anova));
    // The selection starts at column 1, yet the copied line begins with the row's label from
    // column 0, and the heading line gets an empty field above it.
    EXPECT_EQ(copy(anova + 1, 1, anova + 1, 2),
              "\t" + cell(1, anova) + "\t" + cell(2, anova) + "\r\n" + cell(0, anova + 1) + "\t" +
                  cell(1, anova + 1) + "\t" + cell(2, anova + 1) + "\r\n");
    // The comparison above takes both sides from the grid and would also pass with blank headings,
    // so one heading is checked against a fixed text.
    EXPECT_EQ(g.Cell(1, anova), "df");
}

TEST_F(ToolWindowsTest, ProportionsAndChiSquare) {
    Trigger("proportionsAction");
    auto* proportions = form->Tools().Proportions();
    // Calculates with the values the dialog starts with; none are typed before.
    Click(proportions, "calculateButton");
    EXPECT_EQ(Find<QLineEdit>(proportions, "zEdit")->text(), "-1.38");
    EXPECT_EQ(Find<QLineEdit>(proportions, "sampleSizeOneSidedEdit")->text(), "180");
    EXPECT_EQ(Find<QLineEdit>(proportions, "sampleSizeTwoSidedEdit")->text(), "229");
    // Refused counts (60 events of 50 samples) empty every result box.
    Find<QLineEdit>(proportions, "events2Edit")->setText("60");
    Click(proportions, "calculateButton");
    ASSERT_EQ(services.messages.shown.size(), 1u);
    for (const char* result : {"percentage1Edit", "percentage2Edit", "zEdit", "pOneSidedEdit",
                               "pTwoSidedEdit", "sampleSizeOneSidedEdit", "sampleSizeTwoSidedEdit"})
        EXPECT_EQ(Find<QLineEdit>(proportions, result)->text(), "") << result;
    // Puts the starting count back, so that the results return and the -1.38 expected further down
    // is in the box.
    Find<QLineEdit>(proportions, "events2Edit")->setText("42");
    Click(proportions, "calculateButton");
    auto* samples = Find<QLineEdit>(proportions, "samples1Edit");
    // Real key events, because setText bypasses a line edit's validator. The letter is dropped and
    // 60 stays.
    QTest::keyClicks(samples, "x");
    EXPECT_EQ(samples->text(), "60");
    Find<QRadioButton>(proportions, "onePortionRadio")->setChecked(true);
    EXPECT_FALSE(Find<QLineEdit>(proportions, "samples2Edit")->isVisible());
    // With one portion this box is an input, though it was a result box above. 1.5 lies outside
    // the accepted range of 0 to 1.
    Find<QLineEdit>(proportions, "percentage2Edit")->setText("1.5");
    Click(proportions, "calculateButton");
    ASSERT_EQ(services.messages.shown.size(), 2u);
    EXPECT_EQ(services.messages.shown[1].text, "Value must be between 0 and 1.");
    // Unlike the refused counts above, which empty the result boxes, this refusal leaves Z alone.
    EXPECT_EQ(Find<QLineEdit>(proportions, "zEdit")->text(), "-1.38"); // Z as it was

    Fill(1, {"10", "20", "30"});
    Trigger("chiSquareAction");
    auto* chi = form->Tools().ChiSquare();
    auto* type = Find<RadioGroup>(chi, "testKindRadio");
    type->SetItemIndex(1);
    // The click signal is sent by hand, as a user's choice would send it; the second count list
    // must then disappear.
    emit type->Clicked(1);
    EXPECT_FALSE(Find<QComboBox>(chi, "secondCountCombo")->isVisible());
    Click(chi, "okButton");
    const tools::ToolGrid& grid = Find<ToolGridView>(chi, "resultGrid")->Grid();
    // Equal shares of the total of 60 are 20 each, so chi-square is (100 + 0 + 100) / 20 = 10.
    // With 2 degrees of freedom p is e^-5 = 0.0067, shown as 0.01.
    EXPECT_EQ(grid.Cell(1, 1), "10.00");
    EXPECT_EQ(grid.Cell(1, 2), "2");
    EXPECT_EQ(grid.Cell(1, 3), "0.01");
}

TEST_F(ToolWindowsTest, EveryHelpButtonOpensItsPage) {
    auto help = [this](QWidget* window) {
        for (QPushButton* button : window->findChildren<QPushButton*>())
            if (button->text() == "Help") return button;
        ADD_FAILURE() << window->windowTitle().toStdString() << " has no Help button";
        // The cast gives both return statements the same type, which the lambda's deduced return
        // type requires.
        return static_cast<QPushButton*>(nullptr);
    };
    // Looks only at the page opened last, so it must be asked right after each click. Every page
    // in the two lists differs, so a button that opens nothing is caught: the last entry is still
    // the previous page.
    auto opened = [this](HelpPage page) {
        return !services.shell.opened.empty() &&
               services.shell.opened.back().ends_with(std::string("Help/") + HelpPageFile(page));
    };
    ToolWindows& tools = form->Tools();
    // These windows are taken straight from the tool set without a menu action; click() also works
    // on a button that is not visible.
    const std::pair<QWidget*, HelpPage> windows[] = {
        {tools.Proportions(), HelpPage::Proportions},
        {tools.ChiSquare(), HelpPage::ChiSquare},
        {tools.BoxCox(), HelpPage::BoxCox},
        {tools.GenerateDistribution(), HelpPage::GenerateDistribution},
        {tools.RowCalculator(), HelpPage::Calculations},
        {tools.Filter(), HelpPage::Filter},
    };
    for (const auto& [window, page] : windows) {
        QPushButton* button = help(window);
        ASSERT_NE(button, nullptr);
        button->click();
        EXPECT_TRUE(opened(page)) << HelpPageFile(page);
    }
    // The multi-column window opens the page of the test it shows.
    const std::pair<const char*, HelpPage> tests[] = {
        {"oneWayAnovaAction", HelpPage::OneWayAnova},
        {"kruskalWallisAction", HelpPage::KruskalWallis},
        {"multipleLeveneAction", HelpPage::VariationLevene},
        {"multipleCorrelationAction", HelpPage::Correlation},
        {"multipleRegressionAction", HelpPage::Regression},
    };
    for (const auto& [entry, page] : tests) {
        Trigger(entry);
        // The button is looked up again after each menu entry, and the page it opens must follow
        // the test now shown.
        QPushButton* button = help(tools.MultiColumnTests());
        ASSERT_NE(button, nullptr);
        button->click();
        EXPECT_TRUE(opened(page)) << entry;
    }
    // The pages are beside the test program, so none was reported missing.
    EXPECT_TRUE(services.messages.shown.empty());
}

} // namespace
} // namespace statrix
