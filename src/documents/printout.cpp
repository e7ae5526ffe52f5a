// The printouts of the workspace (see the header).
#include "documents/printout.h"

#include "canvas/recordingcanvas.h"
#include "graphs/biggraph.h"
#include "numeric/numbertext.h"
#include "presentation/resulttable.h"
#include "reliability/weibull.h"
#include "reliability/weibullplot.h"
#include "workspace/modes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <utility>

namespace statrix {

namespace {

// The columns of the choice within 1..count: all of them, or the range in either order.
std::pair<int, int> ColumnSpan(const PrintChoice& choice, int count) {
    if (!choice.range) return {1, count};
    const auto [lo, hi] = std::minmax(choice.first, choice.last);
    return {std::max(1, lo), std::min(count, hi)};
}

double ColumnN(const Workspace& ws, int c) {
    if (c < 1 || c >= static_cast<int>(ws.analysis.ColumnStats.size())) return 0;
    return ws.analysis.ColumnStats[static_cast<size_t>(c)].summary.n;
}

// The heading of analysis column c: the level strip's letters, factor and level in GRR and DOE
// modes, the input column's letters and name otherwise.
std::vector<std::string> AnalysisHeading(const Workspace& ws, int c) {
    if (ModeOf(ws).resultColumnsAreLevelGroups)
        return {std::string(ws.tables.LevelStrip.Cell(c - 1, 0)),
                std::string(ws.tables.LevelStrip.Cell(c - 1, 1)),
                std::string(ws.tables.LevelStrip.Cell(c - 1, 2))};
    return {std::string(ws.data.InputTable.Cell(c, 0)), std::string(ws.data.InputTable.Cell(c, 1))};
}

// Analysis columns of the choice that hold values.
std::vector<int> FilledAnalysisColumns(const Workspace& ws, const PrintChoice& choice) {
    std::vector<int> columns;
    const auto [from, to] = ColumnSpan(choice, ws.tables.ResultTable.ColCount() - 1);
    for (int c = from; c <= to; ++c)
        if (ColumnN(ws, c) != 0) columns.push_back(c);
    return columns;
}

} // namespace

bool DoeArrayPrintable(StatMode mode) {
    return Modes(mode).showsFactorialTable;
}

int PrintableColumns(const Workspace& ws, PrintWhat what) {
    switch (what) {
    case PrintWhat::Input:
        return ws.data.InputTable.ColCount() - 1;
    case PrintWhat::DoeArray:
        return ws.tables.FactorialTable.ColCount() - 1;
    default:
        return ws.tables.ResultTable.ColCount() - 1;
    }
}

std::string PrintedNumberText(double value, int decimals) {
    if (!std::isfinite(value)) return {};
    decimals = std::clamp(decimals, 0, 15);
    const int precision = std::max(1, (value < 0 ? 7 : 8) - decimals);
    const std::string fixed = FormatNumber(value, decimals);
    const size_t point = fixed.find('.');
    const int integerDigits =
        static_cast<int>(point == std::string::npos ? fixed.size() : point) - (fixed[0] == '-');
    if (integerDigits <= precision) return fixed;
    // "%.*E" without the locale: std::to_chars writes "." and an exponent of at least two
    // digits, as printf does, in lower case.
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value,
                                   std::chars_format::scientific, precision - 1)
                         .ptr;
    std::string text(buffer, end);
    std::replace(text.begin(), text.end(), 'e', 'E');
    return text;
}

PrintTable ResultPrintTable(const Workspace& ws, const PrintChoice& choice) {
    PrintTable table;
    table.title = "Result table";
    // The level strip has no label column of its own: its lines are named here.
    if (ModeOf(ws).resultColumnsAreLevelGroups)
        table.headingLabels = {"", "Factor", "Level"};
    else
        table.headingLabels = {std::string(ws.data.InputTable.Cell(0, 0)),
                               std::string(ws.data.InputTable.Cell(0, 1))};
    const int rows = ws.tables.ResultTable.RowCount();
    for (int k = 0; k < rows; ++k) table.rowLabels.emplace_back(ws.tables.ResultTable.Cell(0, k));
    for (int c : FilledAnalysisColumns(ws, choice)) {
        PrintTable::Column column;
        column.heading = AnalysisHeading(ws, c);
        for (int k = 0; k < rows; ++k) {
            column.cells.emplace_back(ws.tables.ResultTable.Cell(c, k));
            column.styles.push_back(ResultCellStyle(ws, c, k));
        }
        table.columns.push_back(std::move(column));
    }
    return table;
}

