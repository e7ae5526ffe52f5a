// MainWindow: the settings controls, the legend panels and their handlers.
#include "app/mainwindow.h"

#include "analysis/comparison.h"
#include "analysis/resulttable.h"
#include "app/qtstrings.h"
#include "documents/documentedits.h"
#include "documents/documentstate.h"
#include "documents/helppages.h"
#include "factorial/doestate.h"
#include "platform/folders.h"
#include "widgets/gridview.h"
#include "widgets/radiogroup.h"
#include "widgets/textgridmodel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>

namespace statrix {

namespace {

QCheckBox* MakeCheckBox(const QString& name, const QString& caption, bool checked,
                        const QString& hint, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setChecked(checked);
    box->setToolTip(hint);
    return box;
}

QComboBox* MakeComboBox(const QString& name, const QStringList& items, int index, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(items);
    box->setCurrentIndex(index);
    return box;
}

QLabel* MakeLegendPanel(const QString& name, const QString& caption, const QColor& colour,
                        const QColor& textColour, const QString& hint, QWidget* parent) {
    auto* panel = new QLabel(caption, parent);
    panel->setObjectName(name);
    panel->setAlignment(Qt::AlignCenter);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::WindowText, textColour);
    panel->setPalette(palette);
    panel->setToolTip(hint);
    return panel;
}

// An integer text, as the Delphi StrToInt reads it: optional sign and digits only.
bool IsInteger(const QString& text, int* value) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (ok && value != nullptr) *value = v;
    return ok && !text.trimmed().isEmpty();
}

} // namespace

