// Sizes of the factorial table and the level groups, shared by the DOE and GRR cores.
#pragma once

namespace statrix {

constexpr int MaxFactorColumns = 63; // factorial table columns "A" to "BK"
constexpr int FirstRunRow = 2;       // run 1 stands in row 2
constexpr int MaxRuns = 1000;        // runs 1 to 1000
constexpr int LastRunRow = FirstRunRow + MaxRuns - 1;
constexpr int MaxLevelsPerFactor = 100; // distinct level texts matched per factor column
constexpr int MaxLevelSlots = 100;      // level slots of all factors and interaction cells
constexpr int MaxGroupColumn = MaxLevelSlots + 1; // analysis column of the last slot
constexpr int MaxInteractionRows = 99;            // rows 1 to 99 of the interaction list
constexpr int ResponseColumns = 10;               // input columns A to J in DOE mode
constexpr int ObservationStride = 1000; // response column j, row k: index (j - 1) * 1000 + k

extern const char* const kTooManyLevelsMessage; // "Amount of levels is too high."

} // namespace statrix
