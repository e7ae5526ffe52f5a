// Undo and redo of every kind of edit over the workspace and the document state: each edit runs
// as the window runs it (recorded, recalculated, closed as one step), then undo, redo and undo
// again must give back every table, value and recalculated result exactly.
#include "documents/documentedits.h"

#include "support/workspacestate.h"

#include "numeric/numbertext.h"
#include "presentation/doeanovagrid.h"
#include "reliability/weibull.h"
#include "tools/inputwriting.h"
#include "workspace/editing.h"
#include "workspace/fixedwidthmeasure.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace statrix {
namespace {

const FixedWidthMeasure kFont;

using State = std::vector<std::string>;

class DocumentEditsTest : public ::testing::Test {
public:
    DocumentEditsTest() : ws_(std::make_unique<Workspace>()), ws(*ws_), history(ws) {
        InitialiseWorkspace(ws);
        TrackDocumentEdits(history, ws, doc);
        // Three named columns; the values carry more decimals than the two shown.
        for (int c = 1; c <= 3; ++c) {
            Type(c, 1, "col" + std::to_string(c));
            for (int k = 0; k < 6; ++k)
                Type(c, k + 2, std::to_string(c * 10 + k * (c + 1)) + ".12345");
        }
        Recalc();
        history.Clear(true);
    }

    // A cell typed as the window's cell editor hands it over.
    void Type(int col, int row, const std::string& text, TableId table = TableId::Input) {
        if (table == TableId::Input) RecordInputCells(ws, {col, row, col, row});
        NameEdit(ws, "Typing");
        TableGrid(ws, table).SetCell(col, row, text);
        MarkCellEdited(ws, table, col, row);
    }
    // The window's recalculation after an edit, which ends the edit's step (the windows name
    // every recalculation they ask for after changing something).
    void Recalc() {
        NameEdit(ws, "Edit");
        Recalculate(ws, doc, kFont);
        history.Close();
    }
    void Mode(StatMode mode) { SwitchModeEdit(history, ws, doc, mode, kFont); }
    // DOE mode with four factor columns, two levels each, and the response in column 1.
    void DoeStudy() {
        Mode(ModeDoe);
        for (int f = 1; f <= 4; ++f) {
            Type(f, 1, "F" + std::to_string(f), TableId::Factorial);
            for (int run = 0; run < 6; ++run)
                Type(f, run + 2, (run >> (f % 3)) % 2 ? "hi" : "lo", TableId::Factorial);
        }
        Recalc();
        history.Clear(false);
    }
    State Now() const { return StateOf(ws, doc); }

    std::unique_ptr<Workspace> ws_;
    Workspace& ws;
    DocumentState doc;
    EditHistory history;
};

struct EditCase {
    const char* name;
    std::function<void(DocumentEditsTest&)> setUp; // runs before and is no part of the step
    std::function<void(DocumentEditsTest&)> edit;
};

class EditKinds : public DocumentEditsTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditKinds, UndoRedoUndoGivesEveryStateBack) {
    if (GetParam().setUp) GetParam().setUp(*this);
    history.Clear(false);
    const State before = Now();
    GetParam().edit(*this);
    const State after = Now();
    ASSERT_FALSE(Difference(before, after).empty()) << "the edit changed nothing";
    ASSERT_TRUE(history.CanUndo());
    EXPECT_FALSE(history.UndoName().empty());

    ASSERT_TRUE(UndoEdit(history, ws, doc, kFont));
    EXPECT_EQ(Difference(before, Now()), "") << "after undo";
    ASSERT_TRUE(RedoEdit(history, ws, doc, kFont));
    EXPECT_EQ(Difference(after, Now()), "") << "after redo";
    ASSERT_TRUE(UndoEdit(history, ws, doc, kFont));
    EXPECT_EQ(Difference(before, Now()), "") << "after the second undo";
    EXPECT_FALSE(history.CanUndo());
}

void Paste(DocumentEditsTest& t, TableId table, int col, int row, const char* text) {
    PasteText(t.ws, table, col, row, text);
    t.Recalc();
}

