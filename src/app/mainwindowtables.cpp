// MainWindow: the table views, their drawing and editing, linked scrolling and linked widths.
#include "app/mainwindow.h"

#include "app/columnwidthdialog.h"
#include "app/griddelegate.h"
#include "app/gridediting.h"
#include "app/gridfonts.h"
#include "app/splitterbar.h"
#include "documents/documentstate.h"
#include "documents/helppages.h"
#include "doe/factorialediting.h"
#include "doe/ui/doewindows.h"
#include "graphs/ui/graphstripwidget.h"
#include "graphs/ui/graphwindow.h"
#include "grr/ui/grrplandialog.h"
#include "platform/folders.h"
#include "presentation/grrtable.h"
#include "presentation/resulttable.h"
#include "reliability/ui/weibullplotview.h"
#include "reliability/weibull.h"
#include "widgets/gridview.h"
#include "widgets/textgridmodel.h"
#include "workspace/edithistory.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>

namespace statrix {

namespace {

bool HoldsNumber(const Workspace& ws, int col, int row) {
    return col >= 1 && col <= MaxAnalysisColumns && row >= 2 &&
           row < ws.data.CellTextCache.Rows() && !ws.data.CellTextCache(col, row).empty() &&
           ws.data.CellTextCache(col, row) == ws.data.InputTable.Cell(col, row);
}

GridView* MakeView(TextGridModel* model, const QString& name, const QString& hint,
                   const QFont& font, QWidget* parent) {
    auto* view = new GridView(model, parent);
    view->setObjectName(name);
    view->setToolTip(hint);
    view->setFont(font);
    view->setFrameShape(QFrame::Box);
    view->setLineWidth(1);
    return view;
}

bool Within(const QWidget* widget, const QWidget* area) {
    return widget != nullptr && (widget == area || area->isAncestorOf(widget));
}

} // namespace

void MainWindow::CreateTables() {
    Workspace& ws = *ws_;
    QWidget* client = centralWidget();
    const QFont inputFont = InputTableFont();
    const QFont tableFont = TableFont();

    // Input table: editing starts from a number's full-precision value; numbers are fitted to
    // the column width when drawn.
    inputModel_ = new TextGridModel(ws.data.InputTable, this);
    inputModel_->SetEditText([this](int col, int row) {
        const Workspace& w = *ws_;
        return HoldsNumber(w, col, row) ? GeneralNumberText(w.data.CellValuesBackup(col, row))
                                        : std::string(w.data.InputTable.Cell(col, row));
    });
    // Typing is one undo step per cell; the input cell is recorded before it changes.
    inputModel_->SetBeforeEditHandler([this](int col, int row) {
        RecordInputCells(*ws_, {col, row, col, row});
        NameEdit(*ws_, "Typing");
    });
    inputModel_->SetEditedHandler(
        [this](int col, int row) { MarkCellEdited(*ws_, TableId::Input, col, row); });
    inputGrid = MakeView(inputModel_, QStringLiteral("inputGrid"), QStringLiteral("Input Table"),
                         inputFont, client);
    inputGrid->SetUserResizable(true, 60);
    auto* inputDelegate = new GridDelegate(inputModel_, inputGrid);
    inputDelegate->SetStyle([this](int col, int row) {
        return row >= 2 ? InputCellStyle(*ws_, col, row) : CellStyle{};
    });
    inputDelegate->SetDisplayText(
        [this](int col, int row, const std::string& text, int width) -> std::string {
            const Workspace& w = *ws_;
            // Measuring is the costly part of drawing; a text that fits even in the widest
            // characters is not measured.
            if (static_cast<int>(text.size()) * inputCharWidth_ + 2 <= width ||
                !HoldsNumber(w, col, row) || inputMeasure_.TextWidth(text) + 2 <= width)
                return text;
            return FitNumber(w.data.CellValuesBackup(col, row), w.settings.decimals, width,
                             inputMeasure_);
        });
    inputGrid->setItemDelegate(inputDelegate);
    inputDelegate->FollowChanges(inputGrid);
    inputCharWidth_ = QFontMetrics(inputFont).maxWidth();
    connect(inputGrid, &GridView::ColumnResized, this, &MainWindow::InputColumnResized);
    connect(inputGrid, &GridView::Pressed, this, &MainWindow::RecalculateIfEditPending);

    // Result table: settings rows typed by the user, result rows coloured by their marks.
    resultModel_ = new TextGridModel(ws.tables.ResultTable, this);
    // A tolerance is edited from its typed value, not from the rounded text it shows.
    resultModel_->SetEditText([this](int col, int row) {
        const Workspace& w = *ws_;
        return ShowsToleranceValue(w, col, row) ? GeneralNumberText(*ToleranceValue(w, col, row))
                                                : std::string(w.tables.ResultTable.Cell(col, row));
    });
    resultModel_->SetEditedHandler([this](int col, int row) {
        NameEdit(*ws_, "Typing");
        MarkCellEdited(*ws_, TableId::Result, col, row);
    });
    resultModel_->SetToolTip([this](int, int row) { return ResultRowToolTip(*ws_, row); });
    resultModel_->SetEntryCheck(
        [this](int col, int row, const std::string& text) {
            return ResultEntryRefusal(*ws_, col, row, text);
        },
        [this](const std::string& message) { ShowStatus(message); });
    resultGrid = MakeView(resultModel_, QStringLiteral("resultGrid"),
                          QStringLiteral("Result Table"), tableFont, client);
    auto* resultDelegate = new GridDelegate(resultModel_, resultGrid);
    resultDelegate->SetStyle([this](int col, int row) { return ResultCellStyle(*ws_, col, row); });
    resultDelegate->SetRightAligned(true);
    resultGrid->setItemDelegate(resultDelegate);
    resultDelegate->FollowChanges(resultGrid);
    connect(resultGrid, &GridView::Pressed, this, &MainWindow::RecalculateIfEditPending);

    factorialModel_ = new TextGridModel(ws.tables.FactorialTable, this);
    factorialModel_->SetEditedHandler([this](int col, int row) {
        NameEdit(*ws_, "Typing");
        MarkCellEdited(*ws_, TableId::Factorial, col, row);
    });
    factorialGrid = MakeView(factorialModel_, QStringLiteral("factorialGrid"),
                             QStringLiteral("Factorial table"), tableFont, client);
    // Run cells of a column the array check marks: fuchsia for an error, sky blue when the
    // column is not balanced; red letters in an excluded run.
    auto* factorialDelegate = new GridDelegate(factorialModel_, factorialGrid);
    factorialDelegate->SetStyle([this](int col, int row) {
        // Rows below the last run are no part of the array and stay white.
        CellStyle style;
        if (row < 2 || col < 1 || row > ws_->tables.FactorialExtent.rows) return style;
        // A run a blocked level excludes is written in red, as in the input table.
        if (RunExcluded(*ws_, row)) style.text = {255, 0, 0};
        switch (doc_->doe.marks.Factor(col)) {
        case MarkError:
            style.background = {255, 0, 255};
            style.marked = true;
            break;
        case MarkUnbalanced:
            style.background = {166, 202, 240};
            style.marked = true;
            break;
        default:
            break;
        }
        return style;
    });
    factorialGrid->setItemDelegate(factorialDelegate);
    factorialDelegate->FollowChanges(factorialGrid);
    connect(factorialGrid, &GridView::Pressed, this, &MainWindow::RecalculateIfEditPending);

    levelStripModel_ = new TextGridModel(ws.tables.LevelStrip, this);
    levelStripModel_->SetEditable(false);
    levelStrip =
        MakeView(levelStripModel_, QStringLiteral("levelStrip"), QString(), tableFont, client);
    auto* levelDelegate = new GridDelegate(levelStripModel_, levelStrip);
    levelStrip->setItemDelegate(levelDelegate);
    levelDelegate->FollowChanges(levelStrip);
    levelStrip->SetUserResizable(true, 20);
    levelStrip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    levelStrip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(levelStrip, &GridView::ColumnResized, this, &MainWindow::LevelStripColumnResized);

    grrModel_ = new TextGridModel(ws.tables.GrrTable, this);
    grrModel_->SetEditedHandler([this](int col, int row) {
        NameEdit(*ws_, "Typing");
        MarkCellEdited(*ws_, TableId::Grr, col, row);
    });
    grrGrid = MakeView(grrModel_, QStringLiteral("grrGrid"), QString(), tableFont, client);
    // Settings cells, significance and verdict colours in the rows of the current layout.
    auto* grrDelegate = new GridDelegate(grrModel_, grrGrid);
    auto grrLook = [this](int col, int row) {
        const GrrLayout layout =
            GrrLayoutOf(ws_->settings.destructive, doc_->grr.analysis.interactionRetained);
        return GrrCellLookOf(ws_->tables.GrrTable, doc_->grr.cellValues, layout, col, row);
    };
    grrDelegate->SetStyle([grrLook](int col, int row) { return grrLook(col, row).style; });
    grrDelegate->SetRightAlignedCells(
        [grrLook](int col, int row) { return grrLook(col, row).rightAligned; });
    grrGrid->setItemDelegate(grrDelegate);
    grrDelegate->FollowChanges(grrGrid);
    // The columns grow with their numbers, so a narrow panel scrolls sideways to the p values.
    connect(grrGrid, &GridView::Pressed, this, &MainWindow::GrrTableEvent);

    weibullModel_ = new TextGridModel(ws.tables.WeibullTable, this);
    weibullModel_->SetEditable(false);
    weibullGrid =
        MakeView(weibullModel_, QStringLiteral("weibullGrid"), QString(), tableFont, client);
    // Times right-aligned; the names and probabilities of the fixed row and column centred.
    auto* weibullDelegate = new GridDelegate(weibullModel_, weibullGrid);
    weibullDelegate->SetRightAligned(true);
    weibullGrid->setItemDelegate(weibullDelegate);
    weibullDelegate->FollowChanges(weibullGrid);
    for (QHeaderView* header : {weibullGrid->horizontalHeader(), weibullGrid->verticalHeader()})
        if (auto* grid = qobject_cast<GridHeader*>(header)) grid->SetCentred(true);

    // The graph strip between the upper tables and the result table, with the big graph window
    // that its clicks open; the Weibull plot stays a white picture until its graph is drawn.
    graphPop_ = new GraphWindow(*ws_, platform_, this);
    graphStrip = new GraphStripWidget(*ws_, platform_, client);
    graphStrip->SetBigGraph(graphPop_);
    graphStrip->SetCommitEdit([this] { CommitPendingEdit(); });
    graphStrip->SetDoeAliased(&doeAliased_);
    graphPop_->SetDoeAliased(&doeAliased_);
    connect(graphStrip, &GraphStripWidget::redrawn, this, &MainWindow::ShowRangeLabels);
    weibullPlot = new WeibullPlotView(*ws_, platform_, client);
    rangeHighLabel = new QLabel(client);
    rangeHighLabel->setObjectName(QStringLiteral("rangeHighLabel"));
    rangeHighLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    rangeHighLabel->hide();
    rangeLowLabel = new QLabel(client);
    rangeLowLabel->setObjectName(QStringLiteral("rangeLowLabel"));
    rangeLowLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    rangeLowLabel->hide();
}

void MainWindow::CreateEditing() {
    // The popup menus and the keys Ctrl+C, Ctrl+X, Ctrl+V and Ctrl+I of the tables; every change
    // recalculates.
    const std::pair<GridView*, TableId> tables[] = {{inputGrid, TableId::Input},
                                                    {resultGrid, TableId::Result},
                                                    {factorialGrid, TableId::Factorial},
                                                    {grrGrid, TableId::Grr},
                                                    {weibullGrid, TableId::Weibull}};
    for (const auto& [view, table] : tables) {
        auto* editing = new GridEditing(view, view->GridModel(), *ws_, table, platform_,
                                        [this] { RecalculateNow(); });
        editing->SetCommitEdit([this] { CommitPendingEdit(); });
        if (table == TableId::Factorial)
            editing->SetColumnDelete(
                [this](int column) { return DeleteFactorColumn(*ws_, doc_->doe, column); });
        if (table == TableId::Result) {
            QAction* help = editing->Menu()->addAction(QStringLiteral("Help"));
            help->setObjectName(QStringLiteral("resultTableHelpAction"));
            connect(help, &QAction::triggered, this,
                    [this] { OpenHelpPage(platform_, ProgramFolder(), HelpPage::ResultTable); });
        }
        if (table == TableId::Weibull)
            editing->SetLegendCopy(
                [this](CellRect rect) { return CopyWeibullWithLegend(ws_->tables, rect); });
        if (table == TableId::Input) {
            // "Fail" and "Suspension" mark the selected cells (shown in Weibull mode).
            failAction_ =
                editing->AddSelectionEntry(QStringLiteral("Fail"), QStringLiteral("failAction"),
                                           [this](CellRect r) { MarkLifeCells(*ws_, r, 0); });
            suspensionAction_ = editing->AddSelectionEntry(
                QStringLiteral("Suspension"), QStringLiteral("suspensionAction"),
                [this](CellRect r) { MarkLifeCells(*ws_, r, 1); });
            const bool suspensions = ModeOf(*ws_).marksSuspensions;
            failAction_->setVisible(suspensions);
            suspensionAction_->setVisible(suspensions);
        }
    }
    // A committed cell edit (Enter, Tab, an arrow key, a click elsewhere) recalculates at once,
    // as a spreadsheet does, once the editor has closed.
    for (GridView* view : {inputGrid, resultGrid, factorialGrid, grrGrid})
        connect(view, &GridView::EditCommitted, this, &MainWindow::RecalculateIfEditPending,
                Qt::QueuedConnection);
    columnWidth_ = new ColumnWidthDialog(
        *ws_, platform_, [this](bool resultChanged) { ColumnWidthsSet(resultChanged); }, this);
}

void MainWindow::CreateDoeWindows() {
    doeWindows_ = new DoeWindows(
        DoeContext{*ws_, doc_->doe, platform_,
                   [this] {
                       NameEditAfterActiveWindow();
                       RecalculateNow();
                   }},
        doc_->DoeAnovaTable, [this] { RefreshTables(); }, this);
}

void MainWindow::CreateGrrWindows() {
    // "Ok" changes the factorial table like an edit; the analysis follows at the next
    // recalculation.
    grrPlan_ = new GrrPlanDialog(
        DoeContext{*ws_, doc_->doe, platform_, [this] { RecalculateNow(); }},
        [this] {
            MarkCellEdited(*ws_, TableId::Factorial, 1, 1);
            NameEditAfterActiveWindow();
            history_->Close();
            UpdateUndoActions();
            RefreshTables();
        },
        this);
    grrPlan_->move(geometry().topLeft() + QPoint(640, 80));
}

void MainWindow::SpanGrrTitles() {
    // The titles of the ANOVA tables stand over the five columns of their table; row 11 holds
    // one only while the interaction is pooled (else the variance block's headings).
    const bool pooled = !ws_->settings.destructive && !doc_->grr.analysis.interactionRetained;
    for (int row : {3, 11}) {
        const QModelIndex title = grrModel_->IndexOfCell(1, row);
        const int columns = row == 3 || pooled ? 5 : 1;
        if (title.isValid() && grrGrid->columnSpan(title.row(), title.column()) != columns)
            grrGrid->setSpan(title.row(), title.column(), 1, columns);
    }
}

void MainWindow::GrrTableEvent() {
    if (ws_->status.EditPending) {
        RecalculateNow();
        return;
    }
    if (!ModeOf(*ws_).runsGrrAnalysis) return;
    RunGrrAnalysis(*ws_, *doc_, resultMeasure_);
    grrModel_->Refresh();
    SpanGrrTitles();
    grrGrid->viewport()->update();
}

void MainWindow::ColumnWidthsSet(bool resultChanged) {
    if (resultChanged) BuildResultTable(*ws_, resultMeasure_);
    RefreshTables();
    SyncResultWidths();
    ApplyLayout();
    RedrawGraphs();
}

void MainWindow::LinkScrolling() {
    auto follow = [this](QScrollBar* source, QScrollBar* target, auto applies, int offset,
                         bool redraw) {
        connect(source, &QScrollBar::valueChanged, this,
                [this, target, applies, offset, redraw](int value) {
                    if (redraw && ws_->settings.showGraph) RedrawGraphs();
                    if (syncingScroll_ || !applies()) return;
                    syncingScroll_ = true;
                    target->setValue(std::max(0, value + offset));
                    syncingScroll_ = false;
                });
    };
    auto underInput = [this] { return !ModeOf(*ws_).resultColumnsAreLevelGroups; };
    auto underLevelStrip = [this] { return ModeOf(*ws_).resultColumnsAreLevelGroups; };
    // Input and result table share their left column in Basic and Weibull modes. The level
    // strip's column c stands over result column c + 1; both views hide their label columns,
    // so their scroll positions are equal.
    follow(inputGrid->horizontalScrollBar(), resultGrid->horizontalScrollBar(), underInput, 0,
           false);
    follow(resultGrid->horizontalScrollBar(), inputGrid->horizontalScrollBar(), underInput, 0,
           true);
    follow(resultGrid->horizontalScrollBar(), levelStrip->horizontalScrollBar(), underLevelStrip, 0,
           false);
    follow(levelStrip->horizontalScrollBar(), resultGrid->horizontalScrollBar(), underLevelStrip, 0,
           true);
    // The factorial table's runs stand beside the input table's rows.
    follow(
        inputGrid->verticalScrollBar(), factorialGrid->verticalScrollBar(),
        [this] { return ModeOf(*ws_).showsFactorialTable; }, 0, false);
}

void MainWindow::InputColumnResized(int, int) {
    SyncResultWidths();
}

void MainWindow::LevelStripColumnResized(int, int) {
    SyncResultWidths();
}

void MainWindow::SyncResultWidths() {
    // Numbers are fitted to the widths, so the result table is written again when one changed.
    if (LinkResultWidths(*ws_)) {
        BuildResultTable(*ws_, resultMeasure_);
        resultModel_->Refresh();
        RedrawGraphs();
    }
}

void MainWindow::FocusChanged(QWidget* old, QWidget* now) {
    // Leaving the input or result table (or the editor inside it) recalculates after an edit.
    // The check runs once the focus change is complete, after the editor has handed over its
    // text.
    for (GridView* table : {inputGrid, resultGrid}) {
        if (Within(old, table) && !Within(now, table)) {
            QMetaObject::invokeMethod(this, &MainWindow::RecalculateIfEditPending,
                                      Qt::QueuedConnection);
            return;
        }
    }
    // Leaving the GRR table runs the GRR analysis again.
    if (Within(old, grrGrid) && !Within(now, grrGrid))
        QMetaObject::invokeMethod(this, &MainWindow::GrrTableEvent, Qt::QueuedConnection);
}

} // namespace statrix
