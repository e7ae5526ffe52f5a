// ControlChartWindow: reads the controls into the chart's typed layout and options, has the core
// read the input table and compute the chart, and shows the picture, the results table and the
// message the core returns.
#include "spc/ui/controlchartwindow.h"

#include "numeric/numbertext.h"
#include "presentation/chartgrid.h"
#include "widgets/graphimage.h"
#include "widgets/picturefile.h"
#include "widgets/toolgridview.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace statrix {

namespace {

using spc::ChartKind;

// The order here is the order of the kind list, which the constructor's helper fills from this
// array. EnableControls and ReadChoices turn the list's index back into a kind through the same
// array, so index 3 is P; fill and lookup must keep using one array.
constexpr ChartKind kKinds[] = {ChartKind::IMR, ChartKind::XbarR, ChartKind::XbarS,
                                ChartKind::P,   ChartKind::NP,    ChartKind::C,
                                ChartKind::U,   ChartKind::EWMA,  ChartKind::CUSUM};

// How the values form subgroups: the items of the layout list.
enum Layout { SingleValues, SubgroupSize, SubgroupColumn, RowColumns };

// The sigma list: its items and the methods they choose.
struct SigmaItem {
    const char* caption;
    spc::SigmaMethod method;
};
// Automatic has to stay first: EnableControls starts its loop at item 1, so it never disables item
// 0, and falls back to item 0 when the chosen method no longer fits the layout.
constexpr SigmaItem kSigmaItems[] = {{"Automatic", spc::SigmaMethod::Automatic},
                                     {"MR-bar/d2", spc::SigmaMethod::MovingRange},
                                     {"R-bar/d2", spc::SigmaMethod::RBar},
                                     {"S-bar/c4", spc::SigmaMethod::SBar},
                                     {"Pooled SD/c4", spc::SigmaMethod::Pooled}};

// The tests' captions beside their K, and what each flags in full as its tooltip.
const char* const kTestCaptions[spc::kTestCount] = {
    "1  beyond K \u03c3",    "2  K on one side",      "3  K trending",       "4  K alternating",
    "5  K of K+1 > 2\u03c3", "6  K of K+1 > 1\u03c3", "7  K within 1\u03c3", "8  K beyond 1\u03c3"};
// Indexed like kTestCaptions by the test's number less one, so both arrays must keep the same
// order.
const char* const kTestTips[spc::kTestCount] = {
    "One point more than K sigma from the centre line",
    "K points in a row on one side of the centre line",
    "K points in a row all increasing or all decreasing",
    "K points in a row alternating up and down",
    "K out of K + 1 points more than 2 sigma from the centre line, on one side",
    "K out of K + 1 points more than 1 sigma from the centre line, on one side",
    "K points in a row within 1 sigma of the centre line, either side",
    "K points in a row more than 1 sigma from the centre line, either side"};

constexpr int kInputColumns = 250;

// A list of the column letters "A" to "IP", after `first` when given ("none", "Constant").
QComboBox* ColumnCombo(QWidget* parent, const QString& name, const QString& first = {}) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    if (!first.isEmpty()) list->addItem(first);
    // Columns count from 1. Without `first`, index 0 is column 1 and readers must add 1 to the
    // index; with `first`, that item takes index 0 and the index equals the column number, 0
    // meaning no column. ReadChoices relies on both forms.
    for (int c = 1; c <= kInputColumns; ++c)
        list->addItem(QString::fromStdString(ColumnLetters(c)));
    list->setMaxVisibleItems(20);
    return list;
}

QLineEdit* NumberEdit(QWidget* parent, const QString& name, const QString& text) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setMaximumWidth(80);
    return edit;
}

// Enables or disables one item of a list.
void EnableItem(QComboBox* list, int item, bool enabled) {
    // A list built without a model of its own holds a QStandardItemModel, whose items can be
    // disabled one by one. Disabling an item does not deselect it, so a caller must also move the
    // selection when the current item drops out.
    if (auto* model = qobject_cast<QStandardItemModel*>(list->model()))
        if (QStandardItem* entry = model->item(item)) entry->setEnabled(enabled);
}

} // namespace

