// MainWindow: ApplyLayout, the mode's visible parts and the splitters.
//
// The window is a column of settings controls, the legend and the result group selectors at
// the left, and the tables at the right: the factorial table, the input table and the GRR table
// or Weibull plot side by side above the result splitter, and below it the level strip, the
// graph strip and the result table.
#include "app/mainwindow.h"

#include "app/splitterbar.h"
#include "graphs/ui/graphstripwidget.h"
#include "presentation/resulttable.h"
#include "reliability/ui/weibullplotview.h"
#include "widgets/gridview.h"
#include "widgets/radiogroup.h"
#include "widgets/textgridmodel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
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
constexpr int kLegendRow = 17;
constexpr int kWideLegend = 137;
constexpr int kNarrowLegend = 89;
constexpr int kFactorialSplitterStart = 384;
constexpr int kSideSplitterStart = 562;

bool FactorialMode(StatMode mode) {
    return mode == ModeGrr || mode == ModeDoe;
}

} // namespace

void MainWindow::ApplyModeVisibility() {
    const WorkspaceSettings& s = ws_->settings;
    const StatMode mode = s.mode;
    const bool factorial = FactorialMode(mode);

    doeMenu_->menuAction()->setVisible(mode == ModeDoe);
    grrMenu_->menuAction()->setVisible(mode == ModeGrr);
    reliabilityMenu_->menuAction()->setVisible(mode == ModeWeibull);
    if (failAction_ != nullptr) failAction_->setVisible(mode == ModeWeibull);
    if (suspensionAction_ != nullptr) suspensionAction_->setVisible(mode == ModeWeibull);
    boxCoxAction_->setVisible(mode == ModeBasic);
    distFitAction_->setVisible(mode == ModeBasic);

    checkArrayCheck->setVisible(factorial);
    destructiveCheck->setVisible(mode == ModeGrr);
    useResultLabel_->setVisible(mode == ModeDoe);
    useResultColumnCombo->setVisible(mode == ModeDoe);
    weibullBoundsCombo->setVisible(mode == ModeWeibull);
    weibullViewCombo->setVisible(mode == ModeWeibull);
    confidenceLabel->setVisible(mode == ModeWeibull);
    confidenceEdit->setVisible(mode == ModeWeibull);
    weibullMethodCombo->setVisible(mode == ModeWeibull && s.weibullView == 1);

    // Weibull mode marks suspensions where the other modes mark outliers.
    const bool weibull = mode == ModeWeibull;
    outlierLegend->setText(weibull ? QStringLiteral("Suspended") : QStringLiteral("Outlier"));
    outlierLegend->setToolTip(weibull ? QStringLiteral("Suspension")
                                      : QStringLiteral("Outliers input graph"));
    extremeOutlierLegend->setVisible(!weibull);
    errorLegend->setVisible(factorial && s.checkArray);
    unbalancedLegend->setVisible(factorial && s.checkArray);

    // Graph kinds: "DOE" exists in GRR and DOE modes; "Correlation" only works in Basic mode.
    const bool wantDoeItem = factorial;
    if (wantDoeItem != (graphKindRadio->Count() == 5)) {
        QStringList items{QStringLiteral("Histogram"), QStringLiteral("Boxplot"),
                          QStringLiteral("Time series"), QStringLiteral("Correlation")};
        if (wantDoeItem) items << QStringLiteral("DOE");
        graphKindRadio->SetItems(items);
    }
    graphKindRadio->SetItemEnabled(3, mode == ModeBasic);
    int kind = ws_->settings.graphKind;
    if (kind < 0 || kind >= graphKindRadio->Count() || (kind == 3 && mode != ModeBasic)) kind = 0;
    graphKindRadio->SetItemIndex(kind);
    ws_->settings.graphKind = kind;
    sameAxisCheck->setVisible(kind == 1 || kind == 2);

    factorialGrid->setVisible(factorial);
    factorialSplitter->setVisible(factorial);
    grrGrid->setVisible(mode == ModeGrr);
    sideSplitter->setVisible(mode == ModeGrr || weibull);
    weibullPlot->setVisible(weibull && s.weibullView == 0);
    weibullGrid->setVisible(weibull && s.weibullView == 1);
    levelStrip->setVisible(factorial && (s.showGraph || s.showResult));
    graphStrip->setVisible(s.showGraph);
    resultGrid->setVisible(s.showResult);
    resultSplitter->setVisible(s.showResult);
    for (QComboBox* box : selectors_) box->setVisible(s.showResult);
    ShowRangeLabels();
}

