/*
 * Turns separated text into the input table and the table back into comma-separated text. Bytes or
 * a file first become a CsvImport, which holds the kept lines unsplit together with the separator
 * detected from them. ImportCsv then resets the workspace, splits the lines straight into cells
 * and ends in FinishImport, which recalculates. ImportCsv does not look at the ok flag, so a
 * caller has to test it first.
 */
#include "documents/csv.h"

#include "documents/fields.h"
#include "documents/inputcells.h"

#include <algorithm>

namespace statrix {

const char* const kImportQuestion = "Is the first row label text?";

namespace {

CsvImport FromLines(KeptLines lines) {
    CsvImport out;
    if (!lines.ok) {
        out.message = lines.message;
        return out;
    }
    out.ok = true;
    out.linesLeftOut = lines.LinesLeftOut();
    std::vector<std::string_view> views(lines.Count());
    for (size_t i = 0; i < views.size(); ++i) views[i] = lines.Line(i);
    out.separator = DetectSeparator(views);
    // Moved only after the separator is decided, because the views point into the text that lines
    // holds.
    out.lines = std::move(lines);
    return out;
}

} // namespace

std::vector<std::string> CsvImport::Fields(size_t row) const {
    // Rows count from 0, and the line is split anew on each call.
    return SplitFields(lines.Line(row), separator);
}

CsvImport ParseCsv(std::string_view bytes) {
    return FromLines(KeptLines::FromBytes(bytes, MaxImportLines, true));
}

CsvImport ReadCsvFile(const std::string& path) {
    return FromLines(KeptLines::FromFile(path, MaxImportLines, true));
}

std::string ImportLeftOutMessage(size_t rowsLeftOut, int columns,
                                 const std::string& firstFieldBeyond) {
    std::string message;
    if (rowsLeftOut > 0)
        message = "The import data file is too big: the first " + std::to_string(MaxDataRows) +
                  " data rows were imported and " + std::to_string(rowsLeftOut) +
                  (rowsLeftOut == 1 ? " row was" : " rows were") + " left out.";
    if (!firstFieldBeyond.empty()) {
        if (!message.empty()) message += '\n';
        message += "The input table holds " + std::to_string(columns) +
                   " columns; the fields beyond it were left out (first " + firstFieldBeyond + ").";
    }
    return message;
}

void FinishImport(Workspace& ws, DocumentState& doc, const TextMeasure& resultFont,
                  const RecalcHooks& hooks) {
    // Emptied before the recalculation so that no entry from the earlier table contents can make a
    // column look unchanged.
    for (auto& entry : ws.analysis.ColumnChangeCache) entry = {};
    Recalculate(ws, doc, resultFont, hooks);
    ws.status.DocumentModified = true;
}

std::string ImportCsv(Workspace& ws, DocumentState& doc, const CsvImport& csv, bool firstRowIsNames,
                      const TextMeasure& resultFont, const RecalcHooks& hooks) {
    ResetWorkspaceAndDocument(ws, doc);
    TextGrid& table = ws.data.InputTable;
    const int lastCol = table.ColCount() - 1;
    // Row 1 holds the names and row 2 is the first data row, so without names the name row stays
    // as the reset left it.
    int row = firstRowIsNames ? 1 : 2;
    size_t firstDroppedLine = 0;
    // The last data row is MaxDataRows + 1; the lines beyond it are counted, not imported.
    const size_t keptLines = std::min(csv.RowCount(), static_cast<size_t>(MaxDataRows + 2 - row));
    // Adds the kept lines that find no row to those never kept. Without names, a file of
    // MaxDataRows + 5 lines keeps MaxDataRows + 1, imports MaxDataRows and reports 1 + 4 = 5.
    const size_t rowsLeftOut = csv.RowCount() - keptLines + csv.linesLeftOut;
    std::string scratch;
    for (size_t i = 0; i < keptLines; ++i, ++row) {
        ForEachField(csv.lines.Line(i), csv.separator, scratch,
                     [&](size_t k, std::string_view field) {
                         // Field 0 goes into column 1. Empty fields beyond the last column are not
                         // reported, so trailing separators raise no message.
                         const int col = static_cast<int>(k) + 1;
                         if (col <= lastCol && table.Contains(col, row))
                             table.SetCell(col, row, field);
                         else if (!field.empty() && firstDroppedLine == 0)
                             firstDroppedLine = i + 1;
                     });
    }
    FinishImport(ws, doc, resultFont, hooks);
    return ImportLeftOutMessage(
        rowsLeftOut, lastCol,
        firstDroppedLine == 0 ? std::string() : "on line " + std::to_string(firstDroppedLine));
}

std::string CsvText(const Workspace& ws) {
    const Extent extent = SavedInputExtent(ws);
    std::string out;
    for (int r = 1; r <= extent.rows; ++r) {
        for (int c = 1; c <= extent.columns; ++c) {
            out +=
                r == 1 ? QuoteField(ws.data.InputTable.Cell(c, r), true) : SavedInputCell(ws, c, r);
            // The last field gets a comma too, as in the document's row lines.
            out += ',';
        }
        out += "\r\n";
    }
    return out;
}

WriteResult ExportCsv(const Workspace& ws, const std::string& path) {
    return WriteFileAtomically(path, CsvText(ws));
}

} // namespace statrix
