// The editing controller on real table views, driven like a user: the popup entries and the
// shortcuts Ctrl+C, Ctrl+X, Ctrl+V and Ctrl+I, with the recording clipboard and message boxes,
// and the recalculated results afterwards.
#include "app/gridediting.h"

#include "pipeline/recalculate.h"
#include "support/recordingplatform.h"
#include "widgets/gridview.h"
#include "widgets/textgridmodel.h"
#include "workspace/fixedwidthmeasure.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace statrix {
namespace {

const FixedWidthMeasure kFont;

class GridEditingTest : public ::testing::Test {
protected:
    // Builds the chain each test drives: a grid of the workspace, a model over it, a view on the
    // model, and a controller that edits the workspace and then calls recalc. The window owns the
    // layout, models and views as their parent, so the raw pointers below are never deleted here.
    void SetUp() override {
        ws = std::make_unique<Workspace>();
        InitialiseWorkspace(*ws);
        Recalculate(*ws, kFont);
        window = std::make_unique<QWidget>();
        auto* layout = new QHBoxLayout(window.get());
        inputModel = new TextGridModel(ws->data.InputTable, window.get());
        resultModel = new TextGridModel(ws->tables.ResultTable, window.get());
        grrModel = new TextGridModel(ws->tables.GrrTable, window.get());
        input = new GridView(inputModel, window.get());
        result = new GridView(resultModel, window.get());
        grr = new GridView(grrModel, window.get());
        for (GridView* view : {input, result, grr}) layout->addWidget(view);
        // Handed to all three controllers, because an edit in one table can change the text of
        // another. Only runs started by a controller are counted; a test that calls Recalculate
        // itself leaves the counter alone and has to refresh the models it reads.
        auto recalc = [this] {
            ++recalculations;
            Recalculate(*ws, kFont);
            for (TextGridModel* m : {inputModel, resultModel, grrModel}) m->Refresh();
        };
        Platform& p = services.platform;
        inputEditing = new GridEditing(input, inputModel, *ws, TableId::Input, p, recalc);
        resultEditing = new GridEditing(result, resultModel, *ws, TableId::Result, p, recalc);
        grrEditing = new GridEditing(grr, grrModel, *ws, TableId::Grr, p, recalc);
        window->resize(1200, 500);
        window->show();
        window->activateWindow();
        // Keyboard focus needs an active window. Without this wait focusWidget() could still be
        // null when a test asks for the cell editor.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Selects the block of grid cells (left, top) to (right, bottom) and gives the view focus.
    void Select(GridView* view, CellRect rect) {
        TextGridModel* model = view->GridModel();
        view->setFocus();
        view->setCurrentIndex(model->IndexOfCell(rect.left, rect.top));
        // The block is selected last, because setCurrentIndex can change the selection itself and
        // would undo a block set before it.
        view->selectionModel()->select(QItemSelection(model->IndexOfCell(rect.left, rect.top),
                                                      model->IndexOfCell(rect.right, rect.bottom)),
                                       QItemSelectionModel::ClearAndSelect);
    }
    void Key(GridView* view, Qt::Key key) { QTest::keyClick(view, key, Qt::ControlModifier); }
    // Stores the text and marks the cell as edited without opening an editor. Results do not
    // change until the next Recalculate.
    void Type(int col, int row, const std::string& text) {
        ws->data.InputTable.SetCell(col, row, text);
        MarkCellEdited(*ws, TableId::Input, col, row);
    }
    // Presses the right mouse button on the view's cell (col, row) as when opening the popup.
    void RightPress(GridView* view, int col, int row) {
        const QModelIndex index = view->GridModel()->IndexOfCell(col, row);
        // visualRect is only useful for a cell in view, so the cell is scrolled into view before
        // its centre is taken. The rectangle is in viewport coordinates, which is why the mouse
        // events go to the viewport and not to the view.
        view->scrollTo(index);
        QTest::mousePress(view->viewport(), Qt::RightButton, {}, view->visualRect(index).center());
        QTest::mouseRelease(view->viewport(), Qt::RightButton, {},
                            view->visualRect(index).center());
    }
    // Captions are compared literally, so the ampersand of "&Copy" counts. Triggering the returned
    // action runs the entry without opening the popup.
    QAction* Entry(GridEditing* editing, const QString& caption) {
        for (QAction* action : editing->Menu()->actions())
            if (action->text() == caption) return action;
        ADD_FAILURE() << caption.toStdString();
        return nullptr;
    }
    QString Shown(TextGridModel* model, int col, int row) {
        return model->data(model->IndexOfCell(col, row), Qt::DisplayRole).toString();
    }

    testing::RecordingPlatform services;
    std::unique_ptr<Workspace> ws;
    std::unique_ptr<QWidget> window;
    TextGridModel* inputModel = nullptr;
    TextGridModel* resultModel = nullptr;
    TextGridModel* grrModel = nullptr;
    GridView* input = nullptr;
    GridView* result = nullptr;
    GridView* grr = nullptr;
    GridEditing* inputEditing = nullptr;
    GridEditing* resultEditing = nullptr;
    GridEditing* grrEditing = nullptr;
    int recalculations = 0;
};

TEST_F(GridEditingTest, PopupMenusHoldTheirEntries) {
    const struct {
        GridEditing* editing;
        const char* name;
        QStringList entries;
    } cases[] = {
        {inputEditing,
         "inputPopupMenu",
         {"Copy", "Cut", "Paste", "Delete Column", "Insert Column"}},
        {resultEditing, "resultPopupMenu", {"&Copy", "Copy &inc legend", "Cut", "Paste"}},
        {grrEditing, "grrPopupMenu", {"&Copy", "Copy &inc legend", "Cut", "Paste"}},
    };
    for (const auto& tc : cases) {
        QMenu* menu = tc.editing->Menu();
        EXPECT_EQ(menu->objectName(), tc.name);
        QStringList captions;
        for (QAction* action : menu->actions()) captions << action->text();
        EXPECT_EQ(captions, tc.entries) << tc.name;
    }
    EXPECT_EQ(Entry(resultEditing, "Copy &inc legend")->shortcut(),
              QKeySequence(Qt::CTRL | Qt::Key_I));
}

TEST_F(GridEditingTest, CtrlCCopiesInputNumbersAtFullPrecisionAndResultsAsShown) {
    Type(1, 2, "1.23456");
    Type(2, 2, "abc");
    Recalculate(*ws, kFont);
    inputModel->Refresh();
    resultModel->Refresh();
    // Makes sure the shown text is rounded; otherwise the copy below could not tell full precision
    // from displayed text.
    ASSERT_EQ(Shown(inputModel, 1, 2), "1.23");

    Select(input, {1, 2, 2, 2});
    EXPECT_EQ(inputEditing->Selection(), (CellRect{1, 2, 2, 2}));
    Key(input, Qt::Key_C);
    // Cells are separated by a tab, and each row ends with a carriage return and line feed, the
    // last one too.
    EXPECT_EQ(services.clipboard.text, "1.23456\tabc\r\n");

    Select(result, {1, 4, 1, 4}); // "Mean" of column A
    Key(result, Qt::Key_C);
    EXPECT_EQ(services.clipboard.text, "1.23\r\n");
    Key(result, Qt::Key_I);
    // The legend adds a heading line with an empty corner and the column name, then puts the row
    // label before the value.
    EXPECT_EQ(services.clipboard.text, "\tA\r\nMean\t1.23\r\n");
    EXPECT_EQ(recalculations, 0);
}

TEST_F(GridEditingTest, CtrlVPastesAtTheSelectionAndRecalculatesOnce) {
    services.clipboard.text = "1\t2\t3\r\n4\t5\t6\r\n";
    // The selection is two columns by five rows, the clipboard three by two. The paste starts at
    // (2, 5) and fills columns 2 to 4 and rows 5 and 6, neither cut to the selection nor repeated
    // to fill it.
    Select(input, {2, 5, 3, 9}); // only the top left cell counts
    Key(input, Qt::Key_V);
    EXPECT_EQ(recalculations, 1);
    EXPECT_TRUE(services.messages.shown.empty());
    EXPECT_EQ(Shown(inputModel, 2, 5), "1.00");
    EXPECT_EQ(Shown(inputModel, 4, 6), "6.00");
    EXPECT_EQ(Shown(inputModel, 2, 7), "");
    // Column 3 received 2 and 5, so its mean is 3.50 and its n is 2.
    EXPECT_EQ(Shown(resultModel, 3, 4), "3.50"); // mean of column C
    EXPECT_EQ(Shown(resultModel, 3, 5), "2");    // its n

    // A block reaching past the last row: cut to the table, one message.
    services.clipboard.text = "7\n8\n9\n";
    // The last row is 10001: 7 goes to row 10000, 8 to row 10001, and 9 has no row left. Column 1
    // was empty before, so its n becomes 2.
    Select(input, {1, 10000, 1, 10000});
    Key(input, Qt::Key_V);
    ASSERT_EQ(
        services.messages.Texts(),
        std::vector<std::string>{"The pasted block is larger than the table: 1 row was left out."});
    EXPECT_EQ(Shown(inputModel, 1, 10001), "8.00");
    EXPECT_EQ(ws->analysis.ColumnStats[1].summary.n, 2);
}

TEST_F(GridEditingTest, CtrlXCutsTheResultSettingsAndRecalculates) {
    // Column 1 gets 2 to 5 with mean 3.5 and column 2 gets 4, 6, 8, 10 with mean 7, which makes
    // the expected difference 3.50.
    for (int row = 2; row <= 5; ++row) Type(1, row, std::to_string(row));
    for (int row = 2; row <= 5; ++row) Type(2, row, std::to_string(2 * row));
    ws->tables.ResultTable.SetCell(2, 0, "A"); // column B compared with column A
    Recalculate(*ws, kFont);
    resultModel->Refresh();
    int difference = 0;
    // The row is looked up by its label, so the test does not depend on where the result list
    // places it.
    while (difference < ws->tables.ResultTable.RowCount() &&
           ws->tables.ResultTable.Cell(0, difference) != "Difference")
        ++difference;
    ASSERT_EQ(ws->tables.ResultTable.Cell(2, difference), "3.50");
    Select(result, {2, 0, 2, 0});
    Key(result, Qt::Key_X);
    EXPECT_EQ(services.clipboard.text, "A\r\n");
    EXPECT_EQ(recalculations, 1);
    EXPECT_EQ(Shown(resultModel, 2, 0), "");
    // Cutting the setting must reach the analysis too: the comparison is empty again, and the
    // difference computed from it disappears from the table.
    EXPECT_FALSE(ws->analysis.ColumnStats[2].comparison.compareWith);
    EXPECT_EQ(Shown(resultModel, 2, difference), "");

    // The GRR table's legend copy starts with an empty line.
    ws->tables.GrrTable.SetCell(0, 1, "alpha");
    Select(grr, {2, 1, 3, 2});
    Key(grr, Qt::Key_I);
    // Each line starts with the label in column 0, followed by columns 2 and 3. Column 2 is empty
    // in both rows and row 2 has no label, hence the tabs in a row.
    EXPECT_EQ(services.clipboard.text, "\r\nalpha\t\t0.05\r\n\t\t6.00\r\n");
}

TEST_F(GridEditingTest, DeleteAndInsertUseTheColumnUnderThePointer) {
    for (int c = 1; c <= 3; ++c) {
        Type(c, 1, "n" + std::to_string(c));
        Type(c, 2, std::to_string(c));
    }
    Recalculate(*ws, kFont);
    inputModel->Refresh();

    // Row 4 is empty in this column: only the column under the pointer matters, not the cell's
    // content or the selection.
    RightPress(input, 2, 4);
    EXPECT_EQ(inputEditing->PopupColumn(), 2);
    Entry(inputEditing, "Delete Column")->trigger();
    EXPECT_EQ(recalculations, 1);
    EXPECT_EQ(Shown(inputModel, 2, 2), "3.00");
    EXPECT_EQ(inputModel->headerData(0, Qt::Vertical, Qt::DisplayRole), "Name");
    // The name in row 1 moves along with the values, while the row label "Name" stays, as it
    // belongs to the table's fixed part.
    EXPECT_EQ(Shown(inputModel, 2, 1), "n3");
    EXPECT_EQ(Shown(inputModel, 3, 2), "");
    EXPECT_EQ(Shown(resultModel, 2, 4), "3.00");

    RightPress(input, 1, 3);
    Entry(inputEditing, "Insert Column")->trigger();
    // The new column is placed before the pressed one, so the 1 moves from column 1 to 2 and the 3
    // from column 2 to 3.
    EXPECT_EQ(Shown(inputModel, 1, 2), "");
    EXPECT_EQ(Shown(inputModel, 2, 2), "1.00");
    EXPECT_EQ(Shown(inputModel, 3, 2), "3.00");

    // A press on the row labels gives no column: nothing is deleted.
    QHeaderView* labels = input->verticalHeader();
    QTest::mousePress(labels->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    // The press must also clear the column remembered from the press before, which was 1. Had it
    // been kept, the delete would shift the 3 into column 2 and the check below would fail.
    EXPECT_EQ(inputEditing->PopupColumn(), -1);
    Entry(inputEditing, "Delete Column")->trigger();
    EXPECT_EQ(Shown(inputModel, 2, 2), "1.00");

    // With the last input column in use: "Out of Columns!" and nothing moves.
    Type(250, 2, "9");
    Recalculate(*ws, kFont);
    inputModel->Refresh();
    // Counted from here, since the earlier delete and insert have already recalculated.
    const int before = recalculations;
    RightPress(input, 1, 2);
    Entry(inputEditing, "Insert Column")->trigger();
    EXPECT_EQ(services.messages.Texts(), std::vector<std::string>{"Out of Columns!"});
    EXPECT_EQ(recalculations, before);
    EXPECT_EQ(Shown(inputModel, 2, 2), "1.00");
}

TEST_F(GridEditingTest, ShortcutsLeaveTheCellEditorItsOwnTextActions) {
    Select(input, {1, 2, 1, 2});
    QTest::keyClick(input, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, input);
    // Two values side by side: a paste by the table would put the 6 into cell (2, 2), which the
    // last check expects to be empty.
    services.clipboard.text = "5\t6\r\n";
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
    // A copy by the table would have written to the recording clipboard, so zero writes show that
    // the editor kept the shortcut for itself.
    EXPECT_EQ(services.clipboard.textWrites, 0);
    EXPECT_EQ(recalculations, 0);
    EXPECT_EQ(ws->data.InputTable.Cell(2, 2), "");
}

} // namespace
} // namespace statrix
