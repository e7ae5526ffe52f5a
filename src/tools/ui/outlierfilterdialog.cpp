// OutlierFilterDialog: binds the columns, the filter kind and the bounds to the core's filter.
#include "tools/ui/outlierfilterdialog.h"

#include "tools/outlierfilter.h"
#include "widgets/radiogroup.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace statrix {

// Filters one input column into another by outlier rule, by typed bounds or by zero values. The
// constructor builds the choices, and ShowBounds shows the two bounds only for the kind that uses
// them. Filter packs the widgets' state into a request, lets the core plan the output cells and
// writes them only if the plan carries no message. The window keeps no state beyond its widgets.
OutlierFilterDialog::OutlierFilterDialog(ToolContext context, QWidget* parent)
    : ToolWindow(std::move(context), QStringLiteral("Filter Outliers"), parent) {
    setObjectName(QStringLiteral("Filter"));
    inputCombo = ColumnList(this, 0, QStringLiteral("inputCombo"));
    outputCombo = ColumnList(this, 1, QStringLiteral("outputCombo"));
    // The order must match tools::FilterKind, because Filter casts the index to it.
    filterRadio =
        new RadioGroup(QStringLiteral("Filter"),
                       {QStringLiteral("All outliers"), QStringLiteral("Only Extreme outliers"),
                        QStringLiteral("Min/max"), QStringLiteral("Zero values")},
                       0, 1, this);
    filterRadio->setObjectName(QStringLiteral("filterRadio"));
    minLabel = new QLabel(QStringLiteral("Min"), this);
    minEdit = new QLineEdit(this);
    minEdit->setObjectName(QStringLiteral("minEdit"));
    maxLabel = new QLabel(QStringLiteral("Max"), this);
    maxEdit = new QLineEdit(this);
    maxEdit->setObjectName(QStringLiteral("maxEdit"));
    excludeRadio = new QRadioButton(QStringLiteral("Exclude"), this);
    excludeRadio->setObjectName(QStringLiteral("excludeRadio"));
    // Radio buttons with the same parent exclude each other, so with one of the two checked at the
    // start, Filter needs to read excludeRadio alone.
    excludeRadio->setChecked(true);
    copyRadio = new QRadioButton(QStringLiteral("Copy"), this);
    copyRadio->setObjectName(QStringLiteral("copyRadio"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    auto* help = new QPushButton(QStringLiteral("Help"), this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Input"), this), 0, 0);
    layout->addWidget(inputCombo, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Filtered"), this), 1, 0);
    layout->addWidget(outputCombo, 1, 1);
    layout->addWidget(filterRadio, 2, 0, 1, 2);
    layout->addWidget(minLabel, 3, 0);
    layout->addWidget(minEdit, 3, 1);
    layout->addWidget(maxLabel, 4, 0);
    layout->addWidget(maxEdit, 4, 1);
    layout->addWidget(excludeRadio, 5, 0);
    layout->addWidget(copyRadio, 5, 1);
    layout->addWidget(help, 6, 0);
    layout->addWidget(ok, 6, 1);

    connect(filterRadio, &RadioGroup::Clicked, this, [this](int) { ShowBounds(); });
    connect(ok, &QPushButton::clicked, this, &OutlierFilterDialog::Filter);
    connect(help, &QPushButton::clicked, this, [this] { OpenHelpPage(HelpPage::Filter); });
    // Sets the visibility for the initial choice, since Clicked has not fired yet.
    ShowBounds();
}

void OutlierFilterDialog::ShowBounds() {
    const bool minMax = filterRadio->ItemIndex() == static_cast<int>(tools::FilterKind::MinMax);
    // The casts give the list a single element type; labels and edits mixed would not let the
    // compiler deduce one.
    for (QWidget* w : {static_cast<QWidget*>(minLabel), static_cast<QWidget*>(minEdit),
                       static_cast<QWidget*>(maxLabel), static_cast<QWidget*>(maxEdit)})
        w->setVisible(minMax);
}

void OutlierFilterDialog::Filter() {
    if (ctx_.commitEdit) ctx_.commitEdit();
    tools::FilterRequest request;
    request.kind = static_cast<tools::FilterKind>(filterRadio->ItemIndex());
    request.keepInside = excludeRadio->isChecked();
    // The bounds travel as typed text, even when their fields are hidden; this method does not
    // check them but shows the message the plan returns.
    request.minText = minEdit->text().toStdString();
    request.maxText = maxEdit->text().toStdString();
    // List entries count from 0 and columns from 1, so entry index 1 is column 2. The same number
    // goes into the plan and the write, which keeps both on one column.
    const int output = outputCombo->currentIndex() + 1;
    const tools::FilterPlan plan =
        tools::PlanFilter(ctx_.ws.data, inputCombo->currentIndex() + 1, output, request);
    // A refused plan ends here, before the write, and the window stays open for another try.
    if (!plan.message.empty()) {
        ShowMessage(plan.message);
        return;
    }
    hide();
    tools::WriteInputColumn(ctx_.ws, output, plan.cells);
    if (ctx_.recalculate) ctx_.recalculate();
}

} // namespace statrix
