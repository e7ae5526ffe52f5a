// Response surface regression: candidate terms with the aliasing rule, the design matrix of the
// ticked terms in coded levels and its least-squares fit by QR with column pivoting, the
// lack-of-fit test and the change of variables back to the units as typed.
#include "doe/responsesurface.h"

#include "factorial/doelimits.h"
#include "factorial/factorcoding.h"
#include "numeric/distributions.h"
#include "workspace/workspace.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <map>

namespace statrix {

const char* const kSurfaceBlockedMessage =
    "Blocked levels are not working with Response surface methodology calculation!";
// The number in this text is MaxSurfaceTerms written out; both have to change together.
const char* const kTooManySurfaceTermsMessage = "At most 99 terms can be fitted at once.";
const char* const kSingularSurfaceMessage =
    "The fit is singular (X'X cannot be inverted): the ticked terms cannot be told apart, so "
    "there is no response surface to draw. Untick a term and calculate again.";

namespace {

// The factor value of column `column` in `run`; a column beyond the design's is an empty cell.
const FactorValue& FactorValueOf(const DoeRun& run, int column) {
    static const FactorValue kEmptyCell;
    return column >= 1 && column < static_cast<int>(run.factors.size())
               ? run.factors[static_cast<std::size_t>(column)]
               : kEmptyCell;
}

// Compares exactly, run by run and without a tolerance.
bool SameValues(const std::vector<double>& a, const std::vector<double>& b) {
    return a == b;
}

} // namespace

std::vector<SurfaceTerm> BuildSurfaceTerms(const DoeModel& model) {
    const FactorCoding& coding = model.coding;
    const int factors = model.FactorColumns();
    const int last = model.LastDesignRow();
    const std::size_t runs = static_cast<std::size_t>(std::max(last - FirstRunRow + 1, 0));
    std::vector<std::vector<double>> levels(static_cast<std::size_t>(factors) + 1);
    for (int c = 1; c <= factors; ++c) {
        auto& x = levels[static_cast<std::size_t>(c)];
        x.reserve(runs);
        for (int k = FirstRunRow; k <= last; ++k) {
            const DoeRun* run = model.RunInRow(k);
            const ParsedNumber v = run ? FactorValueOf(*run, c).number : ParsedNumber{};
            x.push_back(v.valid ? v.value : 0.0);
        }
    }

    // A column without levels (an empty column of a table wider than its design) is no factor:
    // it offers no term, alone or in a product.
    auto isFactor = [&coding](int c) { return coding.Count(c) > 0; };
    std::vector<SurfaceTerm> terms;
    for (int c = 1; c <= factors; ++c)
        if (isFactor(c))
            terms.push_back({coding.Name(c), c, 0, levels[static_cast<std::size_t>(c)]});
    // A product or square whose run values equal those of a listed term is aliased with it, and
    // one that is 0 in every run explains nothing: either would make X'X singular.
    auto addUnlessAliased = [&terms](SurfaceTerm term) {
        if (std::all_of(term.values.begin(), term.values.end(), [](double v) { return v == 0; }))
            return;
        for (const SurfaceTerm& t : terms)
            if (SameValues(t.values, term.values)) return;
        terms.push_back(std::move(term));
    };
    for (int p = 1; p < factors; ++p)
        for (int q = p + 1; q <= factors; ++q) {
            if (!isFactor(p) || !isFactor(q)) continue;
            SurfaceTerm product{coding.Name(p) + " x " + coding.Name(q), p, q, {}};
            product.values.reserve(runs);
            for (std::size_t i = 0; i < runs; ++i)
                product.values.push_back(levels[static_cast<std::size_t>(p)][i] *
                                         levels[static_cast<std::size_t>(q)][i]);
            addUnlessAliased(std::move(product));
        }
    for (int c = 1; c <= factors; ++c) {
        if (coding.Count(c) <= 2) continue;
        SurfaceTerm square{coding.Name(c) + "²", c, c, {}};
        square.values.reserve(runs);
        for (double x : levels[static_cast<std::size_t>(c)]) square.values.push_back(x * x);
        addUnlessAliased(std::move(square));
    }
    return terms;
}

double Quadratic::Monomial(int f1, int f2) const {
    if (f1 <= 0) return constant;
    if (f2 == 0) return linear[static_cast<std::size_t>(f1)];
    return quadratic[static_cast<std::size_t>(std::min(f1, f2))]
                    [static_cast<std::size_t>(std::max(f1, f2))];
}

namespace {

// The relative residual below which a column counts as a combination of the columns before it
// (the tolerance of R's lm).
constexpr double kAliasTolerance = 1e-7;

// A column of the coded design matrix: w0 z_f1 z_f2 (a product or square; f2 0 for z_f1 alone)
// plus the lower parts w1 z_f1 and w2 z_f2 (0 when not part of the column).
struct CodedColumn {
    int f1 = 0, f2 = 0;
    double w0 = 1, w1 = 0, w2 = 0;
    double At(const std::vector<double>& z) const {
        const double a = z[static_cast<std::size_t>(f1)];
        if (f2 == 0) return w0 * a;
        const double b = z[static_cast<std::size_t>(f2)];
        return w0 * a * b + w1 * a + w2 * b;
    }
    // The column as a quadratic in coded levels.
    void AddCoded(Quadratic& q, double g) const {
        if (f2 == 0) {
            q.linear[static_cast<std::size_t>(f1)] += g * w0;
            return;
        }
        q.quadratic[static_cast<std::size_t>(std::min(f1, f2))]
                   [static_cast<std::size_t>(std::max(f1, f2))] += g * w0;
        q.linear[static_cast<std::size_t>(f1)] += g * w1;
        q.linear[static_cast<std::size_t>(f2)] += g * w2;
    }
};

// Adds g z_f (f2 0) or g z_f z_g to q, a quadratic in typed levels: z = (x - centre) / halfRange.
void AddTyped(Quadratic& q, const std::vector<FactorScale>& s, int f, int f2, double g) {
    const FactorScale& a = s[static_cast<std::size_t>(f)];
    if (f2 == 0) {
        q.linear[static_cast<std::size_t>(f)] += g / a.halfRange;
        q.constant -= g * a.centre / a.halfRange;
        return;
    }
    const FactorScale& b = s[static_cast<std::size_t>(f2)];
    const double w = g / (a.halfRange * b.halfRange);
    q.quadratic[static_cast<std::size_t>(std::min(f, f2))]
               [static_cast<std::size_t>(std::max(f, f2))] += w;
    q.linear[static_cast<std::size_t>(f)] -= w * b.centre;
    q.linear[static_cast<std::size_t>(f2)] -= w * a.centre;
    q.constant += w * a.centre * b.centre;
}

// The typed quadratic of a coded column times g.
void AddColumnTyped(Quadratic& q, const std::vector<FactorScale>& s, const CodedColumn& c,
                    double g) {
    if (c.f2 == 0) return AddTyped(q, s, c.f1, 0, g * c.w0);
    AddTyped(q, s, c.f1, c.f2, g * c.w0);
    if (c.w1 != 0) AddTyped(q, s, c.f1, 0, g * c.w1);
    if (c.w2 != 0) AddTyped(q, s, c.f2, 0, g * c.w2);
}

// Which columns of x (in order) are kept: a column is aliased when its residual after the kept
// columns before it is below kAliasTolerance of its norm. The QR with column pivoting of the
// normalised matrix gives R with X P = Q R; as Q is orthogonal, the residuals of the columns of X
// are those of the columns of R P^T, a square matrix of at most k + 1 rows, on which the columns
// are then taken in order.
std::vector<bool> KeptColumns(const Eigen::MatrixXd& x) {
    const Eigen::Index n = x.cols();
    std::vector<bool> kept(static_cast<std::size_t>(n), false);
    Eigen::MatrixXd normalised = x;
    for (Eigen::Index j = 0; j < n; ++j) {
        const double norm = x.col(j).norm();
        if (norm > 0) normalised.col(j) /= norm;
    }
    const Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(normalised);
    const Eigen::Index m = std::min(x.rows(), n);
    const Eigen::MatrixXd r = qr.matrixQR().topRows(m).triangularView<Eigen::Upper>();
    const Eigen::MatrixXd columns = r * qr.colsPermutation().transpose();
    std::vector<Eigen::Index> basis;
    for (Eigen::Index j = 0; j < n; ++j) {
        if (!(x.col(j).norm() > 0)) continue;
        Eigen::VectorXd residual = columns.col(j);
        if (!basis.empty()) {
            Eigen::MatrixXd b(m, static_cast<Eigen::Index>(basis.size()));
            for (std::size_t i = 0; i < basis.size(); ++i)
                b.col(static_cast<Eigen::Index>(i)) = columns.col(basis[i]);
            const Eigen::HouseholderQR<Eigen::MatrixXd> h(b);
            const Eigen::MatrixXd q = h.householderQ() * Eigen::MatrixXd::Identity(m, b.cols());
            residual -= q * (q.transpose() * residual);
        }
        if (residual.norm() > kAliasTolerance) {
            kept[static_cast<std::size_t>(j)] = true;
            basis.push_back(j);
        }
    }
    return kept;
}

std::string AliasMessage(const std::vector<std::string>& names) {
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) list += (i ? ", " : "") + names[i];
    return "Left out as aliased, each a linear combination of the terms listed before it: " + list +
           ".";
}

} // namespace

