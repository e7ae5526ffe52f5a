// The recalculation pipeline: reads the input table into the workspace arrays and runs the
// column analysis in its fixed order, skipping the costly per-column steps for columns whose
// data did not change.
#include "pipeline/recalculate.h"

#include "analysis/capability.h"
#include "analysis/comparison.h"
#include "analysis/correlation.h"
#include "analysis/descriptive.h"
#include "analysis/normality.h"
#include "factorial/doelimits.h"
#include "factorial/doemodel.h"
#include "factorial/doestate.h"
#include "grr/grrmodel.h"
#include "grr/grrstudy.h"
#include "pipeline/subsystemmodels.h"
#include "presentation/levelstrip.h"
#include "presentation/resulttable.h"
#include "workspace/cellnumber.h"
#include "workspace/modes.h"
#include "workspace/parallelcolumns.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace statrix {

namespace {

// Highest row index with CellValid set in column c, 0 when none. In Basic and Weibull modes a
// cell is valid only where the text cache holds a number (the reading, undo and the mode switch
// set both, clearing and moving columns treat both alike), so the rows at and beyond the cache's
// reach are never valid and their pages, mostly never written, are not read: a 10-row table
// reads 10 rows of each column, not the array's 10050.
int LastValidRow(const AnalysisState& analysis, const CellTextCacheArray& cache, int c) {
    const std::uint8_t* ok = analysis.CellValid.Column(c);
    const int rows = std::min(cache.Reach(c), analysis.CellValid.Rows());
    const void* hit = memrchr(ok, 1, static_cast<size_t>(rows));
    return hit ? static_cast<int>(static_cast<const std::uint8_t*>(hit) - ok) : 0;
}

// What reading one input column found.
struct ColumnRead {
    bool changed = false;   // a cached value changed
    bool newValue = false;  // a cell gave a new number
    bool rewritten = false; // a cell text was rewritten with the decimals
    std::uint64_t parsed = 0;
};

// Reads one input column: compares each cell text with the cached text and parses only the
// texts that differ. A column whose texts did not change since it was last read (the same
// column stamp) agrees with the cache already and is passed over. It writes only column c, so
// that columns can be read on several threads. The numbers go to the input's values and to the
// analysis' working values, the texts are compared at `decimals`.
ColumnRead ReadInputColumn(DataTable& data, int decimals, AnalysisState& analysis, int c) {
    ColumnRead read;
    CellTextCacheArray& cache = data.CellTextCache;
    const std::uint64_t stamp = data.InputTable.ColumnStamp(c);
    if (stamp != 0 && cache.ReadStamp(c) == stamp) return read;
    // Rows beyond both the stored cells and the last cached number are empty on both sides.
    const int rows =
        std::min(std::max(data.InputTable.StoredRows(c) - 1, cache.LastRow(c)), MaxDataRows + 1);
    const double* backup = data.CellValuesBackup.Column(c);
    std::uint8_t* ok = analysis.CellValid.Column(c);
    NumberTextBuffer buffer;
    for (int r = 2; r <= rows; ++r) {
        const std::string_view text = data.InputTable.Cell(c, r);
        const bool cached = cache.HasNumber(c, r);
        if (!cached) {
            if (text.empty()) continue;
        } else if (!text.empty() && FormatCellNumber(backup[r], decimals, buffer) == text) {
            continue;
        }
        ++read.parsed;
        const ReadCellNumber cell =
            text.empty() ? ReadCellNumber{} : ReadAndFormatCellNumber(text, decimals, buffer);
        const ParsedNumber number = cell.number;
        if (!number.valid) {
            // Not a number: the cell keeps what was typed and takes no part in the analysis.
            cache.SetHasNumber(c, r, false);
            if (cached || ok[r]) read.changed = true;
            ok[r] = 0;
            continue;
        }
        const std::string_view formatted = cell.shown;
        if (formatted != text && data.InputTable.ReplaceShortCell(c, r, formatted))
            read.rewritten = true;
        cache.SetHasNumber(c, r, true);
        analysis.CellValues(c, r) = number.value;
        data.CellValuesBackup(c, r) = number.value;
        ok[r] = 1;
        read.newValue = true;
        read.changed = true;
    }
    cache.SetReadStamp(c, data.InputTable.ColumnStamp(c));
    return read;
}

// Rows 1 to 3 of the result table ("Nominal", "Max Tol.", "Min Tol."): a typed number is kept at
// full precision in Tolerances, anything else leaves no tolerance. A cell that still shows the
// text written for its value keeps that value, so rounding for the display never changes the
// tolerance itself. The cells are then rewritten by WriteToleranceCells.
void ReadToleranceRows(Workspace& ws) {
    const int cols = std::min(ws.tables.ResultTable.ColCount() - 1, MaxAnalysisColumns);
    for (int c = 1; c <= cols; ++c) {
        for (int row = 1; row < ResultSettingRows; ++row) {
            if (ShowsToleranceValue(ws, c, row)) continue;
            const std::optional<double> typed = ToleranceValue(ws, c, row);
            ToleranceEntry& entry =
                ws.data.Tolerances[static_cast<size_t>(c)][static_cast<size_t>(row)];
            entry = {};
            if (!typed) continue;
            entry.set = true;
            entry.value = *typed;
        }
    }
}

void ReadInputTable(Workspace& ws, DoeState& doe, std::vector<std::uint8_t>& columnChanged) {
    ws.data.InputExtent = {2, 2};
    // The columns beyond the mode's input table are hidden, not emptied: they are not read, so
    // that their numbers keep full precision for the mode that shows them again, and they take
    // no part in this mode's analysis (the mode switch leaves them out of the working values).
    const int shown = std::min(ws.data.InputTable.ColCount() - 1, MaxAnalysisColumns);
    const bool grouped = ModeOf(ws).regroupsByLevels;
    // The cells to go through: those of the shown columns changed since they were last read.
    long long work = 0;
    for (int c = 1; c <= MaxAnalysisColumns; ++c) {
        if (ws.analysis.ColumnChangeCache[static_cast<size_t>(c)].unchanged) continue;
        ++ws.analysis.Counters.columnsRead;
        if (c <= shown && ws.data.CellTextCache.ReadStamp(c) != ws.data.InputTable.ColumnStamp(c))
            work += ws.data.InputTable.StoredRows(c);
    }
    // A full table is about to be read: its arrays take large pages (ColumnArray::ExpectRows).
    int rowsToRead = 0;
    for (int c = 1; c <= shown; ++c)
        rowsToRead = std::max(rowsToRead, ws.data.InputTable.StoredRows(c));
    ws.data.CellValuesBackup.ExpectRows(rowsToRead);
    ws.data.CellTextCache.ExpectRows(rowsToRead);
    ws.analysis.CellValues.ExpectRows(rowsToRead);
    ws.analysis.CellValid.ExpectRows(rowsToRead);
    ws.analysis.SortedValues.ExpectRows(rowsToRead);
    std::vector<ColumnRead> reads(ArrayColumns);
    ForEachColumnInParallel(1, MaxAnalysisColumns, work, [&](int c) {
        const auto i = static_cast<size_t>(c);
        if (ws.analysis.ColumnChangeCache[i].unchanged) return;
        if (c <= shown) reads[i] = ReadInputColumn(ws.data, ws.settings.decimals, ws.analysis, c);
        if (reads[i].changed) columnChanged[i] = 1;
        // A column that gave no new number starts from nothing; the column steps count it
        // again if it still holds data. The Weibull entry count goes with n: a column emptied
        // by "Delete Column" lies beyond the analysed columns and would keep its old count,
        // and with it a place in the Weibull table and the plot's legend.
        if (!reads[i].newValue) {
            SummaryResults& s = ws.analysis.ColumnStats[i].summary;
            s.n = 0;
            s.mean.reset();
            s.sd.reset();
            s.entries.reset();
        }
    });
    bool rewritten = false;
    for (const ColumnRead& read : reads) {
        ws.analysis.Counters.cellsParsed += read.parsed;
        rewritten = rewritten || read.rewritten;
    }
    if (rewritten) ws.data.InputTable.ColumnsWritten();

    int lastColumn = 0;
    int lastRow = 2;
    // In GRR and DOE modes CellValid holds the level groups of the last recalculation, so the
    // input cells that hold a number are those of the text cache.
    for (int c = 1; c <= shown; ++c) {
        const int r = grouped ? ws.data.CellTextCache.LastRow(c)
                              : LastValidRow(ws.analysis, ws.data.CellTextCache, c);
        if (r >= 2) {
            lastColumn = c;
            lastRow = std::max(lastRow, r);
        }
    }
    ws.data.InputExtent = {std::max(lastColumn, 2), lastRow};
    ws.analysis.AnalysisExtent = ws.data.InputExtent;
    for (int c = lastColumn + 1; c <= MaxAnalysisColumns; ++c)
        ws.analysis.ColumnChangeCache[static_cast<size_t>(c)].unchanged = true;

    // GRR and DOE modes: the level groups. Every analysis column counts as changed, since the
    // factorial table, the interactions, blocked levels and "Use result Column" move values
    // between the groups as well as the input cells do.
    if (ModeOf(ws).regroupsByLevels) {
        GroupByLevels(ws, ReadDoeModel(ws, doe));
        std::fill(columnChanged.begin(), columnChanged.end(), 1);
    }

    ReadToleranceRows(ws);
}

} // namespace

