// Distribution identification (see identify.h). The transformations are judged as Chou et
// al. and Box and Cox intend: the normality of the transformed values, by the Anderson-Darling
// test with estimated mean and variance (D'Agostino and Stephens 1986, table 4.9).
#include "distributions/identify.h"

#include "numeric/andersondarling.h"

#include <algorithm>
#include <cmath>

namespace statrix::distributions {

namespace {

// A² and p of values against the normal with their mean and standard deviation.
void NormalityOf(std::vector<double> t, IdentificationRow& row) {
    // The Anderson-Darling sum runs over order statistics, so this by-value copy is sorted and the
    // caller's order is left alone.
    std::sort(t.begin(), t.end());
    const double n = static_cast<double>(t.size());
    double mean = 0, ss = 0;
    for (double v : t) mean += v;
    mean /= n;
    for (double v : t) ss += (v - mean) * (v - mean);
    // The divisor n − 1 turns a single value into 0/0, a NaN. The negated test below is true for
    // NaN as well as for 0, so a lone or constant sample leaves a2 and p empty.
    const double sd = std::sqrt(ss / (n - 1));
    if (!(sd > 0) || !std::isfinite(sd)) {
        row.message = "The transformed values have no spread.";
        return;
    }
    row.a2 = AndersonDarlingStatistic(t.data(), t.size(), mean, sd);
    row.p = PValue{AndersonDarlingP(AndersonDarlingModified(*row.a2, n)), PValueKind::Formula, 0};
}

} // namespace

std::vector<IdentificationRow> IdentifyDistribution(const std::vector<double>& values,
                                                    const IdentificationOptions& options) {
    std::vector<IdentificationRow> rows;
    for (Family f : kAllFamilies) {
        IdentificationRow row;
        row.name = FamilyName(f);
        row.family = f;
        row.fit = Fit(f, values);
        // Copied even when the fit is ok, because a threshold fit can succeed with a note about
        // its fallback; a goodness message, when there is one, replaces it.
        row.message = row.fit.message;
        if (row.fit.ok) {
            const GoodnessOfFit g =
                TestGoodnessOfFit(row.fit, values, options.bootstrapSamples, options.seed);
            row.a2 = g.a2;
            row.p = g.p;
            if (!g.message.empty()) row.message = g.message;
        }
        rows.push_back(std::move(row));
    }
    {
        IdentificationRow row;
        row.name = "Box-Cox transformation";
        row.boxCox = FitBoxCox(values);
        row.message = row.boxCox->message;
        if (row.boxCox->ok) {
            std::vector<double> t;
            for (double v : values) t.push_back(BoxCoxTransform(v, row.boxCox->lambda));
            NormalityOf(std::move(t), row);
        }
        rows.push_back(std::move(row));
    }
    {
        IdentificationRow row;
        row.name = "Johnson transformation";
        row.johnson = FitJohnson(values);
        row.message = row.johnson->message;
        if (row.johnson->ok) {
            // The Johnson fit brings its own A² and p, so NormalityOf is not called here.
            row.a2 = row.johnson->a2;
            row.p = PValue{row.johnson->p, PValueKind::Formula, 0};
        }
        rows.push_back(std::move(row));
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const IdentificationRow& a, const IdentificationRow& b) {
                         // A row needs both A² and p to be ranked: with bootstrapSamples 0 the
                         // gamma has A² but no p and joins the rows at the end.
                         const bool sa = a.a2 && a.p, sb = b.a2 && b.p;
                         if (sa != sb) return sa;
                         // Two unranked rows compare equal, so the stable sort leaves them in the
                         // order they were appended.
                         if (!sa) return false;
                         // A Weibull with p at least 0.25 counts as 0.25 and falls below a normal
                         // with 0.31; extreme-value families tied at 0.25 are separated by A².
                         if (a.p->value != b.p->value) return a.p->value > b.p->value;
                         if (*a.a2 != *b.a2) return *a.a2 < *b.a2;
                         return a.fit.logLikelihood > b.fit.logLikelihood;
                     });
    return rows;
}

} // namespace statrix::distributions
