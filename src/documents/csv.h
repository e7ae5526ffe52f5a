// CSV import and export of the input table.
//
// Import takes a comma-, semicolon- or tab-separated text file. The separator is decided per
// file from the lines that hold data (DetectSeparator): in a file separated by semicolons or tabs
// a comma is a decimal mark ("1,5" stays one cell and is read as 1.5), and a quoted field keeps
// its separators and quotes in standard CSV form. Export writes every non-empty cell of the input
// table comma-separated, numbers at full precision as the document stores them, names and texts
// quoted as the document writer quotes them, UTF-8 with CR LF line ends.
#pragma once

#include "documents/documentstate.h"
#include "documents/textfile.h"
#include "numeric/numbertext.h"
#include "pipeline/recalculate.h"
#include "workspace/workspace.h"

#include <string>
#include <string_view>
#include <vector>

namespace statrix {

// An import keeps MaxDataRows data rows, and the name line above them when the first line holds
// the names.
constexpr size_t MaxImportLines = MaxDataRows + 1;
extern const char* const kImportQuestion; // "Is the first row label text?"

struct CsvImport {
    bool ok = false;         // the file was read
    std::string message;     // why it could not be read
    KeptLines lines;         // the first MaxImportLines lines; their fields are split on import
    size_t linesLeftOut = 0; // lines beyond the MaxImportLines kept
    char separator = ',';

    size_t RowCount() const { return lines.Count(); }
    std::vector<std::string> Fields(size_t row) const;
};

// Keeps the file's first MaxImportLines lines, counts the others, and decides the separator.
CsvImport ParseCsv(std::string_view bytes);
CsvImport ReadCsvFile(const std::string& path);

// Replaces the workspace by the imported rows: the first row into the name row when
// `firstRowIsNames`, else into the first data row; at most MaxDataRows data rows. Then
// recalculates and marks the document modified. Returns a message (one line per problem) when
// data rows beyond the limit or fields beyond the table's last column were left out.
std::string ImportCsv(Workspace& ws, DocumentState& doc, const CsvImport& csv, bool firstRowIsNames,
                      const TextMeasure& resultFont, const RecalcHooks& hooks = {});

// The message of an import that left rows or fields out, one line each; empty when nothing was
// left out. `firstFieldBeyond` tells where the first field beyond the table's `columns` columns
// was ("on line 12"), empty when there was none.
std::string ImportLeftOutMessage(size_t rowsLeftOut, int columns,
                                 const std::string& firstFieldBeyond);
// The end of every import: recalculates from scratch and marks the document modified.
void FinishImport(Workspace& ws, DocumentState& doc, const TextMeasure& resultFont,
                  const RecalcHooks& hooks);

// The export text: rows 1 to the last row and columns 1 to the last column holding any text
// (SavedInputExtent).
std::string CsvText(const Workspace& ws);
WriteResult ExportCsv(const Workspace& ws, const std::string& path);

} // namespace statrix
