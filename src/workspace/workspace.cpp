// Workspace construction at the sizes of the main window's tables and arrays, and the
// spreadsheet column letters.
#include "workspace/workspace.h"

#include "numeric/numbertext.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <ostream>

namespace statrix {

namespace {
// Sizes the tables and arrays of a workspace and provides the operations on its contents as a
// whole: measuring the used input, copying the frame and exchanging two workspaces. Input numbers
// are read through a text cache, which formats a number only when its text is asked for.
// Tolerances keep an exact value beside the text shown in the result table, and the value counts
// only while the two agree. The column letter functions convert between numbers and spreadsheet
// names.
constexpr int kSuspensionRows = 1050; // Weibull mode holds at most 1000 data rows
constexpr int kResultBandRows = 64;   // at most 8 + 12 x 4 = 56 result rows
// A mark belongs to a result row; the marks of 252 columns take 0.5 MB (at 252 rows they took
// 2 MB, a quarter of a small document's start-up page faults).
constexpr int kResultMarkRows = kResultBandRows;
} // namespace

// CellTextCache is built on CellValuesBackup and on `decimals` and reads both when a cell is asked
// for, so its texts follow a change of either without being rewritten.
DataTable::DataTable(const int& decimals)
    : InputTable(MaxAnalysisColumns, MaxDataRows + 2, 80), CellValuesBackup(ArrayRows),
      CellTextCache(CellValuesBackup, decimals), ColumnEdited(ArrayColumns, 0),
      Tolerances(ArrayColumns) {}

AnalysisState::AnalysisState()
    : ColumnStats(ArrayColumns), ColumnChangeCache(ArrayColumns), CellValues(ArrayRows),
      CellValid(ArrayRows), SortedValues(MaxDataRows + 3), ExcludedRows(MaxDataRows + 1, 0),
      ResultsPending(ArrayColumns, 0),
      ResultMarks(ArrayColumns, std::vector<std::string>(kResultMarkRows)) {}

LifeDataArrays::LifeDataArrays()
    : SuspensionMarks(kSuspensionRows), SortedLifeValues(kSuspensionRows),
      SortedLifeMarks(kSuspensionRows) {}

ShownTables::ShownTables()
    : ResultTable(MaxAnalysisColumns, 4, 80), FactorialTable(64, ModeDataRows + 2, 60),
      LevelStrip(99, 3, 80), GrrTable(7, 52, 60), WeibullTable(11, 20, 64),
      ColumnWidths(ArrayColumns, 80), ResultBands(kResultBandRows, 0) {
    ResultTable.SetFixed(1, 0);
    LevelStrip.SetFixed(0, 1);
}

// The cache inside `data` is tied to this workspace's own settings.
Workspace::Workspace() : data(settings.decimals) {}

std::string CellTextCacheArray::Text::str() const {
    return number_ ? FormatNumber(value_, decimals_) : std::string();
}

bool operator==(const CellTextCacheArray::Text& a, std::string_view b) {
    // The two emptiness tests settle their cases without formatting: a cell without a number
    // equals only the empty text, and a number never equals it.
    if (!a.number_) return b.empty();
    return !b.empty() && FormatNumber(a.value_, a.decimals_) == b;
}

std::ostream& operator<<(std::ostream& os, const CellTextCacheArray::Text& text) {
    return os << text.str();
}

CellTextCacheArray::Text CellTextCacheArray::operator()(int c, int r) const {
    // The range is tested before HasNumber, so a cell outside the arrays reads as empty and is
    // never looked up.
    if (c < 0 || c >= ArrayColumns || r < 0 || r >= Rows() || !HasNumber(c, r)) return {};
    return {(*values_)(c, r), *decimals_};
}

// Gaps count as used: with 5 rows in column 1, none in column 2 and 8 in column 3, the extent is 3
// columns by 8 rows. An empty table gives 0 by 0.
Extent UsedInputExtent(const Workspace& ws) {
    Extent extent{0, 0};
    const TextGrid& input = ws.data.InputTable;
    for (int c = 1; c < input.ColCount(); ++c) {
        int last = input.UsedRows(c) - 1; // row 0 holds the letters
        // A column may hold its content as text in the grid or as numbers in the cache, so the
        // lower of the two ends counts. LastRow does not check its column, hence the limit.
        if (c <= MaxAnalysisColumns) last = std::max(last, ws.data.CellTextCache.LastRow(c));
        if (last >= 1) {
            extent.columns = c;
            extent.rows = std::max(extent.rows, last);
        }
    }
    return extent;
}

int CellTextCacheArray::LastRow(int c) const {
    const std::uint64_t* words = bits_.Column(c);
    // Searches the row bits from the last word within reach downwards. With reach 130 it starts at
    // word 2; if the highest bit set there is bit 1, countl_zero gives 62 and the row is 2 * 64 +
    // 63 - 62 = 129. A reach of 0 skips the loop, and the result 0 means no data row.
    for (int w = (marks_[static_cast<size_t>(c)].reach + 63) / 64 - 1; w >= 0; --w)
        if (words[w] != 0) return w * 64 + 63 - std::countl_zero(words[w]);
    return 0;
}

// Of the analysis only Levels is copied. The input numbers in CellValuesBackup, the life data
// arrays and the status of `to` stay as they were.
void CopyWorkspaceFrame(const Workspace& from, Workspace& to) {
    to.settings = from.settings;
    to.data.InputTable.CopyFrame(from.data.InputTable);
    to.tables.ResultTable.CopyFrame(from.tables.ResultTable);
    to.tables.FactorialTable.CopyFrame(from.tables.FactorialTable);
    to.tables.LevelStrip = from.tables.LevelStrip;
    to.analysis.Levels = from.analysis.Levels;
    to.tables.GrrTable = from.tables.GrrTable;
    to.tables.WeibullTable = from.tables.WeibullTable;
    to.tables.ColumnWidths = from.tables.ColumnWidths;
}

namespace {

// Each part's exchange lists every member: a member added to a part must be added there too,
// which the size checks are there to remind of.
void SwapParts(DataTable& a, DataTable& b) {
    static_assert(sizeof(DataTable) == 16448, "SwapParts(DataTable) must exchange every member");
    using std::swap;
    a.InputTable.Swap(b.InputTable);
    swap(a.CellValuesBackup, b.CellValuesBackup);
    // The cache reads numbers and decimals from its own workspace, and those are exchanged
    // separately. Only the flags change sides here, so each cache keeps reading its own side.
    a.CellTextCache.SwapFlags(b.CellTextCache);
    swap(a.ColumnEdited, b.ColumnEdited);
    swap(a.Tolerances, b.Tolerances);
    swap(a.InputExtent, b.InputExtent);
}

void SwapParts(AnalysisState& a, AnalysisState& b) {
    static_assert(sizeof(AnalysisState) == 328,
                  "SwapParts(AnalysisState) must exchange every member");
    using std::swap;
    swap(a.ColumnStats, b.ColumnStats);
    swap(a.ColumnChangeCache, b.ColumnChangeCache);
    swap(a.CellValues, b.CellValues);
    swap(a.CellValid, b.CellValid);
    swap(a.SortedValues, b.SortedValues);
    swap(a.ExcludedRows, b.ExcludedRows);
    swap(a.AnalysisExtent, b.AnalysisExtent);
    swap(a.AxisRange, b.AxisRange);
    swap(a.Levels, b.Levels);
    swap(a.ResultsPending, b.ResultsPending);
    swap(a.ResultMarks, b.ResultMarks);
    swap(a.Counters, b.Counters);
}

void SwapParts(LifeDataArrays& a, LifeDataArrays& b) {
    static_assert(sizeof(LifeDataArrays) == 96,
                  "SwapParts(LifeDataArrays) must exchange every member");
    using std::swap;
    swap(a.SuspensionMarks, b.SuspensionMarks);
    swap(a.SortedLifeValues, b.SortedLifeValues);
    swap(a.SortedLifeMarks, b.SortedLifeMarks);
}

void SwapParts(ShownTables& a, ShownTables& b) {
    static_assert(sizeof(ShownTables) == 616, "SwapParts(ShownTables) must exchange every member");
    using std::swap;
    // The list holds pointers because the elements of an initializer list are constant copies;
    // through the pointers the tables themselves are exchanged.
    for (auto [x, y] :
         {std::pair{&a.ResultTable, &b.ResultTable},
          std::pair{&a.FactorialTable, &b.FactorialTable}, std::pair{&a.LevelStrip, &b.LevelStrip},
          std::pair{&a.GrrTable, &b.GrrTable}, std::pair{&a.WeibullTable, &b.WeibullTable}})
        x->Swap(*y);
    swap(a.ColumnWidths, b.ColumnWidths);
    swap(a.ResultBands, b.ResultBands);
    swap(a.FactorialExtent, b.FactorialExtent);
}

} // namespace

void SwapWorkspaceContents(Workspace& a, Workspace& b) {
    // History alone stays: it belongs to the window that keeps the workspace, not to the content.
    static_assert(sizeof(Workspace) == 17664, "SwapWorkspaceContents must exchange every part");
    using std::swap;
    // Exchanged in place, so each text cache finds the other side's decimals where it already
    // looks.
    swap(a.settings, b.settings);
    SwapParts(a.data, b.data);
    SwapParts(a.analysis, b.analysis);
    SwapParts(a.life, b.life);
    SwapParts(a.tables, b.tables);
    swap(a.status.DocumentModified, b.status.DocumentModified);
    swap(a.status.EditPending, b.status.EditPending);
    swap(a.status.LastRecalculationMs, b.status.LastRecalculationMs);
}

bool ShowsToleranceValue(const DataTable& data, const ShownTables& tables, int c, int row) {
    if (c < 0 || c >= static_cast<int>(data.Tolerances.size()) || row < 1 ||
        row >= ResultSettingRows)
        return false;
    const ToleranceEntry& entry = data.Tolerances[static_cast<size_t>(c)][static_cast<size_t>(row)];
    // A text typed over the cell makes the entry void without anyone clearing it. If 0.12345 is
    // stored with the shown text "0.123", it holds while the cell reads "0.123" and no longer once
    // it reads "0.2".
    return entry.set && entry.shown == tables.ResultTable.Cell(c, row);
}

std::optional<double> ToleranceValue(const DataTable& data, const ShownTables& tables, int c,
                                     int row) {
    // The stored value goes first because the shown text may have fewer digits. Otherwise the text
    // is parsed, and empty, unreadable or infinite input gives no value.
    if (ShowsToleranceValue(data, tables, c, row))
        return data.Tolerances[static_cast<size_t>(c)][static_cast<size_t>(row)].value;
    const std::string_view text = tables.ResultTable.Cell(c, row);
    if (text.empty()) return std::nullopt;
    const ParsedNumber parsed = ParseNumber(text);
    if (!parsed.valid || !std::isfinite(parsed.value)) return std::nullopt;
    return parsed.value;
}

// Clears the stored value but not the cell's text; a position outside the table is ignored.
void ForgetTolerance(Workspace& ws, int c, int row) {
    if (c >= 0 && c < static_cast<int>(ws.data.Tolerances.size()) && row >= 1 &&
        row < ResultSettingRows)
        ws.data.Tolerances[static_cast<size_t>(c)][static_cast<size_t>(row)] = {};
}

std::string ColumnLetters(int c) {
    // Two letters reach up to 26 * 27 = 702, which is "ZZ"; other numbers give an empty text.
    if (c < 1 || c > 26 * 27) return {};
    if (c <= 26) return std::string(1, static_cast<char>('A' + c - 1));
    // There is no letter for zero, so the column is shifted by one before dividing: 27 gives 1 and
    // 1, "AA", while 52 gives 1 and 26, "AZ".
    const int first = (c - 1) / 26;
    const int second = (c - 1) % 26 + 1;
    return {static_cast<char>('A' + first - 1), static_cast<char>('A' + second - 1)};
}

LettersResult LettersToColumn(const std::string& text) {
    LettersResult result;
    if (text.empty() || text.size() > 2) return result;
    std::string upper;
    for (char ch : text) {
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        if (ch < 'A' || ch > 'Z') return result; // not a letter: the cell is cleared
        upper += ch;
    }
    int index = upper[0] - 'A' + 1;
    // The reverse of ColumnLetters: "AA" gives 1 * 26 + 1 = 27 and "CU" gives 3 * 26 + 21 = 99.
    if (upper.size() == 2) index = index * 26 + (upper[1] - 'A' + 1);
    result.text = upper;
    // Beyond "CU" the letters stay in the cell but name no column.
    result.column = index <= MaxCompareColumn ? index : 0;
    return result;
}

} // namespace statrix