// Builds every control first and connects their change signals last, so that setting the starting
// values computes nothing. The constructor does not compute a chart either; the first one comes
// with Open.
ControlChartWindow::ControlChartWindow(const Workspace& ws, Platform& platform,
                                       std::function<void()> commitEdit, QWidget* parent)
    : SecondaryWindow(platform, QStringLiteral("Control Charts"), parent), ws_(ws),
      platform_(platform), commitEdit_(std::move(commitEdit)) {
    setObjectName(QStringLiteral("controlChartWindow"));
    // Set before the controls are built and measured: their fixed width below is taken from a size
    // hint, which a later change of font would make wrong.
    QFont small = font();
    small.setPixelSize(12);
    setFont(small);

    auto* controls = new QScrollArea(this);
    controls->setObjectName(QStringLiteral("chartControls"));
    controls->setWidget(CreateControls());
    controls->setWidgetResizable(true);
    controls->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    controls->setFrameShape(QFrame::NoFrame);
    // Sideways scrolling is off, so the area must be wider than the panel or its right edge would
    // be cut. A vertical scroll bar takes its room from this same width.
    controls->setFixedWidth(controls->widget()->sizeHint().width() + 18);

    image_ = new GraphImage(this);
    image_->setObjectName(QStringLiteral("chartImage"));
    image_->setCursor(Qt::CrossCursor);
    image_->setMinimumSize(320, 240);
    image_->onMouseMove = [this](int x, int y) { ReadOut(x, y); };
    // Resizes of the image arrive at eventFilter, which draws the chart again at the new size.
    image_->installEventFilter(this);
    popup_ = new QMenu(this);
    QAction* copy =
        popup_->addAction(QStringLiteral("Copy"), this, &ControlChartWindow::CopyPicture);
    // With a widget shortcut, Ctrl+C copies the picture only while the image has the focus, so
    // number boxes and the results table keep their own Ctrl+C. For that the action must belong to
    // the image too, not just to the popup menu.
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    copy->setShortcutContext(Qt::WidgetShortcut);
    image_->addAction(copy);
    popup_->addAction(QStringLiteral("Copy current value"), this,
                      &ControlChartWindow::CopyCurrentValue);
    popup_->addAction(QStringLiteral("Save picture..."), this, &ControlChartWindow::SavePictureAs);
    image_->SetPopupMenu(popup_);

    messageLabel_ = new QLabel(this);
    messageLabel_->setObjectName(QStringLiteral("messageLabel"));
    messageLabel_->setWordWrap(true);
    messageLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    grid_ = new ToolGridView(platform_, this);
    grid_->setObjectName(QStringLiteral("resultsGrid"));

    auto* centre = new QWidget(this);
    auto* centreLayout = new QVBoxLayout(centre);
    centreLayout->setContentsMargins(0, 0, 0, 0);
    centreLayout->addWidget(image_, 1);
    centreLayout->addWidget(messageLabel_);
    QWidget* tests = CreateTests();
    split_ = new QSplitter(Qt::Horizontal, this);
    QSplitter* split = split_;
    split->addWidget(centre);
    split->addWidget(grid_);
    // Extra width goes to the chart when the window grows; the table keeps its own. Neither side
    // can be dragged shut, and FitGrid may widen the table later.
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 0);
    split->setChildrenCollapsible(false);
    split->setSizes({760, 320});

    auto* right = new QVBoxLayout;
    right->addWidget(split, 1);
    right->addWidget(tests);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(controls);
    layout->addLayout(right, 1);
    // Every choice computes the chart again; a typed number when its box is left.
    const auto changed = [this] { Changed(); };
    // These signals also fire when the code itself sets a control, not just on a user's choice.
    // Code that does so after this point has to raise settingUp_, which makes Changed return at
    // once.
    for (QComboBox* list : {kindCombo_, columnCombo_, layoutCombo_, subgroupColumnCombo_,
                            lastColumnCombo_, sizesCombo_, stageCombo_, sigmaCombo_})
        connect(list, &QComboBox::currentIndexChanged, this, changed);
    for (QSpinBox* spin : {subgroupSizeSpin_, mrLengthSpin_})
        connect(spin, &QSpinBox::valueChanged, this, changed);
    for (QCheckBox* check : {knownMeanCheck_, knownSigmaCheck_, zonesCheck_})
        connect(check, &QCheckBox::toggled, this, changed);
    for (QLineEdit* edit : {sizeEdit_, knownMeanEdit_, knownSigmaEdit_, lambdaEdit_, ewmaLEdit_,
                            cusumKEdit_, cusumHEdit_})
        connect(edit, &QLineEdit::editingFinished, this, changed);
    for (QSpinBox* spin : testKs_) connect(spin, &QSpinBox::valueChanged, this, changed);
    for (QCheckBox* check : testChecks_) connect(check, &QCheckBox::toggled, this, changed);
    resize(1280, 760);
    EnableControls();
}

