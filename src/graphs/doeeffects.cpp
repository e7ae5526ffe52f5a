// The DOE effects graph: level-group means with main-effect lines and interaction plots.
#include "graphs/doeeffects.h"

#include "canvas/axis.h"

#include "canvas/seriescolors.h"
#include "factorial/doelimits.h"
#include "workspace/modes.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

// The level of the first (order1) or second (order2) factor plotted k-th (from 1): its natural
// order, or the design's where the layout holds none.
int Plotted(const std::vector<int>& order, int k, int count) {
    const int l =
        k >= 1 && k <= static_cast<int>(order.size()) ? order[static_cast<size_t>(k - 1)] : k;
    return l >= 1 && l <= count ? l : k;
}

// A dashed line: dashes of 4 pixels with gaps of 3 from (x1, y1) to (x2, y2). Marks a line the
// ANOVA does not stand behind; the canvas has no pen styles, so it is drawn in pieces.
void DashedLine(Canvas& canvas, int x1, int y1, int x2, int y2) {
    const double dx = x2 - x1, dy = y2 - y1;
    const double length = std::min(std::hypot(dx, dy), 20000.0);
    if (length < 4) {
        canvas.Line(x1, y1, x2, y2);
        return;
    }
    for (double t = 0; t < length; t += 7) {
        const double e = std::min(t + 4, length);
        canvas.Line(x1 + PixelRound(dx * t / length), y1 + PixelRound(dy * t / length),
                    x1 + PixelRound(dx * e / length), y1 + PixelRound(dy * e / length));
    }
}

// A value axis whose line stands at x: at every tick a 4-pixel mark left of x and its value
// right-aligned 6 pixels left of x, centred on the tick's row (kept inside a canvas of known
// height), in black. A value that would overlap the one below it is left out, its mark kept.
void DrawValueAxis(const GraphInput& in, const std::vector<double>& ticks, const ValueRange& r,
                   int x, int base, int span, Canvas& canvas) {
    canvas.SetPen({});
    canvas.SetBrush({});
    const int height = canvas.TextHeight("0");
    int below = std::numeric_limits<int>::max(); // top of the last value written
    for (double t : ticks) {
        const int y = AxisY(t, r.lo, r.hi, base, span);
        canvas.Line(x - 4, y, x, y);
        int top = y - height / 2;
        if (canvas.Height() > height) top = std::clamp(top, 0, canvas.Height() - height);
        if (top + height > below) continue;
        const std::string text = ValueText(in.settings, t);
        canvas.Text(x - 6 - canvas.TextWidth(text), top, text);
        below = top;
    }
}

// The title of the big graph's value axis: the name (and unit) of the response column the level
// groups hold, as typed: the one "Use result Column" chose, else the one name every response
// column with values shares; "Response" when they differ or none has a name.
std::string ResponseTitle(const GraphInput& in) {
    const int chosen = in.settings.useResultColumn;
    if (Modes(in.settings.mode).usesResultColumnChoice && chosen >= 1 &&
        chosen <= ResponseColumns && chosen < in.data.InputTable.ColCount())
        return ColumnTitle(in.data, chosen);
    std::string title;
    const int last = std::min(ResponseColumns, in.data.InputTable.ColCount() - 1);
    for (int j = 1; j <= last; ++j) {
        bool values = false;
        for (int r = 2; r < in.data.CellTextCache.Rows() && !values; ++r)
            values = in.data.CellTextCache.HasNumber(j, r);
        if (!values) continue;
        const std::string name = ColumnTitle(in.data, j);
        if (!title.empty() && name != title) return "Response";
        title = name;
    }
    return title.empty() ? "Response" : title;
}

} // namespace

// The multiples of a nice step inside lo..hi, about five (LinearAxis, tight).
std::vector<double> AxisTicks(double lo, double hi) {
    if (!(hi > lo) || !std::isfinite(hi - lo)) return {};
    return LinearAxis(lo, hi, 6, false).ticks;
}

