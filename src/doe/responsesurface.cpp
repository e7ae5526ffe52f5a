// Response surface regression: candidate terms with the aliasing rule, the design matrix of the
// ticked terms and its least-squares fit (normal equations, see FitLeastSquares).
#include "doe/responsesurface.h"

#include "factorial/doelimits.h"
#include "factorial/factorcoding.h"
#include "workspace/workspace.h"

#include <algorithm>

namespace statrix {

const char* const kSurfaceBlockedMessage =
    "Blocked levels are not working with Response surface methodology calculation!";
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
    if (k == 0 || last < 3) return result;
    if (k > MaxSurfaceTerms) {
        result.status = SurfaceFit::TooManyTerms;
        result.message = kTooManySurfaceTermsMessage;
        return result;
    }
    for (const SurfaceTerm* t : chosen) {
        result.termNames.push_back(t->name);
        result.termFactor1.push_back(t->factor1);
        result.termFactor2.push_back(t->factor2);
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

    Matrix x(static_cast<std::size_t>(k) + 1);
    const int chosenColumn = model.useResultColumn;
    for (int j = 1; j <= ResponseColumns; ++j) {
        if (chosenColumn != 0 && chosenColumn != j) continue;
        for (int row = FirstRunRow; row <= last; ++row) {
            const DoeRun* run = model.RunInRow(row);
            if (run == nullptr) continue;
            const ParsedNumber& response = run->responses[static_cast<std::size_t>(j - 1)];
            if (!response.valid) continue;
            x[0].push_back(1.0);
            for (int t = 0; t < k; ++t) {
                const SurfaceTerm& term = *chosen[static_cast<std::size_t>(t)];
                double a = 0, b = 1;
                if (!level(*run, term.factor1, a)) return result;
                if (term.factor2 != 0 && !level(*run, term.factor2, b)) return result;
                x[static_cast<std::size_t>(t) + 1].push_back(a * b);
            }
            result.y.push_back(response.value);
        }
    }
    result.status = SurfaceFit::Fitted;
    result.fit = FitLeastSquares(x, result.y, k, static_cast<int>(result.y.size()));
    if (!result.fit.singular) {
        result.model.coefficients = result.fit.coefficients;
        result.model.factor1 = {0};
        result.model.factor2 = {0};
        result.model.factor1.insert(result.model.factor1.end(), result.termFactor1.begin(),
                                    result.termFactor1.end());
        result.model.factor2.insert(result.model.factor2.end(), result.termFactor2.begin(),
                                    result.termFactor2.end());
    }
    return result;
}

double SurfaceValue(const SurfaceModel& model, int across, int down, double u, double v) {
    if (model.coefficients.empty()) return 0;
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
