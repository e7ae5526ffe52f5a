// Workspace construction at the sizes of the main window's tables and arrays, and the
// spreadsheet column letters.
#include "workspace/workspace.h"

#include "numeric/numbertext.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <ostream>

namespace statrix {

namespace {
constexpr int kSuspensionRows = 1050; // Weibull mode holds at most 1000 data rows
constexpr int kResultMarkRows = 252;
constexpr int kResultBandRows = 64; // at most 8 + 12 x 4 = 56 result rows
} // namespace

Workspace::Workspace()
    : InputTable(MaxAnalysisColumns, MaxDataRows + 2, 80), ResultTable(MaxAnalysisColumns, 4, 80),
      FactorialTable(64, ModeDataRows + 2, 60), LevelStrip(99, 3, 80), GrrTable(7, 52, 60),
      WeibullTable(11, 20, 64), CellTextCache(*this), CellValues(ArrayRows),
      CellValuesBackup(ArrayRows), CellValid(ArrayRows), ColumnChangeCache(ArrayColumns),
      ColumnStats(ArrayColumns), SortedValues(MaxDataRows + 3), SuspensionMarks(kSuspensionRows),
      SortedLifeValues(kSuspensionRows), SortedLifeMarks(kSuspensionRows),
      ResultMarks(ArrayColumns, std::vector<std::string>(kResultMarkRows)),
      ResultBands(kResultBandRows, 0), ColumnWidths(ArrayColumns, 80),
      ExcludedRows(MaxDataRows + 1, 0), Tolerances(ArrayColumns), ColumnEdited(ArrayColumns, 0),
      ResultsPending(ArrayColumns, 0) {
    ResultTable.SetFixed(1, 0);
    LevelStrip.SetFixed(0, 1);
}

std::string CellTextCacheArray::Text::str() const {
    return number_ ? FormatNumber(value_, decimals_) : std::string();
}

bool operator==(const CellTextCacheArray::Text& a, std::string_view b) {
    if (!a.number_) return b.empty();
    return !b.empty() && FormatNumber(a.value_, a.decimals_) == b;
}

std::ostream& operator<<(std::ostream& os, const CellTextCacheArray::Text& text) {
    return os << text.str();
}

CellTextCacheArray::Text CellTextCacheArray::operator()(int c, int r) const {
    if (c < 0 || c >= ArrayColumns || r < 0 || r >= flags_.Rows() || !flags_(c, r)) return {};
    return {ws_->CellValuesBackup(c, r), ws_->settings.decimals};
}

Extent UsedInputExtent(const Workspace& ws) {
    Extent extent{0, 0};
    const TextGrid& input = ws.InputTable;
    for (int c = 1; c < input.ColCount(); ++c) {
        int last = input.UsedRows(c) - 1; // row 0 holds the letters
        if (c <= MaxAnalysisColumns) last = std::max(last, ws.CellTextCache.LastRow(c));
        if (last >= 1) {
            extent.columns = c;
            extent.rows = std::max(extent.rows, last);
        }
    }
    return extent;
}

int CellTextCacheArray::LastRow(int c) const {
    const std::uint8_t* flags = flags_.Column(c);
    const void* hit = memrchr(flags, 1, static_cast<size_t>(flags_.Rows()));
    return hit ? static_cast<int>(static_cast<const std::uint8_t*>(hit) - flags) : 0;
}

void CopyWorkspaceFrame(const Workspace& from, Workspace& to) {
    to.settings = from.settings;
    to.InputTable.CopyFrame(from.InputTable);
    to.ResultTable.CopyFrame(from.ResultTable);
    to.FactorialTable.CopyFrame(from.FactorialTable);
    to.LevelStrip = from.LevelStrip;
    to.Levels = from.Levels;
    to.GrrTable = from.GrrTable;
    to.WeibullTable = from.WeibullTable;
    to.ColumnWidths = from.ColumnWidths;
}

void SwapWorkspaceContents(Workspace& a, Workspace& b) {
    // Every member is listed: a member added to Workspace must be added here too, which the
    // size check below is there to remind of. History alone stays: it belongs to the window
    // that keeps the workspace, not to the content.
    static_assert(sizeof(Workspace) == 3424, "SwapWorkspaceContents must exchange every member");
    using std::swap;
    swap(a.settings, b.settings);
    for (auto [x, y] :
         {std::pair{&a.InputTable, &b.InputTable}, std::pair{&a.ResultTable, &b.ResultTable},
          std::pair{&a.FactorialTable, &b.FactorialTable}, std::pair{&a.LevelStrip, &b.LevelStrip},
          std::pair{&a.GrrTable, &b.GrrTable}, std::pair{&a.WeibullTable, &b.WeibullTable}})
        x->Swap(*y);
    a.CellTextCache.SwapFlags(b.CellTextCache);
    swap(a.CellValues, b.CellValues);
    swap(a.CellValuesBackup, b.CellValuesBackup);
    swap(a.CellValid, b.CellValid);
    swap(a.ColumnChangeCache, b.ColumnChangeCache);
    swap(a.ColumnStats, b.ColumnStats);
    swap(a.SortedValues, b.SortedValues);
    swap(a.SuspensionMarks, b.SuspensionMarks);
    swap(a.SortedLifeValues, b.SortedLifeValues);
    swap(a.SortedLifeMarks, b.SortedLifeMarks);
    swap(a.ResultMarks, b.ResultMarks);
    swap(a.ResultBands, b.ResultBands);
    swap(a.ColumnWidths, b.ColumnWidths);
    swap(a.ExcludedRows, b.ExcludedRows);
    swap(a.Tolerances, b.Tolerances);
    swap(a.InputExtent, b.InputExtent);
    swap(a.AnalysisExtent, b.AnalysisExtent);
    swap(a.FactorialExtent, b.FactorialExtent);
    swap(a.AxisRange, b.AxisRange);
    swap(a.Levels, b.Levels);
    swap(a.ColumnEdited, b.ColumnEdited);
    swap(a.ResultsPending, b.ResultsPending);
    swap(a.Counters, b.Counters);
    swap(a.DocumentModified, b.DocumentModified);
    swap(a.EditPending, b.EditPending);
    swap(a.LastRecalculationMs, b.LastRecalculationMs);
}

bool ShowsToleranceValue(const Workspace& ws, int c, int row) {
    if (c < 0 || c >= static_cast<int>(ws.Tolerances.size()) || row < 1 || row >= ResultSettingRows)
        return false;
    const ToleranceEntry& entry = ws.Tolerances[static_cast<size_t>(c)][static_cast<size_t>(row)];
    return entry.set && entry.shown == ws.ResultTable.Cell(c, row);
}

std::optional<double> ToleranceValue(const Workspace& ws, int c, int row) {
    if (ShowsToleranceValue(ws, c, row))
        return ws.Tolerances[static_cast<size_t>(c)][static_cast<size_t>(row)].value;
    const std::string_view text = ws.ResultTable.Cell(c, row);
    if (text.empty()) return std::nullopt;
    const ParsedNumber parsed = ParseNumber(text);
    if (!parsed.valid || !std::isfinite(parsed.value)) return std::nullopt;
    return parsed.value;
}

void ForgetTolerance(Workspace& ws, int c, int row) {
    if (c >= 0 && c < static_cast<int>(ws.Tolerances.size()) && row >= 1 && row < ResultSettingRows)
        ws.Tolerances[static_cast<size_t>(c)][static_cast<size_t>(row)] = {};
}

std::string ColumnLetters(int c) {
    if (c < 1 || c > 26 * 27) return {};
    if (c <= 26) return std::string(1, static_cast<char>('A' + c - 1));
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
    if (upper.size() == 2) index = index * 26 + (upper[1] - 'A' + 1);
    result.text = upper;
    // Beyond "CU" the letters stay in the cell but name no column.
    result.column = index <= MaxCompareColumn ? index : 0;
    return result;
}

} // namespace statrix
