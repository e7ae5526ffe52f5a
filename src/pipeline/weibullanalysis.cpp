// The Weibull analysis of the recalculation: the life data read once, its analysis and the
// tables written from them.
#include "pipeline/recalculate.h"

#include "presentation/weibulltable.h"
#include "reliability/lifedata.h"
#include "reliability/weibull.h"

namespace statrix {

void RunWeibullAnalysis(Workspace& ws, const TextMeasure& resultFont) {
    const LifeData data = ReadLifeData(ws.data, ws.analysis, ws.life, ws.tables);
    const WeibullResults results = WeibullAnalysis(ws, data);
    WriteWeibullResults(ws.tables.ResultTable, results, ws.settings.decimals, resultFont);
    WriteWeibullTable(ws.tables.WeibullTable, data, results, ws.settings.weibullMethod,
                      ws.settings.decimals, resultFont);
}

} // namespace statrix
