// The DOE windows driven like a user in the main window: an array from the selector or a
// generated full factorial, responses typed in, the level groups in the result table, the check
// marks, an interaction, blocked and renamed levels and the factorial table's popup menu.
#include "doe/ui/arrayselectordialog.h"
#include "doe/ui/blockleveldialog.h"
#include "doe/ui/doeanovawindow.h"
#include "doe/ui/doewindows.h"
#include "doe/ui/editfactorialarraydialog.h"
#include "doe/ui/interactionsdialog.h"
#include "doe/ui/renamelevelsdialog.h"
#include "doe/ui/responsesurfacewindow.h"

#include "app/mainwindow.h"
#include "documents/documentstate.h"
#include "doe/doefixture.h"
#include "support/recordingplatform.h"
#include "widgets/gridview.h"
#include "widgets/radiogroup.h"
#include "widgets/textgridmodel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>

namespace statrix {
namespace {

// The table's mark colours, compared as exact RGB values with a pixel of the drawn table: fuchsia
// for a confounded column, sky blue for an unbalanced one.
const QColor kFuchsia(255, 0, 255);
const QColor kSkyBlue(166, 202, 240);

// Each test gets its own main window, already active and switched to DOE mode. The helpers go
// through menus, dialogs and key presses where a user would, and read the results from the
// workspace tables behind the window.
class DoeWindowsTest : public ::testing::Test {
protected:
    // The window must be shown and active before a test types, because the simulated keys go to
    // the widget that has the focus. A failed ASSERT in here keeps the test body from running at
    // all.
    void SetUp() override {
        form = std::make_unique<MainWindow>(services.platform, std::string());
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        input = form->findChild<GridView*>("inputGrid");
        factorial = form->findChild<GridView*>("factorialGrid");
        check = form->findChild<QCheckBox*>("checkArrayCheck");
        ASSERT_NE(factorial, nullptr);
        auto* mode = form->findChild<QComboBox*>("modeCombo");
        // Qt emits activated just for a user's choice, not for setCurrentIndex, so the signal is
        // emitted by hand. Without it the combo box would show DOE while the window stayed in its
        // former mode.
        mode->setCurrentIndex(ModeDoe);
        emit mode->activated(ModeDoe);
        ASSERT_EQ(form->Work().settings.mode, ModeDoe);
        ASSERT_TRUE(factorial->isVisible());
        selector = form->Doe().ArraySelector();
        // Orthogonal arrays are loaded from files in this folder. The test for bad input later
        // points it at an empty folder to make a load fail.
        selector->SetArrayFolder(STATRIX_BIN_DIR);
    }

    // A disabled action ignores trigger() silently, so the state is checked first and a wrong menu
    // state fails here by name. A failed ASSERT leaves just this helper; the calling test goes on.
    void TriggerMenu(const char* name) {
        auto* action = form->findChild<QAction*>(name);
        ASSERT_NE(action, nullptr) << name;
        ASSERT_TRUE(action->isEnabled()) << name;
        action->trigger();
    }

    // Loads an array such as "L8" the way a user does and expects the dialog to close afterwards.
    // That holds for failed loads too: the calls with the replicate count "two" and with an empty
    // array folder also pass through here.
    void ChooseOrthogonal(const QString& caption, const QString& replicates) {
        TriggerMenu("factorialArrayAction");
        ASSERT_TRUE(selector->isVisible());
        selector->Tabs()->setCurrentIndex(ArraySelectorDialog::Orthogonal);
        RadioGroup* group = selector->OrthogonalGroup();
        // The button is found by its caption, so the tests don't depend on the order of the arrays
        // in the group. A caption that isn't there leaves the earlier choice in place.
        for (int i = 0; i < group->Count(); ++i)
            if (group->Item(i) == caption) group->SetItemIndex(i);
        selector->Replicates()->setText(replicates);
        // Yes to replacing the runs there are; the question is tested on its own.
        services.messages.answers = {true};
        selector->OkClick();
        // When the table was empty no question comes up and the prepared answer may be left over.
        // Clearing it keeps it from answering a later question.
        services.messages.answers.clear();
        // Just the questions are dropped from the record. Errors stay in it, so callers can still
        // count the messages a load caused.
        std::erase_if(services.messages.shown, [](const testing::RecordingMessages::Shown& m) {
            return m.kind == testing::RecordingMessages::Kind::Question;
        });
        EXPECT_FALSE(selector->isVisible());
    }