SurfaceFit FitSurface(const DoeModel& model, const std::vector<SurfaceTerm>& terms,
                      const std::vector<bool>& ticked) {
    SurfaceFit result;
    const int last = model.LastDesignRow();
    for (int k = FirstRunRow; k <= last; ++k)
        if (model.HoldsBlockedLevel(k)) result.blockedLevels = true;

    std::vector<const SurfaceTerm*> chosen;
    for (std::size_t i = 0; i < terms.size() && i < ticked.size(); ++i)
        if (ticked[i]) chosen.push_back(&terms[i]);
    const int k = static_cast<int>(chosen.size());
    // Fewer than three runs give no surface: at most a line through two points, without error.
    if (k == 0 || last - FirstRunRow + 1 < 3) return result;
    if (k > MaxSurfaceTerms) {
        result.status = SurfaceFit::TooManyTerms;
        result.message = kTooManySurfaceTermsMessage;
        return result;
    }
    int factors = 0;
    for (const SurfaceTerm* t : chosen) {
        result.termNames.push_back(t->name);
        result.termFactor1.push_back(t->factor1);
        result.termFactor2.push_back(t->factor2);
        factors = std::max({factors, t->factor1, t->factor2});
    }

    // The coding of every factor column from the numbers of the design's run rows.
    factors = std::max(factors, model.FactorColumns());
    std::vector<FactorScale>& scales = result.scales;
    scales.assign(static_cast<std::size_t>(factors) + 1, FactorScale{});
    std::vector<std::vector<double>> points;
    for (int row = FirstRunRow; row <= last; ++row) {
        const DoeRun* run = model.RunInRow(row);
        if (run == nullptr) continue;
        std::vector<double> levels(static_cast<std::size_t>(factors) + 1, 0.0);
        bool all = true;
        for (int f = 1; f <= factors; ++f) {
            const ParsedNumber& v = FactorValueOf(*run, f).number;
            if (!v.valid || !std::isfinite(v.value)) {
                all = false;
                continue;
            }
            levels[static_cast<std::size_t>(f)] = v.value;
            FactorScale& s = scales[static_cast<std::size_t>(f)];
            s.low = s.levels ? std::min(s.low, v.value) : v.value;
            s.high = s.levels ? std::max(s.high, v.value) : v.value;
            s.levels = true;
        }
        if (all) points.push_back(std::move(levels));
    }
    for (FactorScale& s : scales) {
        s.centre = s.low + (s.high - s.low) / 2;
        const double half = (s.high - s.low) / 2;
        s.halfRange = half > 0 && std::isfinite(half) ? half : 1.0;
    }

    // The coded column of every ticked term. The typed product x_p x_q is, in coded levels,
    // h_p h_q (z_p z_q + (c_q / h_q) z_p + (c_p / h_p) z_q) plus a constant, and the square x^2 is
    // h^2 (z^2 + 2 (c / h) z) plus a constant; a lower part z_p lies in the span of the model when
    // the main effect of p is ticked, and is dropped then.
    std::vector<bool> mainTicked(static_cast<std::size_t>(factors) + 1, false);
    for (const SurfaceTerm* t : chosen)
        if (t->factor2 == 0) mainTicked[static_cast<std::size_t>(t->factor1)] = true;
    std::vector<CodedColumn> columns;
    for (const SurfaceTerm* t : chosen) {
        CodedColumn c{t->factor1, t->factor2};
        if (c.f2 != 0) {
            const FactorScale& a = scales[static_cast<std::size_t>(c.f1)];
            const FactorScale& b = scales[static_cast<std::size_t>(c.f2)];
            const double weight = c.f1 == c.f2 ? 2.0 : 1.0;
            if (!mainTicked[static_cast<std::size_t>(c.f1)])
                c.w1 = c.f1 == c.f2 ? weight * a.centre / a.halfRange : b.centre / b.halfRange;
            if (c.f1 != c.f2 && !mainTicked[static_cast<std::size_t>(c.f2)])
                c.w2 = a.centre / a.halfRange;
        }
        columns.push_back(c);
    }

    // The factor level of a run as a number; false (with the message) when the cell holds none.
    auto level = [&](const DoeRun& run, int column, double& value) {
        const FactorValue& cell = FactorValueOf(run, column);
        if (cell.number.valid) {
            value = cell.number.value;
            return true;
        }
        result.status = SurfaceFit::BadFactor;
        result.message = "'" + cell.text + "' is not a valid number (factor " +
                         ColumnLetters(column) + ", run row " + std::to_string(run.row - 1) + ").";
        return false;
    };

    // The observations: coded rows of the design matrix, and the typed levels of the model's
    // factors that group the replicates for the pure error.
    std::vector<std::vector<double>> rows;
    std::vector<std::vector<double>> replicateKeys;
    bool finite = true;
    const int chosenColumn = model.useResultColumn;
    for (int j = 1; j <= ResponseColumns; ++j) {
        if (chosenColumn != 0 && chosenColumn != j) continue;
        for (int row = FirstRunRow; row <= last; ++row) {
            const DoeRun* run = model.RunInRow(row);
            if (run == nullptr) continue;
            const ParsedNumber& response = run->responses[static_cast<std::size_t>(j - 1)];
            if (!response.valid) continue;
            std::vector<double> z(static_cast<std::size_t>(factors) + 1, 0.0);
            std::vector<double> key;
            for (int f = 1; f <= factors; ++f) {
                const bool used = std::any_of(chosen.begin(), chosen.end(), [f](auto* t) {
                    return t->factor1 == f || t->factor2 == f;
                });
                if (!used) continue;
                double x = 0;
                if (!level(*run, f, x)) return result;
                const FactorScale& s = scales[static_cast<std::size_t>(f)];
                z[static_cast<std::size_t>(f)] = (x - s.centre) / s.halfRange;
                key.push_back(x);
            }
            std::vector<double> r{1.0};
            for (const CodedColumn& c : columns) r.push_back(c.At(z));
            for (double v : r) finite = finite && std::isfinite(v);
            finite = finite && std::isfinite(response.value);
            rows.push_back(std::move(r));
            replicateKeys.push_back(std::move(key));
            result.y.push_back(response.value);
        }
    }
    result.status = SurfaceFit::Fitted;
    LeastSquaresFit& fit = result.fit;
    const int n = static_cast<int>(result.y.size());
    fit.terms = k;
    fit.observations = n;
    result.aliased.assign(static_cast<std::size_t>(k), false);
    if (n == 0 || !finite) {
        fit.singular = true;
        return result;
    }

    Eigen::MatrixXd x(n, k + 1);
    for (int i = 0; i < n; ++i)
        for (int c = 0; c <= k; ++c)
            x(i, c) = rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(c)];
    const Eigen::Map<const Eigen::VectorXd> y(result.y.data(), n);
    const std::vector<bool> keptColumn = KeptColumns(x);
    std::vector<Eigen::Index> kept;
    std::vector<std::string> aliasedNames;
    for (int c = 0; c <= k; ++c)
        if (keptColumn[static_cast<std::size_t>(c)])
            kept.push_back(c);
        else if (c > 0) {
            result.aliased[static_cast<std::size_t>(c - 1)] = true;
            aliasedNames.push_back(result.termNames[static_cast<std::size_t>(c - 1)]);
        }
    if (!aliasedNames.empty()) result.aliasMessage = AliasMessage(aliasedNames);
    const int p = static_cast<int>(kept.size());
    if (p < 2 || kept.front() != 0) {
        fit.singular = true;
        return result;
    }

    // The least-squares solution on the kept columns.
    Eigen::MatrixXd xk(n, p);
    for (int c = 0; c < p; ++c) xk.col(c) = x.col(kept[static_cast<std::size_t>(c)]);
    const Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(xk);
    const Eigen::VectorXd gamma = qr.solve(y);
    const Eigen::VectorXd fitted = xk * gamma;
    const double mean = y.mean();
    fit.fitted.assign(fitted.data(), fitted.data() + n);
    fit.dfRegression = p - 1;
    fit.dfError = n - p;
    fit.dfTotal = n - 1;
    fit.ssTotal = (y.array() - mean).square().sum();
    fit.ssRegression = (fitted.array() - mean).square().sum();
    const Eigen::VectorXd residuals = y - fitted;
    // Residuals all within rounding of the responses: a perfect fit.
    const double largest = y.cwiseAbs().maxCoeff();
    fit.ssError = residuals.cwiseAbs().maxCoeff() < 1e-10 * largest ? 0.0 : residuals.squaredNorm();
    fit.hasMeanSquares = fit.dfError > 0 && fit.dfTotal > 0 && fit.ssTotal > 0;
    if (fit.hasMeanSquares) {
        fit.msRegression = fit.ssRegression / fit.dfRegression;
        fit.msError = fit.ssError / fit.dfError;
        fit.s = std::sqrt(fit.msError);
        fit.rSquared = fit.ssRegression / fit.ssTotal;
        fit.rSquaredAdjusted = 1 - fit.msError / (fit.ssTotal / fit.dfTotal);
        fit.hasF = fit.msError > 0;
        if (fit.hasF) {
            fit.f = fit.msRegression / fit.msError;
            fit.p = FUpperTail(fit.dfRegression, fit.dfError, fit.f);
        }
    }

    // A linear combination m'gamma of the coefficients: its value, and its standard error
    // sqrt(MSE m'(X'X)^-1 m) = sqrt(MSE) |R^-T P^T m| with X P = Q R.
    const Eigen::MatrixXd r = qr.matrixQR().topRows(p).triangularView<Eigen::Upper>();
    auto estimate = [&](const Eigen::VectorXd& m, CoefficientTable& table) {
        table.coefficients.push_back(m.dot(gamma));
        const Eigen::VectorXd w = qr.colsPermutation().transpose() * m;
        const Eigen::VectorXd s = r.triangularView<Eigen::Upper>().transpose().solve(w);
        const double se = std::sqrt(fit.msError) * s.norm();
        const bool has = fit.hasMeanSquares && se > 0 && std::isfinite(se);
        table.hasT.push_back(has);
        table.standardErrors.push_back(has ? se : 0.0);
        table.tValues.push_back(has ? table.coefficients.back() / se : 0.0);
        table.pValues.push_back(has ? TwoSidedTP(fit.dfError, std::fabs(table.tValues.back()))
                                    : 0.0);
    };
    auto skip = [](CoefficientTable& table) {
        table.coefficients.push_back(0.0);
        table.hasT.push_back(false);
        table.standardErrors.push_back(0.0);
        table.tValues.push_back(0.0);
        table.pValues.push_back(0.0);
    };

    // The typed quadratic of every kept column: the typed coefficient of term t is the monomial
    // of t summed over the columns, each times its coded coefficient.
    std::vector<Quadratic> typedColumns;
    for (int c = 0; c < p; ++c) {
        Quadratic q(factors);
        const Eigen::Index column = kept[static_cast<std::size_t>(c)];
        if (column == 0)
            q.constant = 1;
        else
            AddColumnTyped(q, scales, columns[static_cast<std::size_t>(column - 1)], 1.0);
        typedColumns.push_back(std::move(q));
    }
    CoefficientTable typed;
    Quadratic coded(factors);
    for (int t = 0, c = 0; t <= k; ++t) {
        if (c >= p || kept[static_cast<std::size_t>(c)] != t) {
            skip(result.coded);
            skip(typed);
            continue;
        }
        Eigen::VectorXd unit = Eigen::VectorXd::Zero(p);
        unit(c) = 1;
        estimate(unit, result.coded);
        if (t == 0)
            coded.constant = gamma(0);
        else
            columns[static_cast<std::size_t>(t - 1)].AddCoded(coded, gamma(c));
        const int f1 = t == 0 ? 0 : chosen[static_cast<std::size_t>(t - 1)]->factor1;
        const int f2 = t == 0 ? 0 : chosen[static_cast<std::size_t>(t - 1)]->factor2;
        Eigen::VectorXd m(p);
        for (int l = 0; l < p; ++l)
            m(l) = typedColumns[static_cast<std::size_t>(l)].Monomial(f1, f2);
        estimate(m, typed);
        ++c;
    }
    fit.coefficients = typed.coefficients;
    fit.standardErrors = typed.standardErrors;
    fit.tValues = typed.tValues;
    fit.pValues = typed.pValues;
    fit.hasT = typed.hasT;

    // Lack of fit: the pure error within groups of observations at equal levels.
    std::map<std::vector<double>, std::pair<int, double>> groups; // count, sum
    for (int i = 0; i < n; ++i) {
        auto& g = groups[replicateKeys[static_cast<std::size_t>(i)]];
        ++g.first;
        g.second += result.y[static_cast<std::size_t>(i)];
    }
    LackOfFit& lof = result.lackOfFit;
    for (int i = 0; i < n; ++i) {
        const auto& g = groups[replicateKeys[static_cast<std::size_t>(i)]];
        const double d = result.y[static_cast<std::size_t>(i)] - g.second / g.first;
        lof.ssPure += d * d;
    }
    lof.dfPure = n - static_cast<int>(groups.size());
    lof.dfLack = fit.dfError - lof.dfPure;
    lof.exists = lof.dfPure > 0 && lof.dfLack > 0;
    if (lof.exists) {
        lof.ssLack = std::max(fit.ssError - lof.ssPure, 0.0);
        lof.msLack = lof.ssLack / lof.dfLack;
        lof.msPure = lof.ssPure / lof.dfPure;
        lof.hasF = lof.msPure > 0;
        if (lof.hasF) {
            lof.f = lof.msLack / lof.msPure;
            lof.p = FUpperTail(lof.dfLack, lof.dfPure, lof.f);
        }
    } else {
        lof = LackOfFit{};
    }

    SurfaceModel& surface = result.model;
    surface.coefficients = fit.coefficients;
    surface.factor1 = {0};
    surface.factor2 = {0};
    surface.factor1.insert(surface.factor1.end(), result.termFactor1.begin(),
                           result.termFactor1.end());
    surface.factor2.insert(surface.factor2.end(), result.termFactor2.begin(),
                           result.termFactor2.end());
    surface.coded = std::move(coded);
    surface.scales = scales;
    surface.points = std::move(points);
    return result;
}

