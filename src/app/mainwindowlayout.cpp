// MainWindow: ApplyLayout, the mode's visible parts and the splitters.
//
// The window is a column of settings controls, the legend and the result group selectors at
// the left, and the tables at the right: the factorial table, the input table and the GRR table
// or Weibull plot side by side above the splitter Panel1, and below it the level strip, the
// graph strip and the result table.
#include "app/mainwindow.h"

#include "analysis/resulttable.h"
#include "app/splitterbar.h"
#include "graphs/ui/graphstripwidget.h"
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
constexpr int kSplitter = 5;       // thickness of Panel1, Panel8 and Panel11
constexpr int kGraphStrip = 100;   // height of the graph strip picture
constexpr int kSelectorPitch = 21; // vertical distance of the result group selectors
constexpr int kLegendRow = 17;
constexpr int kWideLegend = 137;
constexpr int kNarrowLegend = 89;
constexpr int kPanel8Start = 384;
constexpr int kPanel11Start = 562;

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
    if (Fail1 != nullptr) Fail1->setVisible(mode == ModeWeibull);
    if (Suspension1 != nullptr) Suspension1->setVisible(mode == ModeWeibull);
    boxCoxAction_->setVisible(mode == ModeBasic);
    distFitAction_->setVisible(mode == ModeBasic);

    CheckBox5->setVisible(factorial);
    CheckBox3->setVisible(mode == ModeGrr);
    useResultLabel_->setVisible(mode == ModeDoe);
    ComboBox1->setVisible(mode == ModeDoe);
    ComboBox3->setVisible(mode == ModeWeibull);
    ComboBox4->setVisible(mode == ModeWeibull);
    Label10->setVisible(mode == ModeWeibull);
    Edit6->setVisible(mode == ModeWeibull);
    ComboBox5->setVisible(mode == ModeWeibull && s.weibullView == 1);

    // Weibull mode marks suspensions where the other modes mark outliers.
    const bool weibull = mode == ModeWeibull;
    Panel7->setText(weibull ? QStringLiteral("Suspended") : QStringLiteral("Outlier"));
    Panel7->setToolTip(weibull ? QStringLiteral("Suspension")
                               : QStringLiteral("Outliers input graph"));
    Panel6->setVisible(!weibull);
    Panel9->setVisible(factorial && s.checkArray);
    Panel10->setVisible(factorial && s.checkArray);

    // Graph kinds: "DOE" exists in GRR and DOE modes; "Correlation" only works in Basic mode.
    const bool wantDoeItem = factorial;
    if (wantDoeItem != (RadioGroup1->Count() == 5)) {
        QStringList items{QStringLiteral("Histogram"), QStringLiteral("Boxplot"),
                          QStringLiteral("Time series"), QStringLiteral("Correlation")};
        if (wantDoeItem) items << QStringLiteral("DOE");
        RadioGroup1->SetItems(items);
    }
    RadioGroup1->SetItemEnabled(3, mode == ModeBasic);
    int kind = ws_->settings.graphKind;
    if (kind < 0 || kind >= RadioGroup1->Count() || (kind == 3 && mode != ModeBasic)) kind = 0;
    RadioGroup1->SetItemIndex(kind);
    ws_->settings.graphKind = kind;
    CheckBox4->setVisible(kind == 1 || kind == 2);

    StringGrid1->setVisible(factorial);
    Panel8->setVisible(factorial);
    StringGrid3->setVisible(mode == ModeGrr);
    Panel11->setVisible(mode == ModeGrr || weibull);
    Image1->setVisible(weibull && s.weibullView == 0);
    StringGrid4->setVisible(weibull && s.weibullView == 1);
    StringGrid2->setVisible(factorial && (s.showGraph || s.showResult));
    Image2->setVisible(s.showGraph);
    StringGrid12->setVisible(s.showResult);
    Panel1->setVisible(s.showResult);
    for (QComboBox* box : selectors_) box->setVisible(s.showResult);
    ShowRangeLabels();
}

