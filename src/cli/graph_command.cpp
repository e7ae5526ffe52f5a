// statrix-cli graph: opens a workspace document or a CSV file, recalculates it as the main window
// does and writes the big graph window's picture of one column as a PNG file.
#include "cli/commands.h"
#include "cli/workspacefile.h"

#include "documents/csv.h"
#include "documents/document.h"
#include "documents/documentstate.h"
#include "graphs/biggraph.h"
#include "pipeline/recalculate.h"
#include "platform/qimagecanvas.h"
#include "reliability/weibull.h"
#include "reliability/weibullplot.h"
#include "workspace/fixedwidthmeasure.h"
#include "workspace/workspace.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QString>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace statrix::cli {

namespace {

constexpr const char* kUsage =
    "Usage: statrix-cli graph --kind KIND [--column LETTERS] [--width W] [--height H]\n"
    "                         [--same-axis] [--compare LETTERS] [--decimals N] [--header]\n"
    "                         [--confidence N] [--bounds both|lower|upper] FILE -o OUT.png\n"
    "\n"
    "Opens a Statrix document (.statrix, .stx) or a CSV file (.csv, .txt, .tsv), recalculates it\n"
    "and writes the big graph of one column as a PNG picture.\n"
    "  --kind KIND      histogram, boxplot, timeseries, correlation, dotplot, distfit,\n"
    "                   controlchart or doe (GRR and DOE modes: the DOE effects graph of every\n"
    "                   level group), or weibull (the Weibull plot of every column, analysed\n"
    "                   in Weibull mode)\n"
    "  --column LETTERS the column, \"A\" to \"IP\"; for doe optional, its slot is shaded;\n"
    "                   not used by weibull\n"
    "  --width W        picture width in pixels (default 600, 100 to 10000)\n"
    "  --height H       picture height in pixels (default 450, 100 to 10000); the distribution\n"
    "                   fit is square with the smaller of the two as its side\n"
    "  --same-axis      boxplot and correlation on the common scale\n"
    "  --compare LETTERS the column's \"Compare with\" setting (the correlation's second column)\n"
    "  --decimals N     numbers on the graph with N decimals (default: the document's, else 2)\n"
    "  --header         the CSV file's first line holds the column names\n"
    "  --confidence N   weibull: confidence of the bound curves in percent, 0 to 100 (default 90)\n"
    "  --bounds B       weibull: both, lower or upper bound curves (default both)\n"
    "  -o OUT.png       the picture to write\n";

constexpr int kWeibullKind = 1000; // the Weibull plot of the main window, not a big graph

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

constexpr int kInputColumns = 250;

int Usage(const std::string& problem) {
    std::fprintf(stderr, "statrix-cli graph: %s\n%s", problem.c_str(), kUsage);
    return 2;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "statrix-cli graph: %s\n", message.c_str());
    return 1;
}

// Column letters "A" to "IP" (either case) to 1..250; 0 for anything else.
int ColumnFromLetters(std::string text) {
    for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    for (int c = 1; c <= kInputColumns; ++c)
        if (ColumnLetters(c) == text) return c;
    return 0;
}

bool ParsePixels(const std::string& text, int& value) {
    return ParseWholeNumber(text, value) && value >= 100 && value <= 10000;
}

} // namespace