double SurfaceValue(const SurfaceModel& model, int across, int down, double u, double v) {
    if (model.coefficients.empty()) return 0;
    const int factors = static_cast<int>(model.coded.linear.size()) - 1;
    if (!model.scales.empty() && across >= 1 && down >= 1 && across <= factors && down <= factors &&
        static_cast<int>(model.scales.size()) > factors) {
        // In coded levels, with every other factor at its centre (coded 0).
        const FactorScale& a = model.scales[static_cast<std::size_t>(across)];
        const FactorScale& d = model.scales[static_cast<std::size_t>(down)];
        const double za = (u - a.centre) / a.halfRange, zd = (v - d.centre) / d.halfRange;
        const Quadratic& q = model.coded;
        return q.constant + q.Monomial(across, 0) * za + q.Monomial(down, 0) * zd +
               q.Monomial(across, across) * za * za + q.Monomial(down, down) * zd * zd +
               (across != down ? q.Monomial(across, down) * za * zd : 0.0);
    }
    double value = model.coefficients[0];
    for (int j = 1; j <= model.Terms(); ++j) {
        const int f1 = model.factor1[static_cast<std::size_t>(j)];
        const int f2 = model.factor2[static_cast<std::size_t>(j)];
        auto factor = [&](int f) { return f == across ? u : v; };
        const bool inMap = (f1 == across || f1 == down) && (f2 == 0 || f2 == across || f2 == down);
        if (!inMap) continue;
        value += model.coefficients[static_cast<std::size_t>(j)] * factor(f1) *
                 (f2 == 0 ? 1.0 : factor(f2));
    }
    return value;
}

} // namespace statrix
