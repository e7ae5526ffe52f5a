// Random data: sums of uniforms for the normal values (the central limit theorem; 32 terms keep
// the tails within ±9.8 standard deviations and the shape within a few thousandths of the normal
// distribution's), and uniform numbers from the Mersenne Twister's top 53 bits.
#include "tools/datageneration.h"

#include "numeric/numbertext.h"

#include <cmath>
#include <utility>

namespace statrix::tools {

double UniformUnit(std::mt19937_64& engine) {
    return static_cast<double>(engine() >> 11) * 0x1.0p-53;
}

std::vector<double> GenerateNormal(double mean, double sd, int n, std::mt19937_64& engine) {
    std::vector<double> values;
    if (n < 1) return values;
    values.reserve(static_cast<std::size_t>(n));
    const double scale = sd * std::sqrt(12.0 / 32.0);
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        double s = 0;
        for (int t = 0; t < 32; ++t) s += UniformUnit(engine);
        values.push_back(scale * (s - 16.0)); // 16 = the mean of the sum
        sum += values.back();
    }
    const double shift = mean - sum / n;
    for (double& v : values) v += shift;
    return values;
}

std::vector<double> GenerateUniform(double low, double high, int n, std::mt19937_64& engine) {
    if (low > high) std::swap(low, high);
    std::vector<double> values;
    for (int i = 0; i < n; ++i) values.push_back(low + UniformUnit(engine) * (high - low));
    return values;
}

std::vector<CellWrite> GeneratedCells(const std::vector<double>& values) {
    std::vector<CellWrite> cells;
    cells.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        cells.push_back({static_cast<int>(i) + 2, GeneralNumberText(values[i])});
    return cells;
}

} // namespace statrix::tools
