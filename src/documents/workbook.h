// Reading spreadsheet workbooks: Office Open XML (.xlsx, .xlsm; ECMA-376 Part 1, SpreadsheetML),
// OpenDocument spreadsheets (.ods; OASIS ODF 1.2, Part 1, chapter 9 "Tables") and the binary
// Excel 97-2003 workbooks (.xls, BIFF8, read through FreeXL).
//
// A workbook is listed (its sheets with their used sizes) and one sheet, or a typed range of it,
// is read into a SheetGrid: the cell texts of a block of rows and columns, as the CSV import
// would find them in a CSV file saved from that sheet. The grid keeps the first MaxImportLines
// rows of the block and only counts the rows beyond (a sheet of a million rows costs no more
// memory than the rows kept), and at most MaxImportColumns columns.
//
// Cell values: numbers as the workbook writes them (the shortest text that reads back to the
// same double where the file holds a binary number), shared, inline and rich-text strings as
// their plain text, booleans as 1 and 0, errors ("#DIV/0!") as text, formulas by their cached
// result, dates and times by their number format (both date systems) as a Date cell that knows
// its serial number and its ISO text ("2024-03-15", "14:30:00", "2024-03-15 14:30:00").
// Merged cells keep their top-left cell's value; covered cells are empty.
//
// Archives are opened with care: entries larger than a fixed size, or more than a fixed total
// uncompressed, stop the reading with a message (a decompression bomb), as do a truncated or
// damaged archive, a part that is not well-formed XML and a workbook protected by a password.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace statrix {

// The most columns a grid keeps; more than the input table holds in any mode, so a sheet wider
// than the table is still told apart from one that fits.
constexpr int MaxImportColumns = 256;

enum class SheetCellKind : std::uint8_t { Text, Number, Date };

struct SheetCell {
    std::uint32_t offset = 0;     // the text in SheetGrid::text
    std::uint32_t length = 0;     // for a Date cell: the serial number's text
    std::uint32_t dateLength = 0; // a Date cell's ISO text, right after the serial's
    std::uint32_t row = 0;        // from 0, within the grid
    std::uint16_t column = 0;     // from 0, within the grid
    SheetCellKind kind = SheetCellKind::Text;
};

// A rectangle of a sheet, from 1: rows and columns as the sheet numbers them (A is 1).
struct CellRange {
    int firstRow = 1, firstColumn = 1, lastRow = 1, lastColumn = 1;
};
// Reads "B3:F200" (letters in either case, "$" allowed, a single cell "B3" too); false when the
// text is no range.
bool ParseCellRange(std::string_view text, CellRange& range);
std::string CellRangeText(const CellRange& range);

struct SheetGrid {
    bool ok = false;
    std::string message; // why the sheet could not be read
    std::string sheetName;
    CellRange block; // the sheet's cells the grid holds (the used range or the typed one)
    size_t rows = 0; // rows kept (the block's first rows)
    int columns = 0; // columns kept
    std::vector<SheetCell> cells; // non-empty cells, row by row, left to right
    std::string text;
    size_t rowsLeftOut = 0;        // rows of the block beyond the rows kept
    int firstRowBeyondColumns = 0; // sheet row of the first value beyond the columns kept

    std::string_view Text(const SheetCell& c) const { return {text.data() + c.offset, c.length}; }
    std::string_view DateText(const SheetCell& c) const {
        return {text.data() + c.offset + c.length, c.dateLength};
    }
};

struct SheetSummary {
    std::string name;
    int rows = 0; // the used range's size; 0 x 0 for an empty sheet
    int columns = 0;
};

struct WorkbookContents {
    bool ok = false;
    std::string message;
    std::vector<SheetSummary> sheets;
};

// True for the extensions read as workbooks: .xlsx, .xlsm, .ods, .xls (any case).
bool IsWorkbookFile(const std::string& path);

// The sheets of the workbook at `path`, in the workbook's order; their used sizes are found only
// `withSizes` (where a sheet does not declare its size that costs a reading of the sheet).
WorkbookContents ListWorkbookSheets(const std::string& path, bool withSizes = true);

// Sheet `sheet` (from 0) of the workbook at `path`: its used range, or `range` when given.
// `maxRows` bounds the rows kept (MaxImportLines for an import).
SheetGrid ReadWorkbookSheet(const std::string& path, size_t sheet, const CellRange* range,
                            size_t maxRows);

// The limits on the uncompressed parts of an archive.
constexpr std::uint64_t MaxArchivePartBytes = std::uint64_t{200} << 20;  // 200 MB
constexpr std::uint64_t MaxArchiveTotalBytes = std::uint64_t{200} << 20; // 200 MB

// Date serial numbers: days since 1899-12-30 (the 1900 system, with its fictitious 1900-02-29 as
// serial 60) or since 1904-01-01 (the 1904 system), the fraction the time of day. The ISO text
// of a serial for a date, a time or both; empty when the serial is outside 0 to 2958465
// (9999-12-31).
enum class DateShape { Date, Time, DateTime };
std::string SerialDateText(double serial, bool system1904, DateShape shape);

} // namespace statrix
