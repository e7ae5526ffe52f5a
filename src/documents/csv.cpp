#include "documents/csv.h"

#include "documents/fields.h"

namespace statrix {

const char* const kImportTooBigMessage = "The import data file is to big.";
const char* const kImportQuestion = "Is the first row lable text";

CsvImport ParseCsv(std::string_view bytes) {
    CsvImport out;
    out.ok = true;
    TextLines text = SplitLines(DecodeFileText(bytes), MaxImportLines);
    out.tooBig = text.truncated || text.lines.size() >= MaxImportLines;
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
    for (size_t i = 0; i < csv.rows.size(); ++i, ++row) {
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
    Recalculate(ws, resultFont, hooks);
    ws.DocumentModified = true;
    if (firstDroppedLine == 0) return {};
    return "The input table holds " + std::to_string(lastCol) +
           " columns; the fields beyond it were left out (first on line " +
           std::to_string(firstDroppedLine) + ").";
}

std::string CsvText(const Workspace& ws) {
    const TextGrid& table = ws.InputTable;
    const int C = std::max(ws.InputExtent.columns, 1);
    const int R = std::max(ws.InputExtent.rows, 1);
    std::string out;
    for (int r = 1; r <= R; ++r) {
        for (int c = 1; c <= C; ++c) {
            out += QuoteField(table.Cell(c, r), r == 1);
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
