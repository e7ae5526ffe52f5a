// MainWindow: Edit "Undo" and "Redo", which write the last step back over the tables and show
// the recalculated state, and the naming of the steps that secondary windows make.
#include "app/mainwindow.h"

#include "documents/documentedits.h"
#include "doe/ui/doeanovawindow.h"
#include "doe/ui/doewindows.h"
#include "widgets/gridview.h"

#include <QAction>
#include <QApplication>

namespace statrix {

void MainWindow::UndoClick() {
    StepBack(false);
}

void MainWindow::RedoClick() {
    StepBack(true);
}

void MainWindow::StepBack(bool redo) {
    // An edit still open or not yet recalculated becomes its own step first.
    CommitPendingEdit();
    history_->Close();
    const StatMode mode = ws_->settings.mode;
    const bool done = redo ? RedoEdit(*history_, *ws_, *doc_, resultMeasure_, Hooks())
                           : UndoEdit(*history_, *ws_, *doc_, resultMeasure_, Hooks());
    if (done) {
        // A step that switched the mode switches the controls and the layout back as well.
        if (ws_->settings.mode != mode) {
            SyncControls();
            SyncResultWidths();
        }
        RefreshTables();
        if (doeWindows_ != nullptr) {
            doeWindows_->Recalculated();
            // An open ANOVA window shows the analysis of the marks just written back.
            if (doeWindows_->Anova()->isVisible() && ModeOf(*ws_).runsDoeAnalysis) {
                doeWindows_->Anova()->CalculateClick();
                history_->Rebase();
            }
        }
        ShowSpeed();
    }
    UpdateUndoActions();
}

void MainWindow::NameEditAfterActiveWindow() {
    const QWidget* active = QApplication::activeWindow();
    if (active != nullptr && active != this && !active->windowTitle().isEmpty())
        NameEdit(*ws_, active->windowTitle().toStdString());
    else
        NameEdit(*ws_, "Edit");
}

void MainWindow::UpdateUndoActions() {
    if (undoAction_ == nullptr || redoAction_ == nullptr) return;
    const auto caption = [](const char* verb, const std::string& step) {
        return step.empty() ? QString::fromUtf8(verb)
                            : QStringLiteral("%1 %2").arg(verb, QString::fromStdString(step));
    };
    undoAction_->setEnabled(history_->CanUndo());
    undoAction_->setText(caption("&Undo", history_->UndoName()));
    redoAction_->setEnabled(history_->CanRedo());
    redoAction_->setText(caption("&Redo", history_->RedoName()));
}

} // namespace statrix
