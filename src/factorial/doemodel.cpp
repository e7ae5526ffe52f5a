/*
 * Gathers the coded factorial table, the interactions, the blocked levels and the parsed responses
 * into one DoeModel, so later computation needs no grid text. ReadDoeModel copies the DOE state
 * first, because the model's own row and column limits then bound the loop that fills the runs.
 * The coding must already be up to date: the extent, the level layout and the cell texts are all
 * taken from its results.
 */
#include "factorial/doemodel.h"

#include <algorithm>

namespace statrix {

int DoeModel::FactorColumns() const {
    return std::clamp(design.columns, 0, MaxFactorColumns);
}

int DoeModel::LastDesignRow() const {
    return std::min(design.rows, LastRunRow);
}

const DoeRun* DoeModel::RunInRow(int row) const {
    const int i = row - FirstRunRow;
    return i >= 0 && i < static_cast<int>(runs.size()) ? &runs[static_cast<std::size_t>(i)]
                                                       : nullptr;
}

bool DoeModel::HoldsBlockedLevel(int row) const {
    // Derived interaction factors sit after tableColumns in the coding, so stopping there tests
    // the table's own factors only.
    const int factors = std::min(coding.tableColumns, MaxFactorColumns);
    for (int f = 1; f <= factors; ++f)
        if (blocked.IsBlocked(f, coding.LevelOf(f, row))) return true;
    return false;
}

DoeModel ReadDoeModel(const Workspace& ws, const DoeState& doe) {
    DoeModel model;
    model.coding = doe.coding;
    model.interactions = doe.interactions;
    model.blocked = doe.blocked;
    model.layout = ws.analysis.Levels;
    model.design = ws.tables.FactorialExtent;
    model.useResultColumn = ws.settings.useResultColumn;
    model.responseColumns = std::min(ResponseColumns, ws.data.InputTable.ColCount() - 1);
    const int factors = model.FactorColumns();
    const int lastDesignRow = model.LastDesignRow();
    const int lastRow = std::min(LastRunRow, ws.data.CellTextCache.Rows() - 1);
    // Clamped to 0 because a cache with fewer than two rows would give a negative size; 22 cached
    // rows give lastRow 21 and 20 runs.
    model.runs.resize(static_cast<std::size_t>(std::max(lastRow - FirstRunRow + 1, 0)));
    for (int k = FirstRunRow; k <= lastRow; ++k) {
        DoeRun& run = model.runs[static_cast<std::size_t>(k - FirstRunRow)];
        run.row = k;
        if (k <= lastDesignRow) {
            run.factors.resize(static_cast<std::size_t>(factors) + 1);
            for (int c = 1; c <= factors; ++c) {
                const std::string& text = doe.coding.CellText(c, k);
                FactorValue& value = run.factors[static_cast<std::size_t>(c)];
                value.number = ParseNumber(text);
                // The text is kept only for a cell that is no number, which includes an empty
                // cell.
                if (!value.number.valid) value.text = text;
            }
        }
        for (int j = 1; j <= ResponseColumns; ++j)
            if (ws.data.CellTextCache.HasNumber(j, k))
                run.responses[static_cast<std::size_t>(j - 1)] = {true,
                                                                  ws.data.CellValuesBackup(j, k)};
    }
    return model;
}

} // namespace statrix