    // Types `text` into input cell (col, row) and commits it with Enter.
    void TypeResponse(int col, int row, const QString& text) {
        // The main window takes the keys again once a DOE window has closed.
        form->activateWindow();
        // Without an active window there may be no focus widget, and the keys after the first
        // would have no target.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        input->SetCurrentCell(col, row);
        input->setFocus();
        // The first character goes to the grid and opens the cell's editor, which then has the
        // focus and takes the rest. For "80" the grid gets 8, the editor gets 0 and Enter. The
        // text must not be empty, since its first character is read unconditionally; a
        // one-character text simply sends nothing in the middle step.
        QTest::keyClick(input, text.at(0).toLatin1());
        QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Lets queued events run before the next cell is typed. Callers still use
        // CommitPendingEdit after their last value, before they read any results.
        QApplication::processEvents();
    }

    // The colour the factorial table draws run cell (col, row) in.
    QColor FactorialCellColour(int col, int row) {
        // A selected or current cell is drawn highlighted, which would change the sampled colour,
        // so both states are removed before the table is grabbed.
        factorial->clearSelection();
        factorial->setCurrentIndex({});
        const QModelIndex index = factorial->GridModel()->IndexOfCell(col, row);
        // Scrolling comes before the grab and before visualRect, so that the cell is in view and
        // the image and the rectangle share the same viewport coordinates.
        factorial->scrollTo(index);
        const QImage image = factorial->viewport()->grab().toImage();
        const QRect cell = factorial->visualRect(index);
        // The sample lies three pixels inside the right edge at mid-height, off the cell's border.
        // A pixel on the border or on a character would give the line or text colour instead of
        // the background.
        return image.pixelColor(cell.right() - 3, cell.center().y());
    }

    // Selects cell (row, column) of a window's grid, which places its drop-down list over the
    // cell, and chooses `item`; the list closes and the workspace recalculates.
    static void ChooseInGrid(QTableWidget* grid, int row, int column, const QString& item) {
        // Row comes before column here, as in QTableWidget, while the helpers for the input and
        // factorial grids take the column first.
        const QModelIndex index = grid->model()->index(row, column);
        grid->setCurrentCell(row, column);
        // Making a cell current opens its list, but a cell that is current already causes no
        // change. In that case the list is opened explicitly.
        if (grid->indexWidget(index) == nullptr) grid->edit(index);
        auto* list = qobject_cast<QComboBox*>(grid->indexWidget(index));
        ASSERT_NE(list, nullptr) << row << " " << column;
        EXPECT_EQ(list->geometry(), grid->visualRect(index));
        const int chosen = list->findText(item);
        ASSERT_GE(chosen, 0) << item.toStdString();
        // As with the mode box, setting the index alone doesn't count as a user's choice; the
        // activated signal does. The list goes away while events are processed, which is why the
        // check for a closed list comes last.
        list->setCurrentIndex(chosen);
        emit list->activated(chosen);
        QApplication::processEvents();
        EXPECT_EQ(grid->indexWidget(index), nullptr);
    }

    // Finds a statistic by its label in column 0, so the tests don't depend on the row order. It
    // returns -1 when the label is missing, and the caller has to check for that before using it
    // as an index.
    int ResultRow(const std::string& label) const {
        const TextGrid& table = form->Work().tables.ResultTable;
        for (int r = 0; r < table.RowCount(); ++r)
            if (table.Cell(0, r) == label) return r;
        return -1;
    }

    // In the level strip, row 1 holds the factor and row 2 the level of each group. Both must
    // match, because several factors use the same level names "1" and "2".
    int StripColumn(const std::string& factor, const std::string& level) const {
        const TextGrid& strip = form->Work().tables.LevelStrip;
        for (int c = 0; c < strip.ColCount(); ++c)
            if (strip.Cell(c, 1) == factor && strip.Cell(c, 2) == level) return c;
        return -1;
    }

    // Result slots are one ahead of strip columns: strip column 0, "All factors", is
    // ColumnStats[1], so strip column 3 is ColumnStats[4]. For an unknown group the check fails
    // and slot 1 is returned to keep the index valid. ASSERT can't be used in a function that
    // returns a value.
    const ColumnResults& Group(const std::string& factor, const std::string& level) const {
        const int c = StripColumn(factor, level);
        EXPECT_GE(c, 0) << factor << " " << level;
        return form->Work().analysis.ColumnStats[static_cast<std::size_t>(std::max(c, 0) + 1)];
    }

    // The document's DOE data, such as marks, coding and blocked levels. It differs from
    // form->Doe(), which gives access to the dialogs.
    const DoeState& Doe() const { return form->Document().doe; }

