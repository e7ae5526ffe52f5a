// The regression graph window's pictures: responses against fitted values, the scatter-plot
// matrix of a correlation matrix and the response-surface maps with their colour classes.
#include "doe/modelgraphs.h"

#include "canvas/drawing.h"
#include "numeric/numbertext.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace statrix::graphs {

namespace {

const Font kLabelFont{"Arial", 10, colors::Black, true};

// A frame from (25, 25) to the picture's corner, drawn over a white picture.
void WhitePictureWithFrame(Canvas& canvas, int L) {
    ClearPicture(canvas, L, L);
    canvas.SetBrushClear();
    canvas.Rectangle(25, 25, L, L);
    canvas.SetBrushColor(colors::White);
}

// The cells of the response-surface matrix: side cw and pitch cw + 1. Two factors give one
// cell of the size three factors give their cells, so that the legend below the first column
// stays inside the picture.
int SurfaceCellSide(int L, int factors) {
    const int divisor = std::max(factors - 1, 2);
    return std::max(PixelRound((L - 25) / static_cast<double>(divisor)) - 2, 1);
}

} // namespace

int ModelPictureSide(int clientWidth, int clientHeight) {
    return std::max(std::min(clientWidth - 40, clientHeight - 12), 1);
}

void DrawRegressionGraph(Canvas& canvas, int L, std::span<const double> y,
                         std::span<const double> fitted, double lo, double hi) {
    const int W = L, H = L;
    ClearPicture(canvas, W, H);
    canvas.SetBrushClear();
    canvas.Rectangle(50, 25, W, H - 25);

    Font bold = canvas.CurrentFont();
    bold.bold = true;
    canvas.SetFont(bold);
    const std::string title = "Residual - Fitted values";
    canvas.Text((W - canvas.TextWidth(title)) / 2, 10, title);
    const std::string across = "Fitted values";
    canvas.Text((W - canvas.TextWidth(across)) / 2, H - 20, across);
    canvas.SetFont(kLabelFont);
    const std::string down = "Response";
    canvas.RotatedText(10, (H + canvas.TextWidth(down)) / 2, down);
    canvas.SetFont(Font{});

    const std::string loText = GeneralNumberText(lo), hiText = GeneralNumberText(hi);
    const int hiWidth = canvas.TextWidth(hiText);
    canvas.RotatedText(10, H - 40, loText);
    canvas.RotatedText(10, hiWidth + 10, hiText);
    canvas.Text(hiWidth + 10, H - 20, loText);
    canvas.Text(W - hiWidth - 10, H - 20, hiText);

    if (!(hi - lo > 0)) return;
    canvas.SetBrushColor(colors::White);
    const std::size_t n = std::min(y.size(), fitted.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int px = 54 + PixelRound((fitted[i] - lo) / (hi - lo) * (W - 58));
        const int py = H - 29 - PixelRound((y[i] - lo) / (hi - lo) * (H - 58));
        canvas.Ellipse(px - 1, py - 2, px + 4, py + 3);
    }
}

std::optional<std::string> RegressionReadout(int L, double lo, double hi, int decimals, int x,
                                             int y) {
    if (!(hi - lo > 0) || L <= 58) return std::nullopt;
    const double fitted = lo + (x - 54) / static_cast<double>(L - 58) * (hi - lo);
    const double response = hi - (y - 29) / static_cast<double>(L - 58) * (hi - lo);
    return FormatNumber(fitted, decimals) + ", " + FormatNumber(response, decimals);
}

