// The workspace actions of the main window that compute nothing: creation of the tables, File
// "New", cell edits and linked widths.
#include "workspace/workspaceactions.h"

#include "workspace/modes.h"

#include <algorithm>
#include <string>

namespace statrix {

namespace {

void WriteSettingLabels(TextGrid& result) {
    static const char* const kLabels[] = {"Compare with", "Nominal", "Max Tol.", "Min Tol."};
    for (int r = 0; r < ResultSettingRows; ++r) result.SetCell(0, r, kLabels[r]);
}

void WriteRowNumbers(TextGrid& grid, int rows) {
    grid.ReserveRows(rows); // once, rather than growing the block row by row
    for (int r = 2; r < rows; ++r) grid.SetCell(0, r, std::to_string(r - 1));
}

} // namespace

void ApplyModeShape(Workspace& ws) {
    const ModeTraits& mode = ModeOf(ws);
    ws.data.InputTable.SetColCount(mode.inputColumns);
    ws.data.InputTable.SetRowCount(mode.dataRows + 2);
    ws.tables.ResultTable.SetColCount(mode.resultColumns);
    ws.tables.FactorialTable.SetColCount(mode.factorialColumns);
    ws.tables.FactorialTable.SetRowCount(ModeDataRows + 2);
}

void InitialiseWorkspace(Workspace& ws) {
    ws.settings.mode = StartMode;
    ApplyModeShape(ws);

    TextGrid& input = ws.data.InputTable;
    input.SetFixed(1, 1);
    input.SetDefaultColWidth(80);
    input.SetColWidth(0, 38);
    input.SetDefaultRowHeight(16);
    input.SetCell(0, 1, "Name");
    for (int c = 1; c < input.ColCount(); ++c) input.SetCell(c, 0, ColumnLetters(c));
    WriteRowNumbers(input, input.RowCount());

    TextGrid& factorial = ws.tables.FactorialTable;
    factorial.SetFixed(1, 1);
    factorial.SetDefaultColWidth(60);
    factorial.SetColWidth(0, 32);
    factorial.SetCell(0, 1, "Name");
    for (int c = 1; c < factorial.ColCount(); ++c) factorial.SetCell(c, 0, ColumnLetters(c));
    WriteRowNumbers(factorial, factorial.RowCount());

    TextGrid& result = ws.tables.ResultTable;
    result.SetFixed(1, 0);
    result.SetColWidth(0, 90);
    result.SetRowCount(std::max(result.RowCount(), ResultSettingRows));
    WriteSettingLabels(result);

    TextGrid& strip = ws.tables.LevelStrip;
    strip.SetFixed(0, 1);
    for (int c = 0; c < strip.ColCount(); ++c) strip.SetCell(c, 0, ColumnLetters(c + 1));

    TextGrid& grr = ws.tables.GrrTable;
    grr.SetCell(0, 0, "GRR result");
    grr.SetCell(3, 1, "0.05");
    grr.SetCell(3, 2, "6.00");
    grr.SetCell(5, 1, "0.25");
    grr.SetCell(5, 2, "ANOVA");
    grr.SetColWidth(0, 120);

    LinkResultWidths(ws);
    ws.status.DocumentModified = false;
    ws.status.EditPending = true;
}

void ResetWorkspace(Workspace& ws) {
    ws.data.CellTextCache.Clear();
    ws.analysis.CellValues.Fill(0.0);
    ws.data.CellValuesBackup.Fill(0.0);
    ws.analysis.CellValid.Fill(0);
    std::fill(ws.analysis.ExcludedRows.begin(), ws.analysis.ExcludedRows.end(), 0);
    // BlockedLevels are emptied here as well once the factorial editing keeps them.
    for (auto& record : ws.analysis.ColumnStats) record = {};
    InvalidateAllColumns(ws);

    ws.life.SuspensionMarks.Fill(0); // the marks belong to the cells just emptied

    // Outside Basic mode the InteractionList is emptied here as well.
    ws.settings.mode = StartMode;
    ApplyModeShape(ws);
    ws.data.InputTable.Clear(1);
    ws.data.InputTable.SetCell(0, 1, "Name");
    WriteRowNumbers(ws.data.InputTable, ws.data.InputTable.RowCount());
    ws.tables.ResultTable.Clear(0);
    for (auto& column : ws.data.Tolerances) column.fill({});
    WriteSettingLabels(ws.tables.ResultTable);
    ws.tables.FactorialTable.Clear(1);
    ws.tables.FactorialTable.SetCell(0, 1, "Name");
    WriteRowNumbers(ws.tables.FactorialTable, ws.tables.FactorialTable.RowCount());
}

void RestoreWorkingValues(Workspace& ws) {
    // Emptied first in Weibull mode too: the level groups a DOE or GRR recalculation left in the
    // working arrays would otherwise join the failure times of the columns they overlap.
    ws.analysis.CellValues.Fill(0.0);
    ws.analysis.CellValid.Fill(0);
    // Columns beyond the mode's input table stay out of the analysis; they keep their numbers in
    // the text cache for the mode that shows them again.
    const int shown = std::min(ws.data.InputTable.ColCount() - 1, MaxAnalysisColumns);
    for (int c = 1; c <= shown; ++c) {
        const int last = ws.data.CellTextCache.LastRow(c);
        for (int r = 2; r <= last; ++r) {
            if (!ws.data.CellTextCache.HasNumber(c, r)) continue;
            ws.analysis.CellValues(c, r) = ws.data.CellValuesBackup(c, r);
            ws.analysis.CellValid(c, r) = 1;
        }
    }
}

void InvalidateColumn(Workspace& ws, int c) {
    if (c < 1 || c > MaxAnalysisColumns) return;
    ws.analysis.ColumnChangeCache[static_cast<size_t>(c)] = {};
    ws.data.ColumnEdited[static_cast<size_t>(c)] = 1;
}

void InvalidateAllColumns(Workspace& ws) {
    for (int c = 1; c <= MaxAnalysisColumns; ++c) InvalidateColumn(ws, c);
}

void MarkCellEdited(Workspace& ws, TableId table, int col, int row) {
    ws.status.EditPending = true;
    ws.status.DocumentModified = true;
    switch (table) {
    case TableId::Input:
        if (row >= 1) InvalidateColumn(ws, col);
        break;
    case TableId::Result:
        // A new reference column or tolerance changes the tests of this column; a tolerance
        // typed or pasted is read from its text, even one equal to the text shown before.
        if (row < ResultSettingRows && col >= 1 && col <= MaxAnalysisColumns) {
            ws.data.ColumnEdited[static_cast<size_t>(col)] = 1;
            ForgetTolerance(ws, col, row);
        }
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
    const bool grouped = ModeOf(ws).resultColumnsAreLevelGroups;
    bool changed = false;
    const int cols = std::min(ws.tables.ResultTable.ColCount() - 1, MaxAnalysisColumns);
    for (int c = 1; c <= cols; ++c) {
        int width;
        if (grouped) {
            width = ws.tables.LevelStrip.ColWidth(c - 1);
        } else {
            if (ws.data.InputTable.ColWidth(c) < 60) ws.data.InputTable.SetColWidth(c, 60);
            width = ws.data.InputTable.ColWidth(c);
        }
        if (ws.tables.ResultTable.ColWidth(c) != width) {
            ws.tables.ResultTable.SetColWidth(c, width);
            changed = true;
        }
        ws.tables.ColumnWidths[static_cast<size_t>(c)] = width;
    }
    return changed;
}

} // namespace statrix
