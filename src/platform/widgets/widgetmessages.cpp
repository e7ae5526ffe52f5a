// Message boxes through QMessageBox.
#include "platform/widgets/widgetmessages.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QStatusBar>
#include <QVBoxLayout>

namespace statrix {

// exec() runs its own event loop, so the call returns only after the user has closed the box.
void WidgetMessages::Information(const std::string& title, const std::string& text) {
    QMessageBox box(QMessageBox::Information, QString::fromStdString(title),
                    QString::fromStdString(text), QMessageBox::Ok, parent_);
    // Qt's default format guesses whether a text is rich text; plain text shows a message holding
    // something like "<b>" literally instead of rendering it as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool WidgetMessages::AskYesNo(const std::string& title, const std::string& text) {
    QMessageBox box(QMessageBox::Warning, QString::fromStdString(title),
                    QString::fromStdString(text), QMessageBox::Yes | QMessageBox::No, parent_);
    box.setTextFormat(Qt::PlainText);
    // Enter answers Yes unless the user moves the focus to another button.
    box.setDefaultButton(QMessageBox::Yes);
    // With no Cancel button, Qt gives Escape and the close button to the only button with the No
    // role, so dismissing the box returns false.
    return box.exec() == QMessageBox::Yes;
}

MessageService::Answer WidgetMessages::AskYesNoCancel(const std::string& title,
                                                      const std::string& text) {
    QMessageBox box(QMessageBox::Warning, QString::fromStdString(title),
                    QString::fromStdString(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent_);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    // Escape and the title bar's close button: Cancel, never No, which would discard the work.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Cancel and any other result end here, so only an explicit Yes or No is passed on as such.
    default:
        return Answer::Cancel;
    }
}

void WidgetMessages::Status(const std::string& text) {
    // The cast yields null for a null parent as well as for a window of another type; the text is
    // then dropped. Without a timeout the message stays until another replaces or clears it.
    if (auto* main = qobject_cast<QMainWindow*>(parent_))
        main->statusBar()->showMessage(QString::fromStdString(text));
}

// Builds the dialog on the stack with its widgets as children, so they are destroyed with it and
// the answers must be read before returning.
std::optional<MessageService::ListChoice>
WidgetMessages::ChooseFromList(const std::string& title, const std::string& listLabel,
                               const std::vector<std::string>& entries,
                               const std::string& textLabel) {
    QDialog dialog(parent_);
    dialog.setWindowTitle(QString::fromStdString(title));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QString::fromStdString(listLabel), &dialog));
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("choiceList"));
    for (const std::string& entry : entries) list->addItem(QString::fromStdString(entry));
    // The first entry is preselected, so OK without a click returns index 0. With no entries the
    // current row stays -1.
    list->setCurrentRow(0);
    layout->addWidget(list);
    layout->addWidget(new QLabel(QString::fromStdString(textLabel), &dialog));
    auto* text = new QLineEdit(&dialog);
    text->setObjectName(QStringLiteral("choiceText"));
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    // An empty list gives no choice even on OK; the test also keeps -1 from being cast to a huge
    // size_t.
    if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0) return std::nullopt;
    return ListChoice{static_cast<size_t>(list->currentRow()), text->text().toStdString()};
}

} // namespace statrix
