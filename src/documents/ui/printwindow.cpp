// The window "Printing": its controls, the estimate and the print jobs.
#include "documents/ui/printwindow.h"

#include "documents/helppages.h"
#include "platform/folders.h"
#include "widgets/radiogroup.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace statrix {

namespace {

// The switch names the four enumerators and has no default; a value outside them drops through to
// the empty string at the end. A new enumerator needs a case here, and a place in PrintItems to be
// offered at all.
QString PrintItemName(PrintWhat what) {
    switch (what) {
    case PrintWhat::Result:
        return QStringLiteral("Result");
    case PrintWhat::Input:
        return QStringLiteral("Input");
    case PrintWhat::DoeArray:
        return QStringLiteral("DOE array");
    case PrintWhat::Graphs:
        return QStringLiteral("Graphs");
    }
    return {};
}

} // namespace

// Builds the controls first and connects them afterwards, then calls SyncItems. The label starts
// at zero pages, since SyncItems does not estimate; the figure the user sees comes from the
// Recount in Open.
PrintWindow::PrintWindow(const Workspace& ws, const DocumentState& doc, Platform& platform,
                         QWidget* parent)
    : QDialog(parent), ws_(ws), doc_(doc), platform_(platform) {
    setObjectName(QStringLiteral("Printing"));
    setWindowTitle(QStringLiteral("Printing"));
    // Modal, so that the workspace stays as estimated until the window closes.
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    // The order of the two captions matters: Choice and onPrintOptionsClicked take index 1 to mean
    // the range.
    printOptionsRadio = new RadioGroup(
        QStringLiteral("Print options"),
        {QStringLiteral("All filled columns"), QStringLiteral("Range of filled columns")}, 0, 1,
        this);
    printOptionsRadio->setObjectName(QStringLiteral("printOptionsRadio"));
    layout->addWidget(printOptionsRadio);

    auto* range = new QHBoxLayout;
    firstColumnCombo = new QComboBox(this);
    firstColumnCombo->setObjectName(QStringLiteral("firstColumnCombo"));
    lastColumnCombo = new QComboBox(this);
    lastColumnCombo->setObjectName(QStringLiteral("lastColumnCombo"));
    // Both boxes stay hidden until onPrintOptionsClicked finds the range option chosen.
    for (QComboBox* box : {firstColumnCombo, lastColumnCombo}) {
        box->setMaxVisibleItems(20);
        box->hide();
        range->addWidget(box);
    }
    range->addStretch();
    layout->addLayout(range);

    // These captions must match the initial value of items_ in the header, in the same order.
    // SyncItems replaces captions only when the mode's list differs from items_, so a mismatch
    // here would stay on screen and Choice would return another printout than the one shown.
    whatToPrintRadio = new RadioGroup(
        QStringLiteral("What to Print"),
        {QStringLiteral("Result"), QStringLiteral("Input"), QStringLiteral("Graphs")}, 0, 1, this);
    whatToPrintRadio->setObjectName(QStringLiteral("whatToPrintRadio"));
    layout->addWidget(whatToPrintRadio);

    pagesLabel = new QLabel(QString::fromStdString(PagesToPrintText(0)), this);
    pagesLabel->setObjectName(QStringLiteral("pagesLabel"));
    layout->addWidget(pagesLabel);

    auto* buttons = new QGridLayout;
    printButton = new QPushButton(QStringLiteral("Print"), this);
    printButton->setObjectName(QStringLiteral("printButton"));
    pdfButton = new QPushButton(QStringLiteral("Print to PDF..."), this);
    pdfButton->setObjectName(QStringLiteral("pdfButton"));
    printerSettingButton = new QPushButton(QStringLiteral("Printer Setting"), this);
    printerSettingButton->setObjectName(QStringLiteral("printerSettingButton"));
    helpButton = new QPushButton(QStringLiteral("Help"), this);
    helpButton->setObjectName(QStringLiteral("helpButton"));
    buttons->addWidget(printButton, 0, 0);
    buttons->addWidget(pdfButton, 0, 1);
    buttons->addWidget(printerSettingButton, 1, 0);
    buttons->addWidget(helpButton, 1, 1);
    layout->addLayout(buttons);

    connect(printOptionsRadio, &RadioGroup::Clicked, this, &PrintWindow::onPrintOptionsClicked);
    connect(whatToPrintRadio, &RadioGroup::Clicked, this, &PrintWindow::onWhatToPrintClicked);
    // FillLetters blocks this signal while it refills the boxes, so what arrives here is a change
    // of the selection outside a refill.
    for (QComboBox* box : {firstColumnCombo, lastColumnCombo})
        connect(box, &QComboBox::currentIndexChanged, this, &PrintWindow::Recount);
    connect(printButton, &QPushButton::clicked, this, &PrintWindow::onPrintClicked);
    connect(printerSettingButton, &QPushButton::clicked, this,
            &PrintWindow::onPrinterSettingClicked);
    connect(helpButton, &QPushButton::clicked, this, &PrintWindow::onHelpClicked);
    connect(pdfButton, &QPushButton::clicked, this, &PrintWindow::onPdfClicked);
    // Comes last because it reads and fills the radio groups and both boxes, which must exist by
    // then.
    SyncItems();
}

