// MainWindow: the documents. The File menu's entries, closing the window, dropped files and the
// document named on the command line go to DocumentCommands; the window keeps its caption, its
// application title and its controls in step with what the commands did to the workspace.
#include "app/mainwindow.h"
#include "app/responsetimer.h"

#include "documents/documentedits.h"
#include "documents/documentstate.h"
#include "documents/ui/documentcommands.h"
#include "doe/ui/doewindows.h"
#include "graphs/ui/graphstripwidget.h"
#include "widgets/gridview.h"
#include "widgets/radiogroup.h"
#include "widgets/textgridmodel.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalBlocker>
#include <QUrl>

namespace statrix {

namespace {

void SetChecked(QCheckBox* box, bool checked) {
    const QSignalBlocker block(box);
    box->setChecked(checked);
}

void SetIndex(QComboBox* box, int index) {
    const QSignalBlocker block(box);
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : 0);
}

} // namespace

void MainWindow::CreateDocuments() {
    DocumentWindow window;
    window.setCaption = [this](const std::string& caption) {
        setWindowTitle(QString::fromStdString(caption));
    };
    window.setAppTitle = [this](const std::string& title) {
        setWindowIconText(QString::fromStdString(title));
    };
    window.settingsChanged = [this] { SyncControls(); };
    window.tablesChanged = [this] { TablesReplaced(); };
    window.setGraphsEnabled = [this](bool enabled) {
        graphsEnabled_ = enabled;
        graphStrip->SetGraphsEnabled(enabled);
    };
    window.hooks = [this] { return Hooks(); };
    window.commitEdit = [this] { CommitPendingEdit(); };
    window.showStatus = [this](const std::string& text) { ShowStatus(text); };
    docs_ = std::make_unique<DocumentCommands>(*ws_, *doc_, platform_, resultMeasure_,
                                               std::move(window));
}

void MainWindow::SyncControls() {
    const WorkspaceSettings& s = ws_->settings;
    {
        const QSignalBlocker block(decimalsEdit);
        decimalsEdit->setText(QString::number(s.decimals));
    }
    SetIndex(modeCombo, s.mode);
    SetChecked(graphCheck, s.showGraph);
    SetChecked(resultCheck, s.showResult);
    SetChecked(sameAxisCheck, s.sameAxis);
    SetChecked(destructiveCheck, s.destructive);
    SetChecked(checkArrayCheck, s.checkArray);
    SetChecked(notNormalCheck, s.notNormal);
    SetIndex(useResultColumnCombo, s.useResultColumn);
    SetIndex(weibullBoundsCombo, s.weibullBounds);
    SetIndex(weibullViewCombo, s.weibullView);
    SetIndex(weibullMethodCombo, s.weibullMethod);
    {
        const QSignalBlocker block(confidenceEdit);
        confidenceEdit->setText(QString::fromStdString(s.confidencePercent));
    }
    tTestRadio->SetItemIndex(s.tTestSides);
    fTestRadio->SetItemIndex(s.fTestSides);
    SwapSelectorLists(s.notNormal);
    for (int i = 0; i < ResultSelectorCount; ++i)
        SetIndex(selectors_[static_cast<size_t>(i)], s.resultSelectors[static_cast<size_t>(i)]);
    // The graph kind is chosen by ApplyLayout once the mode's items are in place.
    ApplyLayout();
    RedrawGraphs();
}

void MainWindow::TablesReplaced() {
    // New, Open and Import start a history of their own.
    History().Clear(!ws_->status.DocumentModified);
    UpdateUndoActions();
    RefreshTables();
    // A new workspace starts at its first cell: a scroll position kept from the last one would
    // show an empty corner of it.
    for (GridView* view : {inputGrid, resultGrid, factorialGrid, levelStrip, grrGrid}) {
        view->SetLeftCol(0);
        view->SetTopRow(0);
    }
    SyncResultWidths();
    ApplyLayout();
    // Open DOE windows show the new workspace, not the one it replaced.
    if (doeWindows_ != nullptr) doeWindows_->DocumentReplaced();
    ShowSpeed();
}

void MainWindow::ExitClick() {
    if (docs_->ExitClick()) close();
}

void MainWindow::OpenDroppedFiles(const std::vector<std::string>& paths) {
    docs_->FilesDropped(paths);
}

void MainWindow::OpenCommandLineDocument() {
    if (firstActivationDone_) return;
    firstActivationDone_ = true;
    // Recovered work comes first; the document named on the command line then stays closed, so
    // that opening it cannot replace the work just recovered.
    if (OfferRecovery()) return;
    if (!commandLineDocument_.empty()) ResponseTimer::Mark(QStringLiteral("open"));
    docs_->FirstActivation(commandLineDocument_);
}

bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        QMetaObject::invokeMethod(this, &MainWindow::OpenCommandLineDocument, Qt::QueuedConnection);
    return QMainWindow::event(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (docs_->CloseQuery()) {
        event->accept();
        EndRecovery();
    } else {
        event->ignore();
    }
}

std::vector<std::string> MainWindow::DroppedFiles(const QMimeData* data) {
    std::vector<std::string> paths;
    if (data == nullptr || !data->hasUrls()) return paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
    return paths;
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const std::vector<std::string> paths = DroppedFiles(event->mimeData());
    if (paths.empty()) return;
    event->acceptProposedAction();
    OpenDroppedFiles(paths);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Files dropped on an edit box open as on the window; dragged text still goes into the box.
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!DroppedFiles(drag->mimeData()).empty()) {
            drag->acceptProposedAction();
            return true;
        }
        break;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const std::vector<std::string> paths = DroppedFiles(drop->mimeData());
        if (!paths.empty()) {
            drop->acceptProposedAction();
            OpenDroppedFiles(paths);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace statrix
