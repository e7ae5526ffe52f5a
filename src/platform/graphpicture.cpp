// Graph pictures rendered from the graph's drawing (see the header).
#include "platform/graphpicture.h"

#include "platform/qimagecanvas.h"
#include "platform/qpaintercanvas.h"

#include <QBuffer>
#include <QMimeData>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <cctype>

namespace statrix {

namespace {

// Paints the drawing with a QPainter begun on `device`; false when the device cannot be painted.
bool PaintVector(QPaintDevice& device, const GraphDrawing& drawing) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    QPainterCanvas canvas(painter, drawing.width, drawing.height);
    // A drawing without a function still counts as painted and gives a blank picture; only a
    // failed begin returns false.
    if (drawing.draw) drawing.draw(canvas);
    // QSvgGenerator writes its document when painting ends, so the bytes are complete before
    // RenderSvg returns them.
    painter.end();
    return true;
}

// Empty bytes are how RenderSvg and RenderPdf report a device that could not be painted. They are
// turned into an error before the path is touched, so a file already there keeps its content.
WriteResult WriteBytes(const std::string& path, const QByteArray& bytes, const char* what) {
    if (bytes.isEmpty())
        return {false, "Cannot write \"" + FileNamePart(path) + "\": no " + what + " picture."};
    return WriteFileAtomically(
        path, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

} // namespace

// The canvas raises a width or height below 1 to 1 and limits the scale to 1 to 8, so the ratio of
// the returned image can differ from `scale`.
QImage RenderBitmap(const GraphDrawing& drawing, double scale) {
    QImageCanvas canvas(drawing.width, drawing.height, scale);
    if (drawing.draw) drawing.draw(canvas);
    return canvas.Finish();
}

QByteArray RenderSvg(const GraphDrawing& drawing) {
    const int width = std::max(1, drawing.width), height = std::max(1, drawing.height);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(width, height));
    svg.setViewBox(QRect(0, 0, width, height));
    // The resolution sets the physical size of the document: at 96, a width of 960 units is 254
    // mm.
    svg.setResolution(96);
    svg.setTitle(QStringLiteral("Statrix graph"));
    if (!PaintVector(svg, drawing)) return {};
    return bytes;
}

QByteArray RenderPdf(const GraphDrawing& drawing) {
    const int width = std::max(1, drawing.width), height = std::max(1, drawing.height);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        // One unit a pixel at 96 dpi: the page is the picture, without margins.
        pdf.setResolution(96);
        // A point is 1/72 inch, so 960 x 480 pixels make a page of 720 x 360 points. ExactMatch
        // keeps Qt from replacing that with a standard paper size close to it.
        pdf.setPageSize(QPageSize(QSizeF(width * 72.0 / 96, height * 72.0 / 96), QPageSize::Point,
                                  QString(), QPageSize::ExactMatch));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setCreator(QStringLiteral("Statrix"));
        if (!PaintVector(pdf, drawing)) return {};
    } // the writer completes the file when it is destroyed
    return bytes;
}

PictureFormat PictureFormatOfName(const std::string& path) {
    // A name shorter than four characters leaves the extension empty and so falls through to PNG.
    std::string ext = path.size() >= 4 ? path.substr(path.size() - 4) : std::string();
    // The unsigned char matters: tolower is undefined for the negative values that bytes of
    // non-ASCII names can have as plain char.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    if (ext == ".svg") return PictureFormat::Svg;
    if (ext == ".pdf") return PictureFormat::Pdf;
    return PictureFormat::Png;
}

WriteResult WriteGraphPicture(const std::string& path, const GraphDrawing& drawing,
                              PictureFormat format, int pngScale) {
    switch (format) {
    case PictureFormat::Svg:
        return WriteBytes(path, RenderSvg(drawing), "SVG");
    case PictureFormat::Pdf:
        return WriteBytes(path, RenderPdf(drawing), "PDF");
    case PictureFormat::Png:
        break;
    }
    QImage image = RenderBitmap(drawing, pngScale);
    // The file records the resolution of the scale (96 dpi at 1x), so a report tool places the
    // picture at its logical size.
    const int dotsPerMeter =
        static_cast<int>(std::lround(96.0 / 0.0254 * image.devicePixelRatio()));
    // The ratio comes from the image, after the canvas has limited it: 1x gives 3780 dots per
    // metre, 2x gives 7559.
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return WritePngFile(image, path);
}

std::unique_ptr<QMimeData> GraphMimeData(const QImage& bitmap, const QByteArray& svg) {
    auto data = std::make_unique<QMimeData>();
    data->setImageData(bitmap);
    // When the SVG could not be rendered, the clipboard offers the bitmap alone.
    if (!svg.isEmpty()) data->setData(QString::fromLatin1(kSvgMimeType), svg);
    return data;
}

} // namespace statrix
