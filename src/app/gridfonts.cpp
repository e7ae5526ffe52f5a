// The fonts the main window's tables draw with.
#include "app/gridfonts.h"

#include <QApplication>

namespace statrix {

QFont InputTableFont() {
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(12);
    return font;
}

QFont TableFont() {
    QFont font = QApplication::font();
    font.setPixelSize(12);
    return font;
}

} // namespace statrix
