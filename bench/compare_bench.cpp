// Speed of the column comparisons inside the recalculation: 250 columns of 10000 numbers, the
// columns 126 to 250 each compared with one of the columns 1 to 99 ("Compare with" reaches
// "CU"), so 125 pairs.
//
//   CompareFullRecalc/notNormal   every column marked changed (as after "Not normal
//                                 distributed" is ticked), then Recalculate: normality of all
//                                 columns, t-tests, Mann-Whitney ranking and Levene of all 125
//                                 pairs (or the F tests), correlation of all pairs
//   CompareAfterOneCellEdit       one cell of a compared column edited, then Recalculate: only
//                                 that pair is ranked and correlated again
//   CompareStepsOnly              the comparison, normality and correlation steps alone on all
//                                 columns, without the reading and sorting of the pipeline
#include "analysis/comparison.h"
#include "analysis/correlation.h"
#include "analysis/normality.h"
#include "pipeline/recalculate.h"
#include "workspace/fixedwidthmeasure.h"

#include "benchdata.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

namespace statrix {
namespace {

const FixedWidthMeasure kFont;
constexpr int kColumns = 250;
constexpr int kRows = MaxDataRows;
constexpr int kFirstCompared = 126;

using bench::CellText;

int ReferenceOf(int c) {
    return (c - kFirstCompared) % MaxCompareColumn + 1;
}

// The workspace after its first recalculations, in the given "Not normal distributed" state.
Workspace& SharedWorkspace(bool notNormal) {
    static std::unique_ptr<Workspace> ws[2];
    auto& w = ws[notNormal ? 1 : 0];
    if (!w) {
        w = std::make_unique<Workspace>();
        InitialiseWorkspace(*w);
        std::uint64_t state = 12345;
        for (int c = 1; c <= kColumns; ++c)
            for (int r = 2; r < kRows + 2; ++r) w->data.InputTable.SetCell(c, r, CellText(state));
        for (int c = kFirstCompared; c <= kColumns; ++c)
            w->tables.ResultTable.SetCell(c, 0, ColumnLetters(ReferenceOf(c)));
        w->settings.notNormal = notNormal;
        Recalculate(*w, kFont);
        Recalculate(*w, kFont); // settles the change flags as after any first edit
    }
    return *w;
}

void CompareFullRecalc(benchmark::State& state) {
    Workspace& ws = SharedWorkspace(state.range(0) != 0);
    for (auto _ : state) {
        for (auto& entry : ws.analysis.ColumnChangeCache) entry = {};
        Recalculate(ws, kFont);
        benchmark::DoNotOptimize(ws.analysis.ColumnStats[kColumns].comparison.rankTest);
    }
}
BENCHMARK(CompareFullRecalc)->ArgName("notNormal")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void CompareAfterOneCellEdit(benchmark::State& state) {
    Workspace& ws = SharedWorkspace(true);
    std::uint64_t seed = 777;
    int col = kFirstCompared;
    for (auto _ : state) {
        const int row = 2 + static_cast<int>((seed >> 20) % kRows);
        ws.data.InputTable.SetCell(col, row, CellText(seed));
        MarkCellEdited(ws, TableId::Input, col, row);
        Recalculate(ws, kFont);
        col = col == kColumns ? kFirstCompared : col + 1;
    }
}
BENCHMARK(CompareAfterOneCellEdit)->Unit(benchmark::kMillisecond);

void CompareStepsOnly(benchmark::State& state) {
    Workspace& ws = SharedWorkspace(true);
    for (auto _ : state) {
        for (auto& entry : ws.analysis.ColumnChangeCache) entry.unchanged = false;
        CompareColumns(ws.tables, ws.analysis);
        ComputeNormality(ws.analysis);
        ComputeTTests(ws.settings, ws.analysis);
        ComputeMannWhitneyAndLevene(ws.analysis);
        ComputeFTests(ws.settings, ws.analysis);
        ComputeCorrelation(ws.settings, ws.analysis);
        benchmark::DoNotOptimize(ws.analysis.ColumnStats[kColumns].correlation);
    }
    for (auto& entry : ws.analysis.ColumnChangeCache) entry.unchanged = true;
}
BENCHMARK(CompareStepsOnly)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace statrix
