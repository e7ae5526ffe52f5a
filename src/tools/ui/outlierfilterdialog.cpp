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

OutlierFilterDialog::OutlierFilterDialog(ToolContext context, QWidget* parent)
    : ToolWindow(std::move(context), QStringLiteral("Filter Outliers"), parent) {
    setObjectName(QStringLiteral("Filter"));
    ComboBox1 = ColumnList(this, 0, QStringLiteral("ComboBox1"));
    ComboBox2 = ColumnList(this, 1, QStringLiteral("ComboBox2"));
    RadioGroup1 =
        new RadioGroup(QStringLiteral("Filter"),
                       {QStringLiteral("All outliers"), QStringLiteral("Only Extreme outliers"),
                        QStringLiteral("Min/max"), QStringLiteral("Zero values")},
                       0, 1, this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    Label3 = new QLabel(QStringLiteral("Min"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Label4 = new QLabel(QStringLiteral("Max"), this);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    RadioButton1 = new QRadioButton(QStringLiteral("Exclude"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("Copy"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    auto* help = new QPushButton(QStringLiteral("Help"), this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Input"), this), 0, 0);
    layout->addWidget(ComboBox1, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Filtered"), this), 1, 0);
    layout->addWidget(ComboBox2, 1, 1);
    layout->addWidget(RadioGroup1, 2, 0, 1, 2);
    layout->addWidget(Label3, 3, 0);
    layout->addWidget(Edit1, 3, 1);
    layout->addWidget(Label4, 4, 0);
    layout->addWidget(Edit2, 4, 1);
    layout->addWidget(RadioButton1, 5, 0);
    layout->addWidget(RadioButton2, 5, 1);
    layout->addWidget(help, 6, 0);
    layout->addWidget(ok, 6, 1);

    connect(RadioGroup1, &RadioGroup::Clicked, this, [this](int) { ShowBounds(); });
    connect(ok, &QPushButton::clicked, this, &OutlierFilterDialog::Filter);
    connect(help, &QPushButton::clicked, this, [this] { OpenHelpPage(HelpPage::Filter); });
    ShowBounds();
}

void OutlierFilterDialog::ShowBounds() {
    const bool minMax = RadioGroup1->ItemIndex() == static_cast<int>(tools::FilterKind::MinMax);
    for (QWidget* w : {static_cast<QWidget*>(Label3), static_cast<QWidget*>(Edit1),
                       static_cast<QWidget*>(Label4), static_cast<QWidget*>(Edit2)})
        w->setVisible(minMax);
}

void OutlierFilterDialog::Filter() {
    if (ctx_.commitEdit) ctx_.commitEdit();
    tools::FilterRequest request;
    request.kind = static_cast<tools::FilterKind>(RadioGroup1->ItemIndex());
    request.keepInside = RadioButton1->isChecked();
    request.minText = Edit1->text().toStdString();
    request.maxText = Edit2->text().toStdString();
    const int output = ComboBox2->currentIndex() + 1;
    const tools::FilterPlan plan =
        tools::PlanFilter(ctx_.ws, ComboBox1->currentIndex() + 1, output, request);
    if (!plan.message.empty()) {
        ShowMessage(plan.message);
        return;
    }
    hide();
    tools::WriteInputColumn(ctx_.ws, output, plan.cells);
    if (ctx_.recalculate) ctx_.recalculate();
}

} // namespace statrix
