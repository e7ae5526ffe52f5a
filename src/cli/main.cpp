// statrix-cli: the Statrix core without windows, for batch work and automation.
#include "cli/commands.h"

#include "platform/folders.h"

#include <QString>
#include <QtGlobal>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#ifdef STATRIX_CLI_DRAWING_PROGRAM
#include <unistd.h>
#endif

namespace {

void PrintHelp() {
    std::fputs(
        "Usage: statrix-cli COMMAND [ARGS...]\n"
        "\n"
        "Commands:\n"
        "  dist FUNCTION ARG...   distribution calculator (statrix-cli dist --help)\n"
        "  report [--json] FILE   result table of a document or CSV file (statrix-cli report "
        "--help)\n"
        "  graph --kind K ... FILE -o OUT.png   big graph of a column, or the Weibull plot\n"
        "                         (statrix-cli graph --help)\n"
        "  surface [--json] FILE  response-surface regression of a DOE document (statrix-cli "
        "surface --help)\n"
        "  weibayes --beta B ...  reliability demonstration test plan (statrix-cli weibayes "
        "--help)\n"
        "  life --column A ... FILE   life data by distribution: fits, bounds, B-lives\n"
        "                         (statrix-cli life --help)\n"
        "  test TEST --columns A,B,... FILE   multi-column tests (statrix-cli test --help)\n"
        "  proportions --samples N --events X ...   proportions test (statrix-cli proportions "
        "--help)\n"
        "  chisquare --columns A[,B] FILE   chi-square test of counts (statrix-cli chisquare "
        "--help)\n"
        "  boxcox --column A FILE   Box-Cox lambda of a column (statrix-cli boxcox --help)\n"
        "  print --pdf OUT.pdf FILE   the printout of a document as a PDF file (statrix-cli "
        "print --help)\n"
        "  chart --kind K --column A ... FILE   control chart of a column (statrix-cli chart "
        "--help)\n"
        "  capability --column A ... FILE   process capability of a column (statrix-cli "
        "capability --help)\n"
        "  --help                 this text\n"
        "  --version              the program version\n",
        stdout);
}

// Qt's own notes (for example "XDG_RUNTIME_DIR not set" where the environment has no runtime
// folder) are not part of the output: stderr carries only the program's one line per problem.
// Critical and fatal messages still go through.
void QuietQtNotes(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // This handler replaces Qt's default output, so debug, info and warning messages are dropped
    // for good. After a fatal message Qt still ends the program once the handler returns.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "statrix-cli: %s\n", message.toLocal8Bit().constData());
}

using Command = int (*)(const std::vector<std::string>& args);

Command FindCommand(const std::string& name) {
    static const struct {
        const char* name;
        Command run;
    } kCommands[] = {
        {"dist", statrix::cli::RunDist},
        {"report", statrix::cli::RunReport},
#ifndef STATRIX_CLI_DRAWING_PROGRAM
        {"graph", statrix::cli::RunGraph},
#endif
        {"surface", statrix::cli::RunSurface},
        {"weibayes", statrix::cli::RunWeibayes},
        {"life", statrix::cli::RunLife},
        {"test", statrix::cli::RunTest},
        {"proportions", statrix::cli::RunProportions},
        {"chisquare", statrix::cli::RunChiSquare},
        {"boxcox", statrix::cli::RunBoxCox},
#ifndef STATRIX_CLI_DRAWING_PROGRAM
        {"print", statrix::cli::RunPrint},
        {"chart", statrix::cli::RunChart},
        {"capability", statrix::cli::RunCapability},
#endif
    };
    for (const auto& c : kCommands)
        if (name == c.name) return c.run;
    return nullptr;
}

#ifdef STATRIX_CLI_DRAWING_PROGRAM
// The commands that draw (graph, print, chart, capability) need Qt's painting, fonts and SVG
// libraries, whose loading and linking take more than half of this program's start-up. They run
// in the drawing program beside this one (the same commands with those added): the process becomes
// that program, with the same arguments, streams and exit status, before anything is printed or
// read. Returns only when it cannot be started, with the status of a missing file.
bool DrawingCommand(const std::string& name) {
    return name == "graph" || name == "print" || name == "chart" || name == "capability";
}

int RunDrawingProgram(char** argv) {
    const std::string program = statrix::ProgramFolder() + STATRIX_CLI_DRAWING_PROGRAM;
    execv(program.c_str(), argv);
    std::fprintf(stderr, "statrix-cli: cannot start \"%s\": %s\n", program.c_str(),
                 std::strerror(errno));
    return 1;
}
#endif

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(QuietQtNotes);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        PrintHelp();
        return args.empty() ? 2 : 0;
    }
    if (args[0] == "--version") {
        std::printf("statrix-cli %s\n", STATRIX_VERSION);
        return 0;
    }
    const std::string command = args[0];
#ifdef STATRIX_CLI_DRAWING_PROGRAM
    if (DrawingCommand(command)) return RunDrawingProgram(argv);
#endif
    args.erase(args.begin());
    const Command run = FindCommand(command);
    if (!run) {
        std::fprintf(stderr, "statrix-cli: unknown command '%s' (see statrix-cli --help)\n",
                     command.c_str());
        return 2;
    }
    // The window's start-up: the tables "n", "a" and "x" beside the program. A missing or broken
    // file is a warning (its built-in values are used); the command's status does not change.
    for (const std::string& message : statrix::LoadProgramStatisticalTables())
        std::fprintf(stderr, "statrix-cli: warning: %s\n", message.c_str());
    return run(args);
}
