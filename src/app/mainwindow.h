// MainWindow, the main window: the workspace tables, the settings controls, the legend, the menus
// and the splitters. Its handlers read a control, call the workspace core and show the result;
// construction, menus, controls and layout live in mainwindow*.cpp beside this file.
#pragma once

#include "documents/services.h"
#include "pipeline/recalculate.h"
#include "platform/qttextmeasure.h"
#include "workspace/modes.h"
#include "workspace/workspace.h"

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMimeData;
class QBoxLayout;
class QTimer;

namespace statrix {

class DocumentCommands;
class DoeWindows;
struct DocumentState;
class EditHistory;
class GraphStripWidget;
class GridEditing;
class GridView;
class GraphWindow;
class GrrPlanDialog;
class RadioGroup;
class PanelSplitter;
class ColumnWidthDialog;
class ControlChartWindow;
class TextGridModel;
class WeibayesWindow;
class WeibullPlotView;
class ToolWindows;
class PrintWindow;
class AboutWindow;
class CapabilityWindow;
class DebugWindow;
class RecoveryFile;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // `preferencesFolder` holds "statrix.ini" (the user's application-data folder in the
    // program; empty: no preferences are read or written).
    MainWindow(Platform& platform, const std::string& preferencesFolder, QWidget* parent = nullptr);
    ~MainWindow() override;

    Workspace& Work() { return *ws_; }
    const DocumentState& Document() const { return *doc_; }
    DocumentCommands& Documents() { return *docs_; }
    // The undo and redo steps of the user's edits.
    EditHistory& History() { return *history_; }
    // The windows of the DOE menu.
    DoeWindows& Doe() { return *doeWindows_; }
    // The Weibull plot and the Weibayes window (Weibull mode).
    WeibullPlotView& WeibullPlot() { return *weibullPlot; }
    WeibayesWindow& Weibayes() { return *weibayes_; }
    // The window "Generate GRR" of the GRR menu.
    GrrPlanDialog* GrrPlan() const { return grrPlan_; }
    // The windows of the Tools menu's analysis tools.
    ToolWindows& Tools() { return *toolWindows_; }
    // Quality, "Control Charts...".
    ControlChartWindow& ControlCharts() { return *controlCharts_; }
    // File, "Print"; Help, "About..."; Help, DeBug, "Test Calculations".
    PrintWindow& Printing() { return *printWindow_; }
    AboutWindow& About() { return *about_; }
    // Quality, "Capability Analysis...".
    CapabilityWindow& Capability() { return *capability_; }
    DebugWindow& Debug() { return *debugWindow_; }
    const Platform& Services() const { return platform_; }
    // The application title (the task bar text): "Statrix" or the document's file name.
    QString AppTitle() const { return windowIconText(); }

    // Keeps the unsaved work in a recovery file in `folder` (the program's application-data
    // folder), written `delayMs` after the last change, and offers the work that a window of an
    // ended process left there at the first activation. Without a folder nothing is kept.
    void SetRecoveryFolder(const std::string& folder, int delayMs = 3000);
    // This window's recovery file (empty without a folder).
    const std::string& RecoveryPath() const;

    // The document named on the command line, opened once at the first activation.
    void SetCommandLineDocument(const std::string& path) { commandLineDocument_ = path; }
    // Files dropped on the window: the last one is opened.
    void OpenDroppedFiles(const std::vector<std::string>& paths);

    // Runs the recalculation pipeline and shows its outcome.
    void RecalculateNow();
    // Recalculates when an edit of a table is waiting for it.
    void RecalculateIfEditPending();
    // Ends a cell edit still open in any table, handing its text over, and recalculates when an
    // edit is pending: every command that reads the workspace runs this first.
    void CommitPendingEdit();
    void ShowSpeed();
    // A message in the status bar, until the next one.
    void ShowStatus(const std::string& text);
    // Shows the current mode's tables, menus and controls and places everything for the
    // window's size.
    void ApplyLayout();
    // Brings every table view up to date with its grid.
    void RefreshTables();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Construction (mainwindowtables.cpp, mainwindowcontrols.cpp, mainwindowmenus.cpp).
    void CreateTables();
    void CreateControls();
    void CreateLegend();
    void CreateMenus();
    void CreateStatusBar();
    void LinkScrolling();
    void CreateEditing();
    void CreateDocuments();
    void CreateDoeWindows();
    void CreateGrrWindows();
    // The "&Quality" menu's "Capability Analysis..." and its window (mainwindowcapability.cpp).
    void AddCapabilityAnalysisEntry(QMenu* quality);

    // Undo and redo (mainwindowundo.cpp).
    void UndoClick();
    void RedoClick();
    void StepBack(bool redo);
    // Names the undo step of a change a secondary window made after that window's title.
    void NameEditAfterActiveWindow();
    // The Edit menu's "Undo" and "Redo" name the step they would write back.
    void UpdateUndoActions();