void MainWindow::CreateControls() {
    QWidget* client = centralWidget();
    const WorkspaceSettings& s = ws_->settings;

    decimalsLabel_ = new QLabel(QStringLiteral("Decimals"), client);
    Edit1 = new QLineEdit(QString::number(s.decimals), client);
    Edit1->installEventFilter(this); // a file dropped on it opens
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setToolTip(QStringLiteral("Amount of digits behind the point"));
    decimalsLabel_->setBuddy(Edit1);
    connect(Edit1, &QLineEdit::textEdited, this, &MainWindow::Edit1Change);

    ComboBox2 = MakeComboBox(QStringLiteral("ComboBox2"),
                             {QStringLiteral("GRR"), QStringLiteral("Basic"), QStringLiteral("DOE"),
                              QStringLiteral("Weibull")},
                             ModeBasic, client);
    connect(ComboBox2, &QComboBox::activated, this, &MainWindow::ComboBox2Change);

    Label1 = new QLabel(client);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->hide();

    CheckBox1 = MakeCheckBox(QStringLiteral("CheckBox1"), QStringLiteral("Graph"), s.showGraph,
                             QStringLiteral("Graph on/off"), client);
    connect(CheckBox1, &QCheckBox::clicked, this, &MainWindow::CheckBox1Click);
    CheckBox2 = MakeCheckBox(QStringLiteral("CheckBox2"), QStringLiteral("Result"), s.showResult,
                             QStringLiteral("result on/off"), client);
    connect(CheckBox2, &QCheckBox::clicked, this, &MainWindow::CheckBox2Click);

    // The mode controls; ApplyLayout shows those of the current mode.
    CheckBox5 = MakeCheckBox(
        QStringLiteral("CheckBox5"), QStringLiteral("Check"), s.checkArray,
        QStringLiteral("Check the factorial array for errors and whether it is balanced"), client);
    connect(CheckBox5, &QCheckBox::clicked, this, &MainWindow::CheckBox5Click);
    CheckBox3 = MakeCheckBox(QStringLiteral("CheckBox3"), QStringLiteral("Destructive (nested)"),
                             s.destructive, QString(), client);
    connect(CheckBox3, &QCheckBox::clicked, this, &MainWindow::CheckBox3Click);
    useResultLabel_ = new QLabel(QStringLiteral("Use result Column"), client);
    QStringList columns{QStringLiteral("All")};
    for (int c = 1; c <= 10; ++c) columns << QString::fromStdString(ColumnLetters(c));
    ComboBox1 = MakeComboBox(QStringLiteral("ComboBox1"), columns, s.useResultColumn, client);
    useResultLabel_->setBuddy(ComboBox1);
    connect(ComboBox1, &QComboBox::activated, this, &MainWindow::ComboBox1Change);
    ComboBox3 =
        MakeComboBox(QStringLiteral("ComboBox3"),
                     {QStringLiteral("Both"), QStringLiteral("Lower"), QStringLiteral("Upper")},
                     s.weibullBounds, client);
    connect(ComboBox3, &QComboBox::activated, this, &MainWindow::ComboBox3Change);
    ComboBox4 =
        MakeComboBox(QStringLiteral("ComboBox4"),
                     {QStringLiteral("Graph"), QStringLiteral("Result")}, s.weibullView, client);
    connect(ComboBox4, &QComboBox::activated, this, &MainWindow::ComboBox4Change);
    ComboBox5 =
        MakeComboBox(QStringLiteral("ComboBox5"),
                     {QStringLiteral("Lower"), QStringLiteral("Mean"), QStringLiteral("Upper")},
                     s.weibullMethod, client);
    connect(ComboBox5, &QComboBox::activated, this, &MainWindow::ComboBox5Change);
    Label10 = new QLabel(QStringLiteral("Confidence %"), client);
    Label10->setObjectName(QStringLiteral("Label10"));
    Edit6 = new QLineEdit(QString::fromStdString(s.confidencePercent), client);
    Edit6->installEventFilter(this); // a file dropped on it opens
    Edit6->setObjectName(QStringLiteral("Edit6"));
    Label10->setBuddy(Edit6);
    // Texts on the way to a valid confidence ("" after deleting 80, before 95) are let be while
    // typing; the box is checked when it is left or Enter is pressed.
    connect(Edit6, &QLineEdit::textEdited, this, &MainWindow::Edit6Edited);
    connect(Edit6, &QLineEdit::editingFinished, this, &MainWindow::Edit6Change);

    RadioGroup1 = new RadioGroup(QStringLiteral("Graphs"),
                                 {QStringLiteral("Histogram"), QStringLiteral("Boxplot"),
                                  QStringLiteral("Time series"), QStringLiteral("Correlation")},
                                 s.graphKind, 2, client);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    connect(RadioGroup1, &RadioGroup::Clicked, this, &MainWindow::RadioGroup1Click);
    CheckBox4 = MakeCheckBox(QStringLiteral("CheckBox4"), QStringLiteral("Same Axis"), s.sameAxis,
                             QString(), client);
    connect(CheckBox4, &QCheckBox::clicked, this, &MainWindow::CheckBox4Click);
    // The t-test's two items carry no caption: one-sided (half p) and two-sided.
    RadioGroup2 =
        new RadioGroup(QStringLiteral("t-test"), {QString(), QString()}, s.tTestSides, 2, client);
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    // The two items carry no caption; their tooltips say which test they choose.
    RadioGroup2->Button(0)->setToolTip(QStringLiteral("one-sided"));
    RadioGroup2->Button(1)->setToolTip(QStringLiteral("two-sided"));
    connect(RadioGroup2, &RadioGroup::Clicked, this, &MainWindow::RadioGroup2Click);
    RadioGroup3 = new RadioGroup(QStringLiteral("F-test"),
                                 {QStringLiteral("bigger/smaller"), QStringLiteral("not equal")},
                                 s.fTestSides, 1, client);
    RadioGroup3->setObjectName(QStringLiteral("RadioGroup3"));
    connect(RadioGroup3, &RadioGroup::Clicked, this, &MainWindow::RadioGroup3Click);
    CheckBox6 =
        MakeCheckBox(QStringLiteral("CheckBox6"), QStringLiteral("Not normally distributed"),
                     s.notNormal, QString(), client);
    connect(CheckBox6, &QCheckBox::clicked, this, &MainWindow::CheckBox6Click);

    const QStringList groups = ToQStringList(ResultGroupList(s.notNormal));
    // The selectors share one popup menu whose "Help" opens the result table's page.
    auto* selectorMenu = new QMenu(client);
    selectorMenu->setObjectName(QStringLiteral("SelectorPopupMenu"));
    QAction* selectorHelp = selectorMenu->addAction(QStringLiteral("Help"));
    connect(selectorHelp, &QAction::triggered, this,
            [this] { OpenHelpPage(platform_, ProgramFolder(), HelpPage::ResultTable); });
    for (int i = 0; i < ResultSelectorCount; ++i) {
        QComboBox* box = MakeComboBox(QStringLiteral("ComboBox%1").arg(9 + i), groups,
                                      s.resultSelectors[static_cast<size_t>(i)], client);
        box->setToolTip(QStringLiteral("Select result"));
        box->setMaxVisibleItems(ResultGroupItems);
        connect(box, &QComboBox::activated, this, [this, i] { ResultSelectorChange(i); });
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(
            box, &QWidget::customContextMenuRequested, selectorMenu,
            [box, selectorMenu](const QPoint& pos) { selectorMenu->popup(box->mapToGlobal(pos)); });
        selectors_[static_cast<size_t>(i)] = box;
    }
}

