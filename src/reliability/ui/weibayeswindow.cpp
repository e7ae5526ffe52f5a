// The Weibayes window: entries with their checks, the result choice and the calculation.
#include "reliability/ui/weibayeswindow.h"

#include "documents/helppages.h"
#include "platform/folders.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace statrix {

namespace {

// The parent owns the edit, so the caller keeps a plain pointer and must not delete it. The object
// name lets findChild reach the box from outside.
QLineEdit* MakeEdit(const QString& name, const QString& text, QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    return edit;
}

} // namespace

// Builds the widgets first and connects them last, so filling in the starting texts triggers none
// of the handlers. The workspace and the platform are kept as references and must outlive the
// window.
WeibayesWindow::WeibayesWindow(const Workspace& ws, Platform& platform, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint), ws_(ws), platform_(platform) {
    setObjectName(QStringLiteral("WeibayesAnalysis"));
    setWindowTitle(QStringLiteral("Weibayes Analysis"));
    setModal(false);

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout();
    layout->addLayout(form);
    // The starting texts are the defaults of a fresh WeibayesEntries, so a changed default there
    // shows up here without an edit.
    const WeibayesEntries start;
    betaEdit = MakeEdit(QStringLiteral("betaEdit"), QString::fromStdString(start.beta), this);
    reliabilityEdit = MakeEdit(QStringLiteral("reliabilityEdit"),
                               QString::fromStdString(start.reliability), this);
    confidenceEdit =
        MakeEdit(QStringLiteral("confidenceEdit"), QString::fromStdString(start.confidence), this);
    lifeEdit = MakeEdit(QStringLiteral("lifeEdit"), QString::fromStdString(start.life), this);
    givenEdit = MakeEdit(QStringLiteral("givenEdit"), QString::fromStdString(start.given), this);
    resultEdit = MakeEdit(QStringLiteral("resultEdit"), QString(), this);
    // Read-only stops typing only; the handlers still write and clear the text.
    resultEdit->setReadOnly(true);
    givenLabel = new QLabel(QStringLiteral("Test time/cycles"), this);
    givenLabel->setObjectName(QStringLiteral("givenLabel"));
    resultLabel = new QLabel(QStringLiteral("Units"), this);
    resultLabel->setObjectName(QStringLiteral("resultLabel"));
    form->addRow(QStringLiteral("Beta"), betaEdit);
    form->addRow(QStringLiteral("Reliability [%]"), reliabilityEdit);
    form->addRow(QStringLiteral("Confidence [%]"), confidenceEdit);
    form->addRow(QStringLiteral("Life requirement"), lifeEdit);
    form->addRow(givenLabel, givenEdit);

    resultKindRadio = new QGroupBox(QStringLiteral("Select result"), this);
    resultKindRadio->setObjectName(QStringLiteral("resultKindRadio"));
    auto* radios = new QVBoxLayout(resultKindRadio);
    // The group's ids are the result choice itself: 0 asks for units, 1 for test time.
    // onCalculateClicked passes the same numbers to WeibayesResult and EditChange picks the check
    // of the fifth box by them, so the order of the items above must stay as it is.
    radioButtons_ = new QButtonGroup(this);
    const QString items[] = {QStringLiteral("Units needed for test"),
                             QStringLiteral("Test time needed")};
    for (int k = 0; k < 2; ++k) {
        auto* button = new QRadioButton(items[k], resultKindRadio);
        radioButtons_->addButton(button, k);
        radios->addWidget(button);
    }
    // Matches the two label texts set above. Checking a button from code does not emit idClicked,
    // so onResultKindClicked does not run here to set them.
    radioButtons_->button(0)->setChecked(true);
    layout->addWidget(resultKindRadio);

    auto* result = new QFormLayout();
    result->addRow(resultLabel, resultEdit);
    layout->addLayout(result);

    auto* buttons = new QHBoxLayout();
    calculateButton = new QPushButton(QStringLiteral("Calculate"), this);
    calculateButton->setObjectName(QStringLiteral("calculateButton"));
    // Enter in a box ends the edit, which runs its check, and then reaches the dialog, which
    // clicks this default button. Enter therefore also calculates.
    calculateButton->setDefault(true);
    helpButton = new QPushButton(QStringLiteral("Help"), this);
    helpButton->setObjectName(QStringLiteral("helpButton"));
    buttons->addWidget(calculateButton);
    buttons->addWidget(helpButton);
    layout->addLayout(buttons);

    connect(calculateButton, &QPushButton::clicked, this, &WeibayesWindow::onCalculateClicked);
    connect(helpButton, &QPushButton::clicked, this, &WeibayesWindow::onHelpClicked);
    connect(radioButtons_, &QButtonGroup::idClicked, this, &WeibayesWindow::onResultKindClicked);
    // The order must follow the cases of EditChange: index k here is box k + 1 there, so lifeEdit
    // at index 3 is checked as box 4.
    QLineEdit* boxes[] = {betaEdit, reliabilityEdit, confidenceEdit, lifeEdit, givenEdit};
    // A box is checked when it is left or Enter is pressed (and by "Calculate"), not on every
    // keystroke: texts on the way to a valid one ("" or "0" before "0.5") must be typeable.
    for (int k = 0; k < 5; ++k)
        connect(boxes[k], &QLineEdit::editingFinished, this, [this, k] { EditChange(k + 1); });
    // The result belongs to the entries and the result choice it was computed from: any change
    // of them empties it, so that no number stands under a label it was not computed for.
    for (QLineEdit* box : boxes)
        connect(box, &QLineEdit::textChanged, resultEdit, &QLineEdit::clear);
    setMinimumWidth(260);
}