    // Declared before form, so it is destroyed after it: members go in reverse order, and the
    // window was built on services.platform.
    testing::RecordingPlatform services;
    std::unique_ptr<MainWindow> form;
    // The grids and the check box are found as children of the main window, which owns them. These
    // pointers are valid as long as form exists and must not be deleted.
    GridView* input = nullptr;
    GridView* factorial = nullptr;
    QCheckBox* check = nullptr;
    ArraySelectorDialog* selector = nullptr;
};

TEST_F(DoeWindowsTest, AnL8WithTypedResponsesShowsEveryLevelAsAResultColumn) {
    ChooseOrthogonal("L8", "1");
    Workspace& ws = form->Work();
    EXPECT_TRUE(check->isChecked());
    // Runs start in table row 2, so the extent is the row of the last run: 8 runs end in row 9.
    // The same rule gives 17 for 16 runs and 5 for the four runs of an L4.
    EXPECT_EQ(ws.tables.FactorialExtent.rows, 9);
    EXPECT_EQ(ws.tables.FactorialExtent.columns, 7);
    // The responses are 10, 20, ... 80. Their total of 360 over 8 runs gives the overall mean
    // 45.00 checked below.
    for (int run = 1; run <= 8; ++run) TypeResponse(1, run + 1, QString::number(10 * run));
    form->CommitPendingEdit();
    EXPECT_TRUE(services.messages.shown.empty());

    // "All factors", then two levels for each of the seven columns.
    EXPECT_EQ(ws.tables.LevelStrip.Cell(0, 1), "All factors");
    const int meanRow = ResultRow("Mean");
    ASSERT_GE(meanRow, 4);
    EXPECT_EQ(ws.tables.ResultTable.Cell(1, meanRow), "45.00");
    EXPECT_DOUBLE_EQ(ws.analysis.ColumnStats[1].summary.n, 8);
    for (int c = 1; c <= 7; ++c) {
        const std::string letter = ColumnLetters(c);
        double sum = 0;
        for (const std::string level : {"1", "2"}) {
            const ColumnResults& group = Group(letter, level);
            EXPECT_DOUBLE_EQ(group.summary.n, 4) << letter << level;
            sum += group.summary.mean.value();
            // The level's mean from the runs at that level.
            double expected = 0;
            // The expected mean is worked out from the levels in the table itself: each of the
            // four runs at this level adds a quarter of its response. The test therefore needs no
            // copy of the L8 layout.
            for (int run = 1; run <= 8; ++run)
                if (ws.tables.FactorialTable.Cell(c, run + 1) == level) expected += 10.0 * run / 4;
            EXPECT_DOUBLE_EQ(group.summary.mean.value(), expected) << letter << level;
            // Column 0 of the result table holds the labels, so the group in strip column c is
            // shown in result column c + 1.
            EXPECT_FALSE(
                ws.tables.ResultTable.Cell(StripColumn(letter, level) + 1, meanRow).empty());
        }
        // Both levels have four runs, so their means add up to 360 / 4 = 90 however the column
        // distributes the runs.
        EXPECT_DOUBLE_EQ(sum, 90) << letter;
    }
    // A clean orthogonal array: no column is marked.
    EXPECT_EQ(FactorialCellColour(1, 2), QColor(Qt::white));

    // Two replicates: 16 runs, the run numbers running on.
    ChooseOrthogonal("L8", "2");
    // A successful load puts the replicate field back to "1", so the 2 isn't carried into the next
    // array. After a rejected count the text stays as typed.
    EXPECT_EQ(selector->Replicates()->text(), "1");
    EXPECT_EQ(ws.tables.FactorialExtent.rows, 17);
    // The second replicate repeats the levels of the first eight rows further down: row 10 equals
    // row 2, and row 17 equals row 9.
    for (int r = 2; r <= 9; ++r)
        for (int c = 1; c <= 7; ++c)
            EXPECT_EQ(ws.tables.FactorialTable.Cell(c, r + 8), ws.tables.FactorialTable.Cell(c, r));
    EXPECT_EQ(ws.tables.FactorialTable.Cell(0, 17), "16");
}

TEST_F(DoeWindowsTest, AFullFactorialWithReplicatesGroupsBothReplicates) {
    TriggerMenu("factorialArrayAction");
    selector->Tabs()->setCurrentIndex(ArraySelectorDialog::FullFactorial);
    QTableWidget* levels = selector->LevelList();
    // Typed and ended with Enter: the cursor moves down to the row opened below.
    levels->setCurrentCell(0, 1);
    // Opens the cell's editor directly, so that Enter is handled by the real editor and moves the
    // cursor as it does for a user.
    levels->edit(levels->model()->index(0, 1));
    QWidget* editor = levels->indexWidget(levels->model()->index(0, 1));
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "3");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // the editor hands its text over after the key
    EXPECT_EQ(levels->item(0, 1)->text(), "3");
    EXPECT_EQ(levels->rowCount(), 2); // one empty row stays open below the last factor
    EXPECT_EQ(levels->currentRow(), 1);
    // Setting the text from code also counts as a change and opens the next row. Column 0 numbers
    // the factors, so the new third row shows "3".
    levels->item(1, 1)->setText("2");
    EXPECT_EQ(levels->rowCount(), 3);
    EXPECT_EQ(levels->item(2, 0)->text(), "3");
    selector->Replicates()->setText("2");
    // The table is still empty here, so OK has no runs to replace and asks no question; the check
    // below would find one in the record.
    selector->OkClick();
    EXPECT_TRUE(services.messages.shown.empty());

