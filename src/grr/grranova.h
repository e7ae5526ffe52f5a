// The analyses of a gauge study: `CrossedGrrAnova` (every operator measures every part) and
// `NestedGrrAnova` (destructive studies, each operator has parts of his own). Both return the
// rows the GrrTable shows, at full precision; `WriteGrrTable` (presentation/grrtable.h) formats
// them.
#pragma once

#include "grr/grraveragerange.h"
#include "grr/grrintervals.h"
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

// One row of the variance block: "Total Gage R&R", "Repeatability", "Reproducibility" and
// within it "Operator" and (crossed studies) "Operator x Part", "Part-To-Part", "Total
// Variation".
struct GrrVariance {
    std::string source;
    double stdev = 0;
    // False for a component the method does not separate (the interaction in the Average and
    // Range method): its cells stay empty.
    bool estimated = true;
    std::optional<double> pctContribution;    // share of the total variance; empty when it is 0
    std::optional<double> pctVar;             // empty when the total variation is 0
    std::optional<double> pctTol;             // empty without a tolerance
    std::optional<VarianceInterval> interval; // of the variance (stdev²), at `confidence`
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
    GrrMethod method = GrrMethod::Anova; // the method of the variance block
    // Number of distinct categories, ⌊1.41 PV / GRR⌋ and at least 1 (AIAG); empty without a
    // variance block or when the gauge variation is 0.
    std::optional<int> ndc;
    // The figures of the Average and Range method, when it gave the variance block.
    std::optional<AverageRangeResult> averageRange;
    // The intervals: their confidence, the interval of "% Var" of "Total Gage R&R" (in %), and
    // the method they are computed by, or why there are none.
    double confidence = 0.95;
    std::optional<VarianceInterval> pctGrrInterval;
    std::string intervalMethod;
};

// Two-way random-effects ANOVA of a crossed study with the part-by-operator interaction. Parts
// and operators are tested against the interaction mean square, the interaction against the
// error; an interaction whose p exceeds `poolP` is pooled into the error and a second table tests
// parts and operators against the pooled error. Variance components from the expected mean
// squares (AIAG measurement systems analysis, ANOVA method), each set to 0 when negative.
GrrAnalysis CrossedGrrAnova(const GrrStudy& study, const GrrSettings& settings);

// One-way nested ANOVA of a destructive study: parts within operators tested against the error,
// operators against parts within operators; variance components as for the crossed study.
GrrAnalysis NestedGrrAnova(const GrrStudy& study, const GrrSettings& settings);

} // namespace statrix
