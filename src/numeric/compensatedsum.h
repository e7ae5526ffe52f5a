// Compensated summation and two-pass sample moments, for the statistics of the analysis columns
// and of the tools.
//
// Method: Neumaier's improved Kahan-Babuska summation (Neumaier 1974, "Rundungsfehleranalyse
// einiger Verfahren zur Summation endlicher Summen"); the running error term keeps the sum
// correct to about one rounding whatever the order and sign of the terms, so means of data such
// as 1000000.01, 1000000.02, ... keep all their digits. Sums of squared deviations are taken in
// a second pass around the compensated mean (the textbook two-pass algorithm), never from raw
// moments, which lose every digit when the spread is small beside the mean.
#pragma once

#include <cmath>
#include <cstddef>

namespace statrix {

// Neumaier's compensated sum.
class CompensatedSum {
public:
    void Add(double x) {
        const double t = sum_ + x;
        // The lost low part of whichever operand is smaller in magnitude; both candidates are
        // computed and one selected, which compiles without a branch.
        const double big = std::fabs(sum_) >= std::fabs(x) ? sum_ : x;
        const double small = std::fabs(sum_) >= std::fabs(x) ? x : sum_;
        compensation_ += (big - t) + small;
        sum_ = t;
    }
    double Value() const { return sum_ + compensation_; }

private:
    double sum_ = 0.0;
    double compensation_ = 0.0;
};

// n, mean and the sum of squared deviations from the mean of values[0..n).
struct SampleMoments {
    std::size_t n = 0;
    double mean = 0.0;
    double sumSquares = 0.0; // Σ (x − mean)²
};

inline SampleMoments TwoPassMoments(const double* values, std::size_t n) {
    SampleMoments m;
    m.n = n;
    if (n == 0) return m;
    CompensatedSum sum;
    for (std::size_t i = 0; i < n; ++i) sum.Add(values[i]);
    m.mean = sum.Value() / static_cast<double>(n);
    CompensatedSum ss;
    CompensatedSum residual; // Σ (x − mean), the correction term of the corrected two-pass form
    for (std::size_t i = 0; i < n; ++i) {
        const double d = values[i] - m.mean;
        ss.Add(d * d);
        residual.Add(d);
    }
    // Corrected two-pass algorithm (Chan, Golub and LeVeque 1983): subtracting (Σd)²/n removes
    // the error left by rounding of the mean.
    const double r = residual.Value();
    m.sumSquares = ss.Value() - r * r / static_cast<double>(n);
    if (m.sumSquares < 0.0) m.sumSquares = 0.0;
    return m;
}

} // namespace statrix
