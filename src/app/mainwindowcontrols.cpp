// MainWindow: the settings controls, the legend panels and their handlers.
#include "app/mainwindow.h"

#include "analysis/comparison.h"
#include "app/qtstrings.h"
#include "documents/documentedits.h"
#include "documents/documentstate.h"
#include "documents/helppages.h"
#include "factorial/doestate.h"
#include "platform/folders.h"
#include "presentation/resulttable.h"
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

// The state is set with setChecked(), which emits no clicked() signal. The on...Clicked handlers
// listen to clicked(), so giving a box its state from code never runs them, whether here or later.
QCheckBox* MakeCheckBox(const QString& name, const QString& caption, bool checked,
                        const QString& hint, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setChecked(checked);
    box->setToolTip(hint);
    return box;
}

// The handlers are connected to activated(), which Qt emits for a choice by the user and not for
// setCurrentIndex(). An index set from code therefore does not change a setting or start a
// recalculation.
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
    // Without this the label would leave its background to the parent and the Window colour set
    // below would not be painted.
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
    // toInt() clears `ok` for empty text, for text such as "9.5" and for a number beyond the range
    // of int. Spaces around the digits are accepted: " 95 " gives 95. On failure *value keeps what
    // the caller put there.
    const int v = text.trimmed().toInt(&ok);
    if (ok && value != nullptr) *value = v;
    return ok && !text.trimmed().isEmpty();
}

} // namespace

