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

inline CliRun RunStatrixCli(const QStringList& args) {
    QProcess process;
    process.start(QStringLiteral(STATRIX_BIN_DIR "statrix-cli"), args);
    CliRun run;
    if (!process.waitForStarted(10000)) {
        ADD_FAILURE() << "cannot start " STATRIX_BIN_DIR "statrix-cli (built?)";
        return run;
    }
    process.waitForFinished(60000);
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

} // namespace statrix::testing
