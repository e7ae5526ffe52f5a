// CSV import and export of the input table.
//
// Import takes a comma-, semicolon- or tab-separated text file. The separator is decided per
// file (DetectSeparator): in a file separated by semicolons or tabs a comma is a decimal mark
// ("1,5" stays one cell and is read as 1.5), and a quoted field keeps its separators and quotes
// in standard CSV form. Export writes the input table's cells as shown, comma-separated, names
// quoted, UTF-8 with CR LF line ends.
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

// The most lines an import takes.
constexpr size_t MaxImportLines = MaxDataRows;
extern const char* const kImportTooBigMessage; // "The import data file is to big."
extern const char* const kImportQuestion;      // "Is the first row lable text"

struct CsvImport {
    bool ok = false;     // the file was read
    std::string message; // why it could not be read
    std::vector<std::vector<std::string>> rows;
    bool tooBig = false; // the file has MaxImportLines lines or more; the first are kept
    char separator = ',';
};

// Splits the file's text into rows of fields (at most MaxImportLines rows).
CsvImport ParseCsv(std::string_view bytes);
CsvImport ReadCsvFile(const std::string& path);

// Replaces the workspace by the imported rows: the first row into the name row when
// `firstRowIsNames`, else into the first data row; then recalculates and marks the document
// modified. Returns a message when fields beyond the table's last column were left out.
std::string ImportCsv(Workspace& ws, DocumentState& doc, const CsvImport& csv, bool firstRowIsNames,
                      const TextMeasure& resultFont, const RecalcHooks& hooks = {});

// The export text: rows 1 to the row of InputExtent, columns 1 to its column.
std::string CsvText(const Workspace& ws);
WriteResult ExportCsv(const Workspace& ws, const std::string& path);

} // namespace statrix
