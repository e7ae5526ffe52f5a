// MainWindow: the recovery file of unsaved work. While the document has unsaved changes, a
// copy of the workspace is written to the recovery file a few seconds after the last change
// (RecoveryFile: atomically, on a thread of its own); saving, "&New" and a clean exit remove it.
// At the first activation the work of a window that ended without saving is offered again.
#include "app/mainwindow.h"

#include "documents/documentstate.h"
#include "documents/ui/documentcommands.h"
#include "platform/folders.h"
#include "platform/recoveryfile.h"

#include <QTimer>

#include <functional>

namespace statrix {

namespace {

// How often the window looks for changes; the write follows once none came for the delay.
constexpr int kRecoveryPollMs = 500;

std::uint64_t Mix(std::uint64_t key, std::uint64_t value) {
    // FNV-1a step over the value's whole word: equal keys for equal states, a different one
    // after nearly any change.
    return (key ^ value) * 1099511628211ULL;
}

} // namespace

void MainWindow::SetRecoveryFolder(const std::string& folder, int delayMs) {
    recovery_ = std::make_unique<RecoveryFile>(folder);
    recoveryFolder_ = folder;
    recoveryDelayMs_ = delayMs;
    if (recoveryTimer_ == nullptr) {
        recoveryTimer_ = new QTimer(this);
        connect(recoveryTimer_, &QTimer::timeout, this, &MainWindow::RecoveryTick);
    }
    recoveryTimer_->start(std::min(kRecoveryPollMs, std::max(delayMs, 10)));
}

const std::string& MainWindow::RecoveryPath() const {
    static const std::string none;
    return recovery_ != nullptr ? recovery_->Path() : none;
}

std::uint64_t MainWindow::ContentKey() const {
    const Workspace& ws = *ws_;
    std::uint64_t key = 14695981039346656037ULL;
    for (const TextGrid* grid :
         {&ws.data.InputTable, &ws.tables.ResultTable, &ws.tables.FactorialTable,
          &ws.tables.GrrTable, static_cast<const TextGrid*>(&doc_->DoeAnovaTable)})
        key = Mix(key, grid->Revision());
    const WorkspaceSettings& s = ws.settings;
    for (int value : {s.decimals, static_cast<int>(s.mode), s.graphKind, s.useResultColumn,
                      static_cast<int>(s.showGraph), static_cast<int>(s.showResult),
                      static_cast<int>(s.notNormal), static_cast<int>(s.destructive)})
        key = Mix(key, static_cast<std::uint64_t>(value));
    for (int selector : s.resultSelectors) key = Mix(key, static_cast<std::uint64_t>(selector));
    key = Mix(key, std::hash<std::string>{}(s.confidencePercent));
    key = Mix(key, doc_->doe.interactions.rows.size());
    return key;
}

void MainWindow::RecoveryTick() {
    if (recovery_ == nullptr || !recovery_->Enabled()) return;
    // A write that failed (a full disk, the file size limit) leaves the unsaved work without its
    // copy: the status bar says so once, until a write succeeds again.
    if (!recovery_->Busy()) {
        if (recovery_->LastWriteOk()) {
            recoveryFailureShown_ = false;
        } else if (!recoveryFailureShown_) {
            recoveryFailureShown_ = true;
            Hooks().showStatus("The unsaved work could not be kept in a recovery file: " +
                               recovery_->LastWriteMessage());
        }
    }
    if (!ws_->status.DocumentModified) {
        // Saved, or a new workspace: nothing left to recover.
        if (recoveryOnDisk_ && !recovery_->Busy()) {
            recovery_->Remove();
            recoveryOnDisk_ = false;
            writtenKey_ = 0;
        }
        return;
    }
    const std::uint64_t key = ContentKey();
    const std::int64_t now = MillisecondTick();
    if (key != seenKey_) {
        seenKey_ = key;
        lastChangeMs_ = now;
        return;
    }
    if (key == writtenKey_ || now - lastChangeMs_ < recoveryDelayMs_ || recovery_->Busy()) return;
    // A copy is taken here and written on the writer's thread (bench/recovery_bench.cpp).
    if (recovery_->Write(TakeSnapshot(*ws_, *doc_))) {
        writtenKey_ = key;
        recoveryOnDisk_ = true;
    }
}

void MainWindow::EndRecovery() {
    if (recovery_ == nullptr) return;
    if (recoveryTimer_ != nullptr) recoveryTimer_->stop();
    recovery_->Remove();
    recoveryOnDisk_ = false;
}

bool MainWindow::OfferRecovery() {
    if (recovery_ == nullptr || !recovery_->Enabled()) return false;
    for (const LeftRecoveryFile& left : RecoveryFile::LeftFiles(recoveryFolder_)) {
        if (left.path == recovery_->Path()) continue;
        if (!platform_.messages.AskYesNo("Statrix", "Recover the unsaved work of " +
                                                        left.modifiedText + "?")) {
            RecoveryFile::Discard(left.path);
            continue;
        }
        docs_->RecoverDocument(left.path);
        if (!ws_->status.DocumentModified) return false; // it did not read: the message said why
        // The recovered work is this window's unsaved work now, its file this window's.
        if (recovery_->Adopt(left.path)) {
            recoveryOnDisk_ = true;
            writtenKey_ = seenKey_ = ContentKey();
        }
        return true;
    }
    return false;
}

} // namespace statrix