// Returns the panel for the scroll area, which takes it over in setWidget. The widgets are
// children of the panel or of its boxes and go with it.
QWidget* ControlChartWindow::CreateControls() {
    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    // Adds a titled box to the column at once, so the order of the calls is the order of the boxes
    // on the screen.
    const auto form = [panel, column](const QString& title) {
        auto* box = new QGroupBox(title, panel);
        auto* rows = new QFormLayout(box);
        rows->setContentsMargins(6, 4, 6, 4);
        rows->setVerticalSpacing(3);
        column->addWidget(box);
        return std::pair{box, rows};
    };

    auto [chartBox, chart] = form(QStringLiteral("Chart"));
    kindCombo_ = new QComboBox(panel);
    kindCombo_->setObjectName(QStringLiteral("kindCombo"));
    for (ChartKind kind : kKinds) kindCombo_->addItem(QString::fromUtf8(spc::KindTitle(kind)));
    chart->addRow(QStringLiteral("Kind"), kindCombo_);
    zonesCheck_ = new QCheckBox(QStringLiteral("Zone lines (1 and 2 sigma)"), panel);
    zonesCheck_->setObjectName(QStringLiteral("zonesCheck"));
    chart->addRow(zonesCheck_);

    auto [dataBox, data] = form(QStringLiteral("Data"));
    columnCombo_ = ColumnCombo(panel, QStringLiteral("columnCombo"));
    data->addRow(QStringLiteral("Column"), columnCombo_);
    layoutCombo_ = new QComboBox(panel);
    layoutCombo_->setObjectName(QStringLiteral("layoutCombo"));
    layoutCombo_->addItems({QStringLiteral("Single values"), QStringLiteral("Subgroups of a size"),
                            QStringLiteral("Subgroup ID column"),
                            QStringLiteral("One subgroup per row")});
    data->addRow(QStringLiteral("Subgroups"), layoutCombo_);
    subgroupSizeSpin_ = new QSpinBox(panel);
    subgroupSizeSpin_->setObjectName(QStringLiteral("subgroupSizeSpin"));
    subgroupSizeSpin_->setRange(2, 1000);
    subgroupSizeSpin_->setValue(5);
    data->addRow(QStringLiteral("Size"), subgroupSizeSpin_);
    subgroupColumnCombo_ = ColumnCombo(panel, QStringLiteral("subgroupColumnCombo"));
    // Index 1 is column B, so that the ID column does not start out the same as the data column,
    // A.
    subgroupColumnCombo_->setCurrentIndex(1);
    data->addRow(QStringLiteral("ID column"), subgroupColumnCombo_);
    lastColumnCombo_ = ColumnCombo(panel, QStringLiteral("lastColumnCombo"));
    // Index 4 is column E: with the data column at A, one row gives a subgroup of five values, A
    // to E.
    lastColumnCombo_->setCurrentIndex(4);
    data->addRow(QStringLiteral("Through column"), lastColumnCombo_);
    sizesCombo_ = ColumnCombo(panel, QStringLiteral("sizesCombo"), QStringLiteral("Constant"));
    sizesCombo_->setToolTip(QStringLiteral("P and NP: the sample sizes; C and U: the units"));
    data->addRow(QStringLiteral("Sizes"), sizesCombo_);
    // Starts out empty, which ReadChoices treats as "not given" and not as an error.
    sizeEdit_ = NumberEdit(panel, QStringLiteral("sizeEdit"), QString());
    sizeEdit_->setToolTip(QStringLiteral("The sample size or units of every row"));
    data->addRow(QStringLiteral("Constant size"), sizeEdit_);
    stageCombo_ = ColumnCombo(panel, QStringLiteral("stageCombo"), QStringLiteral("none"));
    stageCombo_->setToolTip(QStringLiteral("Each stage has its own limits; an empty cell continues "
                                           "the stage above"));
    data->addRow(QStringLiteral("Stage column"), stageCombo_);

    auto [sigmaBox, sigma] = form(QStringLiteral("Sigma within"));
    sigmaCombo_ = new QComboBox(panel);
    sigmaCombo_->setObjectName(QStringLiteral("sigmaCombo"));
    for (const SigmaItem& item : kSigmaItems) sigmaCombo_->addItem(item.caption);
    sigma->addRow(QStringLiteral("Method"), sigmaCombo_);
    mrLengthSpin_ = new QSpinBox(panel);
    mrLengthSpin_->setObjectName(QStringLiteral("mrLengthSpin"));
    mrLengthSpin_->setRange(2, 100);
    mrLengthSpin_->setValue(2);
    sigma->addRow(QStringLiteral("MR length"), mrLengthSpin_);

    auto [fixedBox, fixed] = form(QStringLiteral("Fixed limits"));
    knownMeanCheck_ = new QCheckBox(QStringLiteral("Mean"), panel);
    knownMeanCheck_->setObjectName(QStringLiteral("knownMeanCheck"));
    knownMeanEdit_ = NumberEdit(panel, QStringLiteral("knownMeanEdit"), QString());
    fixed->addRow(knownMeanCheck_, knownMeanEdit_);
    knownSigmaCheck_ = new QCheckBox(QStringLiteral("Sigma"), panel);
    knownSigmaCheck_->setObjectName(QStringLiteral("knownSigmaCheck"));
    knownSigmaEdit_ = NumberEdit(panel, QStringLiteral("knownSigmaEdit"), QString());
    fixed->addRow(knownSigmaCheck_, knownSigmaEdit_);

    // EWMA and CUSUM: two figures each on one line.
    auto* timeBox = new QGroupBox(QStringLiteral("EWMA and CUSUM"), panel);
    auto* time = new QGridLayout(timeBox);
    time->setContentsMargins(6, 4, 6, 4);
    time->setVerticalSpacing(3);
    lambdaEdit_ = NumberEdit(timeBox, QStringLiteral("lambdaEdit"), QStringLiteral("0.2"));
    lambdaEdit_->setToolTip(QStringLiteral("EWMA: the weight of the newest value, above 0 and up "
                                           "to 1"));
    ewmaLEdit_ = NumberEdit(timeBox, QStringLiteral("ewmaLEdit"), QStringLiteral("3"));
    ewmaLEdit_->setToolTip(QStringLiteral("EWMA: the limits at L sigma of the statistic"));
    cusumKEdit_ = NumberEdit(timeBox, QStringLiteral("cusumKEdit"), QStringLiteral("0.5"));
    cusumKEdit_->setToolTip(QStringLiteral("CUSUM: the reference value, in sigmas"));
    cusumHEdit_ = NumberEdit(timeBox, QStringLiteral("cusumHEdit"), QStringLiteral("4"));
    cusumHEdit_->setToolTip(QStringLiteral("CUSUM: the decision interval, in sigmas"));
    const std::pair<const char*, QLineEdit*> figures[] = {{"EWMA \u03bb", lambdaEdit_},
                                                          {"L", ewmaLEdit_},
                                                          {"CUSUM k", cusumKEdit_},
                                                          {"h", cusumHEdit_}};
    // Two label and box pairs to a row: i = 0 and 1 fill row 0, and i = 3 lands in row 1 with its
    // label in column 2 and its box in column 3.
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(QString::fromUtf8(figures[i].first), timeBox);
        label->setBuddy(figures[i].second);
        time->addWidget(label, i / 2, (i % 2) * 2);
        time->addWidget(figures[i].second, i / 2, (i % 2) * 2 + 1);
    }
    column->addWidget(timeBox);
    // Takes up the spare height, so the boxes stay together at the top.
    column->addStretch(1);
    return panel;
}

