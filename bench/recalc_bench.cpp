// Speed of the recalculation pipeline on a full Basic-mode workspace: 250 columns of 10000
// numbers typed as text such as "12.34".
//
//   RecalcFirstFull        the first recalculation: every cell is parsed and rewritten
//   RecalcAfterOneCellEdit one cell edited, then Recalculate (the common case while typing)
//   StudyOneCellEdit       the same on the study of scripts/window-timing: every column compared
//                          with A and toleranced, one cell of another column edited
//   StudyComparedColumnEdit  one cell of column A edited there: every column's tests change
//   BuildResultTable       the result table rebuilt from ColumnStats (a selector change)
//   WorkspaceMemory        peak resident memory of the process holding the full workspace;
//                          run it alone (--benchmark_filter=WorkspaceMemory), since other
//                          benchmarks of the executable build workspaces of their own
//
// Medians over repetitions: --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "pipeline/recalculate.h"
#include "presentation/resulttable.h"
#include "workspace/fixedwidthmeasure.h"

#include "benchdata.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdint>
#include <memory>
#include <string>

namespace statrix {
namespace {

const FixedWidthMeasure kFont;
constexpr int kColumns = 250;
constexpr int kRows = MaxDataRows;

using bench::CellText;

std::unique_ptr<Workspace> FullWorkspace() {
    auto ws = std::make_unique<Workspace>();
    InitialiseWorkspace(*ws);
    std::uint64_t state = 12345;
    for (int c = 1; c <= kColumns; ++c)
        for (int r = 2; r < kRows + 2; ++r) ws->data.InputTable.SetCell(c, r, CellText(state));
    return ws;
}

// One workspace shared by the benchmarks after the first recalculation.
Workspace& SharedWorkspace() {
    static std::unique_ptr<Workspace> ws = [] {
        auto w = FullWorkspace();
        Recalculate(*w, kFont);
        Recalculate(*w, kFont); // settles the change flags as after any first edit
        return w;
    }();
    return *ws;
}

void WorkspaceMemory(benchmark::State& state) {
    SharedWorkspace();
    for (auto _ : state) {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        benchmark::DoNotOptimize(usage.ru_maxrss);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
// Registered before the other benchmarks of this file, which build and drop workspaces of their
// own.
BENCHMARK(WorkspaceMemory)->Iterations(1);

void RecalcFirstFull(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto ws = FullWorkspace();
        state.ResumeTiming();
        Recalculate(*ws, kFont);
        benchmark::DoNotOptimize(ws->analysis.ColumnStats[1].summary.mean);
        state.PauseTiming();
        ws.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(RecalcFirstFull)->Unit(benchmark::kMillisecond)->Iterations(3);

void RecalcAfterOneCellEdit(benchmark::State& state) {
    Workspace& ws = SharedWorkspace();
    std::uint64_t seed = 777;
    int col = 1;
    for (auto _ : state) {
        const int row = 2 + static_cast<int>((seed >> 20) % kRows);
        ws.data.InputTable.SetCell(col, row, CellText(seed));
        MarkCellEdited(ws, TableId::Input, col, row);
        Recalculate(ws, kFont);
        col = col % kColumns + 1;
    }
}
BENCHMARK(RecalcAfterOneCellEdit)->Unit(benchmark::kMillisecond);

// The workspace with every column after the first compared with A, nominal 500, tolerances 510
// and 490, recalculated and settled.
Workspace& StudyWorkspace() {
    static std::unique_ptr<Workspace> ws = [] {
        auto w = FullWorkspace();
        for (int c = 1; c <= kColumns; ++c) {
            if (c > 1) w->tables.ResultTable.SetCell(c, 0, "A");
            w->tables.ResultTable.SetCell(c, 1, "500");
            w->tables.ResultTable.SetCell(c, 2, "510");
            w->tables.ResultTable.SetCell(c, 3, "490");
            MarkCellEdited(*w, TableId::Result, c, 0);
        }
        Recalculate(*w, kFont);
        Recalculate(*w, kFont);
        return w;
    }();
    return *ws;
}

void StudyEdit(benchmark::State& state, bool comparedColumn) {
    Workspace& ws = StudyWorkspace();
    std::uint64_t seed = 4711;
    int col = 2;
    for (auto _ : state) {
        const int row = 2 + static_cast<int>((seed >> 20) % kRows);
        const int edited = comparedColumn ? 1 : col;
        ws.data.InputTable.SetCell(edited, row, CellText(seed));
        MarkCellEdited(ws, TableId::Input, edited, row);
        Recalculate(ws, kFont);
        col = col % (kColumns - 1) + 2;
    }
}
BENCHMARK_CAPTURE(StudyEdit, StudyOneCellEdit, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StudyEdit, StudyComparedColumnEdit, true)->Unit(benchmark::kMillisecond);

void BuildResultTableBench(benchmark::State& state) {
    Workspace& ws = SharedWorkspace();
    for (auto _ : state) BuildResultTable(ws, kFont);
}
BENCHMARK(BuildResultTableBench)->Name("BuildResultTable")->Unit(benchmark::kMillisecond);

} // namespace
} // namespace statrix
