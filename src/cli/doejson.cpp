// The DOE ANOVA of a document as JSON.
#include "cli/doejson.h"

#include "cli/json.h"
#include "presentation/doeanovagrid.h"

namespace statrix::cli {

// Calculates the ANOVA anew from the workspace's level groups, the model read from `doe` and the
// stored table, then builds the JSON text piece by piece. Flags for the whole analysis and the
// runs left out come first, followed by the rows in the order of anova.rows. Each row starts with
// source, df and ss; its kind then decides which further keys it gets, so a consumer cannot expect
// the same keys in every row.
std::string DoeAnovaJson(const Workspace& ws, const DoeState& doe, const TextGrid& anovaTable) {
    const DoeAnova anova = CalculateDoeAnovaOfTable(ReadDoeModel(ws, doe), ReadLevelGroups(ws),
                                                    anovaTable, ws.settings.decimals);
    std::string out = std::string("{\"sequentialSs\": ") + (anova.sequentialSs ? "true" : "false");
    out += std::string(", \"outOfRange\": ") + (anova.outOfRange ? "true" : "false");
    out += ", \"runsLeftOut\": [";
    for (std::size_t i = 0; i < anova.runsLeftOut.size(); ++i)
        out += (i > 0 ? ", " : "") + std::to_string(anova.runsLeftOut[i]);
    out += "], \"rows\": [";
    bool first = true;
    for (const DoeAnovaRow& row : anova.rows) {
        // The comma goes in front of each row but the first, so none trails after the last one and
        // an empty table still gives a valid empty array.
        out += first ? "\n  {" : ",\n  {";
        first = false;
        out += "\"source\": " + JsonString(row.name);
        out += ", \"df\": " + JsonNumberOrNull(row.hasSs, row.df);
        out += ", \"ss\": " + JsonNumberOrNull(row.hasSs, row.ss);
        switch (row.kind) {
        case DoeAnovaRow::Factor:
        case DoeAnovaRow::Interaction:
            out += ", \"ms\": " + JsonNumberOrNull(row.hasMs, row.ms);
            out += std::string(", \"aliased\": ") + (row.aliased ? "true" : "false");
            // Being aliased is not enough: an aliased row without empty cells gives "aliased":
            // true but "notEstimable": false.
            out += std::string(", \"notEstimable\": ") +
                   (row.aliased && row.emptyCells ? "true" : "false");
            out += ", \"f\": " + JsonNumberOrNull(row.hasF, row.f);
            // p shares the hasF flag with f, so the two are null together.
            out += ", \"p\": " + JsonNumberOrNull(row.hasF, row.p);
            out += std::string(", \"pooled\": ") + (row.pooled ? "true" : "false");
            out +=
                ", \"level\": " + (row.level.empty() ? std::string("null") : JsonString(row.level));
            out += ", \"effect\": " +
                   JsonNumberOrNull(row.hasEffect && row.effectEstimable, row.effect);
            break;
        case DoeAnovaRow::Error:
            out += ", \"ms\": " + JsonNumberOrNull(row.hasMs, row.ms);
            break;
        case DoeAnovaRow::Total:
            // The prediction belongs to the analysis as a whole, and the Total row carries it.
            out += ", \"prediction\": " + JsonNumberOrNull(anova.hasPrediction, anova.prediction);
            out += std::string(", \"notEstimable\": ") +
                   (anova.predictionNotEstimable ? "true" : "false");
            break;
        }
        out += "}";
    }
    return out + "\n]}";
}

} // namespace statrix::cli
