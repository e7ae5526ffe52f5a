// Edit "Undo" and "Redo" in the main window, driven like a user: typing, Ctrl+V, Ctrl+X, the
// popup's "Insert Column" and a mode switch, each undone and redone back and forth with the
// keys, comparing every table and the recalculated results with the state before.
#include "mainwindowfixture.h"

#include "documents/documentstate.h"
#include "doe/ui/doeanovawindow.h"
#include "doe/ui/doewindows.h"
#include "presentation/doeanovagrid.h"
#include "support/workspacestate.h"
#include "workspace/edithistory.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

#include <vector>

namespace statrix {
namespace {

// Drives the main window through real key and mouse events and checks its edit history by
// snapshots. State captures the work and the document as strings, and Difference of two snapshots
// is empty when they agree. Each test makes edits, keeps the snapshots, then compares them after
// undoing and redoing. Key events go to the widget that has the focus, so the focus must be right
// before each one.
class MainWindowUndoTest : public MainWindowFixture {
protected:
    std::vector<std::string> State() const { return StateOf(form->Work(), form->Document()); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QCoreApplication::processEvents();
    }
    QString ActionText(const char* name) const { return form->findChild<QAction*>(name)->text(); }
    // Focuses the grid first, so that a following Key reaches it and not the widget used before.
    void Select(int left, int top, int right, int bottom) {
        input->setFocus();
        input->SelectCells(left, top, right, bottom);
    }
    // The popup entry of the input table, with the column under the pointer at (col, row).
    void PopupEntry(int col, int row, const QString& caption) {
        // visualRect gives viewport coordinates, so the clicks are sent to the viewport and not to
        // the view itself.
        const QRect cell = input->visualRect(input->GridModel()->IndexOfCell(col, row));
        QTest::mousePress(input->viewport(), Qt::RightButton, {}, cell.center());
        QTest::mouseRelease(input->viewport(), Qt::RightButton, {}, cell.center());
        for (QAction* action : input->findChild<QMenu*>("inputPopupMenu")->actions())
            if (action->text() == caption) return action->trigger();
        // FAIL leaves only this helper; the calling test runs on and is reported as failed.
        FAIL() << caption.toStdString();
    }
};

TEST_F(MainWindowUndoTest, EveryEditUndoesAndRedoesBackAndForth) {
    Open(kExample);
    // states[0] is the opened document and states[k] the result of edit k, so names[k - 1] names
    // the step between states[k - 1] and states[k].
    std::vector<std::vector<std::string>> states{State()};
    const std::vector<QString> names{"Typing", "Paste", "Cut", "Insert Column", "Mode"};

    TypeInto(input, 1, 3, "42.5");
    PressEnter();
    states.push_back(State());

    // Two rows of two cells for a selection of one cell, with a text among the numbers.
    services.clipboard.text = "1.125\t2\r\n3\tx\r\n";
    Select(2, 4, 2, 4);
    Key(Qt::Key_V);
    states.push_back(State());

    Select(1, 2, 2, 3);
    Key(Qt::Key_X);
    states.push_back(State());

    PopupEntry(1, 5, "Insert Column");
    states.push_back(State());

    auto* mode = form->findChild<QComboBox*>("modeCombo");
    mode->setCurrentIndex(ModeWeibull);
    // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so the test
    // emits it.
    emit mode->activated(ModeWeibull);
    QCoreApplication::processEvents();
    states.push_back(State());
    // An edit that changed nothing would let the undo and redo comparisons below pass without
    // proving anything.
    for (size_t k = 1; k < states.size(); ++k)
        ASSERT_NE(Difference(states[k - 1], states[k]), "") << names[k - 1].toStdString();

    // Back and forth twice; Ctrl+Shift+Z redoes as Ctrl+Y does.
    input->setFocus();
    // The second round shows that redone steps can be undone again.
    for (int round = 0; round < 2; ++round) {
        // Starts at k = 5: the caption reads "&Undo Mode" and the key must bring back states[4];
        // the last pass, k = 1, undoes "Typing" and reaches states[0].
        for (size_t k = states.size() - 1; k > 0; --k) {
            EXPECT_EQ(ActionText("undoAction"), "&Undo " + names[k - 1]);
            Key(Qt::Key_Z);
            EXPECT_EQ(Difference(states[k - 1], State()), "") << "undo " << k;
        }
        EXPECT_FALSE(form->findChild<QAction*>("undoAction")->isEnabled());
        EXPECT_FALSE(form->Work().status.DocumentModified) << "back at the opened document";
        for (size_t k = 1; k < states.size(); ++k) {
            EXPECT_EQ(ActionText("redoAction"), "&Redo " + names[k - 1]);
            // Steps 1, 3 and 5 are redone with Ctrl+Y, steps 2 and 4 with Ctrl+Shift+Z.
            if (k % 2)
                Key(Qt::Key_Y);
            else
                Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            EXPECT_EQ(Difference(states[k], State()), "") << "redo " << k;
        }
        EXPECT_TRUE(form->Work().status.DocumentModified);
    }
    // The snapshots come from the work and the document, so the combo box is checked on its own.
    EXPECT_EQ(form->findChild<QComboBox*>("modeCombo")->currentIndex(), ModeWeibull);
}

TEST_F(MainWindowUndoTest, CtrlZInTheCellEditorIsTheEditorsOwn) {
    Open();
    TypeInto(input, 1, 2, "7");
    PressEnter();
    ASSERT_EQ(form->History().UndoName(), "Typing");
    // No Enter follows, so the editor stays open with the focus and receives the Ctrl+Z.
    TypeInto(input, 1, 3, "123");
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    Key(Qt::Key_Z);
    EXPECT_NE(editor->text(), "123"); // the editor took its typing back
    EXPECT_EQ(form->Work().data.InputTable.Cell(1, 2), "7.00");
    EXPECT_TRUE(form->History().CanUndo());
    // Had the key reached the window's history, the step of the "7" would now wait to be redone.
    EXPECT_FALSE(form->History().CanRedo());
    QTest::keyClick(editor, Qt::Key_Escape);
}

TEST_F(MainWindowUndoTest, NewStartsAFreshHistory) {
    Open(kExample);
    TypeInto(input, 2, 2, "5");
    PressEnter();
    // Undoing the edit leaves a step to redo, which New then has to discard.
    Key(Qt::Key_Z);
    ASSERT_TRUE(form->History().CanRedo());
    Trigger("newAction");
    EXPECT_FALSE(form->History().CanUndo());
    EXPECT_FALSE(form->History().CanRedo());
    // With no step left, the caption is the bare command without a name.
    EXPECT_EQ(ActionText("redoAction"), "&Redo");
}

TEST_F(MainWindowUndoTest, APoolMarkOfTheAnovaWindowIsAStepNamedAfterIt) {
    Open(std::string(STATRIX_SOURCE_DIR) + "examples/doe-l8-screening.statrix");
    Trigger("doeAnovaAction");
    DoeAnovaWindow* anova = form->Doe().Anova();
    ASSERT_TRUE(anova->isVisible());
    // Taken once the Anova window is open, so only the pool mark lies between the two snapshots.
    const std::vector<std::string> before = State();
    anova->Choose(1, anova::Pool, 1);
    ASSERT_EQ(form->Document().DoeAnovaTable.Cell(anova::Pool, 1), "p");
    EXPECT_EQ(form->History().UndoName(), "Anova");
    const std::vector<std::string> pooled = State();

    // The action is triggered directly, because a key would go to whichever window holds the
    // focus.
    Trigger("undoAction");
    EXPECT_EQ(Difference(before, State()), "");
    Trigger("redoAction");
    EXPECT_EQ(Difference(pooled, State()), "");
    anova->hide();
}

} // namespace
} // namespace statrix
