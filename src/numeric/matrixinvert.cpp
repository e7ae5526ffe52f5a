// Matrix inversion by LU decomposition.
//
// Method: Crout's algorithm with implicit partial pivoting (each row scaled by its largest
// element when the pivot is chosen), then forward and back substitution of every unit vector;
// W. H. Press et al., Numerical Recipes in C, 2nd ed. (1992), 2.3 (ludcmp, lubksb) and 2.4.
// Deviations: a pivot below 1e-100 in magnitude marks the matrix singular (it is replaced by
// 1e-100 so the decomposition can finish, as ludcmp's TINY does); among rows of equal scaled
// magnitude the last one is taken as the pivot; the multipliers are divided by the pivot rather
// than multiplied by its reciprocal.
#include "numeric/linalg.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace statrix {

namespace {

bool HasShape(const Matrix& a, std::size_t m) {
    if (a.size() < m) return false;
    for (std::size_t i = 0; i < m; ++i)
        if (a[i].size() < m) return false;
    return true;
}

} // namespace

bool LuDecompose(Matrix& a, int n, std::vector<int>& rowInterchanges) {
    if (n < 0) return false;
    const std::size_t m = static_cast<std::size_t>(n) + 1;
    if (!HasShape(a, m)) return false;
    rowInterchanges.assign(m, 0);

    std::vector<double> scale(m);
    for (std::size_t i = 0; i < m; ++i) {
        double big = 0.0;
        for (std::size_t j = 0; j < m; ++j) {
            if (!std::isfinite(a[i][j])) return false;
            big = std::fmax(big, std::fabs(a[i][j]));
        }
        if (big == 0.0) return false; // a zero row
        scale[i] = 1.0 / big;
    }

    bool regular = true;
    for (std::size_t j = 0; j < m; ++j) {
        for (std::size_t i = 0; i < j; ++i) {
            double sum = a[i][j];
            for (std::size_t t = 0; t < i; ++t) sum -= a[i][t] * a[t][j];
            a[i][j] = sum;
        }
        double big = 0.0;
        std::size_t pivot = j;
        for (std::size_t i = j; i < m; ++i) {
            double sum = a[i][j];
            for (std::size_t t = 0; t < j; ++t) sum -= a[i][t] * a[t][j];
            a[i][j] = sum;
            const double candidate = scale[i] * std::fabs(sum);
            if (candidate >= big) { // ">=": on a tie the later row wins
                big = candidate;
                pivot = i;
            }
        }
        if (pivot != j) {
            std::swap(a[pivot], a[j]);
            scale[pivot] = scale[j];
        }
        rowInterchanges[j] = static_cast<int>(pivot);
        if (std::fabs(a[j][j]) < 1e-100) {
            regular = false;
            a[j][j] = 1e-100;
        }
        if (j + 1 < m)
            for (std::size_t i = j + 1; i < m; ++i) a[i][j] /= a[j][j];
    }
    return regular;
}

bool MatrixInvert(Matrix& a, int n) {
    std::vector<int> interchanges;
    if (!LuDecompose(a, n, interchanges)) return false;
    const std::size_t m = static_cast<std::size_t>(n) + 1;

    Matrix inverse(m, std::vector<double>(m, 0.0));
    std::vector<double> b(m);
    for (std::size_t c = 0; c < m; ++c) {
        std::fill(b.begin(), b.end(), 0.0);
        b[c] = 1.0;
        // Forward substitution, undoing the row interchanges in order; the leading zeros of
        // the unit vector are skipped (first holds the first row with a non-zero entry).
        std::size_t first = m;
        for (std::size_t i = 0; i < m; ++i) {
            const std::size_t ip = static_cast<std::size_t>(interchanges[i]);
            double sum = b[ip];
            b[ip] = b[i];
            if (first < m) {
                for (std::size_t t = first; t < i; ++t) sum -= a[i][t] * b[t];
            } else if (sum != 0.0) {
                first = i;
            }
            b[i] = sum;
        }
        for (std::size_t i = m; i-- > 0;) {
            double sum = b[i];
            for (std::size_t t = i + 1; t < m; ++t) sum -= a[i][t] * b[t];
            b[i] = sum / a[i][i];
        }
        for (std::size_t i = 0; i < m; ++i) inverse[i][c] = b[i];
    }
    for (std::size_t i = 0; i < m; ++i)
        for (std::size_t j = 0; j < m; ++j) a[i][j] = inverse[i][j];
    return true;
}

} // namespace statrix