void Recalculate(Workspace& ws, const TextMeasure& resultFont, const RecalcHooks& hooks) {
    SubsystemModels unkept;
    Recalculate(ws, unkept, resultFont, hooks);
}

void Recalculate(Workspace& ws, SubsystemModels& models, const TextMeasure& resultFont,
                 const RecalcHooks& hooks) {
    const auto start = std::chrono::steady_clock::now();
    DoeState& doe = models.doe;
    const ModeTraits& mode = ModeOf(ws);

    // GRR mode: the part-by-operator interaction is set from the factor columns before the
    // interactions are coded, so its cells are grouped in this same recalculation.
    if (mode.runsGrrAnalysis) {
        CodeFactorLevels(ws, doe.coding);
        SetGrrInteraction(doe.coding, doe.interactions);
    }
    // GRR and DOE modes: the factor coding, interaction slots and array check.
    // Its messages are shown once the recalculation is done: a message box takes the focus,
    // and a focus change must not find an edit still pending and recalculate a second time.
    std::vector<std::string> messages;
    if (mode.regroupsByLevels) {
        messages = CodeFactorialArray(ws, doe);
        WriteLevelStrip(ws.tables.LevelStrip, doe.coding, doe.interactions);
    }

    std::vector<std::uint8_t> columnChanged(ArrayColumns, 0);
    // The columns no edit touched since the last recalculation, whose reading is passed over
    // (the edits clear the flag of every column whose values they change).
    std::vector<std::uint8_t> valuesKept(ArrayColumns, 0);
    for (size_t i = 1; i < valuesKept.size(); ++i)
        valuesKept[i] = ws.analysis.ColumnChangeCache[i].unchanged ? 1 : 0;
    // Tolerances typed the wrong way round are reported once, when they become so.
    const std::vector<std::uint8_t> swappedBefore = SwappedToleranceColumns(ws.data);
    ReadInputTable(ws, doe, columnChanged);
    if (std::string swapped =
            SwappedTolerancesMessage(swappedBefore, SwappedToleranceColumns(ws.data));
        !swapped.empty())
        messages.push_back(std::move(swapped));
    WriteToleranceCells(ws, resultFont);
    if (mode.inputExtentColumns != 0) ws.data.InputExtent.columns = mode.inputExtentColumns;

    // Reading may still have found new values (the level groups of GRR and DOE modes are formed
    // anew at every recalculation), and an edited column is computed again in any case.
    for (size_t i = 1; i < valuesKept.size(); ++i)
        if (columnChanged[i] || ws.data.ColumnEdited[i]) valuesKept[i] = 0;
    ComputeMeansAndStandardDeviations(ws.settings, ws.analysis, ws.life, valuesKept.data());
    // A column whose cells changed, or that the user edited, is recomputed even when its mean
    // and n came out the same (an edit from 1, 5 to 2, 4 keeps both).
    // The same holds for a column that changed while the results were hidden: its normality,
    // shape and tests were skipped then.
    for (int c = 1; c <= MaxAnalysisColumns; ++c) {
        const auto i = static_cast<size_t>(c);
        if (columnChanged[i] || ws.data.ColumnEdited[i] ||
            (ws.settings.showResult && ws.analysis.ResultsPending[i]))
            ws.analysis.ColumnChangeCache[i].unchanged = false;
        if (ws.settings.showResult)
            ws.analysis.ResultsPending[i] = 0;
        else if (!ws.analysis.ColumnChangeCache[i].unchanged)
            ws.analysis.ResultsPending[i] = 1;
    }
    ComputeCapability(ws.data, ws.tables, ws.analysis);
    CompareColumns(ws.tables, ws.analysis);
    WriteCompareWithCells(ws);
    ComputeQuantiles(ws.settings, ws.analysis, ws.life);
    if (hooks.drawGraphs) hooks.drawGraphs();
    if (ws.settings.showResult) {
        ComputeNormality(ws.analysis);
        ComputeShape(ws.analysis);
        ComputeTTests(ws.settings, ws.analysis);
        if (ws.settings.notNormal)
            ComputeMannWhitneyAndLevene(ws.analysis);
        else
            ComputeFTests(ws.settings, ws.analysis);
    }
    ComputeCorrelation(ws.settings, ws.analysis);
    // GRR mode: the nested analysis when "Destructive (nested)" is ticked, else the crossed one.
    if (mode.runsGrrAnalysis) RunGrrAnalysis(ws, models, resultFont);
    BuildResultTable(ws, resultFont);
    if (hooks.applyLayout) hooks.applyLayout();
    // Weibull mode: the Weibull analysis, its table and plot.
    if (mode.runsWeibullAnalysis) {
        RunWeibullAnalysis(ws, resultFont);
        if (hooks.drawWeibullPlot) hooks.drawWeibullPlot();
    } else {
        // The fits of an earlier Weibull mode are not results of this one.
        for (ColumnResults& s : ws.analysis.ColumnStats) s.weibull.reset();
    }

    std::fill(ws.data.ColumnEdited.begin(), ws.data.ColumnEdited.end(), 0);
    ws.status.LastRecalculationMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ws.status.EditPending = false;
    // Over the level limit every edit would raise the same box again (a study of 150 values, 150
    // boxes): it is shown when the levels go over the limit, and stays a status text while they
    // remain over it.
    const auto tooMany = std::find(messages.begin(), messages.end(), kTooManyLevelsMessage);
    const bool overLimit = tooMany != messages.end();
    if (overLimit && models.levelsOverLimit) messages.erase(tooMany);
    // Only a box someone saw counts: a recalculation without a window (reading a document)
    // leaves it for the first one with a window.
    models.levelsOverLimit = overLimit && (models.levelsOverLimit || hooks.showMessage);
    if (hooks.showMessage)
        for (const std::string& message : messages) hooks.showMessage(message);
    if (hooks.showStatus) hooks.showStatus(overLimit ? kTooManyLevelsMessage : "");
}

} // namespace statrix
