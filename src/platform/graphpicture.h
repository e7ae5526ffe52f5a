// Graph pictures for the clipboard and for files. A picture is rendered from the core's drawing of
// the graph (the function that draws it on a canvas of its size), never copied from the bitmap a
// window shows, so nothing the window paints over it (the mouse read-out) gets into it, and every
// form is drawn afresh at its own resolution: a bitmap at scale S is the drawing at its logical
// size painted S times finer (crisp lines and texts, not an enlarged bitmap), SVG (Qt SVG's
// QSvgGenerator) and PDF (QPdfWriter) hold it as vector shapes, one unit a logical pixel.
#pragma once

#include "canvas/canvas.h"
#include "documents/textfile.h"

#include <QByteArray>
#include <QImage>

#include <functional>
#include <memory>
#include <string>

class QMimeData;

namespace statrix {

// A graph as the core draws it: its size in logical pixels and the drawing.
struct GraphDrawing {
    int width = 0, height = 0;
    std::function<void(graphs::Canvas&)> draw;

    bool Empty() const { return !draw || width <= 0 || height <= 0; }
};

// The drawing as a bitmap of round(width * scale) x round(height * scale) pixels whose device
// pixel ratio is `scale` (1 to 8), so a window shows it at its logical size.
QImage RenderBitmap(const GraphDrawing& drawing, double scale = 1.0);
// The drawing as an SVG document whose view box is its logical size.
QByteArray RenderSvg(const GraphDrawing& drawing);
// The drawing as a one-page PDF file whose page is its logical size at 96 dots per inch.
QByteArray RenderPdf(const GraphDrawing& drawing);

enum class PictureFormat { Png, Svg, Pdf };

// The format a file name asks for by its extension (any case): ".svg", ".pdf", else PNG.
PictureFormat PictureFormatOfName(const std::string& path);
// Writes the drawing into `path` in `format`, a PNG at `pngScale` (1, 2 or 4 image pixels a
// logical pixel), the way documents are written (WriteFileAtomically): encoded first, then saved
// whole.
WriteResult WriteGraphPicture(const std::string& path, const GraphDrawing& drawing,
                              PictureFormat format, int pngScale = 1);

// The MIME type of the vector form of a copied graph.
inline constexpr const char* kSvgMimeType = "image/svg+xml";
// The clipboard content of a copied graph: the bitmap (Qt offers it in the system's image
// formats) and the SVG document as "image/svg+xml", which report and drawing programs take.
std::unique_ptr<QMimeData> GraphMimeData(const QImage& bitmap, const QByteArray& svg);

} // namespace statrix
