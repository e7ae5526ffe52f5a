// The GRR analysis of the recalculation: the study model read once, its analysis and the
// GrrTable written from them.
#include "pipeline/recalculate.h"

#include "pipeline/subsystemmodels.h"
#include "presentation/grrtable.h"

namespace statrix {

void RunGrrAnalysis(Workspace& ws, SubsystemModels& models, const TextMeasure& font) {
    const DoeState& doe = models.doe;
    GrrResults& results = models.grr;
    const GrrModel model = ReadGrrModel(ws, doe.coding, doe.interactions);
    WriteGrrSettings(ws.tables.GrrTable, model.settings);
    results.analysis = AnalyseGrr(model);
    WriteGrrTable(ws.tables.GrrTable, results.analysis, ws.settings.decimals, &results.cellValues);
    FitGrrColumnWidths(ws.tables.GrrTable,
                       GrrLayoutOf(model.destructive, results.analysis.interactionRetained), font);
}

} // namespace statrix