int MainWindow::PlaceLeftColumn() {
    const WorkspaceSettings& s = ws_->settings;
    const int x = kMargin;
    const int w = kLeftColumn - 2 * kMargin;
    int y = kMargin;

    decimalsLabel_->setGeometry(x, y + 2, 60, 18);
    Edit1->setGeometry(x + 62, y, 30, 22);
    ComboBox2->setGeometry(x + 98, y, w - 98, 22);
    y += 26;
    CheckBox1->setGeometry(x, y, 70, 20);
    CheckBox2->setGeometry(x + 74, y, w - 74, 20);
    y += 22;

    switch (s.mode) {
    case ModeGrr:
        CheckBox5->setGeometry(x, y, w, 20);
        CheckBox3->setGeometry(x, y + 22, w, 20);
        y += 44;
        break;
    case ModeDoe:
        CheckBox5->setGeometry(x, y, w, 20);
        useResultLabel_->setGeometry(x, y + 24, 116, 18);
        ComboBox1->setGeometry(x + 118, y + 22, w - 118, 22);
        y += 48;
        break;
    case ModeWeibull:
        ComboBox3->setGeometry(x, y, w / 2 - 2, 22);
        ComboBox4->setGeometry(x + w / 2 + 2, y, w - w / 2 - 2, 22);
        Label10->setGeometry(x, y + 28, 86, 18);
        Edit6->setGeometry(x + 88, y + 26, 40, 22);
        y += 52;
        if (s.weibullView == 1) {
            ComboBox5->setGeometry(x, y, w / 2 - 2, 22);
            y += 26;
        }
        break;
    case ModeBasic:
        break;
    }

    const int radioRow = 19;
    const int radioTitle = 20;
    RadioGroup1->setGeometry(x, y, w, radioTitle + RadioGroup1->ItemRows() * radioRow);
    y += RadioGroup1->height() + kGap;
    if (CheckBox4->isVisibleTo(this)) {
        CheckBox4->setGeometry(x, y, w, 20);
        y += 22;
    }
    RadioGroup2->setGeometry(x, y, w, radioTitle + radioRow + 2);
    y += RadioGroup2->height();
    tTestBottom_ = y;
    y += kGap;
    RadioGroup3->setGeometry(x, y, w, radioTitle + 2 * radioRow + 2);
    y += RadioGroup3->height() + kGap;
    CheckBox6->setGeometry(x, y, w, 20);
    y += 24;

    // The result legend; "Error" and "Unbal." show beside it when the array check is on.
    const bool narrow = FactorialMode(s.mode) && s.checkArray;
    const int legendWidth = narrow ? kNarrowLegend : kWideLegend;
    QLabel* resultLegend[] = {Panel2, Panel3, Panel4, Panel5};
    // The narrow panels keep their captions readable in a condensed face.
    QFont legendFont = font();
    if (narrow) legendFont.setFamily(QStringLiteral("Arial Narrow"));
    for (int i = 0; i < 4; ++i) {
        resultLegend[i]->setGeometry(x, y + i * kLegendRow, legendWidth, kLegendRow - 1);
        resultLegend[i]->setFont(legendFont);
    }
    Panel9->setGeometry(x + kNarrowLegend, y, kWideLegend - kNarrowLegend, 2 * kLegendRow - 1);
    Panel10->setGeometry(x + kNarrowLegend, y + 2 * kLegendRow, kWideLegend - kNarrowLegend,
                         2 * kLegendRow - 1);
    y += 4 * kLegendRow;
    if (Panel6->isVisibleTo(this)) {
        Panel6->setGeometry(x, y, kWideLegend, kLegendRow - 1);
        y += kLegendRow;
    }
    Panel7->setGeometry(x, y, kWideLegend, kLegendRow - 1);
    y += kLegendRow;
    // The developer's speed read-out, once "Show speed" has shown it.
    Label1->setGeometry(x, y + kGap, w, 18);
    if (Label1->isVisibleTo(this)) y += 20;
    return y;
}

void MainWindow::ClampSplitters() {
    const int width = centralWidget()->width();
    const bool panel11Shown = ws_->settings.mode == ModeGrr || ws_->settings.mode == ModeWeibull;
    panel11Left_ = std::max(std::min(panel11Left_, width - 100), kLeftColumn + 100);
    const int panel8Max = panel11Shown ? panel11Left_ - 100 : width - 100;
    panel8Left_ = std::max(std::min(panel8Left_, panel8Max), 200);
    if (panel1Top_ >= 0) {
        const int panel1Max = std::max(firstSelectorTop_ - 5, tTestBottom_ + 100);
        panel1Top_ = std::clamp(panel1Top_, tTestBottom_ + 100, panel1Max);
    }
}