PrintTable InputPrintTable(const Workspace& ws, const PrintChoice& choice) {
    PrintTable table;
    table.title = "Input table";
    table.headingAlign = TextAlign::Centre;
    table.decimals = std::clamp(ws.settings.decimals, 0, 15);
    table.headingLabels = {std::string(ws.data.InputTable.Cell(0, 0)),
                           std::string(ws.data.InputTable.Cell(0, 1))};
    const int count = std::min(ws.data.InputTable.ColCount() - 1, MaxAnalysisColumns);
    const auto [from, to] = ColumnSpan(choice, count);
    std::vector<int> columns;
    int lastRow = 1;
    for (int c = from; c <= to; ++c) {
        if (ws.data.CellTextCache.LastRow(c) < 2) continue; // holds no number
        columns.push_back(c);
        lastRow = std::max(
            {lastRow, ws.data.CellTextCache.LastRow(c), ws.data.InputTable.UsedRows(c) - 1});
    }
    lastRow = std::min(lastRow, ws.data.InputTable.RowCount() - 1);
    for (int r = 2; r <= lastRow; ++r) table.rowLabels.emplace_back(ws.data.InputTable.Cell(0, r));
    const bool suspensions = ModeOf(ws).marksSuspensions;
    for (int c : columns) {
        PrintTable::Column column;
        column.heading = {std::string(ws.data.InputTable.Cell(c, 0)),
                          std::string(ws.data.InputTable.Cell(c, 1))};
        column.values.assign(static_cast<size_t>(std::max(lastRow - 1, 0)),
                             std::numeric_limits<double>::quiet_NaN());
        for (int r = 2; r <= lastRow; ++r) {
            column.styles.push_back(InputCellStyle(ws, c, r));
            if (!ws.data.CellTextCache.HasNumber(c, r)) {
                column.cells.emplace_back(ws.data.InputTable.Cell(c, r));
                continue;
            }
            const double value = ws.data.CellValuesBackup(c, r);
            column.values[static_cast<size_t>(r - 2)] = value;
            std::string text = PrintedNumberText(value, ws.settings.decimals);
            // The window marks a suspension by colour only; on paper it carries an "S", and the
            // failures two spaces, so that the points stay in line.
            if (suspensions)
                text += r < ws.life.SuspensionMarks.Rows() && ws.life.SuspensionMarks(c, r) == 1
                            ? " S"
                            : "  ";
            column.cells.push_back(std::move(text));
        }
        table.columns.push_back(std::move(column));
    }
    return table;
}

PrintTable DoeArrayPrintTable(const Workspace& ws, const PrintChoice& choice) {
    const TextGrid& grid = ws.tables.FactorialTable;
    PrintTable table;
    table.title = "DOE array";
    table.headingAlign = TextAlign::Left;
    table.cellAlign = TextAlign::Left;
    table.headingLabels = {std::string(grid.Cell(0, 0)), std::string(grid.Cell(0, 1))};
    // Every column of the range up to the last one holding a name or a level.
    int lastColumn = 0, lastRow = 1;
    for (int c = 1; c < grid.ColCount(); ++c) {
        const int used = grid.UsedRows(c);
        if (used > 1) lastColumn = c;
        if (used > 2) lastRow = std::max(lastRow, used - 1);
    }
    const auto [from, to] = ColumnSpan(choice, lastColumn);
    for (int r = 2; r <= lastRow; ++r) table.rowLabels.emplace_back(grid.Cell(0, r));
    for (int c = from; c <= to; ++c) {
        PrintTable::Column column;
        column.heading = {std::string(grid.Cell(c, 0)), std::string(grid.Cell(c, 1))};
        for (int r = 2; r <= lastRow; ++r) column.cells.emplace_back(grid.Cell(c, r));
        table.columns.push_back(std::move(column));
    }
    return table;
}