// Builds the controls as children of the central widget, which must exist by now, and fills them
// from ws_->settings. Several lists are stored by index alone, so the order of their items is part
// of the meaning of the setting: inserting or moving an item changes what a stored number selects.
void MainWindow::CreateControls() {
    QWidget* client = centralWidget();
    const WorkspaceSettings& s = ws_->settings;

    decimalsLabel_ = new QLabel(QStringLiteral("Decimals"), client);
    decimalsEdit = new QLineEdit(QString::number(s.decimals), client);
    decimalsEdit->installEventFilter(this); // a file dropped on it opens
    decimalsEdit->setObjectName(QStringLiteral("decimalsEdit"));
    decimalsEdit->setToolTip(QStringLiteral("Amount of digits behind the point"));
    decimalsLabel_->setBuddy(decimalsEdit);
    // textEdited() reports typing but not setText(). onDecimalsEdited() may write a corrected text
    // back into this box, and with textChanged() it would call itself again.
    connect(decimalsEdit, &QLineEdit::textEdited, this, &MainWindow::onDecimalsEdited);

    QStringList modeNames;
    // onModeChanged() casts the index of the chosen item straight to StatMode, so the rows of
    // kModeTable must stand in the order of the enum's values.
    for (const ModeTraits& mode : kModeTable) modeNames << QString::fromLatin1(mode.name);
    modeCombo = MakeComboBox(QStringLiteral("modeCombo"), modeNames, StartMode, client);
    connect(modeCombo, &QComboBox::activated, this, &MainWindow::onModeChanged);

    recalcTimeLabel = new QLabel(client);
    recalcTimeLabel->setObjectName(QStringLiteral("recalcTimeLabel"));
    // Stays hidden until ShowSpeedClick() shows it.
    recalcTimeLabel->hide();

    graphCheck = MakeCheckBox(QStringLiteral("graphCheck"), QStringLiteral("Graph"), s.showGraph,
                              QStringLiteral("Graph on/off"), client);
    connect(graphCheck, &QCheckBox::clicked, this, &MainWindow::onGraphClicked);
    resultCheck = MakeCheckBox(QStringLiteral("resultCheck"), QStringLiteral("Result"),
                               s.showResult, QStringLiteral("result on/off"), client);
    connect(resultCheck, &QCheckBox::clicked, this, &MainWindow::onResultClicked);

    // The mode controls; ApplyLayout shows those of the current mode.
    checkArrayCheck = MakeCheckBox(
        QStringLiteral("checkArrayCheck"), QStringLiteral("Check"), s.checkArray,
        QStringLiteral("Check the factorial array for errors and whether it is balanced"), client);
    connect(checkArrayCheck, &QCheckBox::clicked, this, &MainWindow::onCheckArrayClicked);
    destructiveCheck =
        MakeCheckBox(QStringLiteral("destructiveCheck"), QStringLiteral("Destructive (nested)"),
                     s.destructive, QString(), client);
    connect(destructiveCheck, &QCheckBox::clicked, this, &MainWindow::onDestructiveClicked);
    useResultLabel_ = new QLabel(QStringLiteral("Use result Column"), client);
    QStringList columns{QStringLiteral("All")};
    // "All" takes index 0, so the index of a column's item equals its number: index 3 is the text
    // of ColumnLetters(3). onUseResultColumnChanged() stores the index unconverted.
    for (int c = 1; c <= 10; ++c) columns << QString::fromStdString(ColumnLetters(c));
    useResultColumnCombo =
        MakeComboBox(QStringLiteral("useResultColumnCombo"), columns, s.useResultColumn, client);
    useResultLabel_->setBuddy(useResultColumnCombo);
    connect(useResultColumnCombo, &QComboBox::activated, this,
            &MainWindow::onUseResultColumnChanged);
    // Stored as 0 for both bounds, 1 for lower and 2 for upper. This numbering differs from that
    // of the method box below, where lower is 0, mean 1 and upper 2, so the two settings cannot be
    // compared or exchanged.
    weibullBoundsCombo =
        MakeComboBox(QStringLiteral("weibullBoundsCombo"),
                     {QStringLiteral("Both"), QStringLiteral("Lower"), QStringLiteral("Upper")},
                     s.weibullBounds, client);
    connect(weibullBoundsCombo, &QComboBox::activated, this, &MainWindow::onWeibullBoundsChanged);
    weibullViewCombo =
        MakeComboBox(QStringLiteral("weibullViewCombo"),
                     {QStringLiteral("Graph"), QStringLiteral("Result")}, s.weibullView, client);
    connect(weibullViewCombo, &QComboBox::activated, this, &MainWindow::onWeibullViewChanged);
    weibullMethodCombo =
        MakeComboBox(QStringLiteral("weibullMethodCombo"),
                     {QStringLiteral("Lower"), QStringLiteral("Mean"), QStringLiteral("Upper")},
                     s.weibullMethod, client);
    connect(weibullMethodCombo, &QComboBox::activated, this, &MainWindow::onWeibullMethodChanged);
    confidenceLabel = new QLabel(QStringLiteral("Confidence %"), client);
    confidenceLabel->setObjectName(QStringLiteral("confidenceLabel"));
    confidenceEdit = new QLineEdit(QString::fromStdString(s.confidencePercent), client);
    confidenceEdit->installEventFilter(this); // a file dropped on it opens
    confidenceEdit->setObjectName(QStringLiteral("confidenceEdit"));
    confidenceLabel->setBuddy(confidenceEdit);
    // Texts on the way to a valid confidence ("" after deleting 80, before 95) are let be while
    // typing; the box is checked when it is left or Enter is pressed.
    connect(confidenceEdit, &QLineEdit::textEdited, this, &MainWindow::onConfidenceEdited);
    // editingFinished() comes both on Enter and when the box loses the focus, so the handler may
    // run several times for one text. The comparison in onConfidenceEdited() keeps the repeats
    // from recalculating.
    connect(confidenceEdit, &QLineEdit::editingFinished, this, &MainWindow::onConfidenceFinished);

    // The item's position is the stored graph kind: 0 histogram, 1 boxplot, 2 time series, 3
    // correlation.
    graphKindRadio = new RadioGroup(QStringLiteral("Graphs"),
                                    {QStringLiteral("Histogram"), QStringLiteral("Boxplot"),
                                     QStringLiteral("Time series"), QStringLiteral("Correlation")},
                                    s.graphKind, 2, client);
    graphKindRadio->setObjectName(QStringLiteral("graphKindRadio"));
    connect(graphKindRadio, &RadioGroup::Clicked, this, &MainWindow::onGraphKindClicked);
    sameAxisCheck = MakeCheckBox(QStringLiteral("sameAxisCheck"), QStringLiteral("Same Axis"),
                                 s.sameAxis, QString(), client);
    connect(sameAxisCheck, &QCheckBox::clicked, this, &MainWindow::onSameAxisClicked);
    // The t-test's two items carry no caption: one-sided (half p) and two-sided.
    // Item 0 halves the two-sided p of the t-test or the Mann-Whitney test; item 1 keeps it.
    tTestRadio = new RadioGroup(QStringLiteral("t-test"),
                                {QStringLiteral("one-sided"), QStringLiteral("two-sided")},
                                s.tTestSides, 2, client);
    tTestRadio->setObjectName(QStringLiteral("tTestRadio"));
    connect(tTestRadio, &RadioGroup::Clicked, this, &MainWindow::onTTestClicked);
    fTestRadio = new RadioGroup(QStringLiteral("F-test"),
                                {QStringLiteral("bigger/smaller"), QStringLiteral("not equal")},
                                s.fTestSides, 1, client);
    fTestRadio->setObjectName(QStringLiteral("fTestRadio"));
    connect(fTestRadio, &RadioGroup::Clicked, this, &MainWindow::onFTestClicked);
    notNormalCheck =
        MakeCheckBox(QStringLiteral("notNormalCheck"), QStringLiteral("Not normally distributed"),
                     s.notNormal, QString(), client);
    connect(notNormalCheck, &QCheckBox::clicked, this, &MainWindow::onNotNormalClicked);

    const QStringList groups = ToQStringList(ResultGroupList(s.notNormal));
    // The selectors share one popup menu whose "Help" opens the result table's page.
    auto* selectorMenu = new QMenu(client);
    selectorMenu->setObjectName(QStringLiteral("SelectorPopupMenu"));
    QAction* selectorHelp = selectorMenu->addAction(QStringLiteral("Help"));
    connect(selectorHelp, &QAction::triggered, this,
            [this] { OpenHelpPage(platform_, ProgramFolder(), HelpPage::ResultTable); });
    // The object names count from 1 and the settings from 0: "resultSelector1" edits
    // resultSelectors[0].
    for (int i = 0; i < ResultSelectorCount; ++i) {
        QComboBox* box = MakeComboBox(QStringLiteral("resultSelector%1").arg(1 + i), groups,
                                      s.resultSelectors[static_cast<size_t>(i)], client);
        box->setToolTip(QStringLiteral("Select result"));
        box->setMaxVisibleItems(ResultGroupItems);
        // `i` is captured by value, so each box keeps its own index after the loop has ended; a
        // reference would refer to a variable that is gone.
        connect(box, &QComboBox::activated, this, [this, i] { ResultSelectorChange(i); });
        // With this policy Qt emits customContextMenuRequested() instead of opening a menu itself.
        // The position arrives in the box's own coordinates, while popup() expects screen
        // coordinates, hence mapToGlobal() below.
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
    errorLegend = MakeLegendPanel(
        QStringLiteral("errorLegend"), QStringLiteral("Error"), QColor(255, 0, 255), Qt::black,
        QStringLiteral("Indicates an error in the factorial array"), client);
    unbalancedLegend = MakeLegendPanel(
        QStringLiteral("unbalancedLegend"), QStringLiteral("Unbal."), QColor(166, 202, 240),
        Qt::black,
        QStringLiteral("This factor is not balanced the levels have not the same amount"), client);
    notNormalLegend =
        MakeLegendPanel(QStringLiteral("notNormalLegend"), QStringLiteral("Not normally dist."),
                        QColor(255, 0, 0), Qt::white,
                        QStringLiteral("Look out with red boxes dataset is not normally "
                                       "distributed!"),
                        client);
    smallSampleLegend = MakeLegendPanel(
        QStringLiteral("smallSampleLegend"), QStringLiteral("Small sample size"),
        QColor(255, 128, 0), Qt::black, QStringLiteral("Amount of samples too small"), client);
    significantLegend = MakeLegendPanel(QStringLiteral("significantLegend"),
                                        QStringLiteral("Significant"), QColor(255, 255, 0),
                                        Qt::black, QStringLiteral("Significant result"), client);
    notSignificantLegend = MakeLegendPanel(
        QStringLiteral("notSignificantLegend"), QStringLiteral("Not Significant "),
        QColor(0, 128, 128), Qt::white, QStringLiteral("The result is not significant"), client);
    extremeOutlierLegend = MakeLegendPanel(
        QStringLiteral("extremeOutlierLegend"), QStringLiteral("Extreme outlier"),
        QColor(128, 128, 128), Qt::white, QStringLiteral("Extreme Outliers input graph"), client);
    outlierLegend = MakeLegendPanel(QStringLiteral("outlierLegend"), QStringLiteral("Outlier"),
                                    QColor(192, 192, 192), Qt::black,
                                    QStringLiteral("Outliers input graph"), client);
    // lower() puts a widget beneath all its siblings. Since "Unbal." is lowered last, it ends at
    // the very bottom with "Error" directly above it. Panels created after these calls would start
    // on top of both.
    errorLegend->lower();
    unbalancedLegend->lower();
}

void MainWindow::onDecimalsEdited() {
    // New decimals rewrite the shown numbers but are no edit to undo.
    History().Close();
    // SetDecimals() returns the text the box should show, which may differ from what was typed. It
    // must stay between Close() and Rebase(), so that the history takes the rewritten numbers as
    // its new starting point and not as a step.
    const std::string shown =
        SetDecimals(*ws_, *doc_, decimalsEdit->text().toStdString(), resultMeasure_, Hooks());
    History().Rebase();
    // Written back only when it differs, because setText() moves the cursor to the end and would
    // disturb typing in the middle of the text.
    if (decimalsEdit->text().toStdString() != shown)
        decimalsEdit->setText(QString::fromStdString(shown));
    RefreshTables();
}

// The layout comes first so that the graphs are drawn for the place the strip has just been given.
// Hiding them needs no drawing.
void MainWindow::onGraphClicked() {
    ws_->settings.showGraph = graphCheck->isChecked();
    ApplyLayout();
    if (ws_->settings.showGraph) RedrawGraphs();
}

void MainWindow::onResultClicked() {
    ws_->settings.showResult = resultCheck->isChecked();
    if (ws_->settings.showResult) {
        // The normality and comparison tests were skipped while the results were hidden; every
        // column is read and tested again so that no result from before is shown as current.
        InvalidateAllColumns(*ws_);
        RecalculateNow();
    } else {
        // Hiding leaves the computed results alone and only changes the layout; the work of
        // bringing them up to date falls to the next showing.
        ApplyLayout();
    }
}

// The kind of graph changes the drawing and not the statistics, so no recalculation runs.
void MainWindow::onGraphKindClicked() {
    ws_->settings.graphKind = graphKindRadio->ItemIndex();
    ApplyLayout();
    RedrawGraphs();
}

void MainWindow::onSameAxisClicked() {
    ws_->settings.sameAxis = sameAxisCheck->isChecked();
    ApplyLayout();
    RedrawGraphs();
}

// Changing the sides needs no full recalculation: the t-tests are computed again from the analysis
// already held in the workspace. The order matters, since the table is built from the new test
// results and the model then shows the built table.
void MainWindow::onTTestClicked() {
    ws_->settings.tTestSides = tTestRadio->ItemIndex();
    ComputeTTests(ws_->settings, ws_->analysis);
    BuildResultTable(*ws_, resultMeasure_);
    resultModel_->Refresh();
}

// Unlike the t-test's sides, this choice runs the whole pipeline.
void MainWindow::onFTestClicked() {
    ws_->settings.fTestSides = fTestRadio->ItemIndex();
    RecalculateNow();
}

// The captions that depend on "Not normally distributed": the two radio groups and item 6 of the
// twelve result group selectors ("Diff mean" or "Diff Median"); each selector keeps its index.
void MainWindow::SwapSelectorLists(bool notNormal) {
    tTestRadio->setTitle(notNormal ? QStringLiteral("M/W") : QStringLiteral("t-test"));
    fTestRadio->setTitle(notNormal ? QStringLiteral("Levene") : QStringLiteral("F-test"));
    const QStringList groups = ToQStringList(ResultGroupList(notNormal));
    for (QComboBox* box : selectors_) {
        const QSignalBlocker block(box);
        const int index = box->currentIndex();
        // The texts are replaced in place instead of clearing and refilling the list, which would
        // lose the selection. The double bound keeps the loop inside both lists should their
        // lengths ever differ.
        for (int i = 0; i < box->count() && i < groups.size(); ++i) box->setItemText(i, groups[i]);
        box->setCurrentIndex(index);
    }
}

void MainWindow::onNotNormalClicked() {
    const bool notNormal = notNormalCheck->isChecked();
    ws_->settings.notNormal = notNormal;
    SwapSelectorLists(notNormal);
    // The columns must be invalidated before the pipeline runs, so that no column keeps results
    // obtained under the other setting.
    InvalidateAllColumns(*ws_);
    RecalculateNow();
}

void MainWindow::onModeChanged() {
    const auto requested = static_cast<StatMode>(modeCombo->currentIndex());
    // A refused switch puts the box back to the start mode before the message appears, and then
    // carries on below. From there on the mode is read from the workspace through ModeOf() and
    // never from `requested`, so the same steps serve both outcomes.
    if (!SwitchModeEdit(History(), *ws_, *doc_, requested, resultMeasure_, Hooks())) {
        const QSignalBlocker block(modeCombo);
        modeCombo->setCurrentIndex(StartMode);
        platform_.messages.Information("Statrix", ModeRefusedMessage(requested));
    }
    // The splitters return to their start positions and the factorial table to the input
    // table's top row.
    factorialSplitterLeft_ = ModeOf(*ws_).factorialSplitterStart;
    sideSplitterLeft_ = ModeOf(*ws_).sideSplitterStart;
    // The views take over their grids' new contents before the top row is set, so that the row
    // applies to the table as it now is.
    RefreshTables();
    factorialGrid->SetTopRow(inputGrid->TopRow());
    SyncResultWidths();
    // Has to precede the scrolling below: a scroll bar limits setValue() to its current range,
    // which depends on the size of the view. With a maximum of 120 left from the old layout, a
    // value of 200 would end as 120.
    ApplyLayout();
    // The result table's columns changed meaning: in Basic and Weibull modes it stands under
    // the input table's columns again, in GRR and DOE modes it starts with "All factors".
    resultGrid->horizontalScrollBar()->setValue(
        ModeOf(*ws_).resultColumnsAreLevelGroups ? 0 : inputGrid->horizontalScrollBar()->value());
    levelStrip->horizontalScrollBar()->setValue(0);
    ShowSpeed();
    // The switch went through the history, so the step named by "Undo" or "Redo" may have changed.
    UpdateUndoActions();
}

void MainWindow::onUseResultColumnChanged() {
    ws_->settings.useResultColumn = useResultColumnCombo->currentIndex();
    RecalculateNow();
}

void MainWindow::onDestructiveClicked() {
    ws_->settings.destructive = destructiveCheck->isChecked();
    RecalculateNow();
}

void MainWindow::onCheckArrayClicked() {
    // Goes through SetCheckArray() and not a plain assignment because the DOE state of the
    // document is involved as well as the workspace.
    SetCheckArray(*ws_, doc_->doe, checkArrayCheck->isChecked());
    RecalculateNow();
}

void MainWindow::onWeibullBoundsChanged() {
    ws_->settings.weibullBounds = weibullBoundsCombo->currentIndex();
    RecalculateNow();
}

// Switches between graph and result by layout alone; the bounds and the method, in contrast,
// recalculate.
void MainWindow::onWeibullViewChanged() {
    ws_->settings.weibullView = weibullViewCombo->currentIndex();
    ApplyLayout();
}

void MainWindow::onWeibullMethodChanged() {
    ws_->settings.weibullMethod = weibullMethodCombo->currentIndex();
    RecalculateNow();
}

namespace {

bool ValidConfidence(const QString& text) {
    int value = 0;
    // The order of the tests matters: `value` counts only once IsInteger() has accepted the text.
    // Both ends belong to the range, so "0" and "100" pass while "-1", "101" and "95.5" fail.
    return IsInteger(text, &value) && value >= 0 && value <= 100;
}

} // namespace

// Every valid text on the way is taken. Changing 80 to 95 by deleting and typing recalculates for
// "8", ignores the empty box, then recalculates for "9" and again for "95".
void MainWindow::onConfidenceEdited() {
    if (!ValidConfidence(confidenceEdit->text())) return;
    const std::string confidence = confidenceEdit->text().trimmed().toStdString();
    // Compares texts, not numbers, so "095" counts as a change from "95" and recalculates.
    if (confidence == ws_->settings.confidencePercent) return;
    ws_->settings.confidencePercent = confidence;
    RecalculateNow();
}

void MainWindow::onConfidenceFinished() {
    // A confidence that is not a whole percentage from 0 to 100 goes back to the default.
    if (!ValidConfidence(confidenceEdit->text())) confidenceEdit->setText(QStringLiteral("90"));
    // Called directly because the setText() above emits no textEdited(); without this call the box
    // would show 90 while the setting kept its former value.
    onConfidenceEdited();
}

// `selector` counts from 0 and indexes both the boxes and the settings. A selector only chooses
// which results are shown, so the table is rebuilt from the existing analysis without
// recalculating.
void MainWindow::ResultSelectorChange(int selector) {
    ws_->settings.resultSelectors[static_cast<size_t>(selector)] =
        selectors_[static_cast<size_t>(selector)]->currentIndex();
    BuildResultTable(*ws_, resultMeasure_);
    resultModel_->Refresh();
}

void MainWindow::ShowSpeedClick() {
    recalcTimeLabel->show();
    // The label was hidden until now, so the controls are placed again with it visible.
    ApplyLayout();
}

} // namespace statrix
