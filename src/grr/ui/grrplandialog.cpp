/*
 * Builds a small form of three number fields and, on "Ok", hands their texts unparsed to
 * `GenerateGrrArray`, which works on the workspace of the dialog's context. The constructor
 * connects one button to `OkClick` and the other to the gauge study help page. `OkClick` calls
 * `planned_` before it looks at the outcome, so the callback also runs when no plan was written.
 */
#include "grr/ui/grrplandialog.h"

#include "grr/grrplan.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace statrix {

GrrPlanDialog::GrrPlanDialog(DoeContext context, std::function<void()> planned, QWidget* parent)
    : DoeDialog(std::move(context), QStringLiteral("Generate GRR"), parent),
      planned_(std::move(planned)) {
    setObjectName(QStringLiteral("GenerateGRR"));
    auto* form = new QFormLayout;
    // Adds one captioned row and returns its edit; with the dialog as parent, Qt deletes the edit
    // and label along with it.
    auto field = [this, form](const QString& name, const QString& caption) {
        auto* edit = new QLineEdit(QStringLiteral("0"), this);
        edit->setObjectName(name);
        auto* label = new QLabel(caption, this);
        label->setBuddy(edit);
        form->addRow(label, edit);
        return edit;
    };
    Edit1 = field(QStringLiteral("Edit1"), QStringLiteral("Parts"));
    Edit2 = field(QStringLiteral("Edit2"), QStringLiteral("Operators"));
    Edit3 = field(QStringLiteral("Edit3"), QStringLiteral("Replications"));
    Button1 = new QPushButton(QStringLiteral("Ok"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &GrrPlanDialog::OkClick);
    Button2 = new QPushButton(QStringLiteral("Help"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(Button2, &QPushButton::clicked, this, [this] { OpenHelpPage(HelpPage::GaugeRR); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(260, 150);
}

void GrrPlanDialog::OkClick() {
    const GrrPlanResult plan =
        GenerateGrrArray(ctx_.ws, Edit1->text().toStdString(), Edit2->text().toStdString(),
                         Edit3->text().toStdString());
    // The factor names are written in any case.
    if (planned_) planned_();
    // A refused plan leaves the window open with the typed texts, ready to be corrected.
    if (!plan.written) {
        ShowMessage(plan.message);
        return;
    }
    // Hiding does not destroy the widget, so its fields keep their texts.
    hide();
}

} // namespace statrix
