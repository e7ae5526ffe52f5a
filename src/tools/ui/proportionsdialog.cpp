// ProportionsDialog: reads the counts, calls the core's proportions test and shows its figures.
#include "tools/ui/proportionsdialog.h"

#include "numeric/numbertext.h"
#include "presentation/significance.h"
#include "widgets/toolgridview.h"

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

// Tests one proportion against a given value, or two against each other, from typed counts, and
// shows Z, p values and minimum sample sizes. MakeEdit builds the entry and result fields alike,
// differing in whether they are read-only. ShowForKind switches between the two kinds, in which
// percentage2Edit is either a result or an entry. Calculate reads the fields, resets the colours,
// calls the core and then fills and colours the results through Paint, or clears them if the input
// is refused.
QLineEdit* MakeEdit(QWidget* parent, const QString& name, const QString& text, bool output) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setReadOnly(output);
    edit->setMaximumWidth(90);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

// The neutral background of result fields; a field in this colour carries no verdict.
const QColor kSilver(192, 192, 192);

} // namespace

ProportionsDialog::ProportionsDialog(ToolContext context, QWidget* parent)
    : ToolWindow(std::move(context), QStringLiteral("Proportions"), parent) {
    setObjectName(QStringLiteral("Proportions"));
    twoPortionsRadio = new QRadioButton(QStringLiteral("2 portions"), this);
    twoPortionsRadio->setObjectName(QStringLiteral("twoPortionsRadio"));
    // Both radio buttons have the same parent and so exclude each other; the checked one here
    // decides the kind that ShowForKind sets up below.
    twoPortionsRadio->setChecked(true);
    onePortionRadio = new QRadioButton(QStringLiteral("1 portion"), this);
    onePortionRadio->setObjectName(QStringLiteral("onePortionRadio"));
    samples1Edit = MakeEdit(this, QStringLiteral("samples1Edit"), QStringLiteral("60"), false);
    events1Edit = MakeEdit(this, QStringLiteral("events1Edit"), QStringLiteral("44"), false);
    samples2Edit = MakeEdit(this, QStringLiteral("samples2Edit"), QStringLiteral("50"), false);
    events2Edit = MakeEdit(this, QStringLiteral("events2Edit"), QStringLiteral("42"), false);
    percentage1Edit = MakeEdit(this, QStringLiteral("percentage1Edit"), {}, true);
    percentage2Edit =
        MakeEdit(this, QStringLiteral("percentage2Edit"), QStringLiteral("0.1"), false);
    zEdit = MakeEdit(this, QStringLiteral("zEdit"), {}, true);
    pOneSidedEdit = MakeEdit(this, QStringLiteral("pOneSidedEdit"), {}, true);
    pTwoSidedEdit = MakeEdit(this, QStringLiteral("pTwoSidedEdit"), {}, true);
    sampleSizeOneSidedEdit = MakeEdit(this, QStringLiteral("sampleSizeOneSidedEdit"), {}, true);
    sampleSizeTwoSidedEdit = MakeEdit(this, QStringLiteral("sampleSizeTwoSidedEdit"), {}, true);
    KeepWholeNumber(samples1Edit, QStringLiteral("60"));
    KeepWholeNumber(events1Edit, QStringLiteral("44"));
    KeepWholeNumber(samples2Edit, QStringLiteral("50"));
    KeepWholeNumber(events2Edit, QStringLiteral("42"));
    KeepNumber(percentage2Edit, QStringLiteral("0.1"));

    auto* layout = new QVBoxLayout(this);
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(twoPortionsRadio);
    kinds->addWidget(onePortionRadio);
    layout->addLayout(kinds);
    auto* samples = new QGridLayout;
    samples->addWidget(new QLabel(QStringLiteral("Samples"), this), 0, 1);
    samples->addWidget(new QLabel(QStringLiteral("Events"), this), 0, 2);
    samples->addWidget(new QLabel(QStringLiteral("Percentage"), this), 0, 3);
    samples->addWidget(new QLabel(QStringLiteral("1"), this), 1, 0);
    samples->addWidget(samples1Edit, 1, 1);
    samples->addWidget(events1Edit, 1, 2);
    samples->addWidget(percentage1Edit, 1, 3);
    // This label is kept in secondSample_ so that it can be hidden together with the fields of its
    // row.
    auto* second = new QLabel(QStringLiteral("2"), this);
    samples->addWidget(second, 2, 0);
    samples->addWidget(samples2Edit, 2, 1);
    samples->addWidget(events2Edit, 2, 2);
    samples->addWidget(percentage2Edit, 2, 3);
    samples->addWidget(new QLabel(QStringLiteral("1...inf"), this), 3, 1);
    samples->addWidget(new QLabel(QStringLiteral("0...1"), this), 3, 3);
    layout->addLayout(samples);
    auto* results = new QGridLayout;
    results->addWidget(new QLabel(QStringLiteral("Z"), this), 0, 0);
    results->addWidget(zEdit, 1, 0);
    results->addWidget(new QLabel(QStringLiteral("p bigger/smaller"), this), 0, 1);
    results->addWidget(pOneSidedEdit, 1, 1);
    results->addWidget(new QLabel(QStringLiteral("p not equal"), this), 0, 2);
    results->addWidget(pTwoSidedEdit, 1, 2);
    results->addWidget(new QLabel(QStringLiteral("Min sample size"), this), 2, 1);
    results->addWidget(sampleSizeOneSidedEdit, 3, 1);
    results->addWidget(new QLabel(QStringLiteral("Min sample size"), this), 2, 2);
    results->addWidget(sampleSizeTwoSidedEdit, 3, 2);
    layout->addLayout(results);
    auto* buttons = new QHBoxLayout;
    auto* calculate = new QPushButton(QStringLiteral("Calculate"), this);
    calculate->setObjectName(QStringLiteral("calculateButton"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    auto* help = new QPushButton(QStringLiteral("Help"), this);
    buttons->addWidget(calculate);
    buttons->addWidget(close);
    buttons->addWidget(help);
    layout->addLayout(buttons);
    // Must be set before ShowForKind runs below, since that method uses the pointer without a
    // check.
    secondSample_ = second;

    connect(calculate, &QPushButton::clicked, this, &ProportionsDialog::Calculate);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    connect(help, &QPushButton::clicked, this, [this] { OpenHelpPage(HelpPage::Proportions); });
    // One connection serves both directions: as the buttons exclude each other, choosing either
    // one toggles onePortionRadio.
    connect(onePortionRadio, &QRadioButton::toggled, this, &ProportionsDialog::ShowForKind);
    ShowForKind();
    for (QLineEdit* e :
         {pOneSidedEdit, pTwoSidedEdit, sampleSizeOneSidedEdit, sampleSizeTwoSidedEdit})
        Paint(e, kSilver);
}

// Replaces the whole style sheet of the field, so the last call decides its look. Silver, for
// example, becomes background #c0c0c0 with black text #000000; only the dark teal (0, 128, 128)
// gets white text, as black would be hard to read on it.
void ProportionsDialog::Paint(QLineEdit* edit, const QColor& colour) {
    const QColor text = colour == QColor(0, 128, 128) ? Qt::white : Qt::black;
    edit->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; color: %2; }").arg(colour.name(), text.name()));
}

// Only visibility, read-only state and colour change here. The text of percentage2Edit is left as
// it stands, and the hidden counts keep their values.
void ProportionsDialog::ShowForKind() {
    const bool two = twoPortionsRadio->isChecked();
    samples2Edit->setVisible(two);
    events2Edit->setVisible(two);
    secondSample_->setVisible(two);
    // Two proportions: percentage2Edit shows p2 (silver); one: the given proportion is typed into
    // it.
    percentage2Edit->setReadOnly(two);
    // An empty style sheet gives the field back the normal look of an entry, which tells the user
    // that it can be typed into.
    if (two)
        Paint(percentage2Edit, kSilver);
    else
        percentage2Edit->setStyleSheet({});
}

void ProportionsDialog::Calculate() {
    tools::ProportionsInput in;
    in.twoProportions = twoPortionsRadio->isChecked();
    // toLongLong returns 0 for text it cannot read, so an empty field counts as 0. The numbers are
    // written back below, which shows the user the counts that were really used; " 60 " turns into
    // "60" and an empty field into "0".
    in.samples1 = samples1Edit->text().trimmed().toLongLong();
    in.events1 = events1Edit->text().trimmed().toLongLong();
    in.samples2 = samples2Edit->text().trimmed().toLongLong();
    in.events2 = events2Edit->text().trimmed().toLongLong();
    // The field is read for both kinds, though with two proportions it holds the p2 of the last
    // calculation. An unreadable text counts as 0.1, the value the field starts with.
    const ParsedNumber p0 = ParseNumber(percentage2Edit->text().toStdString());
    in.p0 = p0.valid ? p0.value : 0.1;
    samples1Edit->setText(QString::number(in.samples1));
    events1Edit->setText(QString::number(in.events1));
    samples2Edit->setText(QString::number(in.samples2));
    events2Edit->setText(QString::number(in.events2));
    // The colours are reset before the test, so neither an early return nor a result without Z
    // leaves the verdict of an earlier calculation on the fields.
    for (QLineEdit* e :
         {pOneSidedEdit, pTwoSidedEdit, sampleSizeOneSidedEdit, sampleSizeTwoSidedEdit})
        Paint(e, kSilver);

    const tools::ProportionsResult r = tools::ProportionsTest(in);
    // A message means that the figures in r are not shown. What happens to the old ones depends on
    // which message it is.
    if (!r.message.empty()) {
        if (r.message == tools::kProportionRangeMessage) {
            // A proportion out of range: the sizes read 0 and the other figures stay.
            sampleSizeOneSidedEdit->setText(QStringLiteral("0"));
            sampleSizeTwoSidedEdit->setText(QStringLiteral("0"));
        } else {
            // Refused counts: no figure of an earlier calculation may stand beside them.
            for (QLineEdit* e : {percentage1Edit, zEdit, pOneSidedEdit, pTwoSidedEdit,
                                 sampleSizeOneSidedEdit, sampleSizeTwoSidedEdit})
                e->clear();
            // With one proportion this field is the user's own entry and must survive a refusal;
            // with two it is a result and goes with the others.
            if (in.twoProportions) percentage2Edit->clear();
        }
        ShowMessage(r.message);
        return;
    }
    auto text = [](double v, int decimals) {
        return QString::fromStdString(FormatNumber(v, decimals));
    };
    percentage1Edit->setText(text(r.p1, 2));
    // Written for two proportions only, for otherwise the rounded figure would replace the
    // proportion the user typed.
    if (in.twoProportions) percentage2Edit->setText(text(r.p2, 2));
    // Without a Z there is no p either, so the three fields are emptied together and keep the
    // silver set above.
    zEdit->setText(r.hasZ ? text(r.z, 2) : QString());
    auto pText = [](double p) { return QString::fromStdString(PValueText(p, 4)); };
    pOneSidedEdit->setText(r.hasZ ? pText(r.pOneSided) : QString());
    pTwoSidedEdit->setText(r.hasZ ? pText(r.pTwoSided) : QString());
    // Each p is coloured by its own significance, so the one-sided field can show a different
    // verdict from the two-sided one for the same Z.
    if (r.hasZ) {
        Paint(pOneSidedEdit, CellBackground(tools::SignificanceColour(r.pOneSided)));
        Paint(pTwoSidedEdit, CellBackground(tools::SignificanceColour(r.pTwoSided)));
    }
    // Each sample size stands below the p of its test: the one-sided size (za = z(0.05))
    // below "p bigger/smaller", the two-sided one (za = z(0.025)) below "p not equal". Equal
    // proportions need no sample size: the fields stay empty.
    sampleSizeOneSidedEdit->setText(r.hasSampleSizes ? text(r.sampleSizeOneSided, 0) : QString());
    sampleSizeTwoSidedEdit->setText(r.hasSampleSizes ? text(r.sampleSizeTwoSided, 0) : QString());
    // Orange marks a size whose short flag the core has set. The flags are separate, so one field
    // can be orange while the other stays silver; without sizes the fields are empty and neither
    // is coloured.
    if (r.hasSampleSizes) {
        if (r.oneSidedShort) Paint(sampleSizeOneSidedEdit, QColor(255, 128, 0));
        if (r.twoSidedShort) Paint(sampleSizeTwoSidedEdit, QColor(255, 128, 0));
    }
}

} // namespace statrix
