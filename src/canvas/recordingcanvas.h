// RecordingCanvas: a canvas that paints nothing and records every primitive with its coordinates
// and the pen, brush and font in force, so graph geometry can be checked without fonts or pixels.
// Text metrics are fixed: every character is 6 pixels wide and a line of text 13 pixels high.
#pragma once

#include "canvas/canvas.h"

#include <string>
#include <vector>

namespace statrix::graphs {

enum class PrimitiveKind { Line, Rectangle, Polygon, Ellipse, Text, RotatedText };

struct Primitive {
    PrimitiveKind kind = PrimitiveKind::Line;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0; // line ends, rectangle/ellipse corners, text origin
    std::vector<Point> points;          // polygon
    std::string text;
    Pen pen;
    Brush brush;
    Font font;
};

class RecordingCanvas : public Canvas {
public:
    static constexpr int CharWidth = 6;
    static constexpr int LineHeight = 13;

    RecordingCanvas(int width = 0, int height = 0) : width_(width), height_(height) {}

    int Width() const override { return width_; }
    int Height() const override { return height_; }

    void Line(int x1, int y1, int x2, int y2) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Polygon(std::span<const Point> points) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void Text(int x, int y, std::string_view s) override;
    void RotatedText(int x, int y, std::string_view s) override;
    int TextWidth(std::string_view s) override;
    int TextHeight(std::string_view s) override;

    const std::vector<Primitive>& Primitives() const { return primitives_; }
    std::vector<Primitive> Of(PrimitiveKind kind) const;
    // Lines drawn in the given pen colour.
    std::vector<Primitive> LinesIn(Color color) const;
    // The first text primitive whose text starts with `prefix`, or nullptr.
    const Primitive* FindText(std::string_view prefix) const;
    void Clear() { primitives_.clear(); }

private:
    Primitive Base(PrimitiveKind kind) const;

    int width_;
    int height_;
    std::vector<Primitive> primitives_;
};

} // namespace statrix::graphs
