// RecordingCanvas: records the primitives of a drawing for geometry checks.
#include "canvas/recordingcanvas.h"

namespace statrix::graphs {

// Keeps a list of drawing calls in the order they were made. Each drawing method starts from Base,
// which copies the current pen, brush and font, so later state changes do not alter earlier
// entries. It then adds its own coordinates or text and appends the entry. The queries scan that
// list: Of and LinesIn return copies, FindText a pointer into it.
Primitive RecordingCanvas::Base(PrimitiveKind kind) const {
    Primitive p;
    p.kind = kind;
    p.pen = CurrentPen();
    p.brush = CurrentBrush();
    p.font = CurrentFont();
    return p;
}

void RecordingCanvas::Line(int x1, int y1, int x2, int y2) {
    Primitive p = Base(PrimitiveKind::Line);
    p.x1 = x1, p.y1 = y1, p.x2 = x2, p.y2 = y2;
    primitives_.push_back(std::move(p));
}

// Corners are stored as passed, without normalising, so swapped corners stay visible to a check.
void RecordingCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    Primitive p = Base(PrimitiveKind::Rectangle);
    p.x1 = x1, p.y1 = y1, p.x2 = x2, p.y2 = y2;
    primitives_.push_back(std::move(p));
}

void RecordingCanvas::Polygon(std::span<const Point> points) {
    Primitive p = Base(PrimitiveKind::Polygon);
    // The span does not own its points, so they are copied; the coordinate fields stay 0.
    p.points.assign(points.begin(), points.end());
    primitives_.push_back(std::move(p));
}

void RecordingCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    Primitive p = Base(PrimitiveKind::Ellipse);
    p.x1 = x1, p.y1 = y1, p.x2 = x2, p.y2 = y2;
    primitives_.push_back(std::move(p));
}

void RecordingCanvas::Text(int x, int y, std::string_view s) {
    Primitive p = Base(PrimitiveKind::Text);
    p.x1 = x, p.y1 = y;
    p.text = std::string(s);
    primitives_.push_back(std::move(p));
}

void RecordingCanvas::RotatedText(int x, int y, std::string_view s) {
    Primitive p = Base(PrimitiveKind::RotatedText);
    p.x1 = x, p.y1 = y;
    p.text = std::string(s);
    primitives_.push_back(std::move(p));
}

int RecordingCanvas::TextWidth(std::string_view s) {
    // "Nominal" has 7 characters and measures 42 pixels.
    return CharWidth * static_cast<int>(s.size());
}

int RecordingCanvas::TextHeight(std::string_view) {
    return LineHeight;
}

std::vector<Primitive> RecordingCanvas::Of(PrimitiveKind kind) const {
    std::vector<Primitive> out;
    for (const auto& p : primitives_)
        if (p.kind == kind) out.push_back(p);
    return out;
}

std::vector<Primitive> RecordingCanvas::LinesIn(Color color) const {
    std::vector<Primitive> out;
    // Only Line entries count; outlines of rectangles, polygons and ellipses in the same colour
    // are left out.
    for (const auto& p : primitives_)
        if (p.kind == PrimitiveKind::Line && p.pen.color == color) out.push_back(p);
    return out;
}

// The pointer is valid until the next primitive is recorded or the list is cleared. An empty
// prefix matches the first text of either kind.
const Primitive* RecordingCanvas::FindText(std::string_view prefix) const {
    for (const auto& p : primitives_)
        if ((p.kind == PrimitiveKind::Text || p.kind == PrimitiveKind::RotatedText) &&
            std::string_view(p.text).substr(0, prefix.size()) == prefix)
            return &p;
    return nullptr;
}

} // namespace statrix::graphs
