// The window "Debug": the scratch grid and its popup menu.
#include "diagnostics/ui/debugwindow.h"

#include "diagnostics/scratchgrid.h"
#include "workspace/ui/gridview.h"
#include "workspace/ui/textgridmodel.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace statrix {

// The model and view read grid_ directly, so it is filled in the initialiser list, before the body
// creates them.
DebugWindow::DebugWindow(Platform& platform, QWidget* parent)
    : QDialog(parent, Qt::Window), platform_(platform), grid_(MakeScratchGrid()) {
    setObjectName(QStringLiteral("Debug"));
    setWindowTitle(QStringLiteral("Debug"));
    setModal(false);
    resize(900, 600);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    model_ = new TextGridModel(grid_, this);
    scratchGrid = new GridView(model_, this);
    scratchGrid->setObjectName(QStringLiteral("scratchGrid"));
    scratchGrid->SyncFromGrid();
    layout->addWidget(scratchGrid); // the grid resizes with the window

    copyAction = new QAction(QStringLiteral("Copy"), this);
    copyAction->setObjectName(QStringLiteral("copyAction"));
    clearAction = new QAction(QStringLiteral("Clear"), this);
    clearAction->setObjectName(QStringLiteral("clearAction"));
    // With this policy Qt builds the popup from the actions added to the grid itself, in the order
    // they are added, so no menu event handler is needed.
    scratchGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    scratchGrid->addAction(copyAction);
    scratchGrid->addAction(clearAction);
    connect(copyAction, &QAction::triggered, this, &DebugWindow::onCopyClicked);
    connect(clearAction, &QAction::triggered, this, &DebugWindow::onClearClicked);
}

DebugWindow::~DebugWindow() {
    // The view and its model read the grid while they go, so they go before it.
    delete scratchGrid;
    // Qt would delete these children only in the base class destructor, which runs after grid_ is
    // gone. Deleting them here also takes them off the parent's child list, so they are not
    // deleted twice.
    delete model_;
}

CellRect DebugWindow::Selection() const {
    return SelectedCells(*scratchGrid, *model_);
}

void DebugWindow::onCopyClicked() {
    // The commit comes before the selection and the cells are read, so that text still in an
    // editor can reach the copy.
    scratchGrid->CommitEdit();
    const CellRect rect = Selection();
    // An empty block leaves the clipboard as it was.
    if (rect.Empty()) return;
    platform_.clipboard.SetText(CopyScratchBlock(grid_, rect));
}

void DebugWindow::onClearClicked() {
    ClearScratchGrid(grid_);
    // The clearing writes to grid_ without going through the model, so the model has to be told.
    model_->Refresh();
}

} // namespace statrix
