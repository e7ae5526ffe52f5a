// The clipboard table of a capability study (see indextext.h).
#include "capability/indextext.h"

#include "numeric/numbertext.h"
#include "workspace/clipboardtext.h"

#include <cmath>
#include <initializer_list>

namespace statrix::capability {

namespace {

// Writes a finished capability result as rows of text cells, computing no statistics of its own.
// Every figure passes through one formatter that turns an absent or non-finite number into an
// empty cell, so the columns stay aligned. A small table class wraps the clipboard writer, and the
// exported function fills it from top to bottom, so the order of its calls is the order of the
// rows. Sections that depend on the method, on subgroups or on optional results are left out
// whole.
std::string Number(const std::optional<double>& x) {
    return x && std::isfinite(*x) ? GeneralNumberText(*x) : std::string();
}

class Table {
public:
    void Line(std::initializer_list<std::string> cells) {
        for (const std::string& cell : cells) out_.Cell(cell);
        out_.EndLine();
    }
    // An index: estimate, interval ends, lower bound.
    void Index(const char* name, const std::optional<double>& value,
               const std::optional<Interval>& interval = {},
               const std::optional<double>& bound = {}) {
        // Five cells are written whatever is missing, matching the five headings of the index
        // table. CPL, for instance, passes only an estimate and gets three empty cells after it.
        Line({name, Number(value), interval ? Number(interval->lower) : std::string(),
              interval ? Number(interval->upper) : std::string(), Number(bound)});
    }
    std::string Take() { return out_.Take(); }

private:
    ClipboardTextWriter out_;
};

} // namespace

std::string CapabilityIndexText(const CapabilityResult& r) {
    Table t;
    // A failed study yields this single row with the reason, so the default zeros in the result
    // never appear as figures.
    if (!r.Ok()) {
        t.Line({"No capability study", r.message});
        return t.Take();
    }
    t.Line({"Process capability of", r.column, MethodName(r.method)});
    t.Line({"LSL", Number(r.lsl)});
    t.Line({"Target", Number(r.target)});
    t.Line({"USL", Number(r.usl)});
    t.Line({"n", std::to_string(r.n)});
    if (!r.individuals) t.Line({"Subgroups", std::to_string(r.subgroups)});
    t.Line({"Mean", Number(r.mean)});
    t.Line({"StDev within", Number(r.within.sigma), spc::SigmaMethodName(r.sigmaMethod)});
    t.Line({"StDev overall", Number(r.overall.sigma)});
    // The confidence level is stored as a fraction, so 0.95 has to be scaled to 95 for the column
    // headings.
    const std::string level = GeneralNumberText(100 * r.confidence) + " %";
    t.Line({"Index", "Estimate", level + " lower", level + " upper", level + " lower bound"});
    if (r.method == Method::Normal) {
        const IndexSet& w = r.within;
        const IndexSet& o = r.overall;
        t.Index("Cp", w.potential, w.potentialInterval, w.potentialLowerBound);
        t.Index("CPL", w.lower);
        t.Index("CPU", w.upper);
        t.Index("Cpk", w.k, w.kInterval, w.kLowerBound);
        t.Index("Pp", o.potential, o.potentialInterval, o.potentialLowerBound);
        t.Index("PPL", o.lower);
        t.Index("PPU", o.upper);
        t.Index("Ppk", o.k, o.kInterval, o.kLowerBound);
        t.Index("Cpm", r.cpm, r.cpmInterval, r.cpmLowerBound);
        t.Index("Z.bench within", w.zBench);
        t.Index("Z.bench overall", o.zBench);
    }
    // This depends on the percentile result being present and not on the method, so a normal study
    // can show these rows below its indices.
    if (const auto& p = r.percentile) {
        t.Line({"Percentile method", p->distribution});
        t.Line({"X 0.135 %", Number(p->low)});
        t.Line({"Median", Number(p->median)});
        t.Line({"X 99.865 %", Number(p->high)});
        t.Index("Pp (percentile)", p->pp);
        t.Index("PPL (percentile)", p->ppl);
        t.Index("PPU (percentile)", p->ppu);
        t.Index("Ppk (percentile)", p->ppk);
    }
    t.Line({"PPM", "Observed", "Expected within", "Expected overall"});
    // The member pointer picks below, above or total, so one loop serves all three rows. A sigma
    // without expected figures gives an empty cell, whereas the observed share is always a number.
    const auto expected = [](const IndexSet& s, double Ppm::*side) {
        return s.expected ? Number((*s.expected).*side) : std::string();
    };
    for (const auto& [name, side] :
         {std::pair{"Below LSL", &Ppm::below}, std::pair{"Above USL", &Ppm::above},
          std::pair{"Total", &Ppm::total}})
        t.Line(
            {name, Number(r.observed.*side), expected(r.within, side), expected(r.overall, side)});
    if (r.normality)
        t.Line({"Anderson-Darling A2", Number(r.normality->a2), "p", Number(r.normality->p)});
    for (const std::string& note : r.notes) t.Line({"Note", note});
    return t.Take();
}

} // namespace statrix::capability
