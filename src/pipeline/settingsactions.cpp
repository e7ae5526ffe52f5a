// The settings that end in a recalculation or a rebuilt result table: the statistical mode with
// its size limit, and the "Decimals" box.
#include "pipeline/recalculate.h"

#include "grr/grrstudy.h"
#include "pipeline/subsystemmodels.h"
#include "presentation/resulttable.h"
#include "presentation/weibulltable.h"
#include "workspace/cellnumber.h"
#include "workspace/modes.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace statrix {

std::string ModeRefusedMessage(StatMode requested) {
    return Modes(requested).refusedSwitchMessage;
}

bool SwitchMode(Workspace& ws, StatMode requested, const TextMeasure& resultFont,
                const RecalcHooks& hooks) {
    SubsystemModels unkept;
    return SwitchMode(ws, unkept, requested, resultFont, hooks);
}

bool SwitchMode(Workspace& ws, SubsystemModels& models, StatMode requested,
                const TextMeasure& resultFont, const RecalcHooks& hooks) {
    bool accepted = true;
    // The extent of the last reading counts the numbers; the cells' texts count too, so that a
    // name or a text typed beyond the smaller table is not hidden from the documents saved in it.
    // The columns are those of the cells that hold a text or a parsed number: the reading's
    // column extent is at least 2, and the mode's own count in GRR and DOE modes, so it would
    // refuse GRR mode's one column whatever the table holds.
    const Extent used = UsedInputExtent(ws);
    const int columns = used.columns;
    const int rows = std::max(ws.data.InputExtent.rows, used.rows);
    if (Modes(requested).refusesLargeInput &&
        (columns > Modes(requested).SwitchLimitColumns() || rows > SwitchLimitRows)) {
        requested = StartMode;
        accepted = false;
    }
    ws.settings.mode = requested;
    // Regrouping in GRR and DOE modes rebuilds the working values; the other modes take them
    // back from the parsed input.
    // The shape first: the working values are restored for the columns the mode shows.
    ApplyModeShape(ws);
    const ModeTraits& mode = Modes(requested);
    if (!mode.regroupsByLevels) RestoreWorkingValues(ws);
    // Rows 4 to 7 hold the Weibull results in Weibull mode: the result groups written there
    // before must not stay under them.
    if (mode.runsWeibullAnalysis) ClearWeibullResultRows(ws.tables.ResultTable);
    LinkResultWidths(ws);
    if (hooks.applyLayout) hooks.applyLayout();
    InvalidateAllColumns(ws);
    Recalculate(ws, models, resultFont, hooks);
    ws.status.DocumentModified = true;
    return accepted;
}

std::string SetDecimals(Workspace& ws, const std::string& text, const TextMeasure& resultFont,
                        const RecalcHooks& hooks) {
    // The GRR table needs the coding of the factor columns, which the DOE state would keep.
    SubsystemModels unkept;
    if (ModeOf(ws).runsGrrAnalysis) {
        CodeFactorLevels(ws, unkept.doe.coding);
        SetGrrInteraction(unkept.doe.coding, unkept.doe.interactions);
    }
    return SetDecimals(ws, unkept, text, resultFont, hooks);
}

std::string SetDecimals(Workspace& ws, SubsystemModels& models, const std::string& text,
                        const TextMeasure& resultFont, const RecalcHooks& hooks) {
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
    // The cached texts follow the decimals by themselves; the cells are rewritten to match.
    // A column that agreed with the cache before agrees with it afterwards.
    NumberTextBuffer buffer;
    for (int c = 1; c <= MaxAnalysisColumns; ++c) {
        const int last = ws.data.CellTextCache.LastRow(c);
        const bool read = ws.data.CellTextCache.ReadStamp(c) == ws.data.InputTable.ColumnStamp(c);
        for (int r = 2; r <= last; ++r) {
            if (ws.data.CellTextCache.HasNumber(c, r))
                ws.data.InputTable.SetCell(
                    c, r, FormatCellNumber(ws.data.CellValuesBackup(c, r), decimals, buffer));
        }
        if (read) ws.data.CellTextCache.SetReadStamp(c, ws.data.InputTable.ColumnStamp(c));
    }
    ws.status.DocumentModified = true;
    BuildResultTable(ws, resultFont);
    if (hooks.drawGraphs) hooks.drawGraphs();
    // Weibull mode: beta, eta and the table's times carry the decimals.
    if (ModeOf(ws).runsWeibullAnalysis) {
        RunWeibullAnalysis(ws, resultFont);
        if (hooks.drawWeibullPlot) hooks.drawWeibullPlot();
    }
    if (ModeOf(ws).runsGrrAnalysis) RunGrrAnalysis(ws, models, resultFont);
    return std::to_string(decimals);
}

} // namespace statrix
