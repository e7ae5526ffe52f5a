/*
 * Turns an action choice and two column lists into either a preview or a change of the factorial
 * table. While a pair is being chosen it is kept in the shared ctx_.doe.combinePreview, and the
 * recalculation that follows lets the array check mark the columns affected. Applying hands the
 * chosen columns to the editing functions, then clears choice and preview before recalculating.
 * Because the preview lives outside the dialog, closing and hiding both have to clear it.
 */
#include "doe/ui/editfactorialarraydialog.h"

#include "doe/factorialediting.h"
#include "factorial/doelimits.h"
#include "widgets/radiogroup.h"
#include "workspace/workspace.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace statrix {

namespace {

QComboBox* MakeColumnList(const QString& name, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    // The blank entry makes the list index equal to the column number: index 0 means no column,
    // index 3 is column 3. The other methods pass currentIndex() on as a column without converting
    // it.
    list->addItem(QString());
    for (int c = 1; c <= MaxFactorColumns; ++c)
        list->addItem(QString::fromStdString(ColumnLetters(c)));
    list->setMaxVisibleItems(20);
    return list;
}

} // namespace

EditFactorialArrayDialog::EditFactorialArrayDialog(DoeContext context, QWidget* parent)
    : DoeDialog(std::move(context), QStringLiteral("Edit Factorial Array"), parent) {
    setObjectName(QStringLiteral("EditFactorialArray"));
    actionChoice_ =
        new RadioGroup(QStringLiteral("Edit"),
                       {QStringLiteral("Combine Columns"), QStringLiteral("Delete Column")},
                       CombineColumns, 1, this);
    firstColumn_ = MakeColumnList(QStringLiteral("FirstColumn"), this);
    secondColumn_ = MakeColumnList(QStringLiteral("SecondColumn"), this);
    connect(actionChoice_, &RadioGroup::Clicked, this, &EditFactorialArrayDialog::ChoiceChanged);
    // activated is emitted only when the user picks an entry. The setCurrentIndex calls in
    // ResetChoice therefore do not come back into ChoiceChanged, and callers of ResetChoice
    // recalculate themselves.
    connect(firstColumn_, &QComboBox::activated, this, &EditFactorialArrayDialog::ChoiceChanged);
    connect(secondColumn_, &QComboBox::activated, this, &EditFactorialArrayDialog::ChoiceChanged);

    applyButton_ = new QPushButton(QStringLiteral("Apply"), this);
    connect(applyButton_, &QPushButton::clicked, this, &EditFactorialArrayDialog::ApplyClick);
    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    connect(okButton_, &QPushButton::clicked, this, &EditFactorialArrayDialog::OkClick);
    helpButton_ = new QPushButton(QStringLiteral("Help"), this);
    connect(helpButton_, &QPushButton::clicked, this,
            [this] { OpenHelpPage(HelpPage::EditFactorialArray); });

    auto* layout = new QGridLayout(this);
    layout->addWidget(actionChoice_, 0, 0, 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("Column"), this), 0, 1);
    layout->addWidget(firstColumn_, 0, 2);
    layout->addWidget(secondColumn_, 1, 2);
    layout->addWidget(applyButton_, 2, 0);
    layout->addWidget(helpButton_, 2, 1);
    layout->addWidget(okButton_, 2, 2);
    resize(330, 150);
}

void EditFactorialArrayDialog::UpdatePreview() {
    const int first = firstColumn_->currentIndex();
    const int second = secondColumn_->currentIndex();
    const bool combine = actionChoice_->ItemIndex() == CombineColumns;
    secondColumn_->setVisible(combine);
    // A blank list or the same column twice is no pair, so the preview is emptied.
    if (isVisible() && combine && first > 0 && second > 0 && first != second)
        ctx_.doe.combinePreview = {first, second};
    else
        ctx_.doe.combinePreview = {};
}

void EditFactorialArrayDialog::ChoiceChanged() {
    UpdatePreview();
    ctx_.recalculate();
}

void EditFactorialArrayDialog::ResetChoice() {
    firstColumn_->setCurrentIndex(0);
    secondColumn_->setCurrentIndex(0);
    ctx_.doe.combinePreview = {};
}

void EditFactorialArrayDialog::ApplyClick() {
    const int first = firstColumn_->currentIndex();
    const int second = secondColumn_->currentIndex();
    if (actionChoice_->ItemIndex() == DeleteColumn)
        DeleteFactorColumn(ctx_.ws, ctx_.doe, first);
    else
        CombineFactorColumns(ctx_.ws, ctx_.doe, first, second);
    // The pair must be gone before the recalculation: its numbers refer to the columns as they
    // were before the edit and could now point at different ones.
    ResetChoice();
    ctx_.recalculate();
}

void EditFactorialArrayDialog::OkClick() {
    // ApplyClick has already emptied the preview, so the hideEvent that follows finds nothing to
    // clear and does not recalculate a second time.
    ApplyClick();
    hide();
}

void EditFactorialArrayDialog::closeEvent(QCloseEvent* event) {
    ResetChoice();
    ctx_.recalculate();
    DoeDialog::closeEvent(event);
}

void EditFactorialArrayDialog::hideEvent(QHideEvent* event) {
    // A hidden window previews nothing.
    if (ctx_.doe.combinePreview.first != 0) {
        // Only the preview is dropped here; unlike closeEvent, this leaves the two lists as they
        // were chosen.
        ctx_.doe.combinePreview = {};
        ctx_.recalculate();
    }
    DoeDialog::hideEvent(event);
}

} // namespace statrix
