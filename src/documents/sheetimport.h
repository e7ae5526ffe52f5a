// Importing a sheet of a workbook into the input table, as a CSV file is imported: the same
// limits (MaxDataRows data rows, the table's columns) and the same messages.
//
// A Date cell goes in as its ISO text ("2024-03-15") where its column is a text column, and as
// its serial number where the column is numeric: where one of the column's imported data cells
// (below the name row) is a plain number. A column of dates alone thus stays readable as dates,
// while a date among measurements counts as the number the workbook stores.
#pragma once

#include "documents/documentstate.h"
#include "documents/workbook.h"
#include "numeric/numbertext.h"
#include "pipeline/recalculate.h"
#include "workspace/workspace.h"

#include <string>
#include <string_view>

namespace statrix {

// Sheet `sheet` of the workbook at `path` (or its range `range`), with the rows an import keeps.
SheetGrid ReadSheetForImport(const std::string& path, size_t sheet, const CellRange* range);

// The sheet a user names by its name or its number from 1 ("Data", "2"); false with a message
// when the workbook has no such sheet.
bool FindSheet(const WorkbookContents& book, std::string_view nameOrNumber, size_t& sheet,
               std::string& message);

// "Data (120 rows x 4 columns)": a sheet as a choice lists it.
std::string SheetChoiceText(const SheetSummary& sheet);

// Replaces the workspace by the grid's rows (the first into the name row when
// `firstRowIsNames`), recalculates and marks the document modified. Returns the import's
// message (rows or fields left out), empty when everything was imported.
std::string ImportSheet(Workspace& ws, DocumentState& doc, const SheetGrid& grid,
                        bool firstRowIsNames, const TextMeasure& resultFont,
                        const RecalcHooks& hooks = {});

} // namespace statrix
