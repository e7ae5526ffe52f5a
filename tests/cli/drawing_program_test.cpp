// statrix-cli hands graph and print to statrix-cli-draw beside it, and loads no Qt Gui itself.
#include "support/clirun.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace statrix {
namespace {

namespace fs = std::filesystem;

const QString kBuilt = QStringLiteral(STATRIX_BIN_DIR "statrix-cli");
const QString kDraw = QStringLiteral(STATRIX_BIN_DIR "statrix-cli-draw");

// What the drawing program prints itself, statrix-cli prints through it: usage texts, bad usage
// and a file error, with the same status.
TEST(DrawingProgram, GraphAndPrintRunAsInTheDrawingProgram) {
    const QStringList runs[] = {{"graph", "--help"},
                                {"print", "--help"},
                                {"graph", "--kind", "histogram"},
                                {"print", "--pdf", "/nonexistent/x.pdf", "/nonexistent/y.csv"}};
    for (const QStringList& args : runs) {
        const testing::CliRun via = testing::RunStatrixCli(args, kBuilt);
        const testing::CliRun direct = testing::RunStatrixCli(args, kDraw);
        EXPECT_NE(via.status, -1) << args.join(' ').toStdString();
        EXPECT_EQ(via.status, direct.status) << args.join(' ').toStdString();
        EXPECT_EQ(via.out, direct.out) << args.join(' ').toStdString();
        EXPECT_EQ(via.err, direct.err) << args.join(' ').toStdString();
    }
}

// Without statrix-cli-draw beside it, graph and print say so and fail as a missing file does;
// the other commands do not need it.
TEST(DrawingProgram, MissingDrawingProgram) {
    const fs::path folder =
        fs::temp_directory_path() / ("statrix_draw_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const char* name : {"statrix-cli", "n", "a", "x"})
        fs::copy_file(fs::path(STATRIX_BIN_DIR) / name, folder / name);
    const QString program = QString::fromStdString((folder / "statrix-cli").string());
    for (const char* command : {"graph", "print"}) {
        const testing::CliRun run = testing::RunStatrixCli({command, "--help"}, program);
        EXPECT_EQ(run.status, 1) << command;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("statrix-cli: cannot start \"" +
                                    (folder / "statrix-cli-draw").string() + "\": ",
                                0),
                  0u)
            << run.err;
    }
    const testing::CliRun dist = testing::RunStatrixCli({"dist", "normal-cdf", "0"}, program);
    EXPECT_EQ(dist.status, 0);
    EXPECT_EQ(dist.out, "0.5\n");
    fs::remove_all(folder);
}

// The libraries statrix-cli loads (the dynamic loader lists them and stops when
// LD_TRACE_LOADED_OBJECTS is set): Qt Core, never Qt Gui or Svg, whose loading was more than half
// of every command's start-up.
TEST(DrawingProgram, CommandLineProgramLoadsNoQtGui) {
    ::setenv("LD_TRACE_LOADED_OBJECTS", "1", 1);
    const testing::CliRun cli = testing::RunStatrixCli({}, kBuilt);
    const testing::CliRun draw = testing::RunStatrixCli({}, kDraw);
    ::unsetenv("LD_TRACE_LOADED_OBJECTS");
    EXPECT_NE(cli.out.find("libQt6Core"), std::string::npos) << cli.out;
    EXPECT_EQ(cli.out.find("libQt6Gui"), std::string::npos) << cli.out;
    EXPECT_EQ(cli.out.find("libQt6Svg"), std::string::npos) << cli.out;
    EXPECT_NE(draw.out.find("libQt6Gui"), std::string::npos) << draw.out;
}

} // namespace
} // namespace statrix
