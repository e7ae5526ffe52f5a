// Graph strip redraw speed: 15 visible slots of 10000 values each, drawn on a QImage canvas, for
// every strip kind, and the same redraw after a one-cell recalculation (what typing costs).
// The strip's axes draw text, which needs a Qt Gui application: one is made on the offscreen
// platform (unless another is chosen) before the first picture.
#include "graphs/graphstrip.h"
#include "numeric/numbertext.h"
#include "pipeline/recalculate.h"
#include "workspace/fixedwidthmeasure.h"
#include "workspace/workspace.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cmath>
#include <memory>

#include "platform/qimagecanvas.h"

namespace {

using namespace statrix;

// Draws the strip into a fresh picture, as the strip widget does.
size_t DrawStrip(const Workspace& ws, const graphs::StripLayout& layout) {
    QImageCanvas canvas(graphs::StripPictureWidth(layout), graphs::StripHeight);
    graphs::DrawGraphStrip(graphs::GraphInputOf(ws), layout, canvas);
    const QImage picture = canvas.Finish();
    return static_cast<size_t>(picture.constBits()[0]);
}

constexpr int kSlots = 15;
constexpr int kValues = 10000;

struct StripBench {
    std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
    FixedWidthMeasure font;
    graphs::StripLayout layout;

    StripBench() {
        InitialiseWorkspace(*ws);
        // Deterministic noisy columns; every second column compares with the one before.
        unsigned state = 12345;
        for (int c = 1; c <= kSlots; ++c) {
            for (int r = 2; r < kValues + 2; ++r) {
                state = state * 1103515245u + 12345u;
                const double u = ((state >> 8) & 0xFFFF) / 65536.0;
                const double v = 50 + c + 10 * std::sin(r * 0.01) + 5 * (u - 0.5);
                ws->data.InputTable.SetCell(c, r, GeneralNumberText(v));
            }
            if (c % 2 == 0) ws->tables.ResultTable.SetCell(c, 0, ColumnLetters(c - 1));
        }
        Recalculate(*ws, font);
        layout.firstColumn = 1;
        layout.widths.assign(kSlots, 80);
    }
};

// The application the text of the pictures needs, made once for the whole program.
void EnsureGui() {
    if (QGuiApplication::instance() != nullptr) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char arg0[] = "statrix-bench";
    static char* argv[] = {arg0, nullptr};
    static QGuiApplication app(argc, argv);
}

StripBench& Fixture() {
    EnsureGui();
    static StripBench bench;
    return bench;
}

void BM_DrawGraphStrip(benchmark::State& state) {
    StripBench& b = Fixture();
    b.ws->settings.graphKind = static_cast<int>(state.range(0));
    b.ws->settings.sameAxis = true;
    for (auto _ : state) benchmark::DoNotOptimize(DrawStrip(*b.ws, b.layout));
}
// 0 histogram, 1 boxplot, 2 time series, 3 correlation
BENCHMARK(BM_DrawGraphStrip)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_EditRecalculateAndDrawStrip(benchmark::State& state) {
    StripBench& b = Fixture();
    b.ws->settings.graphKind = static_cast<int>(state.range(0));
    b.ws->settings.sameAxis = true;
    int i = 0;
    for (auto _ : state) {
        b.ws->data.InputTable.SetCell(3, 500, (i++ % 2) ? "51.5" : "52.5");
        MarkCellEdited(*b.ws, TableId::Input, 3, 500);
        Recalculate(*b.ws, b.font);
        benchmark::DoNotOptimize(DrawStrip(*b.ws, b.layout));
    }
}
BENCHMARK(BM_EditRecalculateAndDrawStrip)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace
