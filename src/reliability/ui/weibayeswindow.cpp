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

// Takes five text entries and a choice of result, and shows either a number of units or a test
// time. Leaving a box sends its text through EditChange, which puts a default in place of text
// that the box's check refuses. Button1Click repeats those checks, gathers the texts with
// Entries() and hands them to WeibayesResult; when no result comes back, a message is shown
// instead. Edit6 holds the result and is emptied by a change of an entry or of the choice, so a
// calculation has to write it last.
QLineEdit* MakeEdit(const QString& name, const QString& text, QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    return edit;
}

} // namespace

// Builds the widgets first and connects them at the end, so filling in the start values runs no
// handler. The window keeps references to the workspace and the platform, so both must outlive it.
WeibayesWindow::WeibayesWindow(const Workspace& ws, Platform& platform, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint), ws_(ws), platform_(platform) {
    setObjectName(QStringLiteral("WeibayesAnalysis"));
    setWindowTitle(QStringLiteral("Weibayes Analysis"));
    setModal(false);

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout();
    layout->addLayout(form);
    // A default-constructed WeibayesEntries supplies the start texts; they pass the checks, so
    // "Calculate" works at once.
    const WeibayesEntries start;
    Edit1 = MakeEdit(QStringLiteral("Edit1"), QString::fromStdString(start.beta), this);
    Edit2 = MakeEdit(QStringLiteral("Edit2"), QString::fromStdString(start.reliability), this);
    Edit3 = MakeEdit(QStringLiteral("Edit3"), QString::fromStdString(start.confidence), this);
    Edit4 = MakeEdit(QStringLiteral("Edit4"), QString::fromStdString(start.life), this);
    Edit5 = MakeEdit(QStringLiteral("Edit5"), QString::fromStdString(start.given), this);
    Edit6 = MakeEdit(QStringLiteral("Edit6"), QString(), this);
    Edit6->setReadOnly(true);
    // These two labels are kept as members because RadioGroup1Click swaps their texts; the start
    // texts belong to choice 0, which is checked below.
    Label5 = new QLabel(QStringLiteral("Test time/cycles"), this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label6 = new QLabel(QStringLiteral("Units"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    form->addRow(QStringLiteral("Beta"), Edit1);
    form->addRow(QStringLiteral("Reliability [%]"), Edit2);
    form->addRow(QStringLiteral("Confidence [%]"), Edit3);
    form->addRow(QStringLiteral("Life requirement"), Edit4);
    form->addRow(Label5, Edit5);

    RadioGroup1 = new QGroupBox(QStringLiteral("Select result"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    auto* radios = new QVBoxLayout(RadioGroup1);
    radioButtons_ = new QButtonGroup(this);
    const QString items[] = {QStringLiteral("Units needed for test"),
                             QStringLiteral("Test time needed")};
    for (int k = 0; k < 2; ++k) {
        auto* button = new QRadioButton(items[k], RadioGroup1);
        // The id k is the item number that WeibayesResult expects: 0 for units, 1 for test time.
        // Reordering the items would change what is computed.
        radioButtons_->addButton(button, k);
        radios->addWidget(button);
    }
    radioButtons_->button(0)->setChecked(true);
    layout->addWidget(RadioGroup1);

    auto* result = new QFormLayout();
    result->addRow(Label6, Edit6);
    layout->addLayout(result);

    auto* buttons = new QHBoxLayout();
    Button1 = new QPushButton(QStringLiteral("Calculate"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Help"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, &WeibayesWindow::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &WeibayesWindow::Button2Click);
    // idClicked comes from a click, not from setChecked(), so code that checks a button itself
    // must also call RadioGroup1Click.
    connect(radioButtons_, &QButtonGroup::idClicked, this, &WeibayesWindow::RadioGroup1Click);
    QLineEdit* boxes[] = {Edit1, Edit2, Edit3, Edit4, Edit5};
    // A box is checked when it is left or Enter is pressed (and by "Calculate"), not on every
    // keystroke: texts on the way to a valid one ("" or "0" before "0.5") must be typeable.
    for (int k = 0; k < 5; ++k)
        connect(boxes[k], &QLineEdit::editingFinished, this, [this, k] { EditChange(k + 1); });
    // The result belongs to the entries and the result choice it was computed from: any change
    // of them empties it, so that no number stands under a label it was not computed for.
    for (QLineEdit* box : boxes) connect(box, &QLineEdit::textChanged, Edit6, &QLineEdit::clear);
    setMinimumWidth(260);
}

WeibayesEntries WeibayesWindow::Entries() const {
    WeibayesEntries e;
    e.beta = Edit1->text().toStdString();
    e.reliability = Edit2->text().toStdString();
    e.confidence = Edit3->text().toStdString();
    e.life = Edit4->text().toStdString();
    e.given = Edit5->text().toStdString();
    return e;
}

// Picks the box and its check by number, 1 to 5, and ignores other numbers. The check returns the
// text to keep: "abc" in box 2 becomes "90", while "80" stays as typed.
void WeibayesWindow::EditChange(int box) {
    QLineEdit* edit = nullptr;
    std::string (*check)(const std::string&) = nullptr;
    switch (box) {
    case 1:
        edit = Edit1;
        check = &CheckWeibayesBeta;
        break;
    case 2:
        edit = Edit2;
        check = &CheckWeibayesReliability;
        break;
    case 3:
        edit = Edit3;
        check = &CheckWeibayesConfidence;
        break;
    case 4:
        edit = Edit4;
        check = &CheckWeibayesLife;
        break;
    case 5:
        edit = Edit5;
        check = &CheckWeibayesGiven;
        break;
    default:
        return;
    }
    const std::string text = edit->text().toStdString();
    const std::string kept = check(text);
    // Writing only a changed text leaves the cursor of a valid entry alone. A replaced text emits
    // textChanged, which also empties the result.
    if (kept != text) edit->setText(QString::fromStdString(kept));
}

// Swaps the roles of the fifth entry and the result: with units wanted the entry is a test time,
// otherwise it is a number of units. The number in Edit5 stays and is simply read in its new role.
void WeibayesWindow::RadioGroup1Click() {
    const bool units = radioButtons_->checkedId() != 1;
    const QString result = units ? QStringLiteral("Units") : QStringLiteral("Test time/cycles");
    // A result of the other choice would stand under the wrong label.
    if (Label6->text() != result) Edit6->clear();
    Label5->setText(units ? QStringLiteral("Test time/cycles") : QStringLiteral("Units"));
    Label6->setText(result);
}

// Runs the checks before reading the boxes, because the button can be clicked programmatically
// without a box losing focus. With the start entries the result is 81 units.
void WeibayesWindow::Button1Click() {
    for (int box = 1; box <= 5; ++box) EditChange(box);
    const int item = radioButtons_->checkedId() == 1 ? 1 : 0;
    const std::optional<std::string> result =
        WeibayesResult(Entries(), item, ws_.settings.decimals);
    // Set after the checks, since a corrected entry clears Edit6. Without a plan the box is left
    // empty, so no old number remains behind the message.
    Edit6->setText(result ? QString::fromStdString(*result) : QString());
    if (!result) platform_.messages.Information("Weibayes Analysis", WeibayesNoPlanMessage(item));
}

void WeibayesWindow::Button2Click() {
    OpenHelpPage(platform_, ProgramFolder(), HelpPage::Weibayes);
}

} // namespace statrix
