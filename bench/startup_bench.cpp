// The pieces of a command-line run on a small file that run in the process (the loading of the
// program and its libraries is timed with perf stat on statrix-cli itself, see README):
//
//   BuiltInTablesComputed  computing the built-in statistical tables, as every start did before
//                          they became constants of the build (CompiledStatisticalTables)
//   ReportSmallCsv         what `statrix-cli report --header` does with a 10-row CSV file of two
//                          columns: a fresh workspace, its first recalculation, the file read and
//                          imported with its recalculation, and the final recalculation
//
// Medians over repetitions: --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "documents/csv.h"
#include "numeric/tables.h"
#include "pipeline/recalculate.h"
#include "workspace/fixedwidthmeasure.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace statrix {
namespace {

void BuiltInTablesComputed(benchmark::State& state) {
    for (auto _ : state) {
        StatisticalTableSet tables = BuiltInStatisticalTables();
        benchmark::DoNotOptimize(tables);
    }
}
BENCHMARK(BuiltInTablesComputed)->Unit(benchmark::kMillisecond);

void ReportSmallCsv(benchmark::State& state) {
    const std::string path =
        (std::filesystem::temp_directory_path() / "statrix-bench-2x10.csv").string();
    {
        std::ofstream out(path, std::ios::binary);
        out << "x,y\n";
        for (int i = 1; i <= 10; ++i) out << i << ".5," << 3 * i << ".25\n";
    }
    const FixedWidthMeasure font;
    for (auto _ : state) {
        DocumentState doc;
        auto ws = std::make_unique<Workspace>();
        InitialiseWorkspace(*ws);
        Recalculate(*ws, doc, font);
        const CsvImport csv = ReadCsvFile(path);
        ImportCsv(*ws, doc, csv, true, font);
        Recalculate(*ws, doc, font);
        benchmark::DoNotOptimize(ws->analysis.ColumnStats[1].summary.mean);
    }
}
BENCHMARK(ReportSmallCsv)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace statrix
