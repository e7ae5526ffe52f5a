// GraphWindow: the big graph window. Handlers read the controls, call the graph core and show
// the picture and summary it returns.
#include "graphs/ui/graphwindow.h"

#include "documents/helppages.h"
#include "platform/folders.h"
#include "widgets/graphimage.h"
#include "widgets/picturefile.h"
#include "workspace/modes.h"

#include <algorithm>

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QToolTip>
#include <QVBoxLayout>

namespace statrix {

namespace {

// Shows one analysis column as a large picture with its summary, rereading the controls for each
// new drawing. Choice gathers the controls into a value, Render turns that into a drawing, an
// image and the summary text, and DrawBigGraph puts the image in place and fits the panel beside
// it. Render also records what it drew, so the read-out under the mouse matches the picture rather
// than controls changed since. Selections made by code go through Select, whose flag holds back
// the redraw that the column box's signal would start.
const char* const kKindNames[graphs::BigGraphKindCount] = {
    "Histogram",    "Boxplot",  "Time series",   "Correlation",
    "Ind Dot plot", "Dist Fit", "Control Chart", "DOE"};

constexpr int kPanelWidth = 96; // the controls and the summary right of the picture
constexpr int kInputColumns = 250;

} // namespace

GraphWindow::GraphWindow(const Workspace& ws, Platform& platform, QWidget* parent)
    : QWidget(parent, Qt::Tool), in_(graphs::GraphInputOf(ws)), platform_(platform) {
    setObjectName("GraphPop");
    setWindowTitle("Graph Popup");
    setMinimumSize(400, 300);
    resize(700, 500);

    graphImage = new GraphImage(this);
    graphImage->setObjectName("graphImage");
    graphImage->setCursor(Qt::CrossCursor);
    graphImage->onMouseMove = [this](int x, int y) { ReadOut(x, y); };

    auto* panel = new QWidget(this);
    panel->setObjectName("controlPanel");
    // The controls share the 100 pixels right of the picture: a small font keeps them legible.
    QFont small = panel->font();
    small.setPixelSize(11);
    panel->setFont(small);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    columnCombo = new QComboBox(panel);
    columnCombo->setObjectName("columnCombo");
    // Item index c - 1 stands for column c: Select subtracts the 1 and Choice adds it back.
    for (int c = 1; c <= kInputColumns; ++c)
        columnCombo->addItem(QString::fromStdString(ColumnLetters(c)));
    column->addWidget(columnCombo);

    squareCheck = new QCheckBox("Square", panel);
    squareCheck->setObjectName("squareCheck");
    squareCheck->setChecked(true);
    column->addWidget(squareCheck);

    graphKindRadio = new QGroupBox("Graphs", panel);
    graphKindRadio->setObjectName("graphKindRadio");
    graphKindRadio->setToolTip("Type of graph");
    auto* radios = new QVBoxLayout(graphKindRadio);
    radios->setContentsMargins(0, 0, 0, 0);
    radios->setSpacing(0);
    radioButtons_ = new QButtonGroup(this);
    for (int k = 0; k < graphs::BigGraphKindCount; ++k) {
        auto* b = new QRadioButton(kKindNames[k], graphKindRadio);
        // The button's id is the kind itself and also the index into kKindNames, so the names have
        // to stand in the order of the kind values. Choice, Select and ShowModeKinds all rely on
        // this.
        radioButtons_->addButton(b, k);
        radios->addWidget(b);
    }
    radioButtons_->button(0)->setChecked(true);
    column->addWidget(graphKindRadio);

    sameAxisCheck = new QCheckBox("Same Axis", panel);
    sameAxisCheck->setObjectName("sameAxisCheck");
    sameAxisCheck->setVisible(false);
    column->addWidget(sameAxisCheck);

    // Off by default: a level group's spread holds every other factor's effect and hides the
    // main-effect lines.
    spreadCheck = new QCheckBox(QString::fromUtf8("\u00b1 SD"), panel);
    spreadCheck->setObjectName("spreadCheck");
    spreadCheck->setToolTip("Lines through each level's mean \u00b1 one standard deviation");
    spreadCheck->setVisible(false);
    column->addWidget(spreadCheck);

    helpButton = new QPushButton("Help", panel);
    helpButton->setObjectName("helpButton");
    column->addWidget(helpButton);

    summaryMemo = new QPlainTextEdit(panel);
    summaryMemo->setObjectName("summaryMemo");
    summaryMemo->setReadOnly(true);
    column->addWidget(summaryMemo, 1);

    popup_ = new QMenu(this);
    auto* copy = popup_->addAction("Copy", this, &GraphWindow::CopyPicture);
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(copy);
    popup_->addAction("Copy current value", this, &GraphWindow::CopyCurrentValue);
    popup_->addAction("Save picture...", this, &GraphWindow::SavePictureAs);
    graphImage->SetPopupMenu(popup_);

    // The signals are connected last: filling the combo box and ticking "Square" above already
    // emit them, and a handler would then draw with controls that do not exist yet.
    connect(columnCombo, &QComboBox::currentIndexChanged, this, [this] { onColumnChanged(); });
    connect(squareCheck, &QCheckBox::toggled, this, [this] { DrawBigGraph(); });
    // idClicked answers clicks but not setChecked, so changing the kind from code neither redraws
    // nor updates the check boxes by itself.
    connect(radioButtons_, &QButtonGroup::idClicked, this, [this] { onGraphKindClicked(); });
    connect(sameAxisCheck, &QCheckBox::toggled, this, [this] { DrawBigGraph(); });
    connect(spreadCheck, &QCheckBox::toggled, this, [this] { DrawBigGraph(); });
    connect(helpButton, &QPushButton::clicked, this, [this] { onHelpClicked(); });
}

graphs::BigGraphChoice GraphWindow::Choice() const {
    graphs::BigGraphChoice choice;
    choice.column = columnCombo->currentIndex() + 1;
    // checkedId is -1 when no button is checked; the lower bound turns that into kind 0.
    choice.kind = std::max(0, radioButtons_->checkedId());
    choice.square = squareCheck->isChecked();
    choice.sameAxis = sameAxisCheck->isChecked();
    return choice;
}

void GraphWindow::UpdateSameAxisVisibility() {
    const int kind = radioButtons_->checkedId();
    // Hiding a box does not untick it, so its state survives a change of kind and comes back with
    // the box.
    sameAxisCheck->setVisible(kind == graphs::BigBoxplot || kind == graphs::BigCorrelation);
    spreadCheck->setVisible(kind == graphs::BigDoeEffects);
}

// "DOE" is offered in GRR and DOE modes only, like the main window's fifth graph kind; outside
// them a chosen "DOE" falls back to the histogram.
void GraphWindow::ShowModeKinds() {
    const bool doe = Modes(in_.settings.mode).offersDoeGraph;
    QAbstractButton* button = radioButtons_->button(graphs::BigDoeEffects);
    if (button == nullptr) return;
    button->setVisible(doe);
    if (!doe && button->isChecked()) {
        // The button group is exclusive, so checking the histogram also unchecks "DOE". The check
        // boxes belonging to the kind have to be updated by hand here.
        radioButtons_->button(graphs::BigHistogram)->setChecked(true);
        UpdateSameAxisVisibility();
    }
}

void GraphWindow::Select(int column, int kind) {
    // Changing the combo box emits currentIndexChanged, which would draw the new column with the
    // old kind. DrawBigGraph returns at once while this flag is set, and the caller draws after
    // both are chosen.
    selecting_ = true;
    // Columns out of range move to the nearest end: 0 selects column 1 and 300 selects column 250.
    columnCombo->setCurrentIndex(std::clamp(column, 1, kInputColumns) - 1);
    if (auto* b = radioButtons_->button(std::clamp(kind, 0, graphs::BigGraphKindCount - 1)))
        b->setChecked(true);
    UpdateSameAxisVisibility();
    selecting_ = false;
}

// Leaves the image widget alone, so CopyGraph can use it without showing the window. Only panel
// width beyond the fixed strip is taken off the client width: a panel of 120 pixels takes off 24,
// one of 96 nothing.
void GraphWindow::Render(const graphs::BigGraphChoice& choice, int clientWidth, int clientHeight) {
    // The picture leaves the room the panel needs beyond the fixed strip.
    const graphs::PictureSize size = graphs::BigGraphPictureSize(
        clientWidth - (PanelWidth() - kPanelWidth), clientHeight, choice);
    graphs::DoeGraphOptions doe;
    doe.spread = spreadCheck->isChecked();
    if (doeAliased_ != nullptr && choice.kind == graphs::BigDoeEffects) doe.aliased = *doeAliased_;
    // Choice, size and DOE options are captured by value, so "Copy" and "Save picture..." keep the
    // selection that was drawn even if the controls have changed.
    drawing_ = {size.width, size.height, [this, choice, size, doe](graphs::Canvas& canvas) {
                    graphs::DrawBigGraph(in_, choice, size.width, size.height, canvas, doe);
                }};
    picture_ = RenderBitmap(drawing_, devicePixelRatioF());
    drawnChoice_ = choice;
    drawnSpread_ = doe.spread;
    if (const auto summary = graphs::BigGraphSummary(in_, choice.column))
        summaryMemo->setPlainText(QString::fromStdString(*summary).replace("\r\n", "\n"));
}

void GraphWindow::DrawBigGraph() {
    if (selecting_) return;
    // Has to run before Choice is read, since it may replace a chosen "DOE" by the histogram.
    ShowModeKinds();
    Render(Choice(), width(), height());
    // PlacePanel reads the right edge of this geometry, so it can only follow afterwards.
    graphImage->setGeometry(4, 6, drawing_.width, drawing_.height);
    graphImage->SetImage(picture_);
    PlacePanel();
}

// The controls and the summary take the room right of the picture: at least the fixed strip,
// more when a square picture leaves the window wider, so the summary lines do not wrap.
int GraphWindow::PanelWidth() const {
    // Size hints are taken from the check boxes even while they are hidden, so showing or hiding
    // one with the kind does not change their share of the width.
    int widest = graphKindRadio->sizeHint().width();
    for (const QWidget* w :
         {static_cast<const QWidget*>(squareCheck), static_cast<const QWidget*>(sameAxisCheck),
          static_cast<const QWidget*>(spreadCheck)})
        widest = std::max(widest, w->sizeHint().width());
    // 4 pixels from the window's edge.
    return std::max(kPanelWidth, widest + 4);
}

void GraphWindow::PlacePanel() {
    // The panel is found by the object name given in the constructor; the two strings have to stay
    // equal, or the controls are never placed.
    auto* panel = findChild<QWidget*>("controlPanel");
    if (panel == nullptr) return;
    // In a window 700 wide with a 96 pixel panel, the left edge is at most 605. A picture ending
    // at 500 puts the panel at 508 with a width of 191; one ending at 598 would give 606, so 605
    // is used.
    const int left = std::min(width() - PanelWidth() + 1, graphImage->geometry().right() + 8);
    panel->setGeometry(left, 4, width() - left - 1, height() - 8);
}

void GraphWindow::ShowGraph(int column, int kind) {
    Select(column, kind);
    show();
    raise();
    DrawBigGraph();
}

void GraphWindow::ShowGraphs() {
    show();
    raise();
    DrawBigGraph();
}

void GraphWindow::ShowDistributionFitting() {
    // Keeps the column already chosen and changes only the kind.
    ShowGraph(Choice().column, graphs::BigDistFit);
}

void GraphWindow::CopyGraph(int column, int kind) {
    // The selection stays in the controls after the copy, so ShowGraphs would next start from this
    // column and kind.
    Select(column, kind);
    Render(Choice(), width(), height());
    graphImage->SetImage(picture_);
    CopyPicture();
}

void GraphWindow::CopyPicture() {
    // The qualification is needed because the member of the same name hides the free function
    // inside the class.
    statrix::CopyPicture(drawing_, devicePixelRatioF(), platform_);
}

void GraphWindow::CopyCurrentValue() {
    platform_.clipboard.SetText(currentValue_);
}

void GraphWindow::SavePictureAs() {
    SavePicture(drawing_, platform_);
}

void GraphWindow::ReadOut(int x, int y) {
    const auto text = graphs::BigGraphReadout(in_, drawnChoice_, drawing_.width, drawing_.height, x,
                                              y, drawnSpread_);
    // Where there is no value to read, the last text stays, so the tooltip and "Copy current
    // value" keep the most recent reading.
    if (!text) return;
    currentValue_ = *text;
    graphImage->setToolTip(QString::fromStdString(currentValue_));
}

void GraphWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // While the window is hidden only the panel is moved; ShowGraph and ShowGraphs draw at the
    // current size once they have shown it.
    if (isVisible())
        DrawBigGraph();
    else
        PlacePanel();
}

void GraphWindow::onColumnChanged() {
    DrawBigGraph();
}

void GraphWindow::onGraphKindClicked() {
    UpdateSameAxisVisibility();
    DrawBigGraph();
}

void GraphWindow::onHelpClicked() {
    OpenHelpPage(platform_, ProgramFolder(), HelpPage::Graphs);
}

} // namespace statrix
