// Levene's test for the equality of two variances, centred on the medians (the Brown-Forsythe
// variant: Brown and Forsythe 1974, JASA 69, 364-367).
//
// d = |x − median| for every value of each sample; the one-way ANOVA F of the d between the
// two samples: F = between / (within / (Na + Nb − 2)) with
//   between = Na·Nb/(Na + Nb) · (m_a − m_b)²   (the same as Σ n_i (g − m_i)², g the grand mean,
//                                               written without the cancelling subtraction)
//   within  = Σ (d − m_a)² + Σ (d − m_b)²      (two passes, compensated sums).
// The p is P(F(1, df2) > F) with df2 = Na + Nb − 2.
// When the d are constant within both samples (within = 0) the ratio has no finite value
// (between/0, or 0/0 when the two centres agree too): the test gives no result rather than an
// F of 0 whose p would read as significant.
#include "analysis/twosample.h"
#include "numeric/compensatedsum.h"

#include "numeric/distributions.h"

#include <algorithm>
#include <cmath>

namespace statrix {

namespace {
struct Dispersion {
    double mean = 0;       // mean of |x − median|
    double sumSquares = 0; // Σ (|x − median| − mean)²
};

Dispersion AbsoluteDeviations(const double* x, std::size_t n, double median) {
    Dispersion d;
    CompensatedSum sum;
    for (std::size_t i = 0; i < n; ++i) sum.Add(std::fabs(x[i] - median));
    d.mean = sum.Value() / static_cast<double>(n);
    CompensatedSum ss, residual;
    for (std::size_t i = 0; i < n; ++i) {
        const double e = std::fabs(x[i] - median) - d.mean;
        ss.Add(e * e);
        residual.Add(e);
    }
    const double r = residual.Value();
    d.sumSquares = std::max(0.0, ss.Value() - r * r / static_cast<double>(n));
    return d;
}
} // namespace

LeveneResult LeveneMedianTest(const double* a, std::size_t na, double medianA, const double* b,
                              std::size_t nb, double medianB) {
    LeveneResult r;
    if (na < 2 || nb < 2 || na + nb < 3) return r;
    const Dispersion da = AbsoluteDeviations(a, na, medianA);
    const Dispersion db = AbsoluteDeviations(b, nb, medianB);
    const double n1 = static_cast<double>(na), n2 = static_cast<double>(nb);
    const double gap = da.mean - db.mean;
    const double between = n1 * n2 / (n1 + n2) * gap * gap;
    const double within = da.sumSquares + db.sumSquares;
    const double df2 = n1 + n2 - 2;
    r.df2 = static_cast<int>(df2);
    if (!(within > 0)) return r;
    r.defined = true;
    r.f = between / (within / df2);
    // A NaN F has no p; the result shows 0.
    r.p = ResultOr(FTestP(1, r.df2, r.f), 0);
    return r;
}

} // namespace statrix
