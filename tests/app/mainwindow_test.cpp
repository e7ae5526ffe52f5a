// The main window driven like a user: typing into the input table, leaving the cell, the
// "Decimals" box, the mode selector and "Not normally distributed".
#include "mainwindowfixture.h"

#include "documents/helppages.h"
#include "widgets/radiogroup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace statrix {
namespace {

class MainWindowTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        Open();
    }

    void ClickIntoResultTable() {
        // The first settings cell in view (the table may have scrolled with the input table).
        const QModelIndex index = result->GridModel()->IndexOfCell(result->LeftCol(), 0);
        QTest::mouseClick(result->viewport(), Qt::LeftButton, {},
                          result->visualRect(index).center());
    }

    bool MenuShown(const QString& title) const {
        for (QAction* menu : form->menuBar()->actions())
            if (menu->text() == title) return menu->isVisible();
        ADD_FAILURE() << "no menu " << title.toStdString();
        return false;
    }
};

TEST_F(MainWindowTest, TypedNumbersAreReadAsSoonAsTheEditIsCommitted) {
    Workspace& ws = form->Work();
    // Column B, third and fourth data rows; Enter commits, moves one row down and recalculates.
    TypeInto(input, 2, 4, "12,5");
    PressEnter();
    EXPECT_EQ(input->CurrentRow(), 5);
    QApplication::processEvents();
    EXPECT_FALSE(ws.status.EditPending);
    EXPECT_EQ(ws.data.InputTable.Cell(2, 4), "12.50");
    // The next value typed before a recalculation ends keeps its text when the table refreshes.
    QTest::keyClicks(input, "8");
    ws.data.InputTable.SetCell(1, 2, "1");
    MarkCellEdited(ws, TableId::Input, 1, 2);
    form->RecalculateNow();
    QTest::keyClicks(QApplication::focusWidget(), ".4");
    PressEnter();
    EXPECT_TRUE(ws.status.DocumentModified);
    QApplication::processEvents();
    EXPECT_FALSE(ws.status.EditPending);
    EXPECT_EQ(ws.data.InputTable.Cell(2, 4), "12.50");
    EXPECT_EQ(ws.data.InputTable.Cell(2, 5), "8.40");
    EXPECT_DOUBLE_EQ(ws.analysis.CellValues(2, 4), 12.5);
    const int meanRow = ResultRow("Mean");
    ASSERT_GE(meanRow, 4);
    EXPECT_EQ(ws.tables.ResultTable.Cell(2, meanRow), "10.45");
    EXPECT_EQ(result->GridModel()
                  ->data(result->GridModel()->IndexOfCell(2, meanRow), Qt::DisplayRole)
                  .toString(),
              "10.45");

    // A second click without an edit does not recalculate.
    const auto revision = ws.tables.ResultTable.Revision();
    ClickIntoResultTable();
    EXPECT_EQ(ws.tables.ResultTable.Revision(), revision);

    // F2 starts editing from the full-precision value.
    input->SetCurrentCell(2, 4);
    input->setFocus();
    QTest::keyClick(input, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "12.5");
    QTest::keyClick(editor, Qt::Key_Left); // moves the caret, the edit goes on
    EXPECT_EQ(QApplication::focusWidget(), editor);
    QTest::keyClick(editor, Qt::Key_Escape);

    // Typing then an arrow key ends the edit and moves on.
    TypeInto(input, 3, 2, "7");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(ws.data.InputTable.Cell(3, 2), "7");
    EXPECT_EQ(input->CurrentRow(), 3);
    EXPECT_EQ(QApplication::focusWidget(), input);

    // Help, DeBug, "Show speed" shows the duration of the last recalculation.
    auto* speed = form->findChild<QAction*>("ShowSpeed");
    auto* recalcTime = form->findChild<QLabel*>("recalcTimeLabel");
    ASSERT_TRUE(speed && recalcTime);
    EXPECT_FALSE(recalcTime->isVisible());
    ClickIntoResultTable();
    speed->trigger();
    EXPECT_TRUE(recalcTime->isVisible());
    EXPECT_TRUE(recalcTime->text().endsWith(" ms")) << recalcTime->text().toStdString();

    // Fewer decimals rewrite the cells; the values keep their full precision.
    auto* decimals = form->findChild<QLineEdit*>("decimalsEdit");
    ASSERT_NE(decimals, nullptr);
    decimals->setFocus();
    decimals->selectAll();
    QTest::keyClicks(decimals, "0");
    EXPECT_EQ(decimals->text(), "0");
    EXPECT_EQ(ws.settings.decimals, 0);
    EXPECT_EQ(ws.data.InputTable.Cell(2, 4), "12"); // "%.0f": the tie 12.5 goes to the even 12
    EXPECT_EQ(ws.data.InputTable.Cell(2, 5), "8");
    EXPECT_DOUBLE_EQ(ws.analysis.CellValues(2, 4), 12.5);
    EXPECT_EQ(ws.tables.ResultTable.Cell(2, ResultRow("Mean")), "10");
    EXPECT_DOUBLE_EQ(ws.analysis.ColumnStats[2].summary.mean.value(), (12.5 + 8.4) / 2);
}

