// TForm1: creation of the main window and the recalculation round trip.
#include "workspace/ui/tform1.h"

#include "analysis/resulttable.h"
#include "documents/documentstate.h"
#include "documents/ui/documentcommands.h"
#include "workspace/ui/gridfonts.h"
#include "workspace/ui/gridview.h"
#include "workspace/ui/tcolumnwidth.h"
#include "workspace/ui/textgridmodel.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace statrix {

TForm1::TForm1(Platform& platform, const std::string& preferencesFolder, QWidget* parent)
    : QMainWindow(parent), platform_(platform), ws_(std::make_unique<Workspace>()),
      doc_(std::make_unique<DocumentState>()), preferencesFolder_(preferencesFolder),
      inputMeasure_(InputTableFont()), resultMeasure_(TableFont()) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Statrix"));
    setWindowIconText(QStringLiteral("Statrix"));
    setAcceptDrops(true);
    setMinimumSize(600, 720);
    QFont font = QApplication::font();
    font.setPixelSize(12);
    setFont(font);

    // The workspace: table shapes of Basic mode, letters, labels and defaults.
    ws_->settings.mode = ModeBasic;
    ws_->settings.useResultColumn = 0;
    InitialiseWorkspace(*ws_);

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(central);
    CreateTables();
    CreateControls();
    CreateLegend();
    CreateDocuments();
    CreateEditing();
    CreateMenus();
    LinkScrolling();
    connect(qApp, &QApplication::focusChanged, this, &TForm1::FocusChanged);

    // Top left corner of the screen, as large as the screen allows up to a comfortable size.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        resize(std::clamp(area.width(), 600, 1280), std::clamp(area.height(), 720, 960));
        move(area.topLeft());
    } else {
        resize(1024, 768);
    }

    SyncResultWidths();
    BuildResultTable(*ws_, resultMeasure_);
    RecalculateNow();
    // The preferences' settings take effect through the controls they set.
    docs_->LoadPreferencesAtStart(preferencesFolder_);
    ws_->DocumentModified = false;
    ws_->EditPending = true;
}

TForm1::~TForm1() {
    disconnect(qApp, &QApplication::focusChanged, this, &TForm1::FocusChanged);
    delete columnWidth_;
    // The views and models read the workspace's grids: they go before the workspace does.
    delete takeCentralWidget();
    for (TextGridModel* model :
         {inputModel_, resultModel_, factorialModel_, levelStripModel_, grrModel_, weibullModel_})
        delete model;
}

RecalcHooks TForm1::Hooks() {
    RecalcHooks hooks;
    hooks.drawGraphs = [this] { RedrawGraphs(); };
    hooks.applyLayout = [this] { ApplyLayout(); };
    return hooks;
}

void TForm1::RedrawGraphs() {
    // The graph strip is a blank picture until the graphs are drawn into it.
    if (graphsEnabled_ && Image2 != nullptr && Image2->isVisible()) Image2->update();
}

void TForm1::RecalculateNow() {
    Recalculate(*ws_, resultMeasure_, Hooks());
    RefreshTables();
    Label1->setText(QStringLiteral("%1 ms").arg(ws_->LastRecalculationMs, 0, 'f', 0));
}

void TForm1::RecalculateIfEditPending() {
    if (ws_->EditPending) RecalculateNow();
}

void TForm1::RefreshTables() {
    for (TextGridModel* model :
         {inputModel_, resultModel_, factorialModel_, levelStripModel_, grrModel_, weibullModel_})
        model->Refresh();
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shownOnce_) {
        // The splitter's start position depends on the window's real size.
        shownOnce_ = true;
        panel1Top_ = -1;
        ApplyLayout();
        // A window manager activates the window; without one the showing stands for it.
        QMetaObject::invokeMethod(this, &TForm1::OpenCommandLineDocument, Qt::QueuedConnection);
    }
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    ApplyLayout();
    RedrawGraphs();
}

} // namespace statrix
