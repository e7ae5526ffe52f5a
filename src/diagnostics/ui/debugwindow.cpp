// The window "Debug": the scratch grid and its popup menu.
#include "diagnostics/ui/debugwindow.h"

#include "diagnostics/scratchgrid.h"
#include "widgets/gridview.h"
#include "widgets/textgridmodel.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace statrix {

DebugWindow::DebugWindow(Platform& platform, QWidget* parent)
    : QDialog(parent, Qt::Window), platform_(platform), grid_(MakeScratchGrid()) {
    setObjectName(QStringLiteral("Debug"));
    setWindowTitle(QStringLiteral("Debug"));
    setModal(false);
    resize(900, 600);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    model_ = new TextGridModel(grid_, this);
    StringGrid12 = new GridView(model_, this);
    StringGrid12->setObjectName(QStringLiteral("StringGrid12"));
    StringGrid12->SyncFromGrid();
    layout->addWidget(StringGrid12); // the grid resizes with the window

    Copy1 = new QAction(QStringLiteral("Copy"), this);
    Copy1->setObjectName(QStringLiteral("Copy1"));
    Clear1 = new QAction(QStringLiteral("Clear"), this);
    Clear1->setObjectName(QStringLiteral("Clear1"));
    StringGrid12->setContextMenuPolicy(Qt::ActionsContextMenu);
    StringGrid12->addAction(Copy1);
    StringGrid12->addAction(Clear1);
    connect(Copy1, &QAction::triggered, this, &DebugWindow::Copy1Click);
    connect(Clear1, &QAction::triggered, this, &DebugWindow::Clear1Click);
}

DebugWindow::~DebugWindow() {
    // The view and its model read the grid while they go, so they go before it.
    delete StringGrid12;
    delete model_;
}

CellRect DebugWindow::Selection() const {
    return SelectedCells(*StringGrid12, *model_);
}

void DebugWindow::Copy1Click() {
    StringGrid12->CommitEdit();
    const CellRect rect = Selection();
    if (rect.Empty()) return;
    platform_.clipboard.SetText(CopyScratchBlock(grid_, rect));
}

void DebugWindow::Clear1Click() {
    ClearScratchGrid(grid_);
    model_->Refresh();
}

} // namespace statrix
