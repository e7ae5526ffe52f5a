// MainWindow: the layout of the client area, the mode's visible parts and the splitters.
//
// The window is a column of settings controls, the legend and the result group selectors at
// the left, and the tables at the right: the factorial table, the input table and the GRR table
// or Weibull plot side by side above the result splitter, and below it the level strip, the
// graph strip and the result table. The controls keep their sizes; the tables take the room the
// window has.
#include "app/mainwindow.h"

#include "app/splitterbar.h"
#include "graphs/ui/graphstripwidget.h"
#include "presentation/resulttable.h"
#include "reliability/ui/weibullplotview.h"
#include "widgets/gridview.h"
#include "widgets/radiogroup.h"
#include "widgets/textgridmodel.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace statrix {

namespace {

constexpr int kLeftColumn = 200; // width of the controls column
constexpr int kMargin = 4;
constexpr int kGap = 2;
constexpr int kSplitter = 5;       // thickness of the three splitters
constexpr int kGraphStrip = 100;   // height of the graph strip picture
constexpr int kSelectorPitch = 21; // vertical distance of the result group selectors
constexpr int kControlWidth = kLeftColumn - 2 * kMargin;
constexpr int kRadioRow = 19;
constexpr int kRadioTitle = 20;
constexpr int kLegendRow = 17;
constexpr int kWideLegend = 137;
constexpr int kNarrowLegend = 89;
// A row of the controls column: the widgets side by side with the gaps before them, and the gap
// below the row. The window shows a row while one of its widgets is shown, so that a row of
// hidden controls takes no room, its gap neither.
QWidget* ControlRow(QBoxLayout* column, int gapBelow,
                    std::initializer_list<std::pair<QWidget*, int>> widgets) {
    auto* rowWidget = new QWidget(column->parentWidget());
    rowWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(0, 0, 0, gapBelow);
    row->setSpacing(0);
    for (const auto& [widget, gapBefore] : widgets) {
        if (gapBefore > 0) row->addSpacing(gapBefore);
        row->addWidget(widget, 0, Qt::AlignLeft | Qt::AlignTop);
    }
    row->addStretch(1);
    column->addWidget(rowWidget);
    return rowWidget;
}

// Lays out the widgets at once, the inner ones first so that the outer ones see their sizes.
void ActivateLayouts(std::initializer_list<QWidget*> innerFirst) {
    for (QWidget* widget : innerFirst) {
        if (QLayout* layout = widget->layout()) {
            layout->invalidate();
            layout->activate();
        }
    }
}

} // namespace

