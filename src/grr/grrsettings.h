// GrrSettings: the study settings typed into the top rows of the GrrTable (tolerance limits,
// significance threshold, sigma multiplier), and `ReadGrrSettings`, the one reader of those cells.
#pragma once

#include "workspace/textgrid.h"

#include <optional>

namespace statrix {

// Cells of the settings: lower limit (1,1), "Min p" (3,1), "Pool p" (5,1), upper limit (1,2),
// "Sigma" (3,2), "Method" (5,2).
constexpr int GrrTableColumns = 7;
constexpr int GrrTableRows = 52;
constexpr int GrrFirstResultRow = 3;

// How the variance components are estimated: from the ANOVA's expected mean squares (REML when
// unbalanced), or by the Average and Range method of the AIAG manual.
enum class GrrMethod { Anova, AverageRange };

struct GrrSettings {
    std::optional<double> minTol;
    std::optional<double> maxTol;
    double toleranceWidth = 0;  // maxTol - minTol when both are given and it is positive, else 0
    double minP = 0.05;         // an effect with p below it is significant (its colour)
    double poolP = 0.25;        // the interaction is pooled into the error when its p exceeds it
    double sigmaMultiplier = 6; // standard deviations that make up the study variation
    GrrMethod method = GrrMethod::Anova;
    double confidence = 0.95; // of the intervals of the variance components
};

// The values the cells start with, and take when their text is not a valid entry.
constexpr double kDefaultMinP = 0.05;
constexpr double kDefaultPoolP = 0.25;
constexpr double kDefaultSigmaMultiplier = 6;
// The texts of the "Method" cell; any other text is the ANOVA method.
constexpr const char* kGrrMethodAnova = "ANOVA";
constexpr const char* kGrrMethodAverageRange = "Avg&Range";

// The settings the cells hold, as their normal form gives them: a "," reads as the decimal
// point, each number is taken at the 15 significant digits of its general number text (so the
// cells written back from the settings read as the same settings), a "Min p" or "Pool p" typed
// outside (0, 1) takes its start-up value (0.05, 0.25) and a "Sigma" of 0 or less 6; a limit
// that is no number is absent. The "Method" cell reads "Avg&Range" (any case, or "AR") as the
// Average and Range method, anything else as ANOVA.
GrrSettings ReadGrrSettings(const TextGrid& grr);

} // namespace statrix
