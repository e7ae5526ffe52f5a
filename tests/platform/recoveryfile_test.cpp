// The recovery file's parts below the window: the copy of the workspace writes the same
// document as the workspace itself, and only files whose window has ended are offered.
#include "platform/recoveryfile.h"

#include "documents/document.h"
#include "documents/textfile.h"
#include "pipeline/recalculate.h"
#include "workspace/fixedwidthmeasure.h"
#include "workspace/modes.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace statrix {
namespace {

const FixedWidthMeasure kFont;

// The snapshot is all a document needs: the same text in every mode, numbers at full precision,
// names, remarks, typed tolerances, factor names and suspension marks included.
TEST(RecoverySnapshot, WritesTheDocumentOfTheWorkspace) {
    for (StatMode mode : {ModeBasic, ModeWeibull, ModeDoe}) {
        SCOPED_TRACE(Modes(mode).name);
        auto ws = std::make_unique<Workspace>();
        InitialiseWorkspace(*ws);
        ws->settings.mode = mode;
        ApplyModeShape(*ws);
        ws->settings.decimals = 3;
        TextGrid& input = ws->data.InputTable;
        input.SetCell(1, 1, "Bore, mm");
        for (int r = 2; r <= 40; ++r) input.SetCell(1 + r % 3, r, std::to_string(r / 7.0));
        input.SetCell(2, 41, "broken gauge");
        ws->tables.ResultTable.SetCell(1, 0, "B");
        ws->tables.ResultTable.SetCell(2, 2, "10.123456");
        ws->tables.FactorialTable.SetCell(1, 1, "Temp");
        ws->life.SuspensionMarks(1, 4) = 1;
        InvalidateAllColumns(*ws);
        Recalculate(*ws, kFont);
        DocumentState doc;
        const WorkspaceSnapshot snapshot = TakeSnapshot(*ws, doc);
        EXPECT_EQ(DocumentText(*snapshot.ws, snapshot.doc), DocumentText(*ws, doc));
    }
}

TEST(RecoveryFile, OffersOnlyTheFilesOfEndedWindows) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString() + "/recovery/";
    RecoveryFile own(folder);
    ASSERT_TRUE(own.Enabled());
    auto ws = std::make_unique<Workspace>();
    InitialiseWorkspace(*ws);
    ASSERT_TRUE(own.Write(TakeSnapshot(*ws, DocumentState{})));
    own.Wait();
    ASSERT_TRUE(own.LastWriteOk());
    ASSERT_TRUE(QFile::exists(QString::fromStdString(own.Path())));

    // A file without a live lock: its window ended (a process number no window holds).
    const std::string ended = folder + "recovery-999999999.statrix";
    ASSERT_TRUE(WriteFileAtomically(ended, "<%Input%>\r\n").ok);
    const std::vector<LeftRecoveryFile> left = RecoveryFile::LeftFiles(folder);
    ASSERT_EQ(left.size(), 1u); // this process's own file is live work
    EXPECT_EQ(QDir::cleanPath(QString::fromStdString(left[0].path)).toStdString(),
              QDir::cleanPath(QString::fromStdString(ended)).toStdString());
    EXPECT_EQ(left[0].modifiedText.size(), std::string("2024-05-01 14:03").size());

    RecoveryFile::Discard(left[0].path);
    EXPECT_TRUE(RecoveryFile::LeftFiles(folder).empty());
    own.Remove();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(own.Path())));
}

// A window killed with no unsaved work leaves only its lock; the next window removes it (the
// locks of dead windows piled up in the folder). A live window's lock stays.
TEST(RecoveryFile, RemovesTheLocksOfEndedWindows) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + "/recovery/";
    ASSERT_TRUE(QDir().mkpath(folder));
    // A lock as a window writes it, then given the number of a process that does not run.
    const QString stale = folder + "recovery-999999999.lock";
    QByteArray content;
    {
        QLockFile model(stale);
        ASSERT_TRUE(model.tryLock(0));
        QFile file(stale);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        content = file.readAll();
    }
    ASSERT_FALSE(QFile::exists(stale));
    content = "999999999" + content.mid(content.indexOf('\n'));
    {
        QFile file(stale);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QLockFile live(folder + "recovery-live.lock"); // held by this running process
    ASSERT_TRUE(live.tryLock(0));

    RecoveryFile own(folder.toStdString());
    ASSERT_TRUE(own.Enabled());
    EXPECT_FALSE(QFile::exists(stale));
    EXPECT_TRUE(QFile::exists(folder + "recovery-live.lock"));
    EXPECT_TRUE(live.isLocked());
}

} // namespace
} // namespace statrix
