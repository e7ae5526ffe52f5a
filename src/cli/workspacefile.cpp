#include "cli/workspacefile.h"

#include "documents/csv.h"
#include "documents/document.h"
#include "documents/sheetimport.h"
#include "pipeline/recalculate.h"

#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace statrix::cli {

namespace {

// Only the part after the last point counts, in either case: "Data.CSV" is a CSV file,
// "data.csv.bak" is not. Whatever is not listed here is read as a document.
bool IsCsvFile(const std::string& path) {
    const QString suffix = QFileInfo(QString::fromStdString(path)).suffix().toLower();
    return suffix == "csv" || suffix == "txt" || suffix == "tsv";
}

// A warning on stderr, one line per line of the text, each naming the command.
void Warn(const char* command, const std::string& text) {
    size_t start = 0;
    while (start <= text.size()) {
        // On the last line find returns npos, which min cuts to the text's length, so start then
        // becomes size + 1 and ends the loop. For "a\nb" the pieces are 0 to 1 and 2 to 3, and
        // start ends at 4. An empty text would still print one bare prefix, which is why the
        // import and read messages are tested for emptiness first.
        const size_t end = std::min(text.find('\n', start), text.size());
        std::fprintf(stderr, "statrix-cli %s: %s\n", command,
                     text.substr(start, end - start).c_str());
        start = end + 1;
    }
}

// The chosen sheet of a workbook, read whole before the workspace is touched; false with the
// reason in `error`.
bool ReadSheet(const std::string& file, const SheetOptions& options, SheetGrid& grid,
               std::string& error) {
    // The sheets' names are needed only to find a sheet named; its sizes not at all.
    size_t sheet = 0;
    if (!options.sheet.empty()) {
        const WorkbookContents book = ListWorkbookSheets(file, false);
        if (!book.ok) {
            error = book.message;
            return false;
        }
        if (!FindSheet(book, options.sheet, sheet, error)) return false;
    }
    CellRange range;
    if (!options.range.empty() && !ParseCellRange(options.range, range)) {
        error = "\"" + options.range + "\" is not a range such as B3:F200";
        return false;
    }
    grid = ReadSheetForImport(file, sheet, options.range.empty() ? nullptr : &range);
    if (!grid.ok) {
        error = grid.message;
        return false;
    }
    if (grid.cells.empty()) {
        error = "the sheet \"" + grid.sheetName + "\" holds no values" +
                (options.range.empty() ? std::string() : " in " + CellRangeText(range));
        return false;
    }
    return true;
}

} // namespace

SheetOptions ReadSheetOptions(const CommandLine& cl, const OptionSpec& rangeOption) {
    return {cl.Value(kSheetOption.name), cl.Value(rangeOption.name)};
}

OpenedWorkspace OpenWorkspaceFile(const char* command, const std::string& file, bool header,
                                  const std::string& decimals, const TextMeasure& font,
                                  const SheetOptions& sheet) {
    OpenedWorkspace opened;
    auto ws = std::make_unique<Workspace>(); // large: keep it off the stack
    InitialiseWorkspace(*ws);
    Recalculate(*ws, opened.doc, font);
    std::string swappedTolerances;
    // The messages the window shows after a recalculation ("Amount of levels is too high.") are
    // warnings here.
    RecalcHooks hooks;
    hooks.showMessage = [command](const std::string& message) { Warn(command, message); };
    const bool workbook = IsWorkbookFile(file);
    if (!workbook && (!sheet.sheet.empty() || !sheet.range.empty())) {
        opened.error = "--sheet and the range of a sheet apply to workbooks (.xlsx, .xlsm, .ods, "
                       ".xls) only";
        return opened;
    }
    if (workbook) {
        SheetGrid grid;
        if (!ReadSheet(file, sheet, grid, opened.error)) return opened;
        const std::string dropped = ImportSheet(*ws, opened.doc, grid, header, font);
        if (!dropped.empty()) Warn(command, dropped);
    } else if (IsCsvFile(file)) {
        const CsvImport csv = ReadCsvFile(file);
        if (!csv.ok) {
            opened.error = csv.message;
            return opened;
        }
        const std::string dropped = ImportCsv(*ws, opened.doc, csv, header, font);
        if (!dropped.empty()) Warn(command, dropped);
    } else {
        opened.doc.DocumentName = file;
        // Without new decimals the reading's own recalculation is the last one: its messages
        // are kept for after the reading's warning, as the window shows them after the document.
        // The swapped tolerances it reports are the reading's, warned last.
        std::vector<std::string> messages;
        RecalcHooks reading;
        if (decimals.empty())
            reading.showMessage = [&messages](const std::string& m) { messages.push_back(m); };
        const DocumentResult read = ReadDocument(*ws, opened.doc, font, reading);
        if (!read.ok) {
            opened.error = read.message;
            return opened;
        }
        if (!read.message.empty()) Warn(command, read.message);
        if (decimals.empty()) {
            for (const std::string& message : messages)
                if (message != read.swappedTolerances) hooks.showMessage(message);
            if (!read.swappedTolerances.empty()) Warn(command, read.swappedTolerances);
            opened.ws = std::move(ws);
            return opened;
        }
        swappedTolerances = read.swappedTolerances;
    }
    if (!decimals.empty()) SetDecimals(*ws, decimals, font);
    Recalculate(*ws, opened.doc, font, hooks);
    if (!swappedTolerances.empty()) Warn(command, swappedTolerances);
    opened.ws = std::move(ws);
    return opened;
}

} // namespace statrix::cli
