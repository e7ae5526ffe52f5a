// GrrModel: a gauge study as the GRR analyses take it — the settings typed into the GrrTable,
// whether the study is destructive, and the measurements with the part and operator of each —
// read once from the workspace where the GRR analysis starts; and GrrResults, what the last
// analysis leaves for the table and its colours.
#pragma once

#include "grr/grranova.h"
#include "grr/grrsettings.h"
#include "grr/grrstudy.h"

#include <map>
#include <utility>

namespace statrix {

struct GrrModel {
    GrrSettings settings;
    bool destructive = false; // "Destructive (nested)": each operator has parts of his own
    GrrStudy study;
};

// The model of the workspace in GRR mode: the settings cells of the GrrTable (`ReadGrrSettings`),
// "Destructive (nested)", and the study coded by `coding` and `list` as the last recalculation
// left them (`GrrStudyOf`).
GrrModel ReadGrrModel(const Workspace& ws, const FactorCoding& coding, const InteractionList& list);

// The nested analysis of a destructive study, the crossed one otherwise.
GrrAnalysis AnalyseGrr(const GrrModel& model);

// The full-precision values behind the p, "% Var" and "% Tol" cells of the GrrTable, by
// (column, row).
using GrrCellValues = std::map<std::pair<int, int>, double>;

struct GrrResults {
    // The last analysis; its `interactionRetained` decides where the GrrTable's variance block
    // and verdict legend stand (false before the first analysis).
    GrrAnalysis analysis;
    // The values behind the cells the last analysis wrote: the verdict colours are decided on
    // them, not on the rounded text.
    GrrCellValues cellValues;
};

} // namespace statrix
