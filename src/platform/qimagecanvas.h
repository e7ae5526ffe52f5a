// QImageCanvas: the graph canvas painted into a QImage with QPainter, without antialiasing, in the
// Windows drawing model of Canvas (both line ends drawn, right and bottom rectangle edges
// exclusive). Fonts are chosen by explicit mapping, not by fontconfig aliases: "Arial" and the
// other proportional faces paint as Liberation Sans, "Courier New" as Liberation Mono, so a
// picture looks the same on every machine with fonts-liberation.
//
// Consecutive lines in one pen are handed to QPainter in batches, and vertical or horizontal
// lines that continue one another on the same pixel row or column are joined first; the pixels
// are the same, the cost of a dense time series is not.
#pragma once

#include "graphs/canvas.h"

#include <QFont>
#include <QImage>
#include <QLine>
#include <QPainter>

#include <memory>
#include <vector>

namespace statrix {

class QImageCanvas : public graphs::Canvas {
public:
    // A white picture of width x height pixels (at least 1 x 1).
    QImageCanvas(int width, int height);
    ~QImageCanvas() override;
    QImageCanvas(const QImageCanvas&) = delete;
    QImageCanvas& operator=(const QImageCanvas&) = delete;

    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }

    void Line(int x1, int y1, int x2, int y2) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Polygon(const std::vector<graphs::Point>& points) override;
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
    void FlushLines();
    void ApplyPen();
    void ApplyBrush();
    void ApplyFont();
    void OutlinedRect(int x1, int y1, int x2, int y2);

    QImage image_;
    std::unique_ptr<QPainter> painter_;
    std::vector<QLine> pendingLines_;
    graphs::Pen pendingPen_;
    graphs::Pen appliedPen_;
    bool penApplied_ = false;
    graphs::Font appliedFont_;
    bool fontApplied_ = false;
};

} // namespace statrix
