// The recovery file of unsaved work: written a moment after an edit, removed by a save and a
// clean exit, and offered again after the window's process was killed (a real SIGKILL of a
// window running in a child process). A running window's file is never offered to another.
#include "documents/ui/documentcommands.h"
#include "mainwindowfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStatusBar>

#include <csignal>
#include <cstdlib>

namespace statrix {
namespace {

const char* const kChildFolder = "STATRIX_TEST_RECOVERY_CHILD";

class RecoveryTest : public MainWindowFixture {
protected:
    // The window with its recovery file in `recoveryFolder`, written 50 ms after the last change.
    void OpenWithRecovery(const std::string& recoveryFolder) {
        form = std::make_unique<MainWindow>(services.platform, Folder());
        form->SetRecoveryFolder(recoveryFolder, 50);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QCoreApplication::processEvents();
        input = form->findChild<GridView*>("inputGrid");
        ASSERT_NE(input, nullptr);
    }
    static bool Exists(const std::string& path) {
        return QFile::exists(QString::fromStdString(path));
    }
    std::string RecoveryFolderOfTest() const { return Folder() + "recovery/"; }
    QStringList RecoveryFiles() const {
        return QDir(QString::fromStdString(RecoveryFolderOfTest()))
            .entryList({QStringLiteral("*.statrix")}, QDir::Files);
    }
};

TEST_F(RecoveryTest, UnsavedWorkIsKeptUntilSavedOrClosed) {
    OpenWithRecovery(RecoveryFolderOfTest());
    const std::string recovery = form->RecoveryPath();
    ASSERT_FALSE(recovery.empty());
    EXPECT_FALSE(Exists(recovery)); // nothing unsaved yet

    TypeInto(input, 1, 2, "12.3456789");
    PressEnter();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Exists(recovery); }, 5000));
    QTest::qWait(100); // the writer renames its complete file into place
    EXPECT_NE(ReadAll(recovery).find("\r\n12.3456789,"), std::string::npos);

    // A save removes it; the next edit brings it back; closing without saving removes it too.
    services.files.paths.push_back(Folder() + "saved.statrix");
    form->Documents().SaveAsClick();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Exists(recovery); }, 5000));
    TypeInto(input, 1, 3, "4");
    PressEnter();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Exists(recovery); }, 5000));
    services.messages.choices = {MessageService::Answer::No};
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(Exists(recovery));
    EXPECT_TRUE(RecoveryFiles().isEmpty());
}

// A write that fails leaves the work without its copy: the status bar says so once, and again
// only after a write has succeeded in between. Here a folder stands where the file would go.
TEST_F(RecoveryTest, AFailedWriteIsToldOnceInTheStatusBar) {
    OpenWithRecovery(RecoveryFolderOfTest());
    const QString recovery = QString::fromStdString(form->RecoveryPath());
    ASSERT_TRUE(QDir().mkpath(recovery));
    const auto status = [&] { return form->statusBar()->currentMessage().toStdString(); };
    const auto writeAfter = [&](int row, const char* text) {
        TypeInto(input, 1, row, text);
        PressEnter();
        form->statusBar()->clearMessage();
        QTest::qWait(400); // the write follows 50 ms after the last change
    };
    TypeInto(input, 1, 2, "12.5");
    PressEnter();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !status().empty(); }, 5000));
    EXPECT_EQ(status(), "The unsaved work could not be kept in a recovery file: Cannot save \"" +
                            QFileInfo(recovery).fileName().toStdString() + "\": it is a folder.");
    writeAfter(3, "4");
    EXPECT_EQ(status(), "") << "told once";

    ASSERT_TRUE(QDir(recovery).removeRecursively());
    writeAfter(4, "5");
    ASSERT_TRUE(Exists(form->RecoveryPath()));
    EXPECT_EQ(status(), "");
    QFile::remove(recovery);
    ASSERT_TRUE(QDir().mkpath(recovery));
    TypeInto(input, 1, 5, "6");
    PressEnter();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !status().empty(); }, 5000));

    ASSERT_TRUE(QDir(recovery).removeRecursively());
    services.messages.choices = {MessageService::Answer::No};
    form->close();
}

// Run only as the child of the next test: a window with unsaved work, killed while it waits.
TEST_F(RecoveryTest, ChildWindowWaitingToBeKilled) {
    const char* folder = std::getenv(kChildFolder);
    if (folder == nullptr) GTEST_SKIP() << "the child window of WorkOfAKilledWindowIsOffered";
    OpenWithRecovery(folder);
    TypeInto(input, 1, 2, "12.5");
    PressEnter();
    TypeInto(input, 1, 1, "Bore");
    PressEnter();
    const std::string recovery = form->RecoveryPath();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Exists(recovery) && ReadAll(recovery).find("Bore") != std::string::npos; },
        10000));
    std::printf("written\n");
    std::fflush(stdout);
    QTest::qWait(60000); // killed before this ends
}

TEST_F(RecoveryTest, WorkOfAKilledWindowIsOfferedAsAnUntitledModifiedDocument) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildFolder), QString::fromStdString(RecoveryFolderOfTest()));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=RecoveryTest.ChildWindowWaitingToBeKilled")});
    ASSERT_TRUE(child.waitForStarted(10000));
    QByteArray out;
    while (!out.contains("written") && child.state() == QProcess::Running)
        if (child.waitForReadyRead(30000))
            out += child.readAllStandardOutput();
        else
            break;
    ASSERT_TRUE(out.contains("written")) << out.toStdString();
    ASSERT_EQ(RecoveryFiles().size(), 1);

    // The child still runs: its live work is not offered.
    OpenWithRecovery(RecoveryFolderOfTest());
    EXPECT_TRUE(services.messages.shown.empty());
    form.reset();
    EXPECT_EQ(RecoveryFiles().size(), 1);

    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished(10000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    services.messages.answers = {true};
    OpenWithRecovery(RecoveryFolderOfTest());
    ASSERT_EQ(services.messages.shown.size(), 1u);
    const std::string& question = services.messages.shown[0].text;
    EXPECT_EQ(question.rfind("Recover the unsaved work of ", 0), 0u) << question;
    EXPECT_EQ(question.back(), '?');
    const Workspace& ws = form->Work();
    EXPECT_EQ(ws.data.InputTable.Cell(1, 1), "Bore");
    EXPECT_EQ(ws.data.CellValuesBackup(1, 2), 12.5);
    EXPECT_TRUE(form->Document().DocumentName.empty());
    EXPECT_TRUE(ws.status.DocumentModified);
    EXPECT_EQ(form->windowTitle(), "Statrix");
    // The status bar names no internal recovery file as if it were the user's document.
    const std::string status = form->statusBar()->currentMessage().toStdString();
    EXPECT_EQ(status.find("recovery-"), std::string::npos) << status;
    EXPECT_EQ(status.rfind("Recovered", 0), 0u) << status;
    // The recovered work is this window's unsaved work now: its own file holds it.
    EXPECT_EQ(RecoveryFiles(),
              QStringList{QFileInfo(QString::fromStdString(form->RecoveryPath())).fileName()});

    // Closed without saving: nothing is left to offer at the next start.
    services.messages.choices = {MessageService::Answer::No};
    form->close();
    form.reset();
    EXPECT_TRUE(RecoveryFiles().isEmpty());
}

} // namespace
} // namespace statrix
