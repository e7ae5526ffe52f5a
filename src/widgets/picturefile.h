// Copying a graph to the clipboard and saving it as a picture file, both from the graph's drawing
// (GraphDrawing), so the picture is the graph alone at the resolution each form asks for.
#pragma once

#include "documents/services.h"
#include "platform/graphpicture.h"

namespace statrix {

// The kinds "Save picture" offers, in the order of its filter.
struct PictureKind {
    const char* description;
    PictureFormat format;
    int scale; // image pixels a logical pixel of a PNG picture
};
inline constexpr PictureKind kPictureKinds[] = {{"PNG picture 1\u00d7", PictureFormat::Png, 1},
                                                {"PNG picture 2\u00d7", PictureFormat::Png, 2},
                                                {"PNG picture 4\u00d7", PictureFormat::Png, 4},
                                                {"SVG picture", PictureFormat::Svg, 1},
                                                {"PDF document", PictureFormat::Pdf, 1}};

// The kind of file to write for a name chosen with filter entry `filter`: an extension ".svg" or
// ".pdf" says the format whatever the entry; a PNG takes the scale of a PNG entry, else 1x.
PictureKind PictureKindFor(const std::string& path, int filter);

// "Copy": the graph on the clipboard as a bitmap at `devicePixelRatio` (the screen's) and as SVG.
// Nothing when the drawing is empty.
void CopyPicture(const GraphDrawing& drawing, double devicePixelRatio, Platform& platform);

// "Save picture...": asks for a file name and kind ("Save picture": PNG at 1x, 2x or 4x, SVG,
// PDF) and writes the graph there; reports a failed write in a message box. Returns true when a
// file was written.
bool SavePicture(const GraphDrawing& drawing, Platform& platform);

} // namespace statrix
