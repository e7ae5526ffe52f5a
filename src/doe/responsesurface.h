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

// A full quadratic in the factor columns 1 to F: constant + sum linear[f] x_f + sum over f <= g
// of quadratic[f][g] x_f x_g (index 0 unused).
struct Quadratic {
    double constant = 0;
    std::vector<double> linear;
    std::vector<std::vector<double>> quadratic;
    Quadratic() : Quadratic(0) {}
    explicit Quadratic(int factors)
        : linear(static_cast<std::size_t>(factors) + 1, 0.0),
          quadratic(static_cast<std::size_t>(factors) + 1,
                    std::vector<double>(static_cast<std::size_t>(factors) + 1, 0.0)) {}
    // The monomial of a term: x_f1 (f2 0), x_f1 x_f2 or x_f1^2; the constant for f1 0.
    double Monomial(int f1, int f2) const;
};

// The coding of a factor column: its levels in the design run from low to high; coded level
// z = (x - centre) / halfRange runs from -1 to +1. A factor with one level keeps halfRange 1.
struct FactorScale {
    bool levels = false; // some run row holds a number in the column
    double low = 0, high = 0;
    double centre = 0, halfRange = 1;
};

// The fitted model: coefficient 0 the constant, coefficient j of the j-th ticked term with that
// term's factor columns (0 for the constant), in the units as typed; an aliased term's
// coefficient is 0. `coded` is the same fitted function in coded levels (it evaluates without the
// cancellation the typed coefficients suffer far from the origin), `scales` the coding of every
// factor column and `points` the typed levels of the design's runs (index 0 unused).
struct SurfaceModel {
    std::vector<double> coefficients;
    std::vector<int> factor1, factor2;
    Quadratic coded;
    std::vector<FactorScale> scales;
    std::vector<std::vector<double>> points;
    int Terms() const { return static_cast<int>(coefficients.size()) - 1; }
};

extern const char* const kSurfaceBlockedMessage;
// The most terms one fit takes (the capacity of the least-squares fit).
constexpr int MaxSurfaceTerms = 99;
extern const char* const kTooManySurfaceTermsMessage;
// "Graph" after a singular fit, instead of maps of a model that was not fitted.
extern const char* const kSingularSurfaceMessage;

// Per coefficient (0 the constant): the estimate, and its SE, T and two-sided p where they exist.
struct CoefficientTable {
    std::vector<double> coefficients, standardErrors, tValues, pValues;
    std::vector<bool> hasT;
};

// The lack-of-fit test: the error of the fit split into the pure error of the replicated runs
// (observations at equal levels of the model's factors) and the rest.
struct LackOfFit {
    bool exists = false; // both parts have degrees of freedom
    int dfLack = 0, dfPure = 0;
    double ssLack = 0, ssPure = 0, msLack = 0, msPure = 0;
    bool hasF = false; // the pure error is above 0
    double f = 0, p = 0;
};

struct SurfaceFit {
    enum Status {
        NoFit,        // no term ticked, or fewer than 3 runs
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
    // `fit` in the units as typed: coefficients with SE, T and p, ANOVA, S, R^2 and R^2adj.
    // Singular when there is no observation, a value is not finite, or every ticked term is
    // aliased. `fit.inverse` is not kept.
    LeastSquaresFit fit;
    CoefficientTable coded;    // the coefficients in coded levels
    std::vector<bool> aliased; // per ticked term: left out, a combination of earlier terms
    std::string aliasMessage;  // names the aliased terms; empty when none
    LackOfFit lackOfFit;
    std::vector<FactorScale> scales; // per factor column (index 0 unused)
    SurfaceModel model;              // empty unless fitted and not singular
    std::vector<double> y;           // the observations
    bool blockedLevels = false;      // some run row holds a blocked level
};

// Fits the ticked terms (ticked[i] for terms[i]) to the responses of run rows 2 to R: the column
// "Use result Column" names, or every response column A to J for "All", one observation per cell
// holding a number. The factor values of an observation's run are its levels as numbers; blocked
// levels are reported but their runs stay in the fit. More than MaxSurfaceTerms ticked terms are
// refused.
//
// The model is the one in the units as typed, but it is solved in coded levels (centre and
// half-range of every factor), where a design far from the origin (levels 10000 +- 1.414) is as
// well conditioned as the coded design: each term's column is rewritten in coded levels and the
// parts that lie in the span of lower terms also ticked are dropped, which leaves the column space
// unchanged. The least-squares problem is solved by Householder QR with column pivoting (Golub and
// Van Loan, Matrix Computations, 4th ed., 5.4.2). A term whose column is a linear combination of
// the columns before it (relative residual below 1e-7, the tolerance of R's lm) is aliased: it is
// named in `aliasMessage` and left out, as the fit with the other terms is made. The coefficients
// in typed units and their standard errors follow from the coded ones by the exact change of
// variables.
SurfaceFit FitSurface(const DoeModel& model, const std::vector<SurfaceTerm>& terms,
                      const std::vector<bool>& ticked);

// The model's value at typed levels u of factor `across` and v of factor `down`, every other
// factor held at its centre. A model without `coded` (scales empty) is taken as coded already:
// b0 plus every term made of these two factors only, the others at 0.
double SurfaceValue(const SurfaceModel& model, int across, int down, double u, double v);

} // namespace statrix
