// Cost of the recovery file for a full workspace of 250 columns x 10000 numbers:
//
//   RecoverySnapshot  the copy taken on the window's thread (the only part typing waits for)
//   RecoveryWrite     the document text of the copy written atomically to the temporary folder,
//                     on the writer's thread
//
// Medians over repetitions: --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "documents/document.h"
#include "documents/textfile.h"
#include "pipeline/recalculate.h"
#include "platform/recoveryfile.h"
#include "workspace/fixedwidthmeasure.h"

#include "benchdata.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace statrix {
namespace {

const FixedWidthMeasure kFont;

// The workspace of the document benchmarks: 250 named columns of 10000 values, read and
// recalculated as after File > Open.
const Workspace& FullWorkspace() {
    static const std::unique_ptr<Workspace> ws = [] {
        auto w = std::make_unique<Workspace>();
        InitialiseWorkspace(*w);
        Recalculate(*w, kFont);
        DocumentState doc;
        const DocumentResult read =
            ReadDocumentBytes(*w, doc, bench::DocumentText(250, MaxDataRows), "bench", kFont);
        if (!read.ok) std::abort();
        return w;
    }();
    return *ws;
}

void RecoverySnapshot(benchmark::State& state) {
    const Workspace& ws = FullWorkspace();
    const DocumentState doc;
    for (auto _ : state) {
        WorkspaceSnapshot snapshot = TakeSnapshot(ws, doc);
        benchmark::DoNotOptimize(snapshot.ws->data.CellValuesBackup(250, MaxDataRows + 1));
        state.PauseTiming();
        snapshot.ws.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(RecoverySnapshot)->Unit(benchmark::kMillisecond)->Iterations(5);

void RecoveryWrite(benchmark::State& state) {
    const Workspace& ws = FullWorkspace();
    const DocumentState doc;
    const WorkspaceSnapshot snapshot = TakeSnapshot(ws, doc);
    const std::string path =
        (std::filesystem::temp_directory_path() / "statrix-bench-recovery.statrix").string();
    for (auto _ : state) {
        const WriteResult written =
            WriteFileAtomically(path, DocumentText(*snapshot.ws, snapshot.doc));
        if (!written.ok) state.SkipWithError(written.message.c_str());
    }
    std::filesystem::remove(path);
}
BENCHMARK(RecoveryWrite)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace statrix
