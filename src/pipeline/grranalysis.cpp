// The GRR analysis of the recalculation: the study model read once, its analysis and the
// GrrTable written from them.
#include "pipeline/recalculate.h"

#include "factorial/doestate.h"
#include "grr/grrmodel.h"
#include "presentation/grrtable.h"

namespace statrix {

void RunGrrAnalysis(Workspace& ws, const DoeState& doe, GrrResults& results,
                    const TextMeasure& font) {
    const GrrModel model = ReadGrrModel(ws, doe.coding, doe.interactions);
    WriteGrrSettings(ws.tables.GrrTable, model.settings);
    results.analysis = AnalyseGrr(model);
    WriteGrrTable(ws.tables.GrrTable, results.analysis, ws.settings.decimals, &results.cellValues);
    FitGrrColumnWidths(ws.tables.GrrTable,
                       GrrLayoutOf(model.destructive, results.analysis.interactionRetained), font);
}

} // namespace statrix
