// The analyses of a gauge study: `CrossedGrrAnova` (every operator measures every part) and
// `NestedGrrAnova` (destructive studies, each operator has parts of his own). Both return the
// rows the GrrTable shows, at full precision; `WriteGrrTable` (presentation/grrtable.h) formats
// them.
#pragma once

#include "grr/grrsettings.h"
#include "grr/grrstudy.h"

#include <optional>
#include <string>
#include <vector>

namespace statrix {

// GrrEffect: one row of an ANOVA table. Empty optionals are the cells the table leaves empty.
struct GrrEffect {
    std::string source; // the row name as the table shows it
    int df = 0;
    double ss = 0;
    std::optional<double> ms;
    std::optional<double> f;
    std::optional<double> p;
};

// One row of the variance block: "Total Gage R&R", "Repeatability", "Reproducibility",
// "Part-To-Part", "Total Variation".
struct GrrVariance {
    std::string source;
    double stdev = 0;
    std::optional<double> pctVar; // empty when the total variation is 0
    std::optional<double> pctTol; // empty without a tolerance
};

struct GrrAnalysis {
    bool nested = false;
    // Crossed study: the interaction stays in the model (its p is not above "Min p", or there is
    // no p). Always true for a nested study.
    bool interactionRetained = false;
    // The part-operator cells are not all measured equally often (or a part-operator pair is
    // not measured at all; a nested study: the operators' parts or the parts' measurements
    // differ in number): the variance components are REML estimates.
    bool unbalanced = false;
    int factorRows = 0;      // factor columns holding a label (F_n)
    int interactionRows = 0; // part-by-operator interactions analysed (0 or 1)
    // The first table in row order: factors, interaction, "e", "Total"; nested: "Part
    // (Operator)", "Operators", "e", "Total". Empty when there are fewer than two measurements.
    std::vector<GrrEffect> anova;
    // Crossed study with the interaction pooled into the error: "ANOVA no interactions".
    std::vector<GrrEffect> anovaNoInteraction;
    // The five standard deviations; empty when the study does not give them (fewer than two
    // parts or operators, no replication, no error variation).
    std::vector<GrrVariance> variance;
};

// Two-way random-effects ANOVA of a crossed study with the part-by-operator interaction. Parts
// and operators are tested against the interaction mean square, the interaction against the
// error; an interaction whose p exceeds `minP` is pooled into the error and a second table tests
// parts and operators against the pooled error. Variance components from the expected mean
// squares (AIAG measurement systems analysis, ANOVA method), each set to 0 when negative.
GrrAnalysis CrossedGrrAnova(const GrrStudy& study, const GrrSettings& settings);

// One-way nested ANOVA of a destructive study: parts within operators tested against the error,
// operators against parts within operators; variance components as for the crossed study.
GrrAnalysis NestedGrrAnova(const GrrStudy& study, const GrrSettings& settings);

} // namespace statrix