// Hands over the texts as they stand, without checking them. onCalculateClicked runs EditChange on
// the five boxes first, so that the calculation gets the texts the checks have kept.
WeibayesEntries WeibayesWindow::Entries() const {
    WeibayesEntries e;
    e.beta = betaEdit->text().toStdString();
    e.reliability = reliabilityEdit->text().toStdString();
    e.confidence = confidenceEdit->text().toStdString();
    e.life = lifeEdit->text().toStdString();
    e.given = givenEdit->text().toStdString();
    return e;
}

// Each check takes the text of its box and returns the text to keep, which is the same text when
// nothing needs correcting. Other box numbers return early, before the null pointers could be
// used.
void WeibayesWindow::EditChange(int box) {
    QLineEdit* edit = nullptr;
    std::string (*check)(const std::string&) = nullptr;
    switch (box) {
    case 1:
        edit = betaEdit;
        check = &CheckWeibayesBeta;
        break;
    case 2:
        edit = reliabilityEdit;
        check = &CheckWeibayesReliability;
        break;
    case 3:
        edit = confidenceEdit;
        check = &CheckWeibayesConfidence;
        break;
    case 4:
        edit = lifeEdit;
        check = &CheckWeibayesLife;
        break;
    case 5:
        edit = givenEdit;
        // The given box holds the test time for "Units needed for test", else the units.
        check = radioButtons_->checkedId() == 1 ? &CheckWeibayesUnits : &CheckWeibayesGiven;
        break;
    default:
        return;
    }
    const std::string text = edit->text().toStdString();
    const std::string kept = check(text);
    // Written only on a difference, because setText moves the cursor to the end and drops the undo
    // history. A correction emits textChanged and so empties the result, while leaving a box with
    // an accepted text keeps it.
    if (kept != text) edit->setText(QString::fromStdString(kept));
}

// Swaps the meaning of the fifth box: the quantity that is not asked for becomes the given one.
// Its text stays, so 10 entered as a time now stands for 10 units; it is checked in its new
// meaning when the box is next left or at "Calculate".
void WeibayesWindow::onResultKindClicked() {
    const bool units = radioButtons_->checkedId() != 1;
    const QString result = units ? QStringLiteral("Units") : QStringLiteral("Test time/cycles");
    // A result of the other choice would stand under the wrong label.
    if (resultLabel->text() != result) resultEdit->clear();
    givenLabel->setText(units ? QStringLiteral("Test time/cycles") : QStringLiteral("Units"));
    // Must come after the comparison above, which uses the old label as the record of the previous
    // choice. A click on the button already checked finds equal texts and keeps the result.
    resultLabel->setText(result);
}

void WeibayesWindow::onCalculateClicked() {
    // Must run before the result is written: a correction made here changes a box, and that change
    // clears resultEdit.
    for (int box = 1; box <= 5; ++box) EditChange(box);
    const int item = radioButtons_->checkedId() == 1 ? 1 : 0;
    // The decimals are read from the workspace at each click, so a changed setting takes effect at
    // the next calculation. An empty optional means there is no plan for these entries; the box is
    // then emptied before the message is shown.
    const std::optional<std::string> result =
        WeibayesResult(Entries(), item, ws_.settings.decimals);
    resultEdit->setText(result ? QString::fromStdString(*result) : QString());
    if (!result) platform_.messages.Information("Weibayes Analysis", WeibayesNoPlanMessage(item));
}

void WeibayesWindow::onHelpClicked() {
    OpenHelpPage(platform_, ProgramFolder(), HelpPage::Weibayes);
}

} // namespace statrix
