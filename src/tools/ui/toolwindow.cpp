// ToolWindow: the base of the tool windows.
#include "tools/ui/toolwindow.h"

#include "numeric/numbertext.h"

#include <QComboBox>
#include <QLineEdit>

namespace statrix {

// The base class is initialised before ctx_, so it reads context.platform before the context is
// moved away.
ToolWindow::ToolWindow(ToolContext context, const QString& caption, QWidget* parent)
    : SecondaryWindow(context.platform, caption, parent), ctx_(std::move(context)) {
    ctx_.recalculate = NamingEdits(ctx_.ws, std::move(ctx_.recalculate));
    QFont small = font();
    small.setPixelSize(12);
    setFont(small);
}

QComboBox* ToolWindow::ColumnList(QWidget* parent, int start, const QString& name) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    // Item c - 1 holds column c, so a caller adds 1 to the current index; the last one, "IP", is 9
    // * 26 + 16 = 250.
    for (int c = 1; c <= 250; ++c) list->addItem(QString::fromStdString(ColumnLetters(c)));
    list->setCurrentIndex(start);
    list->setMaxVisibleItems(20);
    return list;
}

void ToolWindow::KeepNumber(QLineEdit* edit, const QString& fallback, bool allowMinus) {
    // textEdited reports typing but not setText, so putting the fallback back does not run this
    // handler again.
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     [edit, fallback, allowMinus](const QString& text) {
                         if (allowMinus && text == QStringLiteral("-")) return;
                         if (!ParseNumber(text.toStdString()).valid) edit->setText(fallback);
                     });
}

void ToolWindow::KeepWholeNumber(QLineEdit* edit, const QString& fallback) {
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, fallback](const QString& text) {
        // Empty text fails the conversion too, so clearing the box brings the fallback back at
        // once; "-5" passes, "1.5" does not.
        bool ok = false;
        text.trimmed().toLongLong(&ok);
        if (!ok) edit->setText(fallback);
    });
}

} // namespace statrix
