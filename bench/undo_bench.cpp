// Speed of undo and redo of the big paste: 250 columns of 10000 numbers with three decimals
// pasted at cell A1 of an empty workspace whose edits the undo history records, as in the window.
//
//   PasteRecordedAndRecalculate   the paste, recorded for undo, and its recalculation (target 1.5 s
//                                 as for the paste alone)
//   UndoBigPaste                  undo of that paste with the recalculation that follows
//   RedoBigPaste                  redo of it with its recalculation
// The counter history_MB is the memory the history holds for the step afterwards.
#include "documents/documentedits.h"
#include "pipeline/recalculate.h"
#include "workspace/editing.h"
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

// Tab-separated lines ended by CR LF of deterministic values 0.000 to 999.999.
const std::string& BlockText() {
    static const std::string text = [] {
        std::string out;
        out.reserve(static_cast<size_t>(kColumns) * kRows * 9);
        std::uint64_t state = 2424;
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                const unsigned thousandths =
                    static_cast<unsigned>(bench::NextRandom(state) % 1000000);
                if (c > 0) out += '\t';
                const std::string frac = std::to_string(thousandths % 1000);
                out += std::to_string(thousandths / 1000) + '.' +
                       std::string(3 - frac.size(), '0') + frac;
            }
            out += "\r\n";
        }
        return out;
    }();
    return text;
}

// A workspace with its document state and history, as the main window holds them.
struct Session {
    Session() : ws(std::make_unique<Workspace>()), history(*ws) {
        InitialiseWorkspace(*ws);
        TrackDocumentEdits(history, *ws, doc);
        Recalculate(*ws, doc, kFont);
        history.Clear(true);
    }
    void Paste() {
        PasteText(*ws, TableId::Input, 1, 2, BlockText());
        NameEdit(*ws, "Paste");
        Recalculate(*ws, doc, kFont);
        history.Close();
    }
    std::unique_ptr<Workspace> ws;
    DocumentState doc;
    EditHistory history;
};

enum class Step { Paste, Undo, Redo };

void Run(benchmark::State& state, Step step) {
    double historyMb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<Session>();
        if (step != Step::Paste) session->Paste();
        if (step == Step::Redo) UndoEdit(session->history, *session->ws, session->doc, kFont);
        state.ResumeTiming();
        switch (step) {
        case Step::Paste:
            session->Paste();
            break;
        case Step::Undo:
            UndoEdit(session->history, *session->ws, session->doc, kFont);
            break;
        case Step::Redo:
            RedoEdit(session->history, *session->ws, session->doc, kFont);
            break;
        }
        benchmark::DoNotOptimize(session->ws->analysis.ColumnStats[kColumns].summary.mean);
        state.PauseTiming();
        historyMb = static_cast<double>(session->history.Bytes()) / 1e6;
        session.reset();
        state.ResumeTiming();
    }
    state.counters["history_MB"] = historyMb;
}

void PasteRecordedAndRecalculate(benchmark::State& state) {
    Run(state, Step::Paste);
}
BENCHMARK(PasteRecordedAndRecalculate)->Unit(benchmark::kMillisecond)->Iterations(3);

void UndoBigPaste(benchmark::State& state) {
    Run(state, Step::Undo);
}
BENCHMARK(UndoBigPaste)->Unit(benchmark::kMillisecond)->Iterations(3);

void RedoBigPaste(benchmark::State& state) {
    Run(state, Step::Redo);
}
BENCHMARK(RedoBigPaste)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace statrix
