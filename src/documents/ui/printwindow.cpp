// The window "Printing": its controls, the estimate and the print jobs.
#include "documents/ui/printwindow.h"

#include "documents/helppages.h"
#include "platform/folders.h"
#include "widgets/radiogroup.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace statrix {

PrintWindow::PrintWindow(const Workspace& ws, const DocumentState& doc, Platform& platform,
                         QWidget* parent)
    : QDialog(parent), ws_(ws), doc_(doc), platform_(platform) {
    setObjectName(QStringLiteral("Printing"));
    setWindowTitle(QStringLiteral("Printing"));
    // Modal, so that the workspace stays as estimated until the window closes.
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    RadioGroup1 = new RadioGroup(
        QStringLiteral("Print options"),
        {QStringLiteral("All filled columns"), QStringLiteral("Range of filled columns")}, 0, 1,
        this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    layout->addWidget(RadioGroup1);

    auto* range = new QHBoxLayout;
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox3 = new QComboBox(this);
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    for (QComboBox* box : {ComboBox2, ComboBox3}) {
        box->setMaxVisibleItems(20);
        box->hide();
        range->addWidget(box);
    }
    range->addStretch();
    layout->addLayout(range);

    RadioGroup2 = new RadioGroup(QStringLiteral("What to Print"),
                                 {QStringLiteral("Result"), QStringLiteral("Input")}, 0, 1, this);
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    layout->addWidget(RadioGroup2);

    Label1 = new QLabel(QString::fromStdString(PagesToPrintText(0)), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(Label1);

    auto* buttons = new QGridLayout;
    Button1 = new QPushButton(QStringLiteral("Print"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button4 = new QPushButton(QStringLiteral("Print to PDF..."), this);
    Button4->setObjectName(QStringLiteral("Button4"));
    Button2 = new QPushButton(QStringLiteral("Printer Setting"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3 = new QPushButton(QStringLiteral("Help"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    buttons->addWidget(Button1, 0, 0);
    buttons->addWidget(Button4, 0, 1);
    buttons->addWidget(Button2, 1, 0);
    buttons->addWidget(Button3, 1, 1);
    layout->addLayout(buttons);

    connect(RadioGroup1, &RadioGroup::Clicked, this, &PrintWindow::RadioGroup1Click);
    connect(RadioGroup2, &RadioGroup::Clicked, this, &PrintWindow::RadioGroup2Click);
    for (QComboBox* box : {ComboBox2, ComboBox3})
        connect(box, &QComboBox::currentIndexChanged, this, &PrintWindow::Recount);
    connect(Button1, &QPushButton::clicked, this, &PrintWindow::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &PrintWindow::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &PrintWindow::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &PrintWindow::Button4Click);
    SyncItems();
}

void PrintWindow::Open() {
    SyncItems();
    Recount();
    show();
    raise();
    activateWindow();
}

PrintChoice PrintWindow::Choice() const {
    PrintChoice choice;
    choice.what = static_cast<PrintWhat>(std::max(0, RadioGroup2->ItemIndex()));
    choice.range = RadioGroup1->ItemIndex() == 1;
    choice.first = ComboBox2->currentIndex() + 1;
    choice.last = ComboBox3->currentIndex() + 1;
    return choice;
}

void PrintWindow::SyncItems() {
    const bool doeArray = DoeArrayPrintable(ws_.settings.mode);
    if ((RadioGroup2->Count() == 3) != doeArray) {
        const int index = RadioGroup2->ItemIndex();
        QStringList items{QStringLiteral("Result"), QStringLiteral("Input")};
        if (doeArray) items << QStringLiteral("DOE array");
        RadioGroup2->SetItems(items);
        RadioGroup2->SetItemIndex(std::min(index, static_cast<int>(items.size()) - 1));
    }
    FillLetters();
}

void PrintWindow::FillLetters() {
    const int count = PrintableColumns(ws_, Choice().what);
    if (ComboBox2->count() == count) return;
    for (QComboBox* box : {ComboBox2, ComboBox3}) {
        const QSignalBlocker block(box);
        const int index = std::clamp(box->currentIndex(), 0, std::max(0, count - 1));
        box->clear();
        for (int c = 1; c <= count; ++c) box->addItem(QString::fromStdString(ColumnLetters(c)));
        box->setCurrentIndex(index);
    }
}

void PrintWindow::RadioGroup1Click() {
    const bool range = RadioGroup1->ItemIndex() == 1;
    ComboBox2->setVisible(range);
    ComboBox3->setVisible(range);
    Recount();
}

void PrintWindow::RadioGroup2Click() {
    FillLetters();
    Recount();
}

void PrintWindow::Recount() {
    const int pages = EstimatePages(ws_, Choice(), platform_.printer.PrinterPage());
    Label1->setText(QString::fromStdString(PagesToPrintText(pages)));
}

std::string PrintWindow::DocumentTitle() const {
    if (doc_.DocumentName.empty()) return "Untitled";
    return QFileInfo(QString::fromStdString(doc_.DocumentName)).fileName().toStdString();
}

void PrintWindow::PrintOn(std::unique_ptr<PrintJob> job, const std::string& error) {
    if (!job) {
        platform_.messages.Information("Statrix", error);
        return;
    }
    PrintWorkspace(ws_, Choice(), DocumentTitle(), *job);
    std::string failure;
    if (!job->Finish(failure)) platform_.messages.Information("Statrix", failure);
}

void PrintWindow::Button1Click() {
    hide();
    std::string error;
    std::unique_ptr<PrintJob> job = platform_.printer.StartPrinterJob(DocumentTitle(), error);
    PrintOn(std::move(job), error);
}

void PrintWindow::Button2Click() {
    platform_.printer.SetupPrinter();
    Recount();
}

void PrintWindow::Button3Click() {
    OpenHelpPage(platform_, ProgramFolder(), HelpPage::Print);
}

void PrintWindow::Button4Click() {
    FileDialogOptions options;
    options.title = "Print to PDF";
    options.defaultExtension = "pdf";
    options.filter = "PDF file|*.pdf";
    options.overwritePrompt = true;
    const std::optional<std::string> path = platform_.files.SaveFile(options);
    if (!path || path->empty()) return;
    hide();
    std::string error;
    std::unique_ptr<PrintJob> job = platform_.printer.StartPdfJob(*path, DocumentTitle(), error);
    PrintOn(std::move(job), error);
}

} // namespace statrix
