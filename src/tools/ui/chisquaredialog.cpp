// ChiSquareDialog: reads the chosen input columns and shows the core's chi-square test.
#include "tools/ui/chisquaredialog.h"

#include "tools/analysiscolumns.h"
#include "tools/ui/toolgridview.h"
#include "widgets/radiogroup.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace statrix {

ChiSquareDialog::ChiSquareDialog(ToolContext context, QWidget* parent)
    : ToolWindow(std::move(context), QStringLiteral("Chi Square Test"), parent) {
    setObjectName(QStringLiteral("ChiSquareTest"));
    auto* layout = new QVBoxLayout(this);
    auto* columns = new QGridLayout;
    Label1 = new QLabel(QStringLiteral("First Count Data"), this);
    ComboBox1 = ColumnList(this, 0, QStringLiteral("ComboBox1"));
    Label2 = new QLabel(QStringLiteral("Second Count Data"), this);
    ComboBox2 = ColumnList(this, 1, QStringLiteral("ComboBox2"));
    columns->addWidget(Label1, 0, 0);
    columns->addWidget(ComboBox1, 1, 0);
    columns->addWidget(Label2, 0, 1);
    columns->addWidget(ComboBox2, 1, 1);
    layout->addLayout(columns);
    RadioGroup1 =
        new RadioGroup(QStringLiteral("Type of test"),
                       {QStringLiteral("Two way Count data"), QStringLiteral("Equal proportions"),
                        QStringLiteral("Specific proportions")},
                       0, 1, this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    layout->addWidget(RadioGroup1);
    StringGrid1 = new ToolGridView(ctx_.platform, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setMinimumHeight(80);
    layout->addWidget(StringGrid1);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    auto* help = new QPushButton(QStringLiteral("Help"), this);
    buttons->addWidget(ok);
    buttons->addWidget(help);
    layout->addLayout(buttons);
    tools::ToolGrid empty;
    tools::ChiSquareResult none;
    none.message = "not run";
    tools::WriteChiSquareGrid(empty, none);
    StringGrid1->Show(empty);
    resize(260, 300);

    connect(ok, &QPushButton::clicked, this, &ChiSquareDialog::Run);
    connect(help, &QPushButton::clicked, this, [this] { OpenHelpPage(HelpPage::ChiSquare); });
    connect(RadioGroup1, &RadioGroup::Clicked, this, [this](int) { ShowForMode(); });
}

void ChiSquareDialog::ShowForMode() {
    const int mode = RadioGroup1->ItemIndex();
    const bool equal = mode == static_cast<int>(tools::ChiSquareMode::EqualProportions);
    Label2->setVisible(!equal);
    ComboBox2->setVisible(!equal);
    Label1->setText(equal ? QStringLiteral("Count Data") : QStringLiteral("First Count Data"));
    Label2->setText(mode == static_cast<int>(tools::ChiSquareMode::SpecificProportions)
                        ? QStringLiteral("Second Proportions")
                        : QStringLiteral("Second Count Data"));
}

void ChiSquareDialog::Run() {
    if (ctx_.commitEdit) ctx_.commitEdit();
    const auto mode = static_cast<tools::ChiSquareMode>(RadioGroup1->ItemIndex());
    const tools::DataColumn a = tools::InputColumnData(ctx_.ws, ComboBox1->currentIndex() + 1);
    const tools::DataColumn b = tools::InputColumnData(ctx_.ws, ComboBox2->currentIndex() + 1);
    const tools::ChiSquareResult result = tools::ChiSquareTest(mode, a, b);
    tools::ToolGrid grid;
    tools::WriteChiSquareGrid(grid, result);
    StringGrid1->Show(grid);
    if (!result.message.empty()) ShowMessage(result.message);
}

} // namespace statrix
