// MultiColumnTestsWindow: binds the list, the test choice and the two grids to the core's
// multi-column tests.
#include "tools/ui/multicolumntestswindow.h"

#include "presentation/toolgrids.h"
#include "widgets/modelgraphwindow.h"
#include "widgets/radiogroup.h"
#include "widgets/toolgridview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace statrix {

// Runs one of several tests over the ticked analysis columns and shows it in one of two grids.
// RebuildList reads the columns from the workspace into listed_, and RunTest works on that copy,
// so Calculate calls them in this order. ticks_ holds the check marks by list position and
// outlives each rebuild, while lastRegression_ carries the fit from RunTest to GraphClick.
// ShowControlsForTest must follow a change of test, since it decides which controls and which grid
// are visible.
MultiColumnTestsWindow::MultiColumnTestsWindow(ToolContext context, QWidget* parent)
    : ToolWindow(std::move(context), QStringLiteral("Anova one-way"), parent) {
    setObjectName(QStringLiteral("Anova"));
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    columnList = new QListWidget(this);
    columnList->setObjectName(QStringLiteral("columnList"));
    columnList->setMinimumWidth(170);
    left->addWidget(columnList, 1);
    // The entries stand in the order of enum Test; the index is compared with its values
    // throughout and set from them in ShowTest.
    testRadio = new RadioGroup(QStringLiteral("Test selection"),
                               {QStringLiteral("One way Anova / Kruskal-Wallis"),
                                QStringLiteral("Multi Levene (variation)"),
                                QStringLiteral("Multi Correlation"),
                                QStringLiteral("Multi Linear Regression")},
                               0, 1, this);
    testRadio->setObjectName(QStringLiteral("testRadio"));
    left->addWidget(testRadio);
    notNormalCheck = new QCheckBox(QStringLiteral("Not normal distributed"), this);
    notNormalCheck->setObjectName(QStringLiteral("notNormalCheck"));
    left->addWidget(notNormalCheck);
    auto* responseRow = new QHBoxLayout;
    responseLabel = new QLabel(QStringLiteral("Response"), this);
    responseCombo = new QComboBox(this);
    responseCombo->setObjectName(QStringLiteral("responseCombo"));
    responseRow->addWidget(responseLabel);
    responseRow->addWidget(responseCombo, 1);
    left->addLayout(responseRow);
    noConstantCheck = new QCheckBox(QStringLiteral("Without constant (through the origin)"), this);
    noConstantCheck->setObjectName(QStringLiteral("noConstantCheck"));
    left->addWidget(noConstantCheck);
    auto* buttons = new QHBoxLayout;
    calculateButton_ = new QPushButton(QStringLiteral("Calculate"), this);
    calculateButton_->setObjectName(QStringLiteral("Calculate"));
    auto* checkAll = new QPushButton(QStringLiteral("Check all"), this);
    checkAll->setObjectName(QStringLiteral("CheckAll"));
    auto* uncheckAll = new QPushButton(QStringLiteral("Un check all"), this);
    uncheckAll->setObjectName(QStringLiteral("UncheckAll"));
    buttons->addWidget(calculateButton_);
    buttons->addWidget(checkAll);
    buttons->addWidget(uncheckAll);
    left->addLayout(buttons);
    auto* lower = new QHBoxLayout;
    auto* help = new QPushButton(QStringLiteral("Help"), this);
    graphButton = new QPushButton(QStringLiteral("Graph"), this);
    graphButton->setObjectName(QStringLiteral("graphButton"));
    lower->addWidget(help);
    lower->addWidget(graphButton);
    left->addLayout(lower);
    layout->addLayout(left);

    auto* grids = new QVBoxLayout;
    anovaGrid = new ToolGridView(ctx_.platform, this);
    anovaGrid->setObjectName(QStringLiteral("anovaGrid"));
    resultGrid = new ToolGridView(ctx_.platform, this);
    resultGrid->setObjectName(QStringLiteral("resultGrid"));
    grids->addWidget(anovaGrid);
    grids->addWidget(resultGrid);
    layout->addLayout(grids, 1);
    resize(760, 420);

    connect(calculateButton_, &QPushButton::clicked, this, &MultiColumnTestsWindow::Calculate);
    connect(checkAll, &QPushButton::clicked, this, [this] { CheckAll(true); });
    connect(uncheckAll, &QPushButton::clicked, this, [this] { CheckAll(false); });
    connect(help, &QPushButton::clicked, this, &MultiColumnTestsWindow::HelpClick);
    connect(graphButton, &QPushButton::clicked, this, &MultiColumnTestsWindow::GraphClick);
    // A new test goes through Calculate because the list itself depends on the test, whereas the
    // switches connected below only rerun the test on the columns already listed.
    connect(testRadio, &RadioGroup::Clicked, this, [this](int) {
        ShowControlsForTest();
        Calculate();
    });
    connect(notNormalCheck, &QCheckBox::toggled, this, [this] {
        ShowControlsForTest();
        RunTest();
    });
    connect(responseCombo, &QComboBox::activated, this, [this] { RunTest(); });
    connect(noConstantCheck, &QCheckBox::toggled, this, [this] { RunTest(); });
    connect(columnList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // setCheckState in RebuildList and CheckAll fires itemChanged too. Without this guard each
        // item would start another Calculate, which clears the list while it is being filled.
        if (rebuilding_) return;
        // The tick must be stored before Calculate, which restores the check marks from ticks_. It
        // also clears the list and deletes item, so item must not be used afterwards.
        const int row = columnList->row(item);
        if (row >= 0 && row < static_cast<int>(ticks_.size()))
            ticks_[static_cast<std::size_t>(row)] = item->checkState() == Qt::Checked;
        Calculate();
    });
    ShowControlsForTest();
}