    Workspace& ws = form->Work();
    // Unlike an orthogonal array, a generated full factorial doesn't tick the array check.
    EXPECT_FALSE(check->isChecked());
    // 3 levels x 2 levels x 2 replicates make 12 runs, in rows 2 to 13.
    EXPECT_EQ(ws.tables.FactorialExtent.rows, 13);
    // The first factor changes fastest: A steps through 1, 2, 3 while B keeps its level for three
    // runs. The pattern restarts with the second replicate, so for i = 7 the index is 7 % 6 = 1
    // and the run has A = 2, B = 1.
    const char* columnA[] = {"1", "2", "3", "1", "2", "3"};
    const char* columnB[] = {"1", "1", "1", "2", "2", "2"};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(ws.tables.FactorialTable.Cell(1, i + 2), columnA[i % 6]) << i;
        EXPECT_EQ(ws.tables.FactorialTable.Cell(2, i + 2), columnB[i % 6]) << i;
    }
    for (int run = 1; run <= 12; ++run) TypeResponse(1, run + 1, QString::number(run));
    form->CommitPendingEdit();
    // Level 3 of A: runs 3, 6, 9 and 12; level 2 of B: runs 4 to 6 and 10 to 12.
    EXPECT_DOUBLE_EQ(Group("A", "3").summary.n, 4);
    EXPECT_DOUBLE_EQ(Group("A", "3").summary.mean.value(), (3 + 6 + 9 + 12) / 4.0);
    EXPECT_DOUBLE_EQ(Group("B", "2").summary.n, 6);
    EXPECT_DOUBLE_EQ(Group("B", "2").summary.mean.value(), (4 + 5 + 6 + 10 + 11 + 12) / 6.0);
    // Strip columns are packed without gaps: 0 is "All factors", 1 to 3 are the levels of A, 4 and
    // 5 those of B. Column 6 is therefore empty.
    EXPECT_EQ(StripColumn("B", "2"), 5);
    EXPECT_EQ(ws.tables.LevelStrip.Cell(6, 1), "");
}

TEST_F(DoeWindowsTest, TheSelectorRejectsBadInputWithItsMessages) {
    Workspace& ws = form->Work();
    TriggerMenu("factorialArrayAction");
    selector->Tabs()->setCurrentIndex(ArraySelectorDialog::FullFactorial);
    QTableWidget* levels = selector->LevelList();
    // 11 is just above the accepted range. The entry is reported and the cell emptied, so the
    // wrong number can't reach OK.
    levels->item(0, 1)->setText("11");
    EXPECT_EQ(services.messages.Texts(),
              std::vector<std::string>{"Wrong Input! It must be an integer 2...10"});
    EXPECT_EQ(levels->item(0, 1)->text(), "");
    // 10 is the upper limit and is accepted twice. With 11 replicates this makes 10 x 10 x 11 =
    // 1100 rows, over the maximum of 1000.
    levels->item(0, 1)->setText("10");
    levels->item(1, 1)->setText("10");
    selector->Replicates()->setText("11");
    // QLineEdit emits textEdited for typed text but not for setText, so the signal that starts the
    // row check is sent by hand.
    emit selector->Replicates()->textEdited("11");
    EXPECT_EQ(services.messages.Texts().back(),
              "Amount of Rows is above the maximum of 1000 now: 1100");

    // A replicate count that is not a number changes nothing.
    services.messages.shown.clear();
    ChooseOrthogonal("L4", "1");
    ASSERT_EQ(ws.tables.FactorialTable.Cell(1, 2), "1");
    ChooseOrthogonal("L8", "two");
    ASSERT_EQ(services.messages.shown.size(), 1u);
    // The extent is still that of the L4, four runs ending in row 5: the count was rejected before
    // the table was touched.
    EXPECT_EQ(ws.tables.FactorialExtent.rows, 5);
    EXPECT_EQ(selector->Replicates()->text(), "two");

    // A missing array file is reported and leaves the table empty.
    testing::TempFolder empty;
    selector->SetArrayFolder(empty.path().string() + "/");
    ChooseOrthogonal("L8", "1");
    // The record wasn't cleared in between, so the two messages are the one for "two" and the one
    // for the missing file.
    EXPECT_EQ(services.messages.shown.size(), 2u);
    // This cell held "1" from the L4, so an empty text shows that the old array is gone even
    // though no new one could be loaded.
    EXPECT_EQ(ws.tables.FactorialTable.Cell(1, 2), "");
}