    // The recovery file (mainwindowrecovery.cpp).
    void RecoveryTick();
    // A number that changes with every change a document would keep.
    std::uint64_t ContentKey() const;
    // "Recover the unsaved work of <time>?" for each file left by an ended window, the newest
    // first; true when one was opened.
    bool OfferRecovery();
    // A clean exit: the recovery file goes.
    void EndRecovery();

    // Documents (mainwindowdocuments.cpp).
    void ExitClick();
    void OpenCommandLineDocument();
    // The local files of a drop; empty when it carries none.
    static std::vector<std::string> DroppedFiles(const QMimeData* data);
    // The controls show ws.settings again (after a document, a CSV import, the preferences).
    void SyncControls();
    // The table views follow their grids after the workspace was replaced.
    void TablesReplaced();
    void ColumnWidthsSet(bool resultChanged);

    // Settings handlers (mainwindowcontrols.cpp).
    void onDecimalsEdited();
    void onGraphClicked();
    void onResultClicked();
    void onGraphKindClicked();
    void onSameAxisClicked();
    void onTTestClicked();
    void onFTestClicked();
    void onNotNormalClicked();
    void SwapSelectorLists(bool notNormal);
    void onModeChanged();
    void onUseResultColumnChanged();
    void onDestructiveClicked();
    void onCheckArrayClicked();
    void onWeibullBoundsChanged();
    void onWeibullViewChanged();
    void onWeibullMethodChanged();
    void onConfidenceEdited();   // each keystroke: a valid confidence is taken at once
    void onConfidenceFinished(); // the box left or Enter: the check
    void ResultSelectorChange(int selector);
    void ShowSpeedClick();

    // Table events (mainwindowtables.cpp).
    void InputColumnResized(int col, int width);
    void LevelStripColumnResized(int col, int width);
    void SyncResultWidths();
    void FocusChanged(QWidget* old, QWidget* now);
    // A click into the GRR table or leaving it: the GRR analysis runs again (the whole
    // recalculation when an edit is waiting for it).
    void GrrTableEvent();
    // The ANOVA titles of the GRR table span their table's columns in the current layout.
    void SpanGrrTitles();

    // Layout pieces (mainwindowlayout.cpp).
    void CreateLayout();
    void ApplyModeVisibility();
    void SizeLeftColumn();
    void ClampSplitters();
    void PlaceSplitters();
    void onResultSplitterMoved(int position);
    void onTableSplitterMoved(int position, int index);
    void RedrawGraphs();
    void ShowRangeLabels();
    RecalcHooks Hooks();

    Platform& platform_;
    std::unique_ptr<Workspace> ws_;
    std::unique_ptr<DocumentState> doc_;
    std::unique_ptr<EditHistory> history_; // refers to ws_ and doc_, so it goes before them
    std::unique_ptr<DocumentCommands> docs_;
    std::string preferencesFolder_;
    std::string commandLineDocument_;
    std::unique_ptr<RecoveryFile> recovery_;
    std::string recoveryFolder_;
    QTimer* recoveryTimer_ = nullptr;
    int recoveryDelayMs_ = 3000;
    std::uint64_t seenKey_ = 0;
    std::uint64_t writtenKey_ = 0;
    std::int64_t lastChangeMs_ = 0;
    bool recoveryOnDisk_ = false;
    bool recoveryFailureShown_ = false; // the failed write's status message was shown
    ColumnWidthDialog* columnWidth_ = nullptr;
    WeibayesWindow* weibayes_ = nullptr;
    DoeWindows* doeWindows_ = nullptr;
    GrrPlanDialog* grrPlan_ = nullptr;
    ToolWindows* toolWindows_ = nullptr;
    ControlChartWindow* controlCharts_ = nullptr;
    PrintWindow* printWindow_ = nullptr;
    AboutWindow* about_ = nullptr;
    DebugWindow* debugWindow_ = nullptr;
    CapabilityWindow* capability_ = nullptr;
    QtTextMeasure inputMeasure_;
    QtTextMeasure resultMeasure_;
    int inputCharWidth_ = 12; // widest character of the input table's font

