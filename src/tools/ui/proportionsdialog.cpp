// ProportionsDialog: reads the counts, calls the core's proportions test and shows its figures.
#include "tools/ui/proportionsdialog.h"

#include "numeric/numbertext.h"
#include "tools/ui/toolgridview.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace statrix {

namespace {

// Runs one form for two tests, one proportion against a given one or two against each other.
// Calculate turns the texts into counts, writes the counts it used back, calls ProportionsTest and
// spreads the figures over the read-only fields, with colours for significance and short samples.
// RadioButton2 picks the test and with it the role of Edit6, which is an output for two
// proportions and an input for one; ShowForKind switches that role. The fields keep their text
// between runs, so each way out of Calculate decides which old figures may stay.
QLineEdit* MakeEdit(QWidget* parent, const QString& name, const QString& text, bool output) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setReadOnly(output);
    edit->setMaximumWidth(90);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

// Neutral background of the result fields; painting it also wipes the colour left by an earlier
// run.
const QColor kSilver(192, 192, 192);

} // namespace

ProportionsDialog::ProportionsDialog(ToolContext context, QWidget* parent)
    : ToolWindow(std::move(context), QStringLiteral("Proportions"), parent) {
    setObjectName(QStringLiteral("Proportions"));
    RadioButton2 = new QRadioButton(QStringLiteral("2 portions"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton2->setChecked(true);
    RadioButton1 = new QRadioButton(QStringLiteral("1 portion"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    // The form opens with a complete example: 44 events in 60 samples, about 0.73, against 42 in
    // 50, which is 0.84.
    Edit1 = MakeEdit(this, QStringLiteral("Edit1"), QStringLiteral("60"), false);
    Edit2 = MakeEdit(this, QStringLiteral("Edit2"), QStringLiteral("44"), false);
    Edit3 = MakeEdit(this, QStringLiteral("Edit3"), QStringLiteral("50"), false);
    Edit4 = MakeEdit(this, QStringLiteral("Edit4"), QStringLiteral("42"), false);
    Edit5 = MakeEdit(this, QStringLiteral("Edit5"), {}, true);
    Edit6 = MakeEdit(this, QStringLiteral("Edit6"), QStringLiteral("0.1"), false);
    Edit7 = MakeEdit(this, QStringLiteral("Edit7"), {}, true);
    Edit8 = MakeEdit(this, QStringLiteral("Edit8"), {}, true);
    Edit9 = MakeEdit(this, QStringLiteral("Edit9"), {}, true);
    Edit10 = MakeEdit(this, QStringLiteral("Edit10"), {}, true);
    Edit11 = MakeEdit(this, QStringLiteral("Edit11"), {}, true);
    // The fallbacks repeat the starting texts, so emptying the first field while typing brings 60
    // back.
    KeepWholeNumber(Edit1, QStringLiteral("60"));
    KeepWholeNumber(Edit2, QStringLiteral("44"));
    KeepWholeNumber(Edit3, QStringLiteral("50"));
    KeepWholeNumber(Edit4, QStringLiteral("42"));
    KeepNumber(Edit6, QStringLiteral("0.1"));

    auto* layout = new QVBoxLayout(this);
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(RadioButton2);
    kinds->addWidget(RadioButton1);
    layout->addLayout(kinds);
    auto* samples = new QGridLayout;
    samples->addWidget(new QLabel(QStringLiteral("Samples"), this), 0, 1);
    samples->addWidget(new QLabel(QStringLiteral("Events"), this), 0, 2);
    samples->addWidget(new QLabel(QStringLiteral("Percentage"), this), 0, 3);
    samples->addWidget(new QLabel(QStringLiteral("1"), this), 1, 0);
    samples->addWidget(Edit1, 1, 1);
    samples->addWidget(Edit2, 1, 2);
    samples->addWidget(Edit5, 1, 3);
    auto* second = new QLabel(QStringLiteral("2"), this);
    samples->addWidget(second, 2, 0);
    samples->addWidget(Edit3, 2, 1);
    samples->addWidget(Edit4, 2, 2);
    samples->addWidget(Edit6, 2, 3);
    samples->addWidget(new QLabel(QStringLiteral("1...inf"), this), 3, 1);
    samples->addWidget(new QLabel(QStringLiteral("0...1"), this), 3, 3);
    layout->addLayout(samples);
    auto* results = new QGridLayout;
    results->addWidget(new QLabel(QStringLiteral("Z"), this), 0, 0);
    results->addWidget(Edit7, 1, 0);
    results->addWidget(new QLabel(QStringLiteral("p bigger/smaller"), this), 0, 1);
    results->addWidget(Edit8, 1, 1);
    results->addWidget(new QLabel(QStringLiteral("p not equal"), this), 0, 2);
    results->addWidget(Edit9, 1, 2);
    results->addWidget(new QLabel(QStringLiteral("Min sample size"), this), 2, 1);
    results->addWidget(Edit10, 3, 1);
    results->addWidget(new QLabel(QStringLiteral("Min sample size"), this), 2, 2);
    results->addWidget(Edit11, 3, 2);
    layout->addLayout(results);
    auto* buttons = new QHBoxLayout;
    auto* calculate = new QPushButton(QStringLiteral("Calculate"), this);
    calculate->setObjectName(QStringLiteral("Button2"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    auto* help = new QPushButton(QStringLiteral("Help"), this);
    buttons->addWidget(calculate);
    buttons->addWidget(close);
    buttons->addWidget(help);
    layout->addLayout(buttons);
    // Has to be set before the ShowForKind call below, which uses the pointer.
    secondSample_ = second;

    connect(calculate, &QPushButton::clicked, this, &ProportionsDialog::Calculate);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    connect(help, &QPushButton::clicked, this, [this] { OpenHelpPage(HelpPage::Proportions); });
    // RadioButton1 toggles when it is chosen and again when RadioButton2 takes over, so this one
    // connection covers both directions.
    connect(RadioButton1, &QRadioButton::toggled, this, &ProportionsDialog::ShowForKind);
    ShowForKind();
    for (QLineEdit* e : {Edit8, Edit9, Edit10, Edit11}) Paint(e, kSilver);
}

// Replaces the whole style sheet of the field, so the last call decides both colours. The teal
// compared here is the NotSignificant colour of CellBackground and needs white text; the two
// values must stay equal or the p would turn black on teal.
void ProportionsDialog::Paint(QLineEdit* edit, const QColor& colour) {
    const QColor text = colour == QColor(0, 128, 128) ? Qt::white : Qt::black;
    edit->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; color: %2; }").arg(colour.name(), text.name()));
}

// Changes what is visible and editable but calculates nothing. Edit6 keeps its text across a
// switch, so a p2 shown there becomes the given proportion until another is typed.
void ProportionsDialog::ShowForKind() {
    const bool two = RadioButton2->isChecked();
    Edit3->setVisible(two);
    Edit4->setVisible(two);
    secondSample_->setVisible(two);
    // Two proportions: Edit6 shows p2 (silver); one: the given proportion is typed into it.
    Edit6->setReadOnly(two);
    // An empty style sheet takes the silver away and gives Edit6 the normal look of an input.
    if (two)
        Paint(Edit6, kSilver);
    else
        Edit6->setStyleSheet({});
}

// Reads every field whichever test is chosen, so the hidden second sample is passed along too and
// twoProportions tells the core which test to run.
void ProportionsDialog::Calculate() {
    tools::ProportionsInput in;
    in.twoProportions = RadioButton2->isChecked();
    // toLongLong gives 0 for text that is no whole number or does not fit, so such a field reaches
    // the test as 0.
    in.samples1 = Edit1->text().trimmed().toLongLong();
    in.events1 = Edit2->text().trimmed().toLongLong();
    in.samples2 = Edit3->text().trimmed().toLongLong();
    in.events2 = Edit4->text().trimmed().toLongLong();
    // The fallback of 0.1 matters when Edit6 holds no number, for example after refused counts
    // cleared it and the user then switched to one proportion.
    const ParsedNumber p0 = ParseNumber(Edit6->text().toStdString());
    in.p0 = p0.valid ? p0.value : 0.1;
    // Shows the counts really used: 060 becomes 60. setText does not emit textEdited, so the
    // KeepWholeNumber handlers stay quiet.
    Edit1->setText(QString::number(in.samples1));
    Edit2->setText(QString::number(in.events1));
    Edit3->setText(QString::number(in.samples2));
    Edit4->setText(QString::number(in.events2));
    // Done before the test, so that the early return below leaves no significance colour from the
    // previous run.
    for (QLineEdit* e : {Edit8, Edit9, Edit10, Edit11}) Paint(e, kSilver);

    const tools::ProportionsResult r = tools::ProportionsTest(in);
    if (!r.message.empty()) {
        // The two kinds of refusal are told apart by the message text, so the comparison uses the
        // shared constant; every other message takes the branch that clears the figures.
        if (r.message == tools::kProportionRangeMessage) {
            // A proportion out of range: the sizes read 0 and the other figures stay.
            Edit10->setText(QStringLiteral("0"));
            Edit11->setText(QStringLiteral("0"));
        } else {
            // Refused counts: no figure of an earlier calculation may stand beside them.
            for (QLineEdit* e : {Edit5, Edit7, Edit8, Edit9, Edit10, Edit11}) e->clear();
            // With one proportion Edit6 holds the user's own input and is left alone.
            if (in.twoProportions) Edit6->clear();
        }
        ShowMessage(r.message);
        return;
    }
    auto text = [](double v, int decimals) {
        return QString::fromStdString(FormatNumber(v, decimals));
    };
    Edit5->setText(text(r.p1, 2));
    if (in.twoProportions) Edit6->setText(text(r.p2, 2));
    // Without a Z the three fields are emptied instead of keeping older figures, and the p fields
    // stay silver.
    Edit7->setText(r.hasZ ? text(r.z, 2) : QString());
    Edit8->setText(r.hasZ ? text(r.pOneSided, 4) : QString());
    Edit9->setText(r.hasZ ? text(r.pTwoSided, 4) : QString());
    if (r.hasZ) {
        // The colour is chosen from the full p and not from the four decimals shown, so a p close
        // to a limit can look rounded onto it and still have the colour of its true side.
        Paint(Edit8, CellBackground(tools::SignificanceColour(r.pOneSided)));
        Paint(Edit9, CellBackground(tools::SignificanceColour(r.pTwoSided)));
    }
    // Each sample size stands below the p of its test: the one-sided size (za = z(0.05))
    // below "p bigger/smaller", the two-sided one (za = z(0.025)) below "p not equal". Equal
    // proportions need no sample size: the fields stay empty.
    Edit10->setText(r.hasSampleSizes ? text(r.sampleSizeOneSided, 0) : QString());
    Edit11->setText(r.hasSampleSizes ? text(r.sampleSizeTwoSided, 0) : QString());
    if (r.hasSampleSizes) {
        // Orange is also the SmallSample colour of CellBackground. Each size has its own flag, so
        // one field can turn orange while the other stays silver.
        if (r.oneSidedShort) Paint(Edit10, QColor(255, 128, 0));
        if (r.twoSidedShort) Paint(Edit11, QColor(255, 128, 0));
    }
}

} // namespace statrix
