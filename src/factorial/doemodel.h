// DoeModel: the designed experiment as typed data. It is read once, by `ReadDoeModel`, where a
// recalculation groups the responses or a DOE window starts to compute: the factors with their
// level names in level order and the level of every run (the coding of the factorial table), the
// interactions with their cells and slots, the blocked levels, the level layout, and every run's
// factor values and responses. The level groups, the ANOVA and the response surface compute on
// it and read no grid text.
#pragma once

#include "factorial/doelimits.h"
#include "factorial/doestate.h"
#include "numeric/numbertext.h"

#include <array>
#include <string>
#include <vector>

namespace statrix {

// A factor cell of a run as a number, for the response surface, which fits the level values.
struct FactorValue {
    ParsedNumber number;
    std::string text; // the cell's text when it is no number, for the message that names it
};

struct DoeRun {
    int row = 0; // the row of the factorial and input tables: run 1 stands in row 2
    // Factor column f at index f (0 unused), for the factor columns of the design; empty for a
    // run row below the design's last run.
    std::vector<FactorValue> factors;
    // Result columns A to J at index 0 to 9: valid where the input cell holds a number.
    std::array<ParsedNumber, ResponseColumns> responses;
};

struct DoeModel {
    // The factors: name, level names in level order, the level of every run row (levelOf) and
    // the level slots; the interactions follow as derived factors.
    FactorCoding coding;
    InteractionList interactions; // coded: the factor columns, cell counts and slots of each
    BlockedLevels blocked;
    LevelLayout
        layout; // the slots of the level strip as the coding laid them out (ws.analysis.Levels)
    // The last factor column and the last run row that hold a level (FactorialExtent).
    Extent design;
    // "Use result Column": 0 for all ten result columns, 1 to 10 for "A" to "J"; a document can
    // hold any other number.
    int useResultColumn = 0;
    // The result columns the input table has (at most ResponseColumns).
    int responseColumns = 0;
    // Run rows FirstRunRow to LastRunRow; runs[i] stands in row FirstRunRow + i.
    std::vector<DoeRun> runs;

    // The factor columns of the design, 0 to MaxFactorColumns.
    int FactorColumns() const;
    // The last run row of the design, at most LastRunRow.
    int LastDesignRow() const;
    // The run in table row `row`, or null outside the runs.
    const DoeRun* RunInRow(int row) const;
    // Whether the run in `row` holds a blocked level of a factor column of the table.
    bool HoldsBlockedLevel(int row) const;
};

// Reads the model of the factorial table as the last coding left it (`CodeFactorialArray`, whose
// coding holds every factor cell's text), the DOE state and the responses the input table's
// reading parsed (CellTextCache, CellValuesBackup); it reads no grid.
DoeModel ReadDoeModel(const Workspace& ws, const DoeState& doe);

} // namespace statrix
