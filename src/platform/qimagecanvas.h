// QImageCanvas: the graph canvas painted into a QImage with QPainter, antialiased, in the Windows
// drawing model of Canvas (both line ends drawn, right and bottom rectangle edges exclusive).
// A canvas coordinate names a pixel, so slanted lines, polygons and ellipses are painted through
// the pixel centres (coordinate + 0.5) and their edges are smoothed; text is antialiased too. Fonts
// are chosen by explicit mapping, not by fontconfig aliases: "Arial" and the other proportional
// faces paint as Liberation Sans, "Courier New" as Liberation Mono, so a picture looks the same on
// every machine with fonts-liberation.
//
// Horizontal and vertical lines of the one-pixel pen and axis-parallel rectangles (bars, boxes,
// point marks) cover whole pixels, which antialiasing would not change: they are written straight
// into the picture's pixels, crisp; slanted lines are handed to
// QPainter in batches. Everything is painted in the order it was drawn, so the pixels are those
// of drawing each primitive with QPainter, at a fraction of the cost for the thousands of marks
// and line pieces of a dense column.
//
// At a scale S other than 1 (a screen's device pixel ratio, a PNG at 2x) the picture has
// round(W*S) x round(H*S) pixels and that device pixel ratio: the graph draws in its W x H
// canvas pixels as at 1x, a canvas pixel covers an S x S block, and lines, outlines and texts are
// painted at the finer resolution, so they stay sharp instead of being an enlarged bitmap.
#pragma once

#include "canvas/canvas.h"
#include "documents/textfile.h"

#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPainter>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace statrix {

class QImageCanvas : public graphs::Canvas {
public:
    // A white picture of width x height canvas pixels (at least 1 x 1) at `scale` image pixels
    // per canvas pixel (clamped to 1 to 8).
    QImageCanvas(int width, int height, double scale = 1.0);
    ~QImageCanvas() override;
    QImageCanvas(const QImageCanvas&) = delete;
    QImageCanvas& operator=(const QImageCanvas&) = delete;

    int Width() const override { return width_; }
    int Height() const override { return height_; }

    void Line(int x1, int y1, int x2, int y2) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Polygon(std::span<const graphs::Point> points) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void Text(int x, int y, std::string_view s) override;
    void RotatedText(int x, int y, std::string_view s) override;
    int TextWidth(std::string_view s) override;
    int TextHeight(std::string_view s) override;

    // The picture with everything drawn so far (still being painted on: copy it before keeping).
    const QImage& Image();
    // Ends the painting and hands over the finished picture; later drawing calls are ignored.
    QImage Finish();

    // The Qt font a canvas font paints with: family by the mapping above, pixel size for 96 dpi.
    static QFont ToQFont(const graphs::Font& font);

private:
    void FlushLines(); // the pending vertical run and the batch of slanted lines
    void ApplyPen();
    void ApplyBrush();
    void ApplyFont();
    // Direct pixel writes, clipped to the picture: the inclusive spans x1..x2 on row y and
    // y1..y2 on column x, and the block x1..x2-1 by y1..y2-1.
    void HorizontalSpan(int x1, int x2, int y, QRgb color);
    void VerticalSpan(int x, int y1, int y2, QRgb color);
    void FillBlock(int x1, int y1, int x2, int y2, QRgb color);
    void OutlinedRect(int x1, int y1, int x2, int y2);
    // The image pixels of canvas pixel edge x or y (the scale applied).
    int ImageX(int x) const { return static_cast<int>(std::lround(x * scale_)); }
    int ImageY(int y) const { return static_cast<int>(std::lround(y * scale_)); }
    // The image pixels of the canvas block x1..x2-1 by y1..y2-1 at a scale other than 1.
    void FillScaledBlock(int x1, int y1, int x2, int y2, QRgb color);

    QImage image_;
    int width_ = 1, height_ = 1; // canvas pixels
    double scale_ = 1.0;
    uchar* bits_ = nullptr; // the buffer QPainter paints into
    qsizetype bytesPerLine_ = 0;
    bool active_ = true; // painting has not been finished
    std::unique_ptr<QPainter> painter_;
    std::vector<QLineF> pendingLines_;
    // Consecutive vertical lines of one colour on one pixel column whose spans touch are joined
    // into one run before they are written (a dense time series draws thousands of them).
    struct VerticalRun {
        bool active = false;
        int x = 0, y1 = 0, y2 = 0;
        QRgb color = 0;
    } run_;
    graphs::Pen pendingPen_;
    graphs::Pen appliedPen_;
    bool penApplied_ = false;
    graphs::Font appliedFont_;
    bool fontApplied_ = false;
};

// Writes `image` as a PNG file the way documents are written (WriteFileAtomically): encoded
// first, then saved whole, so a full disk is reported with the system's reason and leaves no cut
// file.
WriteResult WritePngFile(const QImage& image, const std::string& path);

} // namespace statrix
