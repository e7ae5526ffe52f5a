// Speed of pasting a spreadsheet block into the input table: 250 columns of 10000 numbers with
// three decimals (about 20 MB of clipboard text) pasted at cell A1 of an empty workspace.
//
//   PasteOnly             the clipboard text written into the input table
//   PasteAndRecalculate   the paste followed by the recalculation the window runs (target 1.5 s)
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

// Tab-separated lines ended by CR LF of deterministic pseudo-random values 0.000 to 999.999,
// as a spreadsheet copies them (a 64-bit LCG).
const std::string& SpreadsheetText() {
    static const std::string text = [] {
        std::string out;
        out.reserve(static_cast<size_t>(kColumns) * kRows * 9);
        std::uint64_t state = 4242;
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                const unsigned thousandths =
                    static_cast<unsigned>(bench::NextRandom(state) % 1000000);
                if (c > 0) out += '\t';
                out += std::to_string(thousandths / 1000);
                out += '.';
                const std::string frac = std::to_string(thousandths % 1000);
                out.append(3 - frac.size(), '0');
                out += frac;
            }
            out += "\r\n";
        }
        return out;
    }();
    return text;
}

std::unique_ptr<Workspace> EmptyWorkspace() {
    auto ws = std::make_unique<Workspace>();
    InitialiseWorkspace(*ws);
    Recalculate(*ws, kFont);
    return ws;
}

void Paste(benchmark::State& state, bool recalculate) {
    const std::string& text = SpreadsheetText();
    for (auto _ : state) {
        state.PauseTiming();
        auto ws = EmptyWorkspace();
        state.ResumeTiming();
        const EditResult result = PasteText(*ws, TableId::Input, 1, 2, text);
        if (recalculate) Recalculate(*ws, kFont);
        benchmark::DoNotOptimize(result.lastCol);
        benchmark::DoNotOptimize(ws->analysis.ColumnStats[kColumns].summary.mean);
        state.PauseTiming();
        ws.reset();
        state.ResumeTiming();
    }
    state.counters["text_MB"] = static_cast<double>(text.size()) / 1e6;
}

void PasteOnly(benchmark::State& state) {
    Paste(state, false);
}
BENCHMARK(PasteOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

void PasteAndRecalculate(benchmark::State& state) {
    Paste(state, true);
}
BENCHMARK(PasteAndRecalculate)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace statrix
