// Print jobs painted with QPainter on a paged device: a printer (QPrinter) or a PDF file
// (QPdfWriter). The print font is Liberation Sans, 10 points; graph pictures are drawn in their
// screen pixels as vector shapes (QPainterCanvas) scaled into their box.
#pragma once

#include "documents/services.h"

#include <QFont>
#include <QFontMetrics>

#include <memory>
#include <string>

class QPagedPaintDevice;

namespace statrix {

// The print font for the device's resolution.
QFont PrintFont();

// The page and print font of a paged device, measured in its device units.
class DevicePageMeasure : public PageMeasure {
public:
    explicit DevicePageMeasure(QPagedPaintDevice* device);
    int PageWidth() const override { return width_; }
    int PageHeight() const override { return height_; }
    int TextWidth(std::string_view text) const override;
    int TextHeight(std::string_view) const override { return metrics_.height(); }

private:
    int width_;
    int height_;
    QFontMetrics metrics_;
};

// Starts a job on `device`, which must outlive it; nullptr when the device cannot be painted on.
std::unique_ptr<PrintJob> StartDeviceJob(QPagedPaintDevice* device);

// Starts a job writing an A4 PDF file (600 dots per inch, margins of 15 mm) titled `title`;
// nullptr with the reason in `error` when the file cannot be written.
std::unique_ptr<PrintJob> StartPdfFileJob(const std::string& path, const std::string& title,
                                          std::string& error);

} // namespace statrix
