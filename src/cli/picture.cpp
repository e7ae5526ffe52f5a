// Pictures into files (see picture.h).
#include "cli/picture.h"

#include "platform/qpaintercanvas.h"

#include <algorithm>
#include <cctype>

namespace statrix::cli {

WriteResult WritePicture(const std::string& path, int width, int height,
                         const std::function<void(graphs::Canvas&)>& draw) {
    // A name shorter than four characters leaves ext empty and so ends up as PNG; "plot.PDF" gives
    // ".pdf" after lowering.
    std::string ext = path.size() >= 4 ? path.substr(path.size() - 4) : std::string();
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char may hold.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    if (ext == ".pdf") return WritePdfPicture(path, width, height, draw);
    if (ext == ".svg") return WriteSvgPicture(path, width, height, draw);
    QImageCanvas canvas(width, height);
    draw(canvas);
    return WritePngFile(canvas.Finish(), path);
}

} // namespace statrix::cli