void MainWindow::CreateLegend() {
    QWidget* client = centralWidget();
    // "Error" and "Unbal." lie behind the four result panels and show when those narrow.
    Panel9 = MakeLegendPanel(QStringLiteral("Panel9"), QStringLiteral("Error"), QColor(255, 0, 255),
                             Qt::black, QStringLiteral("Indicates an error in the factorial array"),
                             client);
    Panel10 = MakeLegendPanel(
        QStringLiteral("Panel10"), QStringLiteral("Unbal."), QColor(166, 202, 240), Qt::black,
        QStringLiteral("This factor is not balanced the levels have not the same amount"), client);
    Panel2 = MakeLegendPanel(QStringLiteral("Panel2"), QStringLiteral("Not normally dist."),
                             QColor(255, 0, 0), Qt::white,
                             QStringLiteral("Look out with red boxes dataset is not normally "
                                            "distributed!"),
                             client);
    Panel3 = MakeLegendPanel(QStringLiteral("Panel3"), QStringLiteral("Small sample size"),
                             QColor(255, 128, 0), Qt::black,
                             QStringLiteral("Amount of samples too small"), client);
    Panel4 = MakeLegendPanel(QStringLiteral("Panel4"), QStringLiteral("Significant"),
                             QColor(255, 255, 0), Qt::black, QStringLiteral("Significant result"),
                             client);
    Panel5 = MakeLegendPanel(QStringLiteral("Panel5"), QStringLiteral("Not Significant "),
                             QColor(0, 128, 128), Qt::white,
                             QStringLiteral("The result is not significant"), client);
    Panel6 = MakeLegendPanel(QStringLiteral("Panel6"), QStringLiteral("Extreme outlier"),
                             QColor(128, 128, 128), Qt::white,
                             QStringLiteral("Extreme Outliers input graph"), client);
    Panel7 =
        MakeLegendPanel(QStringLiteral("Panel7"), QStringLiteral("Outlier"), QColor(192, 192, 192),
                        Qt::black, QStringLiteral("Outliers input graph"), client);
    Panel9->lower();
    Panel10->lower();
}

void MainWindow::Edit1Change() {
    // New decimals rewrite the shown numbers but are no edit to undo.
    History().Close();
    const std::string shown =
        SetDecimals(*ws_, doc_->doe, Edit1->text().toStdString(), resultMeasure_, Hooks());
    History().Rebase();
    if (Edit1->text().toStdString() != shown) Edit1->setText(QString::fromStdString(shown));
    RefreshTables();
}

void MainWindow::CheckBox1Click() {
    ws_->settings.showGraph = CheckBox1->isChecked();
    ApplyLayout();
    if (ws_->settings.showGraph) RedrawGraphs();
}

void MainWindow::CheckBox2Click() {
    ws_->settings.showResult = CheckBox2->isChecked();
    if (ws_->settings.showResult) {
        // The normality and comparison tests were skipped while the results were hidden; every
        // column is read and tested again so that no result from before is shown as current.
        InvalidateAllColumns(*ws_);
        RecalculateNow();
    } else {
        ApplyLayout();
    }
}

void MainWindow::RadioGroup1Click() {
    ws_->settings.graphKind = RadioGroup1->ItemIndex();
    ApplyLayout();
    RedrawGraphs();
}

void MainWindow::CheckBox4Click() {
    ws_->settings.sameAxis = CheckBox4->isChecked();
    ApplyLayout();
    RedrawGraphs();
}

void MainWindow::RadioGroup2Click() {
    ws_->settings.tTestSides = RadioGroup2->ItemIndex();
    ComputeTTests(*ws_);
    BuildResultTable(*ws_, resultMeasure_);
    resultModel_->Refresh();
}

void MainWindow::RadioGroup3Click() {
    ws_->settings.fTestSides = RadioGroup3->ItemIndex();
    RecalculateNow();
}