TEST_F(DoeWindowsTest, TooManyLevelsAreReportedByTheRecalculation) {
    Workspace& ws = form->Work();
    // Sixty runs with a different level in each cell of two columns, which makes 120 levels. They
    // are written straight into the table, without any typing or dialog.
    for (int r = 2; r <= 61; ++r) {
        ws.tables.FactorialTable.SetCell(1, r, std::to_string(r));
        ws.tables.FactorialTable.SetCell(2, r, "b" + std::to_string(r));
    }
    // The box takes the focus while it is open, and a focus change recalculates a pending edit:
    // the recalculation that shows it has no edit pending any more, so it shows once.
    services.messages.whileShown = [this] { form->RecalculateIfEditPending(); };
    // The flag is raised by hand. If it were still set while the box is open, the call made from
    // the box would recalculate again and a second message would be recorded.
    ws.status.EditPending = true;
    form->RecalculateNow();
    EXPECT_EQ(services.messages.Texts(), std::vector<std::string>{"Amount of levels is too high."});
}

TEST_F(DoeWindowsTest, CheckMarksConfoundedColumnsFuchsiaAndUnbalancedOnesSkyBlue) {
    Workspace& ws = form->Work();
    // A 2 x 2 full factorial and one more run: all combinations occur, not equally often.
    const char* runs[][2] = {{"1", "1"}, {"2", "1"}, {"1", "2"}, {"2", "2"}, {"1", "1"}};
    // Levels 1 and 1 occur together twice, the other three combinations once each. That makes the
    // columns unbalanced but not confounded.
    for (int i = 0; i < 5; ++i)
        for (int c = 0; c < 2; ++c) ws.tables.FactorialTable.SetCell(c + 1, i + 2, runs[i][c]);
    form->RecalculateNow();
    EXPECT_EQ(FactorialCellColour(1, 2), QColor(Qt::white));
    // With the check off the same table is drawn white, so the colour comes from ticking the box
    // and not from the earlier recalculation.
    check->click();
    EXPECT_TRUE(ws.settings.checkArray);
    EXPECT_EQ(FactorialCellColour(1, 2), kSkyBlue);
    EXPECT_EQ(FactorialCellColour(2, 6), kSkyBlue);

    // An L4 and the interaction of its first two columns: the third column is confounded.
    ChooseOrthogonal("L4", "1");
    // In an L4 the level of the third column follows from those of the first two. It stays white
    // until their interaction is listed, because until then nothing competes with it.
    EXPECT_EQ(FactorialCellColour(3, 2), QColor(Qt::white));
    TriggerMenu("interactionsAction");
    InteractionsDialog* interactions = form->Doe().Interactions();
    ASSERT_TRUE(interactions->isVisible());
    QTableWidget* grid = interactions->InteractionGrid();
    ChooseInGrid(grid, 0, 0, "A");
    ChooseInGrid(grid, 0, 1, "B");
    // Factors are counted from 1 in the marks, so 3 is column C. The stored mark is checked as
    // well as the colour drawn from it.
    EXPECT_EQ(Doe().marks.Factor(3), MarkError);
    EXPECT_EQ(FactorialCellColour(3, 2), kFuchsia);
    EXPECT_EQ(FactorialCellColour(1, 2), QColor(Qt::white));
    // The interaction's four cells follow the six level slots.
    EXPECT_EQ(ws.tables.LevelStrip.Cell(7, 1), "int A - B");
    // Strip columns 1 to 6 belong to the levels of A, B and C, so the interaction starts at 7. A
    // changes fastest: "1 - 1" is followed by "2 - 1".
    EXPECT_EQ(ws.tables.LevelStrip.Cell(7, 2), "1 - 1");
    EXPECT_EQ(ws.tables.LevelStrip.Cell(8, 2), "2 - 1");
    // Completing a row opens an empty one below it, which takes the second interaction.
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, 0)->text(), "A");

    // A second interaction confounded with the same column: both rows turn fuchsia.
    EXPECT_NE(grid->item(0, 0)->background().color(), kFuchsia);
    // B with A is the same pair in reverse order, so both rows claim column C.
    ChooseInGrid(grid, 1, 0, "B");
    ChooseInGrid(grid, 1, 1, "A");
    EXPECT_EQ(grid->item(0, 0)->background().color(), kFuchsia);
    EXPECT_EQ(grid->item(1, 1)->background().color(), kFuchsia);

    // Unticking the check clears the marks.
    check->click();
    EXPECT_EQ(FactorialCellColour(3, 2), QColor(Qt::white));
    interactions->OkClick();
    EXPECT_FALSE(interactions->isVisible());
}

