// The system clipboard through QClipboard.
#include "platform/qtclipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

namespace statrix {

// Passes text and pictures to the application's clipboard, converting between QString and UTF-8
// std::string; a QGuiApplication must exist before any of these calls.
std::string QtClipboard::Text() const {
    return QGuiApplication::clipboard()->text().toStdString();
}

void QtClipboard::SetText(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void QtClipboard::SetImage(const QImage& image) {
    QGuiApplication::clipboard()->setImage(image);
}

} // namespace statrix
