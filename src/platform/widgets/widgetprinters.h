// The system's default printer through Qt print support (QPrinter, QPrintDialog), and PDF files.
#pragma once

#include "documents/services.h"

#include <memory>

class QPrinter;
class QWidget;

namespace statrix {

class DevicePageMeasure;

class WidgetPrinters : public PrinterService {
public:
    WidgetPrinters();
    ~WidgetPrinters() override;
    // `parent` centres the printer setup dialog over a window; it may be null.
    void SetParent(QWidget* parent) { parent_ = parent; }

    const PageMeasure& PrinterPage() override;
    bool SetupPrinter() override;
    std::unique_ptr<PrintJob> StartPrinterJob(const std::string& title,
                                              std::string& error) override;
    std::unique_ptr<PrintJob> StartPdfJob(const std::string& path, const std::string& title,
                                          std::string& error) override;

private:
    // Jobs on the printer paint through their own QPrinter; its settings follow the setup.
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<DevicePageMeasure> page_;
    QWidget* parent_ = nullptr;
};

} // namespace statrix