TEST_F(DoeWindowsTest, BlockingALevelTakesItsRunsOutOfEveryGroup) {
    Workspace& ws = form->Work();
    TriggerMenu("factorialArrayAction");
    selector->Tabs()->setCurrentIndex(ArraySelectorDialog::FullFactorial);
    selector->LevelList()->item(0, 1)->setText("3");
    selector->LevelList()->item(1, 1)->setText("2");
    selector->OkClick();
    // Runs 1 to 6 have the levels 1, 2, 3, 1, 2, 3 of A and 1, 1, 1, 2, 2, 2 of B. Each response
    // equals its run number, which makes the means easy to trace.
    for (int run = 1; run <= 6; ++run) TypeResponse(1, run + 1, QString::number(run));
    form->CommitPendingEdit();
    ASSERT_DOUBLE_EQ(ws.analysis.ColumnStats[1].summary.n, 6);

    TriggerMenu("blockLevelAction");
    BlockLevelDialog* block = form->Doe().BlockLevel();
    QTableWidget* grid = block->LevelTable();
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "A");
    EXPECT_EQ(grid->item(2, 0)->text(), "3");
    ChooseInGrid(grid, 1, 0, "2 Block"); // level 2 of A
    EXPECT_EQ(grid->item(1, 0)->text(), "2 Block");
    EXPECT_EQ(grid->item(1, 0)->background().color(), QColor(255, 0, 0));
    // Clicking the same cell again opens its list again.
    const QModelIndex blockedCell = grid->model()->index(1, 0);
    // The cell is current already, so the click causes no change of the current cell; the list has
    // to open on the click itself. Escape then closes it without choosing anything.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(blockedCell).center());
    QWidget* reopened = grid->indexWidget(blockedCell);
    ASSERT_NE(qobject_cast<QComboBox*>(reopened), nullptr);
    QTest::keyClick(reopened, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(grid->indexWidget(blockedCell), nullptr);
    // Runs 2 and 5 leave "All factors" and the groups of B.
    EXPECT_DOUBLE_EQ(ws.analysis.ColumnStats[1].summary.n, 4);
    // Level 1 of B had runs 1, 2 and 3. Without run 2 its mean is (1 + 3) / 2 = 2.
    EXPECT_DOUBLE_EQ(Group("B", "1").summary.mean.value(), (1 + 3) / 2.0);
    // The blocked level keeps its place in the strip, so the group is still found, but with no
    // runs in it.
    EXPECT_DOUBLE_EQ(Group("A", "2").summary.n, 0);
    block->OkClick();
    // The results had changed before OK was pressed. Closing with OK keeps the block, stored under
    // factor 1, which is A.
    EXPECT_EQ(Doe().blocked.BlockedCount(1), 1);

    // Unblocking brings them back; reopening the window shows the state.
    TriggerMenu("blockLevelAction");
    EXPECT_EQ(grid->item(1, 0)->text(), "2 Block");
    // Choosing the plain level name lifts the block, and all six runs count again.
    ChooseInGrid(grid, 1, 0, "2");
    EXPECT_DOUBLE_EQ(ws.analysis.ColumnStats[1].summary.n, 6);
    // A cell outside the levels opens no list.
    grid->setCurrentCell(2, 1);
    EXPECT_EQ(grid->indexWidget(grid->model()->index(2, 1)), nullptr);
}

