// QPainterCanvas: the graph canvas painted with QPainter on any paint device (a PDF page, an SVG
// generator), in the drawing model of QImageCanvas: antialiased, a canvas coordinate naming a
// pixel, so lines, outlines and ellipses run through the pixel centres (coordinate + 0.5), both
// line ends drawn, right and bottom rectangle edges exclusive. Every primitive goes to QPainter
// as a vector shape, so the picture scales without steps.
#pragma once

#include "canvas/canvas.h"

#include <QPainter>

namespace statrix {

class QPainterCanvas : public graphs::Canvas {
public:
    // Paints with `painter` (already begun) on a picture of width x height units.
    QPainterCanvas(QPainter& painter, int width, int height);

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

private:
    void ApplyPen();
    void ApplyBrush();

    QPainter& painter_;
    int width_, height_;
};

} // namespace statrix
