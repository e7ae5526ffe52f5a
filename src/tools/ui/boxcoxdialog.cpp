// BoxCoxDialog: binds the column, offset and λ boxes to the core's Box-Cox search and transform.
#include "tools/ui/boxcoxdialog.h"

#include "numeric/numbertext.h"
#include "presentation/toolgrids.h"
#include "tools/analysiscolumns.h"
#include "tools/inputwriting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace statrix {

// Builds the window and connects its buttons. The widgets get this window as parent, so Qt deletes
// them with it. Calculate and Transform meet only in lambdaEdit: the first fills it and the second
// reads it, so a typed λ can be applied without a search.
BoxCoxDialog::BoxCoxDialog(ToolContext context, QWidget* parent)
    : ToolWindow(std::move(context), QStringLiteral("Box-Cox transformation"), parent) {
    setObjectName(QStringLiteral("BoxCox"));
    auto* layout = new QGridLayout(this);
    sourceCombo = ColumnList(this, 0, QStringLiteral("sourceCombo"));
    offsetEdit = new QLineEdit(QStringLiteral("0"), this);
    offsetEdit->setObjectName(QStringLiteral("offsetEdit"));
    KeepNumber(offsetEdit, QStringLiteral("0"), true);
    auto* calculate = new QPushButton(QStringLiteral("Calculate"), this);
    calculate->setObjectName(QStringLiteral("calculateButton"));
    optimumLambdaEdit = new QLineEdit(this);
    optimumLambdaEdit->setObjectName(QStringLiteral("optimumLambdaEdit"));
    // Keeps the λ found by the search on view while the user tries another in lambdaEdit.
    optimumLambdaEdit->setReadOnly(true);
    lambdaEdit = new QLineEdit(QStringLiteral("1"), this);
    lambdaEdit->setObjectName(QStringLiteral("lambdaEdit"));
    KeepNumber(lambdaEdit, QStringLiteral("1"), true);
    outputCombo = ColumnList(this, 1, QStringLiteral("outputCombo"));
    auto* transform = new QPushButton(QStringLiteral("Transform"), this);
    transform->setObjectName(QStringLiteral("transformButton"));
    transformBordersCheck = new QCheckBox(QStringLiteral("Transform nominal and borders"), this);
    transformBordersCheck->setObjectName(QStringLiteral("transformBordersCheck"));
    transformBordersCheck->setChecked(true);
    auto* help = new QPushButton(QStringLiteral("Help"), this);
    summaryLabel = new QLabel(this);
    summaryLabel->setObjectName(QStringLiteral("lambdaSummaryLabel"));
    summaryLabel->setWordWrap(true);
    summaryLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    layout->addWidget(new QLabel(QStringLiteral("Column"), this), 0, 0);
    layout->addWidget(sourceCombo, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Offset"), this), 1, 0);
    layout->addWidget(offsetEdit, 1, 1);
    layout->addWidget(calculate, 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("Optimum lambda"), this), 3, 0);
    layout->addWidget(optimumLambdaEdit, 3, 1);
    layout->addWidget(summaryLabel, 4, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Transformation lambda"), this), 5, 0);
    layout->addWidget(lambdaEdit, 5, 1);
    layout->addWidget(new QLabel(QStringLiteral("Output"), this), 6, 0);
    layout->addWidget(outputCombo, 6, 1);
    layout->addWidget(transformBordersCheck, 7, 0, 1, 2);
    layout->addWidget(transform, 8, 1);
    layout->addWidget(help, 8, 0);

    connect(calculate, &QPushButton::clicked, this, &BoxCoxDialog::Calculate);
    connect(transform, &QPushButton::clicked, this, &BoxCoxDialog::Transform);
    connect(help, &QPushButton::clicked, this, [this] { OpenHelpPage(HelpPage::BoxCox); });
    // The offset belongs to the column it was entered for, so choosing a column sets it back to 0.
    // The activated signal comes from the user's choice only, not from a change of index in code.
    connect(sourceCombo, &QComboBox::activated, this,
            [this] { offsetEdit->setText(QStringLiteral("0")); });
}

// Resets the offset before the window is presented; the λ boxes and the summary are not reset
// here.
void BoxCoxDialog::Open() {
    offsetEdit->setText(QStringLiteral("0"));
    Present();
}

// Searches λ for the chosen column and shows it with its notes. It writes nothing to the
// workspace; that is left to Transform.
void BoxCoxDialog::Calculate() {
    // A cell edit still open is committed before the data are read, so that the search sees it.
    // The callback is optional, hence the test.
    if (ctx_.commitEdit) ctx_.commitEdit();
    // The list counts from 0 and the data columns from 1: the first entry is column 1.
    const int c = sourceCombo->currentIndex() + 1;
    const double offset = ParseNumber(offsetEdit->text().toStdString()).value;
    const tools::BoxCoxSearch search = tools::FindBoxCoxLambda(
        tools::InputColumnData(ctx_.ws.data, c).Present(), offset, ctx_.ws.settings.decimals);
    // On a refused search the λ boxes and the summary keep their earlier content.
    if (!search.message.empty()) {
        ShowMessage(search.message);
        return;
    }
    // The same formatted text goes into both boxes, and Transform parses it back from lambdaEdit;
    // the power applied is therefore the one shown, not the search's full-precision λ.
    const QString lambda = QString::fromStdString(FormatNumber(search.lambda, 2));
    optimumLambdaEdit->setText(lambda);
    lambdaEdit->setText(lambda);
    // The interval, the suggested power and the edge note, as the result grid words them.
    tools::ToolGrid grid;
    // A temporary grid is filled only to reuse its wording. From row 2 on, each row becomes one
    // line of the summary, as column 0, a colon and column 1.
    tools::WriteBoxCoxGrid(grid, search);
    QStringList lines;
    for (int row = 2; row < grid.RowCount(); ++row)
        lines << QString::fromStdString(std::string(grid.Cell(0, row)) + ": " +
                                        std::string(grid.Cell(1, row)));
    summaryLabel->setText(lines.join(QLatin1Char('\n')));
    // A top-level window does not grow by itself for a word-wrapped label's new height: sized
    // again from the layout's height for its width, the whole note reads.
    layout()->activate();
    // Has to follow the layout's activation, which takes in the label's new text; the size hint
    // used here would otherwise be the old one.
    adjustSize();
}

// Writes the transformed column c, and on request its settings, to column o. The order matters:
// check the powers, write the settings, write the values, recalculate, and report the refusals
// last.
void BoxCoxDialog::Transform() {
    if (ctx_.commitEdit) ctx_.commitEdit();
    const int c = sourceCombo->currentIndex() + 1;
    const int o = outputCombo->currentIndex() + 1;
    const double offset = ParseNumber(offsetEdit->text().toStdString()).value;
    const ParsedNumber lambda = ParseNumber(lambdaEdit->text().toStdString());
    // Text that is not a number counts as λ = 1, the box's initial value.
    const double power = lambda.valid ? lambda.value : 1.0;
    Workspace& ws = ctx_.ws;

    // Powers that underflow, lose the differences of the values or would all show as 0 are not
    // written at all: nothing is changed and the message says why.
    {
        // The check sees all the shifted values at once and comes before the first write, so
        // returning here leaves the workspace as it was, apart from the committed edit.
        std::vector<double> shifted;
        for (double v : tools::InputColumnData(ws.data, c).Present()) shifted.push_back(v + offset);
        const std::string problem = tools::BoxCoxPowerProblem(shifted, power, ws.settings.decimals);
        if (!problem.empty()) {
            ShowMessage(problem);
            return;
        }
    }
    // The settings rows first, while the source column's tolerances are those of the last
    // recalculation.
    int refused = 0;
    // Refused settings are collected by their label from column 0 and refused values only counted;
    // both go into the one message at the end.
    std::vector<std::string> refusedSettings;
    if (transformBordersCheck->isChecked())
        for (int row = 1; row < ResultSettingRows; ++row) {
            // Empty settings, and those for which no tolerance value is found, are passed over
            // without being reported as refused.
            if (ws.tables.ResultTable.Cell(c, row).empty()) continue;
            const std::optional<double> value = ToleranceValue(ws, c, row);
            if (!value) continue;
            // The settings get the same offset and power as the values, which keeps them on the
            // scale of the transformed data.
            const std::optional<double> t = tools::BoxCoxPower(*value + offset, power);
            if (t)
                tools::WriteResultSetting(ws, o, row, GeneralNumberText(*t));
            else
                refusedSettings.emplace_back(ws.tables.ResultTable.Cell(0, row));
        }
    const tools::DataColumn source = tools::InputColumnData(ws.data, c);
    // All results are gathered before any is written, so the output column may be the source
    // column itself.
    std::vector<tools::CellWrite> cells;
    for (std::size_t i = 0; i < source.values.size(); ++i) {
        if (!source.valid[i]) continue; // rows without a number keep the output cell
        const std::optional<double> t = tools::BoxCoxPower(source.values[i] + offset, power);
        if (!t) {
            // A refused value adds to the count and puts no entry in cells.
            ++refused;
            continue;
        }
        // The values start in table row 2, so index 0 goes to row 2 and index 5 to row 7.
        cells.push_back({static_cast<int>(i) + 2, GeneralNumberText(*t)});
    }
    tools::WriteInputColumn(ws, o, cells);
    // The edit is marked as pending before the recalculation is called, which is optional like
    // commitEdit.
    ws.status.EditPending = true;
    if (ctx_.recalculate) ctx_.recalculate();
    const std::string message = tools::BoxCoxRefusalMessage(refused, refusedSettings);
    if (!message.empty()) ShowMessage(message);
}

} // namespace statrix
