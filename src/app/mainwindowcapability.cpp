// MainWindow: the "&Quality" menu's "Capability Analysis..." and the capability window it opens.
// The entry finds the menu by its caption and makes it (before "&Help") when no other entry of
// the menu made it yet, so that the menu's entries can be added in any order.
#include "app/mainwindow.h"

#include "capability/ui/capabilitywindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace statrix {

namespace {

// The menu bar's menu with `caption`, made before the menu `before` (at the end without it) when
// there is none yet.
QMenu* MenuNamed(QMenuBar* bar, const QString& caption, const QString& before) {
    QAction* next = nullptr;
    for (QAction* action : bar->actions()) {
        if (action->menu() == nullptr) continue;
        if (action->text() == caption) return action->menu();
        if (action->text() == before && next == nullptr) next = action;
    }
    auto* menu = new QMenu(caption, bar);
    if (next != nullptr)
        bar->insertMenu(next, menu);
    else
        bar->addMenu(menu);
    return menu;
}

} // namespace

void MainWindow::AddCapabilityAnalysisEntry() {
    capability_ = new CapabilityWindow(*ws_, *doc_, platform_, this);
    QMenu* quality = MenuNamed(menuBar(), QStringLiteral("&Quality"), QStringLiteral("&Help"));
    QAction* action = quality->addAction(QStringLiteral("Capability Analysis..."));
    action->setObjectName(QStringLiteral("capabilityAnalysisAction"));
    connect(action, &QAction::triggered, this, [this] {
        CommitPendingEdit();
        capability_->Present();
    });
}

} // namespace statrix