QWidget* ControlChartWindow::CreateTests() {
    // The eight tests in two rows of four, each with its K, and the presets beside them.
    auto* testsBox = new QGroupBox(QStringLiteral("Tests for special causes (K)"), this);
    auto* tests = new QGridLayout(testsBox);
    tests->setContentsMargins(6, 4, 6, 4);
    tests->setVerticalSpacing(2);
    // Indexes run from 0 while the tests are numbered from 1, hence t + 1 in the names and in the
    // calls for the range of K. For t = 5, test 6, the check box goes to row 1, column 2 and its K
    // to column 3.
    for (int t = 0; t < spc::kTestCount; ++t) {
        testChecks_[t] = new QCheckBox(QString::fromUtf8(kTestCaptions[t]), testsBox);
        testChecks_[t]->setToolTip(kTestTips[t]);
        testChecks_[t]->setObjectName(QStringLiteral("testCheck%1").arg(t + 1));
        testKs_[t] = new QSpinBox(testsBox);
        testKs_[t]->setObjectName(QStringLiteral("testK%1").arg(t + 1));
        // The range must be set before SetTests below: a spin box clamps a value to the range it
        // has at that moment.
        testKs_[t]->setRange(spc::MinimumK(t + 1), spc::MaximumK(t + 1));
        tests->addWidget(testChecks_[t], t / 4, (t % 4) * 2);
        tests->addWidget(testKs_[t], t / 4, (t % 4) * 2 + 1);
        tests->setColumnMinimumWidth((t % 4) * 2 + 1, 44);
        testKs_[t]->setToolTip(kTestTips[t]);
    }
    auto* western = new QPushButton(QStringLiteral("Western Electric"), testsBox);
    western->setObjectName(QStringLiteral("westernElectricButton"));
    western->setToolTip(QStringLiteral("Tests 1, 5 and 6 and 8 points in a row on one side"));
    auto* all = new QPushButton(QStringLiteral("All"), testsBox);
    all->setObjectName(QStringLiteral("allTestsButton"));
    auto* none = new QPushButton(QStringLiteral("None"), testsBox);
    none->setObjectName(QStringLiteral("noTestsButton"));
    // The tests fill columns 0 to 7. Column 8 is empty and stretches, which pushes the preset
    // buttons in columns 9 and 10 to the right edge.
    tests->setColumnStretch(8, 1);
    tests->addWidget(western, 0, 9, 1, 2);
    tests->addWidget(all, 1, 9);
    tests->addWidget(none, 1, 10);
    SetTests(spc::SpecialCauseTests::WesternElectric());

    // SetTests keeps the change signals from computing, so the preset itself updates the controls
    // and computes, once for the whole set. The buttons' handlers hold copies of this lambda, as
    // it is a local one.
    const auto preset = [this](const spc::SpecialCauseTests& tests) {
        SetTests(tests);
        EnableControls();
        Compute();
    };
    // "Western Electric" and "All" are presets with their own K (All: Nelson's, so test 2 asks
    // for 9 in a row, not the preset's 8); "None" clears the tests and keeps each K.
    connect(western, &QPushButton::clicked, this,
            [preset] { preset(spc::SpecialCauseTests::WesternElectric()); });
    connect(all, &QPushButton::clicked, this, [preset] { preset(spc::SpecialCauseTests::All()); });
    connect(none, &QPushButton::clicked, this, [this, preset] {
        // Read from the controls to keep each K as it stands. A message about a bad number box
        // does not matter here, because Compute reads the choices again and shows it.
        spc::SpecialCauseTests tests = ReadChoices().options.tests;
        tests.enabled.fill(false);
        preset(tests);
    });
    return testsBox;
}

