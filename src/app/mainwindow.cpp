// MainWindow: creation of the main window and the recalculation round trip.
#include "app/mainwindow.h"

#include "app/columnwidthdialog.h"
#include "app/gridfonts.h"
#include "capability/ui/capabilitywindow.h"
#include "documents/documentedits.h"
#include "documents/documentstate.h"
#include "documents/ui/documentcommands.h"
#include "doe/doeanova.h"
#include "doe/ui/doewindows.h"
#include "graphs/graphstrip.h"
#include "graphs/ui/graphstripwidget.h"
#include "graphs/ui/graphwindow.h"
#include "platform/recoveryfile.h"
#include "presentation/resulttable.h"
#include "reliability/ui/weibayeswindow.h"
#include "reliability/ui/weibullplotview.h"
#include "spc/ui/controlchartwindow.h"
#include "widgets/gridview.h"
#include "widgets/textgridmodel.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>

#include <cmath>

namespace statrix {

MainWindow::MainWindow(Platform& platform, const std::string& preferencesFolder, QWidget* parent)
    : QMainWindow(parent), platform_(platform), ws_(std::make_unique<Workspace>()),
      doc_(std::make_unique<DocumentState>()), preferencesFolder_(preferencesFolder),
      inputMeasure_(InputTableFont()), resultMeasure_(TableFont()) {
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Statrix"));
    setWindowIconText(QStringLiteral("Statrix"));
    setAcceptDrops(true);
    setMinimumSize(600, 720);
    QFont font = QApplication::font();
    font.setPixelSize(12);
    setFont(font);

    // The workspace: table shapes of Basic mode, letters, labels and defaults.
    ws_->settings.mode = StartMode;
    ws_->settings.useResultColumn = 0;
    InitialiseWorkspace(*ws_);
    history_ = std::make_unique<EditHistory>(*ws_);
    TrackDocumentEdits(*history_, *ws_, *doc_);

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(central);
    CreateTables();
    CreateControls();
    CreateLegend();
    CreateLayout();
    CreateDocuments();
    CreateEditing();
    CreateDoeWindows();
    weibayes_ = new WeibayesWindow(*ws_, platform_, this);
    CreateGrrWindows();
    CreateMenus();
    CreateStatusBar();
    LinkScrolling();
    connect(qApp, &QApplication::focusChanged, this, &MainWindow::FocusChanged);

    // Top left corner of the screen, as large as the screen allows up to a comfortable size.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        resize(std::clamp(area.width(), 600, 1280), std::clamp(area.height(), 720, 960));
        move(area.topLeft());
    } else {
        resize(1024, 768);
    }
    // The secondary windows open over the main window: the big graph window over the right part
    // of the input table, the Column Width window beside the settings column.
    graphPop_->move(geometry().right() - graphPop_->width() - 40, geometry().top() + 40);
    columnWidth_->move(geometry().left() + 220, geometry().top() + 120);

    SyncResultWidths();
    BuildResultTable(*ws_, resultMeasure_);
    RecalculateNow();
    // The preferences' settings take effect through the controls they set.
    docs_->LoadPreferencesAtStart(preferencesFolder_);
    ws_->status.DocumentModified = false;
    ws_->status.EditPending = true;
    history_->Clear(true);
    UpdateUndoActions();
}

MainWindow::~MainWindow() {
    // A window that ends normally leaves nothing to recover.
    EndRecovery();
    disconnect(qApp, &QApplication::focusChanged, this, &MainWindow::FocusChanged);
    graphsEnabled_ = false;
    // Every child (views, models, editing controllers, secondary windows) may read the workspace
    // while it goes, so all of them go now, before the workspace and the document commands,
    // which are members and would otherwise be destroyed before QObject deletes the children.
    // The window's own layout stays for QMainWindow to remove; a child may take others with it,
    // hence the guarded pointers.
    std::vector<QPointer<QObject>> children;
    for (QObject* child : this->children())
        if (qobject_cast<QLayout*>(child) == nullptr) children.emplace_back(child);
    for (const QPointer<QObject>& child : children) delete child.data();
}

RecalcHooks MainWindow::Hooks() {
    RecalcHooks hooks;
    hooks.drawGraphs = [this] {
        UpdateDoeAliased();
        RedrawGraphs();
        // The control chart follows the table whether or not the graph strip is shown.
        if (controlCharts_ != nullptr) controlCharts_->Recalculated();
        // So does the capability window.
        if (capability_ != nullptr) capability_->Recalculated();
    };
    hooks.drawWeibullPlot = [this] {
        if (graphsEnabled_ && weibullPlot != nullptr) weibullPlot->Redraw();
    };
    hooks.applyLayout = [this] { ApplyLayout(); };
    hooks.showMessage = [this](const std::string& text) {
        platform_.messages.Information("Statrix", text);
    };
    // The status bar says what happened. A recalculation clears only the message it showed
    // itself (too many levels), so that "Saved ..." stays until something else happens.
    hooks.showStatus = [this](const std::string& text) {
        if (!text.empty())
            ShowStatus(text);
        else if (statusBar()->currentMessage() == lastRecalcStatus_)
            statusBar()->clearMessage();
        lastRecalcStatus_ = QString::fromStdString(text);
    };
    return hooks;
}

