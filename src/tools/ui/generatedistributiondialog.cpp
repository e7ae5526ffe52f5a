// GenerateDistributionDialog: reads the entries, draws the values with the core's generators and
// writes them into the input table.
#include "tools/ui/generatedistributiondialog.h"

#include "numeric/numbertext.h"
#include "tools/datageneration.h"
#include "tools/inputwriting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <cstdio>

namespace statrix {

// Fills one input column with random numbers from a normal or a uniform distribution. The
// constructor builds the entries and ties the two check boxes together; ShowLabels renames the two
// parameter fields, which both distributions share. Generate checks the entries, draws the values
// from an engine seeded by the user or the clock, and writes the column only after each value has
// proved finite. A refused entry leaves the window open with a message, while success hides it and
// calls the optional recalculation.
GenerateDistributionDialog::GenerateDistributionDialog(ToolContext context, QWidget* parent)
    : ToolWindow(std::move(context), QStringLiteral("Generate dist"), parent) {
    setObjectName(QStringLiteral("GenerateDist"));
    normalCheck = new QCheckBox(QStringLiteral("Normal"), this);
    normalCheck->setObjectName(QStringLiteral("normalCheck"));
    normalCheck->setChecked(true);
    uniformCheck = new QCheckBox(QStringLiteral("Uniform"), this);
    uniformCheck->setObjectName(QStringLiteral("uniformCheck"));
    firstParameterLabel = new QLabel(this);
    firstParameterEdit = new QLineEdit(this);
    firstParameterEdit->setObjectName(QStringLiteral("firstParameterEdit"));
    secondParameterLabel = new QLabel(this);
    secondParameterEdit = new QLineEdit(this);
    secondParameterEdit->setObjectName(QStringLiteral("secondParameterEdit"));
    rowsEdit = new QLineEdit(this);
    rowsEdit->setObjectName(QStringLiteral("rowsEdit"));
    seedEdit_ = new QLineEdit(this);
    seedEdit_->setObjectName(QStringLiteral("Seed"));
    seedEdit_->setPlaceholderText(QStringLiteral("from the clock"));
    seedEdit_->setToolTip(QStringLiteral("The same seed gives the same values again"));
    targetCombo = ColumnList(this, 0, QStringLiteral("targetCombo"));
    KeepNumber(firstParameterEdit, QStringLiteral("1"), true);
    KeepNumber(secondParameterEdit, QStringLiteral("1"), true);
    KeepWholeNumber(rowsEdit, QStringLiteral("1"));
    // Text that does not parse as an unsigned 64-bit number empties the whole field, so a letter
    // typed after "12" removes the 12 as well. An empty field is allowed and means a seed from the
    // clock. textEdited fires for user input only, so clear() does not call this handler again.
    connect(seedEdit_, &QLineEdit::textEdited, seedEdit_, [this](const QString& text) {
        bool ok = false;
        text.trimmed().toULongLong(&ok);
        if (!ok && !text.trimmed().isEmpty()) seedEdit_->clear();
    });
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    auto* help = new QPushButton(QStringLiteral("Help"), this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(normalCheck, 0, 0);
    layout->addWidget(uniformCheck, 0, 1);
    layout->addWidget(firstParameterLabel, 1, 0);
    layout->addWidget(firstParameterEdit, 1, 1);
    layout->addWidget(secondParameterLabel, 2, 0);
    layout->addWidget(secondParameterEdit, 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("Rows"), this), 3, 0);
    layout->addWidget(rowsEdit, 3, 1);
    layout->addWidget(new QLabel(QStringLiteral("Column"), this), 4, 0);
    layout->addWidget(targetCombo, 4, 1);
    layout->addWidget(new QLabel(QStringLiteral("Seed"), this), 5, 0);
    layout->addWidget(seedEdit_, 5, 1);
    layout->addWidget(ok, 6, 1);
    layout->addWidget(help, 6, 0);

    // The two boxes exclude each other: checking one unchecks the other and unchecking one
    // checks the other.
    connect(normalCheck, &QCheckBox::clicked, this, [this](bool on) {
        // setChecked does not emit clicked, so the two handlers cannot set each other off.
        uniformCheck->setChecked(!on);
        ShowLabels();
    });
    connect(uniformCheck, &QCheckBox::clicked, this, [this](bool on) {
        normalCheck->setChecked(!on);
        ShowLabels();
    });
    connect(ok, &QPushButton::clicked, this, &GenerateDistributionDialog::Generate);
    connect(help, &QPushButton::clicked, this,
            [this] { OpenHelpPage(HelpPage::GenerateDistribution); });
    // The parameter labels were created without text and get their first captions here.
    ShowLabels();
}

// Only the captions change; numbers typed for one distribution stay in the fields for the other.
void GenerateDistributionDialog::ShowLabels() {
    const bool normal = normalCheck->isChecked();
    firstParameterLabel->setText(normal ? QStringLiteral("Mean") : QStringLiteral("Max"));
    secondParameterLabel->setText(normal ? QStringLiteral("STDEV") : QStringLiteral("Min"));
}

void GenerateDistributionDialog::Generate() {
    if (ctx_.commitEdit) ctx_.commitEdit();
    const bool normal = normalCheck->isChecked();
    const ParsedNumber first = ParseNumber(firstParameterEdit->text().toStdString());
    const ParsedNumber second = ParseNumber(secondParameterEdit->text().toStdString());
    bool rowsOk = false;
    // toLongLong also fails on a fraction such as "10.5" and on overflow, so rowsOk covers these
    // as well as an empty field.
    const long long requested = rowsEdit->text().trimmed().toLongLong(&rowsOk);
    if (!first.valid || !second.valid || !rowsOk) {
        ShowMessage(normal ? "Please enter numbers for Mean, STDEV and Rows."
                           : "Please enter numbers for Max, Min and Rows.");
        return;
    }
    if (requested < 1) {
        ShowMessage("Rows must be at least 1.");
        return;
    }
    // A standard deviation of 0 passes. The second field is the minimum in the uniform case and
    // may be negative there, hence the test of normal.
    if (normal && second.value < 0) {
        ShowMessage("STDEV cannot be negative.");
        return;
    }
    Workspace& ws = ctx_.ws;
    // A larger request is cut without a message: a table of 502 rows takes at most 500 values,
    // fewer if MaxDataRows is smaller. The comparison runs in long long, so a huge request is
    // reduced before the cast to int.
    const int rows = static_cast<int>(
        std::min<long long>(requested, std::min(MaxDataRows, ws.data.InputTable.RowCount() - 2)));
    if (!normal && first.value < second.value) {
        // "Min" above "Max": the entries change places.
        const QString max = firstParameterEdit->text();
        firstParameterEdit->setText(secondParameterEdit->text());
        secondParameterEdit->setText(max);
    }
    bool seeded = false;
    // seeded is false for an empty field, and then the current time in milliseconds seeds the
    // engine. A typed 0 counts as a seed like any other number.
    const unsigned long long seed = seedEdit_->text().trimmed().toULongLong(&seeded);
    std::mt19937_64 engine(
        seeded ? seed : static_cast<unsigned long long>(QDateTime::currentMSecsSinceEpoch()));
    const std::vector<double> values =
        normal ? tools::GenerateNormal(first.value, second.value, rows, engine)
               : tools::GenerateUniform(second.value, first.value, rows, engine);
    // Finite entries can still lead to infinite values, for instance a mean and a deviation both
    // near 1e308. One such value ends the run before the table is touched and while the window is
    // still open.
    for (double v : values) {
        if (!std::isfinite(v)) {
            ShowMessage("The values would lie beyond the range of numbers.");
            return;
        }
    }
    hide();
    tools::WriteInputColumn(ws, targetCombo->currentIndex() + 1, tools::GeneratedCells(values));
    if (ctx_.recalculate) ctx_.recalculate();
}

} // namespace statrix