int RunGraph(const std::vector<std::string>& args) {
    int kind = -1;
    int column = 0;
    int width = 600, height = 450;
    bool sameAxis = false, header = false;
    std::string decimals, file, out, compare;
    std::string confidence = "90";
    int bounds = 0;
    const char* const boundsNames[] = {"both", "lower", "upper"};
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (a == "--kind") {
            if (!hasValue) return Usage("--kind needs a graph kind");
            const std::string name = args[++i];
            const auto* it = std::find_if(std::begin(kKinds), std::end(kKinds),
                                          [&](const auto& k) { return name == k.name; });
            if (it == std::end(kKinds)) return Usage("unknown graph kind \"" + name + "\"");
            kind = it->kind;
        } else if (a == "--column") {
            if (!hasValue) return Usage("--column needs column letters");
            column = ColumnFromLetters(args[++i]);
            if (column == 0)
                return Usage("--column needs letters from \"A\" to \"IP\", not \"" + args[i] +
                             "\"");
        } else if (a == "--width" || a == "--height") {
            if (!hasValue) return Usage(a + " needs a number of pixels");
            int& target = a == "--width" ? width : height;
            if (!ParsePixels(args[++i], target))
                return Usage(a + " needs a whole number from 100 to 10000, not \"" + args[i] +
                             "\"");
        } else if (a == "--compare") {
            if (!hasValue) return Usage("--compare needs column letters");
            compare = args[++i];
            if (LettersToColumn(compare).column == 0)
                return Usage("--compare needs letters from \"A\" to \"CU\", not \"" + compare +
                             "\"");
        } else if (a == "--same-axis") {
            sameAxis = true;
        } else if (a == "--header") {
            header = true;
        } else if (a == "--decimals") {
            if (!hasValue) return Usage("--decimals needs a number");
            decimals = args[++i];
            int value = 0;
            if (!ParseWholeNumber(decimals, value) || value < 0 || value > 15)
                return Usage("--decimals needs a whole number from 0 to 15, not \"" + decimals +
                             "\"");
        } else if (a == "--confidence") {
            if (!hasValue) return Usage("--confidence needs a number");
            confidence = args[++i];
            int value = 0;
            if (!ParseWholeNumber(confidence, value) || value < 0 || value > 100)
                return Usage("--confidence needs a whole number from 0 to 100, not \"" +
                             confidence + "\"");
            confidence = std::to_string(value);
        } else if (a == "--bounds") {
            if (!hasValue) return Usage("--bounds needs both, lower or upper");
            const std::string name = args[++i];
            const auto* it = std::find(std::begin(boundsNames), std::end(boundsNames), name);
            if (it == std::end(boundsNames))
                return Usage("--bounds needs both, lower or upper, not \"" + name + "\"");
            bounds = static_cast<int>(it - std::begin(boundsNames));
        } else if (a == "-o" || a == "--output") {
            if (!hasValue) return Usage(a + " needs a file name");
            out = args[++i];
        } else if (a.size() > 1 && a[0] == '-') {
            return Usage("unknown option " + a);
        } else if (file.empty()) {
            file = a;
        } else {
            return Usage("only one FILE may be given");
        }
    }
    if (kind < 0) return Usage("no --kind given");
    if (column == 0 && kind != graphs::BigDoeEffects && kind != kWeibullKind)
        return Usage("no --column given");
    if (file.empty()) return Usage("no FILE given");
    if (out.empty()) return Usage("no output file given (-o OUT.png)");

    // Fonts need a GUI application; without a display it runs on the offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char arg0[] = "statrix-cli";
    static char* argv[] = {arg0, nullptr};
    std::optional<QGuiApplication> app;
    if (QGuiApplication::instance() == nullptr) app.emplace(argc, argv);

    const FixedWidthMeasure font;
    OpenedWorkspace opened = OpenWorkspaceFile("graph", file, header, decimals, font);
    if (!opened.ws) return Fail(opened.error);
    Workspace* ws = opened.ws.get();
    if (!compare.empty()) {
        ws->ResultTable.SetCell(column, 0, LettersToColumn(compare).text);
        MarkCellEdited(*ws, TableId::Result, column, 0);
        Recalculate(*ws, opened.doc.doe, font);
    }

    if (kind == kWeibullKind) {
        // A document in another mode, or a CSV file, is analysed in Weibull mode: every entry a
        // failure unless the document marks it a suspension.
        ws->settings.confidencePercent = confidence;
        ws->settings.weibullBounds = bounds;
        if (ws->settings.mode != ModeWeibull)
            SwitchMode(*ws, opened.doc.doe, ModeWeibull, font);
        else
            Recalculate(*ws, opened.doc.doe, font);
        bool any = false;
        for (int c = 1; c <= LastLifeColumn(*ws); ++c) any = any || LifeColumnAnalysable(*ws, c);
        if (!any)
            return Fail("no column gives a Weibull fit (each needs more than two failures that "
                        "differ); nothing was written");
        QImageCanvas canvas(width, height);
        DrawWeibullPlot(*ws, canvas, width, height);
        const QImage picture = canvas.Finish();
        if (!picture.save(QString::fromStdString(out), "PNG"))
            return Fail("the picture could not be written to \"" + out + "\"");
        return 0;
    }

    graphs::BigGraphChoice choice;
    choice.column = column;
    choice.kind = kind;
    choice.square = false;
    choice.sameAxis = sameAxis;
    if (kind == graphs::BigDistFit) width = height = std::min(width, height);
    QImageCanvas canvas(width, height);
    if (!graphs::DrawBigGraph(*ws, choice, width, height, canvas)) {
        if (kind == graphs::BigDoeEffects)
            return Fail("the document gives no DOE effects graph (it needs GRR or DOE mode and "
                        "level groups whose means differ); nothing was written");
        return Fail("column " + ColumnLetters(column) +
                    " gives no graph of this kind (too few values, no spread, or no compared "
                    "column); nothing was written");
    }
    const QImage picture = canvas.Finish();
    if (!picture.save(QString::fromStdString(out), "PNG"))
        return Fail("the picture could not be written to \"" + out + "\"");
    return 0;
}

} // namespace statrix::cli