namespace {

// A graph of the graph printout and its place: page (from 0) and box on the page.
struct PlacedGraph {
    std::string caption;
    int kind = 0;   // a BigGraphKind, or kWeibullPlot
    int column = 0; // analysis column
    bool wide = false;
    int page = 0;
    int x = 0, y = 0, width = 0, height = 0;
};
constexpr int kWeibullPlot = -1;
// Picture sizes in screen pixels: a column's graph as in the big graph window, a graph of all
// columns twice as large; on the page each is scaled into its box.
constexpr int kSmallPicture[2] = {400, 300};
constexpr int kWidePicture[2] = {800, 600};

std::string GraphCaption(const Workspace& ws, int c) {
    std::string caption;
    for (const std::string& part : AnalysisHeading(ws, c)) {
        if (part.empty()) continue;
        if (!caption.empty()) caption += "  ";
        caption += part;
    }
    return caption;
}

bool DrawGraph(const Workspace& ws, const PlacedGraph& graph, graphs::Canvas& canvas, int w,
               int h) {
    if (graph.kind == kWeibullPlot) {
        DrawWeibullPlot(graphs::GraphInputOf(ws), ws.life, canvas, w, h);
        return true;
    }
    graphs::BigGraphChoice choice;
    choice.column = graph.column;
    choice.kind = graph.kind;
    choice.square = false;
    choice.sameAxis = ws.settings.sameAxis;
    return graphs::DrawBigGraph(graphs::GraphInputOf(ws), choice, w, h, canvas);
}

// The graphs the main window shows for the choice: the Weibull plot in Weibull mode, the DOE
// effects graph when the strip shows it, else one big graph of the strip's kind per analysis
// column with values that gives one.
std::vector<PlacedGraph> GraphsToPrint(const Workspace& ws, const PrintChoice& choice) {
    std::vector<PlacedGraph> list;
    if (ModeOf(ws).showsWeibullView) {
        bool any = false;
        for (int c = 1; c <= LastLifeColumn(ws.analysis, ws.tables); ++c)
            any = any || LifeColumnAnalysable(ws.analysis, c);
        if (any) list.push_back({"Weibull plot", kWeibullPlot, 0, true});
        return list;
    }
    const int kind = graphs::BigGraphKindForStrip(ws.settings.graphKind);
    if (kind == graphs::BigDoeEffects) {
        PlacedGraph doe{"DOE effects", kind, 0, true};
        graphs::RecordingCanvas probe(kWidePicture[0], kWidePicture[1]);
        if (DrawGraph(ws, doe, probe, kWidePicture[0], kWidePicture[1])) list.push_back(doe);
        return list;
    }
    for (int c : FilledAnalysisColumns(ws, choice)) {
        PlacedGraph graph{GraphCaption(ws, c), kind, c, false};
        graphs::RecordingCanvas probe(kSmallPicture[0], kSmallPicture[1]);
        if (DrawGraph(ws, graph, probe, kSmallPicture[0], kSmallPicture[1]))
            list.push_back(std::move(graph));
    }
    return list;
}

// Places the graphs two side by side (a wide one alone in its row), each under its caption,
// rows down the page below its heading and on to the next page. Returns the pages used.
int PlaceGraphs(std::vector<PlacedGraph>& graphs, const PrintMetrics& m) {
    const int top = PageContentTop(m);
    const int gap = m.hW * 2;
    int page = 0, y = top, slot = 0, rowHeight = 0;
    for (PlacedGraph& g : graphs) {
        const int columns = g.wide ? 1 : 2;
        if (slot > 0 && (g.wide || slot == 2)) { // a new row under the last one
            y += rowHeight;
            slot = 0;
            rowHeight = 0;
        }
        g.width = (m.PW - (columns - 1) * gap) / columns;
        const int* size = g.wide ? kWidePicture : kSmallPicture;
        g.height = std::min(g.width * size[1] / size[0], m.PH - top - 2 * m.hH);
        const int needed = m.hH * 3 / 2 + g.height + m.hH;
        if (slot == 0 && y + needed > m.PH && y > top) {
            ++page;
            y = top;
        }
        g.page = page;
        g.x = slot * (g.width + gap);
        g.y = y + m.hH * 3 / 2;
        rowHeight = std::max(rowHeight, needed);
        slot = g.wide ? 2 : slot + 1;
    }
    return graphs.empty() ? 0 : page + 1;
}

void PrintGraphs(const Workspace& ws, const PrintChoice& choice, const std::string& document,
                 PrintCanvas& canvas) {
    const PrintMetrics m = MeasurePrintMetrics(canvas);
    std::vector<PlacedGraph> graphs = GraphsToPrint(ws, choice);
    const int pages = std::max(1, PlaceGraphs(graphs, m));
    int page = 0;
    DrawPageHeading(canvas, m, document, "Graphs", 1, pages);
    for (const PlacedGraph& g : graphs) {
        while (page < g.page) {
            canvas.NewPage();
            ++page;
            DrawPageHeading(canvas, m, document, "Graphs", page + 1, pages);
        }
        canvas.Text(g.x, g.y - m.hH * 5 / 4, FitPrintText(canvas, g.caption, g.width), true);
        const int* size = g.wide ? kWidePicture : kSmallPicture;
        canvas.Picture(g.x, g.y, g.width, g.height, size[0], size[1],
                       [&ws, g, size](graphs::Canvas& picture) {
                           DrawGraph(ws, g, picture, size[0], size[1]);
                       });
    }
}

} // namespace

