// RowCalculatorDialog: binds the column and operation lists to the core's row calculation.
#include "tools/ui/rowcalculatordialog.h"

#include "tools/rowcalculator.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace statrix {

// Computes one column from one or two others: OK passes the operand columns and the operation to
// CalculateRows, writes the returned cells to the output column and starts the recalculation. The
// form hides first and the write does not depend on the message, which is shown at the end. The
// second operand list is visible only for operations that take one.
RowCalculatorDialog::RowCalculatorDialog(ToolContext context, QWidget* parent)
    : ToolWindow(std::move(context), QStringLiteral("Row Calculator"), parent) {
    setObjectName(QStringLiteral("RowCalculator"));
    ComboBox1 = ColumnList(this, 0, QStringLiteral("ComboBox1"));
    ComboBox4 = new QComboBox(this);
    ComboBox4->setObjectName(QStringLiteral("ComboBox4"));
    // The order must match tools::RowOperation, since the index is cast to it here and in
    // Calculate; a new operation needs the same place in both.
    ComboBox4->addItems({QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"),
                         QStringLiteral("/"), QStringLiteral("Sqr"), QStringLiteral("Sqrt"),
                         QStringLiteral("log"), QStringLiteral("*-1")});
    ComboBox2 = ColumnList(this, 0, QStringLiteral("ComboBox2"));
    ComboBox3 = ColumnList(this, 1, QStringLiteral("ComboBox3"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    auto* help = new QPushButton(QStringLiteral("Help"), this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Formula"), this), 0, 0);
    layout->addWidget(ComboBox1, 1, 0);
    layout->addWidget(ComboBox4, 1, 1);
    layout->addWidget(ComboBox2, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Output Row"), this), 2, 0);
    layout->addWidget(ComboBox3, 3, 0);
    layout->addWidget(ok, 4, 2);
    layout->addWidget(help, 4, 0);

    // The plus sign is already current before this connection, so no signal comes for it and
    // ComboBox2 keeps its initial visible state.
    connect(ComboBox4, &QComboBox::currentIndexChanged, this, [this](int op) {
        ComboBox2->setVisible(tools::TakesSecondOperand(static_cast<tools::RowOperation>(op)));
    });
    connect(ok, &QPushButton::clicked, this, &RowCalculatorDialog::Calculate);
    connect(help, &QPushButton::clicked, this, [this] { OpenHelpPage(HelpPage::Calculations); });
}

void RowCalculatorDialog::Calculate() {
    if (ctx_.commitEdit) ctx_.commitEdit();
    hide();
    // The second column is passed even while its list is hidden. Adding 1 turns list index 0 into
    // column 1.
    const tools::RowCalculation calc = tools::CalculateRows(
        ctx_.ws, ComboBox1->currentIndex() + 1,
        static_cast<tools::RowOperation>(ComboBox4->currentIndex()), ComboBox2->currentIndex() + 1);
    // The write starts after CalculateRows has returned, so no row is computed while the output
    // column is changing.
    tools::WriteInputColumn(ctx_.ws, ComboBox3->currentIndex() + 1, calc.cells);
    if (ctx_.recalculate) ctx_.recalculate();
    if (!calc.message.empty()) ShowMessage(calc.message);
}

} // namespace statrix
