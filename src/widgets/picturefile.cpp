// Copying and saving graph pictures.
#include "widgets/picturefile.h"

#include <filesystem>
#include <iterator>

namespace statrix {

// The filter matters only for a PNG name. With filter 2, "a.png" gets the 4x entry, while "a.svg"
// gets SVG at scale 1; with filter 3, the SVG entry, "a.png" falls back to the first entry, PNG at
// 1x. An index outside the table, such as -1, falls back the same way.
PictureKind PictureKindFor(const std::string& path, int filter) {
    const PictureFormat byName = PictureFormatOfName(path);
    if (byName != PictureFormat::Png) return {"", byName, 1};
    const bool listed = filter >= 0 && filter < static_cast<int>(std::size(kPictureKinds));
    if (listed && kPictureKinds[filter].format == PictureFormat::Png) return kPictureKinds[filter];
    return kPictureKinds[0];
}

void CopyPicture(const GraphDrawing& drawing, double devicePixelRatio, Platform& platform) {
    if (drawing.Empty()) return;
    platform.clipboard.SetPicture(RenderBitmap(drawing, devicePixelRatio),
                                  RenderSvg(drawing).toStdString());
}

bool SavePicture(const GraphDrawing& drawing, Platform& platform) {
    if (drawing.Empty()) return false;
    FileDialogOptions options;
    options.title = "Save picture";
    options.defaultExtension = "png";
    // Builds description and pattern pairs joined by '|', as in "SVG picture|*.svg|PDF
    // document|*.pdf". The order must stay that of kPictureKinds, because the filter number that
    // comes back is used as an index into that table.
    for (const PictureKind& kind : kPictureKinds) {
        const char* pattern = kind.format == PictureFormat::Svg   ? "*.svg"
                              : kind.format == PictureFormat::Pdf ? "*.pdf"
                                                                  : "*.png";
        if (!options.filter.empty()) options.filter += '|';
        options.filter += std::string(kind.description) + '|' + pattern;
    }
    options.overwritePrompt = true;
    const std::optional<SavedFileChoice> chosen = platform.files.SaveFileOfKind(options);
    // A cancelled dialog ends without a message; the false returned here is the same as after a
    // failed write, which does tell the user.
    if (!chosen || chosen->path.empty()) return false;
    const PictureKind kind = PictureKindFor(chosen->path, chosen->filter);
    const WriteResult written = WriteGraphPicture(chosen->path, drawing, kind.format, kind.scale);
    if (written.ok) {
        platform.messages.Status("Saved picture " +
                                 std::filesystem::path(chosen->path).filename().string());
        return true;
    }
    platform.messages.Information("Statrix", "The picture could not be written to \"" +
                                                 chosen->path + "\".\n" + written.message);
    return false;
}

} // namespace statrix
