#include "documents/csv.h"

#include "documents/fields.h"
#include "documents/inputcells.h"

#include <algorithm>

namespace statrix {

const char* const kImportQuestion = "Is the first row label text";

CsvImport ParseCsv(std::string_view bytes) {
    CsvImport out;
    out.ok = true;
    TextLines text = SplitLines(DecodeFileText(bytes), MaxImportLines);
    out.linesLeftOut = text.linesLeftOut;
    out.separator = DetectSeparator(text.lines);
    out.rows.reserve(text.lines.size());
    for (const auto& line : text.lines) out.rows.push_back(SplitFields(line, out.separator));
    return out;
}

CsvImport ReadCsvFile(const std::string& path) {
    const FileBytes file = ReadFileBytes(path);
    if (!file.ok) {
        CsvImport out;
        out.message = file.message;
        return out;
    }
    return ParseCsv(file.bytes);
}

std::string ImportCsv(Workspace& ws, DocumentState& doc, const CsvImport& csv, bool firstRowIsNames,
                      const TextMeasure& resultFont, const RecalcHooks& hooks) {
    ResetWorkspaceAndDocument(ws, doc);
    TextGrid& table = ws.InputTable;
    const int lastCol = table.ColCount() - 1;
    int row = firstRowIsNames ? 1 : 2;
    size_t firstDroppedLine = 0;
    // The last data row is MaxDataRows + 1; the lines beyond it are counted, not imported.
    const size_t keptLines = std::min(csv.rows.size(), static_cast<size_t>(MaxDataRows + 2 - row));
    const size_t rowsLeftOut = csv.rows.size() - keptLines + csv.linesLeftOut;
    for (size_t i = 0; i < keptLines; ++i, ++row) {
        const auto& fields = csv.rows[i];
        for (size_t k = 0; k < fields.size(); ++k) {
            const int col = static_cast<int>(k) + 1;
            if (col <= lastCol && table.Contains(col, row))
                table.SetCell(col, row, fields[k]);
            else if (!fields[k].empty() && firstDroppedLine == 0)
                firstDroppedLine = i + 1;
        }
    }
    for (auto& entry : ws.ColumnChangeCache) entry = {};
    Recalculate(ws, doc.doe, resultFont, hooks);
    ws.DocumentModified = true;
    std::string message;
    if (rowsLeftOut > 0)
        message = "The import data file is too big: the first " + std::to_string(MaxDataRows) +
                  " data rows were imported and " + std::to_string(rowsLeftOut) +
                  (rowsLeftOut == 1 ? " row was" : " rows were") + " left out.";
    if (firstDroppedLine != 0) {
        if (!message.empty()) message += '\n';
        message += "The input table holds " + std::to_string(lastCol) +
                   " columns; the fields beyond it were left out (first on line " +
                   std::to_string(firstDroppedLine) + ").";
    }
    return message;
}

std::string CsvText(const Workspace& ws) {
    const Extent extent = SavedInputExtent(ws);
    std::string out;
    for (int r = 1; r <= extent.rows; ++r) {
        for (int c = 1; c <= extent.columns; ++c) {
            out += r == 1 ? QuoteField(ws.InputTable.Cell(c, r), true) : SavedInputCell(ws, c, r);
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