void MultiColumnTestsWindow::ShowTest(Test test, bool notNormal) {
    if (ctx_.commitEdit) ctx_.commitEdit();
    {
        // Without the blocker the toggled handler would run a test on the columns of the previous
        // list.
        const QSignalBlocker block(notNormalCheck);
        notNormalCheck->setChecked(notNormal);
    }
    // The test is selected before RebuildList, which asks testRadio how the columns are to be
    // listed.
    testRadio->SetItemIndex(test);
    ShowControlsForTest();
    RebuildList();
    ClearResults();
    Present();
}

// The plain ANOVA has a grid of its own and everything else uses resultGrid. RunTest picks its
// target by the same condition, so a change here has to be made there too, or the result lands in
// the hidden grid.
void MultiColumnTestsWindow::ShowControlsForTest() {
    const int test = testRadio->ItemIndex();
    notNormalCheck->setVisible(test == OneWayAnova);
    responseLabel->setVisible(test == MultiRegression);
    responseCombo->setVisible(test == MultiRegression);
    noConstantCheck->setVisible(test == MultiRegression);
    graphButton->setVisible(test == MultiCorrelation || test == MultiRegression);
    const bool anova = test == OneWayAnova && !notNormalCheck->isChecked();
    anovaGrid->setVisible(anova);
    resultGrid->setVisible(!anova);
    switch (test) {
    case OneWayAnova:
        setWindowTitle(notNormalCheck->isChecked() ? QStringLiteral("Kruskal-Wallis Test")
                                                   : QStringLiteral("One way Anova"));
        break;
    case MultiLevene:
        setWindowTitle(QStringLiteral("Levene Test"));
        break;
    case MultiCorrelation:
        setWindowTitle(QStringLiteral("Multi Correlation"));
        break;
    default:
        setWindowTitle(QStringLiteral("Multi Linear Regression"));
        break;
    }
}

// Fills the check list and the response choice from the same listed_, so that a position means the
// same column in both.
void MultiColumnTestsWindow::RebuildList() {
    rebuilding_ = true;
    const bool spread = testRadio->ItemIndex() == MultiLevene;
    listed_ = tools::ListAnalysisColumns(ctx_.ws, spread);
    // ticks_ grows but never shrinks, and new positions start ticked. With ticks on, off, on and
    // five columns listed it becomes on, off, on, on, on; if only two columns remain later, the
    // other three states wait for their positions to return.
    if (ticks_.size() < listed_.size()) ticks_.resize(listed_.size(), true);
    columnList->clear();
    for (std::size_t i = 0; i < listed_.size(); ++i) {
        auto* item = new QListWidgetItem(QString::fromStdString(listed_[i].entry), columnList);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(ticks_[i] ? Qt::Checked : Qt::Unchecked);
    }
    // The response list: an empty first item, then the names; the choice is kept by position.
    const int response = responseCombo->currentIndex();
    // clear() drops the current index, which is why it was read beforehand. A position beyond the
    // new list falls back to 0, the empty entry. The signal activated answers to the user alone,
    // so this refill starts no test.
    responseCombo->clear();
    responseCombo->addItem(QString());
    for (const tools::ListedColumn& c : listed_)
        responseCombo->addItem(QString::fromStdString(c.data.name));
    responseCombo->setCurrentIndex(response >= 0 && response < responseCombo->count() ? response
                                                                                      : 0);
    rebuilding_ = false;
}

// Gives ascending positions in listed_: ticks on, off, on, on yield 0, 2, 3. ticks_ may be longer
// than listed_ but not shorter after RebuildList, so the loop is bounded by listed_.
std::vector<int> MultiColumnTestsWindow::TickedPositions() const {
    std::vector<int> ticked;
    for (std::size_t i = 0; i < listed_.size(); ++i)
        if (ticks_[i]) ticked.push_back(static_cast<int>(i));
    return ticked;
}

