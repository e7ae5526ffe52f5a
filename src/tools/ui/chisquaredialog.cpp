// ChiSquareDialog: reads the chosen input columns and shows the core's chi-square test.
#include "tools/ui/chisquaredialog.h"

#include "presentation/toolgrids.h"
#include "tools/analysiscolumns.h"
#include "widgets/radiogroup.h"
#include "widgets/toolgridview.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace statrix {

// Runs a chi-square test on one or two input columns and shows the outcome in a grid. The
// constructor lays out two column lists, the choice of test and the grid, which starts with an
// empty result. A click in the choice leads to ShowForMode, which relabels or hides the second
// list; OK leads to Run, which reads the columns afresh, calls the core and fills the grid. No
// result is kept between runs, so the widgets hold the only state.
ChiSquareDialog::ChiSquareDialog(ToolContext context, QWidget* parent)
    : ToolWindow(std::move(context), QStringLiteral("Chi Square Test"), parent) {
    setObjectName(QStringLiteral("ChiSquareTest"));
    auto* layout = new QVBoxLayout(this);
    auto* columns = new QGridLayout;
    firstCountLabel = new QLabel(QStringLiteral("First Count Data"), this);
    firstCountCombo = ColumnList(this, 0, QStringLiteral("firstCountCombo"));
    secondCountLabel = new QLabel(QStringLiteral("Second Count Data"), this);
    secondCountCombo = ColumnList(this, 1, QStringLiteral("secondCountCombo"));
    columns->addWidget(firstCountLabel, 0, 0);
    columns->addWidget(firstCountCombo, 1, 0);
    columns->addWidget(secondCountLabel, 0, 1);
    columns->addWidget(secondCountCombo, 1, 1);
    layout->addLayout(columns);
    // The entries must stand in the order of tools::ChiSquareMode, because Run casts the index
    // straight to that enum and ShowForMode compares against it.
    testKindRadio =
        new RadioGroup(QStringLiteral("Type of test"),
                       {QStringLiteral("Two way Count data"), QStringLiteral("Equal proportions"),
                        QStringLiteral("Specific proportions")},
                       0, 1, this);
    testKindRadio->setObjectName(QStringLiteral("testKindRadio"));
    layout->addWidget(testKindRadio);
    resultGrid = new ToolGridView(ctx_.platform, this);
    resultGrid->setObjectName(QStringLiteral("resultGrid"));
    resultGrid->setMinimumHeight(80);
    layout->addWidget(resultGrid);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    auto* help = new QPushButton(QStringLiteral("Help"), this);
    buttons->addWidget(ok);
    buttons->addWidget(help);
    layout->addLayout(buttons);
    // The first grid is written from a result with a non-empty message, the same mark by which Run
    // knows that it has something to report.
    tools::ToolGrid empty;
    tools::ChiSquareResult none;
    none.message = "not run";
    tools::WriteChiSquareGrid(empty, none);
    resultGrid->Show(empty);
    resize(260, 300);

    connect(ok, &QPushButton::clicked, this, &ChiSquareDialog::Run);
    connect(help, &QPushButton::clicked, this, [this] { OpenHelpPage(HelpPage::ChiSquare); });
    connect(testKindRadio, &RadioGroup::Clicked, this, [this](int) { ShowForMode(); });
}

// With equal proportions the second label and list are hidden, not cleared, so the column chosen
// there returns with them when another test is picked.
void ChiSquareDialog::ShowForMode() {
    const int mode = testKindRadio->ItemIndex();
    const bool equal = mode == static_cast<int>(tools::ChiSquareMode::EqualProportions);
    secondCountLabel->setVisible(!equal);
    secondCountCombo->setVisible(!equal);
    firstCountLabel->setText(equal ? QStringLiteral("Count Data")
                                   : QStringLiteral("First Count Data"));
    secondCountLabel->setText(mode == static_cast<int>(tools::ChiSquareMode::SpecificProportions)
                                  ? QStringLiteral("Second Proportions")
                                  : QStringLiteral("Second Count Data"));
}

void ChiSquareDialog::Run() {
    if (ctx_.commitEdit) ctx_.commitEdit();
    const auto mode = static_cast<tools::ChiSquareMode>(testKindRadio->ItemIndex());
    // The lists count from 0 and the columns from 1: the third entry, index 2, reads column 3. The
    // second column is read and passed on in each mode, even while its list is hidden.
    const tools::DataColumn a =
        tools::InputColumnData(ctx_.ws.data, firstCountCombo->currentIndex() + 1);
    const tools::DataColumn b =
        tools::InputColumnData(ctx_.ws.data, secondCountCombo->currentIndex() + 1);
    const tools::ChiSquareResult result = tools::ChiSquareTest(mode, a, b);
    tools::ToolGrid grid;
    // The grid is written whether or not there is a message, so the figures of the previous run
    // never stay beside a new message.
    tools::WriteChiSquareGrid(grid, result);
    resultGrid->Show(grid);
    if (!result.message.empty()) ShowMessage(result.message);
}

} // namespace statrix
