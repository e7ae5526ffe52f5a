// Binary Excel 97-2003 workbooks (.xls, BIFF5 and BIFF8 in a compound file) through FreeXL,
// which reads the whole workbook at once (at most 65536 rows by 256 columns a sheet) and gives
// dates and times as their ISO texts.
#include "documents/sheetgridbuilder.h"
#include "documents/workbookformats.h"

#include <freexl.h>

#include <charconv>
#include <cstdio>

namespace statrix {

namespace {

// Two codes get a text of their own; every other one shares the default message, which ends with
// FreeXL's number so that different causes can still be told apart.
std::string FreeXlMessage(int code) {
    switch (code) {
    case FREEXL_FILE_NOT_FOUND:
        return "The file cannot be read: it does not exist.";
    case FREEXL_INSUFFICIENT_MEMORY:
        return "The workbook is too large to be read.";
    default:
        return "The file is not a workbook that can be read: it is damaged or no .xls file (" +
               std::to_string(code) + ").";
    }
}

// Owns the FreeXL handle: Open fills it and the destructor closes it on every way out, also after
// an Open that failed past freexl_open. The sheet count and the date system are read once in Open,
// so the getters mean something only after it has returned true.
class XlsFile {
public:
    ~XlsFile() {
        if (handle_) freexl_close(handle_);
    }
    bool Open(const std::string& path, std::string& message) {
        const int rc = freexl_open(path.c_str(), &handle_);
        if (rc != FREEXL_OK) {
            message = FreeXlMessage(rc);
            return false;
        }
        unsigned int info = 0;
        // `info` serves three queries in turn. The password is asked for first, so a protected
        // workbook is reported as protected and not as one without worksheets.
        if (freexl_get_info(handle_, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
            info == FREEXL_BIFF_OBFUSCATED) {
            message = ProtectedMessage();
            return false;
        }
        if (freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &info) != FREEXL_OK || info == 0) {
            message = "The workbook holds no worksheet.";
            return false;
        }
        sheets_ = info;
        // A failed query is no error here: system1904_ stays false and dates count in the 1900
        // system.
        if (freexl_get_info(handle_, FREEXL_BIFF_DATEMODE, &info) == FREEXL_OK)
            system1904_ = info == FREEXL_BIFF_DATEMODE_1904;
        return true;
    }
    unsigned Sheets() const { return sheets_; }
    bool System1904() const { return system1904_; }
    const void* Handle() const { return handle_; }
    std::string Name(unsigned sheet) const {
        const char* name = nullptr;
        // `sheet` counts from 0 but the fallback name from 1, so a nameless sheet 0 becomes
        // "Sheet1".
        if (freexl_get_worksheet_name(handle_, static_cast<unsigned short>(sheet), &name) !=
                FREEXL_OK ||
            !name)
            return "Sheet" + std::to_string(sheet + 1);
        return name;
    }
    // FreeXL reads cells from the active worksheet, so this must succeed for a sheet before
    // ReadCells runs on the same file. It can be const because the handle pointer stays the same,
    // although the library's active sheet changes.
    bool Select(unsigned sheet, unsigned& rows, unsigned short& columns) const {
        return freexl_select_active_worksheet(handle_, static_cast<unsigned short>(sheet)) ==
                   FREEXL_OK &&
               freexl_worksheet_dimensions(handle_, &rows, &columns) == FREEXL_OK;
    }

private:
    const void* handle_ = nullptr;
    unsigned sheets_ = 0;
    bool system1904_ = false;
};

void ReadCells(const XlsFile& xls, unsigned rows, unsigned short columns, SheetGridBuilder& b) {
    // 32 characters are enough for each to_chars below: an int needs at most 11 and the shortest
    // text of a double at most 24, so `ec` goes unchecked.
    char number[32];
    for (unsigned r = 0; r < rows; ++r) {
        // FreeXL counts rows from 0, the builder from 1. Rows come in ascending order, so the
        // first one past the block ends the reading.
        if (b.RowBeyondBlock(static_cast<int>(r) + 1)) break;
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(xls.Handle(), r, c, &v) != FREEXL_OK) continue;
            const int row = static_cast<int>(r) + 1, column = c + 1;
            switch (v.type) {
            case FREEXL_CELL_INT: {
                const auto [end, ec] =
                    std::to_chars(number, number + sizeof number, v.value.int_value);
                b.Add(row, column, SheetCellKind::Number, std::string_view(number, end - number));
                break;
            }
            case FREEXL_CELL_DOUBLE: {
                // The shortest text that reads back to the same double.
                const auto [end, ec] =
                    std::to_chars(number, number + sizeof number, v.value.double_value);
                b.Add(row, column, SheetCellKind::Number, std::string_view(number, end - number));
                break;
            }
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                if (v.value.text_value) b.Add(row, column, SheetCellKind::Text, v.value.text_value);
                break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME: {
                if (!v.value.text_value) break;
                long y = 0;
                unsigned m = 0, d = 0;
                double seconds = 0;
                bool hasDate = false, hasTime = false;
                const std::string_view text = v.value.text_value;
                // A text that is no ISO date or time is kept as a text cell, so its content is not
                // lost.
                if (!ParseIsoDateTime(text, y, m, d, seconds, hasDate, hasTime)) {
                    b.Add(row, column, SheetCellKind::Text, text);
                    break;
                }
                // A time alone has no day to count from and becomes a fraction of a day:
                // "14:30:00" is 52200 / 86400, about 0.604. With a date the day count is added:
                // "2024-03-15" is 45366 in the 1900 system.
                const double serial =
                    hasDate ? SerialFromCivil(y, m, d, seconds, xls.System1904()) : seconds / 86400;
                const auto [end, ec] = std::to_chars(number, number + sizeof number, serial);
                b.Add(row, column, SheetCellKind::Date, std::string_view(number, end - number),
                      text);
                break;
            }
            default:
                break;
            }
        }
    }
}

} // namespace

