// QPainterCanvas: graphs painted as vector shapes (see the header).
#include "platform/qpaintercanvas.h"

#include "platform/qimagecanvas.h"

#include <QFontMetrics>
#include <QPolygonF>

#include <algorithm>

namespace statrix {

namespace {

QColor ToQColor(graphs::Color c) {
    return QColor(c.r, c.g, c.b);
}

QString ToQString(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

QPainterCanvas::QPainterCanvas(QPainter& painter, int width, int height)
    : painter_(painter), width_(std::max(1, width)), height_(std::max(1, height)) {
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    painter_.fillRect(QRectF(0, 0, width_, height_), Qt::white);
}

void QPainterCanvas::ApplyPen() {
    // A one-pixel pen is one unit wide (not cosmetic, so it scales with the picture); round caps
    // reach over the end pixels as the Windows model draws them, and the line pieces of a curve
    // meet without corners sticking out when the picture is enlarged.
    QPen pen(ToQColor(CurrentPen().color));
    pen.setWidthF(std::max(1, CurrentPen().width));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter_.setPen(pen);
}

void QPainterCanvas::ApplyBrush() {
    if (CurrentBrush().style == graphs::BrushStyle::Clear)
        painter_.setBrush(Qt::NoBrush);
    else
        painter_.setBrush(ToQColor(CurrentBrush().color));
}

void QPainterCanvas::Line(int x1, int y1, int x2, int y2) {
    ApplyPen();
    painter_.drawLine(QLineF(x1 + 0.5, y1 + 0.5, x2 + 0.5, y2 + 0.5));
}

void QPainterCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (x2 <= x1 || y2 <= y1) return;
    // The fill covers the pixels x1..x2-1, y1..y2-1; the outline runs through their border
    // pixels' centres.
    if (CurrentBrush().style == graphs::BrushStyle::Solid)
        painter_.fillRect(QRectF(x1, y1, x2 - x1, y2 - y1), ToQColor(CurrentBrush().color));
    ApplyPen();
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(QRectF(x1 + 0.5, y1 + 0.5, x2 - x1 - 1, y2 - y1 - 1));
}

void QPainterCanvas::Polygon(std::span<const graphs::Point> points) {
    if (points.empty()) return;
    ApplyPen();
    ApplyBrush();
    QPolygonF polygon;
    for (const auto& p : points) polygon << QPointF(p.x + 0.5, p.y + 0.5);
    painter_.drawPolygon(polygon);
}

void QPainterCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (x2 <= x1 || y2 <= y1) return;
    ApplyPen();
    ApplyBrush();
    painter_.drawEllipse(QRectF(x1 + 0.5, y1 + 0.5, x2 - x1 - 1, y2 - y1 - 1));
}

void QPainterCanvas::Text(int x, int y, std::string_view s) {
    if (s.empty()) return;
    const QFont font = QImageCanvas::ToQFont(CurrentFont());
    painter_.setFont(font);
    const QString text = ToQString(s);
    const QFontMetrics metrics(font, painter_.device());
    const QRect box(x, y, metrics.horizontalAdvance(text), metrics.height());
    if (CurrentBrush().style == graphs::BrushStyle::Solid)
        painter_.fillRect(box, ToQColor(CurrentBrush().color));
    painter_.setPen(ToQColor(CurrentFont().color));
    painter_.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                      text);
}

void QPainterCanvas::RotatedText(int x, int y, std::string_view s) {
    if (s.empty()) return;
    painter_.save();
    painter_.translate(x, y);
    painter_.rotate(-90.0);
    Text(0, 0, s);
    painter_.restore();
}

int QPainterCanvas::TextWidth(std::string_view s) {
    return QFontMetrics(QImageCanvas::ToQFont(CurrentFont()), painter_.device())
        .horizontalAdvance(ToQString(s));
}

int QPainterCanvas::TextHeight(std::string_view) {
    return QFontMetrics(QImageCanvas::ToQFont(CurrentFont()), painter_.device()).height();
}

} // namespace statrix