void DrawCorrelationGraphs(Canvas& canvas, int L, const AnalysisState& analysis,
                           const std::vector<int>& columns, const std::vector<std::string>& names) {
    WhitePictureWithFrame(canvas, L);
    const int k = static_cast<int>(columns.size());
    if (k < 2) return;
    const int p = PixelRound((L - 25) / static_cast<double>(k - 1));
    auto name = [&](int i) {
        return i < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(i)]
                                                  : std::string();
    };
    auto column = [&](int i) {
        return std::clamp(columns[static_cast<std::size_t>(i)], 1, MaxAnalysisColumns);
    };
    for (int i = 1; i <= k - 1; ++i) {
        const int y = 25 + (i - 1) * p;
        canvas.SetFont(kLabelFont);
        canvas.RotatedText(7, y + (p + canvas.TextWidth(name(i - 1))) / 2, name(i - 1));
        const int down = column(i - 1);
        const DrawnColumn sd = Drawn(analysis, down);
        for (int d = i; d <= k - 1; ++d) {
            const int x = 25 + (d - 1) * p;
            if (i == 1) {
                canvas.SetFont(kLabelFont);
                canvas.Text(x + (p - canvas.TextWidth(name(d))) / 2, 5, name(d));
            }
            canvas.SetFont(Font{});
            canvas.SetBrushClear();
            canvas.Rectangle(x, y, x + p, y + p);
            canvas.SetBrushColor(colors::White);
            const int across = column(d);
            const DrawnColumn sa = Drawn(analysis, across);
            if (!(sa.n > 2) || sa.sd == 0 || sd.sd == 0) continue;
            const double min = sa.order.min, max = sa.order.max;
            const double minDown = sd.order.min, maxDown = sd.order.max;
            if (!(max > min) || !(maxDown > minDown)) continue;
            const int last = std::min(sa.lastRow, analysis.CellValues.Rows() - 1);
            for (int r = 2; r <= last; ++r) {
                if (!analysis.CellValid(across, r) || !analysis.CellValid(down, r)) continue;
                const double v = analysis.CellValues(across, r), w = analysis.CellValues(down, r);
                const int px = x + 3 + PixelRound((v - min) / (max - min) * (p - 6));
                const int py = y + 3 + PixelRound((maxDown - w) / (maxDown - minDown) * (p - 6));
                canvas.Ellipse(px - 2, py - 2, px + 2, py + 2);
            }
        }
    }
}

Color SurfaceClassColor(int cls) {
    static constexpr std::array<Color, 11> kClasses{{
        {0, 0, 255},    // 0 blue
        {0, 255, 255},  // 1 aqua
        {0, 255, 0},    // 2 lime
        {173, 255, 47}, // 3
        {255, 255, 0},  // 4 yellow
        {255, 215, 0},  // 5
        {255, 165, 0},  // 6
        {255, 99, 71},  // 7
        {255, 0, 0},    // 8 red
        {128, 0, 0},    // 9 maroon
        {0, 0, 0},      // 10 black
    }};
    return kClasses[static_cast<std::size_t>(std::clamp(cls, 0, 10))];
}

