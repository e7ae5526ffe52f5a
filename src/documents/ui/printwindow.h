// The window "Printing" (File, "Print"): prints the result table, the input table, in GRR and DOE
// modes the DOE array, or the graphs the main window shows, on the default printer or into a PDF
// file, all filled columns or a range of them, after an estimate of the pages.
#pragma once

#include "documents/documentstate.h"
#include "documents/printout.h"
#include "documents/services.h"
#include "workspace/workspace.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

namespace statrix {

class RadioGroup;

class PrintWindow : public QDialog {
    Q_OBJECT

public:
    PrintWindow(const Workspace& ws, const DocumentState& doc, Platform& platform,
                QWidget* parent = nullptr);

    // Shows the window with the items of the current mode and a fresh estimate.
    void Open();
    // The choice the controls make.
    PrintChoice Choice() const;

    // The handlers.
    void onPrintOptionsClicked();   // "Print options"
    void onWhatToPrintClicked();    // "What to Print"
    void Recount();                 // the page estimate into pagesLabel
    void onPrintClicked();          // "Print"
    void onPrinterSettingClicked(); // "Printer Setting"
    void onHelpClicked();           // "Help"
    void onPdfClicked();            // "Print to PDF..."

    RadioGroup* printOptionsRadio = nullptr;
    QComboBox* firstColumnCombo = nullptr;
    QComboBox* lastColumnCombo = nullptr;
    RadioGroup* whatToPrintRadio = nullptr;
    QPushButton* printButton = nullptr;
    QPushButton* printerSettingButton = nullptr;
    QPushButton* helpButton = nullptr;
    QPushButton* pdfButton = nullptr;
    QLabel* pagesLabel = nullptr;

private:
    // The items of "What to Print" in the workspace's mode: "DOE array" in GRR and DOE modes
    // only, "Graphs" last.
    std::vector<PrintWhat> PrintItems() const;
    // The items of the mode, the choice kept where it can be; the letters follow the chosen table.
    void SyncItems();
    void FillLetters();
    // The document's file name for the page headings, "Untitled" for a new workspace.
    std::string DocumentTitle() const;
    // Prints the choice on a started job, or shows why it could not start.
    // `done`: the status note after a finished job.
    void PrintOn(std::unique_ptr<PrintJob> job, const std::string& error, const std::string& done);

    std::vector<PrintWhat> items_{PrintWhat::Result, PrintWhat::Input, PrintWhat::Graphs};
    const Workspace& ws_;
    const DocumentState& doc_;
    Platform& platform_;
};

} // namespace statrix