void MainWindow::CreateLayout() {
    QWidget* client = centralWidget();
    auto* window = new QHBoxLayout(client);
    window->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    window->setSpacing(kMargin);

    // The controls column. A label beside a box is as high as the box, its text centred as
    // before; the boxes are 22 pixels high, check boxes 20.
    auto* controls = new QWidget(client);
    controlsColumn_ = controls;
    controls->setObjectName(QStringLiteral("controlsColumn"));
    controls->setFixedWidth(kControlWidth);
    auto* column = new QVBoxLayout(controls);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const int w = kControlWidth;
    const auto fixed = [](QWidget* widget, int width, int height) {
        widget->setFixedSize(width, height);
        return widget;
    };
    const auto row = [this, column](int gapBelow,
                                    std::initializer_list<std::pair<QWidget*, int>> widgets) {
        QWidget* rowWidget = ControlRow(column, gapBelow, widgets);
        controlRows_.push_back(rowWidget);
        return rowWidget;
    };
    row(4, {{fixed(decimalsLabel_, 60, 22), 0},
            {fixed(decimalsEdit, 30, 22), 2},
            {fixed(modeCombo, w - 98, 22), 6}});
    row(2, {{fixed(graphCheck, 70, 20), 0}, {fixed(resultCheck, w - 74, 20), 4}});
    row(2, {{fixed(checkArrayCheck, w, 20), 0}});
    row(2, {{fixed(destructiveCheck, w, 20), 0}});
    row(4, {{fixed(useResultLabel_, 116, 22), 0}, {fixed(useResultColumnCombo, w - 118, 22), 2}});
    row(4, {{fixed(weibullBoundsCombo, w / 2 - 2, 22), 0},
            {fixed(weibullViewCombo, w - w / 2 - 2, 22), 4}});
    row(4, {{fixed(confidenceLabel, 86, 22), 0}, {fixed(confidenceEdit, 40, 22), 2}});
    row(4, {{fixed(weibullMethodCombo, w / 2 - 2, 22), 0}});
    graphKindRadio->setFixedWidth(w);
    row(kGap, {{graphKindRadio, 0}});
    row(2, {{fixed(sameAxisCheck, w, 20), 0}});
    row(kGap, {{fixed(tTestRadio, w, kRadioTitle + kRadioRow + 2), 0}});
    row(kGap, {{fixed(fTestRadio, w, kRadioTitle + 2 * kRadioRow + 2), 0}});
    row(4, {{fixed(notNormalCheck, w, 20), 0}});

    // The result legend; "Error" and "Unbal." lie behind its right part and show when the
    // four panels narrow.
    legendBox_ = new QWidget(controls);
    legendBox_->setFixedSize(kWideLegend, 4 * kLegendRow - 1);
    auto* legend = new QGridLayout(legendBox_);
    legend->setContentsMargins(0, 0, 0, 0);
    legend->setHorizontalSpacing(0);
    legend->setVerticalSpacing(1);
    legend->setColumnMinimumWidth(0, kNarrowLegend);
    legend->addWidget(fixed(errorLegend, kWideLegend - kNarrowLegend, 2 * kLegendRow - 1), 0, 1, 2,
                      1);
    legend->addWidget(fixed(unbalancedLegend, kWideLegend - kNarrowLegend, 2 * kLegendRow - 1), 2,
                      1, 2, 1);
    QLabel* resultLegend[] = {notNormalLegend, smallSampleLegend, significantLegend,
                              notSignificantLegend};
    for (int i = 0; i < 4; ++i) {
        resultLegend[i]->setFixedHeight(kLegendRow - 1);
        legend->addWidget(resultLegend[i], i, 0, 1, 2, Qt::AlignLeft);
    }
    errorLegend->lower();
    unbalancedLegend->lower();
    row(1, {{legendBox_, 0}});
    row(1, {{fixed(extremeOutlierLegend, kWideLegend, kLegendRow - 1), 0}});
    row(1, {{fixed(outlierLegend, kWideLegend, kLegendRow - 1), 0}});
    // The developer's speed read-out, once "Show speed" has shown it.
    row(0, {{fixed(recalcTimeLabel, w, 18), 0}})->layout()->setContentsMargins(0, 2, 0, 0);
    column->addSpacing(kGap);
    column->addStretch(1);
    // The result group selectors at the bottom, the last one a pixel above the margin.
    auto* selectorList = new QVBoxLayout;
    selectorList->setContentsMargins(0, 0, 0, 1);
    selectorList->setSpacing(1);
    for (QComboBox* box : selectors_) selectorList->addWidget(fixed(box, w, kSelectorPitch - 1));
    column->addLayout(selectorList);
    // The column keeps its natural height: in a window lower than that it is cut off at the
    // bottom (the wheel scrolls it) instead of squeezing its fixed-height controls onto each
    // other.
    auto* controlsView = new QScrollArea(client);
    controlsView->setObjectName(QStringLiteral("controlsView"));
    controlsView->setFrameShape(QFrame::NoFrame);
    controlsView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    controlsView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    controlsView->setWidgetResizable(true);
    controlsView->setWidget(controls);
    controls->setAutoFillBackground(false); // setWidget turns it on; the window shows through
    controlsView->viewport()->setAutoFillBackground(false);
    controlsView->setFixedWidth(kControlWidth);
    controlsView->setMinimumHeight(1);
    window->addWidget(controlsView);

    // The tables: the upper ones side by side over the result splitter.
    tableSplitter_ = new PanelSplitter(Qt::Horizontal, kSplitter, client);
    tableSplitter_->setObjectName(QStringLiteral("tableSplitter"));
    sidePanel_ = new QWidget(client);
    sidePanel_->setObjectName(QStringLiteral("sidePanel"));
    auto* side = new QVBoxLayout(sidePanel_);
    side->setContentsMargins(0, 0, 0, 0);
    side->setSpacing(0);
    for (QWidget* view : {static_cast<QWidget*>(grrGrid), static_cast<QWidget*>(weibullPlot),
                          static_cast<QWidget*>(weibullGrid)})
        side->addWidget(view);
    for (QWidget* pane :
         {static_cast<QWidget*>(factorialGrid), static_cast<QWidget*>(inputGrid), sidePanel_}) {
        pane->setMinimumSize(1, 1);
        tableSplitter_->addWidget(pane);
    }
    // The factorial table may be dragged shut.
    tableSplitter_->setCollapsible(0, true);
    tableSplitter_->setStretchFactor(0, 0);
    tableSplitter_->setStretchFactor(2, 1);
    tableSplitter_->handle(1)->setObjectName(QStringLiteral("factorialSplitter"));
    tableSplitter_->handle(2)->setObjectName(QStringLiteral("sideSplitter"));
    connect(tableSplitter_, &QSplitter::splitterMoved, this, &MainWindow::onTableSplitterMoved);

    // Below the result splitter: the level strip and the graph strip over the result table's
    // data columns, the range labels of "Same Axis" beside the graph strip.
    stripPane_ = new QWidget(client);
    stripPane_->setObjectName(QStringLiteral("stripPane"));
    auto* strips = new QVBoxLayout(stripPane_);
    strips->setContentsMargins(0, 0, 0, 0);
    strips->setSpacing(kGap);
    levelRow_ = new QHBoxLayout;
    levelRow_->setSpacing(0);
    levelRow_->addWidget(levelStrip);
    strips->addLayout(levelRow_);
    graphRow_ = new QWidget(stripPane_);
    graphRow_->setObjectName(QStringLiteral("graphRow"));
    auto* graphs = new QHBoxLayout(graphRow_);
    graphs->setContentsMargins(0, 0, 0, 0);
    graphs->setSpacing(0);
    rangeColumn_ = new QWidget(graphRow_);
    auto* range = new QVBoxLayout(rangeColumn_);
    range->setContentsMargins(0, 0, 0, 0);
    range->setSpacing(0);
    rangeHighLabel->setFixedHeight(16);
    range->addWidget(rangeHighLabel, 0, Qt::AlignLeft);
    range->addSpacing(85 - 16);
    rangeLowLabel->setFixedHeight(kGraphStrip - 85);
    range->addWidget(rangeLowLabel, 0, Qt::AlignLeft);
    graphs->addWidget(rangeColumn_);
    // The DOE effects graph's value axis covers the range column in place of the labels.
    graphStrip->ScaleImage()->setParent(rangeColumn_);
    graphStrip->setFixedHeight(kGraphStrip);
    graphs->addWidget(graphStrip);
    strips->addWidget(graphRow_);

    lowerPane_ = new QWidget(client);
    lowerPane_->setObjectName(QStringLiteral("lowerPane"));
    lowerLayout_ = new QVBoxLayout(lowerPane_);
    lowerLayout_->setContentsMargins(0, 0, 0, 0);
    lowerLayout_->setSpacing(kGap);
    lowerLayout_->addWidget(stripPane_);
    // One row of the result table stays in sight in a low window: the upper tables give way.
    resultGrid->setMinimumSize(1, 2 * resultGrid->frameWidth() +
                                      ws_->tables.ResultTable.DefaultRowHeight() +
                                      resultGrid->horizontalScrollBar()->sizeHint().height());
    lowerLayout_->addWidget(resultGrid, 1);

    resultSplitter_ = new PanelSplitter(Qt::Vertical, kSplitter, client);
    resultSplitter_->setObjectName(QStringLiteral("resultSplitterPanes"));
    resultSplitter_->addWidget(tableSplitter_);
    resultSplitter_->addWidget(lowerPane_);
    resultSplitter_->setStretchFactor(0, 0);
    resultSplitter_->setStretchFactor(1, 1);
    resultSplitter_->handle(1)->setObjectName(QStringLiteral("resultSplitter"));
    connect(resultSplitter_, &QSplitter::splitterMoved, this, &MainWindow::onResultSplitterMoved);

    rightColumn_ = new QVBoxLayout;
    rightColumn_->setContentsMargins(0, 0, 0, 0);
    rightColumn_->setSpacing(kGap);
    rightColumn_->addWidget(resultSplitter_, 1);
    window->addLayout(rightColumn_, 1);
}

