// RowCalculatorDialog: binds the column and operation lists to the core's row calculation.
#include "tools/ui/rowcalculatordialog.h"

#include "tools/rowcalculator.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace statrix {

// The lists are filled before any signal is connected, so filling them runs no handler. The window
// opens with "A" for both operands and "B" as the output.
RowCalculatorDialog::RowCalculatorDialog(ToolContext context, QWidget* parent)
    : ToolWindow(std::move(context), QStringLiteral("Row Calculator"), parent) {
    setObjectName(QStringLiteral("RowCalculator"));
    firstOperandCombo = ColumnList(this, 0, QStringLiteral("firstOperandCombo"));
    operationCombo = new QComboBox(this);
    operationCombo->setObjectName(QStringLiteral("operationCombo"));
    // The position in this list is cast straight to tools::RowOperation, from 0 for "+" to 7 for
    // "*-1", so the order here and the enum's values must change together.
    operationCombo->addItems({QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"),
                              QStringLiteral("/"), QStringLiteral("Sqr"), QStringLiteral("Sqrt"),
                              QStringLiteral("log"), QStringLiteral("*-1")});
    secondOperandCombo = ColumnList(this, 0, QStringLiteral("secondOperandCombo"));
    outputCombo = ColumnList(this, 1, QStringLiteral("outputCombo"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    auto* help = new QPushButton(QStringLiteral("Help"), this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Formula"), this), 0, 0);
    layout->addWidget(firstOperandCombo, 1, 0);
    layout->addWidget(operationCombo, 1, 1);
    layout->addWidget(secondOperandCombo, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Output Row"), this), 2, 0);
    layout->addWidget(outputCombo, 3, 0);
    layout->addWidget(ok, 4, 2);
    layout->addWidget(help, 4, 0);

    // Runs only when the chosen operation changes. A hidden second list keeps its index, which
    // Calculate still passes on.
    connect(operationCombo, &QComboBox::currentIndexChanged, this, [this](int op) {
        secondOperandCombo->setVisible(
            tools::TakesSecondOperand(static_cast<tools::RowOperation>(op)));
    });
    connect(ok, &QPushButton::clicked, this, &RowCalculatorDialog::Calculate);
    connect(help, &QPushButton::clicked, this, [this] { OpenHelpPage(HelpPage::Calculations); });
}

void RowCalculatorDialog::Calculate() {
    // An open cell edit has to be committed first, or the calculation would read the cell's old
    // value.
    if (ctx_.commitEdit) ctx_.commitEdit();
    hide();
    // The lists count from 0 and the columns from 1: "C" has index 2 and becomes column 3.
    const tools::RowCalculation calc =
        tools::CalculateRows(ctx_.ws.data, firstOperandCombo->currentIndex() + 1,
                             static_cast<tools::RowOperation>(operationCombo->currentIndex()),
                             secondOperandCombo->currentIndex() + 1);
    // The cells are written even when there is a message, which is shown last, after the
    // recalculation.
    tools::WriteInputColumn(ctx_.ws, outputCombo->currentIndex() + 1, calc.cells);
    if (ctx_.recalculate) ctx_.recalculate();
    if (!calc.message.empty()) ShowMessage(calc.message);
}

} // namespace statrix