int MainWindow::PlaceLeftColumn() {
    const WorkspaceSettings& s = ws_->settings;
    const int x = kMargin;
    const int w = kLeftColumn - 2 * kMargin;
    int y = kMargin;

    decimalsLabel_->setGeometry(x, y + 2, 60, 18);
    decimalsEdit->setGeometry(x + 62, y, 30, 22);
    modeCombo->setGeometry(x + 98, y, w - 98, 22);
    y += 26;
    graphCheck->setGeometry(x, y, 70, 20);
    resultCheck->setGeometry(x + 74, y, w - 74, 20);
    y += 22;

    switch (s.mode) {
    case ModeGrr:
        checkArrayCheck->setGeometry(x, y, w, 20);
        destructiveCheck->setGeometry(x, y + 22, w, 20);
        y += 44;
        break;
    case ModeDoe:
        checkArrayCheck->setGeometry(x, y, w, 20);
        useResultLabel_->setGeometry(x, y + 24, 116, 18);
        useResultColumnCombo->setGeometry(x + 118, y + 22, w - 118, 22);
        y += 48;
        break;
    case ModeWeibull:
        weibullBoundsCombo->setGeometry(x, y, w / 2 - 2, 22);
        weibullViewCombo->setGeometry(x + w / 2 + 2, y, w - w / 2 - 2, 22);
        confidenceLabel->setGeometry(x, y + 28, 86, 18);
        confidenceEdit->setGeometry(x + 88, y + 26, 40, 22);
        y += 52;
        if (s.weibullView == 1) {
            weibullMethodCombo->setGeometry(x, y, w / 2 - 2, 22);
            y += 26;
        }
        break;
    case ModeBasic:
        break;
    }

    const int radioRow = 19;
    const int radioTitle = 20;
    graphKindRadio->setGeometry(x, y, w, radioTitle + graphKindRadio->ItemRows() * radioRow);
    y += graphKindRadio->height() + kGap;
    if (sameAxisCheck->isVisibleTo(this)) {
        sameAxisCheck->setGeometry(x, y, w, 20);
        y += 22;
    }
    tTestRadio->setGeometry(x, y, w, radioTitle + radioRow + 2);
    y += tTestRadio->height();
    tTestBottom_ = y;
    y += kGap;
    fTestRadio->setGeometry(x, y, w, radioTitle + 2 * radioRow + 2);
    y += fTestRadio->height() + kGap;
    notNormalCheck->setGeometry(x, y, w, 20);
    y += 24;

    // The result legend; "Error" and "Unbal." show beside it when the array check is on.
    const bool narrow = FactorialMode(s.mode) && s.checkArray;
    const int legendWidth = narrow ? kNarrowLegend : kWideLegend;
    QLabel* resultLegend[] = {notNormalLegend, smallSampleLegend, significantLegend,
                              notSignificantLegend};
    // The narrow panels keep their captions readable in a condensed face.
    QFont legendFont = font();
    if (narrow) legendFont.setFamily(QStringLiteral("Arial Narrow"));
    for (int i = 0; i < 4; ++i) {
        resultLegend[i]->setGeometry(x, y + i * kLegendRow, legendWidth, kLegendRow - 1);
        resultLegend[i]->setFont(legendFont);
    }
    errorLegend->setGeometry(x + kNarrowLegend, y, kWideLegend - kNarrowLegend, 2 * kLegendRow - 1);
    unbalancedLegend->setGeometry(x + kNarrowLegend, y + 2 * kLegendRow,
                                  kWideLegend - kNarrowLegend, 2 * kLegendRow - 1);
    y += 4 * kLegendRow;
    if (extremeOutlierLegend->isVisibleTo(this)) {
        extremeOutlierLegend->setGeometry(x, y, kWideLegend, kLegendRow - 1);
        y += kLegendRow;
    }
    outlierLegend->setGeometry(x, y, kWideLegend, kLegendRow - 1);
    y += kLegendRow;
    // The developer's speed read-out, once "Show speed" has shown it.
    recalcTimeLabel->setGeometry(x, y + kGap, w, 18);
    if (recalcTimeLabel->isVisibleTo(this)) y += 20;
    return y;
}

void MainWindow::ClampSplitters() {
    const int width = centralWidget()->width();
    const bool panel11Shown = ws_->settings.mode == ModeGrr || ws_->settings.mode == ModeWeibull;
    sideSplitterLeft_ = std::max(std::min(sideSplitterLeft_, width - 100), kLeftColumn + 100);
    const int panel8Max = panel11Shown ? sideSplitterLeft_ - 100 : width - 100;
    factorialSplitterLeft_ = std::max(std::min(factorialSplitterLeft_, panel8Max), 200);
    if (resultSplitterTop_ >= 0) {
        const int resultSplitterMax = std::max(firstSelectorTop_ - 5, tTestBottom_ + 100);
        resultSplitterTop_ = std::clamp(resultSplitterTop_, tTestBottom_ + 100, resultSplitterMax);
    }
}

