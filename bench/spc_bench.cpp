// Control chart speed: an I-MR chart of 10000 values with all eight tests for special causes,
// computed and drawn on the recording canvas (what the window does after an edit of the column).
#include "canvas/recordingcanvas.h"
#include "spc/chart.h"
#include "spc/chartdrawing.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace statrix;

spc::ChartInput TenThousandValues() {
    spc::ChartInput in;
    in.column = "x";
    in.options.kind = spc::ChartKind::IMR;
    in.options.tests = spc::SpecialCauseTests::All();
    // Deterministic noise with a drift and a shift, so that every test finds something.
    unsigned state = 12345;
    for (int i = 0; i < 10000; ++i) {
        state = state * 1103515245u + 12345u;
        const double u = ((state >> 8) & 0xffff) / 65536.0 - 0.5;
        const double v = 10 + u + (i % 2000 > 1500 ? 0.8 : 0) + 0.0001 * (i % 700);
        in.subgroups.push_back({{v}, {i + 1}, 0, ""});
    }
    return in;
}

void BM_ImrChartTenThousand(benchmark::State& state) {
    const spc::ChartInput in = TenThousandValues();
    spc::ChartDrawing look;
    look.zones = true;
    for (auto _ : state) {
        const spc::ChartResult r = spc::ComputeChart(in);
        graphs::RecordingCanvas canvas(look.width, look.height);
        const spc::DrawnChart drawn = spc::DrawControlChart(r, look, canvas);
        benchmark::DoNotOptimize(drawn.main.points.size());
    }
}
BENCHMARK(BM_ImrChartTenThousand)->Unit(benchmark::kMillisecond);

} // namespace