// EnableControls has to come first: it can move the layout and the sigma method to a permitted
// item, and ReadChoices looks at both the selection and the enabled state of several controls.
void ControlChartWindow::Changed() {
    if (settingUp_) return;
    EnableControls();
    Compute();
}

// Without settingUp_, each check box and K that changes would compute the chart, up to sixteen
// times, with half of the old set still in place. The flag is plainly cleared at the end and not
// restored, so this must not be called from inside another section that has it raised.
void ControlChartWindow::SetTests(const spc::SpecialCauseTests& tests) {
    settingUp_ = true;
    for (int t = 0; t < spc::kTestCount; ++t) {
        testChecks_[t]->setChecked(tests.enabled[t]);
        testKs_[t]->setValue(tests.k[t]);
    }
    settingUp_ = false;
}

// Works from the top down: the kind decides the layouts, the layout decides the sigma methods, and
// the method decides the MR length. Each step reads the selection after the step before has
// corrected it, so the order matters. It only adjusts controls and computes nothing; callers do
// that afterwards.
void ControlChartWindow::EnableControls() {
    // An index of -1, a list with nothing selected, counts as the first kind.
    const ChartKind kind = kKinds[std::max(0, kindCombo_->currentIndex())];
    const bool attributes = spc::IsAttributes(kind);
    const bool timeWeighted = kind == ChartKind::EWMA || kind == ChartKind::CUSUM;
    const bool xbar = kind == ChartKind::XbarR || kind == ChartKind::XbarS;

    // The layouts the kind reads: single values for I-MR and the attributes charts, subgroups
    // for the Xbar charts, either for EWMA and CUSUM.
    settingUp_ = true;
    EnableItem(layoutCombo_, SingleValues, !xbar);
    for (int item : {SubgroupSize, SubgroupColumn, RowColumns})
        EnableItem(layoutCombo_, item, xbar || timeWeighted);
    // A disabled item stays selected, so the selection has to be moved by hand. Going from I-MR to
    // Xbar-R turns single values into subgroups of a size; going from EWMA with one subgroup per
    // row to P turns back to single values.
    if (xbar && layoutCombo_->currentIndex() == SingleValues)
        layoutCombo_->setCurrentIndex(SubgroupSize);
    if (!xbar && !timeWeighted) layoutCombo_->setCurrentIndex(SingleValues);
    settingUp_ = false;
    // Read after the corrections above, because the enabled states and the sigma methods below
    // depend on the final layout.
    const int layout = layoutCombo_->currentIndex();
    // Where only single values are possible the whole list is disabled, and ReadChoices takes that
    // as its sign to leave the subgroup fields alone.
    layoutCombo_->setEnabled(xbar || timeWeighted);
    subgroupSizeSpin_->setEnabled(layout == SubgroupSize);
    subgroupColumnCombo_->setEnabled(layout == SubgroupColumn);
    lastColumnCombo_->setEnabled(layout == RowColumns);

    sizesCombo_->setEnabled(attributes);
    // Item 0 is "Constant"; with a sizes column chosen, the constant is not read.
    sizeEdit_->setEnabled(attributes && sizesCombo_->currentIndex() == 0);

    // The moving range estimates sigma of single values, the other methods that of subgroups;
    // a method the layout cannot use gives way to the automatic choice.
    const bool knownSigma = !attributes && knownSigmaCheck_->isChecked();
    // A fixed sigma needs no estimate, so the choice of method has no use then, just as for the
    // attributes charts.
    sigmaCombo_->setEnabled(!attributes && !knownSigma);
    settingUp_ = true;
    for (int i = 1; i < static_cast<int>(std::size(kSigmaItems)); ++i) {
        // A method fits when both sides agree. MR-bar with single values is true == true and fits;
        // S-bar with single values is false == true and does not; R-bar with subgroups is false ==
        // false and fits.
        const bool fits =
            (kSigmaItems[i].method == spc::SigmaMethod::MovingRange) == (layout == SingleValues);
        EnableItem(sigmaCombo_, i, fits);
        if (!fits && sigmaCombo_->currentIndex() == i) sigmaCombo_->setCurrentIndex(0);
    }
    settingUp_ = false;
    // Read again after the loop, which may just have reset the selection to Automatic.
    const spc::SigmaMethod method = kSigmaItems[std::max(0, sigmaCombo_->currentIndex())].method;
    mrLengthSpin_->setEnabled(
        !attributes && !knownSigma && layout == SingleValues &&
        (method == spc::SigmaMethod::Automatic || method == spc::SigmaMethod::MovingRange));
    // The same check box and number serve all kinds and just the caption changes. A number typed
    // as a mean is still in the box after a switch to P, where it is read as p-bar.
    knownMeanCheck_->setText(kind == ChartKind::P || kind == ChartKind::NP ? QStringLiteral("p-bar")
                             : attributes ? QStringLiteral("Defects per unit")
                                          : QStringLiteral("Mean"));
    knownMeanEdit_->setEnabled(knownMeanCheck_->isChecked());
    knownSigmaCheck_->setEnabled(!attributes);
    knownSigmaEdit_->setEnabled(knownSigma);

    for (QLineEdit* edit : {lambdaEdit_, ewmaLEdit_}) edit->setEnabled(kind == ChartKind::EWMA);
    for (QLineEdit* edit : {cusumKEdit_, cusumHEdit_}) edit->setEnabled(kind == ChartKind::CUSUM);
    // EWMA and CUSUM flag a point beyond a limit (test 1) only.
    for (int t = 0; t < spc::kTestCount; ++t) {
        // For EWMA and CUSUM, test 1 can still be switched on and off, but its K cannot be
        // changed. The disabled check boxes keep their ticks and ReadChoices ignores them, so the
        // user's set is back when another kind is chosen.
        testChecks_[t]->setEnabled(!timeWeighted || t == 0);
        testKs_[t]->setEnabled(!timeWeighted);
    }
    zonesCheck_->setEnabled(!timeWeighted);
}