INSTANTIATE_TEST_SUITE_P(
    DocumentEdits, EditKinds,
    ::testing::Values(
        // Typing over numbers shown rounded: undo must bring back all five decimals.
        EditCase{"TypeOverNumber", {}, [](auto& t) { t.Type(1, 3, "7"), t.Recalc(); }},
        EditCase{"TypeName", {}, [](auto& t) { t.Type(2, 1, "Width"), t.Recalc(); }},
        EditCase{"PasteBlock",
                 {},
                 [](auto& t) { Paste(t, TableId::Input, 2, 5, "1.5\t2.5\r\n3.5\tx\r\n\t9\r\n"); }},
        // Over 100000 cells: the columns are written back on several threads; the block covers
        // the numbers and names of the first columns and holds a text and empty cells.
        EditCase{"PasteBigBlock",
                 {},
                 [](auto& t) {
                     std::string block;
                     for (int r = 0; r < 6000; ++r) {
                         for (int c = 0; c < 20; ++c) {
                             if (c > 0) block += '\t';
                             if (r == 17 && c == 3)
                                 block += "x";
                             else if ((r + c) % 97 != 0)
                                 block += std::to_string(r * 20 + c) + ".25";
                         }
                         block += "\r\n";
                     }
                     Paste(t, TableId::Input, 1, 1, block.c_str());
                 }},
        EditCase{"Cut",
                 {},
                 [](auto& t) {
                     std::string clip;
                     CutBlock(t.ws, TableId::Input, {1, 3, 2, 5}, clip);
                     t.Recalc();
                 }},
        EditCase{"InsertColumn", {}, [](auto& t) { InsertInputColumn(t.ws, 1), t.Recalc(); }},
        EditCase{"DeleteColumn", {}, [](auto& t) { DeleteInputColumn(t.ws, 2), t.Recalc(); }},
        EditCase{"ToolFill",
                 {},
                 [](auto& t) {
                     tools::WriteInputColumn(t.ws, 1, {{2, "100"}, {9, "101"}});
                     t.Recalc();
                 }},
        EditCase{"TolerancesAndCompare",
                 {},
                 [](auto& t) {
                     t.Type(1, 1, "20.0049", TableId::Result);
                     t.Type(2, 0, "a", TableId::Result);
                     t.Recalc();
                 }},
        EditCase{"PasteTolerances",
                 {},
                 [](auto& t) { Paste(t, TableId::Result, 1, 2, "40.25\t50\r\n1\t2\r\n"); }},
        EditCase{"ModeSwitch", {}, [](auto& t) { t.Mode(ModeWeibull); }},
        EditCase{"SuspensionMarks", [](auto& t) { t.Mode(ModeWeibull); },
                 [](auto& t) {
                     MarkLifeCells(t.ws, {1, 3, 2, 4}, 1);
                     t.Recalc();
                 }},
        EditCase{"DeleteColumnCarriesMarks",
                 [](auto& t) {
                     t.Mode(ModeWeibull);
                     MarkLifeCells(t.ws, {2, 3, 3, 4}, 1);
                     t.Recalc();
                 },
                 [](auto& t) { DeleteInputColumn(t.ws, 2), t.Recalc(); }},
        EditCase{"GrrSettings", [](auto& t) { t.Mode(ModeGrr); },
                 [](auto& t) {
                     t.Type(1, 1, "-4", TableId::Grr);
                     t.Type(3, 2, "5,15", TableId::Grr);
                     t.Recalc();
                 }},
        EditCase{"FactorialTyping", [](auto& t) { t.DoeStudy(); },
                 [](auto& t) { t.Type(2, 3, "mid", TableId::Factorial), t.Recalc(); }},
        EditCase{"FactorialPaste", [](auto& t) { t.DoeStudy(); },
                 [](auto& t) { Paste(t, TableId::Factorial, 1, 2, "x\ty\r\nx\ty\r\n"); }},
        // Columns 3 and 4 are hidden in GRR mode's three-column factorial table and must come
        // back, however often the switch is undone and redone. (The input holds one column:
        // GRR mode's recalculation forgets the values of hidden input columns, whose rounded
        // texts are then read again, an undo or not.)
        EditCase{"ModeSwitchHidesFactorColumns",
                 [](auto& t) {
                     DeleteInputColumn(t.ws, 3);
                     DeleteInputColumn(t.ws, 2);
                     t.Recalc();
                     t.DoeStudy();
                 },
                 [](auto& t) { t.Mode(ModeGrr); }},
        EditCase{"BlockedLevel", [](auto& t) { t.DoeStudy(); },
                 [](auto& t) {
                     t.doc.doe.blocked.SetBlocked(1, 1, true);
                     t.doc.doe.blocked.CountBlocked();
                     t.Recalc();
                 }},
        EditCase{"Interaction", [](auto& t) { t.DoeStudy(); },
                 [](auto& t) {
                     t.doc.doe.interactions.rows.push_back({"F1", "F2", {}});
                     t.Recalc();
                 }},
        EditCase{"AnovaPoolMark", [](auto& t) { t.DoeStudy(); },
                 [](auto& t) {
                     t.doc.DoeAnovaTable.SetCell(anova::Pool, 1, "p");
                     t.Recalc();
                 }}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST_F(DocumentEditsTest, StepsAreNamedAndANewEditDropsTheRedoSteps) {
    Type(1, 2, "5");
    Recalc();
    PasteText(ws, TableId::Input, 1, 3, "1\r\n2\r\n");
    NameEdit(ws, "Paste");
    Recalc();
    EXPECT_EQ(history.UndoName(), "Paste");
    ASSERT_TRUE(UndoEdit(history, ws, doc, kFont));
    EXPECT_EQ(history.UndoName(), "Typing");
    EXPECT_EQ(history.RedoName(), "Paste");
    Type(2, 2, "6");
    Recalc();
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.Steps(), 2u);
}

TEST_F(DocumentEditsTest, AnEditThatChangesNothingIsNoStep) {
    // The same numbers pasted over themselves, a recalculation, and new decimals (which rewrite
    // the shown texts but change no value) leave no step behind.
    PasteText(ws, TableId::Input, 1, 2, CopyBlock(ws, TableId::Input, {1, 2, 3, 7}));
    Recalc();
    Recalc();
    SetDecimals(ws, doc, "4", kFont);
    history.Rebase();
    // Another Weibull method rewrites the Weibull table; the recalculation no edit asked for
    // closes no step.
    SwitchMode(ws, doc, ModeWeibull, kFont);
    history.Rebase();
    ws.settings.weibullMethod = 2;
    Recalculate(ws, doc, kFont);
    history.Close();
    EXPECT_FALSE(history.CanUndo());
}

TEST_F(DocumentEditsTest, UndoingBackToTheSavedStateClearsTheModifiedMark) {
    Type(1, 2, "5");
    Recalc();
    ws.status.DocumentModified = false; // saved here
    history.MarkSaved();
    Type(1, 3, "6");
    Recalc();
    EXPECT_TRUE(ws.status.DocumentModified);
    struct Move {
        bool redo;
        bool modified;
    };
    for (const Move& move : {Move{false, false}, Move{false, true}, Move{true, false},
                             Move{true, true}, Move{false, false}}) {
        ASSERT_TRUE(move.redo ? RedoEdit(history, ws, doc, kFont)
                              : UndoEdit(history, ws, doc, kFont));
        EXPECT_EQ(ws.status.DocumentModified, move.modified) << (move.redo ? "redo" : "undo");
    }
    // A new edit on top of an earlier state makes the saved state unreachable.
    ASSERT_TRUE(UndoEdit(history, ws, doc, kFont));
    Type(2, 2, "7");
    Recalc();
    ASSERT_TRUE(UndoEdit(history, ws, doc, kFont));
    EXPECT_TRUE(ws.status.DocumentModified);
}

TEST_F(DocumentEditsTest, AStepKeepsOnlyItsOwnCellsOnce) {
    // 20 columns x 2000 rows pasted into empty columns: the step holds a few bytes per cell, not
    // a copy of the table, on either side of the undo.
    std::string block;
    for (int r = 0; r < 2000; ++r) {
        for (int c = 0; c < 20; ++c) block += (c ? "\t" : "") + std::to_string(r * 7 + c) + ".125";
        block += "\r\n";
    }
    const size_t cells = 20 * 2000;
    PasteText(ws, TableId::Input, 10, 2, block);
    NameEdit(ws, "Paste");
    Recalc();
    EXPECT_LT(history.Bytes(), cells * 8);
    ASSERT_TRUE(UndoEdit(history, ws, doc, kFont));
    EXPECT_LT(history.Bytes(), cells * 16);
    EXPECT_EQ(ws.data.InputTable.UsedRows(10), 1); // the letters row alone
    ASSERT_TRUE(RedoEdit(history, ws, doc, kFont));
    EXPECT_EQ(ws.data.InputTable.Cell(29, 2001), FormatNumber(14012.125, 2));
    EXPECT_EQ(ws.data.CellValuesBackup(29, 2001), 14012.125);
}

TEST_F(DocumentEditsTest, OldStepsGiveWayToTheByteLimit) {
    history.SetByteLimit(6000);
    for (int k = 0; k < 20; ++k) {
        PasteText(ws, TableId::Input, 5, 2, std::string(200, static_cast<char>('a' + k)));
        Recalc();
    }
    EXPECT_LE(history.Bytes(), 6000u);
    EXPECT_GE(history.Steps(), 2u);
    int undone = 0;
    while (UndoEdit(history, ws, doc, kFont)) ++undone;
    EXPECT_EQ(static_cast<size_t>(undone), history.Steps());
    // The oldest steps are gone: the column keeps the text of the oldest step still held.
    EXPECT_NE(ws.data.InputTable.Cell(5, 2), "");
}

} // namespace
} // namespace statrix
