// The result grids of the tool windows: each tool's result written as the shown texts, the
// full-precision values behind them and the colours of their cells, one grid that the windows
// and statrix-cli show alike.
#pragma once

#include "presentation/toolgrid.h"
#include "tools/boxcox.h"
#include "tools/chisquare.h"
#include "tools/multicolumn.h"
#include "tools/proportions.h"

#include <vector>

namespace statrix::tools {

// The grids of the multi-column tests. `decimals` is the main window's number of decimals.
void WriteAnovaGrid(ToolGrid& grid, const OneWayAnovaResult& anova, int decimals);
void WriteKruskalWallisGrid(ToolGrid& grid, const KruskalWallisResult& kw);
void WriteLeveneGrid(ToolGrid& grid, const MultiLeveneResult& levene);
void WriteCorrelationGrid(ToolGrid& grid, const std::vector<DataColumn>& columns,
                          const std::vector<std::vector<MatrixCorrelation>>& matrix);
void WriteRegressionGrid(ToolGrid& grid, const MultipleRegressionResult& regression,
                         int coefficientDecimals);

// Labels "Chi Square", "df", "p" in column 0, the values in column 1.
void WriteChiSquareGrid(ToolGrid& grid, const ChiSquareResult& result);

// The results as the window shows them: labels in column 0, values in column 1.
void WriteProportionsGrid(ToolGrid& grid, const ProportionsInput& input,
                          const ProportionsResult& result);

// "Optimum lambda" in column 1 of row 1, the 95 % limits of λ in rows 2 and 3 (an open bound as
// "below -10000" or "above 10000"), the suggested power in row 4 and, for an optimum at the edge
// of the search range, the note of BoxCoxEdgeNote in row 5.
void WriteBoxCoxGrid(ToolGrid& grid, const BoxCoxSearch& search);

// "The optimum lies at the edge of the search range ...", or empty when it does not.
std::string BoxCoxEdgeNote(const BoxCoxSearch& search);

// Runs `test` over the ticked columns (positions in `columns`) and writes its grid; `response`
// is the regression's response position (-1 none), fitted with a constant or through the origin.
// The regression's fit goes to `regression` when given (the graph window draws it).
ToolGrid RunMultiColumnTest(MultiColumnTest test, const std::vector<DataColumn>& columns,
                            const std::vector<int>& ticked, int response, int decimals,
                            MultipleRegressionResult* regression = nullptr,
                            bool withConstant = true);

} // namespace statrix::tools
