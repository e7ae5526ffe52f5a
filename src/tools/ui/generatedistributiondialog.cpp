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

// Fills an input column with random numbers from a normal or a uniform distribution. CheckBox1
// alone decides which: it gives Edit1 and Edit3 their meaning, mean and standard deviation or
// maximum and minimum, and ShowLabels names them to match. Generate checks the entries, draws all
// values and turns them into cell texts before it hides the window and writes the column. A
// refused entry therefore leaves the table as it was and the window open.
GenerateDistributionDialog::GenerateDistributionDialog(ToolContext context, QWidget* parent)
    : ToolWindow(std::move(context), QStringLiteral("Generate dist"), parent) {
    setObjectName(QStringLiteral("GenerateDist"));
    CheckBox1 = new QCheckBox(QStringLiteral("Normal"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    CheckBox2 = new QCheckBox(QStringLiteral("Uniform"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    Label1 = new QLabel(this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Label2 = new QLabel(this);
    Edit3 = new QLineEdit(this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    seedEdit_ = new QLineEdit(this);
    seedEdit_->setObjectName(QStringLiteral("Seed"));
    seedEdit_->setPlaceholderText(QStringLiteral("from the clock"));
    seedEdit_->setToolTip(QStringLiteral("The same seed gives the same values again"));
    ComboBox1 = ColumnList(this, 0, QStringLiteral("ComboBox1"));
    KeepNumber(Edit1, QStringLiteral("1"), true);
    KeepNumber(Edit3, QStringLiteral("1"), true);
    KeepWholeNumber(Edit2, QStringLiteral("1"));
    // An entry that is not an unsigned 64-bit whole number clears the whole field, so typing "12a"
    // leaves it empty. An empty field is allowed and means a seed from the clock. The signal
    // textEdited comes from typing only, so clear does not call this handler again.
    connect(seedEdit_, &QLineEdit::textEdited, seedEdit_, [this](const QString& text) {
        bool ok = false;
        text.trimmed().toULongLong(&ok);
        if (!ok && !text.trimmed().isEmpty()) seedEdit_->clear();
    });
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    auto* help = new QPushButton(QStringLiteral("Help"), this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(CheckBox1, 0, 0);
    layout->addWidget(CheckBox2, 0, 1);
    layout->addWidget(Label1, 1, 0);
    layout->addWidget(Edit1, 1, 1);
    layout->addWidget(Label2, 2, 0);
    layout->addWidget(Edit3, 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("Rows"), this), 3, 0);
    layout->addWidget(Edit2, 3, 1);
    layout->addWidget(new QLabel(QStringLiteral("Column"), this), 4, 0);
    layout->addWidget(ComboBox1, 4, 1);
    layout->addWidget(new QLabel(QStringLiteral("Seed"), this), 5, 0);
    layout->addWidget(seedEdit_, 5, 1);
    layout->addWidget(ok, 6, 1);
    layout->addWidget(help, 6, 0);

    // The two boxes exclude each other: checking one unchecks the other and unchecking one
    // checks the other.
    connect(CheckBox1, &QCheckBox::clicked, this, [this](bool on) {
        // QCheckBox does not emit clicked for setChecked, so the two handlers cannot set each
        // other off.
        CheckBox2->setChecked(!on);
        ShowLabels();
    });
    connect(CheckBox2, &QCheckBox::clicked, this, [this](bool on) {
        CheckBox1->setChecked(!on);
        ShowLabels();
    });
    connect(ok, &QPushButton::clicked, this, &GenerateDistributionDialog::Generate);
    connect(help, &QPushButton::clicked, this,
            [this] { OpenHelpPage(HelpPage::GenerateDistribution); });
    // Both labels were created without a text and get their first one here.
    ShowLabels();
}

void GenerateDistributionDialog::ShowLabels() {
    const bool normal = CheckBox1->isChecked();
    Label1->setText(normal ? QStringLiteral("Mean") : QStringLiteral("Max"));
    Label2->setText(normal ? QStringLiteral("STDEV") : QStringLiteral("Min"));
}

void GenerateDistributionDialog::Generate() {
    if (ctx_.commitEdit) ctx_.commitEdit();
    const bool normal = CheckBox1->isChecked();
    const ParsedNumber first = ParseNumber(Edit1->text().toStdString());
    const ParsedNumber second = ParseNumber(Edit3->text().toStdString());
    bool rowsOk = false;
    // The count is read as long long, so a number too large for int still arrives intact at the
    // limit below.
    const long long requested = Edit2->text().trimmed().toLongLong(&rowsOk);
    if (!first.valid || !second.valid || !rowsOk) {
        ShowMessage(normal ? "Please enter numbers for Mean, STDEV and Rows."
                           : "Please enter numbers for Max, Min and Rows.");
        return;
    }
    if (requested < 1) {
        ShowMessage("Rows must be at least 1.");
        return;
    }
    // A standard deviation of 0 is accepted; only negative ones are refused. For the uniform
    // distribution this field is the minimum and may be negative.
    if (normal && second.value < 0) {
        ShowMessage("STDEV cannot be negative.");
        return;
    }
    Workspace& ws = ctx_.ws;
    // Two table rows lie above the data, so a table of 102 rows has room for 100 values, and a
    // request for 500 is cut to 100 or to MaxDataRows if that is less. Taking the minimum before
    // the cast keeps the result within int.
    const int rows = static_cast<int>(
        std::min<long long>(requested, std::min(MaxDataRows, ws.InputTable.RowCount() - 2)));
    if (!normal && first.value < second.value) {
        // "Min" above "Max": the entries change places.
        const QString max = Edit1->text();
        Edit1->setText(Edit3->text());
        Edit3->setText(max);
    }
    // The flag tells a seed of 0 from an empty field, for which toULongLong also returns 0.
    bool seeded = false;
    const unsigned long long seed = seedEdit_->text().trimmed().toULongLong(&seeded);
    // Without a seed the engine starts from the current time in milliseconds. That number is not
    // put into the field, so such a run cannot be repeated from the window.
    std::mt19937_64 engine(
        seeded ? seed : static_cast<unsigned long long>(QDateTime::currentMSecsSinceEpoch()));
    const std::vector<double> values =
        normal ? tools::GenerateNormal(first.value, second.value, rows, engine)
               : tools::GenerateUniform(second.value, first.value, rows, engine);
    // The cells receive formatted text, not the drawn doubles: with two decimals, 1.23456 goes
    // into the table as 1.23.
    std::vector<tools::CellWrite> cells;
    for (int i = 0; i < static_cast<int>(values.size()); ++i) {
        // Very large entries can carry a value past the range of double. One such value ends the
        // run before anything is written.
        if (!std::isfinite(values[static_cast<std::size_t>(i)])) {
            ShowMessage("The values would lie beyond the range of numbers.");
            return;
        }
        // "%8.Nf": fixed with the window's decimals, right-aligned in 8 characters.
        std::string text = FormatNumber(values[static_cast<std::size_t>(i)], ws.settings.decimals);
        // A text such as "1.50" gets four spaces in front; one of eight or more characters stays
        // whole.
        if (text.size() < 8) text.insert(0, 8 - text.size(), ' ');
        cells.push_back({i + 2, std::move(text)});
    }
    // Nothing can be refused from here on, so the window closes before the column is written and
    // recalculated.
    hide();
    tools::WriteInputColumn(ws, ComboBox1->currentIndex() + 1, cells);
    if (ctx_.recalculate) ctx_.recalculate();
}

} // namespace statrix
