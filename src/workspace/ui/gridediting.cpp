// Spreadsheet editing of one table view: popup menu, shortcuts and the column under the mouse.
#include "workspace/ui/gridediting.h"

#include "workspace/edithistory.h"
#include "workspace/ui/gridview.h"
#include "workspace/ui/textgridmodel.h"

#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMouseEvent>
#include <QTableView>

#include <algorithm>
#include <climits>

namespace statrix {

namespace {
// Turns menu entries and shortcut keys on a table view into calls of the workspace's editing
// functions. The constructor builds the menu for one table and filters the mouse presses, whose
// column the column entries use later; the clipboard entries work on the selected block instead. A
// triggered entry first runs commitEdit_ and then its handler, so the selection and the cells are
// read after an open cell edit has ended. Handlers that edit end in Finish, which reports, names
// the undo step, recalculates and refreshes the model in that order.
const char* const kMessageTitle = "Statrix";
}

// This object and its menu are children of the view and go with it. The model, the workspace and
// the platform are only referred to, so they have to stay alive as long as entries can be
// triggered.
GridEditing::GridEditing(QTableView* view, TextGridModel* model, Workspace& ws, TableId table,
                         Platform& platform, std::function<void()> recalculate)
    : QObject(view), view_(view), model_(model), ws_(ws), table_(table), platform_(platform),
      recalculate_(std::move(recalculate)) {
    menu_ = new QMenu(view);
    const QKeySequence copyKey(Qt::CTRL | Qt::Key_C);
    const QKeySequence cutKey(Qt::CTRL | Qt::Key_X);
    const QKeySequence pasteKey(Qt::CTRL | Qt::Key_V);
    const QKeySequence legendKey(Qt::CTRL | Qt::Key_I);
    switch (table) {
    case TableId::Input:
        menu_->setObjectName(QStringLiteral("inputPopupMenu"));
        AddEntry(QStringLiteral("Copy"), copyKey, &GridEditing::Copy);
        AddEntry(QStringLiteral("Cut"), cutKey, &GridEditing::Cut);
        AddEntry(QStringLiteral("Paste"), pasteKey, &GridEditing::Paste);
        AddEntry(QStringLiteral("Delete Column"), {}, &GridEditing::DeleteColumn);
        AddEntry(QStringLiteral("Insert Column"), {}, &GridEditing::InsertColumn);
        break;
    case TableId::Result:
    case TableId::Grr:
        menu_->setObjectName(table == TableId::Result ? QStringLiteral("resultPopupMenu")
                                                      : QStringLiteral("grrPopupMenu"));
        AddEntry(QStringLiteral("&Copy"), copyKey, &GridEditing::Copy);
        legendAction_ =
            AddEntry(QStringLiteral("Copy &inc legend"), legendKey, &GridEditing::CopyIncLegend);
        AddEntry(QStringLiteral("Cut"), cutKey, &GridEditing::Cut);
        AddEntry(QStringLiteral("Paste"), pasteKey, &GridEditing::Paste);
        if (table == TableId::Result)
            legendCopy_ = [this](CellRect rect) { return CopyResultWithLegend(ws_, rect); };
        else
            legendCopy_ = [this](CellRect rect) { return CopyGrrWithLegend(ws_, rect); };
        break;
    case TableId::Weibull:
        menu_->setObjectName(QStringLiteral("weibullPopupMenu"));
        AddEntry(QStringLiteral("&Copy"), copyKey, &GridEditing::Copy);
        legendAction_ =
            AddEntry(QStringLiteral("Copy &inc legend"), legendKey, &GridEditing::CopyIncLegend);
        legendAction_->setEnabled(false);
        break;
    case TableId::Factorial:
        menu_->setObjectName(QStringLiteral("factorialPopupMenu"));
        AddEntry(QStringLiteral("Copy"), copyKey, &GridEditing::Copy);
        AddEntry(QStringLiteral("Cut"), cutKey, &GridEditing::Cut);
        AddEntry(QStringLiteral("Paste"), pasteKey, &GridEditing::Paste);
        AddEntry(QStringLiteral("Delete Column"), {}, &GridEditing::DeleteColumn);
        break;
    }

    // The menu opens on the cells and on the row labels alike.
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position in the coordinates of its viewport, so the viewport has
    // to map it; mapping through the view would shift the menu by the size of the headers.
    connect(view, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { menu_->popup(view_->viewport()->mapToGlobal(pos)); });
    QHeaderView* labels = view->verticalHeader();
    labels->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(labels, &QWidget::customContextMenuRequested, this,
            [this, labels](const QPoint& pos) { menu_->popup(labels->mapToGlobal(pos)); });
    // Mouse presses reach the viewports, not the views around them. The row labels are filtered
    // too, so that a press there clears a column remembered from an earlier press.
    view->viewport()->installEventFilter(this);
    labels->viewport()->installEventFilter(this);
}

QAction* GridEditing::AddEntry(const QString& caption, const QKeySequence& shortcut,
                               void (GridEditing::*handler)()) {
    QAction* action = menu_->addAction(caption);
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        // The keys act on the table only while it has the focus: in a cell being edited they
        // stay the editor's own text actions.
        action->setShortcutContext(Qt::WidgetShortcut);
        // A widget shortcut fires only on a widget that holds the action and has the focus; in the
        // menu alone the key would do nothing while the table is in use.
        view_->addAction(action);
    }
    connect(action, &QAction::triggered, this, [this, handler] {
        if (commitEdit_) commitEdit_();
        (this->*handler)();
    });
    return action;
}

