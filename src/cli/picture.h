// Writing a picture drawn on the canvas into a file, its format by the file name.
#pragma once

#include "canvas/canvas.h"
#include "platform/qimagecanvas.h"

#include <functional>
#include <string>

namespace statrix::cli {

// The picture drawn by `draw` into `path`: a PDF file when its name ends in ".pdf", an SVG file
// for ".svg" (any case), else a PNG file.
WriteResult WritePicture(const std::string& path, int width, int height,
                         const std::function<void(graphs::Canvas&)>& draw);

} // namespace statrix::cli
