/*
 * Creates the DOE windows, places them and passes events on to them. Menu entries go through the
 * Show methods, some of which refresh a window before it appears. Recalculated and
 * DocumentReplaced are kept apart because a recalculation may rewrite the ANOVA table, whereas a
 * table just read must stay as it is.
 */
#include "doe/ui/doewindows.h"

#include "doe/ui/arrayselectordialog.h"
#include "doe/ui/blockleveldialog.h"
#include "doe/ui/doeanovawindow.h"
#include "doe/ui/editfactorialarraydialog.h"
#include "doe/ui/interactionsdialog.h"
#include "doe/ui/renamelevelsdialog.h"
#include "doe/ui/responsesurfacewindow.h"
#include "widgets/modelgraphwindow.h"

namespace statrix {

// Members are initialised in the order the class declares them, so modelGraphs_ must stay declared
// before surface_, which receives its pointer. The windows belong to `parent`, not to this object.
DoeWindows::DoeWindows(DoeContext context, TextGrid& anovaTable, std::function<void()> refresh,
                       QWidget* parent)
    : QObject(parent), arraySelector_(new ArraySelectorDialog(context, std::move(refresh), parent)),
      editArray_(new EditFactorialArrayDialog(context, parent)),
      renameLevels_(new RenameLevelsDialog(context, parent)),
      blockLevel_(new BlockLevelDialog(context, parent)),
      interactions_(new InteractionsDialog(context, parent)),
      modelGraphs_(new ModelGraphWindow(context.ws, context.platform, parent)),
      anova_(new DoeAnovaWindow(context, anovaTable, parent)),
      surface_(new ResponseSurfaceWindow(context, modelGraphs_, parent)) {
    // The windows open over the input table, so that the factorial table beside it stays in
    // view with the marks they cause.
    const QPoint corner = parent != nullptr ? parent->geometry().topLeft() : QPoint();
    // Each window is shifted by 24 so that the captions below stay visible: the first opens at
    // 640, 80 from the corner, the second at 664, 104 and the fifth at 736, 176.
    int offset = 0;
    for (QWidget* window : std::initializer_list<QWidget*>{
             arraySelector_, editArray_, renameLevels_, blockLevel_, interactions_}) {
        window->move(corner + QPoint(640 + offset, 80 + offset));
        offset += 24;
    }
    // The analysis windows are wide: they open over the result table, the graph window of the
    // maps over the input tables.
    anova_->move(corner + QPoint(180, 300));
    surface_->move(corner + QPoint(200, 330));
    modelGraphs_->move(corner + QPoint(20, 40));
    // The signal comes before the recalculation, so the last design's pool marks, levels and
    // effects are gone when the new one is analysed.
    connect(arraySelector_, &ArraySelectorDialog::DesignReplaced, anova_,
            &DoeAnovaWindow::DesignReplaced);
}

void DoeWindows::Present(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

void DoeWindows::ShowArraySelector() {
    Present(arraySelector_);
}

void DoeWindows::ShowEditArray() {
    Present(editArray_);
}

void DoeWindows::ShowRenameLevels() {
    // Reset before showing, because Recalculated does not reach this window and it could otherwise
    // show old names. The Block Level grid is refilled below for the same reason.
    renameLevels_->ResetClick();
    Present(renameLevels_);
}

void DoeWindows::ShowBlockLevel() {
    blockLevel_->FillGrid();
    Present(blockLevel_);
}

void DoeWindows::ShowInteractions() {
    Present(interactions_);
}

void DoeWindows::ShowAnova() {
    anova_->ShowAndCalculate();
}

void DoeWindows::ShowResponseSurface() {
    surface_->ShowFromMenu();
}

void DoeWindows::Recalculated() {
    interactions_->Recalculated();
    anova_->Recalculated();
    surface_->Recalculated();
}

void DoeWindows::DocumentReplaced() {
    interactions_->Recalculated();
    // TableReplaced and not Recalculated, which would calculate in a visible window and overwrite
    // the table just read.
    anova_->TableReplaced();
    surface_->DocumentReplaced();
}

} // namespace statrix