    // Tables.
    TextGridModel* inputModel_ = nullptr;
    TextGridModel* resultModel_ = nullptr;
    TextGridModel* factorialModel_ = nullptr;
    TextGridModel* levelStripModel_ = nullptr;
    TextGridModel* grrModel_ = nullptr;
    TextGridModel* weibullModel_ = nullptr;
    GridView* inputGrid = nullptr;          // input table
    GridView* resultGrid = nullptr;         // result table
    GridView* factorialGrid = nullptr;      // factorial table
    GridView* levelStrip = nullptr;         // level strip
    GridView* grrGrid = nullptr;            // GRR table
    GridView* weibullGrid = nullptr;        // Weibull table
    GraphStripWidget* graphStrip = nullptr; // graph strip
    GraphWindow* graphPop_ = nullptr;       // the big graph window "Graph Popup"
    WeibullPlotView* weibullPlot = nullptr; // Weibull plot
    QLabel* rangeHighLabel = nullptr;
    QLabel* rangeLowLabel = nullptr;
    // The interactions the ANOVA finds aliased, which the DOE effects graphs draw dashed: fitted
    // once per recalculation while a DOE effects graph is shown.
    std::vector<char> doeAliased_;
    void UpdateDoeAliased();

    // Settings controls.
    QLabel* decimalsLabel_ = nullptr;
    QLineEdit* decimalsEdit = nullptr;
    QLabel* recalcTimeLabel = nullptr;
    QLabel* recalcStatus_ = nullptr; // "Recalculated in 3 ms" in the status bar
    QString lastRecalcStatus_;       // the message the last recalculation showed
    QCheckBox* graphCheck = nullptr;
    QCheckBox* resultCheck = nullptr;
    RadioGroup* graphKindRadio = nullptr;
    QCheckBox* sameAxisCheck = nullptr;
    RadioGroup* tTestRadio = nullptr;
    RadioGroup* fTestRadio = nullptr;
    QCheckBox* notNormalCheck = nullptr;
    QComboBox* modeCombo = nullptr;
    QLabel* useResultLabel_ = nullptr;
    QComboBox* useResultColumnCombo = nullptr;
    QCheckBox* destructiveCheck = nullptr;
    QCheckBox* checkArrayCheck = nullptr;
    QComboBox* weibullBoundsCombo = nullptr;
    QComboBox* weibullViewCombo = nullptr;
    QComboBox* weibullMethodCombo = nullptr;
    QLabel* confidenceLabel = nullptr;
    QLineEdit* confidenceEdit = nullptr;
    std::array<QComboBox*, ResultSelectorCount> selectors_{}; // the result group selectors

    // Legend.
    QLabel* notNormalLegend = nullptr;
    QLabel* smallSampleLegend = nullptr;
    QLabel* significantLegend = nullptr;
    QLabel* notSignificantLegend = nullptr;
    QLabel* extremeOutlierLegend = nullptr;
    QLabel* outlierLegend = nullptr;
    QLabel* errorLegend = nullptr;
    QLabel* unbalancedLegend = nullptr;

    // The splitters and the panes they divide. resultSplitter_ holds the upper tables over the
    // lower pane (level strip, graph strip and result table); tableSplitter_ the factorial
    // table, the input table and the side panel (GRR table, Weibull plot or Weibull table).
    // With the result table hidden the strips leave the lower pane for the place under the
    // splitter.
    PanelSplitter* resultSplitter_ = nullptr;
    PanelSplitter* tableSplitter_ = nullptr;
    QWidget* sidePanel_ = nullptr;
    QWidget* lowerPane_ = nullptr;
    QWidget* stripPane_ = nullptr; // level strip and graph strip
    QWidget* graphRow_ = nullptr;  // the range labels beside the graph strip
    QWidget* rangeColumn_ = nullptr;
    QBoxLayout* rightColumn_ = nullptr;
    QBoxLayout* lowerLayout_ = nullptr;
    QBoxLayout* levelRow_ = nullptr;
    QWidget* legendBox_ = nullptr;
    QWidget* controlsColumn_ = nullptr;
    std::vector<QWidget*> controlRows_; // the rows of the controls column
    // The bars' positions in the window's client area, which the window keeps while it is
    // resized.
    int resultSplitterTop_ = -1; // -1 until the layout at the first showing chooses it
    int clientHeight_ = 0;       // the client area's height the splitter was placed for
    bool shownOnce_ = false;
    bool firstActivationDone_ = false;
    int factorialSplitterLeft_ = Modes(StartMode).factorialSplitterStart;
    int sideSplitterLeft_ = Modes(StartMode).sideSplitterStart;
    int firstSelectorTop_ = 0;
    int tTestBottom_ = 0;

    // Menus shown per mode.
    QMenu* doeMenu_ = nullptr;
    QMenu* grrMenu_ = nullptr;
    QMenu* reliabilityMenu_ = nullptr;
    QMenu* debugMenu_ = nullptr;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    QAction* boxCoxAction_ = nullptr;
    QAction* distFitAction_ = nullptr;
    QAction* failAction_ = nullptr;       // input table popup, Weibull mode
    QAction* suspensionAction_ = nullptr; // input table popup, Weibull mode

    bool syncingScroll_ = false;
    bool graphsEnabled_ = true; // GraphsEnabled: cleared while the window closes
    StatMode shownMode_ = StartMode;
};

} // namespace statrix
