// Distribution fitting: one column drawn as four probability plots (normal, lognormal, Weibull,
// exponential), each with its least squares line and coefficient of determination r².
#pragma once

#include "canvas/canvas.h"
#include "canvas/drawing.h"
#include "workspace/workspace.h"

#include <array>

namespace statrix::graphs {

enum DistFitQuadrant : int { FitNormal = 0, FitLognormal = 1, FitWeibull = 2, FitExponential = 3 };

struct QuadrantFit {
    bool drawn = false;
    double slope = 0;     // K of y = K x + L0
    double intercept = 0; // L0
    double r2 = 0;
    // The pixels the quadrant's data span: the smallest value at column `left`, the largest at
    // `right`, the probability range from row `bottom` up to row `top`.
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Least squares line of y on x over n points, r² the squared correlation; slope and r² stay 0
// when x or y has no spread.
QuadrantFit FitLine(const double* x, const double* y, int n);

// The picture on an S x S canvas for analysis column c: titles, dividers and every quadrant the
// column allows (n > 2 and spread for all; values above 0 for all but the normal plot), each with
// its value axis (titled with the column's name, logarithmic for the lognormal and Weibull plots)
// and its probability axis in percent, and a legend of the data marks and the fitted line.
// Returns the fits of the quadrants drawn.
std::array<QuadrantFit, 4> DrawDistFit(const GraphInput& in, int c, int S, Canvas& canvas);

} // namespace statrix::graphs