// Fills only the fields that the kind and layout use and leaves the rest at their defaults. Text
// in a box that does not apply can therefore not stop a chart. It changes no control, so it can be
// called at any time.
ControlChartWindow::Choices ControlChartWindow::ReadChoices() const {
    Choices c;
    const ChartKind kind = kKinds[std::max(0, kindCombo_->currentIndex())];
    c.options.kind = kind;
    spc::ChartLayout& layout = c.layout;
    layout.column = columnCombo_->currentIndex() + 1;
    // At most one of the three subgroup fields is set. Single values, or a disabled list, set none
    // of them.
    if (layoutCombo_->isEnabled()) {
        switch (layoutCombo_->currentIndex()) {
        case SubgroupSize:
            layout.subgroupSize = subgroupSizeSpin_->value();
            break;
        case SubgroupColumn:
            layout.subgroupColumn = subgroupColumnCombo_->currentIndex() + 1;
            break;
        case RowColumns:
            layout.lastColumn = lastColumnCombo_->currentIndex() + 1;
            break;
        default:
            break;
        }
    }
    layout.stageColumn = stageCombo_->currentIndex(); // item 0 is "none"

    // A number box: its value, or a message naming it.
    const auto number = [&c](const QLineEdit* edit, const char* what) -> std::optional<double> {
        const std::string text = edit->text().trimmed().toStdString();
        const ParsedNumber n = ParseNumber(text);
        if (n.valid) return n.value;
        // The first bad box wins and later ones do not replace its message. An empty box gives
        // "type the EWMA weight", and one holding abc gives: the EWMA weight "abc" is no number.
        if (c.message.empty())
            c.message = text.empty() ? std::string("type ") + what
                                     : std::string(what) + " \"" + text + "\" is no number";
        return std::nullopt;
    };
    const bool attributes = spc::IsAttributes(kind);
    if (attributes) {
        layout.sizesColumn = sizesCombo_->currentIndex(); // item 0 is "Constant"
        // An empty constant leaves the sizes to the core: none for P, NP and U, one unit for C.
        if (layout.sizesColumn == 0 && !sizeEdit_->text().trimmed().isEmpty())
            if (const auto n = number(sizeEdit_, "the constant size")) layout.size = *n;
    }
    spc::ChartOptions& o = c.options;
    // The sigma list keeps its selection while it is disabled, so for attributes charts the method
    // is set here and not read from it.
    o.sigma = attributes ? spc::SigmaMethod::Automatic
                         : kSigmaItems[std::max(0, sigmaCombo_->currentIndex())].method;
    o.movingRangeLength = mrLengthSpin_->value();
    // An unusable text leaves knownMean empty, as if no mean were fixed. The message set at the
    // same time keeps Compute from drawing a chart on that basis.
    if (knownMeanCheck_->isChecked())
        o.knownMean = number(knownMeanEdit_, attributes ? "the known centre" : "the known mean");
    if (!attributes && knownSigmaCheck_->isChecked())
        o.knownSigma = number(knownSigmaEdit_, "the known sigma");
    // For an unusable figure the option keeps its default, and the message again stops the
    // computing. The figures of the other kind are not looked at.
    if (kind == ChartKind::EWMA) {
        if (const auto v = number(lambdaEdit_, "the EWMA weight")) o.lambda = *v;
        if (const auto v = number(ewmaLEdit_, "the EWMA limits' L")) o.ewmaL = *v;
    }
    if (kind == ChartKind::CUSUM) {
        if (const auto v = number(cusumKEdit_, "the CUSUM k")) o.cusumK = *v;
        if (const auto v = number(cusumHEdit_, "the CUSUM h")) o.cusumH = *v;
    }
    // A tick on a disabled box does not count, so the zone lines stay off for EWMA and CUSUM while
    // the user's choice is kept.
    o.zones = zonesCheck_->isChecked() && zonesCheck_->isEnabled();
    for (int t = 0; t < spc::kTestCount; ++t) {
        o.tests.enabled[t] = testChecks_[t]->isChecked() && testChecks_[t]->isEnabled();
        o.tests.k[t] = testKs_[t]->value();
    }
    return c;
}