WorkbookContents ListXlsSheets(const std::string& path) {
    WorkbookContents out;
    XlsFile xls;
    if (!xls.Open(path, out.message)) return out;
    for (unsigned s = 0; s < xls.Sheets(); ++s) {
        unsigned rows = 0;
        unsigned short columns = 0;
        SheetSummary summary{xls.Name(s), 0, 0};
        // A sheet that cannot be selected is still listed, as 0 x 0, so that positions in the list
        // stay the indexes ReadXlsSheet takes.
        if (xls.Select(s, rows, columns)) {
            // 65536 is the most rows a sheet of this format has, so no row is left out and g.rows
            // alone is the height.
            SheetGridBuilder sizer(nullptr, 65536);
            ReadCells(xls, rows, columns, sizer);
            const SheetGrid g = sizer.Finish(summary.name);
            summary.rows = static_cast<int>(g.rows);
            summary.columns = g.columns;
        }
        out.sheets.push_back(summary);
    }
    out.ok = true;
    return out;
}

SheetGrid ReadXlsSheet(const std::string& path, size_t sheet, const CellRange* range,
                       size_t maxRows) {
    SheetGrid failed;
    XlsFile xls;
    if (!xls.Open(path, failed.message)) return failed;
    unsigned rows = 0;
    unsigned short columns = 0;
    // Checked on the full size_t before the index is narrowed to unsigned here and to unsigned
    // short in Select.
    if (sheet >= xls.Sheets()) {
        failed.message = "The workbook has no sheet " + std::to_string(sheet + 1) + ".";
        return failed;
    }
    if (!xls.Select(static_cast<unsigned>(sheet), rows, columns)) {
        failed.message = "The workbook's sheet " + std::to_string(sheet + 1) + " cannot be read.";
        return failed;
    }
    SheetGridBuilder builder(range, maxRows);
    ReadCells(xls, rows, columns, builder);
    return builder.Finish(xls.Name(static_cast<unsigned>(sheet)));
}

} // namespace statrix
