// OpenDocument spreadsheets (.ods): OASIS Open Document Format 1.2, Part 1, 9.1 (tables, rows
// and cells, their number-rows-repeated and number-columns-repeated), 19.385-19.389 (the
// office:value-type attributes) and 19.639 (the null date of the serial numbers). The
// encryption of a part is declared in META-INF/manifest.xml (Part 3, 4.8).
#include "documents/sheetgridbuilder.h"
#include "documents/workbookformats.h"
#include "documents/ziparchive.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

namespace statrix {

namespace {

using Event = XmlScanner::Event;

// The rows a listing reads of each table to find its used size.
constexpr size_t kSizedRows = 10001;

// Drops the namespace prefix, so "calcext:value-type" gives "value-type"; a name without a colon
// comes back whole.
std::string_view Local(std::string_view name) {
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Reads a repeat count that is at least 1: a missing attribute, a text that is no number, a value
// below 1 and one too large for a long all give 1. The cap of 2^24 lets callers add the count to a
// row or column number without overflowing an int.
int RepeatOf(const XmlScanner& x, std::string_view name) {
    std::string v;
    if (!x.Attribute(name, v, true)) return 1;
    long n = 1;
    const auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    return ec == std::errc() && n >= 1 ? static_cast<int>(std::min(n, 1L << 24)) : 1;
}

// Hours, minutes and seconds of an ISO 8601 duration ("PT14H30M00S", "P1DT2H").
bool DurationSeconds(std::string_view text, double& seconds) {
    // "PT14H30M00S" gives 14 * 3600 + 30 * 60 = 52200 and "P1DT2H" gives 86400 + 7200 = 93600. On
    // failure `seconds` may hold a partial sum, so callers use it only after true.
    if (text.empty() || text[0] != 'P') return false;
    seconds = 0;
    bool inTime = false;
    size_t i = 1;
    while (i < text.size()) {
        if (text[i] == 'T') {
            inTime = true;
            ++i;
            continue;
        }
        double n = 0;
        const auto [p, ec] = std::from_chars(text.data() + i, text.data() + text.size(), n);
        // A number at the very end has no unit letter; the test must come before *p is read.
        if (ec != std::errc() || p == text.data() + text.size()) return false;
        const char unit = *p;
        // Hours, minutes and seconds count only after the "T". Before it an "M" would mean months,
        // which have no fixed length, so such a duration is refused.
        if (unit == 'D')
            seconds += n * 86400;
        else if (unit == 'H' && inTime)
            seconds += n * 3600;
        else if (unit == 'M' && inTime)
            seconds += n * 60;
        else if (unit == 'S' && inTime)
            seconds += n;
        else
            return false;
        i = static_cast<size_t>(p - text.data()) + 1;
    }
    return true;
}

struct OdsTable {
    std::string name;
    SheetGrid grid;
};

// One pass over content.xml: every table's used size (from its first `sizedRows` rows; 0 gives
// the names alone), and the cells of table `wanted` (none when it is past the last) into `grid`.
bool ReadContent(ZipArchive& zip, size_t wanted, const CellRange* range, size_t maxRows,
                 size_t sizedRows, std::vector<SheetSummary>& tables,
                 std::optional<SheetGrid>& grid, std::string& message) {
    auto x = zip.Scan("content.xml", message);
    if (!x) return false;
    // Stays 0 when the workbook declares no null date, since 1899-12-30 is the format's default.
    long nullDays = 0; // days of the null date from 1899-12-30
    // Inside a table exactly one of `builder` and `sizer` is engaged; both are empty between
    // tables. The code that stores cells relies on this when it falls back to *sizer.
    std::optional<SheetGridBuilder> builder;
    std::optional<SheetGridBuilder> sizer; // the used size of a table not read
    std::string tableName;
    // Both count from 1 and are raised at the start of a row or cell, so between elements they
    // hold the last position already taken.
    int row = 0, column = 0;
    int rowRepeat = 1, cellRepeat = 1;
    bool inTable = false, inCell = false, covered = false, rowHasValues = false;
    int paragraphs = 0, annotation = 0;
    SheetCellKind kind = SheetCellKind::Text;
    std::string value, text, dateText, attr;
    // The cells of the current row, replayed for each repeat of a repeated row.
    struct RowCell {
        int column, repeat;
        SheetCellKind kind;
        std::string value, date;
    };
    std::vector<RowCell> rowCells;
    // Writes one stored cell into row r, once for each column it is repeated over, up to sheet
    // column 16384.
    auto add = [&](int r, const RowCell& c) {
        SheetGridBuilder& b = builder ? *builder : *sizer;
        for (int k = 0; k < c.repeat && c.column + k <= 16384; ++k) {
            b.Add(r, c.column + k, c.kind, c.value, c.date);
            if (k > MaxImportColumns) break; // the rest is left out anyway
        }
    };
    // A Start event opens a table, row or cell and collects its attributes, Text events gather the
    // shown text, and End events store the cell, replay the row and finish the table. The
    // variables above carry that state from one event to the next.
    for (Event e; (e = x->Next()) != Event::Done;) {
        switch (e) {
        // A fault while unpacking also reaches the scanner as broken XML, so the archive's own
        // message goes first.
        case Event::Error:
            message = !zip.StreamError().empty()
                          ? zip.StreamError()
                          : "The workbook is damaged: its part \"content.xml\" is not "
                            "well-formed XML (" +
                                x->Error() + ").";
            return false;
        case Event::Start: {
            const std::string_view name = x->LocalName();
            // A cell's comment has paragraphs of its own, which must not mix with the cell's text.
            // Everything inside it is skipped, and the depth is counted so that the matching end
            // tag is found.
            if (annotation > 0) {
                if (name == "annotation") ++annotation;
                break;
            }
            if (name == "null-date") {
                if (x->Attribute("date-value", attr, true)) {
                    long y = 0;
                    unsigned m = 0, d = 0;
                    double s = 0;
                    bool hd = false, ht = false;
                    if (ParseIsoDateTime(attr, y, m, d, s, hd, ht) && hd) {
                        // With a null date of 1904-01-01 this is 1462, and 1904-01-02 then gets
                        // the serial 1463 - 1462 = 1. Serials are computed as cells are met, so
                        // the offset has to be known before the first date cell; the format places
                        // this element ahead of the tables.
                        nullDays = DaysSince18991230(y, m, d);
                    }
                }
            } else if (name == "table" && !inTable) {
                inTable = true;
                x->Attribute("name", tableName, true);
                row = 0;
                // Each finished table adds one entry to `tables`, so its size is the index, from
                // 0, of the table starting here.
                if (tables.size() == wanted)
                    builder.emplace(range, maxRows);
                else
                    sizer.emplace(nullptr, sizedRows);
            } else if (name == "table-row" && inTable) {
                ++row;
                column = 0;
                rowRepeat = RepeatOf(*x, "number-rows-repeated");
                rowCells.clear();
                rowHasValues = false;
            } else if ((name == "table-cell" || name == "covered-table-cell") && inTable) {
                inCell = true;
                covered = name == "covered-table-cell";
                ++column;
                cellRepeat = RepeatOf(*x, "number-columns-repeated");
                value.clear();
                text.clear();
                dateText.clear();
                paragraphs = 0;
                // Text is the fallback: a cell keeps it unless its typed value is read
                // successfully further down.
                kind = SheetCellKind::Text;
                std::string type;
                bool error = false;
                // Two attributes can share the local name "value-type", so a lookup by local name
                // could return either. The "calcext:" one tells whether a formula ended in an
                // error; the other gives the cell's type.
                for (size_t i = 0; i < x->AttributeCount(); ++i) {
                    const std::string_view n = x->AttributeName(i);
                    if (Local(n) != "value-type") continue;
                    if (n.starts_with("calcext:"))
                        error = x->AttributeRawValue(i) == "error";
                    else
                        type.assign(x->AttributeRawValue(i));
                }
                // This break leaves the switch with the kind still Text, so an error cell is
                // imported as the text it shows.
                if (covered || error || type.empty() || type == "string") break;
                if (type == "float" || type == "percentage" || type == "currency") {
                    // The attribute holds the stored number; the paragraph shows it only as
                    // formatted, perhaps rounded.
                    x->Attribute("value", value, true);
                    kind = SheetCellKind::Number;
                } else if (type == "boolean") {
                    x->Attribute("boolean-value", attr, true);
                    value = attr == "true" ? "1" : "0";
                    kind = SheetCellKind::Number;
                } else if (type == "date" || type == "time") {
                    long y = 1899;
                    unsigned m = 12, d = 30;
                    double seconds = 0;
                    bool hasDate = false, hasTime = false;
                    if (type == "date" && x->Attribute("date-value", attr, true)) {
                        // A date that cannot be parsed leaves the cell as text, so what it shows
                        // is imported instead. The same goes for a time below.
                        if (!ParseIsoDateTime(attr, y, m, d, seconds, hasDate, hasTime)) break;
                    } else if (type == "time" && x->Attribute("time-value", attr, true)) {
                        if (!DurationSeconds(attr, seconds)) break;
                        hasTime = true;
                    } else {
                        break;
                    }
                    // Days from the null date; the texts come from the civil date itself, as
                    // OpenDocument's calendar has no 1900 leap day.
                    const double serial =
                        (hasDate ? static_cast<double>(DaysSince18991230(y, m, d) - nullDays)
                                 : 0.0) +
                        seconds / 86400.0;
                    // Noon on 1900-01-02 with the default null date gives 3 + 43200 / 86400 = 3.5.
                    // std::to_chars without a precision writes the shortest text that reads back
                    // as the same double, whatever the locale.
                    char buffer[64];
                    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, serial);
                    value.assign(buffer, end);
                    if (hasDate) {
                        // The buffer can be reused here because `value` already has its own copy
                        // of the serial.
                        std::snprintf(buffer, sizeof buffer, "%04ld-%02u-%02u", y, m, d);
                        dateText = buffer;
                    }
                    if (hasTime) {
                        if (!dateText.empty()) dateText += ' ';
                        // A duration may exceed a day: "P1DT2H" is 93600 seconds, of which fmod
                        // leaves 7200 for the time text, while the serial keeps the full day.
                        dateText += SerialDateText(std::fmod(seconds, 86400.0) / 86400.0, false,
                                                   DateShape::Time);
                    }
                    // Set last, so that each early break above leaves the cell as text.
                    kind = SheetCellKind::Date;
                }
            } else if (name == "annotation") {
                ++annotation;
            } else if (inCell && name == "p") {
                // Paragraphs after the first start on a new line: "a" and "b" become "a\nb".
                if (paragraphs++ > 0) text += '\n';
            } else if (inCell && name == "s") {
                // The format collapses runs of spaces and stores the extra ones as this element
                // with a count, 1 when absent. The cap keeps a huge count from swelling the text.
                text.append(static_cast<size_t>(std::min(RepeatOf(*x, "c"), 1024)), ' ');
            } else if (inCell && name == "tab") {
                text += '\t';
            } else if (inCell && name == "line-break") {
                text += '\n';
            }
            break;
        }
        case Event::Text:
            // Text counts only once a paragraph has begun, which leaves out any indentation
            // between the cell's tag and its first paragraph.
            if (inCell && annotation == 0 && paragraphs > 0) text.append(x->Text());
            break;
        case Event::End: {
            const std::string_view name = x->LocalName();
            if (annotation > 0) {
                if (name == "annotation") --annotation;
                break;
            }
            if ((name == "table-cell" || name == "covered-table-cell") && inCell) {
                inCell = false;
                // A merged area's covered cells show nothing: only its first cell keeps a value.
                if (!covered) {
                    // The repeat count is kept with the cell and not expanded until the row is
                    // replayed.
                    RowCell cell{column, cellRepeat, kind, {}, {}};
                    if (kind == SheetCellKind::Text)
                        cell.value = text;
                    else
                        cell.value = value, cell.date = dateText;
                    // Empty cells are not stored. A row made only of them leaves rowHasValues
                    // false and merely moves the row number.
                    if (!cell.value.empty()) {
                        rowHasValues = true;
                        rowCells.push_back(std::move(cell));
                    }
                }
                // Moves to the last column covered: a cell at column 2 repeated 4 times ends at 5,
                // so the next starts at 6. The cap, one past the last sheet column, keeps the sum
                // small and makes `add` ignore what follows.
                column = std::min(column + cellRepeat - 1, 16385);
            } else if (name == "table-row" && inTable) {
                // A repeated row with values is replayed as far as it counts; empty repeats only
                // move the row number (a sheet often ends with a million of them).
                if (rowHasValues) {
                    SheetGridBuilder& b = builder ? *builder : *sizer;
                    for (int k = 0; k < rowRepeat && row + k <= 1048576; ++k) {
                        if (b.RowBeyondBlock(row + k)) break;
                        // With maxRows 100 and a row repeated 5000 times from row 1, rows 1 to 101
                        // are added, then row 5000, and the loop ends. A listing passes maxRows 0,
                        // so it adds the first and the last repeat.
                        if (static_cast<size_t>(k) > maxRows && k + 1 < rowRepeat) {
                            // The rows kept are full: the last repeat alone tells the extent.
                            for (const RowCell& c : rowCells) add(row + rowRepeat - 1, c);
                            break;
                        }
                        for (const RowCell& c : rowCells) add(row + k, c);
                    }
                }
                // Repeats run past the sheet's last row at most once (no overflow however many).
                row = std::min(row + rowRepeat - 1, 1048577);
            } else if (name == "table" && inTable) {
                inTable = false;
                if (builder) {
                    SheetGrid g = builder->Finish(tableName);
                    // The size is taken from `g` before it is moved into `grid`. Rows left out are
                    // counted too, so the summary gives the table's full used height.
                    tables.push_back(
                        {tableName, static_cast<int>(g.rows + g.rowsLeftOut), g.columns});
                    grid = std::move(g);
                    builder.reset();
                } else {
                    const SheetGrid g = sizer->Finish(tableName);
                    // A table of which no cell was kept is listed with 0 rows, whatever row count
                    // Finish reports.
                    tables.push_back(
                        {tableName, g.cells.empty() ? 0 : static_cast<int>(g.rows + g.rowsLeftOut),
                         g.columns});
                    sizer.reset();
                }
            }
            break;
        }
        // The loop condition already ends on Done, so it does not reach the switch.
        case Event::Done:
            break;
        }
    }
    // Also true when the workbook has fewer tables than `wanted` asks for; `grid` is then still
    // empty, which the caller has to check.
    return true;
}

// Opens the archive and refuses what cannot be read as a plain spreadsheet, with the reason in
// `message`.
bool OpenOds(const std::string& path, ZipArchive& zip, std::string& message) {
    if (!zip.Open(path, message)) return false;
    if (zip.AnyEncrypted()) {
        message = ProtectedMessage();
        return false;
    }
    // OpenDocument encrypts parts itself and declares it in the manifest, so the archive's own
    // flags need not show it. An archive without a manifest is accepted, but a manifest that
    // cannot be read is an error.
    if (zip.Has("META-INF/manifest.xml")) {
        const auto manifest = zip.Read("META-INF/manifest.xml", message);
        if (!manifest) return false;
        if (manifest->find("encryption-data") != std::string::npos) {
            message = ProtectedMessage();
            return false;
        }
    }
    // Tested after the protection checks, so that a protected workbook is reported as such.
    if (!zip.Has("content.xml")) {
        message = "The file is not a spreadsheet: it holds no \"content.xml\".";
        return false;
    }
    return true;
}

} // namespace

// SIZE_MAX matches no table index, so every table goes through the sizer and `none` stays empty.
// After a failure part-way `sheets` may already hold entries; `ok` is set only at the end.
WorkbookContents ListOdsSheets(const std::string& path, bool withSizes) {
    WorkbookContents out;
    ZipArchive zip;
    if (!OpenOds(path, zip, out.message)) return out;
    std::optional<SheetGrid> none;
    if (!ReadContent(zip, SIZE_MAX, nullptr, 0, withSizes ? kSizedRows : 0, out.sheets, none,
                     out.message))
        return out;
    if (out.sheets.empty()) {
        out.message = "The workbook holds no sheet.";
        return out;
    }
    out.ok = true;
    return out;
}

// `sheet` counts from 0. Failures return an empty grid carrying the message.
SheetGrid ReadOdsSheet(const std::string& path, size_t sheet, const CellRange* range,
                       size_t maxRows) {
    SheetGrid failed;
    ZipArchive zip;
    if (!OpenOds(path, zip, failed.message)) return failed;
    // Not used here afterwards, but ReadContent needs the list to count the tables as it passes
    // them.
    std::vector<SheetSummary> tables;
    std::optional<SheetGrid> grid;
    if (!ReadContent(zip, sheet, range, maxRows, 0, tables, grid, failed.message)) return failed;
    if (!grid) {
        // The message counts sheets from 1, so index 4 is reported as sheet 5.
        failed.message = "The workbook has no sheet " + std::to_string(sheet + 1) + ".";
        return failed;
    }
    // *grid is not a plain local variable, so without std::move the whole grid would be copied.
    return std::move(*grid);
}

} // namespace statrix
