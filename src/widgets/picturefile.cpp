// Saving a graph picture as a PNG file.
#include "widgets/picturefile.h"

#include "platform/qimagecanvas.h"

#include <QString>

namespace statrix {

bool SavePicture(const QImage& image, Platform& platform) {
    FileDialogOptions options;
    options.title = "Save picture";
    options.defaultExtension = "png";
    options.filter = "PNG picture|*.png";
    options.overwritePrompt = true;
    const std::optional<std::string> path = platform.files.SaveFile(options);
    if (!path || path->empty()) return false;
    const WriteResult written = WritePngFile(image, *path);
    if (written.ok) return true;
    platform.messages.Information("Statrix", "The picture could not be written to \"" + *path +
                                                 "\".\n" + written.message);
    return false;
}

} // namespace statrix
