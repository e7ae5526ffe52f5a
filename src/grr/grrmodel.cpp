// The gauge study model of the workspace and its analysis.
#include "grr/grrmodel.h"

namespace statrix {

GrrModel ReadGrrModel(const Workspace& ws, const FactorCoding& coding,
                      const InteractionList& list) {
    GrrModel model;
    model.settings = ReadGrrSettings(ws.tables.GrrTable);
    model.destructive = ws.settings.destructive;
    model.study = GrrStudyOf(ws, coding, list);
    return model;
}

GrrAnalysis AnalyseGrr(const GrrModel& model) {
    return model.destructive ? NestedGrrAnova(model.study, model.settings)
                             : CrossedGrrAnova(model.study, model.settings);
}

} // namespace statrix