InteractionState InteractionStateOf(const GraphInput& in, int interaction,
                                    std::span<const char> aliased) {
    InteractionState state;
    const auto& list = in.analysis.Levels.interactions;
    if (interaction < 0 || interaction >= static_cast<int>(list.size())) return state;
    const LevelInteraction& it = list[static_cast<size_t>(interaction)];
    state.aliased = static_cast<size_t>(interaction) < aliased.size() &&
                    aliased[static_cast<size_t>(interaction)] != 0;
    if (!Usable(it)) return state;
    auto filled = [&](int l1, int l2) {
        const int col = CellColumn(it, l1, l2);
        return Shown(in, col) && N(in, col) > 0;
    };
    // A level holds values when any of its cells does (the cells part its level group).
    std::vector<char> held1(static_cast<size_t>(it.count1) + 1, 0),
        held2(static_cast<size_t>(it.count2) + 1, 0);
    for (int l2 = 1; l2 <= it.count2; ++l2)
        for (int l1 = 1; l1 <= it.count1; ++l1)
            if (filled(l1, l2)) held1[static_cast<size_t>(l1)] = held2[static_cast<size_t>(l2)] = 1;
    auto name = [](const std::vector<std::string>& names, int l) {
        return l >= 1 && l <= static_cast<int>(names.size()) ? names[static_cast<size_t>(l - 1)]
                                                             : std::to_string(l);
    };
    for (int k2 = 1; k2 <= it.count2; ++k2)
        for (int k1 = 1; k1 <= it.count1; ++k1) {
            const int l1 = Plotted(it.order1, k1, it.count1),
                      l2 = Plotted(it.order2, k2, it.count2);
            if (held1[static_cast<size_t>(l1)] && held2[static_cast<size_t>(l2)] && !filled(l1, l2))
                state.emptyCells.push_back(name(it.levelNames1, l1) + " - " +
                                           name(it.seriesNames, l2));
        }
    return state;
}

std::string InteractionNote(const InteractionState& state, bool brief) {
    if (!state.Marked()) return {};
    const size_t n = state.emptyCells.size();
    if (brief) return state.aliased ? (n > 0 ? "not estimable" : "aliased") : "cell empty";
    if (n == 0) return "aliased: not estimated";
    std::string cells;
    if (n > 2)
        cells = std::to_string(n) + " cells empty";
    else
        cells = (n == 1 ? "cell " : "cells ") + state.emptyCells[0] +
                (n == 2 ? ", " + state.emptyCells[1] : std::string()) + " empty";
    return state.aliased ? "not estimable: " + cells : cells;
}

Color DoeSeriesColor(int o) {
    return o >= 0 && o < 16 ? SeriesColors[static_cast<size_t>(o)] : colors::Black;
}

