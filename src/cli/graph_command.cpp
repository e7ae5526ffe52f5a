// statrix-cli graph: opens a workspace document or a CSV file, recalculates it as the main window
// does and writes the big graph window's picture of one column as a PNG, SVG or PDF file.
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/offscreengui.h"
#include "cli/workspacefile.h"

#include "canvas/recordingcanvas.h"
#include "documents/csv.h"
#include "documents/document.h"
#include "documents/documentstate.h"
#include "doe/doeanova.h"
#include "graphs/biggraph.h"
#include "pipeline/recalculate.h"
#include "platform/graphpicture.h"
#include "reliability/weibull.h"
#include "reliability/weibullplot.h"
#include "workspace/fixedwidthmeasure.h"
#include "workspace/workspace.h"

#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace statrix::cli {

namespace {

// Checks the options of one graph request, opens the input and writes one picture of it. The
// options are settled first, so a usage error leaves before the file is opened. The work then
// splits: the Weibull kind brings the workspace into Weibull mode and draws its plot, while the
// other kinds go through the big graph drawing. Both paths first make sure there is something to
// draw, then hand WriteGraphPicture a size and a callback that draws on the canvas it is given.
// The workspace is changed only in memory here, by the compare column and the Weibull settings,
// and must be recalculated before drawing.
constexpr const char* kUsage =
    "Usage: statrix-cli graph --kind KIND [--column LETTERS] [--width W] [--height H]\n"
    "                         [--scale 1|2|4] [--same-axis] [--spread] [--compare LETTERS]\n"
    "                         [--decimals N] [--header] [--sheet S] [--range R]\n"
    "                         [--confidence N] [--bounds both|lower|upper] FILE\n"
    "                         -o OUT.png|OUT.svg|OUT.pdf\n"
    "\n"
    "Opens a Statrix document (.statrix, .stx), a CSV file (.csv, .txt, .tsv) or a sheet of a\n"
    "workbook (.xlsx, .xlsm, .ods, .xls), recalculates it\n"
    "and writes the big graph of one column as a PNG picture, an SVG picture or a one-page PDF\n"
    "file.\n"
    "  --kind KIND      histogram, boxplot, timeseries, correlation, dotplot, distfit,\n"
    "                   controlchart or doe (GRR and DOE modes: the DOE effects graph of every\n"
    "                   level group), or weibull (the Weibull plot of every column, analysed\n"
    "                   in Weibull mode)\n"
    "  --column LETTERS the column, \"A\" to \"IP\"; for doe optional, its slot is shaded;\n"
    "                   not used by weibull\n"
    "  --width W        picture width in pixels (default 600, 100 to 10000)\n"
    "  --height H       picture height in pixels (default 450, 100 to 10000); the distribution\n"
    "                   fit is square with the smaller of the two as its side\n"
    "  --scale S        PNG only: 1, 2 or 4 image pixels a picture pixel (default 1), the same\n"
    "                   picture drawn finer for print or a screen of that pixel ratio; each side\n"
    "                   of the PNG at most 10000 pixels\n"
    "  --same-axis      boxplot and correlation on the common scale\n"
    "  --spread         doe: gray lines through each level's mean +- one standard deviation\n"
    "  --compare LETTERS the column's \"Compare with\" setting (the correlation's second column)\n"
    "  --decimals N     numbers on the graph with N decimals (default: the document's, else 2)\n"
    "  --header         the first line of the CSV file or sheet holds the column names\n"
    "  --sheet S        the sheet of a workbook: its name or its number from 1 (default 1)\n"
    "  --range R        the cells of the sheet to read, such as B3:F200 (default its used\n"
    "                   range)\n"
    "  --confidence N   weibull: confidence of the bound curves in percent, 0 to 100 (default 90)\n"
    "  --bounds B       weibull: both, lower or upper bound curves (default both)\n"
    "  -o OUT           the picture to write: PNG; SVG when the name ends in \".svg\" and PDF\n"
    "                   when it ends in \".pdf\" (vector shapes, one unit a pixel; the PDF\n"
    "                   page is the picture's size at 96 dpi)\n";

// The same limit bounds --width and --height before scaling, through ParsePixels, and the scaled
// sides of the picture afterwards.
constexpr int kMaxPictureSide = 10000; // pixels of a written PNG, each side

// It shares one int with the graphs::Big... values in the table below, so it must differ from all
// of them, or that graph would take the Weibull path.
constexpr int kWeibullKind = 1000; // the Weibull plot of the main window, not a big graph

// Maps the names accepted by --kind to kind numbers. The numbers must not be negative, because
// RunGraph uses -1 for a kind that was not given.
constexpr struct {
    const char* name;
    int kind;
} kKinds[] = {{"histogram", graphs::BigHistogram},
              {"boxplot", graphs::BigBoxplot},
              {"timeseries", graphs::BigTimeSerie},
              {"correlation", graphs::BigCorrelation},
              {"dotplot", graphs::BigIndDotPlot},
              {"distfit", graphs::BigDistFit},
              {"controlchart", graphs::BigControlChart},
              {"doe", graphs::BigDoeEffects},
              {"weibull", kWeibullKind}};

// The range is tested only after the text has parsed as a whole number. Both ends are allowed:
// "100" and "10000" pass, "99" and "10001" do not.
bool ParsePixels(const std::string& text, int& value) {
    return ParseWholeNumber(text, value) && value >= 100 && value <= kMaxPictureSide;
}

} // namespace

