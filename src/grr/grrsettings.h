// GrrSettings: the study settings typed into the top rows of the GrrTable (tolerance limits,
// significance threshold, sigma multiplier), and `NormaliseGrrSettings`, which every GRR analysis
// runs first to clear the old results and put the settings cells into their normal form.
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

// Clears rows 3 and below, writes the labels "Minimum Tol.", "Maximum Tol.", "Min p" and
// "Sigma", rewrites every settings cell as general number text (a "," reads as the decimal
// point), replaces a "Min p" outside (0, 1) by 0.25 and a "Sigma" of 0 or less by 5.15, and
// returns the settings the cells now hold.
GrrSettings NormaliseGrrSettings(TextGrid& grr);

// The settings as the cells hold them, without rewriting anything (the cells are in normal form
// after the last analysis; other texts read as `NormaliseGrrSettings` would write them).
GrrSettings GrrSettingsOf(const TextGrid& grr);

} // namespace statrix