void MainWindow::ApplyModeVisibility() {
    QWidget* client = centralWidget();
    const WorkspaceSettings& s = ws_->settings;
    const ModeTraits& mode = Modes(s.mode);

    doeMenu_->menuAction()->setVisible(mode.showsDoeMenu);
    grrMenu_->menuAction()->setVisible(mode.showsGrrMenu);
    reliabilityMenu_->menuAction()->setVisible(mode.showsReliabilityMenu);
    if (failAction_ != nullptr) failAction_->setVisible(mode.marksSuspensions);
    if (suspensionAction_ != nullptr) suspensionAction_->setVisible(mode.marksSuspensions);
    boxCoxAction_->setVisible(mode.showsBoxCox);
    distFitAction_->setVisible(mode.showsDistributionFitting);

    checkArrayCheck->setVisible(mode.showsCheckArray);
    destructiveCheck->setVisible(mode.showsDestructiveCheck);
    useResultLabel_->setVisible(mode.usesResultColumnChoice);
    useResultColumnCombo->setVisible(mode.usesResultColumnChoice);
    weibullBoundsCombo->setVisible(mode.showsWeibullBoxes);
    weibullViewCombo->setVisible(mode.showsWeibullBoxes);
    confidenceLabel->setVisible(mode.showsWeibullBoxes);
    confidenceEdit->setVisible(mode.showsWeibullBoxes);
    weibullMethodCombo->setVisible(mode.showsWeibullBoxes && s.weibullView == 1);

    // Weibull mode marks suspensions where the other modes mark outliers.
    const bool suspensions = mode.marksSuspensions;
    outlierLegend->setText(suspensions ? QStringLiteral("Suspended") : QStringLiteral("Outlier"));
    outlierLegend->setToolTip(suspensions ? QStringLiteral("Suspension")
                                          : QStringLiteral("Outliers input graph"));
    extremeOutlierLegend->setVisible(!suspensions);
    errorLegend->setVisible(mode.showsCheckArray && s.checkArray);
    unbalancedLegend->setVisible(mode.showsCheckArray && s.checkArray);

    // Graph kinds: "DOE" exists in GRR and DOE modes; "Correlation" only works in Basic mode.
    const bool wantDoeItem = mode.offersDoeGraph;
    if (wantDoeItem != (graphKindRadio->Count() == 5)) {
        QStringList items{QStringLiteral("Histogram"), QStringLiteral("Boxplot"),
                          QStringLiteral("Time series"), QStringLiteral("Correlation")};
        if (wantDoeItem) items << QStringLiteral("DOE");
        graphKindRadio->SetItems(items);
    }
    graphKindRadio->SetItemEnabled(3, mode.correlates);
    int kind = ws_->settings.graphKind;
    if (kind < 0 || kind >= graphKindRadio->Count() || (kind == 3 && !mode.correlates)) kind = 0;
    graphKindRadio->SetItemIndex(kind);
    ws_->settings.graphKind = kind;
    sameAxisCheck->setVisible(kind == 1 || kind == 2);

    factorialGrid->setVisible(mode.showsFactorialTable);
    grrGrid->setVisible(mode.showsGrrTable);
    sidePanel_->setVisible(mode.ShowsSidePanel());
    weibullPlot->setVisible(mode.showsWeibullView && s.weibullView == 0);
    weibullGrid->setVisible(mode.showsWeibullView && s.weibullView == 1);
    levelStrip->setVisible(mode.showsLevelStrip && (s.showGraph || s.showResult));
    graphStrip->setVisible(s.showGraph);
    graphRow_->setVisible(s.showGraph);
    // With the result table hidden the strips go under the upper tables. A new parent hides a
    // widget, so they move before they are shown.
    if (s.showResult) {
        if (stripPane_->parentWidget() != lowerPane_) lowerLayout_->insertWidget(0, stripPane_);
    } else if (stripPane_->parentWidget() != client) {
        rightColumn_->addWidget(stripPane_);
    }
    stripPane_->setVisible(s.showGraph || (mode.showsLevelStrip && s.showResult));
    resultGrid->setVisible(s.showResult);
    lowerPane_->setVisible(s.showResult);
    for (QComboBox* box : selectors_) box->setVisible(s.showResult);
    ShowRangeLabels();
}