QAction* GridEditing::AddSelectionEntry(const QString& caption, const QString& name,
                                        std::function<void(CellRect)> act) {
    QAction* action = menu_->addAction(caption);
    action->setObjectName(name);
    // Unlike the handlers, `act` returns no result, so a non-empty selection counts as changed.
    // The step is named here from the caption, before the recalculation that ends it, and Finish
    // gets no name.
    connect(action, &QAction::triggered, this, [this, caption, act = std::move(act)] {
        if (commitEdit_) commitEdit_();
        const CellRect rect = Selection();
        if (rect.Empty()) return;
        act(rect);
        NameEdit(ws_, caption.toStdString());
        EditResult result;
        result.changed = true;
        Finish(result);
    });
    return action;
}

void GridEditing::SetLegendCopy(std::function<std::string(CellRect)> copy) {
    legendCopy_ = std::move(copy);
    // An empty function disables the entry again.
    if (legendAction_) legendAction_->setEnabled(static_cast<bool>(legendCopy_));
}

bool GridEditing::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        // Remember the column under the pointer, counted from the first column in view, for
        // "Delete Column" and "Insert Column"; the row labels give none.
        popupColumn_ = -1;
        // The press is only observed: the base class's answer lets it go on to the view, which
        // still selects cells with it.
        if (watched == view_->viewport()) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // columnAt expects a viewport position and returns -1 to the right of the last column,
            // which leaves popupColumn_ at -1.
            const int section = view_->columnAt(mouse->position().toPoint().x());
            if (section >= 0) popupColumn_ = model_->GridCol(section);
        }
    }
    return QObject::eventFilter(watched, event);
}

CellRect GridEditing::Selection() const {
    return SelectedCells(*view_, *model_);
}

void GridEditing::Finish(const EditResult& result, const char* step) {
    // The message comes before the test for a change, so an edit that was refused can still say
    // why.
    if (!result.message.empty()) platform_.messages.Information(kMessageTitle, result.message);
    if (!result.changed) return;
    // The recalculation ends the undo step under the entry's name.
    if (step != nullptr) NameEdit(ws_, step);
    // The results are recalculated first, so that the refresh shows them together with the edited
    // cells.
    if (recalculate_) recalculate_();
    model_->Refresh();
}

void GridEditing::Copy() {
    const CellRect rect = Selection();
    // With no cell to copy the clipboard keeps its contents.
    if (rect.Empty()) return;
    platform_.clipboard.SetText(CopyBlock(ws_, table_, rect));
}

void GridEditing::CopyIncLegend() {
    const CellRect rect = Selection();
    if (rect.Empty() || !legendCopy_) return;
    platform_.clipboard.SetText(legendCopy_(rect));
}

void GridEditing::Cut() {
    const CellRect rect = Selection();
    if (rect.Empty()) return;
    std::string text;
    // CutBlock hands over the block's text through `text`, and the clipboard receives it whether
    // or not a change is reported.
    const EditResult result = CutBlock(ws_, table_, rect, text);
    platform_.clipboard.SetText(text);
    Finish(result, "Cut");
}

void GridEditing::Paste() {
    const CellRect rect = Selection();
    if (rect.Empty()) return;
    const std::string text = platform_.clipboard.Text();
    // Only the top left cell of the selection counts: with columns 2 to 4 and rows 3 to 5
    // selected, the paste starts at column 2, row 3. The area covered comes back in `result`.
    const EditResult result = PasteText(ws_, table_, rect.left, rect.top, text);
    Finish(result, "Paste");
    // The pasted block is selected, so that Ctrl+C copies it straight back.
    if (result.changed)
        if (auto* grid = qobject_cast<GridView*>(view_))
            grid->SelectCells(result.firstCol, result.firstRow, result.lastCol, result.lastRow);
}

void GridEditing::DeleteColumn() {
    // The column is that of the last mouse press, even where the selection lies elsewhere. Both
    // -1, for no column, and grid column 0 are refused.
    if (popupColumn_ < 1) return;
    if (table_ == TableId::Factorial) {
        EditResult result;
        // Without a delete function `changed` stays false, and Finish then neither recalculates
        // nor refreshes.
        result.changed = columnDelete_ && columnDelete_(popupColumn_);
        Finish(result, "Delete Column");
        return;
    }
    if (table_ != TableId::Input) return;
    Finish(DeleteInputColumn(ws_, popupColumn_), "Delete Column");
}

void GridEditing::InsertColumn() {
    if (table_ != TableId::Input || popupColumn_ < 1) return;
    Finish(InsertInputColumn(ws_, popupColumn_), "Insert Column");
}

} // namespace statrix
