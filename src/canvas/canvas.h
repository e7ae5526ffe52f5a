// Canvas: the raster drawing surface every graph paints on, in the Windows drawing model.
//
// Pixel (0,0) is the top left corner, x grows to the right and y downwards. A line includes both
// end pixels; a rectangle or ellipse (x1,y1,x2,y2) is normalised so that x1 <= x2 and y1 <= y2 and
// then covers x1..x2-1 and y1..y2-1 (right and bottom edges exclusive), filled with the brush and
// outlined with the pen; a polygon is closed, outlined with the pen and filled with the brush.
// Text is drawn with its top left corner at (x,y), on the brush colour unless the brush is clear.
// The drawing state (pen, brush, font) is kept here; implementations read it when they paint.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace statrix::graphs {

struct Color {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Color&, const Color&) = default;
};

namespace colors {
constexpr Color White{255, 255, 255};
constexpr Color Black{0, 0, 0};
constexpr Color Silver{192, 192, 192};
constexpr Color Gray{128, 128, 128};
constexpr Color Blue{0, 0, 255};
constexpr Color Red{255, 0, 0};
constexpr Color Green{0, 128, 0};
constexpr Color Navy{0, 0, 128};
} // namespace colors

enum class BrushStyle { Solid, Clear };

struct Pen {
    Color color = colors::Black;
    int width = 1;
    friend bool operator==(const Pen&, const Pen&) = default;
};

struct Brush {
    Color color = colors::White;
    BrushStyle style = BrushStyle::Solid;
    friend bool operator==(const Brush&, const Brush&) = default;
};

// Size in points as on a 96 dpi screen (a 10 point font is 13 pixels high).
struct Font {
    std::string name = "Arial";
    int size = 8;
    Color color = colors::Black;
    bool bold = false;
    friend bool operator==(const Font&, const Font&) = default;
};

struct Point {
    int x = 0, y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

class Canvas {
public:
    virtual ~Canvas() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;

    void SetPen(const Pen& pen) { pen_ = pen; }
    void SetPenColor(Color c) { pen_.color = c; }
    void SetBrush(const Brush& brush) { brush_ = brush; }
    void SetBrushColor(Color c) { brush_ = {c, BrushStyle::Solid}; }
    void SetBrushClear() { brush_.style = BrushStyle::Clear; }
    void SetFont(const Font& font) { font_ = font; }
    void SetBold(bool bold) { font_.bold = bold; }
    const Pen& CurrentPen() const { return pen_; }
    const Brush& CurrentBrush() const { return brush_; }
    const Font& CurrentFont() const { return font_; }

    virtual void Line(int x1, int y1, int x2, int y2) = 0;
    virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void Polygon(std::span<const Point> points) = 0;
    virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
    virtual void Text(int x, int y, std::string_view s) = 0;
    // Text turned by 90 degrees counter-clockwise (read from bottom to top); (x,y) is the corner
    // that is the top left one of the unturned text, so the text rises from y and its glyphs
    // stand to the right of x.
    virtual void RotatedText(int x, int y, std::string_view s) = 0;
    virtual int TextWidth(std::string_view s) = 0;
    virtual int TextHeight(std::string_view s) = 0;

private:
    Pen pen_;
    Brush brush_;
    Font font_;
};

} // namespace statrix::graphs
