// The fonts the main window's tables draw with.
#pragma once

#include <QFont>

namespace statrix {

// The input table's fixed-pitch font; "Courier New" resolves to a metric-compatible face
// (Liberation Mono) where it is not installed.
QFont InputTableFont();
// The font of the other tables.
QFont TableFont();

} // namespace statrix
