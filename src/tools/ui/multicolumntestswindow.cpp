// MultiColumnTestsWindow: binds the list, the test choice and the two grids to the core's
// multi-column tests.
#include "tools/ui/multicolumntestswindow.h"

#include "tools/ui/toolgridview.h"
#include "widgets/modelgraphwindow.h"
#include "widgets/radiogroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace statrix {

MultiColumnTestsWindow::MultiColumnTestsWindow(ToolContext context, QWidget* parent)
    : ToolWindow(std::move(context), QStringLiteral("Anova one-way"), parent) {
    setObjectName(QStringLiteral("Anova"));
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    CheckListBox1->setMinimumWidth(170);
    left->addWidget(CheckListBox1, 1);
    RadioGroup1 = new RadioGroup(QStringLiteral("Test selection"),
                                 {QStringLiteral("One way Anova / Kruskal-Wallis"),
                                  QStringLiteral("Multi Levene (variation)"),
                                  QStringLiteral("Multi Correlation"),
                                  QStringLiteral("Multi Linear Regression")},
                                 0, 1, this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    left->addWidget(RadioGroup1);
    CheckBox6 = new QCheckBox(QStringLiteral("Not normal distributed"), this);
    CheckBox6->setObjectName(QStringLiteral("CheckBox6"));
    left->addWidget(CheckBox6);
    auto* responseRow = new QHBoxLayout;
    Label3 = new QLabel(QStringLiteral("Response"), this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    responseRow->addWidget(Label3);
    responseRow->addWidget(ComboBox1, 1);
    left->addLayout(responseRow);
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
    Button1 = new QPushButton(QStringLiteral("Graph"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    lower->addWidget(help);
    lower->addWidget(Button1);
    left->addLayout(lower);
    layout->addLayout(left);

    auto* grids = new QVBoxLayout;
    StringGrid1 = new ToolGridView(ctx_.platform, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid2 = new ToolGridView(ctx_.platform, this);
    StringGrid2->setObjectName(QStringLiteral("StringGrid2"));
    grids->addWidget(StringGrid1);
    grids->addWidget(StringGrid2);
    layout->addLayout(grids, 1);
    resize(760, 420);

    connect(calculateButton_, &QPushButton::clicked, this, &MultiColumnTestsWindow::Calculate);
    connect(checkAll, &QPushButton::clicked, this, [this] { CheckAll(true); });
    connect(uncheckAll, &QPushButton::clicked, this, [this] { CheckAll(false); });
    connect(help, &QPushButton::clicked, this, &MultiColumnTestsWindow::HelpClick);
    connect(Button1, &QPushButton::clicked, this, &MultiColumnTestsWindow::GraphClick);
    connect(RadioGroup1, &RadioGroup::Clicked, this, [this](int) {
        ShowControlsForTest();
        Calculate();
    });
    connect(CheckBox6, &QCheckBox::toggled, this, [this] {
        ShowControlsForTest();
        RunTest();
    });
    connect(ComboBox1, &QComboBox::activated, this, [this] { RunTest(); });
    connect(CheckListBox1, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (rebuilding_) return;
        const int row = CheckListBox1->row(item);
        if (row >= 0 && row < static_cast<int>(ticks_.size()))
            ticks_[static_cast<std::size_t>(row)] = item->checkState() == Qt::Checked;
        Calculate();
    });
    ShowControlsForTest();
}

void MultiColumnTestsWindow::ShowTest(Test test, bool notNormal) {
    if (ctx_.commitEdit) ctx_.commitEdit();
    {
        const QSignalBlocker block(CheckBox6);
        CheckBox6->setChecked(notNormal);
    }
    RadioGroup1->SetItemIndex(test);
    ShowControlsForTest();
    RebuildList();
    ClearResults();
    Present();
}

void MultiColumnTestsWindow::ShowControlsForTest() {
    const int test = RadioGroup1->ItemIndex();
    CheckBox6->setVisible(test == OneWayAnova);
    Label3->setVisible(test == MultiRegression);
    ComboBox1->setVisible(test == MultiRegression);
    Button1->setVisible(test == MultiCorrelation || test == MultiRegression);
    const bool anova = test == OneWayAnova && !CheckBox6->isChecked();
    StringGrid1->setVisible(anova);
    StringGrid2->setVisible(!anova);
    switch (test) {
    case OneWayAnova:
        setWindowTitle(CheckBox6->isChecked() ? QStringLiteral("Kruskal-Wallis Test")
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

void MultiColumnTestsWindow::RebuildList() {
    rebuilding_ = true;
    const bool spread = RadioGroup1->ItemIndex() == MultiLevene;
    listed_ = tools::ListAnalysisColumns(ctx_.ws, spread);
    if (ticks_.size() < listed_.size()) ticks_.resize(listed_.size(), true);
    CheckListBox1->clear();
    for (std::size_t i = 0; i < listed_.size(); ++i) {
        auto* item = new QListWidgetItem(QString::fromStdString(listed_[i].entry), CheckListBox1);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(ticks_[i] ? Qt::Checked : Qt::Unchecked);
    }
    // The response list: an empty first item, then the names; the choice is kept by position.
    const int response = ComboBox1->currentIndex();
    ComboBox1->clear();
    ComboBox1->addItem(QString());
    for (const tools::ListedColumn& c : listed_)
        ComboBox1->addItem(QString::fromStdString(c.data.name));
    ComboBox1->setCurrentIndex(response >= 0 && response < ComboBox1->count() ? response : 0);
    rebuilding_ = false;
}

std::vector<int> MultiColumnTestsWindow::TickedPositions() const {
    std::vector<int> ticked;
    for (std::size_t i = 0; i < listed_.size(); ++i)
        if (ticks_[i]) ticked.push_back(static_cast<int>(i));
    return ticked;
}

void MultiColumnTestsWindow::ClearResults() {
    StringGrid1->Show(tools::ToolGrid{});
    StringGrid2->Show(tools::ToolGrid{});
    tools::ToolGrid empty;
    tools::WriteAnovaGrid(empty, tools::OneWayAnovaResult{}, ctx_.ws.settings.decimals);
    StringGrid1->Show(empty);
    lastRegression_ = {};
    Button1->setEnabled(false);
}

void MultiColumnTestsWindow::Calculate() {
    if (ctx_.commitEdit) ctx_.commitEdit();
    RebuildList();
    RunTest();
}

void MultiColumnTestsWindow::CheckAll(bool ticked) {
    if (ctx_.commitEdit) ctx_.commitEdit();
    RebuildList();
    std::fill(ticks_.begin(), ticks_.end(), ticked);
    rebuilding_ = true;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        CheckListBox1->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    rebuilding_ = false;
    RunTest();
}

void MultiColumnTestsWindow::RunTest() {
    std::vector<tools::DataColumn> columns;
    for (const tools::ListedColumn& c : listed_) columns.push_back(c.data);
    const int test = RadioGroup1->ItemIndex();
    tools::MultiColumnTest kind = tools::MultiColumnTest::Anova;
    if (test == OneWayAnova && CheckBox6->isChecked()) kind = tools::MultiColumnTest::KruskalWallis;
    if (test == MultiLevene) kind = tools::MultiColumnTest::Levene;
    if (test == MultiCorrelation) kind = tools::MultiColumnTest::Correlation;
    if (test == MultiRegression) kind = tools::MultiColumnTest::Regression;
    const tools::ToolGrid grid =
        tools::RunMultiColumnTest(kind, columns, TickedPositions(), ComboBox1->currentIndex() - 1,
                                  ctx_.ws.settings.decimals, &lastRegression_);
    const bool fitted =
        lastRegression_.status == tools::RegressionStatus::Fitted && !lastRegression_.fit.singular;
    Button1->setEnabled(test == MultiCorrelation ? TickedPositions().size() >= 2 : fitted);
    if (kind == tools::MultiColumnTest::Anova)
        StringGrid1->Show(grid);
    else
        StringGrid2->Show(grid);
}

void MultiColumnTestsWindow::GraphClick() {
    if (ctx_.modelGraphs == nullptr) return;
    if (RadioGroup1->ItemIndex() == MultiCorrelation) {
        std::vector<int> columns;
        std::vector<std::string> names;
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
    const int test = RadioGroup1->ItemIndex();
    const HelpPage pages[] = {HelpPage::OneWayAnova, HelpPage::VariationLevene,
                              HelpPage::Correlation, HelpPage::Regression};
    if (test == OneWayAnova && CheckBox6->isChecked())
        OpenHelpPage(HelpPage::KruskalWallis);
    else
        OpenHelpPage(pages[std::clamp(test, 0, 3)]);
}

} // namespace statrix