// The order of the checks decides which error a user sees when several apply: a malformed --width
// is reported before a missing --kind, and a missing --kind before a missing FILE. Argument errors
// leave through UsageError, file and data errors through Fail.
int RunGraph(const std::vector<std::string>& args) {
    CommandLine cl("graph", kUsage,
                   {{"--kind", true},
                    {"--column", true},
                    {"--width", true},
                    {"--height", true},
                    {"--scale", true},
                    {"--compare", true},
                    {"--same-axis", false},
                    {"--spread", false},
                    kHeaderOption,
                    kSheetOption,
                    kRangeOption,
                    kDecimalsOption,
                    kConfidenceOption,
                    kBoundsOption,
                    {"-o", true},
                    {"--output", true}});
    if (const auto status = cl.Parse(args)) return *status;
    int kind = -1;
    if (cl.Has("--kind")) {
        const std::string name = cl.Value("--kind");
        // The comparison is on the exact text, so "Histogram" with a capital is an unknown kind.
        const auto* it = std::find_if(std::begin(kKinds), std::end(kKinds),
                                      [&](const auto& k) { return name == k.name; });
        if (it == std::end(kKinds)) return cl.UsageError("unknown graph kind \"" + name + "\"");
        kind = it->kind;
    }
    // 0 stands for no column. Letters that cannot be read also give 0 but are refused at once, so
    // further down 0 can only mean that --column was left out.
    int column = 0;
    if (cl.Has("--column")) {
        column = CommandLine::ColumnFromLetters(cl.Value("--column"));
        if (column == 0)
            return cl.UsageError("--column needs letters from \"A\" to \"IP\", not \"" +
                                 cl.Value("--column") + "\"");
    }
    int width = 600, height = 450;
    for (const char* option : {"--width", "--height"}) {
        if (!cl.Has(option)) continue;
        // The reference lets one loop body check both options and store into the matching
        // variable; an option that is absent keeps its default.
        int& target = std::string(option) == "--width" ? width : height;
        if (!ParsePixels(cl.Value(option), target))
            return cl.UsageError(std::string(option) +
                                 " needs a whole number from 100 to 10000, not \"" +
                                 cl.Value(option) + "\"");
    }
    long long scale = 1;
    // The range 1 to 4 still lets 3 through, so it is excluded separately, and only once the text
    // has parsed.
    if (cl.Has("--scale") &&
        (!CommandLine::WholeNumber(cl.Value("--scale"), 1, 4, scale) || scale == 3))
        return cl.UsageError(CommandLine::Needs("--scale", "1, 2 or 4", cl.Value("--scale")));
    const std::string compare = cl.Value("--compare");
    // The compared column has a smaller range than --column: letters up to "CU" rather than "IP".
    if (cl.Has("--compare") && LettersToColumn(compare).column == 0)
        return cl.UsageError("--compare needs letters from \"A\" to \"CU\", not \"" + compare +
                             "\"");
    const bool sameAxis = cl.Has("--same-axis");
    const bool header = cl.Has("--header");
    std::string decimals;
    if (const auto status = cl.ReadDecimals(decimals)) return *status;
    WeibullBoundOptions weibull;
    if (const auto status = ReadWeibullBoundOptions(cl, weibull)) return *status;
    // -o takes precedence when both spellings are given; --output serves as its default.
    const std::string out = cl.Value("-o", cl.Value("--output"));
    if (cl.Positional().size() > 1) return cl.UsageError("only one FILE may be given");
    if (kind < 0) return cl.UsageError("no --kind given");
    // The DOE effects graph covers every level group and the Weibull plot every column, so these
    // two kinds can do without a column.
    if (column == 0 && kind != graphs::BigDoeEffects && kind != kWeibullKind)
        return cl.UsageError("no --column given");
    if (cl.Positional().empty()) return cl.UsageError("no FILE given");
    const std::string& file = cl.Positional()[0];
    if (out.empty()) return cl.UsageError("no output file given (-o OUT.png)");
    const PictureFormat format = PictureFormatOfName(out);
    if (scale != 1 && format != PictureFormat::Png)
        return cl.UsageError("--scale is for PNG pictures; SVG and PDF hold vector shapes");
    // The larger side decides. With a width of 3000, --scale 2 gives 6000 pixels and passes, while
    // --scale 4 gives 12000 and is refused. At scale 1 the test cannot fail, since ParsePixels has
    // already limited both sides.
    if (std::max(width, height) * scale > kMaxPictureSide)
        return cl.UsageError("--scale " + std::to_string(scale) + " makes a PNG of " +
                             std::to_string(width * scale) + " x " +
                             std::to_string(height * scale) + " pixels; each side may have " +
                             std::to_string(kMaxPictureSide) + " at most");

    // Fonts need a GUI application; without a display it runs on the offscreen platform.
    const OffscreenGui gui;

    const FixedWidthMeasure font;
    OpenedWorkspace opened =
        OpenWorkspaceFile("graph", file, header, decimals, font, ReadSheetOptions(cl));
    if (!opened.ws) return cl.Fail(opened.error);
    // A borrowed pointer: `opened` keeps owning the workspace and must stay in scope until the
    // picture is written, because the drawing callbacks read through it.
    Workspace* ws = opened.ws.get();
    if (!compare.empty()) {
        ws->tables.ResultTable.SetCell(column, 0, LettersToColumn(compare).text);
        MarkCellEdited(*ws, TableId::Result, column, 0);
        // The edited cell has to go through a recalculation before drawing, so that the graph
        // rests on the new compare setting and not on results from before it.
        Recalculate(*ws, opened.doc, font);
    }

    if (kind == kWeibullKind) {
        // A document in another mode, or a CSV file, is analysed in Weibull mode: every entry a
        // failure unless the document marks it a suspension.
        ws->settings.confidencePercent = weibull.confidence;
        // Confidence and bounds are stored ahead of the mode switch or recalculation below, so the
        // analysis made there already uses them. Setting them later would need another
        // recalculation.
        ws->settings.weibullBounds = weibull.bounds;
        // A document already in Weibull mode needs no switch, only a recalculation for the
        // settings just stored.
        if (ws->settings.mode != ModeWeibull) {
            // Weibull mode's table is smaller than Basic mode's: a larger input is refused
            // rather than analysed in part.
            if (!SwitchMode(*ws, opened.doc, ModeWeibull, font))
                return cl.Fail(ModeRefusedMessage(ModeWeibull) + " Nothing was written.");
        } else
            Recalculate(*ws, opened.doc, font);
        // One analysable column is enough for a plot. Columns count from 1, so when LastLifeColumn
        // gives 0 the loop does not run and the request is refused.
        bool any = false;
        for (int c = 1; c <= LastLifeColumn(ws->analysis, ws->tables); ++c)
            any = any || LifeColumnAnalysable(ws->analysis, c);
        if (!any)
            return cl.Fail("no column gives a Weibull fit (each needs more than two failures that "
                           "differ); nothing was written");
        // The callback captures by reference, so it may only run while this scope is alive;
        // WriteGraphPicture is called right below, within it.
        const GraphDrawing plot{width, height, [&](graphs::Canvas& canvas) {
                                    DrawWeibullPlot(graphs::GraphInputOf(*ws), ws->life, canvas,
                                                    width, height);
                                }};
        const WriteResult written = WriteGraphPicture(out, plot, format, static_cast<int>(scale));
        if (!written.ok) return cl.Fail(written.message);
        return 0;
    }

    graphs::BigGraphChoice choice;
    choice.column = column;
    choice.kind = kind;
    choice.square = false;
    choice.sameAxis = sameAxis;
    // The distribution fit is square: the default 600 x 450 becomes 450 x 450. Both variables
    // change here, before the trial canvas and the final drawing take their size from them.
    if (kind == graphs::BigDistFit) width = height = std::min(width, height);
    graphs::RecordingCanvas check(width, height);
    graphs::DoeGraphOptions doe;
    if (kind == graphs::BigDoeEffects) {
        doe.spread = cl.Has("--spread");
        // Only the DOE graph fills these options; the other kinds pass them on with their
        // defaults.
        doe.aliased = AliasedInteractionsOf(*ws, opened.doc.doe);
    }
    // A trial run on a recording canvas: DrawBigGraph returns false when the data gives no such
    // graph, and finding that out here means no output file is begun for it.
    if (!graphs::DrawBigGraph(graphs::GraphInputOf(*ws), choice, width, height, check, doe)) {
        if (kind == graphs::BigDoeEffects)
            return cl.Fail("the document gives no DOE effects graph (it needs GRR or DOE mode and "
                           "level groups whose means differ); nothing was written");
        // The DOE kind has already returned above, and every other kind on this path was required
        // to have a column, so there are letters to name.
        return cl.Fail("column " + ColumnLetters(column) +
                       " gives no graph of this kind (too few values, no spread, or no compared "
                       "column); nothing was written");
    }
    // Draws again with the same choice, size and options as the trial, so the picture is the one
    // that was just accepted. The callback drops the result of DrawBigGraph because the trial has
    // settled it; a change to the arguments of one call belongs in the other too.
    const GraphDrawing graph{width, height, [&](graphs::Canvas& canvas) {
                                 graphs::DrawBigGraph(graphs::GraphInputOf(*ws), choice, width,
                                                      height, canvas, doe);
                             }};
    const WriteResult written = WriteGraphPicture(out, graph, format, static_cast<int>(scale));
    if (!written.ok) return cl.Fail(written.message);
    return 0;
}

} // namespace statrix::cli