int EstimatePages(const Workspace& ws, const PrintChoice& choice, const PageMeasure& page) {
    const PrintMetrics m = MeasurePrintMetrics(page);
    switch (choice.what) {
    case PrintWhat::Result:
        return LayOutTable(ResultPrintTable(ws, choice), page).Pages();
    case PrintWhat::Input:
        return LayOutTable(InputPrintTable(ws, choice), page).Pages();
    case PrintWhat::DoeArray:
        return LayOutTable(DoeArrayPrintTable(ws, choice), page).Pages();
    case PrintWhat::Graphs: {
        std::vector<PlacedGraph> graphs = GraphsToPrint(ws, choice);
        return PlaceGraphs(graphs, m);
    }
    }
    return 0;
}

std::string PagesToPrintText(int pages) {
    return "Pages to print " + std::to_string(pages);
}

void PrintWorkspace(const Workspace& ws, const PrintChoice& choice, const std::string& document,
                    PrintCanvas& canvas) {
    switch (choice.what) {
    case PrintWhat::Result:
        DrawTablePages(ResultPrintTable(ws, choice), document, canvas);
        break;
    case PrintWhat::Input:
        DrawTablePages(InputPrintTable(ws, choice), document, canvas);
        break;
    case PrintWhat::DoeArray:
        DrawTablePages(DoeArrayPrintTable(ws, choice), document, canvas);
        break;
    case PrintWhat::Graphs:
        PrintGraphs(ws, choice, document, canvas);
        break;
    }
}

std::string PrintedDocumentName(const std::string& documentPath) {
    if (documentPath.empty()) return "Untitled";
    return std::filesystem::path(documentPath).filename().string();
}

void PrintPicturePage(PrintCanvas& canvas, const std::string& document, const std::string& what,
                      int pictureWidth, int pictureHeight,
                      const std::function<void(graphs::Canvas&)>& draw) {
    const PrintMetrics m = MeasurePrintMetrics(canvas);
    DrawPageHeading(canvas, m, document, what, 1, 1);
    if (pictureWidth <= 0 || pictureHeight <= 0 || !draw) return;
    const int top = PageContentTop(m) + m.hH;
    const double room = std::max(0, m.PH - top);
    const double scale = std::min(static_cast<double>(m.PW) / pictureWidth, room / pictureHeight);
    const int width = static_cast<int>(pictureWidth * scale);
    const int height = static_cast<int>(pictureHeight * scale);
    if (width <= 0 || height <= 0) return;
    canvas.Picture((m.PW - width) / 2, top, width, height, pictureWidth, pictureHeight, draw);
}

} // namespace statrix
