// Message boxes through QMessageBox.
#include "platform/widgets/widgetmessages.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QStatusBar>

namespace statrix {

void WidgetMessages::Information(const std::string& title, const std::string& text) {
    QMessageBox box(QMessageBox::Information, QString::fromStdString(title),
                    QString::fromStdString(text), QMessageBox::Ok, parent_);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool WidgetMessages::AskYesNo(const std::string& title, const std::string& text) {
    QMessageBox box(QMessageBox::Warning, QString::fromStdString(title),
                    QString::fromStdString(text), QMessageBox::Yes | QMessageBox::No, parent_);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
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
    default:
        return Answer::Cancel;
    }
}

void WidgetMessages::Status(const std::string& text) {
    if (auto* main = qobject_cast<QMainWindow*>(parent_))
        main->statusBar()->showMessage(QString::fromStdString(text));
}

} // namespace statrix