TEST_F(DoeWindowsTest, RenamingALevelChangesOnlyItsColumn) {
    Workspace& ws = form->Work();
    ChooseOrthogonal("L4", "1");
    TriggerMenu("renameLevelsAction");
    RenameLevelsDialog* rename = form->Doe().RenameLevels();
    ASSERT_TRUE(rename->isVisible());
    QTableWidget* grid = rename->LevelTable();
    ASSERT_EQ(grid->item(0, 0)->text(), "1");
    // Level "1" occurs in A and in B. Column 0 of this grid belongs to A, so the "1" entries of B
    // have to survive the renaming.
    grid->item(0, 0)->setText("low");
    rename->ApplyClick();
    for (int r = 2; r <= 5; ++r) {
        EXPECT_NE(ws.tables.FactorialTable.Cell(1, r), "1");
        EXPECT_NE(ws.tables.FactorialTable.Cell(2, r), "low");
    }
    // The new name takes the place of the old one in the strip, right after "All factors".
    EXPECT_EQ(ws.tables.LevelStrip.Cell(1, 2), "low");
    EXPECT_EQ(grid->item(0, 0)->text(), "low");
    // Reset throws away what was typed since the last Apply. It goes back to "low", the name in
    // use now, not to the "1" the array was loaded with.
    grid->item(0, 0)->setText("x");
    rename->ResetClick();
    EXPECT_EQ(grid->item(0, 0)->text(), "low");
    rename->OkClick();
    EXPECT_FALSE(rename->isVisible());
}

TEST_F(DoeWindowsTest, CombiningColumnsPreviewsAndRemovesTheConfoundedOnes) {
    Workspace& ws = form->Work();
    ChooseOrthogonal("L8", "1");
    TriggerMenu("editFactorialArrayAction");
    EditFactorialArrayDialog* edit = form->Doe().EditArray();
    ASSERT_TRUE(edit->isVisible());
    // Entry 0 means that no column is chosen, so 1 is column A and 2 is column B.
    edit->FirstColumn()->setCurrentIndex(1);
    edit->SecondColumn()->setCurrentIndex(2);
    edit->ChoiceChanged();
    // The preview: B goes, and so does the column of A x B.
    EXPECT_EQ(FactorialCellColour(2, 2), kFuchsia);
    // Exactly one of the other columns carries the interaction of A and B. The test counts the
    // marks and so doesn't depend on which column that is.
    int confounded = 0;
    for (int c = 3; c <= 7; ++c)
        if (Doe().marks.Factor(c) == MarkError) ++confounded;
    EXPECT_EQ(confounded, 1);
    edit->ApplyClick();
    // Seven columns lose B and the interaction column, which leaves five. A now holds the 2 x 2 =
    // 4 combinations of both old columns as its levels.
    EXPECT_EQ(ws.tables.FactorialExtent.columns, 5);
    EXPECT_EQ(Doe().coding.Count(1), 4);
    // Apply leaves the window open with no column chosen and the preview cleared, ready for the
    // next edit.
    EXPECT_EQ(edit->FirstColumn()->currentIndex(), 0);
    EXPECT_EQ(FactorialCellColour(2, 2), QColor(Qt::white));

    // "Delete Column" hides the second list and deletes the first column chosen.
    edit->ActionChoice()->SetItemIndex(EditFactorialArrayDialog::DeleteColumn);
    edit->ChoiceChanged();
    EXPECT_FALSE(edit->SecondColumn()->isVisible());
    // Kept as a copy, because the deletion moves the second column into the place of the first.
    // The same text must then appear in column 1.
    const std::string second(ws.tables.FactorialTable.Cell(2, 2));
    edit->FirstColumn()->setCurrentIndex(1);
    edit->OkClick();
    EXPECT_FALSE(edit->isVisible());
    EXPECT_EQ(ws.tables.FactorialExtent.columns, 4);
    EXPECT_EQ(ws.tables.FactorialTable.Cell(1, 2), second);
}

