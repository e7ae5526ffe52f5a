// The system clipboard through QClipboard.
#include "platform/qtclipboard.h"

#include "platform/graphpicture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

namespace statrix {

// Passes each call straight on to the application's QClipboard, converting between std::string and
// QString as UTF-8.
std::string QtClipboard::Text() const {
    return QGuiApplication::clipboard()->text().toStdString();
}

void QtClipboard::SetText(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void QtClipboard::SetImage(const QImage& image) {
    QGuiApplication::clipboard()->setImage(image);
}

// Bitmap and SVG go over in one MIME object because a second clipboard call would replace the
// first; release() keeps that object from being deleted twice.
void QtClipboard::SetPicture(const QImage& bitmap, const std::string& svg) {
    // The clipboard takes the MIME data over.
    QGuiApplication::clipboard()->setMimeData(
        GraphMimeData(bitmap, QByteArray::fromStdString(svg)).release());
}

} // namespace statrix