// The open cell edit is ended first, so that the chart is computed from a table that already holds
// the typed value. An empty commitEdit is allowed and skipped.
void ControlChartWindow::Open() {
    if (commitEdit_) commitEdit_();
    Present();
    Compute();
}

void ControlChartWindow::Recalculated() {
    // A hidden window does no work; it loses nothing, since Open computes afresh.
    if (isVisible()) Compute();
}

// Runs in stages: read the controls, read the table, make the input, compute. A message from one
// of the first two ends the run there and becomes the result's message, so the display code below
// has a single place to look for it.
void ControlChartWindow::Compute() {
    const Choices choices = ReadChoices();
    // Kept with the result because Draw also runs on a resize, where the controls are not read
    // again.
    zones_ = choices.options.zones;
    // Both are emptied first, so that after a refusal nothing of the chart before can be shown or
    // read out.
    input_ = {};
    result_ = {};
    if (!choices.message.empty()) {
        result_.message = choices.message;
    } else {
        spc::ChartData data = spc::ReadChartData(ws_.data, choices.layout, choices.options.kind);
        if (!data.message.empty()) {
            result_.message = data.message;
        } else {
            // The data is moved into the input and must not be used after this line. The input is
            // kept as a member since ReadOut needs its subgroups and the message line its notes.
            input_ = spc::MakeChartInput(std::move(data), choices.options);
            result_ = spc::ComputeChart(input_);
        }
    }
    tools::ToolGrid grid;
    // Without a chart the grid stays empty, and showing it clears the old table.
    if (result_.Ok()) spc::WriteChartGrid(grid, result_, ws_.settings.decimals);
    grid_->Show(grid);
    // FitGrid measures the columns, so it needs the table already shown. Draw comes last, because
    // both the table's width and the message line can change the room left for the picture.
    FitGrid();
    // When the computing refuses, the notes of the input still tell what was left out; when an
    // earlier stage refused, the input is empty and there are none.
    ShowMessageLine(result_.message, result_.Ok() ? result_.notes : input_.notes);
    Draw();
}

