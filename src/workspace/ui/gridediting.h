// Spreadsheet editing of one table view: its popup menu with the clipboard entries (and, for
// the input table, the column delete and insert), the shortcuts Ctrl+C, Ctrl+X, Ctrl+V and
// Ctrl+I on the view, and the column under the mouse pointer at the last press. The entries call
// the workspace's editing core, show its messages, run the window's recalculation and refresh
// the view once.
#pragma once

#include "documents/services.h"
#include "workspace/editing.h"
#include "workspace/workspace.h"

#include <QObject>

#include <functional>
#include <string>

class QAction;
class QMenu;
class QTableView;

namespace statrix {

class TextGridModel;

class GridEditing : public QObject {
    Q_OBJECT

public:
    // Builds the popup menu of `table` on `view` (which shows `model`) and lives as long as the
    // view: inputPopupMenu for the input table ("Copy", "Cut", "Paste", "Delete Column",
    // "Insert Column"), resultPopupMenu for the result table and grrPopupMenu for the GRR table
    // ("&Copy", "Copy &inc legend", "Cut", "Paste"), weibullPopupMenu for the Weibull table
    // ("&Copy", "Copy &inc legend") and factorialPopupMenu for the factorial table ("Copy", "Cut",
    // "Paste", "Delete Column", which deletes through the function given to SetColumnDelete).
    // `recalculate` runs the window's recalculation after every change.
    GridEditing(QTableView* view, TextGridModel* model, Workspace& ws, TableId table,
                Platform& platform, std::function<void()> recalculate);

    QMenu* Menu() const { return menu_; }
    // The copy with headings of a table whose legend another part of the program writes (the
    // Weibull table); the entry stays disabled until one is given.
    void SetLegendCopy(std::function<std::string(CellRect)> copy);
    // Adds an entry that acts on the selected block (the input table's "Fail" and "Suspension"
    // of Weibull mode): `act` changes the workspace, then the window recalculates.
    QAction* AddSelectionEntry(const QString& caption, const QString& name,
                               std::function<void(CellRect)> act);
    // Runs before every entry: the window ends a cell edit still open and recalculates, so the
    // entry works on what the user sees.
    void SetCommitEdit(std::function<void()> commit) { commitEdit_ = std::move(commit); }
    // "Delete Column" of the factorial table: deletes the factor column and says whether it did.
    void SetColumnDelete(std::function<bool(int column)> deleteColumn) {
        columnDelete_ = std::move(deleteColumn);
    }

    // The selected block in grid coordinates; the current cell when nothing is selected, an
    // empty rectangle when there is no current cell either.
    CellRect Selection() const;
    // The grid column under the mouse pointer at the last press on the view; -1 for a press on
    // the row labels or outside the columns.
    int PopupColumn() const { return popupColumn_; }

    // The menu entries.
    void Copy();
    void CopyIncLegend();
    void Cut();
    void Paste();
    void DeleteColumn();
    void InsertColumn();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* AddEntry(const QString& caption, const QKeySequence& shortcut,
                      void (GridEditing::*handler)());
    // Shows the message of an edit, then recalculates and refreshes when the edit changed cells;
    // `step` names the edit's undo step.
    void Finish(const EditResult& result, const char* step = nullptr);

    QTableView* view_;
    TextGridModel* model_;
    Workspace& ws_;
    TableId table_;
    Platform& platform_;
    std::function<void()> recalculate_;
    std::function<std::string(CellRect)> legendCopy_;
    std::function<void()> commitEdit_;
    std::function<bool(int)> columnDelete_;
    QMenu* menu_ = nullptr;
    QAction* legendAction_ = nullptr;
    int popupColumn_ = -1;
};

} // namespace statrix
