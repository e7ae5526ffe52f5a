// ColumnWidthDialog: the width box, the tables to set and "Ok".
#include "app/columnwidthdialog.h"

#include "workspace/editing.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <charconv>
#include <optional>
#include <string>

namespace statrix {

namespace {

// A whole number as the standard string-to-integer conversion reads it: leading blanks, an
// optional sign and decimal digits, nothing after them, within the range of int.
std::optional<int> ParseInteger(const std::string& text) {
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    if (at < text.size() && text[at] == '+') ++at;
    const char* first = text.data() + at;
    const char* last = text.data() + text.size();
    int value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last || first == last) return std::nullopt;
    return value;
}

} // namespace

ColumnWidthDialog::ColumnWidthDialog(Workspace& ws, Platform& platform,
                                     std::function<void(bool)> widthsChanged, QWidget* parent)
    : QDialog(parent), ws_(ws), platform_(platform), widthsChanged_(std::move(widthsChanged)) {
    setObjectName(QStringLiteral("ColumnWidth"));
    setWindowTitle(QStringLiteral("Column Width"));
    setModal(false);

    auto* layout = new QVBoxLayout(this);
    auto* widthRow = new QHBoxLayout;
    Edit1 = new QLineEdit(QStringLiteral("80"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    widthRow->addWidget(Edit1);
    widthRow->addStretch();
    layout->addLayout(widthRow);

    GroupBox1 = new QGroupBox(QStringLiteral("Tables"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* tables = new QVBoxLayout(GroupBox1);
    CheckBox1 = new QCheckBox(QStringLiteral("Input table"), GroupBox1);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox2 = new QCheckBox(QStringLiteral("Result table"), GroupBox1);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox3 = new QCheckBox(QStringLiteral("Factorial table"), GroupBox1);
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    tables->addWidget(CheckBox1);
    tables->addWidget(CheckBox2);
    tables->addWidget(CheckBox3);
    layout->addWidget(GroupBox1);

    Button1 = new QPushButton(QStringLiteral("Ok"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    layout->addWidget(Button1, 0, Qt::AlignRight);
    connect(Button1, &QPushButton::clicked, this, &ColumnWidthDialog::Button1Click);
}

void ColumnWidthDialog::showEvent(QShowEvent* event) {
    // Basic and Weibull modes have only the input table to set.
    const StatMode mode = ws_.settings.mode;
    if (mode == ModeBasic || mode == ModeWeibull) {
        CheckBox1->setChecked(true);
        CheckBox2->setChecked(false);
        CheckBox3->setChecked(false);
        CheckBox2->hide();
        CheckBox3->hide();
    } else {
        CheckBox2->show();
        CheckBox3->show();
    }
    QDialog::showEvent(event);
}

void ColumnWidthDialog::Button1Click() {
    const std::string text = Edit1->text().toStdString();
    const std::optional<int> width = ParseInteger(text);
    if (!width) {
        platform_.messages.Information("Statrix", "'" + text + "' is not a valid integer value.");
        return;
    }
    ColumnWidthTables tables;
    tables.input = CheckBox1->isChecked();
    tables.result = CheckBox2->isChecked();
    tables.factorial = CheckBox3->isChecked();
    if (!tables.input && !tables.result && !tables.factorial) return;
    const bool resultChanged = SetColumnWidths(ws_, *width, tables);
    if (widthsChanged_) widthsChanged_(resultChanged);
}

} // namespace statrix