// The results table gets the width its columns need, up to half the room beside the controls;
// a table the user widened stays as wide.
void ControlChartWindow::FitGrid() {
    // Counts the scroll bar whether or not it is showing, so its appearing later does not cover
    // the last column.
    int needed = 2 * grid_->frameWidth() + grid_->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < grid_->columnCount(); ++c) needed += grid_->columnWidth(c);
    const QList<int> sizes = split_->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    const int width = std::min(needed, total / 2);
    // With 1000 pixels in all and a table of 320, a need of 420 gives 580 and 420, and a need of
    // 700 is held to 500. A table already 450 wide stays so when 420 would do. A total of 0,
    // before the splitter has a size, is left alone.
    if (total > 0 && sizes.value(1) < width) split_->setSizes({total - width, width});
}

void ControlChartWindow::ShowMessageLine(const std::string& message,
                                         const std::vector<std::string>& notes) {
    // Message() returns this plain text, without the markup, the colour or the notes that go to
    // the label.
    message_ = message;
    // Escaped because the message can quote what the user typed: a box holding <b> must show as
    // those characters and not act as a tag.
    QString text = QString::fromStdString(message).toHtmlEscaped();
    if (!text.isEmpty()) text = QStringLiteral("<span style='color:#c00000'>%1</span>").arg(text);
    for (const std::string& note : notes) {
        if (!text.isEmpty()) text += QStringLiteral("<br>");
        text += QStringLiteral("Note: ") + QString::fromStdString(note).toHtmlEscaped();
    }
    messageLabel_->setText(text);
    // An empty line is hidden and gives its height to the picture.
    messageLabel_->setVisible(!text.isEmpty());
}

void ControlChartWindow::Draw() {
    const int width = std::max(image_->width(), 200), height = std::max(image_->height(), 150);
    // The point positions, the value and the tooltip belong to the picture being replaced, so they
    // go before the new one is drawn.
    drawn_ = {};
    currentValue_.clear();
    image_->setToolTip(QString());
    if (!result_.Ok()) {
        drawing_ = {};
        // The image is made in device pixels and then given the ratio: 640 by 480 at a ratio of
        // 1.5 is an image of 960 by 720 that still fills 640 by 480 on the screen.
        picture_ = QImage(QSize(width, height) * devicePixelRatioF(), QImage::Format_RGB32);
        picture_.setDevicePixelRatio(devicePixelRatioF());
        picture_.fill(Qt::white);
        image_->SetImage(picture_);
        return;
    }
    spc::ChartDrawing look;
    look.width = width;
    look.height = height;
    look.zones = zones_;
    look.decimals = ws_.settings.decimals;
    // The drawing outlives this call, since CopyPicture and SavePictureAs use it later, so it
    // holds its own copy of `look`. The result it reads through `this` when it paints, and each
    // painting also sets drawn_, which ReadOut needs to find the points.
    drawing_ = {width, height, [this, look](graphs::Canvas& canvas) {
                    drawn_ = spc::DrawControlChart(result_, look, canvas);
                }};
    picture_ = RenderBitmap(drawing_, devicePixelRatioF());
    image_->SetImage(picture_);
}

// Away from a point the last value and its tooltip stay, so "Copy current value" still has it once
// the pointer has moved on to the menu. The next Draw clears it.
void ControlChartWindow::ReadOut(int x, int y) {
    if (!result_.Ok()) return;
    const std::optional<spc::ChartHit> hit = spc::HitChartPoint(drawn_, x, y);
    if (!hit) return;
    currentValue_ = spc::ChartReadout(result_, input_.subgroups, *hit, ws_.settings.decimals);
    image_->setToolTip(QString::fromStdString(currentValue_));
}

void ControlChartWindow::CopyPicture() {
    // The qualifier is needed: inside the class the plain name finds this member, which takes no
    // arguments, and hides the free function.
    statrix::CopyPicture(drawing_, devicePixelRatioF(), platform_);
}

void ControlChartWindow::CopyCurrentValue() {
    // With no point read since the last Draw, the clipboard keeps what it holds.
    if (!currentValue_.empty()) platform_.clipboard.SetText(currentValue_);
}

void ControlChartWindow::SavePictureAs() {
    SavePicture(drawing_, platform_);
}

bool ControlChartWindow::eventFilter(QObject* watched, QEvent* event) {
    // A resize draws the last result again without computing. While the window is hidden nothing
    // is drawn; Open does that through Compute.
    if (watched == image_ && event->type() == QEvent::Resize && isVisible()) Draw();
    // Passing the event on lets the image handle its own resize as well.
    return SecondaryWindow::eventFilter(watched, event);
}

} // namespace statrix
