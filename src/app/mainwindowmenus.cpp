// MainWindow: the menu bar. Entries whose windows are not part of the program yet are shown
// disabled; the mode menus are shown by ApplyLayout. The Edit menu's Cut, Copy and Paste act on
// the focused edit field; the tables' own Ctrl+C, Ctrl+X and Ctrl+V belong to their popup menus.
#include "app/mainwindow.h"

#include "app/columnwidthdialog.h"
#include "diagnostics/ui/debugwindow.h"
#include "documents/about.h"
#include "documents/helppages.h"
#include "documents/ui/aboutwindow.h"
#include "documents/ui/documentcommands.h"
#include "documents/ui/printwindow.h"
#include "doe/ui/doewindows.h"
#include "graphs/ui/graphwindow.h"
#include "grr/ui/grrplandialog.h"
#include "platform/folders.h"
#include "reliability/ui/weibayeswindow.h"
#include "spc/ui/controlchartwindow.h"
#include "tools/ui/boxcoxdialog.h"
#include "tools/ui/chisquaredialog.h"
#include "tools/ui/generatedistributiondialog.h"
#include "tools/ui/multicolumntestswindow.h"
#include "tools/ui/outlierfilterdialog.h"
#include "tools/ui/proportionsdialog.h"
#include "tools/ui/rowcalculatordialog.h"
#include "tools/ui/toolwindows.h"
#include "workspace/edithistory.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace statrix {

