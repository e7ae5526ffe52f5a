/*
 * Builds one JSON object by hand as a growing string, taking the figures from the GrrAnalysis and
 * the closing table from the text cells of the workspace. GrrJson opens the outer brace, appends
 * the members in a fixed order, each bringing its own leading comma, and closes the brace in its
 * return. The helpers turn an absent optional into null, so a missing figure never looks like a
 * zero.
 */
#include "cli/grrjson.h"

#include "cli/json.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace statrix::cli {

namespace {

std::string JsonOptional(const std::optional<double>& x) {
    return x ? JsonNumber(*x) : "null";
}

std::string JsonInterval(const std::optional<VarianceInterval>& x) {
    return x ? "[" + JsonNumber(x->lower) + ", " + JsonNumber(x->upper) + "]" : "null";
}

// The separator goes in front of each row, so the first gets only a line break and no comma trails
// the last. An empty list gives "[]" on one line.
std::string JsonEffects(const std::vector<GrrEffect>& rows) {
    std::string out = "[";
    for (size_t i = 0; i < rows.size(); ++i) {
        const GrrEffect& e = rows[i];
        out += i ? ",\n    " : "\n    ";
        out += "{\"source\": " + JsonString(e.source) + ", \"df\": " + std::to_string(e.df) +
               ", \"ss\": " + JsonNumber(e.ss) + ", \"ms\": " + JsonOptional(e.ms) +
               ", \"f\": " + JsonOptional(e.f) + ", \"p\": " + JsonOptional(e.p) + "}";
    }
    return out + (rows.empty() ? "]" : "\n  ]");
}

} // namespace

std::string GrrJson(const Workspace& ws, const GrrAnalysis& a) {
    std::string out = "{\"nested\": ";
    out += a.nested ? "true" : "false";
    out += ", \"interactionRetained\": ";
    out += a.interactionRetained ? "true" : "false";
    out += ",\n  \"anova\": " + JsonEffects(a.anova);
    out += ",\n  \"anovaNoInteraction\": ";
    // An empty list becomes null here, while an empty "anova" above stays "[]".
    out += a.anovaNoInteraction.empty() ? "null" : JsonEffects(a.anovaNoInteraction);
    out += ",\n  \"variance\": ";
    if (a.variance.empty()) {
        out += "null";
    } else {
        out += "[";
        for (size_t i = 0; i < a.variance.size(); ++i) {
            const GrrVariance& v = a.variance[i];
            out += i ? ",\n    " : "\n    ";
            // stdev is a plain number, so the estimated flag decides whether it is written or
            // replaced by null.
            out += "{\"source\": " + JsonString(v.source) +
                   ", \"stdev\": " + (v.estimated ? JsonNumber(v.stdev) : "null") +
                   ", \"pctContribution\": " + JsonOptional(v.pctContribution) +
                   ", \"pctVar\": " + JsonOptional(v.pctVar) +
                   ", \"pctTol\": " + JsonOptional(v.pctTol) +
                   ", \"varianceInterval\": " + JsonInterval(v.interval) + "}";
        }
        out += "\n  ]";
    }
    out += ",\n  \"method\": ";
    out += a.method == GrrMethod::AverageRange ? "\"Average and Range\"" : "\"ANOVA\"";
    out += ", \"ndc\": " + (a.ndc ? std::to_string(*a.ndc) : std::string("null"));
    out += ",\n  \"confidence\": " + JsonNumber(a.confidence) +
           ", \"intervalMethod\": " + (a.variance.empty() ? "null" : JsonString(a.intervalMethod)) +
           ", \"pctGrrInterval\": " + JsonInterval(a.pctGrrInterval);
    // Without a result the member is left out altogether instead of being null, so a reader has to
    // test for its presence.
    if (a.averageRange) {
        const AverageRangeResult& r = *a.averageRange;
        out += ",\n  \"averageRange\": {\"k1\": " + JsonNumber(r.k.k1) +
               ", \"k2\": " + JsonNumber(r.k.k2) + ", \"k3\": " + JsonNumber(r.k.k3) +
               ", \"averageRange\": " + JsonNumber(r.averageRange) +
               ", \"operatorDifference\": " + JsonNumber(r.operatorDifference) +
               ", \"partRange\": " + JsonNumber(r.partRange) + ", \"ev\": " + JsonNumber(r.ev) +
               ", \"av\": " + JsonNumber(r.av) + ", \"pv\": " + JsonNumber(r.pv) + "}";
    }
    const TextGrid& grr = ws.tables.GrrTable;
    int lastRow = 0;
    // Finds the last used row over the columns, capped at the grid's size: used rows of 3, 7 and 5
    // give lastRow 6. Starting from 0 means row 0 is written even when no column holds a text.
    for (int c = 0; c < grr.ColCount(); ++c)
        lastRow = std::max(lastRow, std::min(grr.UsedRows(c), grr.RowCount()) - 1);
    out += ",\n  \"table\": [";
    for (int r = 0; r <= lastRow; ++r) {
        out += r ? ",\n    [" : "\n    [";
        for (int c = 0; c < grr.ColCount(); ++c)
            out += (c ? ", " : "") + JsonString(grr.Cell(c, r));
        out += "]";
    }
    return out + "\n  ]}";
}

} // namespace statrix::cli
