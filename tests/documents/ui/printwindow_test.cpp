// The window "Printing" and the About window on the main window, with a recording printer: the
// estimate, the jobs on the printer and into a PDF file, a missing printer, and the Help menu's
// web entries.
#include "documents/about.h"
#include "documents/printout.h"
#include "documents/ui/aboutwindow.h"
#include "documents/ui/printwindow.h"
#include "widgets/radiogroup.h"

#include "app/mainwindowfixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace statrix {
namespace {

using PrintWindowTest = MainWindowFixture;

// The three prints share one window and one recording printer, and recorded jobs pile up, so each
// part looks at the next index: 0 for the print on the printer, 1 for the PDF file, 2 for the
// graphs.
TEST_F(PrintWindowTest, PrintsTheEstimatedPagesOnThePrinterOrIntoAPdfFile) {
    Open(kExample);
    Trigger("printAction");
    // The reference is taken once and used again after the window has closed and the action has
    // reopened it, so the form has to keep handing out the same object.
    PrintWindow& window = form->Printing();
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(window.whatToPrintRadio->Count(), 3) << "no DOE array in Basic mode";
    EXPECT_EQ(window.whatToPrintRadio->Item(2), "Graphs");
    EXPECT_FALSE(window.firstColumnCombo->isVisible());
    // Computed before the options are touched, since it depends on the window's current choice.
    // The label and later the number of pages in the job are both held against it.
    const int estimate =
        EstimatePages(form->Work(), window.Choice(), services.printer.PrinterPage());
    ASSERT_GT(estimate, 0);
    EXPECT_EQ(window.pagesLabel->text().toStdString(), PagesToPrintText(estimate));

    // A range of one column: one page.
    window.printOptionsRadio->Button(1)->click();
    EXPECT_TRUE(window.firstColumnCombo->isVisible());
    // The first column box stays as it is; ending the range at the first entry leaves a single
    // column.
    window.lastColumnCombo->setCurrentIndex(0);
    EXPECT_EQ(window.pagesLabel->text(), "Pages to print 1");
    // Back to the first option, or the job below would hold the one-column range and not the pages
    // estimated above.
    window.printOptionsRadio->Button(0)->click();

    window.printButton->click();
    EXPECT_FALSE(window.isVisible());
    ASSERT_EQ(services.printer.jobs.size(), 1u);
    const auto& job = *services.printer.jobs[0];
    EXPECT_TRUE(job.finished);
    // An empty path is what tells a job on the printer from one into a PDF file.
    EXPECT_TRUE(job.pdfPath.empty());
    EXPECT_EQ(job.title, "basic-study.statrix");
    EXPECT_EQ(static_cast<int>(job.pages.Pages().size()), estimate);
    EXPECT_NE(job.pages.Pages()[0].Find("basic-study.statrix"), nullptr);
    EXPECT_TRUE(services.messages.shown.empty());
    EXPECT_EQ(services.messages.statuses,
              std::vector<std::string>{"Printed basic-study.statrix"}); // the status bar's note

    // The input table into a PDF file.
    Trigger("printAction");
    window.whatToPrintRadio->Button(1)->click();
    // The file dialog's answer has to be queued before the click; with nothing queued the dialog
    // counts as cancelled.
    services.files.paths.push_back(folder.path().toStdString() + "/input.pdf");
    window.pdfButton->click();
    ASSERT_EQ(services.printer.jobs.size(), 2u);
    EXPECT_EQ(services.printer.jobs[1]->pdfPath, folder.path().toStdString() + "/input.pdf");
    // The expected heading takes its total from the job itself, so it holds however many pages the
    // table fills.
    EXPECT_NE(services.printer.jobs[1]->pages.Pages()[0].Find(
                  "Input table, page 1 of " +
                  std::to_string(services.printer.jobs[1]->pages.Pages().size())),
              nullptr);
    // One request after two prints: printing on the printer asks for no file name.
    ASSERT_EQ(services.files.requests.size(), 1u);
    EXPECT_EQ(services.files.requests[0].options.defaultExtension, "pdf");
    EXPECT_EQ(services.messages.statuses.back(), "Printed to input.pdf");

    // The graphs: one picture per column with values, as the command line prints them.
    Trigger("printAction");
    window.whatToPrintRadio->Button(2)->click();
    EXPECT_EQ(window.Choice().what, PrintWhat::Graphs);
    window.printButton->click();
    ASSERT_EQ(services.printer.jobs.size(), 3u);
    const auto& graphs = *services.printer.jobs[2];
    EXPECT_TRUE(graphs.finished);
    ASSERT_FALSE(graphs.pages.Pages().empty());
    EXPECT_NE(graphs.pages.Pages()[0].Find("Graphs, page 1 of 1"), nullptr);
    // Counts only pictures with something drawn: the comparison adds 1 for a picture with
    // primitives and 0 for an empty one.
    int pictures = 0;
    for (const auto& page : graphs.pages.Pages())
        for (const auto& picture : page.pictures) pictures += picture.primitives > 0;
    EXPECT_EQ(pictures, 3) << "the three columns of the example";
}

TEST_F(PrintWindowTest, WithoutAPrinterSaysSoAndPrintsToPdfStill) {
    services.printer.installed = false;
    Open(kExample);
    Trigger("printAction");
    PrintWindow& window = form->Printing();
    window.printButton->click();
    EXPECT_EQ(services.messages.Texts(),
              std::vector<std::string>{"There is no default printer currently selected."});
    EXPECT_TRUE(services.printer.jobs.empty());

    // Triggered again so that the PDF part starts from an open window, whatever the refused print
    // did to it.
    Trigger("printAction");
    window.pdfButton->click(); // the file dialog cancelled: nothing happens
    EXPECT_TRUE(services.printer.jobs.empty());
    EXPECT_TRUE(window.isVisible());
    services.files.paths.push_back(folder.path().toStdString() + "/result.pdf");
    window.pdfButton->click();
    ASSERT_EQ(services.printer.jobs.size(), 1u);
    EXPECT_TRUE(services.printer.jobs[0]->finished);
}

TEST_F(PrintWindowTest, SettingHelpAndTheDoeArrayOfADoeDocument) {
    // The path is joined without a separator, so STATRIX_SOURCE_DIR has to end in one.
    Open(std::string(STATRIX_SOURCE_DIR) + "examples/doe-l8-screening.statrix");
    Trigger("printAction");
    PrintWindow& window = form->Printing();
    // The DOE array takes index 2 and moves the graphs to 3, so Button(2) means another choice
    // here than in a Basic document.
    ASSERT_EQ(window.whatToPrintRadio->Count(), 4);
    EXPECT_EQ(window.whatToPrintRadio->Item(2), "DOE array");
    EXPECT_EQ(window.whatToPrintRadio->Item(3), "Graphs");
    window.whatToPrintRadio->Button(2)->click();
    EXPECT_EQ(window.Choice().what, PrintWhat::DoeArray);
    // One column of the factorial table is not offered: a table of 8 columns would give 7 entries.
    EXPECT_EQ(window.firstColumnCombo->count(), form->Work().tables.FactorialTable.ColCount() - 1);
    EXPECT_EQ(window.pagesLabel->text(), "Pages to print 1");

    window.printerSettingButton->click();
    EXPECT_EQ(services.printer.setups, 1);
    window.helpButton->click();
    ASSERT_EQ(services.shell.opened.size(), 1u);
    EXPECT_TRUE(services.shell.opened[0].ends_with("Help/Print.html"));
}

TEST_F(PrintWindowTest, AboutShowsTheBuildsVersionAndTheWebEntriesOpenTheirPages) {
    Open();
    Trigger("aboutAction");
    AboutWindow& about = form->About();
    ASSERT_TRUE(about.isVisible());
    EXPECT_EQ(about.windowTitle(), "About Statrix");
    EXPECT_EQ(about.versionLabel->text().toStdString(), VersionText(STATRIX_VERSION));
    // Three dots, as in a four-part number such as 1.2.3.4.
    EXPECT_TRUE(about.versionLabel->text().count('.') == 3);
    about.onHomePageClicked();
    about.okButton->click();
    EXPECT_FALSE(about.isVisible());

    Trigger("homepageAction");
    Trigger("versionCheckAction");
    // The addresses stand in the order of the calls: the About window's handler, then the two menu
    // entries. The parentheses around the vector keep the macro from splitting its arguments at
    // the commas.
    EXPECT_EQ(services.shell.opened,
              (std::vector<std::string>{HomePageAddress, HomePageAddress, NewsPageAddress}));
}

} // namespace
} // namespace statrix
