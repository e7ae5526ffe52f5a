// Distribution fitting speed: every family fitted by maximum likelihood to 1000 values of a
// skewed sample (what the capability window's identification does after an edit of a column).
#include "distributions/fit.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {

using namespace statrix::distributions;

std::vector<double> ThousandWeibullValues() {
    std::mt19937_64 rng(42);
    std::vector<double> x(1000);
    for (double& v : x) {
        const double u = (static_cast<double>(rng() >> 11) + 0.5) * 0x1p-53;
        v = 20 + 10 * std::pow(-std::log1p(-u), 1 / 2.5);
    }
    return x;
}

void BM_FitAllFamiliesThousand(benchmark::State& state) {
    const std::vector<double> x = ThousandWeibullValues();
    for (auto _ : state) {
        for (Family f : kAllFamilies) {
            const FitResult r = Fit(f, x);
            benchmark::DoNotOptimize(r.logLikelihood);
        }
    }
}
BENCHMARK(BM_FitAllFamiliesThousand)->Unit(benchmark::kMillisecond);

void BM_FitFamilyThousand(benchmark::State& state) {
    const std::vector<double> x = ThousandWeibullValues();
    const Family f = kAllFamilies[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(FamilyName(f));
    for (auto _ : state) benchmark::DoNotOptimize(Fit(f, x).logLikelihood);
}
BENCHMARK(BM_FitFamilyThousand)->DenseRange(0, 11)->Unit(benchmark::kMillisecond);

} // namespace