TEST_F(DoeWindowsTest, ThePopupMenuDeletesTheColumnUnderThePointerAndPastes) {
    Workspace& ws = form->Work();
    auto* menu = factorial->findChild<QMenu*>("factorialPopupMenu");
    ASSERT_NE(menu, nullptr);
    QStringList captions;
    for (QAction* action : menu->actions()) captions << action->text();
    // The order matters here: the actions are triggered by position below, 2 for "Paste" and 3 for
    // "Delete Column".
    EXPECT_EQ(captions, (QStringList{"Copy", "Cut", "Paste", "Delete Column"}));

    // Paste "1", tab, "2", CR, LF at A2.
    services.clipboard.text = "1\t2\r\n";
    factorial->SetCurrentCell(1, 2);
    factorial->setFocus();
    menu->actions()[2]->trigger();
    EXPECT_EQ(ws.tables.FactorialTable.Cell(1, 2), "1");
    EXPECT_EQ(ws.tables.FactorialTable.Cell(2, 2), "2");
    // Each pasted column has one level, so the strip reads "All factors", A, B. Finding B in
    // column 2 shows that pasting also recalculated.
    EXPECT_EQ(ws.tables.LevelStrip.Cell(2, 1), "B");

    // A press on column A, then "Delete Column": B moves into A.
    const QModelIndex cell = factorial->GridModel()->IndexOfCell(1, 3);
    // The press tells the table which column is meant, even on an empty cell as here. The menu's
    // action is triggered directly, so no open popup has to be operated.
    QTest::mousePress(factorial->viewport(), Qt::RightButton, {},
                      factorial->visualRect(cell).center());
    menu->actions()[3]->trigger();
    EXPECT_EQ(ws.tables.FactorialTable.Cell(1, 2), "2");
    EXPECT_EQ(ws.tables.FactorialTable.Cell(2, 2), "");
    EXPECT_EQ(ws.tables.LevelStrip.Cell(1, 1), "A");
    // Just one factor is left after the deletion, so the place that B had in the strip is empty
    // again.
    EXPECT_EQ(ws.tables.LevelStrip.Cell(2, 1), "");
}

TEST_F(DoeWindowsTest, EveryHelpButtonOpensItsPage) {
    const std::pair<QWidget*, const char*> windows[] = {
        {selector, "Factorial Array.html"},
        {form->Doe().Interactions(), "Interactions.html"},
        {form->Doe().EditArray(), "EditFactorialArray.html"},
        {form->Doe().RenameLevels(), "Rename Levels of DOE Factors.html"},
        {form->Doe().BlockLevel(), "Block Levels.html"},
        {form->Doe().Anova(), "Anova DOE.html"},
        {form->Doe().ResponseSurface(), "Response_surface_methodology.html"},
    };
    for (const auto& [window, page] : windows) {
        QPushButton* help = nullptr;
        // The button is looked up by its text among all the children of the window. The windows
        // are never opened here, and a click from code works on a hidden button too.
        for (QPushButton* button : window->findChildren<QPushButton*>())
            if (button->text() == "Help") help = button;
        ASSERT_NE(help, nullptr) << page;
        help->click();
        ASSERT_FALSE(services.shell.opened.empty());
        // The record grows from window to window, so the last entry belongs to the button just
        // clicked.
        const std::string opened = services.shell.opened.back();
        // Just the end of the path is compared, "Help/" and the page name, because the folder in
        // front of it depends on where the program runs.
        EXPECT_EQ(opened.substr(opened.size() - std::string("Help/").size() - strlen(page)),
                  std::string("Help/") + page);
    }
}

TEST_F(DoeWindowsTest, TheGrrMenuRenamesTheLevelsOfTheGrrArray) {
    auto* mode = form->findChild<QComboBox*>("modeCombo");
    mode->setCurrentIndex(ModeGrr);
    emit mode->activated(ModeGrr);
    ASSERT_EQ(form->Work().settings.mode, ModeGrr);
    Workspace& ws = form->Work();
    const char* runs[][2] = {{"Ann", "P1"}, {"Bob", "P1"}, {"Ann", "P2"}, {"Bob", "P2"}};
    // The GRR array uses the same factorial table, with names instead of numbers: operators in
    // column 1, parts in column 2, runs from row 2.
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 2; ++c) ws.tables.FactorialTable.SetCell(c + 1, i + 2, runs[i][c]);
    form->RecalculateNow();
    TriggerMenu("renameGrrArrayAction");
    RenameLevelsDialog* rename = form->Doe().RenameLevels();
    ASSERT_TRUE(rename->isVisible());
    QTableWidget* grid = rename->LevelTable();
    EXPECT_EQ(grid->item(1, 0)->text(), "Bob");
    grid->item(1, 0)->setText("Carl");
    // OK applies the new name itself, without Apply before it. Bob stood in rows 3 and 5 and both
    // change, while the second column keeps its parts.
    rename->OkClick();
    EXPECT_EQ(ws.tables.FactorialTable.Cell(1, 3), "Carl");
    EXPECT_EQ(ws.tables.FactorialTable.Cell(1, 5), "Carl");
    EXPECT_EQ(ws.tables.FactorialTable.Cell(2, 3), "P1");
}

} // namespace
} // namespace statrix
