// GraphWindow: the big graph window. Handlers read the controls, call the graph core and show
// the picture and summary it returns.
#include "graphs/ui/graphwindow.h"

#include "documents/helppages.h"
#include "platform/folders.h"
#include "platform/qimagecanvas.h"
#include "widgets/graphimage.h"
#include "widgets/picturefile.h"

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

const char* const kKindNames[graphs::BigGraphKindCount] = {
    "Histogram",    "Boxplot",  "Time series",   "Correlation",
    "Ind Dot plot", "Dist Fit", "Control Chart", "DOE"};

constexpr int kPanelWidth = 96; // the controls and the summary right of the picture
constexpr int kInputColumns = 250;

} // namespace

GraphWindow::GraphWindow(const Workspace& ws, Platform& platform, QWidget* parent)
    : QWidget(parent, Qt::Tool), ws_(ws), platform_(platform) {
    setObjectName("GraphPop");
    setWindowTitle("Graph Popup");
    setMinimumSize(400, 300);
    resize(700, 500);

    Image1 = new GraphImage(this);
    Image1->setObjectName("Image1");
    Image1->setCursor(Qt::CrossCursor);
    Image1->onMouseMove = [this](int x, int y) { ReadOut(x, y); };

    auto* panel = new QWidget(this);
    panel->setObjectName("Panel1");
    // The controls share the 100 pixels right of the picture: a small font keeps them legible.
    QFont small = panel->font();
    small.setPixelSize(11);
    panel->setFont(small);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    ComboBox1 = new QComboBox(panel);
    ComboBox1->setObjectName("ComboBox1");
    for (int c = 1; c <= kInputColumns; ++c)
        ComboBox1->addItem(QString::fromStdString(ColumnLetters(c)));
    column->addWidget(ComboBox1);

    CheckBox1 = new QCheckBox("Square", panel);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setChecked(true);
    column->addWidget(CheckBox1);

    RadioGroup1 = new QGroupBox("Graphs", panel);
    RadioGroup1->setObjectName("RadioGroup1");
    RadioGroup1->setToolTip("Type of graph");
    auto* radios = new QVBoxLayout(RadioGroup1);
    radios->setContentsMargins(0, 0, 0, 0);
    radios->setSpacing(0);
    radioButtons_ = new QButtonGroup(this);
    for (int k = 0; k < graphs::BigGraphKindCount; ++k) {
        auto* b = new QRadioButton(kKindNames[k], RadioGroup1);
        radioButtons_->addButton(b, k);
        radios->addWidget(b);
    }
    radioButtons_->button(0)->setChecked(true);
    column->addWidget(RadioGroup1);

    CheckBox4 = new QCheckBox("Same Axis", panel);
    CheckBox4->setObjectName("CheckBox4");
    CheckBox4->setVisible(false);
    column->addWidget(CheckBox4);

    Button2 = new QPushButton("Help", panel);
    Button2->setObjectName("Button2");
    column->addWidget(Button2);

    Memo1 = new QPlainTextEdit(panel);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    column->addWidget(Memo1, 1);

    popup_ = new QMenu(this);
    auto* copy = popup_->addAction("Copy", this, &GraphWindow::CopyPicture);
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(copy);
    popup_->addAction("Copy current value", this, &GraphWindow::CopyCurrentValue);
    popup_->addAction("Save picture...", this, &GraphWindow::SavePictureAs);
    Image1->SetPopupMenu(popup_);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { DrawBigGraph(); });
    connect(radioButtons_, &QButtonGroup::idClicked, this, [this] { RadioGroup1Click(); });
    connect(CheckBox4, &QCheckBox::toggled, this, [this] { DrawBigGraph(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

graphs::BigGraphChoice GraphWindow::Choice() const {
    graphs::BigGraphChoice choice;
    choice.column = ComboBox1->currentIndex() + 1;
    choice.kind = std::max(0, radioButtons_->checkedId());
    choice.square = CheckBox1->isChecked();
    choice.sameAxis = CheckBox4->isChecked();
    return choice;
}

void GraphWindow::UpdateSameAxisVisibility() {
    const int kind = radioButtons_->checkedId();
    CheckBox4->setVisible(kind == graphs::BigBoxplot || kind == graphs::BigCorrelation);
}

// "DOE" is offered in GRR and DOE modes only, like the main window's fifth graph kind; outside
// them a chosen "DOE" falls back to the histogram.
void GraphWindow::ShowModeKinds() {
    const bool doe = ws_.settings.mode == ModeGrr || ws_.settings.mode == ModeDoe;
    QAbstractButton* button = radioButtons_->button(graphs::BigDoeEffects);
    if (button == nullptr) return;
    button->setVisible(doe);
    if (!doe && button->isChecked()) {
        radioButtons_->button(graphs::BigHistogram)->setChecked(true);
        UpdateSameAxisVisibility();
    }
}

void GraphWindow::Select(int column, int kind) {
    selecting_ = true;
    ComboBox1->setCurrentIndex(std::clamp(column, 1, kInputColumns) - 1);
    if (auto* b = radioButtons_->button(std::clamp(kind, 0, graphs::BigGraphKindCount - 1)))
        b->setChecked(true);
    UpdateSameAxisVisibility();
    selecting_ = false;
}

void GraphWindow::Render(const graphs::BigGraphChoice& choice, int clientWidth, int clientHeight) {
    const graphs::PictureSize size = graphs::BigGraphPictureSize(clientWidth, clientHeight, choice);
    QImageCanvas canvas(size.width, size.height);
    graphs::DrawBigGraph(ws_, choice, size.width, size.height, canvas);
    picture_ = canvas.Finish();
    drawnChoice_ = choice;
    if (const auto summary = graphs::BigGraphSummary(ws_, choice.column))
        Memo1->setPlainText(QString::fromStdString(*summary).replace("\r\n", "\n"));
}

void GraphWindow::DrawBigGraph() {
    if (selecting_) return;
    ShowModeKinds();
    Render(Choice(), width(), height());
    Image1->setGeometry(4, 6, picture_.width(), picture_.height());
    Image1->SetImage(picture_);
    PlacePanel();
}

// The controls and the summary take the room right of the picture: at least the fixed strip,
// more when a square picture leaves the window wider, so the summary lines do not wrap.
void GraphWindow::PlacePanel() {
    auto* panel = findChild<QWidget*>("Panel1");
    if (panel == nullptr) return;
    const int left = std::min(width() - kPanelWidth + 1, Image1->geometry().right() + 8);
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
    ShowGraph(Choice().column, graphs::BigDistFit);
}

void GraphWindow::CopyGraph(int column, int kind) {
    Select(column, kind);
    Render(Choice(), width(), height());
    Image1->SetImage(picture_);
    platform_.clipboard.SetImage(picture_);
}

void GraphWindow::CopyPicture() {
    if (!picture_.isNull()) platform_.clipboard.SetImage(picture_);
}

void GraphWindow::CopyCurrentValue() {
    platform_.clipboard.SetText(currentValue_);
}

void GraphWindow::SavePictureAs() {
    if (!picture_.isNull()) SavePicture(picture_, platform_);
}

void GraphWindow::ReadOut(int x, int y) {
    const auto text =
        graphs::BigGraphReadout(ws_, drawnChoice_, picture_.width(), picture_.height(), x, y);
    if (!text) return;
    currentValue_ = *text;
    Image1->setToolTip(QString::fromStdString(currentValue_));
}

void GraphWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (isVisible())
        DrawBigGraph();
    else
        PlacePanel();
}

void GraphWindow::ComboBox1Change() {
    DrawBigGraph();
}

void GraphWindow::RadioGroup1Click() {
    UpdateSameAxisVisibility();
    DrawBigGraph();
}

void GraphWindow::Button2Click() {
    OpenHelpPage(platform_, ProgramFolder(), HelpPage::Graphs);
}

} // namespace statrix
