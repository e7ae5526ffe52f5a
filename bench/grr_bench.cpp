// Speed of the unbalanced crossed gauge study, which the GRR table computes after every edit in
// GRR mode: sequential least-squares sums of squares and REML variance components.
//
//   UnbalancedCrossedGrr/P/O   P parts x O operators x 3 trials without one part-operator cell:
//                              10 x 3 and 50 x 3 as typical studies, 90 x 3 and 30 x 10 at the
//                              level limit (up to 900 measurements)
#include "grr/grranova.h"

#include "benchdata.h"

#include <benchmark/benchmark.h>

namespace statrix {
namespace {

GrrStudy UnbalancedStudy(int parts, int operators) {
    GrrStudy study;
    study.levels = {parts, operators};
    study.interaction = true;
    std::uint64_t state = 777;
    for (int p = 1; p <= parts; ++p)
        for (int o = 1; o <= operators; ++o) {
            if (p == 1 && o == 3) continue; // the unmeasured cell
            for (int t = 0; t < 3; ++t) {
                const double noise = static_cast<double>(bench::NextRandom(state) % 1000) / 1e4;
                study.measurements.push_back({p, o, 0.1 * p + 0.02 * o + noise});
            }
        }
    return study;
}

void UnbalancedCrossedGrr(benchmark::State& state) {
    const GrrStudy study =
        UnbalancedStudy(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    GrrSettings settings;
    settings.minP = 0.999999;
    for (auto _ : state) benchmark::DoNotOptimize(CrossedGrrAnova(study, settings));
}
BENCHMARK(UnbalancedCrossedGrr)
    ->Args({10, 3})
    ->Args({50, 3})
    ->Args({90, 3})
    ->Args({30, 10})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace statrix
