// ColumnWidthDialog: the width box, the tables to set and "Ok".
#include "app/columnwidthdialog.h"

#include "workspace/editing.h"
#include "workspace/modes.h"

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
    // std::from_chars accepts a leading minus but not a plus, so the plus is stepped over here.
    if (at < text.size() && text[at] == '+') ++at;
    const char* first = text.data() + at;
    const char* last = text.data() + text.size();
    int value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    // All the remaining text must be consumed: " 80" gives 80, while "80px" and "80 " stop before
    // `last` and give nullopt. Empty or blank text and a number outside the range of int fail as
    // well, so `value` is returned only after a complete conversion.
    if (ec != std::errc() || end != last || first == last) return std::nullopt;
    return value;
}

} // namespace

// The dialog keeps references to the workspace and platform, so both must outlive it. The widgets
// get Qt parents, which delete them.
ColumnWidthDialog::ColumnWidthDialog(Workspace& ws, Platform& platform,
                                     std::function<void(bool)> widthsChanged, QWidget* parent)
    : QDialog(parent), ws_(ws), platform_(platform), widthsChanged_(std::move(widthsChanged)) {
    setObjectName(QStringLiteral("ColumnWidth"));
    setWindowTitle(QStringLiteral("Column Width"));
    // Non-modal, so the main window stays usable while this one is open.
    setModal(false);

    auto* layout = new QVBoxLayout(this);
    auto* widthRow = new QHBoxLayout;
    widthEdit = new QLineEdit(QStringLiteral("80"), this);
    widthEdit->setObjectName(QStringLiteral("widthEdit"));
    widthRow->addWidget(widthEdit);
    widthRow->addStretch();
    layout->addLayout(widthRow);

    tablesGroup = new QGroupBox(QStringLiteral("Tables"), this);
    tablesGroup->setObjectName(QStringLiteral("tablesGroup"));
    auto* tables = new QVBoxLayout(tablesGroup);
    inputCheck = new QCheckBox(QStringLiteral("Input table"), tablesGroup);
    inputCheck->setObjectName(QStringLiteral("inputCheck"));
    resultCheck = new QCheckBox(QStringLiteral("Result table"), tablesGroup);
    resultCheck->setObjectName(QStringLiteral("resultCheck"));
    factorialCheck = new QCheckBox(QStringLiteral("Factorial table"), tablesGroup);
    factorialCheck->setObjectName(QStringLiteral("factorialCheck"));
    tables->addWidget(inputCheck);
    tables->addWidget(resultCheck);
    tables->addWidget(factorialCheck);
    layout->addWidget(tablesGroup);

    okButton = new QPushButton(QStringLiteral("Ok"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    // A push button in a QDialog is auto-default unless told otherwise, and Enter in the width box
    // would then click it.
    okButton->setAutoDefault(false);
    layout->addWidget(okButton, 0, Qt::AlignRight);
    connect(okButton, &QPushButton::clicked, this, &ColumnWidthDialog::onOkClicked);
}

void ColumnWidthDialog::showEvent(QShowEvent* event) {
    // Basic and Weibull modes have only the input table to set.
    if (!ModeOf(ws_).resultColumnsAreLevelGroups) {
        // The boxes are unticked as well as hidden because onOkClicked reads their check state
        // without asking whether they are visible; a tick left from another mode would still
        // select that table.
        inputCheck->setChecked(true);
        resultCheck->setChecked(false);
        factorialCheck->setChecked(false);
        resultCheck->hide();
        factorialCheck->hide();
    } else {
        // Only visibility is restored here: the ticks stay as they were, so after a visit to a
        // mode with the input table alone both boxes come back unticked.
        resultCheck->show();
        factorialCheck->show();
    }
    QDialog::showEvent(event);
}

// Checks the width first, then the choice of tables, and changes the workspace only when both are
// usable. No path closes the window, so another width can be applied straight away.
void ColumnWidthDialog::onOkClicked() {
    const std::string text = widthEdit->text().toStdString();
    const std::optional<int> width = ParseInteger(text);
    if (!width) {
        platform_.messages.Information("Statrix", "'" + text + "' is not a valid integer value.");
        return;
    }
    ColumnWidthTables tables;
    tables.input = inputCheck->isChecked();
    tables.result = resultCheck->isChecked();
    tables.factorial = factorialCheck->isChecked();
    // With no table ticked nothing is set and the callback does not run.
    if (!tables.input && !tables.result && !tables.factorial) return;
    const bool resultChanged = SetColumnWidths(ws_, *width, tables);
    // Calling an empty std::function throws, hence the test. The callback runs after the widths
    // are set, so it sees the new ones.
    if (widthsChanged_) widthsChanged_(resultChanged);
}

} // namespace statrix
