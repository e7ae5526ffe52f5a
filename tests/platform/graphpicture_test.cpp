// Graph pictures rendered from a drawing: bitmaps at a scale are the drawing painted finer (not an
// enlarged bitmap), the SVG and PDF files hold it as vector shapes, and the clipboard copy carries
// both the bitmap and the SVG.
#include "platform/graphpicture.h"

#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <string>

namespace statrix {
namespace {

class GraphPicture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (QGuiApplication::instance() != nullptr) return;
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char arg0[] = "graphpicture_test";
        static char* argv[] = {arg0, nullptr};
        static QGuiApplication app(argc, argv);
    }

    // 120 x 80: a black one-pixel vertical line at x 10, a filled blue block covering the canvas
    // pixels 20..29 x 40..49, a slanted line and a caption.
    static GraphDrawing Sample() {
        return {120, 80, [](graphs::Canvas& c) {
                    c.Line(10, 5, 10, 70);
                    c.SetBrush({graphs::colors::Blue});
                    c.Rectangle(20, 40, 30, 50);
                    c.SetBrush({graphs::colors::White});
                    c.Line(40, 70, 110, 10);
                    c.Text(40, 2, "Bore (mm)");
                }};
    }

    QByteArray Read(const std::string& path) const {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

TEST_F(GraphPicture, BitmapAtAScaleIsTheDrawingPaintedFiner) {
    const QImage one = RenderBitmap(Sample(), 1);
    for (const int s : {1, 2, 4}) {
        const QImage image = RenderBitmap(Sample(), s);
        EXPECT_EQ(image.size(), QSize(120 * s, 80 * s)) << s;
        EXPECT_EQ(image.devicePixelRatio(), s);
        EXPECT_EQ(image.deviceIndependentSize(), QSizeF(120, 80));
        // A canvas pixel is an s x s block: the line covers image columns 10s..11s-1 exactly, the
        // block its pixels and not one beyond.
        const int y = 30 * s;
        EXPECT_EQ(image.pixel(10 * s, y), qRgb(0, 0, 0)) << s;
        EXPECT_EQ(image.pixel(11 * s - 1, y), qRgb(0, 0, 0)) << s;
        EXPECT_EQ(image.pixel(10 * s - 1, y), qRgb(255, 255, 255)) << s;
        EXPECT_EQ(image.pixel(11 * s, y), qRgb(255, 255, 255)) << s;
        EXPECT_EQ(image.pixel(21 * s, 41 * s), qRgb(0, 0, 255)) << s;
        EXPECT_EQ(image.pixel(30 * s, 45 * s), qRgb(255, 255, 255)) << s;
        if (s == 1) continue;
        // Texts and slanted lines are painted at the finer resolution: the picture differs from
        // the 1x one enlarged pixel by pixel.
        EXPECT_NE(image, one.scaled(image.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation))
            << s;
    }
}

TEST_F(GraphPicture, FilesOfEachFormat) {
    struct Case {
        const char* name;
        PictureFormat format;
        int scale;
    };
    const Case pngs[] = {{"p1.png", PictureFormat::Png, 1},
                         {"p2.png", PictureFormat::Png, 2},
                         {"p4.png", PictureFormat::Png, 4}};
    for (const Case& c : pngs) {
        const std::string path = dir.filePath(c.name).toStdString();
        ASSERT_TRUE(WriteGraphPicture(path, Sample(), c.format, c.scale).ok) << c.name;
        const QImage image(QString::fromStdString(path));
        EXPECT_EQ(image.size(), QSize(120 * c.scale, 80 * c.scale)) << c.name;
        // 96 dpi at 1x, so a report tool places every scale at the same size.
        EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, 96.0 * c.scale, 0.5) << c.name;
    }

    const std::string svgPath = dir.filePath("g.svg").toStdString();
    ASSERT_TRUE(WriteGraphPicture(svgPath, Sample(), PictureFormat::Svg).ok);
    QXmlStreamReader xml(Read(svgPath));
    QString viewBox, texts;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1String("svg"))
            viewBox = xml.attributes().value(QLatin1String("viewBox")).toString();
        if (xml.name() == QLatin1String("text")) texts += xml.readElementText();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(viewBox, "0 0 120 80");
    EXPECT_EQ(texts, "Bore (mm)");

    const std::string pdfPath = dir.filePath("g.pdf").toStdString();
    ASSERT_TRUE(WriteGraphPicture(pdfPath, Sample(), PictureFormat::Pdf).ok);
    const QByteArray pdf = Read(pdfPath);
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page "), 1);
    EXPECT_TRUE(pdf.contains("/Count 1"));
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 90.000000 60.000000]")); // 120 x 80 px at 96 dpi

    // A folder that does not exist: the system's reason, no file.
    const WriteResult failed =
        WriteGraphPicture("/nonexistent-folder/g.svg", Sample(), PictureFormat::Svg);
    EXPECT_FALSE(failed.ok);
    EXPECT_NE(failed.message.find("g.svg"), std::string::npos);
}

TEST_F(GraphPicture, FormatOfAFileName) {
    const struct {
        const char* name;
        PictureFormat format;
    } cases[] = {{"a.svg", PictureFormat::Svg}, {"A.SVG", PictureFormat::Svg},
                 {"a.pdf", PictureFormat::Pdf}, {"a.Pdf", PictureFormat::Pdf},
                 {"a.png", PictureFormat::Png}, {"a", PictureFormat::Png},
                 {"svg", PictureFormat::Png},   {"a.svg.png", PictureFormat::Png}};
    for (const auto& c : cases) EXPECT_EQ(PictureFormatOfName(c.name), c.format) << c.name;
}

TEST_F(GraphPicture, ClipboardDataHoldsTheBitmapAndTheSvg) {
    const QImage bitmap = RenderBitmap(Sample(), 2);
    const QByteArray svg = RenderSvg(Sample());
    const auto data = GraphMimeData(bitmap, svg);
    ASSERT_TRUE(data->hasImage());
    EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).size(), QSize(240, 160));
    EXPECT_TRUE(data->hasFormat(kSvgMimeType));
    EXPECT_EQ(data->data(kSvgMimeType), svg);
    EXPECT_TRUE(svg.contains("<svg"));
}

} // namespace
} // namespace statrix
