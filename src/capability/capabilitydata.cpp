// Reading a capability study's data (see capabilitydata.h).
#include "capability/capabilitydata.h"

#include "numeric/numbertext.h"
#include "spc/chartdata.h"

namespace statrix::capability {

namespace {} // namespace

// Turns one worksheet column into the input of a capability study. The values go through the
// control chart reader first, and its message ends the work early, leaving the input at its
// defaults. Otherwise the caller's options are copied and then overlaid with what was read and
// with the given limits. The result table is consulted only when both limits are missing.
CapabilityData ReadCapabilityData(const DataTable& data, const ShownTables& tables,
                                  const CapabilityLayout& layout, const CapabilityLimits& given,
                                  const CapabilityInput& options) {
    CapabilityData out;
    spc::ChartLayout chart;
    chart.column = layout.column;
    chart.subgroupSize = layout.subgroupSize;
    chart.subgroupColumn = layout.subgroupColumn;
    const bool grouped = layout.subgroupSize > 0 || layout.subgroupColumn > 0;
    spc::ChartData read =
        spc::ReadChartData(data, chart, grouped ? spc::ChartKind::XbarR : spc::ChartKind::IMR);
    if (!read.message.empty()) {
        out.message = read.message;
        return out;
    }
    // The whole-struct copy must come before the assignments below, which would otherwise be
    // overwritten. Sigma method, confidence and method survive from the options, while their notes
    // are replaced by the reader's.
    CapabilityInput& in = out.input;
    in = options;
    in.column = std::move(read.column);
    in.subgroups = std::move(read.subgroups);
    in.notes = std::move(read.notes);
    in.lsl = given.lsl;
    in.usl = given.usl;
    in.target = given.target;
    // One given limit is enough to keep the table out: with only a USL given, the study stays
    // one-sided and no nominal value is looked up.
    if (!given.lsl && !given.usl) {
        // Rows 3 "Min Tol.", 2 "Max Tol." and 1 "Nominal" of the result table.
        const int c = layout.column;
        in.lsl = ToleranceValue(data, tables, c, 3);
        in.usl = ToleranceValue(data, tables, c, 2);
        if (in.lsl || in.usl)
            in.notes.push_back(
                "the limits are the tolerances of the result table" +
                std::string(in.lsl ? ": LSL " + GeneralNumberText(*in.lsl) : ":") +
                (in.usl ? (in.lsl ? ", USL " : " USL ") + GeneralNumberText(*in.usl) : ""));
        if (!given.target) {
            const std::optional<double> nominal = ToleranceValue(data, tables, c, 1);
            // Both comparisons are strict: with a USL of 10 alone, a nominal of 10 is refused and
            // 9.9 becomes the target.
            const bool inside = nominal && (!in.lsl || *nominal > *in.lsl) &&
                                (!in.usl || *nominal < *in.usl) && (in.lsl || in.usl);
            if (inside)
                in.target = nominal;
            else if (nominal)
                in.notes.push_back("the nominal value " + GeneralNumberText(*nominal) +
                                   " does not lie inside the limits: it is not taken as the "
                                   "target");
        }
    }
    return out;
}

} // namespace statrix::capability
