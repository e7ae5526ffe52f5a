// Response surface regression: a polynomial in the factor levels of the design's runs (main
// effects, two-factor products, squares) fitted by least squares to the responses, and the fitted
// model the response-surface maps evaluate.
#pragma once

#include "factorial/doemodel.h"
#include "numeric/linalg.h"

#include <string>
#include <vector>

namespace statrix {

// A candidate term: a main effect (factor2 0), the product of two factor columns or the square
// of one (factor1 == factor2), with its value in every run row 2 to R.
struct SurfaceTerm {
    std::string name;
    int factor1 = 0;
    int factor2 = 0;
    std::vector<double> values; // run row 2 + i at index i
};

// `SurfaceTerms`: every factor column's main effect; the products of every pair of columns and
// the squares of the columns with more than two levels, each only when its run values differ
// from those of every term already listed (otherwise it is aliased with that term). A factor
// cell that is not a number counts as 0 here.
std::vector<SurfaceTerm> BuildSurfaceTerms(const DoeModel& model);

// The fitted model: coefficient 0 the constant, coefficient j of the j-th ticked term with that
// term's factor columns (0 for the constant).
struct SurfaceModel {
    std::vector<double> coefficients;
    std::vector<int> factor1, factor2;
    int Terms() const { return static_cast<int>(coefficients.size()) - 1; }
};

extern const char* const kSurfaceBlockedMessage;
// The most terms one fit takes (the capacity of the least-squares fit).
constexpr int MaxSurfaceTerms = 99;
extern const char* const kTooManySurfaceTermsMessage;
// "Graph" after a singular fit, instead of maps of a model that was not fitted.
extern const char* const kSingularSurfaceMessage;

struct SurfaceFit {
    enum Status {
        NoFit,        // no term ticked, or fewer than 3 run rows
        Fitted,       // the fit (possibly singular, see fit.singular)
        BadFactor,    // a factor cell of a run with a response is not a number: `message`
        TooManyTerms, // more terms ticked than one fit takes (MaxSurfaceTerms): `message`
    };
    Status status = NoFit;
    std::string message;
    std::vector<std::string> termNames; // the ticked terms, in list order
    // The factor columns of the ticked terms, in list order (factor2 0 for a main effect), kept
    // whether or not the fit could be made.
    std::vector<int> termFactor1, termFactor2;
    LeastSquaresFit fit;
    SurfaceModel model;         // empty unless fitted and not singular
    std::vector<double> y;      // the observations
    bool blockedLevels = false; // some run row holds a blocked level
};

// Fits the ticked terms (ticked[i] for terms[i]) to the responses of run rows 2 to R: the column
// "Use result Column" names, or every response column A to J for "All", one observation per cell
// holding a number. The factor values of an observation's run are its levels as numbers; blocked
// levels are reported but their runs stay in the fit. More than MaxSurfaceTerms ticked terms are
// refused.
SurfaceFit FitSurface(const DoeModel& model, const std::vector<SurfaceTerm>& terms,
                      const std::vector<bool>& ticked);

// The model's value at levels u of factor `across` and v of factor `down`, every other factor at
// 0: b0 plus every term made of these two factors only.
double SurfaceValue(const SurfaceModel& model, int across, int down, double u, double v);

} // namespace statrix