void MainWindow::SizeLeftColumn() {
    const WorkspaceSettings& s = ws_->settings;
    graphKindRadio->setFixedHeight(kRadioTitle + graphKindRadio->ItemRows() * kRadioRow);
    // "Error" and "Unbal." show beside the result legend when the array check is on.
    const bool narrow = Modes(s.mode).showsCheckArray && s.checkArray;
    // The narrow panels keep their captions readable in a condensed face.
    QFont legendFont = font();
    if (narrow) legendFont.setFamily(QStringLiteral("Arial Narrow"));
    for (QLabel* panel :
         {notNormalLegend, smallSampleLegend, significantLegend, notSignificantLegend}) {
        panel->setFixedWidth(narrow ? kNarrowLegend : kWideLegend);
        panel->setFont(legendFont);
    }
}

void MainWindow::ClampSplitters() {
    const int width = centralWidget()->width();
    const bool panel11Shown = ModeOf(*ws_).ShowsSidePanel();
    sideSplitterLeft_ = std::max(std::min(sideSplitterLeft_, width - 100), kLeftColumn + 100);
    const int panel8Max = panel11Shown ? sideSplitterLeft_ - 100 : width - 100;
    factorialSplitterLeft_ = std::max(std::min(factorialSplitterLeft_, panel8Max), 200);
    if (resultSplitterTop_ >= 0) {
        const int resultSplitterMax = std::max(firstSelectorTop_ - 5, tTestBottom_ + 100);
        resultSplitterTop_ = std::clamp(resultSplitterTop_, tTestBottom_ + 100, resultSplitterMax);
    }
}

