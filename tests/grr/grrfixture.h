// Gauge studies for the GRR tests: the published AIAG study and small constructed ones, as
// measurement lists in the order of the program's run plan (part-major, then operator, then
// trial), and the settings they are analysed with.
#pragma once

#include "grr/grranova.h"

#include <vector>

namespace statrix::testing {

// data[operator][trial][part]
using StudyData = std::vector<std::vector<std::vector<double>>>;

inline GrrStudy StudyOf(const StudyData& data) {
    GrrStudy study;
    const int operators = static_cast<int>(data.size());
    const int trials = static_cast<int>(data[0].size());
    const int parts = static_cast<int>(data[0][0].size());
    study.levels = {parts, operators};
    study.interaction = parts >= 2 && operators >= 2;
    for (int p = 0; p < parts; ++p)
        for (int o = 0; o < operators; ++o)
            for (int k = 0; k < trials; ++k)
                study.measurements.push_back(
                    {p + 1, o + 1,
                     data[static_cast<size_t>(o)][static_cast<size_t>(k)][static_cast<size_t>(p)]});
    return study;
}

// `minP` is both the significance and the pooling threshold.
inline GrrSettings Settings(double minP, double toleranceWidth = 0, double sigma = 6) {
    GrrSettings s;
    s.minP = minP;
    s.poolP = minP;
    s.toleranceWidth = toleranceWidth;
    s.sigmaMultiplier = sigma;
    return s;
}

// The five rows of the variance block the table has always shown ("Total Gage R&R",
// "Repeatability", "Reproducibility", "Part-To-Part", "Total Variation"), without the rows that
// split reproducibility into its operator and operator-by-part parts.
inline std::vector<GrrVariance> Classic(const GrrAnalysis& a) {
    std::vector<GrrVariance> rows;
    for (const GrrVariance& v : a.variance)
        if (v.source != "Operator" && v.source != "Operator x Part") rows.push_back(v);
    return rows;
}

// AIAG Measurement Systems Analysis reference manual, the ANOVA example of the variable gauge
// study: 10 parts measured by appraisers A, B and C, 3 trials each.
inline const StudyData kAiag = {
    {{0.29, -0.56, 1.34, 0.47, -0.80, 0.02, 0.59, -0.31, 2.26, -1.36},
     {0.41, -0.68, 1.17, 0.50, -0.92, -0.11, 0.75, -0.20, 1.99, -1.25},
     {0.64, -0.58, 1.27, 0.64, -0.84, -0.21, 0.66, -0.17, 2.01, -1.31}},
    {{0.08, -0.47, 1.19, 0.01, -0.56, -0.20, 0.47, -0.63, 1.80, -1.68},
     {0.25, -1.22, 0.94, 1.03, -1.20, 0.22, 0.55, 0.08, 2.12, -1.62},
     {0.07, -0.68, 1.34, 0.20, -1.28, 0.06, 0.83, -0.34, 2.19, -1.50}},
    {{0.04, -1.38, 0.88, 0.14, -1.46, -0.29, 0.02, -0.46, 1.77, -1.49},
     {-0.11, -1.13, 1.09, 0.20, -1.07, -0.67, 0.01, -0.56, 1.45, -1.77},
     {-0.15, -0.96, 0.67, 0.11, -1.45, -0.49, 0.21, -0.49, 1.87, -2.16}}};

// 3 parts, 2 operators, 2 trials: the operators disagree part by part but hardly on average, so
// the interaction is retained while MS_o < MS_po.
inline const StudyData kCrossing = {{{10.52, 11.49, 14.02}, {10.47, 11.53, 13.97}},
                                    {{9.61, 12.47, 13.99}, {9.48, 12.52, 14.03}}};

// 3 parts, 3 operators, 2 trials: the parts barely differ, so once the interaction is pooled
// MS_p falls below the pooled error and part-to-part is 0.
inline const StudyData kFlat = {{{5.1, 5.0, 4.8}, {4.9, 5.2, 5.1}},
                                {{5.3, 5.4, 5.2}, {5.2, 5.1, 5.3}},
                                {{4.9, 4.8, 5.0}, {5.0, 5.1, 4.9}}};

// A destructive study: 2 operators with 3 parts of their own, 2 trials each.
inline const StudyData kDestructive = {{{20.1, 21.5, 19.4}, {20.3, 21.2, 19.8}},
                                       {{20.9, 22.0, 20.6}, {21.1, 21.7, 20.2}}};

} // namespace statrix::testing