void MainWindow::RedrawGraphs() {
    // DrawGraphStrip over the result columns in view: the first column in view up to the one
    // after the last fully visible column, shifted by the pixels of the first column scrolled
    // out on the left. A Qt column's width includes its grid line, so each slot is one pixel
    // narrower and the slots stand exactly over their columns.
    if (!graphsEnabled_ || graphStrip == nullptr) return;
    // With the result table hidden the strip keeps the room it has.
    const int visibleWidth =
        ws_->settings.showResult ? resultGrid->viewport()->width() : graphStrip->width();
    const GridView::ColumnInView first = resultGrid->FirstColumnInView();
    graphs::StripLayout layout = graphs::StripLayoutFor(ws_->tables.ResultTable, first.gridCol,
                                                        visibleWidth, first.hiddenLeft);
    for (int& width : layout.widths) width = std::max(1, width - 1);
    graphStrip->SetLayout(std::move(layout));
}

void MainWindow::UpdateDoeAliased() {
    const bool stripShows = ws_->settings.showGraph && ws_->settings.graphKind == graphs::StripDoe;
    const bool bigShows = graphPop_ != nullptr && graphPop_->isVisible() &&
                          graphPop_->Choice().kind == graphs::BigDoeEffects;
    doeAliased_ =
        stripShows || bigShows ? AliasedInteractionsOf(*ws_, doc_->doe) : std::vector<char>();
}

void MainWindow::ShowRangeLabels() {
    // rangeHighLabel and rangeLowLabel: the ends of the common scale of "Same Axis"; the DOE
    // effects graph shows its value axis in their place.
    const graphs::StripRangeLabels labels = graphStrip->RangeLabels();
    rangeHighLabel->setText(QString::fromStdString(labels.high));
    rangeLowLabel->setText(QString::fromStdString(labels.low));
    const bool shown = labels.visible && ws_->settings.showGraph;
    rangeHighLabel->setVisible(shown && !labels.scale);
    rangeLowLabel->setVisible(shown && !labels.scale);
    graphStrip->ScaleImage()->setVisible(shown && labels.scale);
}

void MainWindow::RecalculateNow() {
    Recalculate(*ws_, *doc_, resultMeasure_, Hooks());
    // A recalculation after an edit ends the edit's undo step.
    if (history_ != nullptr) {
        history_->Close();
        UpdateUndoActions();
    }
    // The check marks colour the factorial table, and excluded runs both tables, without
    // changing their texts: the views repaint the cells whose texts or colours changed.
    RefreshTables();
    if (checkArrayCheck->isChecked() != ws_->settings.checkArray)
        checkArrayCheck->setChecked(ws_->settings.checkArray);
    if (doeWindows_ != nullptr) {
        doeWindows_->Recalculated();
        // An open ANOVA window writes its new analysis into the document's table: that follows
        // the edit and is no step of its own.
        if (history_ != nullptr) history_->Rebase();
    }
    ShowSpeed();
}

// recalcTimeLabel: the milliseconds the last recalculation took (shown by Help, DeBug, "Show
// speed").
void MainWindow::ShowSpeed() {
    const QString ms = QStringLiteral("%1 ms").arg(ws_->status.LastRecalculationMs, 0, 'f', 0);
    recalcTimeLabel->setText(ms);
    if (recalcStatus_ != nullptr) recalcStatus_->setText(QStringLiteral("Recalculated in ") + ms);
}

void MainWindow::ShowStatus(const std::string& text) {
    statusBar()->showMessage(QString::fromStdString(text));
}

void MainWindow::CreateStatusBar() {
    // The recalculation time stands at the right, the messages of what happened at the left.
    recalcStatus_ = new QLabel(this);
    recalcStatus_->setObjectName(QStringLiteral("recalcStatus"));
    statusBar()->addPermanentWidget(recalcStatus_);
    statusBar()->setSizeGripEnabled(false);
}

void MainWindow::RecalculateIfEditPending() {
    if (ws_->status.EditPending) RecalculateNow();
}

void MainWindow::CommitPendingEdit() {
    for (GridView* view : {inputGrid, resultGrid, factorialGrid, grrGrid}) view->CommitEdit();
    RecalculateIfEditPending();
}

void MainWindow::RefreshTables() {
    for (TextGridModel* model :
         {inputModel_, resultModel_, factorialModel_, levelStripModel_, grrModel_, weibullModel_})
        model->Refresh();
    SpanGrrTitles();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shownOnce_) {
        // The splitter's start position depends on the window's real size.
        shownOnce_ = true;
        resultSplitterTop_ = -1;
        ApplyLayout();
        clientHeight_ = centralWidget()->height();
        RedrawGraphs();
        // A window manager activates the window; without one the showing stands for it.
        QMetaObject::invokeMethod(this, &MainWindow::OpenCommandLineDocument, Qt::QueuedConnection);
    }
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The upper tables and the result table share a new height in the proportion the result
    // splitter gave them: the input table's many rows gain as the results do.
    const int height = centralWidget()->height();
    if (resultSplitterTop_ >= 0 && clientHeight_ > 0 && height != clientHeight_)
        resultSplitterTop_ = static_cast<int>(
            std::lround(static_cast<double>(resultSplitterTop_) * height / clientHeight_));
    clientHeight_ = height;
    ApplyLayout();
    RedrawGraphs();
}

} // namespace statrix
