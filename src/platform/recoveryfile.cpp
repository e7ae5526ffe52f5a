// The recovery file: the snapshot, the background write and the files left by ended windows.
#include "platform/recoveryfile.h"

#include "documents/document.h"
#include "documents/textfile.h"
#include "workspace/modes.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

#include <algorithm>

namespace statrix {

namespace {

const char* const kPrefix = "recovery-";
const char* const kExtension = ".statrix";

QString LockPathOf(const QString& recoveryPath) {
    QString lock = recoveryPath;
    lock.chop(static_cast<int>(qstrlen(kExtension)));
    return lock + QStringLiteral(".lock");
}

// Copies the parsed numbers and their "holds a number" marks of every column.
void CopyParsedInput(const DataTable& from, DataTable& to) {
    for (int c = 0; c < ArrayColumns; ++c) {
        const int last = from.CellTextCache.LastRow(c);
        if (last == 0) continue;
        std::copy(from.CellValuesBackup.Column(c), from.CellValuesBackup.Column(c) + last + 1,
                  to.CellValuesBackup.Column(c));
        for (int r = 0; r <= last; ++r)
            to.CellTextCache.SetHasNumber(c, r, from.CellTextCache.HasNumber(c, r));
    }
}

// Removes the lock files in `dir` whose processes have ended: a window that dies without unsaved
// work leaves its lock behind with no recovery file beside it (only a clean exit removes it).
// Probing such a lock takes it over as stale and unlocking removes it; a running window's lock
// refuses the probe and stays.
void RemoveStaleLocks(const QDir& dir, const QString& ownLock) {
    const QStringList locks =
        dir.entryList({QStringLiteral("%1*.lock").arg(QLatin1String(kPrefix))}, QDir::Files);
    for (const QString& name : locks) {
        const QString path = dir.filePath(name);
        if (path == ownLock) continue;
        QLockFile probe(path);
        probe.setStaleLockTime(0);
        if (probe.tryLock(0)) probe.unlock();
    }
}

} // namespace

WorkspaceSnapshot TakeSnapshot(const Workspace& ws, const DocumentState& doc) {
    // A fresh workspace costs next to nothing until written: its arrays take memory page by page.
    WorkspaceSnapshot snapshot{std::make_unique<Workspace>(), doc};
    Workspace& to = *snapshot.ws;
    to.settings = ws.settings;
    to.data.InputTable = ws.data.InputTable;
    CopyParsedInput(ws.data, to.data);
    to.data.Tolerances = ws.data.Tolerances;
    to.data.InputExtent = ws.data.InputExtent;
    to.analysis.AnalysisExtent = ws.analysis.AnalysisExtent;
    to.tables.ResultTable = ws.tables.ResultTable;
    to.tables.FactorialTable = ws.tables.FactorialTable;
    to.tables.GrrTable = ws.tables.GrrTable;
    to.tables.FactorialExtent = ws.tables.FactorialExtent;
    if (ModeOf(ws).marksSuspensions) {
        const ColumnArray<int>& marks = ws.life.SuspensionMarks;
        for (int c = 0; c < ArrayColumns; ++c)
            std::copy(marks.Column(c), marks.Column(c) + marks.Rows(),
                      to.life.SuspensionMarks.Column(c));
    }
    return snapshot;
}

RecoveryFile::RecoveryFile(std::string folder) : folder_(std::move(folder)) {
    if (folder_.empty()) return;
    const QString dir = QString::fromStdString(folder_);
    if (!QDir().mkpath(dir)) return;
    const QString path = QDir(dir).filePath(QStringLiteral("%1%2%3")
                                                .arg(QLatin1String(kPrefix))
                                                .arg(QCoreApplication::applicationPid())
                                                .arg(QLatin1String(kExtension)));
    lock_ = std::make_unique<QLockFile>(LockPathOf(path));
    // Held for the whole run: it tells other windows that this file is live work.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) {
        lock_.reset();
        return;
    }
    path_ = path.toStdString();
    RemoveStaleLocks(QDir(dir), LockPathOf(path));
}

RecoveryFile::~RecoveryFile() {
    Wait();
}

bool RecoveryFile::Write(WorkspaceSnapshot snapshot) {
    if (!Enabled() || busy_.load()) return false;
    Wait();
    busy_.store(true);
    writer_ = std::thread([this, snapshot = std::move(snapshot)]() mutable {
        const WriteResult written =
            WriteFileAtomically(path_, DocumentText(*snapshot.ws, snapshot.doc));
        {
            const std::lock_guard<std::mutex> guard(messageMutex_);
            lastMessage_ = written.message;
        }
        lastOk_.store(written.ok);
        snapshot.ws.reset();
        busy_.store(false);
    });
    return true;
}

void RecoveryFile::Wait() {
    if (writer_.joinable()) writer_.join();
}

bool RecoveryFile::LastWriteOk() const {
    return lastOk_.load();
}

std::string RecoveryFile::LastWriteMessage() const {
    const std::lock_guard<std::mutex> guard(messageMutex_);
    return lastMessage_;
}

void RecoveryFile::Remove() {
    Wait();
    if (Enabled()) QFile::remove(QString::fromStdString(path_));
}

bool RecoveryFile::Adopt(const std::string& from) {
    if (!Enabled()) return false;
    Wait();
    const QString own = QString::fromStdString(path_);
    QFile::remove(own);
    const bool moved = QFile::rename(QString::fromStdString(from), own);
    QFile::remove(LockPathOf(QString::fromStdString(from)));
    return moved;
}

std::vector<LeftRecoveryFile> RecoveryFile::LeftFiles(const std::string& folder) {
    std::vector<LeftRecoveryFile> left;
    if (folder.empty()) return left;
    const QDir dir(QString::fromStdString(folder));
    const QStringList names = dir.entryList(
        {QStringLiteral("%1*%2").arg(QLatin1String(kPrefix), QLatin1String(kExtension))},
        QDir::Files);
    for (const QString& name : names) {
        const QString path = dir.filePath(name);
        // Free only when no running window holds it: a lock of an ended process is stale and
        // taken over; 0 turns off the age limit, after which a live window's lock would count as
        // stale as well.
        QLockFile probe(LockPathOf(path));
        probe.setStaleLockTime(0);
        if (!probe.tryLock(0)) continue;
        probe.unlock();
        const QDateTime modified = QFileInfo(path).lastModified();
        left.push_back({path.toStdString(), modified.toMSecsSinceEpoch(),
                        modified.toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString()});
    }
    std::sort(left.begin(), left.end(), [](const LeftRecoveryFile& a, const LeftRecoveryFile& b) {
        return a.modifiedMsSinceEpoch > b.modifiedMsSinceEpoch;
    });
    return left;
}

void RecoveryFile::Discard(const std::string& path) {
    const QString file = QString::fromStdString(path);
    QFile::remove(file);
    QFile::remove(LockPathOf(file));
}

} // namespace statrix
