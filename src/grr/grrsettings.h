// GrrSettings: the study settings typed into the top rows of the GrrTable (tolerance limits,
// significance threshold, sigma multiplier), and `ReadGrrSettings`, the one reader of those cells.
#pragma once

#include "workspace/textgrid.h"

#include <optional>

namespace statrix {

// Cells of the settings: lower limit (1,1), "Min p" (3,1), upper limit (1,2), "Sigma" (3,2).
constexpr int GrrTableColumns = 7;
constexpr int GrrTableRows = 52;
constexpr int GrrFirstResultRow = 3;

struct GrrSettings {
    std::optional<double> minTol;
    std::optional<double> maxTol;
    double toleranceWidth = 0;  // maxTol - minTol when both are given and it is positive, else 0
    double minP = 0.05;         // an effect with p below it is significant
    double sigmaMultiplier = 6; // standard deviations that make up the study variation
};

// The value a threshold or multiplier cell takes when its text is not a valid entry.
constexpr double kDefaultMinP = 0.25;
constexpr double kDefaultSigmaMultiplier = 5.15;

// The settings the cells hold, as their normal form gives them: a "," reads as the decimal
// point, each number is taken at the 15 significant digits of its general number text (so the
// cells written back from the settings read as the same settings), a "Min p" typed outside (0, 1)
// is 0.25 and a "Sigma" of 0 or less 5.15; a limit that is no number is absent.
GrrSettings ReadGrrSettings(const TextGrid& grr);

} // namespace statrix