TEST_F(MainWindowTest, ModeSwitchIsRefusedForALargeInputTable) {
    Workspace& ws = form->Work();
    auto* mode = form->findChild<QComboBox*>("modeCombo");
    ASSERT_NE(mode, nullptr);
    auto* factorial = form->findChild<GridView*>("factorialGrid");
    auto choose = [mode](int item) {
        mode->setCurrentIndex(item);
        emit mode->activated(item);
    };

    // Ten columns fit DOE mode: the factorial table and the DOE menu appear.
    TypeInto(input, 10, 2, "1");
    ClickIntoResultTable();
    EXPECT_EQ(ws.data.InputTable.Cell(10, 2), "1.00");
    choose(ModeDoe);
    EXPECT_TRUE(services.messages.shown.empty());
    EXPECT_EQ(ws.settings.mode, ModeDoe);
    EXPECT_TRUE(factorial->isVisible());
    EXPECT_EQ(input->GridModel()->columnCount(), 10);
    EXPECT_TRUE(MenuShown("&DOE"));
    EXPECT_FALSE(MenuShown("GRR"));
    choose(ModeBasic);
    EXPECT_EQ(ws.settings.mode, ModeBasic);
    EXPECT_FALSE(factorial->isVisible());
    EXPECT_FALSE(MenuShown("&DOE"));
    EXPECT_EQ(input->GridModel()->columnCount(), 250);
    EXPECT_EQ(ws.data.InputTable.Cell(10, 2), "1.00");

    // Data in column K: refused with the message, back on "Basic".
    TypeInto(input, 11, 2, "4");
    ClickIntoResultTable();
    choose(ModeGrr);
    ASSERT_EQ(services.messages.shown.size(), 1u);
    EXPECT_EQ(services.messages.shown[0].kind, testing::RecordingMessages::Kind::Information);
    EXPECT_EQ(services.messages.shown[0].text,
              "Input table is too big for GRR mode: the most is 1 column by 1000 rows.");
    EXPECT_EQ(mode->currentText(), "Basic");
    EXPECT_EQ(ws.settings.mode, ModeBasic);
    EXPECT_FALSE(factorial->isVisible());
    EXPECT_EQ(ws.data.InputTable.Cell(11, 2), "4.00");
    EXPECT_DOUBLE_EQ(ws.analysis.CellValues(11, 2), 4.0);

    // Weibull mode is refused as well, rather than hiding column K from a save; the switch
    // leaves no step, so Undo takes back the typing and nothing else.
    TypeInto(input, 1, 3, "9.98493122884");
    ClickIntoResultTable();
    choose(ModeWeibull);
    ASSERT_EQ(services.messages.shown.size(), 2u);
    EXPECT_EQ(services.messages.shown[1].text,
              "Input table is too big for Weibull mode: the most is 10 columns by 1000 rows.");
    EXPECT_EQ(mode->currentText(), "Basic");
    EXPECT_EQ(input->GridModel()->columnCount(), 250);
    Trigger("undoAction");
    EXPECT_EQ(ws.settings.mode, ModeBasic);
    EXPECT_EQ(ws.data.InputTable.Cell(1, 3), "");
    EXPECT_EQ(ws.data.InputTable.Cell(11, 2), "4.00");
    EXPECT_EQ(ws.data.CellValuesBackup(11, 2), 4.0);
}

