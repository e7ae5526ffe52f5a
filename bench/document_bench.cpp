// Speed of opening a full document and of importing the same data as CSV: 250 named columns of
// 10000 numbers with three decimals (about 20 MB), read from a file in the temporary folder.
//
//   OpenDocument        ReadDocument into a fresh workspace: the file read line by line, the
//                       cells stored, and the one full recalculation that ends the reading
//   OpenDocumentWindow  the window's File > Open on the same file: read into a workspace of
//                       its own, put in place of the current one, recalculated for the views
//   ImportCsvWithNames  the CSV file with a name line read and imported, with its recalculation
//
// Medians over repetitions: --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "documents/csv.h"
#include "documents/document.h"
#include "pipeline/recalculate.h"
#include "workspace/fixedwidthmeasure.h"

#include "benchdata.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace statrix {
namespace {

const FixedWidthMeasure kFont;
constexpr int kColumns = 250;
constexpr int kRows = MaxDataRows;

// Writes `text` once per run of the program to a file in the temporary folder.
std::string BenchFile(const char* name, const std::string& text) {
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

const std::string& DocumentFile() {
    static const std::string path =
        BenchFile("statrix-bench-250x10000.statrix", bench::DocumentText(kColumns, kRows));
    return path;
}

const std::string& CsvFile() {
    static const std::string path =
        BenchFile("statrix-bench-250x10000.csv", bench::CsvText(kColumns, kRows));
    return path;
}

std::unique_ptr<Workspace> StartedWorkspace() {
    auto ws = std::make_unique<Workspace>();
    InitialiseWorkspace(*ws);
    Recalculate(*ws, kFont);
    return ws;
}

void OpenDocument(benchmark::State& state) {
    const std::string& path = DocumentFile();
    for (auto _ : state) {
        state.PauseTiming();
        auto ws = StartedWorkspace();
        DocumentState doc;
        doc.DocumentName = path;
        state.ResumeTiming();
        const DocumentResult read = ReadDocument(*ws, doc, kFont);
        if (!read.ok) state.SkipWithError(read.message.c_str());
        benchmark::DoNotOptimize(ws->analysis.ColumnStats[kColumns].summary.mean);
        state.PauseTiming();
        ws.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenDocument)->Unit(benchmark::kMillisecond)->Iterations(3);

// The steps of DocumentCommands::OpenDocument without the windows.
void OpenDocumentWindow(benchmark::State& state) {
    const std::string& path = DocumentFile();
    for (auto _ : state) {
        state.PauseTiming();
        auto ws = StartedWorkspace();
        DocumentState doc;
        state.ResumeTiming();
        KeptLines lines = KeptLines::FromFile(path, MaxDocumentLines, false);
        auto fresh = std::make_unique<Workspace>();
        CopyWorkspaceFrame(*ws, *fresh);
        DocumentState freshDoc = doc;
        const DocumentResult read =
            ReadDocumentLines(*fresh, freshDoc, std::move(lines), "bench", kFont);
        if (!read.ok) state.SkipWithError(read.message.c_str());
        SwapWorkspaceContents(*ws, *fresh);
        fresh.reset();
        Recalculate(*ws, doc, kFont);
        benchmark::DoNotOptimize(ws->analysis.ColumnStats[kColumns].summary.mean);
        state.PauseTiming();
        ws.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenDocumentWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

void ImportCsvWithNames(benchmark::State& state) {
    const std::string& path = CsvFile();
    for (auto _ : state) {
        state.PauseTiming();
        auto ws = StartedWorkspace();
        DocumentState doc;
        state.ResumeTiming();
        const CsvImport csv = ReadCsvFile(path);
        const std::string message = ImportCsv(*ws, doc, csv, true, kFont);
        if (!message.empty()) state.SkipWithError(message.c_str());
        benchmark::DoNotOptimize(ws->analysis.ColumnStats[kColumns].summary.mean);
        state.PauseTiming();
        ws.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(ImportCsvWithNames)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace statrix
