// Speed of the DOE ANOVA on the largest screening design: 63 two-level factors in 1000 runs, all
// ten response columns filled (10000 observations), with ten interactions, as the "Anova" window
// computes it after every recalculation in DOE mode.
//
//   DoeAnovaOfLargestDesign  the least-squares fit of every row, the effects and the prediction
#include "doe/doeanova.h"
#include "factorial/doemodel.h"
#include "factorial/levelgroups.h"

#include "benchdata.h"

#include <benchmark/benchmark.h>

namespace statrix {
namespace {

struct LargeDesign {
    DoeModel model;
    LevelGroups groups;
};

LargeDesign MakeLargeDesign() {
    LargeDesign d;
    FactorCoding& coding = d.model.coding;
    coding.factors.assign(MaxFactorColumns + 1, FactorLevels{});
    coding.levelOf.assign(MaxFactorColumns + 1, std::vector<std::uint16_t>(LastRunRow + 1));
    std::uint64_t state = 12345;
    for (int f = 1; f <= MaxFactorColumns; ++f) {
        coding.factors[static_cast<std::size_t>(f)] = {
            "F" + std::to_string(f), {"1", "2"}, 2, 2 * (f - 1)};
        for (int k = FirstRunRow; k <= LastRunRow; ++k)
            coding.levelOf[static_cast<std::size_t>(f)][static_cast<std::size_t>(k)] =
                static_cast<std::uint16_t>(bench::NextRandom(state) % 2 + 1);
    }
    coding.tableColumns = MaxFactorColumns;
    coding.levelTotal = 2 * MaxFactorColumns;
    d.model.design = {MaxFactorColumns, LastRunRow};
    for (int b = 0; b < 10; ++b) {
        InteractionRow row;
        row.name1 = "F" + std::to_string(2 * b + 1);
        row.name2 = "F" + std::to_string(2 * b + 2);
        row.column1 = 2 * b + 1;
        row.column2 = 2 * b + 2;
        d.model.interactions.rows.push_back(row);
    }
    CodeInteractions(coding, d.model.interactions);
    d.groups.columns.resize(MaxGroupColumn + 1);
    LevelGroup& all = d.groups.columns[1];
    double sum = 0;
    for (int j = 1; j <= ResponseColumns; ++j)
        for (int k = FirstRunRow; k <= LastRunRow; ++k) {
            all.index.push_back((j - 1) * ObservationStride + k);
            all.values.push_back(static_cast<double>(bench::NextRandom(state) % 10000) / 100);
            sum += all.values.back();
        }
    const double n = static_cast<double>(all.values.size());
    double ss = 0;
    for (const double v : all.values) ss += (v - sum / n) * (v - sum / n);
    d.groups.all = {n, sum / n, sum, ss};
    return d;
}

void DoeAnovaOfLargestDesign(benchmark::State& state) {
    const LargeDesign d = MakeLargeDesign();
    AnovaChoices choices;
    choices.rows.resize(3);
    choices.rows[0].pooled = true; // a pooled row refits the prediction
    for (auto _ : state) benchmark::DoNotOptimize(CalculateDoeAnova(d.model, d.groups, choices));
}
BENCHMARK(DoeAnovaOfLargestDesign)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace statrix
