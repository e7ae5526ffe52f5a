// Saving a graph picture as a PNG file chosen in the save dialog.
#pragma once

#include "documents/services.h"

#include <QImage>

namespace statrix {

// Asks for a file name ("Save picture", extension png) and writes the picture there; reports a
// failed write in a message box. Returns true when a file was written.
bool SavePicture(const QImage& image, Platform& platform);

} // namespace statrix
