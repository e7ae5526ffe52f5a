// statrix-cli print: opens a workspace document or a CSV file, recalculates it as the main window
// does and writes the printout of the window "Printing" into a PDF file, without a display.
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/offscreengui.h"
#include "cli/workspacefile.h"

#include "documents/printout.h"
#include "platform/qtprintjob.h"
#include "workspace/fixedwidthmeasure.h"

#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace statrix::cli {

namespace {

// Only help text: an option described here also needs its entry in the list that RunPrint hands to
// CommandLine, and a new word for --what needs a row in kWhats.
constexpr const char* kUsage =
    "Usage: statrix-cli print --pdf OUT.pdf [--what results|input|array|graphs]\n"
    "                         [--range FIRST:LAST] [--decimals N] [--header] [--sheet S]\n"
    "                         [--sheet-range R] FILE\n"
    "\n"
    "Opens a Statrix document (.statrix, .stx), a CSV file (.csv, .txt, .tsv) or a sheet of a\n"
    "workbook (.xlsx, .xlsm, .ods, .xls), recalculates it\n"
    "and writes its printout as the window \"Printing\" prints it, on A4 pages, into a PDF file.\n"
    "  --pdf OUT.pdf    the PDF file to write\n"
    "  --what WHAT      results: the result table (default); input: the input table;\n"
    "                   array: the DOE array of a GRR or DOE document; graphs: the graphs the\n"
    "                   main window shows, as the big graph window draws them (one per column\n"
    "                   with values, two side by side; the DOE effects graph when the document\n"
    "                   shows it; the Weibull plot in Weibull mode)\n"
    "  --range F:L      only the columns F to L (letters, \"A:D\"); default every filled column\n"
    "  --decimals N     numbers with N decimals (default: the document's, else 2)\n"
    "  --header         the first line of the CSV file or sheet holds the column names\n"
    "  --sheet S        the sheet of a workbook: its name or its number from 1 (default 1)\n"
    "  --sheet-range R  the cells of the sheet to read, such as B3:F200 (default its used\n"
    "                   range)\n";

// The words accepted by --what. The error message in RunPrint spells them out once more, so a new
// row has to be added there too.
constexpr struct {
    const char* name;
    PrintWhat what;
} kWhats[] = {{"results", PrintWhat::Result},
              {"input", PrintWhat::Input},
              {"array", PrintWhat::DoeArray},
              {"graphs", PrintWhat::Graphs}};

} // namespace

// Checks the whole command line first, then starts the GUI application, opens the document and
// only then starts the PDF job. A usage error therefore costs no GUI start, and a document that
// cannot be opened never reaches the output file.
int RunPrint(const std::vector<std::string>& args) {
    CommandLine cl("print", kUsage,
                   {{"--pdf", true},
                    {"--what", true},
                    {"--range", true},
                    kDecimalsOption,
                    kHeaderOption,
                    kSheetOption,
                    kSheetRangeOption});
    if (const auto status = cl.Parse(args)) return *status;
    PrintChoice choice;
    if (cl.Has("--what")) {
        const std::string name = cl.Value("--what");
        // Exact, case-sensitive match; the end pointer means an unknown word and must not be read.
        const auto* it = std::find_if(std::begin(kWhats), std::end(kWhats),
                                      [&](const auto& w) { return name == w.name; });
        if (it == std::end(kWhats))
            return cl.UsageError("--what needs results, input, array or graphs, not \"" + name +
                                 "\"");
        choice.what = it->what;
    }
    if (cl.Has("--range")) {
        const std::string range = cl.Value("--range");
        // For "A:D" the colon is at 1, so the first part is "A" and the second "D". Without a
        // colon both columns become 0, the value that the check below treats as invalid, so one
        // message covers a missing colon and bad letters.
        const size_t colon = range.find(':');
        const int first =
            colon == std::string::npos ? 0 : CommandLine::ColumnFromLetters(range.substr(0, colon));
        const int last = colon == std::string::npos
                             ? 0
                             : CommandLine::ColumnFromLetters(range.substr(colon + 1));
        if (first == 0 || last == 0)
            return cl.UsageError("--range needs two column letters as FIRST:LAST, not \"" + range +
                                 "\"");
        // The flag goes together with the two columns: without it the choice stays at its start
        // value and no range is asked for.
        choice.range = true;
        choice.first = first;
        choice.last = last;
    }
    std::string decimals;
    if (const auto status = cl.ReadDecimals(decimals)) return *status;
    const std::string out = cl.Value("--pdf");
    std::string file;
    if (const auto status = cl.ReadOneFile(file)) return *status;
    // Tested after ReadOneFile, so when both are missing, the input file is the one reported. An
    // option given with an empty value ends here as well.
    if (out.empty()) return cl.UsageError("no output file given (--pdf OUT.pdf)");

    // Fonts need a GUI application; without a display it runs on the offscreen platform.
    const OffscreenGui gui;

    // Declared before opened and after gui. Locals are destroyed in reverse order, so the measure
    // outlives the workspace opened with it, and the GUI application outlives everything that is
    // drawn or printed below.
    const FixedWidthMeasure font;
    OpenedWorkspace opened = OpenWorkspaceFile("print", file, cl.Has("--header"), decimals, font,
                                               ReadSheetOptions(cl, kSheetRangeOption));
    if (!opened.ws) return cl.Fail(opened.error);
    // Has to come before the job is started, otherwise the message could not promise that nothing
    // was written. It needs the opened document, since the mode is only known from there.
    if (choice.what == PrintWhat::DoeArray && !DoeArrayPrintable(opened.ws->settings.mode))
        return cl.Fail("only GRR and DOE documents have a DOE array; nothing was written");

    // The file name without its folder, so "data/run1.csv" is printed under the title "run1.csv";
    // it names both the job and the printout.
    const std::string title = QFileInfo(QString::fromStdString(file)).fileName().toStdString();
    std::string error;
    std::unique_ptr<PrintJob> job = StartPdfFileJob(out, title, error);
    if (!job) return cl.Fail(error);
    PrintWorkspace(*opened.ws, choice, title, *job);
    // Finishing can still fail after all drawing is done, so success is returned only after this
    // call.
    if (!job->Finish(error)) return cl.Fail(error);
    return 0;
}

} // namespace statrix::cli
