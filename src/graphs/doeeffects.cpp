// The DOE effects graph: level-group means with main-effect lines and interaction plots.
#include "graphs/doeeffects.h"

#include "canvas/seriescolors.h"
#include "workspace/modes.h"

#include <algorithm>
#include <cmath>

namespace statrix::graphs {

namespace {

bool InColumns(long long m) {
    return m >= 1 && m <= MaxAnalysisColumns;
}

// An empty level group is drawn with mean and spread 0, a group of one value with spread 0.
double N(const GraphInput& in, int m) {
    return in.analysis.ColumnStats[static_cast<size_t>(m)].summary.n;
}
double Mean(const GraphInput& in, int m) {
    return in.analysis.ColumnStats[static_cast<size_t>(m)].summary.mean.value_or(0);
}
double Sd(const GraphInput& in, int m) {
    return in.analysis.ColumnStats[static_cast<size_t>(m)].summary.sd.value_or(0);
}

// The factor name of analysis column m (LevelStrip row 1 of strip column m - 1): two columns
// with the same text belong to one factor or one interaction.
std::string_view GroupText(const GraphInput& in, int m) {
    return in.tables.LevelStrip.Cell(m - 1, 1);
}

// An interaction whose cells all lie among the analysis columns; others are left out, so no
// index below runs past the tables.
bool Usable(const LevelInteraction& it) {
    const long long cells = static_cast<long long>(it.count1) * it.count2;
    return it.startSlot >= 0 && it.count1 >= 1 && it.count2 >= 1 &&
           it.startSlot + cells <= MaxAnalysisColumns;
}

// Whether analysis column m has a column of the level strip (and so of the result table): a
// level group beyond them is not drawn either.
bool Shown(const GraphInput& in, int m) {
    return m >= 1 && m <= in.tables.LevelStrip.ColCount();
}

// Analysis column of cell (l1, l2).
int CellColumn(const LevelInteraction& it, int l1, int l2) {
    return it.startSlot + (l1 - 1) + (l2 - 1) * it.count1 + 1;
}

// Pixel rows of a main-effect column's mean and of mean - sd and mean + sd.
struct Placed {
    int mean = 0;
    int lower = 0;
    int upper = 0;
};

// Tick values of the big graph's axis: multiples of a step of 1, 2 or 5 times a power of ten,
// about five over lo..hi (the usual "nice numbers" of Heckbert, Graphics Gems, 1990).
std::vector<double> AxisTicks(double lo, double hi) {
    std::vector<double> ticks;
    if (!(hi > lo) || !std::isfinite(hi - lo)) return ticks;
    const double raw = (hi - lo) / 5;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double f = raw / power;
    const double step = (f < 1.5 ? 1 : f < 3.5 ? 2 : f < 7.5 ? 5 : 10) * power;
    for (double k = std::ceil(lo / step); k * step <= hi + step * 1e-9 && ticks.size() < 20; ++k)
        ticks.push_back(k * step == 0 ? 0.0 : k * step);
    return ticks;
}

} // namespace

Color DoeSeriesColor(int o) {
    return o >= 0 && o < 16 ? SeriesColors[static_cast<size_t>(o)] : colors::Black;
}

std::vector<DoeSeries> DoeSeriesTable(const GraphInput& in) {
    std::vector<DoeSeries> d(static_cast<size_t>(MaxAnalysisColumns) + 1);
    const auto& list = in.analysis.Levels.interactions;
    for (size_t i = 0; i < list.size(); ++i) {
        const LevelInteraction& it = list[i];
        if (!Usable(it)) continue;
        for (int l2 = 1; l2 <= it.count2; ++l2) {
            for (int l1 = 1; l1 <= it.count1; ++l1) {
                const int col = CellColumn(it, l1, l2);
                if (!Shown(in, col) || !(N(in, col) > 0)) continue;
                // The points of the first factor's level l1 stand in the interaction's l1-th
                // column, whatever cells before it lack values: an empty cell leaves a gap.
                const int l = it.startSlot + l1;
                DoeSeries& s = d[static_cast<size_t>(l)];
                if (s.interaction != static_cast<int>(i)) {
                    s.count = it.count2;
                    s.means.assign(static_cast<size_t>(it.count2) + 1, 0.0);
                    s.present.assign(static_cast<size_t>(it.count2) + 1, 0);
                    s.interaction = static_cast<int>(i);
                }
                s.means[static_cast<size_t>(l2)] = Mean(in, col);
                s.present[static_cast<size_t>(l2)] = 1;
            }
        }
    }
    return d;
}

int DoePlotColumn(const GraphInput& in, int m) {
    const auto& plot = in.analysis.Levels.plotColumn;
    const int column =
        m >= 0 && m < static_cast<int>(plot.size()) ? plot[static_cast<size_t>(m)] : 0;
    return InColumns(column) ? column : m;
}

ValueRange DoeEffectsRange(const GraphInput& in, bool spread) {
    ValueRange r{Mean(in, 1), Mean(in, 1)};
    auto include = [&r](double v) {
        if (!std::isfinite(v)) return;
        r.lo = std::min(r.lo, v);
        r.hi = std::max(r.hi, v);
    };
    const int M = std::min(in.analysis.Levels.mainColumns, MaxAnalysisColumns);
    for (int m = 1; m <= M; ++m) {
        const double n = N(in, m);
        if (!(n > 0)) continue;
        include(Mean(in, m));
        if (spread && Sd(in, m) != 0 && n > 2) {
            include(Mean(in, m) + Sd(in, m));
            include(Mean(in, m) - Sd(in, m));
        }
    }
    for (const LevelInteraction& it : in.analysis.Levels.interactions) {
        if (!Usable(it)) continue;
        for (int l2 = 1; l2 <= it.count2; ++l2)
            for (int l1 = 1; l1 <= it.count1; ++l1) {
                const int col = CellColumn(it, l1, l2);
                if (Shown(in, col) && N(in, col) > 0) include(Mean(in, col));
            }
    }
    return r;
}

void DrawDoeEffects(const GraphInput& in, std::span<const DoeSlot> slots,
                    const DoeEffectsGeometry& g, Canvas& canvas) {
    if (!Modes(in.settings.mode).offersDoeGraph) return;
    const ValueRange r = DoeEffectsRange(in, g.spread);
    const std::vector<DoeSeries> d = DoeSeriesTable(in);
    const int M = in.analysis.Levels.mainColumns;
    auto y = [&](double v) { return AxisY(v, r.lo, r.hi, g.base, g.span); };
    // A mean at the bottom of the range is lifted a little off the frame, its spread with it.
    auto place = [&](int m) {
        const double mean = Mean(in, m), sd = Sd(in, m);
        if (mean == r.lo) return Placed{g.lowMean, g.lowMean, g.lowMean};
        return Placed{y(mean), y(mean - sd), y(mean + sd)};
    };

    for (size_t i = 0; i < slots.size(); ++i) {
        const DoeSlot& s = slots[i];
        const int m = s.column;
        if (!InColumns(m)) continue;
        const int B = s.left + 2;
        const int W = s.width;
        const int C = B + PixelRound(W / 2.0);
        const int prevW = i > 0 ? slots[i - 1].width : g.firstPreviousWidth;
        const int prevC = B - PixelRound(prevW / 2.0);
        const bool sameGroup = m > 1 && GroupText(in, m - 1) == GroupText(in, m);
        const bool hasValues = N(in, m) > 0;
        canvas.SetPen({});
        canvas.SetBrush({});
        auto separator = [&] {
            // Erases the frame between two slots of one factor, so the factor reads as one graph.
            canvas.SetPenColor(colors::White);
            canvas.Line(B - 2, g.frameTop, B - 2, g.frameBottom);
            canvas.SetPenColor(colors::Black);
        };
        if (hasValues && r.Drawable())
            ForEachToleranceLine(canvas, in, m, r, y,
                                 [&](int ty) { canvas.Line(B - 1, ty, B + W, ty); });

        if (m <= M) {
            // Main effects: the mean of the level plotted in this slot, joined to the level
            // before it in the factor's natural order.
            const int p = DoePlotColumn(in, m);
            if (!(N(in, p) > 0) || !r.Drawable()) continue;
            const Placed here = place(p);
            OutlierMark(canvas, C, here.mean);
            if (p != m && g.levelLabelTop > 0) {
                const std::string level(in.tables.LevelStrip.Cell(p - 1, 2));
                if (canvas.TextWidth(level) <= W - 2)
                    canvas.Text(C - canvas.TextWidth(level) / 2, g.levelLabelTop, level);
            }
            if (!sameGroup) continue;
            separator();
            const int q = DoePlotColumn(in, m - 1);
            if (!(N(in, q) > 0)) continue;
            const Placed prev = place(q);
            canvas.Line(C, here.mean, prevC, prev.mean);
            if (g.spread && Sd(in, q) > 0) {
                canvas.SetPenColor(colors::Gray);
                canvas.Line(C, here.lower, prevC, prev.lower);
                canvas.Line(C, here.upper, prevC, prev.upper);
                canvas.SetPenColor(colors::Black);
            }
            continue;
        }

        // Interaction cells: one point per series, joined to the same series of the previous
        // column of the interaction; after the plot, the legend of the series.
        const DoeSeries& here = d[static_cast<size_t>(m)];
        const DoeSeries& prev = d[static_cast<size_t>(m - 1)];
        if (here.count != 0 && r.Drawable()) {
            const bool joined = sameGroup && prev.interaction == here.interaction;
            if (sameGroup) separator();
            for (int o = 1; o <= here.count; ++o) {
                if (!here.present[static_cast<size_t>(o)]) continue;
                const Color color = DoeSeriesColor(o);
                canvas.SetPenColor(color);
                canvas.SetBrushColor(color);
                const int py = y(here.means[static_cast<size_t>(o)]);
                PointMark(canvas, C, py);
                if (joined && o <= prev.count && prev.present[static_cast<size_t>(o)])
                    canvas.Line(C, py, prevC, y(prev.means[static_cast<size_t>(o)]));
            }
            canvas.SetPen({});
            canvas.SetBrush({});
        } else if (here.count == 0 && prev.count != 0 && prev.interaction >= 0) {
            const auto& names =
                in.analysis.Levels.interactions[static_cast<size_t>(prev.interaction)].seriesNames;
            const Font font = canvas.CurrentFont();
            const int lines = std::min(static_cast<int>(names.size()), 100);
            for (int o = 1; o <= lines; ++o) {
                Font colored = font;
                colored.color = DoeSeriesColor(o);
                canvas.SetFont(colored);
                canvas.Text(B + 10, g.legendTop + 12 * o - 10, names[static_cast<size_t>(o - 1)]);
            }
            canvas.SetFont(font);
        }
    }
}

int DoeLastColumn(const GraphInput& in) {
    int last = std::clamp(in.analysis.Levels.mainColumns, 0, MaxAnalysisColumns);
    for (const LevelInteraction& it : in.analysis.Levels.interactions)
        if (Usable(it)) last = std::max(last, it.startSlot + it.count1 * it.count2);
    return last;
}

bool DrawBigDoeEffects(const GraphInput& in, int selectedColumn, int W, int H, Canvas& canvas) {
    if (!Modes(in.settings.mode).offersDoeGraph) return false;
    const int K = DoeLastColumn(in);
    const ValueRange r = DoeEffectsRange(in);
    constexpr int kTop = 25;
    // The tick values stand left of the frames, right-aligned, so the first factor's name never
    // runs into them.
    const std::vector<double> ticks = AxisTicks(r.lo, r.hi);
    int labelWidth = 0;
    for (double t : ticks)
        labelWidth = std::max(labelWidth, canvas.TextWidth(ValueText(in.settings, t)));
    const int kLeft = std::max(50, labelWidth + 14);
    if (K < 1 || !r.Drawable() || W < kLeft + 10 || H < 2 * kTop + 10) return false;
    const int w = std::max(1, (W - 2 - kLeft) / K - 1); // slot pitch w + 1, as in the strip
    std::vector<DoeSlot> slots;
    for (int k = 1; k <= K; ++k) slots.push_back({kLeft + (k - 1) * (w + 1), w, k});
    for (const DoeSlot& s : slots) {
        canvas.SetPen({});
        if (s.column == selectedColumn)
            canvas.SetBrushColor(colors::Silver);
        else
            canvas.SetBrush({});
        canvas.Rectangle(s.left, kTop, s.left + s.width + 2, H - kTop);
    }
    canvas.SetBrush({});
    DoeEffectsGeometry g;
    g.base = H - 30;
    g.span = H - 60;
    g.lowMean = H - 33;
    g.frameTop = kTop + 1;
    g.frameBottom = H - kTop - 2;
    g.legendTop = kTop;
    DrawDoeEffects(in, slots, g, canvas);

    // The axis: a tick and its value at every nice number of the range; the factor names over
    // their first slot and the level names under each slot (the level it plots), where they fit.
    canvas.SetPen({});
    canvas.SetBrush({});
    for (double t : ticks) {
        const int y = AxisY(t, r.lo, r.hi, g.base, g.span);
        const std::string text = ValueText(in.settings, t);
        canvas.Line(kLeft - 4, y, kLeft, y);
        canvas.Text(kLeft - 6 - canvas.TextWidth(text), y - 7, text);
    }
    const int M = in.analysis.Levels.mainColumns;
    for (size_t i = 0; i < slots.size(); ++i) {
        const DoeSlot& s = slots[i];
        const std::string factor(GroupText(in, s.column));
        if (i == 0 || factor != GroupText(in, slots[i - 1].column)) {
            size_t end = i + 1;
            while (end < slots.size() && GroupText(in, slots[end].column) == factor) ++end;
            const int room = static_cast<int>(end - i) * (w + 1) - 4;
            if (canvas.TextWidth(factor) <= room) canvas.Text(s.left + 2, kTop - 15, factor);
        }
        const int plotted = s.column <= M ? DoePlotColumn(in, s.column) : s.column;
        const std::string level(in.tables.LevelStrip.Cell(plotted - 1, 2));
        if (canvas.TextWidth(level) <= w - 2) canvas.Text(s.left + 2, H - kTop + 3, level);
    }
    return true;
}

} // namespace statrix::graphs
