// QImageCanvas pixels: the Windows drawing model (both line ends, exclusive rectangle edges),
// the point mark, opaque and clear text, rotated text and the explicit font mapping.
#include "platform/qimagecanvas.h"

#include <QFontInfo>
#include <gtest/gtest.h>

namespace statrix {
namespace {

using graphs::colors::Black;
using graphs::colors::Blue;
using graphs::colors::Red;
using graphs::colors::White;

// Drops the alpha so that a pixel compares exactly with a graphs::Color; a blended edge pixel
// would equal neither ink nor background.
graphs::Color At(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return {static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
            static_cast<std::uint8_t>(qBlue(p))};
}

// Antialiased edges mix the ink with the white ground: a pixel is inked with `ink` when it is
// nearer to it than to white in every channel that differs.
bool Inked(const QImage& image, int x, int y, graphs::Color ink) {
    const graphs::Color p = At(image, x, y);
    auto nearer = [](int v, int ink) { return v == ink || std::abs(v - ink) < std::abs(v - 255); };
    return !(p == White) && nearer(p.r, ink.r) && nearer(p.g, ink.g) && nearer(p.b, ink.b);
}

TEST(QImageCanvas, LinesIncludeBothEndPixels) {
    const struct {
        int x1, y1, x2, y2;
    } cases[] = {{2, 3, 12, 3}, {5, 1, 5, 15}, {1, 1, 9, 6}, {12, 14, 3, 2}, {7, 7, 7, 7}};
    for (const auto& c : cases) {
        QImageCanvas canvas(20, 20);
        canvas.SetPenColor(Red);
        canvas.Line(c.x1, c.y1, c.x2, c.y2);
        const QImage image = canvas.Finish();
        EXPECT_TRUE(Inked(image, c.x1, c.y1, Red)) << c.x1 << "," << c.y1;
        EXPECT_TRUE(Inked(image, c.x2, c.y2, Red)) << c.x2 << "," << c.y2;
        if (c.x1 == c.x2 || c.y1 == c.y2) { // axis-parallel lines stay crisp
            EXPECT_EQ(At(image, c.x1, c.y1), Red);
            EXPECT_EQ(At(image, c.x2, c.y2), Red);
        }
    }
}

TEST(QImageCanvas, JoinedVerticalRunsPaintTheSamePixels) {
    // A dense time series gives chains of vertical lines on one column; the canvas joins them.
    QImageCanvas joined(10, 40);
    // Pen and background are still the defaults, black on white. The first three lines share end
    // points and turn back over themselves: together they cover rows 2 to 20, and rows 21 to 24
    // stay white.
    joined.Line(4, 5, 4, 9);
    joined.Line(4, 9, 4, 2);
    joined.Line(4, 2, 4, 20);
    joined.Line(4, 25, 4, 30); // not touching: stays apart
    const QImage image = joined.Finish();
    for (int y = 0; y < 40; ++y) {
        const bool inked = (y >= 2 && y <= 20) || (y >= 25 && y <= 30);
        EXPECT_EQ(At(image, 4, y), inked ? Black : White) << y;
    }
}

TEST(QImageCanvas, RectangleRightAndBottomEdgesAreExclusive) {
    QImageCanvas canvas(20, 20);
    canvas.SetBrushColor(Blue);
    // Sorted, the corners are (2, 5) and (12, 15), so the ink covers columns 2 to 11 and rows 5 to
    // 14.
    canvas.Rectangle(12, 15, 2, 5); // corners in either order
    const QImage image = canvas.Finish();
    EXPECT_EQ(At(image, 2, 5), Black);   // outline, top left
    EXPECT_EQ(At(image, 11, 14), Black); // outline, bottom right = (x2 - 1, y2 - 1)
    EXPECT_EQ(At(image, 12, 14), White);
    EXPECT_EQ(At(image, 11, 15), White);
    EXPECT_EQ(At(image, 6, 10), Blue);
    EXPECT_EQ(At(image, 1, 10), White);
}

TEST(QImageCanvas, PointMarkIsAFilledThreeByThreeSquare) {
    QImageCanvas canvas(10, 10);
    canvas.SetBrushColor(Red);
    // Unlike a rectangle, a polygon includes its right and bottom corners: 4 to 6 in both
    // directions, which leaves (5, 5) as the one filled pixel inside the outline. The first point
    // is repeated to close the path.
    const graphs::Point mark[] = {{4, 6}, {6, 6}, {6, 4}, {4, 4}, {4, 6}};
    canvas.Polygon(mark);
    const QImage image = canvas.Finish();
    for (int y = 3; y <= 7; ++y)
        for (int x = 3; x <= 7; ++x) {
            const bool border = x >= 4 && x <= 6 && y >= 4 && y <= 6 && !(x == 5 && y == 5);
            const graphs::Color expected = (x == 5 && y == 5) ? Red : border ? Black : White;
            EXPECT_EQ(At(image, x, y), expected) << x << "," << y;
        }
}

TEST(QImageCanvas, SlantedPolygonAndLinesKeepTheirDrawingOrder) {
    QImageCanvas canvas(20, 20);
    canvas.SetBrushColor(Blue);
    const graphs::Point triangle[] = {{2, 2}, {17, 2}, {2, 17}};
    canvas.Polygon(triangle);
    canvas.SetPenColor(Red);
    canvas.Line(4, 3, 4, 12);  // direct vertical run over the triangle
    canvas.Line(3, 10, 12, 5); // slanted line through the triangle and the run
    canvas.SetPenColor(Black);
    canvas.Line(4, 8, 4, 9); // drawn last: black over the slanted line's pixel
    const QImage image = canvas.Finish();
    EXPECT_EQ(At(image, 6, 6), Blue);
    EXPECT_EQ(At(image, 4, 3), Red);
    EXPECT_EQ(At(image, 4, 12), Red);
    EXPECT_EQ(At(image, 4, 8), Black);
    EXPECT_EQ(At(image, 4, 9), Black);
    // Slanted ends over the blue triangle: mostly the ink, mixed with blue at the edges.
    EXPECT_GT(At(image, 12, 5).r, 128);
    EXPECT_LT(At(image, 12, 5).b, 128);
    const graphs::Color corner = At(image, 2, 2);
    EXPECT_LT(std::max({corner.r, corner.g, corner.b}), 128);
}

TEST(QImageCanvas, EllipseStaysInsideItsBox) {
    QImageCanvas canvas(20, 20);
    canvas.SetBrushColor(Red);
    // Top and bottom are given swapped; the box covers columns 4 to 8 and rows 8 to 12, with right
    // and bottom edges exclusive as for rectangles.
    canvas.Ellipse(4, 13, 9, 8); // the data point circle around (6, 10)
    const QImage image = canvas.Finish();
    EXPECT_EQ(At(image, 6, 10), Red);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if (x < 4 || x > 8 || y < 8 || y > 12) {
                EXPECT_EQ(At(image, x, y), White) << x << "," << y;
            }
}

int InkedColumns(const QImage& image, graphs::Color ink, int* minY = nullptr, int* maxY = nullptr) {
    int columns = 0;
    int lo = image.height(), hi = -1;
    for (int x = 0; x < image.width(); ++x) {
        bool any = false;
        for (int y = 0; y < image.height(); ++y)
            if (Inked(image, x, y, ink)) {
                any = true;
                lo = std::min(lo, y);
                hi = std::max(hi, y);
            }
        columns += any;
    }
    if (minY) *minY = lo;
    if (maxY) *maxY = hi;
    return columns;
}

TEST(QImageCanvas, TextOnTheBrushOrClear) {
    QImageCanvas canvas(120, 60);
    canvas.SetFont({"Arial", 10, Red, false});
    canvas.SetBrushColor(Blue);
    canvas.Text(5, 5, "Mean");
    const int w = canvas.TextWidth("Mean");
    canvas.SetBrushClear();
    canvas.Text(5, 30, "Mean");
    const QImage image = canvas.Finish();
    EXPECT_GT(w, 20);
    EXPECT_LT(w, 45);
    EXPECT_EQ(At(image, 5, 5), Blue); // the text cell is painted with the brush
    EXPECT_EQ(At(image, 5, 30), White);
    int red = 0;
    int mixed = 0;
    for (int y = 30; y < 45; ++y)
        for (int x = 5; x < 5 + w; ++x) {
            red += Inked(image, x, y, Red);
            mixed += Inked(image, x, y, Red) && !(At(image, x, y) == Red);
        }
    EXPECT_GT(red, 20); // glyphs in the font colour, their edges antialiased
    EXPECT_GT(mixed, 0);
}

TEST(QImageCanvas, RotatedTextRisesFromItsOrigin) {
    QImageCanvas canvas(60, 120);
    canvas.SetFont({"Arial", 10, Black, false});
    canvas.SetBrushClear();
    const int w = canvas.TextWidth("12.50");
    canvas.RotatedText(10, 100, "12.50");
    const QImage image = canvas.Finish();
    int minY = 0, maxY = 0;
    // The two limits below rely on this check: with nothing drawn minY is 120 and maxY is -1,
    // which would pass both.
    EXPECT_GT(InkedColumns(image, Black, &minY, &maxY), 3);
    EXPECT_LE(maxY, 100);
    // Once turned, the text's width is its height, so it may reach w rows up from y = 100, with
    // one row to spare.
    EXPECT_GE(minY, 100 - w - 1);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 10; ++x) EXPECT_EQ(At(image, x, y), White) << x << "," << y;
}

TEST(QImageCanvas, FontsMapToLiberationFaces) {
    const struct {
        const char* name;
        const char* family;
    } cases[] = {{"Arial", "Liberation Sans"},
                 {"MS Sans Serif", "Liberation Sans"},
                 {"Courier New", "Liberation Mono"}};
    for (const auto& c : cases) {
        const QFont font = QImageCanvas::ToQFont({c.name, 10, Black, false});
        // QFontInfo reports the face really used, not the one asked for, so this needs the
        // Liberation fonts installed.
        EXPECT_EQ(QFontInfo(font).family().toStdString(), c.family) << c.name;
        // Points become pixels at 96 per inch: 10 * 96 / 72 = 13.3, rounded to 13; the 8 points
        // below give 10.7, rounded to 11.
        EXPECT_EQ(font.pixelSize(), 13);
    }
    EXPECT_EQ(QImageCanvas::ToQFont({"Arial", 8, Black, true}).pixelSize(), 11);
}

} // namespace
} // namespace statrix