namespace {

// The default of enabled is false, so an entry added without a handler shows but can't be chosen;
// callers that connect one pass true. An empty key sequence leaves the action without a shortcut.
// The menu owns the action, and the returned pointer is only for naming, connecting or keeping it.
QAction* AddEntry(QMenu* menu, const QString& caption, const QKeySequence& shortcut = {},
                  bool enabled = false) {
    QAction* action = menu->addAction(caption);
    action->setShortcut(shortcut);
    action->setEnabled(enabled);
    return action;
}

// The Edit menu's text actions work on the focused edit field, the cell being edited included.
QLineEdit* FocusedLineEdit() {
    // The cast gives null both when nothing has the focus and when the focused widget is something
    // other than a line edit, so callers need just one test. The focus is read at the moment an
    // action fires, never remembered from when the menus were built.
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

} // namespace

// Needs docs_ and doeWindows_ to exist, since both are dereferenced while the menus are built. The
// column width, graph, GRR plan and Weibayes windows are reached only inside handlers, so they
// need to exist by the first click. ApplyModeVisibility uses the mode menus and the Box-Cox and
// distribution fitting actions without a null test, so this has to run before the first
// ApplyLayout that gets past its own guard.
void MainWindow::CreateMenus() {
    QMenuBar* bar = menuBar();

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    // The handlers that capture docs refer to the object itself, not to the pointer docs_. Running
    // CreateDocuments again after this point would destroy that object and leave those handlers
    // with a dangling reference.
    DocumentCommands& docs = *docs_;
    // Adds an enabled entry and connects it in one step. The object name gives code a handle that
    // stays the same when a caption or its mnemonic changes. Passing this as the context ends the
    // connection when the window is destroyed.
    auto entry = [this](QMenu* menu, const QString& caption, const QString& name,
                        const QKeySequence& shortcut, auto handler) {
        QAction* action = AddEntry(menu, caption, shortcut, true);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    entry(file, QStringLiteral("&New"), QStringLiteral("newAction"),
          QKeySequence(Qt::CTRL | Qt::Key_N), [&docs] { docs.NewClick(); });
    entry(file, QStringLiteral("&Open"), QStringLiteral("openAction"),
          QKeySequence(Qt::CTRL | Qt::Key_O), [&docs] { docs.OpenClick(); });
    // Undo back to the state just saved clears the modified mark again.
    auto saved = [this] {
        // Reads the flag the save command left behind. If the document still counts as modified,
        // the history keeps its earlier saved point, so Undo can't clear the mark at a state that
        // was not saved.
        if (!ws_->status.DocumentModified) History().MarkSaved();
    };
    entry(file, QStringLiteral("&Save"), QStringLiteral("saveAction"),
          QKeySequence(Qt::CTRL | Qt::Key_S), [&docs, saved] {
              // The command comes first because saved() judges the outcome by the modified flag;
              // the other way round it would see the state from before the save.
              docs.SaveClick();
              saved();
          });
    entry(file, QStringLiteral("Save as"), QStringLiteral("saveAsAction"), {}, [&docs, saved] {
        docs.SaveAsClick();
        saved();
    });
    file->addSeparator();
    entry(file, QStringLiteral("&Import..."), QStringLiteral("importCsvAction"), {},
          [&docs] { docs.ImportClick(); });
    entry(file, QStringLiteral("E&xport csv"), QStringLiteral("exportCsvAction"), {},
          [&docs] { docs.ExportCsvClick(); });
    file->addSeparator();
    printWindow_ = new PrintWindow(*ws_, *doc_, platform_, this);
    entry(file, QStringLiteral("&Print"), QStringLiteral("printAction"),
          QKeySequence(Qt::CTRL | Qt::Key_P), [this] {
              // A value still being typed in a cell is not in the workspace yet, so it is
              // committed before the print window opens on that workspace.
              CommitPendingEdit();
              printWindow_->Open();
          });
    // The folder is read at the click, so a change of preferencesFolder_ after the menus are built
    // is respected.
    entry(file, QStringLiteral("Save Preferences"), QStringLiteral("savePreferencesAction"), {},
          [this] { docs_->SafePreferencesClick(preferencesFolder_); });
    file->addSeparator();
    // Ctrl+Q, the key of QKeySequence::Quit on Linux, which maps to no key on Windows: given
    // outright so that every platform has it. The mnemonic E is the menu's only E.
    entry(file, QStringLiteral("&Exit"), QStringLiteral("exitAction"),
          QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { ExitClick(); });

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    // Undo and Redo write the tables back; in an edit field (a cell being edited included) they
    // are the field's own.
    undoAction_ = entry(edit, QStringLiteral("&Undo"), QStringLiteral("undoAction"),
                        QKeySequence(Qt::CTRL | Qt::Key_Z), [this] {
                            // A focused field takes the command even when it has nothing left to
                            // undo; the tables' history is reached only when the focus is outside
                            // a line edit.
                            if (QLineEdit* line = FocusedLineEdit())
                                line->undo();
                            else
                                UndoClick();
                        });
    redoAction_ = entry(edit, QStringLiteral("&Redo"), QStringLiteral("redoAction"),
                        QKeySequence(Qt::CTRL | Qt::Key_Y), [this] {
                            if (QLineEdit* line = FocusedLineEdit())
                                line->redo();
                            else
                                RedoClick();
                        });
    // setShortcuts replaces the whole list, including the key given to entry above, so Ctrl+Y has
    // to be repeated here. It stays first because the first key is the primary one, the one shown
    // beside the caption.
    redoAction_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    edit->addSeparator();
    // Cut, Copy and Paste are given no key here. If the tables' popup menus hold the same key in
    // this window, Qt may treat it as ambiguous and trigger neither action. Without a focused edit
    // field the three entries do nothing.
    QAction* cut = AddEntry(edit, QStringLiteral("Cu&t"), {}, true);
    connect(cut, &QAction::triggered, this, [] {
        if (QLineEdit* line = FocusedLineEdit()) line->cut();
    });
    QAction* copy = AddEntry(edit, QStringLiteral("&Copy"), {}, true);
    connect(copy, &QAction::triggered, this, [] {
        if (QLineEdit* line = FocusedLineEdit()) line->copy();
    });
    QAction* paste = AddEntry(edit, QStringLiteral("&Paste"), {}, true);
    connect(paste, &QAction::triggered, this, [] {
        if (QLineEdit* line = FocusedLineEdit()) line->paste();
    });
    entry(edit, QStringLiteral("Column width"), QStringLiteral("columnWidthAction"), {}, [this] {
        // Showing a window that is already visible changes nothing, so raise and activateWindow
        // are what bring it forward when it lies behind another.
        columnWidth_->show();
        columnWidth_->raise();
        columnWidth_->activateWindow();
    });

    QMenu* tools = bar->addMenu(QStringLiteral("&Tools"));
    // The tools get two callbacks into this window: one names the edit and then recalculates, the
    // other commits a cell edit still open. ModelGraphs() is called right here and not on first
    // use, which is why the DOE windows have to come before the menus.
    toolWindows_ =
        new ToolWindows(ToolContext{*ws_, platform_,
                                    [this] {
                                        NameEditAfterActiveWindow();
                                        RecalculateNow();
                                    },
                                    [this] { CommitPendingEdit(); }, doeWindows_->ModelGraphs()},
                        this);
    ToolWindows& tw = *toolWindows_;
    // The handlers in this menu ask ToolWindows for their window at the click, so building the
    // menu requests none of them. They don't commit an open edit themselves; that is left to the
    // callback in the ToolContext.
    entry(tools, QStringLiteral("&Proportions"), QStringLiteral("proportionsAction"), {},
          [&tw] { tw.Proportions()->Present(); });
    entry(tools, QStringLiteral("Chi Square test"), QStringLiteral("chiSquareAction"), {},
          [&tw] { tw.ChiSquare()->Present(); });
    using Test = MultiColumnTestsWindow::Test;
    entry(tools, QStringLiteral("&Anova one-way"), QStringLiteral("oneWayAnovaAction"), {},
          [&tw] { tw.MultiColumnTests()->ShowTest(Test::OneWayAnova); });
    // Uses the same test value as the one-way Anova entry; the second argument, true, is all that
    // sets this entry apart from it.
    entry(tools, QStringLiteral("Kruskal-Wallis test"), QStringLiteral("kruskalWallisAction"), {},
          [&tw] { tw.MultiColumnTests()->ShowTest(Test::OneWayAnova, true); });
    entry(tools, QStringLiteral("Multiple Levene test"), QStringLiteral("multipleLeveneAction"), {},
          [&tw] { tw.MultiColumnTests()->ShowTest(Test::MultiLevene); });
    entry(tools, QStringLiteral("Multiple Correlation"),
          QStringLiteral("multipleCorrelationAction"), {},
          [&tw] { tw.MultiColumnTests()->ShowTest(Test::MultiCorrelation); });
    entry(tools, QStringLiteral("Multiple Linear Regression"),
          QStringLiteral("multipleRegressionAction"), {},
          [&tw] { tw.MultiColumnTests()->ShowTest(Test::MultiRegression); });
    entry(tools, QStringLiteral("Generate &Dist"), QStringLiteral("generateDistAction"),
          QKeySequence(Qt::CTRL | Qt::Key_D), [&tw] { tw.GenerateDistribution()->Present(); });
    entry(tools, QStringLiteral("&Calculations"), QStringLiteral("calculationsAction"), {},
          [&tw] { tw.RowCalculator()->Present(); });
    entry(tools, QStringLiteral("&Filter"), QStringLiteral("filterAction"),
          QKeySequence(Qt::CTRL | Qt::Key_F), [&tw] { tw.Filter()->Present(); });
    // Kept as a member so that ApplyModeVisibility can show or hide it with the mode; the same
    // goes for the distribution fitting entry below.
    boxCoxAction_ = entry(tools, QStringLiteral("Box-Cox Transformation"),
                          QStringLiteral("boxCoxAction"), {}, [&tw] { tw.BoxCox()->Open(); });
    entry(tools, QStringLiteral("Graphs"), QStringLiteral("graphsAction"),
          QKeySequence(Qt::CTRL | Qt::Key_G), [this] {
              CommitPendingEdit();
              graphPop_->ShowGraphs();
          });
    distFitAction_ = entry(tools, QStringLiteral("Distribution fitting"),
                           QStringLiteral("distFitAction"), {}, [this] {
                               CommitPendingEdit();
                               graphPop_->ShowDistributionFitting();
                           });

    // The control charts read the input table as it stands, in every mode.
    QMenu* quality = bar->addMenu(QStringLiteral("&Quality"));
    // The chart window receives the commit callback, so its entry calls Open() without committing
    // first.
    controlCharts_ = new ControlChartWindow(
        *ws_, platform_, [this] { CommitPendingEdit(); }, this);
    entry(quality, QStringLiteral("Control Charts..."), QStringLiteral("controlChartsAction"),
          QKeySequence(Qt::CTRL | Qt::Key_K), [this] { controlCharts_->Open(); });
    // Entries stand in the order they are added, so this call puts its entry below Control Charts.
    AddCapabilityAnalysisEntry(quality);

    // The DOE, GRR and Reliability menus are built whatever the mode is, and ApplyModeVisibility
    // later shows or hides them through their menuAction(). Hiding one keeps its place in the bar,
    // so it comes back between Quality and Help.
    doeMenu_ = bar->addMenu(QStringLiteral("&DOE"));
    DoeWindows& doe = *doeWindows_;
    entry(doeMenu_, QStringLiteral("Factorial Array"), QStringLiteral("factorialArrayAction"), {},
          [this, &doe] {
              // Committing can still change the input table, so it comes before the window opens;
              // the other DOE entries keep the same order.
              CommitPendingEdit();
              doe.ShowArraySelector();
          });
    entry(doeMenu_, QStringLiteral("Edit Factorial Array"),
          QStringLiteral("editFactorialArrayAction"), {}, [this, &doe] {
              CommitPendingEdit();
              doe.ShowEditArray();
          });
    entry(doeMenu_, QStringLiteral("Rename Levels Factors"), QStringLiteral("renameLevelsAction"),
          {}, [this, &doe] {
              CommitPendingEdit();
              doe.ShowRenameLevels();
          });
    entry(doeMenu_, QStringLiteral("Block Level"), QStringLiteral("blockLevelAction"), {},
          [this, &doe] {
              CommitPendingEdit();
              doe.ShowBlockLevel();
          });
    entry(doeMenu_, QStringLiteral("Interactions"), QStringLiteral("interactionsAction"), {},
          [this, &doe] {
              CommitPendingEdit();
              doe.ShowInteractions();
          });
    entry(doeMenu_, QStringLiteral("Anova / Confirmation run"), QStringLiteral("doeAnovaAction"),
          {}, [this, &doe] {
              CommitPendingEdit();
              doe.ShowAnova();
          });
    entry(doeMenu_, QStringLiteral("Response Surface"), QStringLiteral("responseSurfaceAction"), {},
          [this, &doe] {
              CommitPendingEdit();
              doe.ShowResponseSurface();
          });

    grrMenu_ = bar->addMenu(QStringLiteral("GRR"));
    entry(grrMenu_, QStringLiteral("Generate a GRR"), QStringLiteral("GenerateaGRR1"), {}, [this] {
        CommitPendingEdit();
        grrPlan_->show();
        grrPlan_->raise();
        grrPlan_->activateWindow();
    });
    // Opens the same window as Rename Levels Factors in the DOE menu, so a change to
    // ShowRenameLevels affects both modes' menus.
    entry(grrMenu_, QStringLiteral("Rename GRR array"), QStringLiteral("renameGrrArrayAction"), {},
          [this, &doe] {
              CommitPendingEdit();
              doe.ShowRenameLevels();
          });

    reliabilityMenu_ = bar->addMenu(QStringLiteral("Reliability"));
    entry(reliabilityMenu_, QStringLiteral("Weibayes Analysis"), QStringLiteral("weibayesAction"),
          {}, [this] {
              weibayes_->show();
              weibayes_->raise();
              weibayes_->activateWindow();
          });

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    entry(help, QStringLiteral("Contents"), QStringLiteral("contentsAction"),
          QKeySequence(Qt::Key_F1),
          [this] { OpenHelpPage(platform_, ProgramFolder(), HelpPage::Support); });
    entry(help, QStringLiteral("Homepage"), QStringLiteral("homepageAction"), {},
          [this] { platform_.shell.Open(HomePageAddress); });
    // No version is compared here: the entry opens the news page and leaves the comparison to the
    // reader.
    entry(help, QStringLiteral("Version check"), QStringLiteral("versionCheckAction"), {},
          [this] { platform_.shell.Open(NewsPageAddress); });
    about_ = new AboutWindow(platform_, this);
    entry(help, QStringLiteral("About..."), QStringLiteral("aboutAction"), {}, [this] {
        about_->show();
        about_->raise();
    });
    // Kept as a member because the shortcut below pops up this same sub-menu, apart from the Help
    // menu.
    debugMenu_ = help->addMenu(QStringLiteral("DeBug"));
    debugWindow_ = new DebugWindow(platform_, this);
    entry(debugMenu_, QStringLiteral("Test Calculations"), QStringLiteral("testCalculationsAction"),
          {}, [this] {
              debugWindow_->show();
              debugWindow_->raise();
          });
    QAction* showSpeed = AddEntry(debugMenu_, QStringLiteral("Show speed"), {}, true);
    showSpeed->setObjectName(QStringLiteral("ShowSpeed"));
    connect(showSpeed, &QAction::triggered, this, &MainWindow::ShowSpeedClick);
    // Ctrl+Alt+D opens the developer's sub-menu.
    auto* debugKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D), this);
    // popup() takes screen coordinates while rect() is in the window's own, hence mapToGlobal. For
    // a window of 800 by 600 whose content starts at (100, 50) on the screen, the centre is (399,
    // 299) and the menu's corner goes to (499, 349). The Alt in the key keeps it apart from
    // Ctrl+D, which opens Generate Dist.
    connect(debugKey, &QShortcut::activated, this,
            [this] { debugMenu_->popup(mapToGlobal(rect().center())); });
}

} // namespace statrix