void MainWindow::ApplyLayout() {
    QWidget* client = centralWidget();
    if (client == nullptr || resultSplitter == nullptr) return;
    const WorkspaceSettings& s = ws_->settings;
    const StatMode mode = s.mode;
    if (mode != shownMode_) {
        shownMode_ = mode;
        factorialSplitterLeft_ = kFactorialSplitterStart;
        sideSplitterLeft_ = kSideSplitterStart;
    }
    ApplyModeVisibility();
    SyncResultWidths();

    const int width = client->width();
    const int height = client->height();
    const int leftBottom = PlaceLeftColumn();

    firstSelectorTop_ =
        std::max(leftBottom + kGap, height - kMargin - ResultSelectorCount * kSelectorPitch);
    for (int i = 0; i < ResultSelectorCount; ++i)
        selectors_[static_cast<size_t>(i)]->setGeometry(
            kMargin, firstSelectorTop_ + i * kSelectorPitch, kLeftColumn - 2 * kMargin,
            kSelectorPitch - 1);

    // Heights of the regions below the splitter.
    const int stripHeight =
        levelStrip->isVisibleTo(this)
            ? levelStrip->horizontalHeader()->height() + 2 * ws_->LevelStrip.DefaultRowHeight() + 2
            : 0;
    const int graphHeight = s.showGraph ? kGraphStrip : 0;

    int upperBottom = 0;
    int lowerTop = 0;
    if (s.showResult) {
        if (resultSplitterTop_ < 0)
            resultSplitterTop_ = (tTestBottom_ + 100 + firstSelectorTop_ - 5) / 2;
        ClampSplitters();
        resultSplitter->setGeometry(kLeftColumn, resultSplitterTop_, width - kLeftColumn - kMargin,
                                    kSplitter);
        upperBottom = resultSplitterTop_;
        lowerTop = resultSplitterTop_ + kSplitter;
    } else {
        ClampSplitters();
        const int lower =
            (stripHeight > 0 ? stripHeight + kGap : 0) + (graphHeight > 0 ? graphHeight + kGap : 0);
        upperBottom = std::max(kMargin + 100, height - kMargin - lower);
        lowerTop = upperBottom + kGap;
    }

    // Upper region: factorial table | factorialSplitter | input table | sideSplitter | GRR table or
    // Weibull.
    const int top = kMargin;
    const int upperHeight = std::max(20, upperBottom - top);
    const int right = width - kMargin;
    int inputLeft = kLeftColumn;
    int inputRight = right;
    if (FactorialMode(mode)) {
        factorialGrid->setGeometry(kLeftColumn, top, factorialSplitterLeft_ - kLeftColumn,
                                   upperHeight);
        factorialSplitter->setGeometry(factorialSplitterLeft_, top, kSplitter, upperHeight);
        inputLeft = factorialSplitterLeft_ + kSplitter;
    }
    if (sideSplitter->isVisibleTo(this)) {
        sideSplitter->setGeometry(sideSplitterLeft_, top, kSplitter, upperHeight);
        inputRight = sideSplitterLeft_;
        const QRect side(sideSplitterLeft_ + kSplitter, top, right - sideSplitterLeft_ - kSplitter,
                         upperHeight);
        grrGrid->setGeometry(side);
        weibullPlot->setGeometry(side);
        weibullGrid->setGeometry(side);
    }
    inputGrid->setGeometry(inputLeft, top, std::max(40, inputRight - inputLeft), upperHeight);

    // Lower region: level strip and graph strip over the result table's data columns.
    const int labelWidth = ws_->ResultTable.ColWidth(0);
    const int dataLeft = kLeftColumn + labelWidth;
    const int dataWidth = std::max(40, right - dataLeft);
    int y = lowerTop;
    bool stripResized = false;
    if (stripHeight > 0) {
        levelStrip->setGeometry(dataLeft, y, dataWidth, stripHeight);
        y += stripHeight + kGap;
    }
    if (graphHeight > 0) {
        // The slots follow the room of the result columns: a new size redraws them. The strip
        // starts where the result table's data columns do, inside the table's frame.
        const int frame = resultGrid->frameWidth();
        const QRect strip(dataLeft + frame, y, dataWidth - frame, graphHeight);
        if (strip != graphStrip->geometry()) {
            graphStrip->setGeometry(strip);
            stripResized = true;
        }
        rangeHighLabel->setGeometry(kLeftColumn, y, labelWidth - 4, 16);
        rangeLowLabel->setGeometry(kLeftColumn, y + 85, labelWidth - 4, 16);
        y += graphHeight + kGap;
    }
    if (s.showResult) {
        const int viewWidth = resultGrid->viewport()->width();
        resultGrid->setGeometry(kLeftColumn, y, right - kLeftColumn,
                                std::max(40, height - kMargin - y));
        stripResized = stripResized || resultGrid->viewport()->width() != viewWidth;
    }
    if (stripResized) RedrawGraphs();
}

void MainWindow::onResultSplitterDragged(int top) {
    resultSplitterTop_ = top;
    ApplyLayout();
}

void MainWindow::onFactorialSplitterDragged(int left) {
    factorialSplitterLeft_ = left;
    ApplyLayout();
}

void MainWindow::onSideSplitterDragged(int left) {
    sideSplitterLeft_ = left;
    ApplyLayout();
    RedrawGraphs();
}

} // namespace statrix