// The mode and the data may have changed since the window was last shown, so items and letters are
// renewed before the estimate that reads them. show() returns at once although the window is
// modal; the caller does not wait for the printing.
void PrintWindow::Open() {
    SyncItems();
    Recount();
    show();
    raise();
    activateWindow();
}

// Translates the radio index through items_, not through PrintItems(), so items_ must describe the
// captions now on screen. With no valid index the default of PrintChoice::what stays. Columns
// count from 1: the third entry has index 2 and gives 3, while an empty box has index -1 and gives
// 0.
PrintChoice PrintWindow::Choice() const {
    PrintChoice choice;
    const int index = whatToPrintRadio->ItemIndex();
    if (index >= 0 && index < static_cast<int>(items_.size()))
        choice.what = items_[static_cast<size_t>(index)];
    choice.range = printOptionsRadio->ItemIndex() == 1;
    choice.first = firstColumnCombo->currentIndex() + 1;
    choice.last = lastColumnCombo->currentIndex() + 1;
    return choice;
}

// The order is that of the captions and of the indexes Choice looks up. The DOE array goes before
// the graphs, so "Graphs" is index 3 with it and index 2 without it.
std::vector<PrintWhat> PrintWindow::PrintItems() const {
    if (DoeArrayPrintable(ws_.settings.mode))
        return {PrintWhat::Result, PrintWhat::Input, PrintWhat::DoeArray, PrintWhat::Graphs};
    return {PrintWhat::Result, PrintWhat::Input, PrintWhat::Graphs};
}

void PrintWindow::SyncItems() {
    const std::vector<PrintWhat> items = PrintItems();
    // With "Graphs" chosen at index 2, a change to a DOE mode finds it again at index 3. If the
    // DOE array was chosen and the new mode lacks it, the index becomes 0.
    if (items != items_) {
        // The choice stays on the same printout where the mode has it, else goes to "Result".
        const PrintWhat chosen = Choice().what;
        QStringList names;
        for (const PrintWhat what : items) names << PrintItemName(what);
        whatToPrintRadio->SetItems(names);
        const auto at = std::find(items.begin(), items.end(), chosen);
        whatToPrintRadio->SetItemIndex(at == items.end() ? 0
                                                         : static_cast<int>(at - items.begin()));
        // Replaced only after the old choice was read through the old list; FillLetters below
        // already needs the new one.
        items_ = items;
    }
    // Runs even when the items are unchanged, as the number of filled columns may differ.
    FillLetters();
}

