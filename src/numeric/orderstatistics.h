// Order statistics of an array of values: an ascending sort, and the median, quartiles, fences,
// box plot whiskers and extremes of a sorted array.
#pragma once

namespace statrix {

// Median, Tukey's hinges, box plot whiskers, fences at 1.5 and 3 interquartile ranges beyond the
// quartiles, and the extremes. Every member of a default record is 0, the figure the graphs take
// for a column without values.
struct OrderStatistics {
    double median = 0;
    double q1 = 0;
    double q3 = 0;
    double lowerWhisker = 0;
    double upperWhisker = 0;
    double lowerFence = 0;
    double upperFence = 0;
    double lowerExtremeFence = 0;
    double upperExtremeFence = 0;
    double min = 0;
    double max = 0;

    friend bool operator==(const OrderStatistics&, const OrderStatistics&) = default;
};

// Tukey's outlier rule as every part of the program applies it: a value strictly beyond a
// fence is an outlier, one on the fence is not.
inline bool BeyondFences(const OrderStatistics& s, double v) {
    return v < s.lowerFence || v > s.upperFence;
}
inline bool BeyondExtremeFences(const OrderStatistics& s, double v) {
    return v < s.lowerExtremeFence || v > s.upperExtremeFence;
}

// Sorts x[0..n-1] ascending (radix sort on the bit patterns; same result as any ascending sort).
void SortAscending(double* x, int n);

// The order statistics of x[1..n] sorted ascending (n >= 1; a default record for n < 1).
OrderStatistics DescribeSorted(const double* x, int n);

} // namespace statrix