void MultiColumnTestsWindow::ClearResults() {
    anovaGrid->Show(tools::ToolGrid{});
    resultGrid->Show(tools::ToolGrid{});
    tools::ToolGrid empty;
    // The ANOVA grid shows a default result, while the other grid is left blank.
    tools::WriteAnovaGrid(empty, tools::OneWayAnovaResult{}, ctx_.ws.settings.decimals);
    anovaGrid->Show(empty);
    // Dropping the fit keeps LastRegression from returning the regression of an earlier showing.
    lastRegression_ = {};
    graphButton->setEnabled(false);
}

void MultiColumnTestsWindow::Calculate() {
    if (ctx_.commitEdit) ctx_.commitEdit();
    RebuildList();
    RunTest();
}

void MultiColumnTestsWindow::CheckAll(bool ticked) {
    if (ctx_.commitEdit) ctx_.commitEdit();
    // The rebuild comes first so that ticks_ covers each listed column. The fill also reaches
    // positions beyond the current list, so columns that turn up there later take the same state.
    RebuildList();
    std::fill(ticks_.begin(), ticks_.end(), ticked);
    // The guard turns what would be one calculation per changed item into the single RunTest at
    // the end.
    rebuilding_ = true;
    for (int i = 0; i < columnList->count(); ++i)
        columnList->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    rebuilding_ = false;
    RunTest();
}

// Works on listed_ as the last RebuildList left it and does not read the columns again; callers
// that need current data go through Calculate.
void MultiColumnTestsWindow::RunTest() {
    std::vector<tools::DataColumn> columns;
    for (const tools::ListedColumn& c : listed_) columns.push_back(c.data);
    const int test = testRadio->ItemIndex();
    tools::MultiColumnTest kind = tools::MultiColumnTest::Anova;
    if (test == OneWayAnova && notNormalCheck->isChecked())
        kind = tools::MultiColumnTest::KruskalWallis;
    if (test == MultiLevene) kind = tools::MultiColumnTest::Levene;
    if (test == MultiCorrelation) kind = tools::MultiColumnTest::Correlation;
    if (test == MultiRegression) kind = tools::MultiColumnTest::Regression;
    // The columns are passed whole and the ticked positions select among them. The response list
    // starts with an empty entry, so its index less 1 is a position: entry 3 means position 2, and
    // the empty entry gives -1.
    const tools::ToolGrid grid = tools::RunMultiColumnTest(
        kind, columns, TickedPositions(), responseCombo->currentIndex() - 1,
        ctx_.ws.settings.decimals, &lastRegression_, !noConstantCheck->isChecked());
    const bool fitted =
        lastRegression_.status == tools::RegressionStatus::Fitted && !lastRegression_.fit.singular;
    // A correlation graph needs two ticked columns, a regression graph a fit that is not singular.
    // GraphClick repeats both conditions before it draws.
    graphButton->setEnabled(test == MultiCorrelation ? TickedPositions().size() >= 2 : fitted);
    if (kind == tools::MultiColumnTest::Anova)
        anovaGrid->Show(grid);
    else
        resultGrid->Show(grid);
}

void MultiColumnTestsWindow::GraphClick() {
    if (ctx_.modelGraphs == nullptr) return;
    if (testRadio->ItemIndex() == MultiCorrelation) {
        std::vector<int> columns;
        std::vector<std::string> names;
        // The graph window gets the column stored in each listed entry, not the list position,
        // since the two can differ.
        for (int i : TickedPositions()) {
            columns.push_back(listed_[static_cast<std::size_t>(i)].column);
            names.push_back(listed_[static_cast<std::size_t>(i)].data.name);
        }
        if (columns.size() >= 2) ctx_.modelGraphs->ShowCorrelation(columns, names);
        return;
    }
    const tools::MultipleRegressionResult& fit = lastRegression_;
    if (fit.status == tools::RegressionStatus::Fitted && !fit.fit.singular)
        ctx_.modelGraphs->ShowRegression(fit.observed, fit.fitted, fit.lowest, fit.highest);
}

void MultiColumnTestsWindow::HelpClick() {
    const int test = testRadio->ItemIndex();
    // The pages follow the order of enum Test. The clamp keeps an index such as -1 inside the
    // array, and Kruskal-Wallis is handled apart because it shares its index with ANOVA.
    const HelpPage pages[] = {HelpPage::OneWayAnova, HelpPage::VariationLevene,
                              HelpPage::Correlation, HelpPage::Regression};
    if (test == OneWayAnova && notNormalCheck->isChecked())
        OpenHelpPage(HelpPage::KruskalWallis);
    else
        OpenHelpPage(pages[std::clamp(test, 0, 3)]);
}

} // namespace statrix
