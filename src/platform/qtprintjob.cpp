// Print jobs painted with QPainter on a printer or a PDF file (see the header).
#include "platform/qtprintjob.h"

#include "platform/qpaintercanvas.h"

#include "documents/textfile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

namespace statrix {

namespace {

// Turns print calls into QPainter output on a paged device, either one the caller passes in or a
// QPdfWriter that fills a memory buffer. The start functions build a job, whose constructor takes
// the page size and font metrics, and Begin then opens the painter; if that fails they return
// null. Drawing goes to the current page until NewPage moves on. Finish ends the painter and, for
// a PDF file, saves the buffer to disk.
QString ToQString(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

class PainterJob : public PrintJob {
public:
    PainterJob(QPagedPaintDevice* device, std::unique_ptr<QPdfWriter> owned = {})
        : owned_(std::move(owned)), device_(device), measure_(device) {}
    // A PDF job paints into `pdf` and writes the file once the job has ended.
    PainterJob(QPagedPaintDevice* device, std::unique_ptr<QPdfWriter> owned,
               std::unique_ptr<QBuffer> pdf, std::string path)
        : owned_(std::move(owned)), device_(device), measure_(device), pdf_(std::move(pdf)),
          path_(std::move(path)) {}

    bool Begin() {
        if (!painter_.begin(device_)) return false;
        regular_ = PrintFont();
        bold_ = regular_;
        bold_.setBold(true);
        painter_.setFont(regular_);
        // QPainter draws text from its baseline while Text receives the top of the line, so the
        // ascent is added to y: with an ascent of 75, y = 100 puts the baseline at 175. Bold text
        // uses the regular ascent too, which keeps both on one baseline.
        ascent_ = QFontMetrics(regular_, device_).ascent();
        return true;
    }

    int PageWidth() const override { return measure_.PageWidth(); }
    int PageHeight() const override { return measure_.PageHeight(); }
    int TextWidth(std::string_view text) const override { return measure_.TextWidth(text); }
    int TextHeight(std::string_view text) const override { return measure_.TextHeight(text); }

    void NewPage() override { device_->newPage(); }

    void Text(int x, int y, std::string_view text, bool bold, Rgb colour) override {
        painter_.setFont(bold ? bold_ : regular_);
        painter_.setPen(QColor(colour.r, colour.g, colour.b));
        painter_.drawText(x, y + ascent_, ToQString(text));
    }

    void Fill(int x, int y, int width, int height, Rgb colour) override {
        painter_.fillRect(QRect(x, y, width, height), QColor(colour.r, colour.g, colour.b));
    }

    void Rule(int x1, int y1, int x2, int y2, RuleWeight weight) override {
        // Widths are in device units, so their size on paper follows the resolution: at the PDF
        // job's 600 dots per inch, 4 units are about 0.17 mm.
        QPen pen(weight == RuleWeight::Heavy ? QColor(Qt::black) : QColor(170, 170, 170));
        pen.setWidth(weight == RuleWeight::Heavy ? 4 : 2);
        painter_.setPen(pen);
        painter_.drawLine(x1, y1, x2, y2);
    }

    void Picture(int x, int y, int width, int height, int pictureWidth, int pictureHeight,
                 const std::function<void(graphs::Canvas&)>& draw) override {
        // The graph is drawn in its screen pixels as vector shapes, scaled into the box, so that
        // lines and text stay sharp at the printer's resolution.
        if (pictureWidth <= 0 || pictureHeight <= 0) return;
        // Restoring this state brings back page coordinates and undoes the clip, pen, font and
        // render hints set for the graph, so later text and rules are unaffected.
        painter_.save();
        painter_.translate(x, y);
        // A 600 x 300 picture in a 3000 x 1500 box gets factors of 5, so its one-pixel pen becomes
        // 5 units wide; integer division would cut a factor of 2.5 to 2.
        painter_.scale(static_cast<double>(width) / pictureWidth,
                       static_cast<double>(height) / pictureHeight);
        painter_.setClipRect(QRect(0, 0, pictureWidth, pictureHeight));
        QPainterCanvas canvas(painter_, pictureWidth, pictureHeight);
        draw(canvas);
        painter_.restore();
    }

    bool Finish(std::string& error) override {
        if (!painter_.isActive()) return true;
        if (!painter_.end()) {
            error = "The printout could not be completed.";
            return false;
        }
        // The painter must have ended by now: QPdfWriter completes the document at that point, and
        // bytes taken earlier would be a cut PDF.
        if (pdf_) {
            // The PDF file is written whole and checked, as documents are: a full disk is
            // reported instead of leaving a cut file.
            const WriteResult written = WriteFileAtomically(
                path_, std::string_view(pdf_->data().constData(),
                                        static_cast<size_t>(pdf_->data().size())));
            if (!written.ok) {
                error = written.message;
                return false;
            }
        }
        return true;
    }

    // A job dropped without Finish still ends its painter but writes no PDF file.
    ~PainterJob() override {
        if (painter_.isActive()) painter_.end();
    }

private:
    std::unique_ptr<QPdfWriter> owned_;
    QPagedPaintDevice* device_;
    DevicePageMeasure measure_;
    std::unique_ptr<QBuffer> pdf_;
    std::string path_;
    QPainter painter_;
    QFont regular_;
    QFont bold_;
    int ascent_ = 0;
};

} // namespace

QFont PrintFont() {
    // The sans serif of the graphs and the windows, Liberation Sans (the metrics of Arial);
    // where it is missing, the application's own font, else the system's sans serif.
    QFont font;
    QStringList families{QStringLiteral("Liberation Sans"), QStringLiteral("Arial")};
    const QString application = QGuiApplication::font().family();
    if (!application.isEmpty() && !QFontInfo(QGuiApplication::font()).fixedPitch())
        families << application;
    families << QStringLiteral("DejaVu Sans");
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    // Points follow the device's resolution: at 600 dots per inch, 10 points are 10 / 72 x 600,
    // about 83 units.
    font.setPointSize(10);
    return font;
}

DevicePageMeasure::DevicePageMeasure(QPagedPaintDevice* device)
    : width_(device->width()), height_(device->height()), metrics_(PrintFont(), device) {}

int DevicePageMeasure::TextWidth(std::string_view text) const {
    return metrics_.horizontalAdvance(ToQString(text));
}

std::unique_ptr<PrintJob> StartDeviceJob(QPagedPaintDevice* device) {
    auto job = std::make_unique<PainterJob>(device);
    if (!job->Begin()) return nullptr;
    return job;
}

std::unique_ptr<PrintJob> StartPdfFileJob(const std::string& path, const std::string& title,
                                          std::string& error) {
    auto pdf = std::make_unique<QBuffer>();
    pdf->open(QIODevice::WriteOnly);
    auto writer = std::make_unique<QPdfWriter>(pdf.get());
    // Resolution and layout are set before the job is built, since DevicePageMeasure reads width,
    // height and font metrics once, in its constructor.
    writer->setResolution(600);
    writer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    writer->setTitle(QString::fromStdString(title));
    writer->setCreator(QStringLiteral("Statrix"));
    // Taken before the move empties writer; the object itself stays where it is, so the pointer
    // remains valid inside the job.
    QPdfWriter* device = writer.get();
    auto job = std::make_unique<PainterJob>(device, std::move(writer), std::move(pdf), path);
    if (!job->Begin()) {
        error = "The PDF file \"" + path + "\" could not be written.";
        return nullptr;
    }
    return job;
}

} // namespace statrix
