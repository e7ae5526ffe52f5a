// Speed of the unbalanced crossed gauge study, which the GRR table computes after every edit in
// GRR mode: sequential least-squares sums of squares and REML variance components.
//
//   UnbalancedCrossedGrr/10   10 parts x 3 operators x 3 trials without one part-operator cell
//   UnbalancedCrossedGrr/50   50 parts x 3 operators x 3 trials without one part-operator cell
#include "grr/grranova.h"

#include "benchdata.h"

#include <benchmark/benchmark.h>

namespace statrix {
namespace {

GrrStudy UnbalancedStudy(int parts) {
    GrrStudy study;
    study.levels = {parts, 3};
    study.interaction = true;
    std::uint64_t state = 777;
    for (int p = 1; p <= parts; ++p)
        for (int o = 1; o <= 3; ++o) {
            if (p == 1 && o == 3) continue; // the unmeasured cell
            for (int t = 0; t < 3; ++t) {
                const double noise = static_cast<double>(bench::NextRandom(state) % 1000) / 1e4;
                study.measurements.push_back({p, o, 0.1 * p + 0.02 * o + noise});
            }
        }
    return study;
}

void UnbalancedCrossedGrr(benchmark::State& state) {
    const GrrStudy study = UnbalancedStudy(static_cast<int>(state.range(0)));
    GrrSettings settings;
    settings.minP = 0.999999;
    for (auto _ : state) benchmark::DoNotOptimize(CrossedGrrAnova(study, settings));
}
BENCHMARK(UnbalancedCrossedGrr)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace statrix