// Every mode shows its own tables, controls, menus and graph kinds, and hides the others'.
TEST_F(MainWindowTest, EachModeShowsItsTablesControlsAndMenus) {
    auto* mode = form->findChild<QComboBox*>("modeCombo");
    auto* graphKind = form->findChild<RadioGroup*>("graphKindRadio");
    ASSERT_TRUE(mode && graphKind);
    const auto shown = [this](const char* name) {
        auto* widget = form->findChild<QWidget*>(name);
        if (widget == nullptr) ADD_FAILURE() << "no " << name;
        return widget != nullptr && widget->isVisibleTo(form.get());
    };
    const auto entryShown = [this](const char* name) {
        auto* action = form->findChild<QAction*>(name);
        if (action == nullptr) ADD_FAILURE() << "no " << name;
        return action != nullptr && action->isVisible();
    };
    struct Expected {
        StatMode mode;
        const char* text;
        bool factorial, grr, weibullPlot, check, destructive, useResult, weibullBoxes;
        bool doeMenu, grrMenu, reliabilityMenu, boxCox, lifeMarks;
        int graphKinds;
    };
    const Expected cases[] = {
        {ModeGrr, "GRR", true, true, false, true, true, false, false, false, true, false, false,
         false, 5},
        {ModeDoe, "DOE", true, false, false, true, false, true, false, true, false, false, false,
         false, 5},
        {ModeWeibull, "Weibull", false, false, true, false, false, false, true, false, false, true,
         false, true, 4},
        {ModeBasic, "Basic", false, false, false, false, false, false, false, false, false, false,
         true, false, 4},
    };
    for (const Expected& e : cases) {
        SCOPED_TRACE(e.text);
        mode->setCurrentIndex(e.mode);
        emit mode->activated(e.mode);
        EXPECT_EQ(mode->currentText(), e.text);
        EXPECT_EQ(shown("factorialGrid"), e.factorial);
        EXPECT_EQ(shown("factorialSplitter"), e.factorial);
        EXPECT_EQ(shown("levelStrip"), e.factorial);
        EXPECT_EQ(shown("grrGrid"), e.grr);
        EXPECT_EQ(shown("sideSplitter"), e.grr || e.weibullPlot);
        EXPECT_EQ(shown("weibullPlot"), e.weibullPlot);
        EXPECT_FALSE(shown("weibullGrid")); // the view "Result" shows it instead of the plot
        EXPECT_EQ(shown("checkArrayCheck"), e.check);
        EXPECT_EQ(shown("destructiveCheck"), e.destructive);
        EXPECT_EQ(shown("useResultColumnCombo"), e.useResult);
        EXPECT_EQ(shown("weibullBoundsCombo"), e.weibullBoxes);
        EXPECT_EQ(shown("confidenceEdit"), e.weibullBoxes);
        EXPECT_TRUE(shown("inputGrid"));
        EXPECT_TRUE(shown("resultGrid"));
        EXPECT_EQ(MenuShown("&DOE"), e.doeMenu);
        EXPECT_EQ(MenuShown("GRR"), e.grrMenu);
        EXPECT_EQ(MenuShown("Reliability"), e.reliabilityMenu);
        EXPECT_EQ(entryShown("boxCoxAction"), e.boxCox);
        EXPECT_EQ(entryShown("distFitAction"), e.boxCox);
        EXPECT_EQ(entryShown("failAction"), e.lifeMarks);
        EXPECT_EQ(entryShown("suspensionAction"), e.lifeMarks);
        EXPECT_EQ(graphKind->Count(), e.graphKinds);
    }
}

