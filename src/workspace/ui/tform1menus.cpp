// TForm1: the menu bar. Entries whose windows are not part of the program yet are shown
// disabled; the mode menus are shown by ApplyLayout.
#include "workspace/ui/tform1.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace statrix {

namespace {

// Builds the window's menu bar from captions, shortcuts and a few handlers. CreateMenus adds its
// entries through AddEntry, which leaves them disabled unless told otherwise; Qt does not fire the
// shortcut of a disabled action, so Ctrl+N does nothing while its entry is disabled. An entry
// created enabled is connected right after its creation, to the window or, in the Edit menu, to
// the field FocusedLineEdit finds at the moment of the click. Some menus and actions are kept in
// members for use after CreateMenus has returned.
QAction* AddEntry(QMenu* menu, const QString& caption, const QKeySequence& shortcut = {},
                  bool enabled = false) {
    QAction* action = menu->addAction(caption);
    action->setShortcut(shortcut);
    action->setEnabled(enabled);
    return action;
}

// The Edit menu's text actions work on the focused edit field, the cell being edited included.
QLineEdit* FocusedLineEdit() {
    // qobject_cast gives null both when nothing has the focus and when the focused widget is of
    // another class, so callers must test the result.
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

} // namespace

// The constructor calls this before its first recalculation, because that recalculation can run
// ApplyLayout through its hook, and ApplyLayout works on the mode menus created here.
void TForm1::CreateMenus() {
    QMenuBar* bar = menuBar();

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    AddEntry(file, QStringLiteral("&New"), QKeySequence(Qt::CTRL | Qt::Key_N));
    AddEntry(file, QStringLiteral("&Open"), QKeySequence(Qt::CTRL | Qt::Key_O));
    AddEntry(file, QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    AddEntry(file, QStringLiteral("Save as"));
    file->addSeparator();
    AddEntry(file, QStringLiteral("&Import csv"));
    AddEntry(file, QStringLiteral("E&xport csv"));
    file->addSeparator();
    AddEntry(file, QStringLiteral("&Print"), QKeySequence(Qt::CTRL | Qt::Key_P));
    AddEntry(file, QStringLiteral("Safe Preferences"));
    file->addSeparator();
    QAction* exit = AddEntry(file, QStringLiteral("&Exit"), {}, true);
    // Closing goes through the window's close event, so a handler of that event can still refuse
    // it.
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    QAction* cut = AddEntry(edit, QStringLiteral("Cu&t"), {}, true);
    // The field is looked up when the action fires, not when the menu is built, since the focus
    // moves between fields. Without a focused field the action does nothing. Passing the window as
    // context ends the connection when the window is destroyed.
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
    AddEntry(edit, QStringLiteral("Column width"));

    QMenu* tools = bar->addMenu(QStringLiteral("&Tools"));
    AddEntry(tools, QStringLiteral("&Proportions"));
    AddEntry(tools, QStringLiteral("Chi Square test"));
    AddEntry(tools, QStringLiteral("&Anova one-way"));
    AddEntry(tools, QStringLiteral("Kruskal-Wallis test"));
    AddEntry(tools, QStringLiteral("Multiple Levenve test"));
    AddEntry(tools, QStringLiteral("Multiple Correlation"));
    AddEntry(tools, QStringLiteral("Multiple Linear Regresson"));
    AddEntry(tools, QStringLiteral("Generate &Dist"), QKeySequence(Qt::CTRL | Qt::Key_D));
    AddEntry(tools, QStringLiteral("&Calculations"));
    AddEntry(tools, QStringLiteral("&Filter"), QKeySequence(Qt::CTRL | Qt::Key_F));
    boxCoxAction_ = AddEntry(tools, QStringLiteral("Box-Cox Transformation"));
    AddEntry(tools, QStringLiteral("Graphs"), QKeySequence(Qt::CTRL | Qt::Key_G));
    distFitAction_ = AddEntry(tools, QStringLiteral("Distribution fitting"));

    doeMenu_ = bar->addMenu(QStringLiteral("&DOE"));
    AddEntry(doeMenu_, QStringLiteral("Factorial Array"));
    AddEntry(doeMenu_, QStringLiteral("Edit Factorial Array"));
    AddEntry(doeMenu_, QStringLiteral("Rename Levels Factors"));
    AddEntry(doeMenu_, QStringLiteral("Block Level"));
    AddEntry(doeMenu_, QStringLiteral("Interactions"));
    AddEntry(doeMenu_, QStringLiteral("Anova / Confirmation run"));
    AddEntry(doeMenu_, QStringLiteral("Response Surface"));

    grrMenu_ = bar->addMenu(QStringLiteral("GRR"));
    AddEntry(grrMenu_, QStringLiteral("Generate a GRR"));
    AddEntry(grrMenu_, QStringLiteral("Rename GRR array"));

    reliabilityMenu_ = bar->addMenu(QStringLiteral("Reliability"));
    AddEntry(reliabilityMenu_, QStringLiteral("Weibayes Analysis"));

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    AddEntry(help, QStringLiteral("Contents"), QKeySequence(Qt::Key_F1));
    AddEntry(help, QStringLiteral("Homepage"));
    AddEntry(help, QStringLiteral("Version check"));
    AddEntry(help, QStringLiteral("About..."));
    debugMenu_ = help->addMenu(QStringLiteral("DeBug"));
    AddEntry(debugMenu_, QStringLiteral("Test Calculations"));
    QAction* showSpeed = AddEntry(debugMenu_, QStringLiteral("Show speed"), {}, true);
    // The object name lets the action be found with findChild, independent of its caption.
    showSpeed->setObjectName(QStringLiteral("ShowSpeed"));
    connect(showSpeed, &QAction::triggered, this, &TForm1::ShowSpeedClick);
    // Ctrl+Alt+D opens the developer's sub-menu.
    auto* debugKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_D), this);
    // The lambda reads debugMenu_ when the key is pressed. popup() expects screen coordinates,
    // hence mapToGlobal: in a client area of 1280 x 960 the menu opens at local point (639, 479)
    // plus the window's position. It returns at once instead of waiting for a choice.
    connect(debugKey, &QShortcut::activated, this,
            [this] { debugMenu_->popup(mapToGlobal(rect().center())); });
}

} // namespace statrix