std::vector<DoeSeries> DoeSeriesTable(const GraphInput& in) {
    std::vector<DoeSeries> d(static_cast<size_t>(MaxAnalysisColumns) + 1);
    const auto& list = in.analysis.Levels.interactions;
    for (size_t i = 0; i < list.size(); ++i) {
        const LevelInteraction& it = list[i];
        if (!Usable(it)) continue;
        for (int k1 = 1; k1 <= it.count1; ++k1) {
            // The first factor's k-th level in natural order stands in the interaction's k-th
            // column; a cell without values leaves a gap in its series.
            DoeSeries& s = d[static_cast<size_t>(it.startSlot + k1)];
            s.count = it.count2;
            s.means.assign(static_cast<size_t>(it.count2) + 1, 0.0);
            s.present.assign(static_cast<size_t>(it.count2) + 1, 0);
            s.interaction = static_cast<int>(i);
            for (int k2 = 1; k2 <= it.count2; ++k2) {
                const int col = CellColumn(it, Plotted(it.order1, k1, it.count1),
                                           Plotted(it.order2, k2, it.count2));
                if (!Shown(in, col) || !(N(in, col) > 0)) continue;
                s.means[static_cast<size_t>(k2)] = Mean(in, col);
                s.present[static_cast<size_t>(k2)] = 1;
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
        // column of the interaction (dashed where the ANOVA does not stand behind the plot);
        // after the plot, the legend of the series and the plot's brief note.
        const DoeSeries& here = d[static_cast<size_t>(m)];
        const DoeSeries& prev = d[static_cast<size_t>(m - 1)];
        if (here.count != 0 && r.Drawable()) {
            const bool joined = sameGroup && prev.interaction == here.interaction;
            const bool dashed = InteractionStateOf(in, here.interaction, g.aliased).Marked();
            if (sameGroup) separator();
            for (int o = 1; o <= here.count; ++o) {
                if (!here.present[static_cast<size_t>(o)]) continue;
                const Color color = DoeSeriesColor(o);
                canvas.SetPenColor(color);
                canvas.SetBrushColor(color);
                const int py = y(here.means[static_cast<size_t>(o)]);
                PointMark(canvas, C, py);
                if (!joined || o > prev.count || !prev.present[static_cast<size_t>(o)]) continue;
                const int qy = y(prev.means[static_cast<size_t>(o)]);
                if (dashed)
                    DashedLine(canvas, C, py, prevC, qy);
                else
                    canvas.Line(C, py, prevC, qy);
            }
            canvas.SetPen({});
            canvas.SetBrush({});
        } else if (here.count == 0 && prev.count != 0 && prev.interaction >= 0) {
            const LevelInteraction& it =
                in.analysis.Levels.interactions[static_cast<size_t>(prev.interaction)];
            const Font font = canvas.CurrentFont();
            const int lines = std::min(static_cast<int>(it.seriesNames.size()), 100);
            for (int o = 1; o <= lines; ++o) {
                Font colored = font;
                colored.color = DoeSeriesColor(o);
                canvas.SetFont(colored);
                const int l = Plotted(it.order2, o, static_cast<int>(it.seriesNames.size()));
                canvas.Text(B + 10, g.legendTop + 12 * o - 10,
                            it.seriesNames[static_cast<size_t>(l - 1)]);
            }
            canvas.SetFont(font);
            // The note may run on over the interaction's empty cell slots after the legend.
            const std::string note =
                InteractionNote(InteractionStateOf(in, prev.interaction, g.aliased), true);
            int room = W;
            for (size_t j = i + 1;
                 j < slots.size() && slots[j].column <= it.startSlot + it.count1 * it.count2; ++j)
                room += slots[j].width + 1;
            if (!note.empty() && g.levelLabelTop > 0 && canvas.TextWidth(note) <= room)
                canvas.Text(B, g.levelLabelTop, note);
        }
    }
}

int DoeLastColumn(const GraphInput& in) {
    int last = std::clamp(in.analysis.Levels.mainColumns, 0, MaxAnalysisColumns);
    for (const LevelInteraction& it : in.analysis.Levels.interactions)
        if (Usable(it)) last = std::max(last, it.startSlot + it.count1 * it.count2);
    return last;
}

namespace {

// The width of a legend line's sample of the series' line and mark.
constexpr int kLegendSample = 16;

// Under every slot of the big graph a tick mark at its points' column, below the frame's lower
// edge (the row `below`), as an axis has at its ticks; the slot's level name under the mark.
constexpr int kLevelTextGap = kTickLength + kTickGap;
void SlotTick(Canvas& canvas, int x, int below) {
    canvas.Line(x, below, x, below + kTickLength - 1);
}

// One interaction plot of the big graph: its slots (one per level of the first factor) start at
// `left`, the legend at `legendLeft`.
struct BigPlot {
    int interaction = 0;
    int left = 0;
    int legendLeft = 0;
    int legendWidth = 0;
};

// The interaction plot of interaction `i` in slots of width w at pitch w + 1 from p.left, in the
// big graph's frame from kTop to H - kTop: one line per level of the second factor through the
// cell means over the first factor's levels, a gap at a cell without values, dashed lines and a
// note when the ANOVA does not stand behind it.
void DrawBigInteraction(const GraphInput& in, const BigPlot& p, int w, int selectedColumn, int W,
                        int H, int kTop, const ValueRange& r, const std::vector<DoeSeries>& d,
                        std::span<const char> aliased, Canvas& canvas) {
    const LevelInteraction& it =
        in.analysis.Levels.interactions[static_cast<size_t>(p.interaction)];
    const int right = p.left + it.count1 * (w + 1) + 1;
    auto slotLeft = [&](int k) { return p.left + (k - 1) * (w + 1); };
    auto centre = [&](int k) { return slotLeft(k) + 2 + PixelRound(w / 2.0); };
    auto y = [&](double v) { return AxisY(v, r.lo, r.hi, H - 30, H - 60); };

    // The frame, the slot of the chosen cell's first-factor level filled silver.
    canvas.SetPen({});
    canvas.SetBrush({});
    canvas.Rectangle(p.left, kTop, right, H - kTop);
    const int cell = selectedColumn - it.startSlot - 1;
    if (cell >= 0 && cell < it.count1 * it.count2) {
        const int l1 = cell % it.count1 + 1;
        for (int k = 1; k <= it.count1; ++k)
            if (Plotted(it.order1, k, it.count1) == l1) {
                canvas.SetPenColor(colors::Silver);
                canvas.SetBrushColor(colors::Silver);
                canvas.Rectangle(slotLeft(k) + 1, kTop + 1, slotLeft(k) + w + 2, H - kTop - 1);
            }
        canvas.SetPen({});
        canvas.SetBrushClear();
        canvas.Rectangle(p.left, kTop, right, H - kTop);
        canvas.SetBrush({});
    }

    const InteractionState state = InteractionStateOf(in, p.interaction, aliased);
    for (int o = 1; o <= it.count2; ++o) {
        const Color color = DoeSeriesColor(o);
        canvas.SetPenColor(color);
        canvas.SetBrushColor(color);
        for (int k = 1; k <= it.count1; ++k) {
            const DoeSeries& here = d[static_cast<size_t>(it.startSlot + k)];
            if (here.count < o || !here.present[static_cast<size_t>(o)]) continue;
            const int py = y(here.means[static_cast<size_t>(o)]);
            PointMark(canvas, centre(k), py);
            if (k == 1) continue;
            const DoeSeries& prev = d[static_cast<size_t>(it.startSlot + k - 1)];
            if (prev.count < o || !prev.present[static_cast<size_t>(o)]) continue;
            const int qy = y(prev.means[static_cast<size_t>(o)]);
            if (state.Marked())
                DashedLine(canvas, centre(k - 1), qy, centre(k), py);
            else
                canvas.Line(centre(k - 1), qy, centre(k), py);
        }
    }
    canvas.SetPen({});
    canvas.SetBrush({});

    // Under the slots the first factor's levels; over the plot its name and the note, the note
    // first when both do not fit.
    for (int k = 1; k <= it.count1; ++k) {
        SlotTick(canvas, centre(k), H - kTop);
        const int l = Plotted(it.order1, k, it.count1);
        if (l > static_cast<int>(it.levelNames1.size())) continue;
        const std::string& level = it.levelNames1[static_cast<size_t>(l - 1)];
        if (canvas.TextWidth(level) <= w - 2)
            canvas.Text(centre(k) - canvas.TextWidth(level) / 2, H - kTop + kLevelTextGap, level);
    }
    const std::string title = "int " + it.name1 + " - " + it.name2;
    const int room = std::min(W, p.legendLeft + p.legendWidth) - p.left - 2;
    std::string note = InteractionNote(state);
    if (canvas.TextWidth(note) > room) note = InteractionNote(state, true);
    int noteLeft = p.left + 2;
    if (canvas.TextWidth(title) + (note.empty() ? 0 : 8 + canvas.TextWidth(note)) <= room) {
        canvas.Text(p.left + 2, kTop - 15, title);
        noteLeft += canvas.TextWidth(title) + 8;
    }
    if (!note.empty() && canvas.TextWidth(note) <= room) {
        const Font font = canvas.CurrentFont();
        Font red = font;
        red.color = colors::Red;
        canvas.SetFont(red);
        canvas.Text(noteLeft, kTop - 15, note);
        canvas.SetFont(font);
    }

    // The legend: the second factor's name, then its levels in natural order in their colours,
    // each after a sample of its line and mark.
    const Font font = canvas.CurrentFont();
    const int line = canvas.TextHeight("0");
    int ly = kTop + 2;
    if (canvas.TextWidth(it.name2) <= p.legendWidth) canvas.Text(p.legendLeft, ly, it.name2);
    for (int o = 1; o <= it.count2 && ly + 2 * line <= H - kTop; ++o) {
        ly += line;
        const int l = Plotted(it.order2, o, it.count2);
        if (l > static_cast<int>(it.seriesNames.size())) continue;
        const Color color = DoeSeriesColor(o);
        const int mid = ly + line / 2;
        canvas.SetPenColor(color);
        canvas.SetBrushColor(color);
        if (state.Marked())
            DashedLine(canvas, p.legendLeft, mid, p.legendLeft + kLegendSample - 2, mid);
        else
            canvas.Line(p.legendLeft, mid, p.legendLeft + kLegendSample - 2, mid);
        PointMark(canvas, p.legendLeft + kLegendSample / 2 - 1, mid);
        canvas.SetPen({});
        canvas.SetBrush({});
        Font colored = font;
        colored.color = color;
        canvas.SetFont(colored);
        canvas.Text(p.legendLeft + kLegendSample + 2, ly,
                    it.seriesNames[static_cast<size_t>(l - 1)]);
    }
    canvas.SetFont(font);
}

} // namespace

bool DrawBigDoeEffects(const GraphInput& in, int selectedColumn, int W, int H, Canvas& canvas,
                       const DoeGraphOptions& options) {
    if (!Modes(in.settings.mode).offersDoeGraph) return false;
    const int M = std::clamp(in.analysis.Levels.mainColumns, 0, MaxAnalysisColumns);
    const ValueRange r = DoeEffectsRange(in, options.spread);
    constexpr int kTop = 25;
    // The tick values stand left of the frames, right-aligned, so the first factor's name never
    // runs into them, with the response's name turned beside them; every interaction plot has an
    // axis of its own on the same scale. The axis keeps the graph's range as its ends (ticks at
    // the nice numbers inside), so the means stay where the strip puts them.
    const AxisScale axis = LinearAxis(r.lo, r.hi, std::clamp((H - 60) / 50, 3, 8), false);
    const int axisWidth = LeftAxisWidth(canvas, axis, false) + 8;
    const int kLeft = std::max(50, LeftAxisWidth(canvas, axis, true) + 6);

    // The slots: one per main column, then per interaction its axis, one slot per level of the
    // first factor and its legend, as wide as its widest name (at most a quarter of the picture).
    std::vector<BigPlot> plots;
    int units = M, fixed = kLeft + 2;
    const auto& list = in.analysis.Levels.interactions;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!Usable(list[i])) continue;
        BigPlot p;
        p.interaction = static_cast<int>(i);
        int widest = canvas.TextWidth(list[i].name2);
        for (const std::string& name : list[i].seriesNames)
            widest = std::max(widest, kLegendSample + 2 + canvas.TextWidth(name));
        p.legendWidth = std::min(widest, W / 4) + 8;
        fixed += axisWidth + p.legendWidth + 2;
        units += list[i].count1;
        plots.push_back(p);
    }
    if (units < 1 || !r.Drawable() || W < fixed + units || H < 2 * kTop + 10) return false;
    const int w = std::max(1, (W - fixed) / units - 1); // slot pitch w + 1, as in the strip
    std::vector<DoeSlot> slots;
    for (int k = 1; k <= M; ++k) slots.push_back({kLeft + (k - 1) * (w + 1), w, k});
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
    g.spread = options.spread;
    DrawDoeEffects(in, slots, g, canvas);
    DrawLeftAxis(canvas, axis, kLeft, g.base, g.span, ResponseTitle(in));

    // The factor names centred over their slots, the tick marks under the slots and the level
    // names under them (the level each plots), where they fit.
    for (size_t i = 0; i < slots.size(); ++i) {
        const DoeSlot& s = slots[i];
        const std::string factor(GroupText(in, s.column));
        if (i == 0 || factor != GroupText(in, slots[i - 1].column)) {
            size_t end = i + 1;
            while (end < slots.size() && GroupText(in, slots[end].column) == factor) ++end;
            const int span = static_cast<int>(end - i) * (w + 1);
            const int width = canvas.TextWidth(factor);
            if (width <= span - 2) canvas.Text(s.left + 1 + (span - width) / 2, kTop - 15, factor);
        }
        const int centre = s.left + 2 + PixelRound(w / 2.0);
        SlotTick(canvas, centre, H - kTop);
        const std::string level(in.tables.LevelStrip.Cell(DoePlotColumn(in, s.column) - 1, 2));
        // Centred under the slot's point.
        if (canvas.TextWidth(level) <= w - 2)
            canvas.Text(centre - canvas.TextWidth(level) / 2, H - kTop + kLevelTextGap, level);
    }

    // The interaction plots on the same vertical mapping, each after its axis.
    const std::vector<DoeSeries> d = DoeSeriesTable(in);
    int x = kLeft + M * (w + 1) + 2;
    for (BigPlot& p : plots) {
        p.left = x + axisWidth;
        p.legendLeft = p.left + list[static_cast<size_t>(p.interaction)].count1 * (w + 1) + 6;
        DrawLeftAxis(canvas, axis, p.left, g.base, g.span, {});
        DrawBigInteraction(in, p, w, selectedColumn, W, H, kTop, r, d, options.aliased, canvas);
        x = p.legendLeft + p.legendWidth - 4;
    }
    canvas.SetPen({});
    canvas.SetBrush({});
    return true;
}

void DrawDoeStripScale(const GraphInput& in, int width, Canvas& canvas) {
    if (!Modes(in.settings.mode).offersDoeGraph) return;
    const ValueRange r = DoeEffectsRange(in);
    const DoeEffectsGeometry g;
    DrawValueAxis(in, AxisTicks(r.lo, r.hi), r, width - 1, g.base, g.span, canvas);
}

} // namespace statrix::graphs
