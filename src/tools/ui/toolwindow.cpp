// ToolWindow: the base of the tool windows.
#include "tools/ui/toolwindow.h"

#include "numeric/numbertext.h"
#include "platform/folders.h"
#include "workspace/edithistory.h"

#include <QComboBox>
#include <QLineEdit>

namespace statrix {

// Gives the tool windows their common behaviour: a non-modal dialog that holds the context, plus
// helpers for messages, help pages, column lists and checked number fields. The constructor wraps
// the recalculate callback, so a derived window that calls it after a write gets its undo step
// named without further work.
ToolWindow::ToolWindow(ToolContext context, const QString& caption, QWidget* parent)
    : QDialog(parent, Qt::Tool), ctx_(std::move(context)) {
    setWindowTitle(caption);
    setModal(false);
    // The main window's recalculation after a change made here ends an undo step named after
    // this window (its title at the time, which some windows change with their test).
    if (ctx_.recalculate)
        ctx_.recalculate = [this, recalculate = std::move(ctx_.recalculate)] {
            // The name must be set first, because the recalculation closes the step. The lambda
            // keeps this, so no copy of the callback may outlive the window.
            NameEdit(ctx_.ws, windowTitle().toStdString());
            recalculate();
        };
    QFont small = font();
    small.setPixelSize(12);
    setFont(small);
}

// show alone does not bring an already open window to the front, hence the other two calls.
void ToolWindow::Present() {
    show();
    raise();
    activateWindow();
}

void ToolWindow::OpenHelpPage(HelpPage page) {
    // The qualified name reaches the free function; without it the member of the same name would
    // hide it.
    statrix::OpenHelpPage(ctx_.platform, ProgramFolder(), page);
}

void ToolWindow::ShowMessage(const std::string& text) {
    ctx_.platform.messages.Information("Statrix", text);
}

QComboBox* ToolWindow::ColumnList(QWidget* parent, int start, const QString& name) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    // Column c sits at index c - 1, so callers add 1 to currentIndex; start is such an index, not
    // a column number.
    for (int c = 1; c <= 250; ++c) list->addItem(QString::fromStdString(ColumnLetters(c)));
    list->setCurrentIndex(start);
    list->setMaxVisibleItems(20);
    return list;
}

// textEdited reports typing but not setText, so putting the fallback in does not call the handler
// again. allowMinus lets a lone minus stand while a negative number is being typed.
void ToolWindow::KeepNumber(QLineEdit* edit, const QString& fallback, bool allowMinus) {
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     [edit, fallback, allowMinus](const QString& text) {
                         if (allowMinus && text == QStringLiteral("-")) return;
                         if (!ParseNumber(text.toStdString()).valid) edit->setText(fallback);
                     });
}

// Empty text, a fraction or a number too large for 64 bits fails the conversion, and the whole
// field then returns to the fallback: 12a does not become 12.
void ToolWindow::KeepWholeNumber(QLineEdit* edit, const QString& fallback) {
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, fallback](const QString& text) {
        bool ok = false;
        text.trimmed().toLongLong(&ok);
        if (!ok) edit->setText(fallback);
    });
}

} // namespace statrix
