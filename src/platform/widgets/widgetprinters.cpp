// The default printer through Qt print support, and PDF files.
#include "platform/widgets/widgetprinters.h"

#include "platform/qtprintjob.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace statrix {

WidgetPrinters::WidgetPrinters() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

WidgetPrinters::~WidgetPrinters() = default;

const PageMeasure& WidgetPrinters::PrinterPage() {
    // Measured again each time: the setup dialog may have changed the printer or its page.
    page_ = std::make_unique<DevicePageMeasure>(printer_.get());
    return *page_;
}

bool WidgetPrinters::SetupPrinter() {
    QPrintDialog dialog(printer_.get(), parent_);
    dialog.setWindowTitle(QStringLiteral("Printer Setting"));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    return dialog.exec() == QDialog::Accepted;
}

std::unique_ptr<PrintJob> WidgetPrinters::StartPrinterJob(const std::string& title,
                                                          std::string& error) {
    // Without an installed printer QPrinter would quietly write a PDF file nobody asked for.
    if (printer_->outputFormat() != QPrinter::NativeFormat || printer_->printerName().isEmpty() ||
        QPrinterInfo::availablePrinters().isEmpty()) {
        error = "There is no default printer currently selected.";
        return nullptr;
    }
    printer_->setDocName(QString::fromStdString(title));
    std::unique_ptr<PrintJob> job = StartDeviceJob(printer_.get());
    if (!job) {
        error = "The printer \"" + printer_->printerName().toStdString() +
                "\" cannot start the print job.";
        return nullptr;
    }
    return job;
}

std::unique_ptr<PrintJob>
WidgetPrinters::StartPdfJob(const std::string& path, const std::string& title, std::string& error) {
    return StartPdfFileJob(path, title, error);
}

} // namespace statrix