void MainWindow::ApplyLayout() {
    QWidget* client = centralWidget();
    if (client == nullptr || Panel1 == nullptr) return;
    const WorkspaceSettings& s = ws_->settings;
    const StatMode mode = s.mode;
    if (mode != shownMode_) {
        shownMode_ = mode;
        panel8Left_ = kPanel8Start;
        panel11Left_ = kPanel11Start;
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
        StringGrid2->isVisibleTo(this)
            ? StringGrid2->horizontalHeader()->height() + 2 * ws_->LevelStrip.DefaultRowHeight() + 2
            : 0;
    const int graphHeight = s.showGraph ? kGraphStrip : 0;

    int upperBottom = 0;
    int lowerTop = 0;
    if (s.showResult) {
        if (panel1Top_ < 0) panel1Top_ = (tTestBottom_ + 100 + firstSelectorTop_ - 5) / 2;
        ClampSplitters();
        Panel1->setGeometry(kLeftColumn, panel1Top_, width - kLeftColumn - kMargin, kSplitter);
        upperBottom = panel1Top_;
        lowerTop = panel1Top_ + kSplitter;
    } else {
        ClampSplitters();
        const int lower =
            (stripHeight > 0 ? stripHeight + kGap : 0) + (graphHeight > 0 ? graphHeight + kGap : 0);
        upperBottom = std::max(kMargin + 100, height - kMargin - lower);
        lowerTop = upperBottom + kGap;
    }

    // Upper region: factorial table | Panel8 | input table | Panel11 | GRR table or Weibull.
    const int top = kMargin;
    const int upperHeight = std::max(20, upperBottom - top);
    const int right = width - kMargin;
    int inputLeft = kLeftColumn;
    int inputRight = right;
    if (FactorialMode(mode)) {
        StringGrid1->setGeometry(kLeftColumn, top, panel8Left_ - kLeftColumn, upperHeight);
        Panel8->setGeometry(panel8Left_, top, kSplitter, upperHeight);
        inputLeft = panel8Left_ + kSplitter;
    }
    if (Panel11->isVisibleTo(this)) {
        Panel11->setGeometry(panel11Left_, top, kSplitter, upperHeight);
        inputRight = panel11Left_;
        const QRect side(panel11Left_ + kSplitter, top, right - panel11Left_ - kSplitter,
                         upperHeight);
        StringGrid3->setGeometry(side);
        Image1->setGeometry(side);
        StringGrid4->setGeometry(side);
    }
    StringGrid11->setGeometry(inputLeft, top, std::max(40, inputRight - inputLeft), upperHeight);

    // Lower region: level strip and graph strip over the result table's data columns.
    const int labelWidth = ws_->ResultTable.ColWidth(0);
    const int dataLeft = kLeftColumn + labelWidth;
    const int dataWidth = std::max(40, right - dataLeft);
    int y = lowerTop;
    bool stripResized = false;
    if (stripHeight > 0) {
        StringGrid2->setGeometry(dataLeft, y, dataWidth, stripHeight);
        y += stripHeight + kGap;
    }
    if (graphHeight > 0) {
        // The slots follow the room of the result columns: a new size redraws them. The strip
        // starts where the result table's data columns do, inside the table's frame.
        const int frame = StringGrid12->frameWidth();
        const QRect strip(dataLeft + frame, y, dataWidth - frame, graphHeight);
        if (strip != Image2->geometry()) {
            Image2->setGeometry(strip);
            stripResized = true;
        }
        Label26->setGeometry(kLeftColumn, y, labelWidth - 4, 16);
        Label27->setGeometry(kLeftColumn, y + 85, labelWidth - 4, 16);
        y += graphHeight + kGap;
    }
    if (s.showResult) {
        const int viewWidth = StringGrid12->viewport()->width();
        StringGrid12->setGeometry(kLeftColumn, y, right - kLeftColumn,
                                  std::max(40, height - kMargin - y));
        stripResized = stripResized || StringGrid12->viewport()->width() != viewWidth;
    }
    if (stripResized) RedrawGraphs();
}

void MainWindow::Panel1Dragged(int top) {
    panel1Top_ = top;
    ApplyLayout();
}

void MainWindow::Panel8Dragged(int left) {
    panel8Left_ = left;
    ApplyLayout();
}

void MainWindow::Panel11Dragged(int left) {
    panel11Left_ = left;
    ApplyLayout();
    RedrawGraphs();
}

} // namespace statrix