SurfaceMaps DrawSurfaceGraphs(Canvas& canvas, int L, const SurfaceModel& model,
                              const std::vector<std::string>& names, int decimals) {
    SurfaceMaps maps;
    maps.side = L;
    maps.factors = static_cast<int>(names.size());
    maps.values.assign(static_cast<std::size_t>(L) * L, 0.0);
    WhitePictureWithFrame(canvas, L);
    const int F = maps.factors;
    const int cw = SurfaceCellSide(L, F);
    maps.cellSide = cw;
    auto corner = [cw](int i, int j) {
        return Point{26 + (j - 2) * (cw + 1), 26 + (i - 1) * (cw + 1)};
    };

    bool any = false;
    if (F >= 2 && model.Terms() >= 2) {
        // The maps' values, and their range.
        for (int i = 1; i < F; ++i)
            for (int j = i + 1; j <= F; ++j) {
                const Point c = corner(i, j);
                for (int b = 0; b < cw; ++b)
                    for (int a = 0; a < cw; ++a) {
                        const int x = c.x + a, y = c.y + b;
                        if (x < 0 || y < 0 || x >= L || y >= L) continue;
                        const double u = a / static_cast<double>(cw) * 2 - 1;
                        const double v = 1 - b / static_cast<double>(cw) * 2;
                        const double value = SurfaceValue(model, j, i, u, v);
                        maps.values[static_cast<std::size_t>(y) * L + x] = value;
                        maps.min = any ? std::min(maps.min, value) : value;
                        maps.max = any ? std::max(maps.max, value) : value;
                        any = true;
                    }
            }
        // Frames and labels.
        canvas.SetBrushClear();
        for (int i = 1; i < F; ++i)
            for (int j = i + 1; j <= F; ++j) {
                const Point c = corner(i, j);
                canvas.Rectangle(c.x - 1, c.y - 1, c.x + cw + 1, c.y + cw + 1);
            }
        canvas.SetBrushColor(colors::White);
        canvas.SetFont(kLabelFont);
        for (int i = 1; i < F; ++i) {
            const std::string& name = names[static_cast<std::size_t>(i - 1)];
            canvas.RotatedText(7, corner(i, i + 1).y + (cw + canvas.TextWidth(name)) / 2, name);
        }
        for (int j = 2; j <= F; ++j) {
            const std::string& name = names[static_cast<std::size_t>(j - 1)];
            canvas.Text(corner(1, j).x + (cw - canvas.TextWidth(name)) / 2, 5, name);
        }
        // The colour classes, drawn as runs of equal colour along each pixel row. A value of
        // exactly 0 is taken as "nothing computed" and stays white.
        if (maps.max > maps.min)
            for (int i = 1; i < F; ++i)
                for (int j = i + 1; j <= F; ++j) {
                    const Point c = corner(i, j);
                    for (int y = c.y; y < c.y + cw && y < L; ++y) {
                        int runStart = -1, runClass = -1;
                        auto flush = [&](int end) {
                            if (runStart >= 0) {
                                canvas.SetPenColor(SurfaceClassColor(runClass));
                                canvas.Line(runStart, y, end, y);
                            }
                            runStart = -1;
                        };
                        for (int x = c.x; x < c.x + cw && x < L; ++x) {
                            const double value = maps.values[static_cast<std::size_t>(y) * L + x];
                            const int cls =
                                value == 0
                                    ? -1
                                    : PixelRound((value - maps.min) / (maps.max - maps.min) * 10);
                            if (cls != runClass || runStart < 0) {
                                flush(x - 1);
                                runClass = cls;
                                if (cls >= 0) runStart = x;
                            }
                        }
                        flush(std::min(c.x + cw, L) - 1);
                    }
                }
        canvas.SetPenColor(colors::Black);
    }

    // The legend: the middle of every class, highest first, in the class's colour.
    Font legend = Font{};
    for (int i = 0; i <= 10; ++i) {
        const double value = maps.max - (maps.max - maps.min) / 22 - i * (maps.max - maps.min) / 11;
        legend.color = SurfaceClassColor(10 - i);
        canvas.SetFont(legend);
        canvas.Text(40, cw + 30 + 15 * i, FormatNumber(value, decimals));
    }
    canvas.SetFont(Font{});
    return maps;
}

std::optional<SurfaceReadout> SurfaceMapReadout(const SurfaceMaps& maps, int decimals, int x,
                                                int y) {
    const int pitch = maps.cellSide + 1;
    if (maps.factors < 2 || maps.cellSide < 1 || x < 26 || y < 26 || x >= maps.side ||
        y >= maps.side)
        return std::nullopt;
    const int column = (x - 26) / pitch + 1, row = (y - 26) / pitch + 1;
    const int a = (x - 26) % pitch, b = (y - 26) % pitch;
    // Cell (row i, column factor j = column + 1) exists for i < j <= F.
    if (a >= maps.cellSide || b >= maps.cellSide || row > column || column + 1 > maps.factors)
        return std::nullopt;
    const double u = a / static_cast<double>(maps.cellSide) * 2 - 1;
    const double v = 1 - b / static_cast<double>(maps.cellSide) * 2;
    const double value = maps.values[static_cast<std::size_t>(y) * maps.side + x];
    SurfaceReadout readout;
    readout.text = FormatNumber(value, decimals) + " X-axis " + FormatNumber(u, decimals) +
                   " Y-axis " + FormatNumber(v, decimals) + "   ";
    readout.cell = std::to_string(column) + ", " + std::to_string(row);
    return readout;
}

} // namespace statrix::graphs