void PrintWindow::FillLetters() {
    const int count = PrintableColumns(ws_, Choice().what);
    // The letters depend on the count alone, so an equal count means equal lists. Looking at one
    // box is enough because both are filled together.
    if (firstColumnCombo->count() == count) return;
    for (QComboBox* box : {firstColumnCombo, lastColumnCombo}) {
        // Without the blocker, clearing and adding entries would run Recount on half-filled boxes.
        // The callers that need a new estimate call Recount themselves.
        const QSignalBlocker block(box);
        // Keeps the selected column where it still exists: index 6 with 4 columns left becomes 3,
        // and the -1 of an empty box becomes 0. The inner max keeps the upper bound from falling
        // to -1 when there are no columns, which std::clamp does not allow.
        const int index = std::clamp(box->currentIndex(), 0, std::max(0, count - 1));
        box->clear();
        for (int c = 1; c <= count; ++c) box->addItem(QString::fromStdString(ColumnLetters(c)));
        box->setCurrentIndex(index);
    }
}

void PrintWindow::onPrintOptionsClicked() {
    const bool range = printOptionsRadio->ItemIndex() == 1;
    firstColumnCombo->setVisible(range);
    lastColumnCombo->setVisible(range);
    Recount();
}

// The tables can differ in their number of columns, so the letters are refilled before the
// estimate reads the range.
void PrintWindow::onWhatToPrintClicked() {
    FillLetters();
    Recount();
}

// Asks for the printer's page each time, so a new printer setting counts at once. The estimate
// rests on that page even if the user then prints to PDF.
void PrintWindow::Recount() {
    const int pages = EstimatePages(ws_, Choice(), platform_.printer.PrinterPage());
    pagesLabel->setText(QString::fromStdString(PagesToPrintText(pages)));
}

std::string PrintWindow::DocumentTitle() const {
    return PrintedDocumentName(doc_.DocumentName);
}

// Takes over the job and destroys it on return. A null job means that it could not start, and
// `error` then holds the reason. Finish comes after all drawing and decides between the status
// note and the failure message.
void PrintWindow::PrintOn(std::unique_ptr<PrintJob> job, const std::string& error,
                          const std::string& done) {
    if (!job) {
        platform_.messages.Information("Statrix", error);
        return;
    }
    PrintWorkspace(ws_, Choice(), DocumentTitle(), *job);
    std::string failure;
    if (job->Finish(failure))
        platform_.messages.Status(done);
    else
        platform_.messages.Information("Statrix", failure);
}

// The window is hidden before the job starts and stays hidden if it fails. PrintOn can still read
// the choice, since hidden controls keep their values.
void PrintWindow::onPrintClicked() {
    hide();
    std::string error;
    std::unique_ptr<PrintJob> job = platform_.printer.StartPrinterJob(DocumentTitle(), error);
    PrintOn(std::move(job), error, "Printed " + DocumentTitle());
}

// Recounts whatever the outcome of the setup, because paper size or orientation may have changed
// the number of pages.
void PrintWindow::onPrinterSettingClicked() {
    platform_.printer.SetupPrinter();
    Recount();
}

void PrintWindow::onHelpClicked() {
    OpenHelpPage(platform_, ProgramFolder(), HelpPage::Print);
}

void PrintWindow::onPdfClicked() {
    FileDialogOptions options;
    options.title = "Print to PDF";
    options.defaultExtension = "pdf";
    options.filter = "PDF file|*.pdf";
    options.overwritePrompt = true;
    const std::optional<std::string> path = platform_.files.SaveFile(options);
    // Returning before hide() leaves the window open with its choice when the file dialog is
    // cancelled.
    if (!path || path->empty()) return;
    hide();
    std::string error;
    std::unique_ptr<PrintJob> job = platform_.printer.StartPdfJob(*path, DocumentTitle(), error);
    PrintOn(std::move(job), error,
            "Printed to " + std::filesystem::path(*path).filename().string());
}

} // namespace statrix
