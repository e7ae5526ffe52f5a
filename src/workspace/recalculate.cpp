// The recalculation pipeline: reads the input table into the workspace arrays and runs the
// column analysis in its fixed order, skipping the costly per-column steps for columns whose
// data did not change.
#include "workspace/recalculate.h"

#include "analysis/capability.h"
#include "analysis/comparison.h"
#include "analysis/correlation.h"
#include "analysis/descriptive.h"
#include "analysis/normality.h"
#include "analysis/resulttable.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>

namespace statrix {

namespace {

// Highest row index with CellValid set in column c, 0 when none.
int LastValidRow(const Workspace& ws, int c) {
    const std::uint8_t* ok = ws.CellValid.Column(c);
    const void* hit = memrchr(ok, 1, static_cast<size_t>(ws.CellValid.Rows()));
    return hit ? static_cast<int>(static_cast<const std::uint8_t*>(hit) - ok) : 0;
}

// Reads one input column (algorithm "reading the input table", step 2): compares each cell
// text with the cache and parses only the texts that differ. Returns whether any cached value
// changed; `newValue` tells whether a cell gave a new number.
bool ReadInputColumn(Workspace& ws, int c, bool& newValue) {
    const int decimals = ws.settings.decimals;
    const int lastRow = MaxDataRows + 1;
    // Rows beyond both the stored cells and the cache are empty on both sides.
    int rows = ws.InputTable.StoredRows(c);
    if (ws.CellTextCache.Allocated(c)) rows = ws.CellTextCache.Rows();
    rows = std::min(rows - 1, lastRow);
    bool changed = false;
    newValue = false;
    std::uint8_t* ok = ws.CellValid.Column(c);
    for (int r = 2; r <= rows; ++r) {
        const std::string& text = ws.InputTable.Cell(c, r);
        if (text == ws.CellTextCache.Get(c, r)) continue;
        ++ws.Counters.cellsParsed;
        const ParsedNumber parsed = text.empty() ? ParsedNumber{} : ParseNumber(text);
        if (!parsed.valid) {
            // Not a number: the cell keeps what was typed and takes no part in the analysis.
            if (!ws.CellTextCache.Get(c, r).empty()) ws.CellTextCache(c, r).clear();
            if (ok[r]) changed = true;
            ok[r] = 0;
            continue;
        }
        std::string formatted = FormatNumber(parsed.value, decimals);
        if (formatted != text) ws.InputTable.SetCell(c, r, formatted);
        ws.CellTextCache(c, r) = std::move(formatted);
        ws.CellValues(c, r) = parsed.value;
        ws.CellValuesBackup(c, r) = parsed.value;
        ok[r] = 1;
        newValue = true;
        changed = true;
    }
    return changed;
}

// Rows 1 to 3 of the result table ("Nominal", "Max Tol.", "Min Tol."): a number is rewritten
// with the current decimals fitted to the column, anything else is emptied.
void NormaliseToleranceRows(Workspace& ws, const TextMeasure& resultFont) {
    const int cols = std::min(ws.ResultTable.ColCount() - 1, MaxAnalysisColumns);
    for (int c = 1; c <= cols; ++c) {
        for (int row = 1; row <= 3; ++row) {
            const std::string& text = ws.ResultTable.Cell(c, row);
            if (text.empty()) continue;
            const ParsedNumber parsed = ParseNumber(text);
            ws.ResultTable.SetCell(c, row,
                                   parsed.valid ? FitNumber(parsed.value, ws.settings.decimals,
                                                            ws.ResultTable.ColWidth(c), resultFont)
                                                : std::string());
        }
    }
}

void ReadInputTable(Workspace& ws, const TextMeasure& resultFont,
                    std::vector<std::uint8_t>& columnChanged) {
    ws.InputExtent = {2, 2};
    bool anyChanged = false;
    for (int c = 1; c <= MaxAnalysisColumns; ++c) {
        if (ws.ColumnChangeCache[static_cast<size_t>(c)][3] != 0.0) continue;
        ++ws.Counters.columnsRead;
        bool newValue = false;
        if (ReadInputColumn(ws, c, newValue)) {
            columnChanged[static_cast<size_t>(c)] = 1;
            anyChanged = true;
        }
        if (!newValue) {
            auto& s = ws.ColumnStats[static_cast<size_t>(c)];
            s[stat::Mean] = s[stat::N] = s[stat::Stdev] = 0;
        }
    }

    int lastColumn = 0;
    int lastRow = 2;
    for (int c = 1; c <= MaxAnalysisColumns; ++c) {
        const int r = LastValidRow(ws, c);
        if (r >= 2) {
            lastColumn = c;
            lastRow = std::max(lastRow, r);
        }
    }
    ws.InputExtent = {std::max(lastColumn, 2), lastRow};
    ws.AnalysisExtent = ws.InputExtent;
    for (int c = lastColumn + 1; c <= MaxAnalysisColumns; ++c)
        ws.ColumnChangeCache[static_cast<size_t>(c)][3] = 1.0;

    // GRR and DOE modes: GroupByLevels regroups CellValuesBackup into the level groups here.
    // Until then every analysis column changes with any input column, since regrouping moves
    // values between them.
    if (anyChanged && (ws.settings.mode == ModeGrr || ws.settings.mode == ModeDoe))
        std::fill(columnChanged.begin(), columnChanged.end(), 1);

    NormaliseToleranceRows(ws, resultFont);
}

void WriteSettingLabels(TextGrid& result) {
    static const char* const kLabels[] = {"Compare with", "Nominal", "Max Tol.", "Min Tol."};
    for (int r = 0; r < ResultSettingRows; ++r) result.SetCell(0, r, kLabels[r]);
}

void WriteRowNumbers(TextGrid& grid, int rows) {
    for (int r = 2; r < rows; ++r) grid.SetCell(0, r, std::to_string(r - 1));
}

} // namespace

void Recalculate(Workspace& ws, const TextMeasure& resultFont, const RecalcHooks& hooks) {
    const auto start = std::chrono::steady_clock::now();
    const StatMode mode = ws.settings.mode;

    // GRR and DOE modes: the factor coding, interaction slots and array check are rebuilt from
    // the factorial table here.

    std::vector<std::uint8_t> columnChanged(ArrayColumns, 0);
    ReadInputTable(ws, resultFont, columnChanged);
    if (mode == ModeGrr) ws.InputExtent.columns = 1;
    if (mode == ModeDoe) ws.InputExtent.columns = 10;

    ComputeMeans(ws);
    // A column whose cells changed, or that the user edited, is recomputed even when its mean
    // and n came out the same (an edit from 1, 5 to 2, 4 keeps both).
    for (int c = 1; c <= MaxAnalysisColumns; ++c) {
        if (columnChanged[static_cast<size_t>(c)] || ws.ColumnEdited[static_cast<size_t>(c)])
            ws.ColumnChangeCache[static_cast<size_t>(c)][3] = 0.0;
    }
    ComputeStandardDeviations(ws);
    ComputeCapability(ws);
    CompareColumns(ws);
    ComputeQuantiles(ws);
    if (hooks.drawGraphs) hooks.drawGraphs();
    if (ws.settings.showResult) {
        ComputeNormality(ws);
        ComputeShape(ws);
        ComputeTTests(ws);
        if (ws.settings.notNormal)
            ComputeMannWhitneyAndLevene(ws);
        else
            ComputeFTests(ws);
    }
    ComputeCorrelation(ws);
    // GRR mode: the nested analysis when "Destructive (nested)" is ticked, else the crossed one.
    BuildResultTable(ws, resultFont);
    if (hooks.applyLayout) hooks.applyLayout();
    // Weibull mode: the Weibull analysis, its table and plot.

    std::fill(ws.ColumnEdited.begin(), ws.ColumnEdited.end(), 0);
    ws.LastRecalculationMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ws.EditPending = false;
}

void ApplyModeShape(Workspace& ws) {
    const StatMode mode = ws.settings.mode;
    const bool basic = mode == ModeBasic;
    const int inputRows = basic ? MaxDataRows + 2 : ModeDataRows + 2;
    int inputCols = MaxAnalysisColumns; // 250 data columns
    int resultCols = MaxAnalysisColumns;
    switch (mode) {
    case ModeGrr:
        inputCols = 2;
        resultCols = 100;
        break;
    case ModeDoe:
        inputCols = 11;
        resultCols = 100;
        break;
    case ModeWeibull:
        inputCols = 11;
        resultCols = 11;
        break;
    case ModeBasic:
        break;
    }
    ws.InputTable.SetColCount(inputCols);
    ws.InputTable.SetRowCount(inputRows);
    ws.ResultTable.SetColCount(resultCols);
    ws.FactorialTable.SetColCount(mode == ModeGrr ? 3 : 64);
    ws.FactorialTable.SetRowCount(ModeDataRows + 2);
}

void InitialiseWorkspace(Workspace& ws) {
    ws.settings.mode = ModeBasic;
    ApplyModeShape(ws);

    TextGrid& input = ws.InputTable;
    input.SetFixed(1, 1);
    input.SetDefaultColWidth(80);
    input.SetColWidth(0, 38);
    input.SetDefaultRowHeight(16);
    input.SetCell(0, 1, "Name");
    for (int c = 1; c < input.ColCount(); ++c) input.SetCell(c, 0, ColumnLetters(c));
    WriteRowNumbers(input, input.RowCount());

    TextGrid& factorial = ws.FactorialTable;
    factorial.SetFixed(1, 1);
    factorial.SetDefaultColWidth(60);
    factorial.SetColWidth(0, 32);
    factorial.SetCell(0, 1, "Name");
    for (int c = 1; c < factorial.ColCount(); ++c) factorial.SetCell(c, 0, ColumnLetters(c));
    WriteRowNumbers(factorial, factorial.RowCount());

    TextGrid& result = ws.ResultTable;
    result.SetFixed(1, 0);
    result.SetColWidth(0, 90);
    result.SetRowCount(std::max(result.RowCount(), ResultSettingRows));
    WriteSettingLabels(result);

    TextGrid& strip = ws.LevelStrip;
    strip.SetFixed(0, 1);
    for (int c = 0; c < strip.ColCount(); ++c) strip.SetCell(c, 0, ColumnLetters(c + 1));

    TextGrid& grr = ws.GrrTable;
    grr.SetCell(0, 0, "GRR result");
    grr.SetCell(3, 1, "0.05");
    grr.SetCell(3, 2, "6.00");
    grr.SetColWidth(0, 120);

    LinkResultWidths(ws);
    ws.DocumentModified = false;
    ws.EditPending = true;
}

void ResetWorkspace(Workspace& ws) {
    ws.CellTextCache.Clear();
    ws.CellValues.Fill(0.0);
    ws.CellValuesBackup.Fill(0.0);
    ws.CellValid.Fill(0);
    std::fill(ws.ExcludedRows.begin(), ws.ExcludedRows.end(), 0);
    // BlockedLevels are emptied here as well once the factorial editing keeps them.
    for (auto& record : ws.ColumnStats) record.fill(0.0);
    InvalidateAllColumns(ws);

    ws.SuspensionMarks.Fill(0); // the marks belong to the cells just emptied

    // Outside Basic mode the InteractionList is emptied here as well.
    ws.settings.mode = ModeBasic;
    ApplyModeShape(ws);
    ws.InputTable.Clear(1);
    ws.InputTable.SetCell(0, 1, "Name");
    WriteRowNumbers(ws.InputTable, ws.InputTable.RowCount());
    ws.ResultTable.Clear(0);
    WriteSettingLabels(ws.ResultTable);
    ws.FactorialTable.Clear(1);
    ws.FactorialTable.SetCell(0, 1, "Name");
    WriteRowNumbers(ws.FactorialTable, ws.FactorialTable.RowCount());
}

const char* const kModeRefusedMessage =
    "Imput table is to big for DOE mode max size is 10 columns by 1000 Rows.";

void RestoreWorkingValues(Workspace& ws) {
    if (ws.settings.mode == ModeBasic) {
        ws.CellValues.Fill(0.0);
        ws.CellValid.Fill(0);
    }
    for (int c = 1; c <= MaxAnalysisColumns; ++c) {
        if (!ws.CellTextCache.Allocated(c)) continue;
        for (int r = 2; r < ws.CellTextCache.Rows(); ++r) {
            if (ws.CellTextCache.Get(c, r).empty()) continue;
            ws.CellValues(c, r) = ws.CellValuesBackup(c, r);
            ws.CellValid(c, r) = 1;
        }
    }
}

bool SwitchMode(Workspace& ws, StatMode requested, const TextMeasure& resultFont,
                const RecalcHooks& hooks) {
    bool accepted = true;
    if ((requested == ModeGrr || requested == ModeDoe) &&
        (ws.InputExtent.columns > 10 || ws.InputExtent.rows > ModeDataRows + 1)) {
        requested = ModeBasic;
        accepted = false;
    }
    ws.settings.mode = requested;
    // Regrouping in GRR and DOE modes rebuilds the working values; the other modes take them
    // back from the parsed input.
    if (requested == ModeBasic || requested == ModeWeibull) RestoreWorkingValues(ws);
    ApplyModeShape(ws);
    LinkResultWidths(ws);
    if (hooks.applyLayout) hooks.applyLayout();
    InvalidateAllColumns(ws);
    Recalculate(ws, resultFont, hooks);
    ws.DocumentModified = true;
    return accepted;
}

std::string SetDecimals(Workspace& ws, const std::string& text, const TextMeasure& resultFont) {
    int decimals = 0;
    {
        const char* first = text.data();
        const char* last = text.data() + text.size();
        auto [end, ec] = std::from_chars(first, last, decimals);
        // Anything but a whole non-negative count of decimals becomes 0.
        if (ec != std::errc() || end != last || decimals < 0) decimals = 0;
    }
    decimals = std::min(decimals, 50); // the most the number text writes
    ws.settings.decimals = decimals;
    for (int c = 1; c <= MaxAnalysisColumns; ++c) {
        if (!ws.CellTextCache.Allocated(c)) continue;
        for (int r = 2; r < ws.CellTextCache.Rows(); ++r) {
            if (ws.CellTextCache.Get(c, r).empty()) continue;
            std::string formatted = FormatNumber(ws.CellValuesBackup(c, r), decimals);
            ws.InputTable.SetCell(c, r, formatted);
            ws.CellTextCache(c, r) = std::move(formatted);
        }
    }
    ws.DocumentModified = true;
    BuildResultTable(ws, resultFont);
    // GRR mode: the GRR analysis runs again here.
    return std::to_string(decimals);
}

void InvalidateColumn(Workspace& ws, int c) {
    if (c < 1 || c > MaxAnalysisColumns) return;
    ws.ColumnChangeCache[static_cast<size_t>(c)] = {0, 0, 0, 0};
    ws.ColumnEdited[static_cast<size_t>(c)] = 1;
}

void InvalidateAllColumns(Workspace& ws) {
    for (int c = 1; c <= MaxAnalysisColumns; ++c) InvalidateColumn(ws, c);
}

void MarkCellEdited(Workspace& ws, TableId table, int col, int row) {
    ws.EditPending = true;
    ws.DocumentModified = true;
    switch (table) {
    case TableId::Input:
        if (row >= 1) InvalidateColumn(ws, col);
        break;
    case TableId::Result:
        // A new reference column or tolerance changes the tests of this column.
        if (row < ResultSettingRows && col >= 1 && col <= MaxAnalysisColumns)
            ws.ColumnEdited[static_cast<size_t>(col)] = 1;
        break;
    case TableId::Factorial:
        // The factor levels decide the level groups: every analysis column may change.
        if (row >= 1) InvalidateAllColumns(ws);
        break;
    case TableId::Grr:
    case TableId::Weibull:
        break;
    }
}

bool LinkResultWidths(Workspace& ws) {
    const bool grouped = ws.settings.mode == ModeGrr || ws.settings.mode == ModeDoe;
    bool changed = false;
    const int cols = std::min(ws.ResultTable.ColCount() - 1, MaxAnalysisColumns);
    for (int c = 1; c <= cols; ++c) {
        int width;
        if (grouped) {
            width = ws.LevelStrip.ColWidth(c - 1);
        } else {
            if (ws.InputTable.ColWidth(c) < 60) ws.InputTable.SetColWidth(c, 60);
            width = ws.InputTable.ColWidth(c);
        }
        if (ws.ResultTable.ColWidth(c) != width) {
            ws.ResultTable.SetColWidth(c, width);
            changed = true;
        }
        ws.ColumnWidths[static_cast<size_t>(c)] = width;
    }
    return changed;
}

} // namespace statrix
