// QImageCanvas: graphs painted into a QImage (see the header for the drawing model).
#include "platform/qimagecanvas.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QPolygon>
#include <QString>

#include <algorithm>
#include <cmath>

namespace statrix {

namespace {

// Drawing calls take one of two routes into the same picture: one-pixel axis-parallel lines and
// rectangles are written straight through bits_, everything else goes through the QPainter. Two
// kinds of work are held back, a vertical run in run_ and a batch of other lines in pendingLines_,
// so an operation that paints past them calls FlushLines first to keep the drawing order. The
// Apply methods carry the canvas's current pen, brush and font over to the painter. Finish ends
// painting, after which the drawing methods return at once.
QColor ToQColor(graphs::Color c) {
    return QColor(c.r, c.g, c.b);
}

QString ToQString(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

QImageCanvas::QImageCanvas(int width, int height, double scale)
    : width_(std::max(1, width)), height_(std::max(1, height)),
      scale_(std::isfinite(scale) ? std::clamp(scale, 1.0, 8.0) : 1.0) {
    image_ = QImage(ImageX(width_), ImageY(height_), QImage::Format_RGB32);
    image_.fill(Qt::white);
    // QPainter works in the image's device-independent pixels: the canvas pixels.
    if (scale_ != 1.0) image_.setDevicePixelRatio(scale_);
    painter_ = std::make_unique<QPainter>(&image_);
    bits_ = image_.bits();
    bytesPerLine_ = image_.bytesPerLine();
    painter_->setRenderHint(QPainter::Antialiasing, true);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
}

QImageCanvas::~QImageCanvas() {
    if (active_) {
        FlushLines();
        painter_->end();
    }
}

QFont QImageCanvas::ToQFont(const graphs::Font& font) {
    QString family = QStringLiteral("Liberation Sans");
    if (font.name == "Courier New" || font.name == "Courier" || font.name == "Fixedsys")
        family = QStringLiteral("Liberation Mono");
    else if (font.name == "Times New Roman")
        family = QStringLiteral("Liberation Serif");
    QFont f(family);
    // Points on a 96 dpi screen: 8 pt is 11 pixels, 10 pt is 13 pixels.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.size * 96.0 / 72.0))));
    f.setBold(font.bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

void QImageCanvas::ApplyPen() {
    if (penApplied_ && appliedPen_ == CurrentPen()) return;
    FlushLines();
    QPen pen(ToQColor(CurrentPen().color));
    if (scale_ != 1.0) {
        // At a finer scale a pen one canvas pixel wide; round caps reach over the end pixels as
        // the square ones do at 1x, and the line pieces of a curve meet without corners sticking
        // out.
        pen.setWidthF(std::max(1, CurrentPen().width));
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::MiterJoin);
    } else {
        // Width 1 is the cosmetic one-pixel pen whose lines include both end pixels.
        pen.setWidth(CurrentPen().width <= 1 ? 0 : CurrentPen().width);
        pen.setCapStyle(Qt::SquareCap);
    }
    painter_->setPen(pen);
    appliedPen_ = CurrentPen();
    penApplied_ = true;
}

// Only Polygon's general path and Ellipse need this; the direct fills read the current brush
// themselves.
void QImageCanvas::ApplyBrush() {
    if (CurrentBrush().style == graphs::BrushStyle::Clear)
        painter_->setBrush(Qt::NoBrush);
    else
        painter_->setBrush(ToQColor(CurrentBrush().color));
}

void QImageCanvas::ApplyFont() {
    if (fontApplied_ && appliedFont_ == CurrentFont()) return;
    painter_->setFont(ToQFont(CurrentFont()));
    appliedFont_ = CurrentFont();
    fontApplied_ = true;
}

// The run goes first because it is the older of the two: Line extends or starts a run only while
// the batch is empty or after flushing it, whereas a slanted line may join the batch with a run
// still waiting.
void QImageCanvas::FlushLines() {
    if (run_.active) {
        run_.active = false;
        VerticalSpan(run_.x, run_.y1, run_.y2, run_.color);
    }
    if (pendingLines_.empty()) return;
    painter_->drawLines(pendingLines_.data(), static_cast<int>(pendingLines_.size()));
    pendingLines_.clear();
}

// At 1x a canvas pixel is an image pixel and the spans are written straight; at a finer scale
// each becomes the block of image pixels it covers.
void QImageCanvas::HorizontalSpan(int x1, int x2, int y, QRgb color) {
    if (y < 0 || y >= height_) return;
    if (x1 > x2) std::swap(x1, x2);
    x1 = std::max(x1, 0);
    x2 = std::min(x2, width_ - 1);
    if (scale_ != 1.0) {
        if (x1 <= x2) FillScaledBlock(x1, y, x2 + 1, y + 1, color);
        return;
    }
    auto* row = reinterpret_cast<QRgb*>(bits_ + y * bytesPerLine_);
    for (int x = x1; x <= x2; ++x) row[x] = color;
}

void QImageCanvas::VerticalSpan(int x, int y1, int y2, QRgb color) {
    if (x < 0 || x >= width_) return;
    if (y1 > y2) std::swap(y1, y2);
    y1 = std::max(y1, 0);
    y2 = std::min(y2, height_ - 1);
    if (scale_ != 1.0) {
        if (y1 <= y2) FillScaledBlock(x, y1, x + 1, y2 + 1, color);
        return;
    }
    for (int y = y1; y <= y2; ++y) reinterpret_cast<QRgb*>(bits_ + y * bytesPerLine_)[x] = color;
}

void QImageCanvas::FillBlock(int x1, int y1, int x2, int y2, QRgb color) {
    for (int y = std::max(y1, 0); y < std::min(y2, height_); ++y)
        HorizontalSpan(x1, x2 - 1, y, color);
}

// Out of line, so the spans of 1x stay small enough to be inlined where they are used.
void QImageCanvas::FillScaledBlock(int x1, int y1, int x2, int y2, QRgb color) {
    const int ix1 = std::max(ImageX(x1), 0), iy1 = std::max(ImageY(y1), 0);
    const int ix2 = std::min(ImageX(x2), image_.width()),
              iy2 = std::min(ImageY(y2), image_.height());
    for (int y = iy1; y < iy2; ++y) {
        auto* row = reinterpret_cast<QRgb*>(bits_ + y * bytesPerLine_);
        for (int x = ix1; x < ix2; ++x) row[x] = color;
    }
}

void QImageCanvas::Line(int x1, int y1, int x2, int y2) {
    if (!active_) return;
    const graphs::Pen& pen = CurrentPen();
    if (pen.width <= 1 && (x1 == x2 || y1 == y2)) {
        // One-pixel pen, both end pixels: the same pixels QPainter's cosmetic line covers.
        const QRgb color = qRgb(pen.color.r, pen.color.g, pen.color.b);
        const int lo = std::min(y1, y2), hi = std::max(y1, y2);
        if (x1 == x2 && run_.active && pendingLines_.empty() && run_.x == x1 &&
            run_.color == color && lo <= run_.y2 + 1 && hi >= run_.y1 - 1) {
            run_.y1 = std::min(run_.y1, lo);
            run_.y2 = std::max(run_.y2, hi);
            return;
        }
        FlushLines();
        if (x1 == x2)
            run_ = {true, x1, lo, hi, color};
        else
            HorizontalSpan(x1, x2, y1, color);
        return;
    }
    if (!pendingLines_.empty() && !(pendingPen_ == pen)) FlushLines();
    ApplyPen();
    pendingPen_ = pen;
    // Through the centres of the end pixels.
    pendingLines_.emplace_back(x1 + 0.5, y1 + 0.5, x2 + 0.5, y2 + 0.5);
}

// The outline of the Windows rectangle x1..x2-1, y1..y2-1 in the pen.
void QImageCanvas::OutlinedRect(int x1, int y1, int x2, int y2) {
    // Line paints both end pixels, hence the -1 on the far edges: 10, 10, 20, 15 outlines columns
    // 10..19 and rows 10..14.
    Line(x1, y1, x2 - 1, y1);
    Line(x1, y2 - 1, x2 - 1, y2 - 1);
    Line(x1, y1, x1, y2 - 1);
    Line(x2 - 1, y1, x2 - 1, y2 - 1);
}

void QImageCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (!active_) return;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // A rectangle without width or height draws nothing, not even an outline.
    if (x2 <= x1 || y2 <= y1) return;
    // FillBlock does not flush, so lines drawn earlier must reach the picture now or they would
    // later appear on top of the fill. The outline follows the fill because the fill covers the
    // border pixels too.
    FlushLines();
    const graphs::Brush& brush = CurrentBrush();
    if (brush.style == graphs::BrushStyle::Solid)
        FillBlock(x1, y1, x2, y2, qRgb(brush.color.r, brush.color.g, brush.color.b));
    OutlinedRect(x1, y1, x2, y2);
}

void QImageCanvas::Polygon(std::span<const graphs::Point> points) {
    if (!active_) return;
    if (points.empty()) return;
    // An axis-parallel rectangle (the point mark of every graph) is filled and outlined directly:
    // the same pixels as the polygon path, a fraction of its cost.
    if (points.size() == 4 || (points.size() == 5 && points.front() == points.back())) {
        const auto [minX, maxX] = std::minmax({points[0].x, points[1].x, points[2].x, points[3].x});
        const auto [minY, maxY] = std::minmax({points[0].y, points[1].y, points[2].y, points[3].y});
        bool axisParallel = true;
        for (int i = 0; i < 4 && axisParallel; ++i) {
            const auto& a = points[i];
            const auto& b = points[(i + 1) % 4];
            axisParallel = (a.x == b.x || a.y == b.y) && (a.x == minX || a.x == maxX) &&
                           (a.y == minY || a.y == maxY);
        }
        if (axisParallel && CurrentPen().width <= 1) {
            FlushLines();
            const graphs::Brush& brush = CurrentBrush();
            if (brush.style == graphs::BrushStyle::Solid)
                FillBlock(minX + 1, minY + 1, maxX, maxY,
                          qRgb(brush.color.r, brush.color.g, brush.color.b));
            OutlinedRect(minX, minY, maxX + 1, maxY + 1);
            return;
        }
    }
    FlushLines();
    ApplyPen();
    ApplyBrush();
    QPolygonF polygon;
    for (const auto& p : points) polygon << QPointF(p.x + 0.5, p.y + 0.5);
    painter_->drawPolygon(polygon);
}

void QImageCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    if (!active_) return;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (x2 <= x1 || y2 <= y1) return;
    FlushLines();
    ApplyPen();
    ApplyBrush();
    // The outline through the centres of the pixels x1..x2-1, y1..y2-1.
    painter_->drawEllipse(QRectF(x1 + 0.5, y1 + 0.5, x2 - x1 - 1, y2 - y1 - 1));
}

// The point x, y is the top left corner of the text. A solid brush paints the text's box as
// background first; a clear one leaves the picture showing through.
void QImageCanvas::Text(int x, int y, std::string_view s) {
    if (!active_) return;
    if (s.empty()) return;
    FlushLines();
    ApplyFont();
    const QString text = ToQString(s);
    const QFontMetrics metrics(painter_->font());
    const QRect box(x, y, metrics.horizontalAdvance(text), metrics.height());
    if (CurrentBrush().style == graphs::BrushStyle::Solid)
        painter_->fillRect(box, ToQColor(CurrentBrush().color));
    painter_->setPen(ToQColor(CurrentFont().color));
    painter_->drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                       text);
    // The painter now holds the text colour as its pen, so the next ApplyPen must set the drawing
    // pen again.
    penApplied_ = false;
}

// The text runs upwards from x, y, with its line height extending to the right. Pending lines are
// flushed before the rotation, or they would be painted rotated as well.
void QImageCanvas::RotatedText(int x, int y, std::string_view s) {
    if (!active_) return;
    if (s.empty()) return;
    FlushLines();
    painter_->save();
    painter_->translate(x, y);
    painter_->rotate(-90.0);
    fontApplied_ = false;
    Text(0, 0, s);
    painter_->restore();
    // restore() brings back the painter's earlier font and pen, so what Text recorded as applied
    // no longer holds.
    fontApplied_ = false;
    penApplied_ = false;
}

// Measures with a font built from the current canvas font, leaving the painter and the pending
// lines untouched.
int QImageCanvas::TextWidth(std::string_view s) {
    return QFontMetrics(ToQFont(CurrentFont())).horizontalAdvance(ToQString(s));
}

int QImageCanvas::TextHeight(std::string_view) {
    return QFontMetrics(ToQFont(CurrentFont())).height();
}

const QImage& QImageCanvas::Image() {
    if (active_) FlushLines();
    return image_;
}

QImage QImageCanvas::Finish() {
    if (active_) {
        FlushLines();
        painter_->end();
        // The returned QImage shares its pixel buffer with image_, so nothing may write through
        // bits_ from here on. A repeated call just returns the same picture.
        active_ = false;
    }
    return image_;
}

WriteResult WritePngFile(const QImage& image, const std::string& path) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return {false, "Cannot write \"" + FileNamePart(path) + "\": the picture is empty."};
    return WriteFileAtomically(
        path, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

} // namespace statrix
