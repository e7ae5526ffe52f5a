// statrix-cli: the Statrix core without windows, for batch work and automation.
#include "cli/commands.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The command list here and the dispatch in main are separate: a new command needs an entry in
// both.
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
        "  weibayes --beta B ...  zero-failure test plan (statrix-cli weibayes --help)\n"
        "  test TEST --columns A,B,... FILE   multi-column tests (statrix-cli test --help)\n"
        "  proportions --samples N --events X ...   proportions test (statrix-cli proportions "
        "--help)\n"
        "  chisquare --columns A[,B] FILE   chi-square test of counts (statrix-cli chisquare "
        "--help)\n"
        "  boxcox --column A FILE   Box-Cox lambda of a column (statrix-cli boxcox --help)\n"
        "  print --pdf OUT.pdf FILE   the printout of a document as a PDF file (statrix-cli "
        "print --help)\n"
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

} // namespace

int main(int argc, char** argv) {
    // Installed before any command runs, so that messages from Qt objects created later already
    // pass through the filter.
    qInstallMessageHandler(QuietQtNotes);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        PrintHelp();
        // A call without arguments prints the same help but exits with 2, the status of an unknown
        // command, so a script notices it; help that was asked for exits with 0.
        return args.empty() ? 2 : 0;
    }
    if (args[0] == "--version") {
        std::printf("statrix-cli %s\n", STATRIX_VERSION);
        return 0;
    }
    const std::string command = args[0];
    // Takes the command name off, so each Run function gets only its own options and arguments.
    // The name was copied first because erase shifts the elements.
    args.erase(args.begin());
    // Names must match exactly, so "Report" falls through to the error at the end. The command's
    // return value becomes the exit status.
    if (command == "dist") return statrix::cli::RunDist(args);
    if (command == "report") return statrix::cli::RunReport(args);
    if (command == "graph") return statrix::cli::RunGraph(args);
    if (command == "surface") return statrix::cli::RunSurface(args);
    if (command == "weibayes") return statrix::cli::RunWeibayes(args);
    if (command == "test") return statrix::cli::RunTest(args);
    if (command == "proportions") return statrix::cli::RunProportions(args);
    if (command == "chisquare") return statrix::cli::RunChiSquare(args);
    if (command == "boxcox") return statrix::cli::RunBoxCox(args);
    if (command == "print") return statrix::cli::RunPrint(args);
    std::fprintf(stderr, "statrix-cli: unknown command '%s' (see statrix-cli --help)\n",
                 command.c_str());
    return 2;
}
