// GrrStudy: the measurements of a gauge study with the part and operator of each, as the GRR
// analyses read them. In GRR mode factor column 1 of the factorial table names the part of every
// run row, column 2 the operator, and input column A holds the measurement.
#pragma once

#include "factorial/factorcoding.h"
#include "factorial/interactions.h"
#include "workspace/workspace.h"

#include <array>
#include <string>
#include <vector>

namespace statrix {

struct GrrMeasurement {
    int part = 0;      // level of factor column 1, from 1; 0 when the run has no part label
    int operator_ = 0; // level of factor column 2, from 1; 0 when the run has no operator label
    double value = 0;
};

struct GrrStudy {
    // Factor columns 1 (parts) and 2 (operators): the name the GrrTable shows and the number of
    // distinct labels, whether or not a measurement falls on them (0: the column is empty).
    std::array<std::string, 2> names{"Parts", "Operators"};
    std::array<int, 2> levels{0, 0};
    // Whether the part-by-operator interaction is analysed (the interaction list pairs the two
    // columns, which GRR mode does when both hold at least two labels).
    bool interaction = false;
    std::vector<GrrMeasurement> measurements;
};

// The study of the workspace in GRR mode: every run row with a number in input column A and
// not excluded by a blocked level, coded by the factor coding of the last recalculation.
GrrStudy GrrStudyOf(const Workspace& ws, const FactorCoding& coding, const InteractionList& list);

// Sets the first row of the interaction list for GRR mode: the part-by-operator interaction
// (names and columns of factor columns 1 and 2) when both columns hold at least two labels,
// otherwise a row with empty names and no columns. Run between coding the factor levels and
// coding the interactions, so that the level groups carry the interaction cells at once.
void SetGrrInteraction(const FactorCoding& coding, InteractionList& list);

} // namespace statrix
