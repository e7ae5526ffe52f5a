// MainWindow: the "&Quality" menu's "Capability Analysis..." and the capability window it opens.
#include "app/mainwindow.h"

#include "capability/ui/capabilitywindow.h"

#include <QAction>
#include <QMenu>

namespace statrix {

void MainWindow::AddCapabilityAnalysisEntry(QMenu* quality) {
    capability_ = new CapabilityWindow(*ws_, *doc_, platform_, this);
    QAction* action = quality->addAction(QStringLiteral("Capability Analysis..."));
    action->setObjectName(QStringLiteral("capabilityAnalysisAction"));
    connect(action, &QAction::triggered, this, [this] {
        CommitPendingEdit();
        capability_->Present();
    });
}

} // namespace statrix