// The captions that depend on "Not normally distributed": the two radio groups and item 6 of the
// twelve result group selectors ("Diff mean" or "Diff Median"); each selector keeps its index.
void MainWindow::SwapSelectorLists(bool notNormal) {
    RadioGroup2->setTitle(notNormal ? QStringLiteral("M/W") : QStringLiteral("t-test"));
    RadioGroup3->setTitle(notNormal ? QStringLiteral("Levene") : QStringLiteral("F-test"));
    const QStringList groups = ToQStringList(ResultGroupList(notNormal));
    for (QComboBox* box : selectors_) {
        const QSignalBlocker block(box);
        const int index = box->currentIndex();
        for (int i = 0; i < box->count() && i < groups.size(); ++i) box->setItemText(i, groups[i]);
        box->setCurrentIndex(index);
    }
}

void MainWindow::CheckBox6Click() {
    const bool notNormal = CheckBox6->isChecked();
    ws_->settings.notNormal = notNormal;
    SwapSelectorLists(notNormal);
    InvalidateAllColumns(*ws_);
    RecalculateNow();
}

void MainWindow::ComboBox2Change() {
    const auto requested = static_cast<StatMode>(ComboBox2->currentIndex());
    if (!SwitchModeEdit(History(), *ws_, *doc_, requested, resultMeasure_, Hooks())) {
        const QSignalBlocker block(ComboBox2);
        ComboBox2->setCurrentIndex(ModeBasic);
        platform_.messages.Information("Statrix", ModeRefusedMessage(requested));
    }
    // The splitters return to their start positions and the factorial table to the input
    // table's top row.
    panel8Left_ = 384;
    panel11Left_ = 562;
    RefreshTables();
    StringGrid1->SetTopRow(StringGrid11->TopRow());
    SyncResultWidths();
    ApplyLayout();
    // The result table's columns changed meaning: in Basic and Weibull modes it stands under
    // the input table's columns again, in GRR and DOE modes it starts with "All factors".
    const bool factorial = ws_->settings.mode == ModeGrr || ws_->settings.mode == ModeDoe;
    StringGrid12->horizontalScrollBar()->setValue(
        factorial ? 0 : StringGrid11->horizontalScrollBar()->value());
    StringGrid2->horizontalScrollBar()->setValue(0);
    ShowSpeed();
    UpdateUndoActions();
}

void MainWindow::ComboBox1Change() {
    ws_->settings.useResultColumn = ComboBox1->currentIndex();
    RecalculateNow();
}

void MainWindow::CheckBox3Click() {
    ws_->settings.destructive = CheckBox3->isChecked();
    RecalculateNow();
}

void MainWindow::CheckBox5Click() {
    SetCheckArray(*ws_, doc_->doe, CheckBox5->isChecked());
    RecalculateNow();
}

void MainWindow::ComboBox3Change() {
    ws_->settings.weibullBounds = ComboBox3->currentIndex();
    RecalculateNow();
}

void MainWindow::ComboBox4Change() {
    ws_->settings.weibullView = ComboBox4->currentIndex();
    ApplyLayout();
}

void MainWindow::ComboBox5Change() {
    ws_->settings.weibullMethod = ComboBox5->currentIndex();
    RecalculateNow();
}

namespace {

bool ValidConfidence(const QString& text) {
    int value = 0;
    return IsInteger(text, &value) && value >= 0 && value <= 100;
}

} // namespace

void MainWindow::Edit6Edited() {
    if (!ValidConfidence(Edit6->text())) return;
    const std::string confidence = Edit6->text().trimmed().toStdString();
    if (confidence == ws_->settings.confidencePercent) return;
    ws_->settings.confidencePercent = confidence;
    RecalculateNow();
}

void MainWindow::Edit6Change() {
    // A confidence that is not a whole percentage from 0 to 100 goes back to the default.
    if (!ValidConfidence(Edit6->text())) Edit6->setText(QStringLiteral("90"));
    const std::string confidence = Edit6->text().trimmed().toStdString();
    if (confidence == ws_->settings.confidencePercent) return;
    ws_->settings.confidencePercent = confidence;
    RecalculateNow();
}

void MainWindow::ResultSelectorChange(int selector) {
    ws_->settings.resultSelectors[static_cast<size_t>(selector)] =
        selectors_[static_cast<size_t>(selector)]->currentIndex();
    BuildResultTable(*ws_, resultMeasure_);
    resultModel_->Refresh();
}

void MainWindow::ShowSpeedClick() {
    Label1->show();
    ApplyLayout();
}

} // namespace statrix