TEST_F(MainWindowTest, ResultColumnsFollowTheInputColumnsAndLeavingTheTableRecalculates) {
    Workspace& ws = form->Work();
    // Widths: a result column takes the width of the input column above it; input columns
    // stay at least 60 pixels wide.
    input->horizontalHeader()->resizeSection(input->GridModel()->IndexOfCell(3, 2).column(), 130);
    EXPECT_EQ(ws.data.InputTable.ColWidth(3), 130);
    EXPECT_EQ(ws.tables.ResultTable.ColWidth(3), 130);
    EXPECT_EQ(result->columnWidth(result->GridModel()->IndexOfCell(3, 0).column()), 130);
    input->horizontalHeader()->resizeSection(input->GridModel()->IndexOfCell(4, 2).column(), 20);
    EXPECT_EQ(ws.tables.ResultTable.ColWidth(4), 60);

    // Scrolling: both tables keep the same left column, whichever scrolls.
    input->SetLeftCol(40);
    EXPECT_EQ(result->LeftCol(), 40);
    result->SetLeftCol(7);
    EXPECT_EQ(input->LeftCol(), 7);

    // Leaving the input table for the "Decimals" box reads the edited cell.
    TypeInto(input, 8, 3, "2,25");
    form->findChild<QLineEdit*>("decimalsEdit")->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(ws.status.EditPending);
    EXPECT_EQ(ws.data.InputTable.Cell(8, 3), "2.25");
}

TEST_F(MainWindowTest, NotNormalDistributedRenamesTheTestsAndSwapsTheResultLists) {
    auto* notNormal = form->findChild<QCheckBox*>("notNormalCheck");
    auto* tTest = form->findChild<RadioGroup*>("tTestRadio");
    auto* fTest = form->findChild<RadioGroup*>("fTestRadio");
    auto* seventh = form->findChild<QComboBox*>("resultSelector7");
    ASSERT_TRUE(notNormal && tTest && fTest && seventh);
    EXPECT_EQ(seventh->currentText(), "Diff mean");

    notNormal->click();
    EXPECT_TRUE(form->Work().settings.notNormal);
    EXPECT_EQ(tTest->title(), "M/W");
    EXPECT_EQ(fTest->title(), "Levene");
    EXPECT_EQ(seventh->currentIndex(), 6);
    EXPECT_EQ(seventh->currentText(), "Diff Median");
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(
            form->findChild<QComboBox*>(QStringLiteral("resultSelector%1").arg(i))->itemText(6),
            "Diff Median");

    notNormal->click();
    EXPECT_EQ(tTest->title(), "t-test");
    EXPECT_EQ(fTest->title(), "F-test");
    EXPECT_EQ(seventh->currentText(), "Diff mean");
}

TEST_F(MainWindowTest, HelpContentsAndTheResultTablesHelpOpenTheirPages) {
    auto lastOpened = [this] {
        return services.shell.opened.empty() ? std::string() : services.shell.opened.back();
    };
    auto endsWith = [](const std::string& path, HelpPage page) {
        return path.ends_with(std::string("Help/") + HelpPageFile(page));
    };
    // F1 is Help, Contents.
    auto* contents = form->findChild<QAction*>("contentsAction");
    ASSERT_NE(contents, nullptr);
    EXPECT_TRUE(contents->isEnabled());
    EXPECT_EQ(contents->shortcut(), QKeySequence(Qt::Key_F1));
    contents->trigger();
    EXPECT_TRUE(endsWith(lastOpened(), HelpPage::Support)) << lastOpened();

    // "Help" of the result table's popup menu and of the result selectors' popup menu.
    auto* tableHelp = form->findChild<QAction*>("resultTableHelpAction");
    ASSERT_NE(tableHelp, nullptr);
    services.shell.opened.clear();
    tableHelp->trigger();
    EXPECT_TRUE(endsWith(lastOpened(), HelpPage::ResultTable)) << lastOpened();
    auto* selectorMenu = form->findChild<QMenu*>("SelectorPopupMenu");
    ASSERT_NE(selectorMenu, nullptr);
    auto* selector = form->findChild<QComboBox*>("resultSelector6");
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->contextMenuPolicy(), Qt::CustomContextMenu);
    services.shell.opened.clear();
    selectorMenu->actions().front()->trigger();
    EXPECT_TRUE(endsWith(lastOpened(), HelpPage::ResultTable)) << lastOpened();
    EXPECT_TRUE(services.messages.shown.empty());
}

} // namespace
} // namespace statrix
