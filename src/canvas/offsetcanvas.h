// OffsetCanvas: a window of another canvas, so that a graph that draws over a whole canvas from
// (0,0) can be placed as one panel of a larger page. Every primitive is moved by the offset and
// drawn on the target with this canvas's pen, brush and font; the size is the panel's.
#pragma once

#include "canvas/canvas.h"

#include <vector>

namespace statrix::graphs {

class OffsetCanvas : public Canvas {
public:
    OffsetCanvas(Canvas& target, int x, int y, int width, int height)
        : target_(target), x_(x), y_(y), width_(width), height_(height) {
        SetPen(target.CurrentPen());
        SetBrush(target.CurrentBrush());
        SetFont(target.CurrentFont());
    }

    int Width() const override { return width_; }
    int Height() const override { return height_; }

    void Line(int x1, int y1, int x2, int y2) override {
        Sync().Line(x1 + x_, y1 + y_, x2 + x_, y2 + y_);
    }
    void Rectangle(int x1, int y1, int x2, int y2) override {
        Sync().Rectangle(x1 + x_, y1 + y_, x2 + x_, y2 + y_);
    }
    void Polygon(std::span<const Point> points) override {
        std::vector<Point> moved(points.begin(), points.end());
        for (Point& p : moved) p = {p.x + x_, p.y + y_};
        Sync().Polygon(moved);
    }
    void Ellipse(int x1, int y1, int x2, int y2) override {
        Sync().Ellipse(x1 + x_, y1 + y_, x2 + x_, y2 + y_);
    }
    void Text(int x, int y, std::string_view s) override { Sync().Text(x + x_, y + y_, s); }
    void RotatedText(int x, int y, std::string_view s) override {
        Sync().RotatedText(x + x_, y + y_, s);
    }
    int TextWidth(std::string_view s) override { return Sync().TextWidth(s); }
    int TextHeight(std::string_view s) override { return Sync().TextHeight(s); }

private:
    Canvas& Sync() {
        target_.SetPen(CurrentPen());
        target_.SetBrush(CurrentBrush());
        target_.SetFont(CurrentFont());
        return target_;
    }

    Canvas& target_;
    int x_, y_, width_, height_;
};

} // namespace statrix::graphs