void MainWindow::PlaceSplitters() {
    QWidget* client = centralWidget();
    const WorkspaceSettings& s = ws_->settings;
    const ModeTraits& mode = Modes(s.mode);
    if (s.showResult && resultSplitterTop_ < 0)
        resultSplitterTop_ = (tTestBottom_ + 100 + firstSelectorTop_ - 5) / 2;
    ClampSplitters();
    if (s.showResult) {
        const int top = resultSplitter_->mapTo(client, QPoint(0, 0)).y();
        const int upper = std::max(0, resultSplitterTop_ - top);
        resultSplitter_->setSizes(
            {upper, std::max(0, resultSplitter_->height() - upper - kSplitter)});
    }
    // The panes between the bars; a hidden pane keeps a size for when it shows again.
    const int left = tableSplitter_->mapTo(client, QPoint(0, 0)).x();
    const int right = left + tableSplitter_->width();
    int inputLeft = left;
    int inputRight = right;
    int factorialWidth = 100;
    int sideWidth = 100;
    if (mode.showsFactorialTable) {
        factorialWidth = factorialSplitterLeft_ - left;
        inputLeft = factorialSplitterLeft_ + kSplitter;
    }
    if (mode.ShowsSidePanel()) {
        inputRight = sideSplitterLeft_;
        sideWidth = right - sideSplitterLeft_ - kSplitter;
    }
    // The input table takes the room the window gains unless the side panel is there to.
    tableSplitter_->setStretchFactor(1, mode.ShowsSidePanel() ? 0 : 1);
    tableSplitter_->setSizes(
        {std::max(0, factorialWidth), std::max(1, inputRight - inputLeft), std::max(1, sideWidth)});
}

