// The regression graph window's pictures: responses against fitted values, the scatter-plot
// matrix of a correlation matrix and the response-surface maps with their colour classes.
#include "doe/modelgraphs.h"

#include "canvas/drawing.h"
#include "numeric/numbertext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <utility>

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

namespace {

// The colour of a contour line between two classes.
constexpr Color kContourColor{64, 64, 64};
const Font kMapFont{"Arial", 7, colors::Black, false};

// The lowest and highest level of factor f over its maps: centre -+ half-range of the coding,
// -1 to +1 for a model without one.
std::pair<double, double> MapSpan(const SurfaceModel& model, int f) {
    if (f < 1 || f >= static_cast<int>(model.scales.size())) return {-1.0, 1.0};
    const FactorScale& s = model.scales[static_cast<std::size_t>(f)];
    return {s.centre - s.halfRange, s.centre + s.halfRange};
}

// The level at pixel offset a of a cell of side cw over low..high.
double Across(int a, int cw, double low, double high) {
    return low + a / static_cast<double>(cw) * (high - low);
}
double Down(int b, int cw, double low, double high) {
    return high - b / static_cast<double>(cw) * (high - low);
}

} // namespace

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
    maps.low.assign(static_cast<std::size_t>(std::max(F, 0)) + 1, -1.0);
    maps.high.assign(static_cast<std::size_t>(std::max(F, 0)) + 1, 1.0);
    for (int f = 1; f <= F; ++f)
        std::tie(maps.low[static_cast<std::size_t>(f)], maps.high[static_cast<std::size_t>(f)]) =
            MapSpan(model, f);
    auto corner = [cw](int i, int j) {
        return Point{26 + (j - 2) * (cw + 1), 26 + (i - 1) * (cw + 1)};
    };
    auto low = [&maps](int f) { return maps.low[static_cast<std::size_t>(f)]; };
    auto high = [&maps](int f) { return maps.high[static_cast<std::size_t>(f)]; };
    auto valueAt = [&maps, L](int x, int y) {
        return maps.values[static_cast<std::size_t>(y) * L + x];
    };
    auto inside = [L](int x, int y) { return x >= 0 && y >= 0 && x < L && y < L; };

    bool any = false;
    if (F >= 2 && model.Terms() >= 2) {
        // The maps' values, and their range.
        for (int i = 1; i < F; ++i)
            for (int j = i + 1; j <= F; ++j) {
                const Point c = corner(i, j);
                for (int b = 0; b < cw; ++b)
                    for (int a = 0; a < cw; ++a) {
                        const int x = c.x + a, y = c.y + b;
                        if (!inside(x, y)) continue;
                        const double u = Across(a, cw, low(j), high(j));
                        const double v = Down(b, cw, low(i), high(i));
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
        // The colour classes, drawn as runs of equal colour along each pixel row; a pixel whose
        // class differs from its right or lower neighbour's lies on a contour line. A value of
        // exactly 0 is taken as "nothing computed" and stays white.
        auto classOf = [&](int x, int y) {
            const double value = valueAt(x, y);
            return value == 0 ? -1 : PixelRound((value - maps.min) / (maps.max - maps.min) * 10);
        };
        constexpr int kContour = 11;
        if (maps.max > maps.min)
            for (int i = 1; i < F; ++i)
                for (int j = i + 1; j <= F; ++j) {
                    const Point c = corner(i, j);
                    const int right = std::min(c.x + cw, L), bottom = std::min(c.y + cw, L);
                    for (int y = c.y; y < bottom; ++y) {
                        int runStart = -1, runClass = -1;
                        auto flush = [&](int end) {
                            if (runStart >= 0) {
                                canvas.SetPenColor(runClass == kContour
                                                       ? kContourColor
                                                       : SurfaceClassColor(runClass));
                                canvas.Line(runStart, y, end, y);
                            }
                            runStart = -1;
                        };
                        for (int x = c.x; x < right; ++x) {
                            int cls = classOf(x, y);
                            if (cls >= 0 && ((x + 1 < right && classOf(x + 1, y) != cls) ||
                                             (y + 1 < bottom && classOf(x, y + 1) != cls)))
                                cls = kContour;
                            if (cls != runClass || runStart < 0) {
                                flush(x - 1);
                                runClass = cls;
                                if (cls >= 0) runStart = x;
                            }
                        }
                        flush(right - 1);
                    }
                }
        canvas.SetPenColor(colors::Black);

        canvas.SetFont(kMapFont);
        // Contour labels: the value of each class boundary where it crosses the middle row or
        // column of a cell (the boundary between classes c - 1 and c lies at
        // min + (c - 0.5) / 10 of the range), at least 30 pixels from the last label on that line
        // and clear of the labels already placed and of the axis ends (drawn below), which the
        // middle row and column meet at the cell's centre and edges.
        const int line = canvas.TextHeight("0");
        struct Box {
            int x1, y1, x2, y2;
            bool Meets(const Box& o) const {
                return x1 < o.x2 && o.x1 < x2 && y1 < o.y2 && o.y1 < y2;
            }
        };
        auto axisEnds = [&](int i, int j) {
            const Point c = corner(i, j);
            const std::string lowAcross = FormatNumber(low(j), decimals);
            const std::string highAcross = FormatNumber(high(j), decimals);
            const std::string highDown = FormatNumber(high(i), decimals);
            const std::string lowDown = FormatNumber(low(i), decimals);
            const int across = c.x + cw - canvas.TextWidth(highAcross) - 2;
            return std::vector<std::pair<Point, std::string>>{
                {{c.x + 2, c.y + cw - line - 1}, lowAcross},
                {{across, c.y + cw - line - 1}, highAcross},
                {{c.x + 2, c.y + 2}, highDown},
                {{c.x + 2, c.y + cw - 2 * line - 1}, lowDown}};
        };
        // The pixel of every run of the design in the map of (i, j).
        auto runsAt = [&](int i, int j) {
            std::vector<Point> at;
            const Point c = corner(i, j);
            if (!(high(j) > low(j)) || !(high(i) > low(i))) return at;
            for (const std::vector<double>& run : model.points) {
                if (static_cast<int>(run.size()) <= std::max(i, j)) continue;
                const double x = run[static_cast<std::size_t>(j)];
                const double y = run[static_cast<std::size_t>(i)];
                at.push_back({c.x + PixelRound((x - low(j)) / (high(j) - low(j)) * (cw - 1)),
                              c.y + PixelRound((high(i) - y) / (high(i) - low(i)) * (cw - 1))});
            }
            return at;
        };
        if (maps.max > maps.min)
            for (int i = 1; i < F; ++i)
                for (int j = i + 1; j <= F; ++j) {
                    const Point c = corner(i, j);
                    std::vector<Box> taken;
                    for (const auto& [at, text] : axisEnds(i, j))
                        taken.push_back({at.x, at.y, at.x + canvas.TextWidth(text), at.y + line});
                    for (const Point& run : runsAt(i, j))
                        taken.push_back({run.x - 3, run.y - 3, run.x + 4, run.y + 4});
                    auto label = [&](int x, int y, int cls1, int cls2) {
                        const int upper = std::max(cls1, cls2);
                        const double level = maps.min + (upper - 0.5) / 10 * (maps.max - maps.min);
                        const std::string text = FormatNumber(level, decimals);
                        const int top = y - canvas.TextHeight("0") / 2;
                        const Box box{x + 2, top, x + 2 + canvas.TextWidth(text),
                                      top + canvas.TextHeight("0")};
                        for (const Box& t : taken)
                            if (box.Meets(t)) return false;
                        taken.push_back(box);
                        canvas.Text(box.x1, box.y1, text);
                        return true;
                    };
                    const int middle = cw / 2;
                    int last = -100;
                    for (int a = 0; a + 1 < cw; ++a) {
                        const int x = c.x + a, y = c.y + middle;
                        if (!inside(x + 1, y)) break;
                        const int k1 = classOf(x, y), k2 = classOf(x + 1, y);
                        if (k1 >= 0 && k2 >= 0 && k1 != k2 && a - last >= 30 && a + 30 < cw &&
                            label(x, y, k1, k2))
                            last = a;
                    }
                    last = -100;
                    for (int b = 0; b + 1 < cw; ++b) {
                        const int x = c.x + middle, y = c.y + b;
                        if (!inside(x, y + 1)) break;
                        const int k1 = classOf(x, y), k2 = classOf(x, y + 1);
                        if (k1 >= 0 && k2 >= 0 && k1 != k2 && b - last >= 30 && b > 10 &&
                            b + 20 < cw && label(x, y, k1, k2))
                            last = b;
                    }
                }

        // The design's runs, and the ends of both axes inside the cell's edges: the across
        // factor's lowest and highest along the bottom, the down factor's highest at the top
        // left and lowest above the bottom line.
        for (int i = 1; i < F; ++i)
            for (int j = i + 1; j <= F; ++j) {
                canvas.SetBrushColor(colors::White);
                for (const Point& run : runsAt(i, j))
                    canvas.Ellipse(run.x - 2, run.y - 2, run.x + 3, run.y + 3);
                for (const auto& [at, text] : axisEnds(i, j)) canvas.Text(at.x, at.y, text);
            }

        // The other factors of every map are held at their centres.
        if (F >= 3 && !model.scales.empty()) {
            canvas.SetFont(Font{});
            canvas.Text(110, cw + 30, "Other factors held at:");
            for (int f = 1; f <= F; ++f) {
                const double centre = (low(f) + high(f)) / 2;
                canvas.Text(110, cw + 30 + 15 * f,
                            names[static_cast<std::size_t>(f - 1)] + " " +
                                FormatNumber(centre, decimals));
            }
        }
    }

    // The legend: the level of every class (class c holds the values nearest to
    // min + c / 10 of the range, between the contour levels on either side), highest first, in
    // the class's colour.
    Font legend = Font{};
    for (int i = 0; i <= 10; ++i) {
        const double value = maps.min + (10 - i) / 10.0 * (maps.max - maps.min);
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
    const auto j = static_cast<std::size_t>(column + 1), i = static_cast<std::size_t>(row);
    const bool spans = j < maps.low.size() && i < maps.low.size();
    const double u = Across(a, maps.cellSide, spans ? maps.low[j] : -1, spans ? maps.high[j] : 1);
    const double v = Down(b, maps.cellSide, spans ? maps.low[i] : -1, spans ? maps.high[i] : 1);
    const double value = maps.values[static_cast<std::size_t>(y) * maps.side + x];
    SurfaceReadout readout;
    readout.text = FormatNumber(value, decimals) + " X-axis " + FormatNumber(u, decimals) +
                   " Y-axis " + FormatNumber(v, decimals) + "   ";
    readout.cell = std::to_string(column) + ", " + std::to_string(row);
    return readout;
}

} // namespace statrix::graphs
