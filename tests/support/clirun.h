// Runs the built statrix-cli as a user would, with its exit status and both output streams.
#pragma once

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>

namespace statrix::testing {

struct CliRun {
    int status = -1; // -1 when the program did not start or crashed
    std::string out;
    std::string err;
};

// `program` is the built statrix-cli unless a test runs a copy of it from another folder.
inline CliRun RunStatrixCli(const QStringList& args,
                            const QString& program = QStringLiteral(STATRIX_BIN_DIR
                                                                    "statrix-cli")) {
    QProcess process;
    process.start(program, args);
    CliRun run;
    if (!process.waitForStarted(10000)) {
        ADD_FAILURE() << "cannot start " << program.toStdString() << " (built?)";
        return run;
    }
    process.waitForFinished(60000);
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

} // namespace statrix::testing