void MainWindow::ApplyLayout() {
    QWidget* client = centralWidget();
    if (client == nullptr || resultSplitter_ == nullptr) return;
    const WorkspaceSettings& s = ws_->settings;
    if (s.mode != shownMode_) {
        shownMode_ = s.mode;
        factorialSplitterLeft_ = Modes(s.mode).factorialSplitterStart;
        sideSplitterLeft_ = Modes(s.mode).sideSplitterStart;
    }
    // A new size or place of the graph strip or the result table's columns redraws the strip.
    const QRect stripBefore(graphStrip->mapTo(client, QPoint(0, 0)), graphStrip->size());
    const int viewWidth = resultGrid->viewport()->width();
    ApplyModeVisibility();
    SyncResultWidths();
    SizeLeftColumn();

    // The strips stand over the result table's data columns; the graph strip starts inside the
    // table's frame.
    const int labelWidth = ws_->tables.ResultTable.ColWidth(0);
    const int frame = resultGrid->frameWidth();
    levelRow_->setContentsMargins(labelWidth, 0, 0, 0);
    levelStrip->setFixedHeight(levelStrip->horizontalHeader()->height() +
                               2 * ws_->tables.LevelStrip.DefaultRowHeight() + 2);
    rangeColumn_->setFixedWidth(labelWidth + frame);
    rangeHighLabel->setFixedWidth(std::max(0, labelWidth - 4));
    rangeLowLabel->setFixedWidth(std::max(0, labelWidth - 4));
    graphStrip->ScaleImage()->setGeometry(0, 0, std::max(1, labelWidth + frame), kGraphStrip);

    for (QWidget* rowWidget : controlRows_) {
        bool any = false;
        for (QWidget* control : rowWidget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            any = any || !control->isHidden();
        rowWidget->setVisible(any);
    }
    tableSplitter_->refresh();
    resultSplitter_->refresh();

    for (QWidget* rowWidget : controlRows_) ActivateLayouts({rowWidget});
    ActivateLayouts({legendBox_, controlsColumn_, sidePanel_, rangeColumn_, graphRow_, stripPane_,
                     lowerPane_, client});
    // The result splitter stays between the t-test box and the result group selectors.
    tTestBottom_ = tTestRadio->mapTo(client, QPoint(0, tTestRadio->height())).y();
    const QWidget* lastControl = recalcTimeLabel->isVisibleTo(this)
                                     ? static_cast<QWidget*>(recalcTimeLabel)
                                     : static_cast<QWidget*>(outlierLegend);
    const int leftBottom = lastControl->mapTo(client, QPoint(0, lastControl->height())).y() +
                           (lastControl == outlierLegend ? 1 : 0);
    firstSelectorTop_ = std::max(leftBottom + kGap,
                                 client->height() - kMargin - ResultSelectorCount * kSelectorPitch);
    PlaceSplitters();

    // The slots follow the room of the result columns: a new size redraws them.
    const QRect stripAfter(graphStrip->mapTo(client, QPoint(0, 0)), graphStrip->size());
    const bool stripResized = (s.showGraph && stripAfter != stripBefore) ||
                              (s.showResult && resultGrid->viewport()->width() != viewWidth);
    if (stripResized) RedrawGraphs();
}

void MainWindow::onResultSplitterMoved(int position) {
    resultSplitterTop_ = resultSplitter_->mapTo(centralWidget(), QPoint(0, position)).y();
    ApplyLayout();
}

void MainWindow::onTableSplitterMoved(int position, int index) {
    const int left = tableSplitter_->mapTo(centralWidget(), QPoint(position, 0)).x();
    if (index == 1) {
        factorialSplitterLeft_ = left;
        ApplyLayout();
    } else {
        sideSplitterLeft_ = left;
        ApplyLayout();
        RedrawGraphs();
    }
}

} // namespace statrix
