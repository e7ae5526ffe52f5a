/*
 * Builds a small form of three text fields and, on Ok, hands their raw text with the shared
 * workspace context to GenerateGrrArray, which returns a result saying whether the plan was
 * written. The callback given at construction runs after each attempt, and the result then decides
 * whether the window hides or shows a message.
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
    // Widgets get the dialog as parent, so it deletes them; the returned pointer is only a
    // borrowed handle for reading the text later.
    auto field = [this, form](const QString& name, const QString& caption) {
        auto* edit = new QLineEdit(QStringLiteral("0"), this);
        edit->setObjectName(name);
        auto* label = new QLabel(caption, this);
        label->setBuddy(edit);
        form->addRow(label, edit);
        return edit;
    };
    partsEdit = field(QStringLiteral("partsEdit"), QStringLiteral("Parts"));
    operatorsEdit = field(QStringLiteral("operatorsEdit"), QStringLiteral("Operators"));
    replicationsEdit = field(QStringLiteral("replicationsEdit"), QStringLiteral("Replications"));
    okButton = new QPushButton(QStringLiteral("Ok"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &GrrPlanDialog::OkClick);
    helpButton = new QPushButton(QStringLiteral("Help"), this);
    helpButton->setObjectName(QStringLiteral("helpButton"));
    connect(helpButton, &QPushButton::clicked, this, [this] { OpenHelpPage(HelpPage::GaugeRR); });
    auto* buttons = new QHBoxLayout;
    // The stretch comes first, so it takes the spare width and pushes both buttons to the right.
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(helpButton);
    auto* layout = new QVBoxLayout(this);
    // The form and button row were created without a parent; adding them here passes their
    // ownership to the outer layout.
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(260, 150);
}

void GrrPlanDialog::OkClick() {
    // The texts go over unparsed, including the initial "0", so nothing is checked in this window.
    const GrrPlanResult plan = GenerateGrrArray(ctx_.ws, partsEdit->text().toStdString(),
                                                operatorsEdit->text().toStdString(),
                                                replicationsEdit->text().toStdString());
    // The factor names are written in any case.
    if (planned_) planned_();
    if (!plan.written) {
        ShowMessage(plan.message);
        return;
    }
    // Hiding keeps the dialog object and the entered numbers.
    hide();
}

} // namespace statrix
