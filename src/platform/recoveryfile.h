// The recovery file of a window with unsaved work: the workspace written as a document into the
// application-data folder while there are unsaved changes, so that the work of a window that
// ended without saving (killed, crashed, a power cut) can be opened again at the next start.
//
// Each window's file is named after its process ("recovery-<pid>.statrix") and guarded by a lock
// file beside it that the window holds while it runs; a recovery file is offered only once its
// lock is free (QLockFile: its process is gone, or the process with that number is another
// program), so running windows never recover each other's live work. The file is written
// through the atomic writer, from a copy of the workspace on a thread of its own, so typing never
// waits for it.
#pragma once

#include "documents/documentstate.h"
#include "workspace/workspace.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class QLockFile;

namespace statrix {

// What a document of the workspace holds, copied so that another thread can write it while the
// window goes on: the input table with its parsed numbers, the result settings, the factorial,
// GRR and DOE ANOVA tables, the suspension marks, the settings and the document's DOE state.
struct WorkspaceSnapshot {
    std::unique_ptr<Workspace> ws;
    DocumentState doc;
};
WorkspaceSnapshot TakeSnapshot(const Workspace& ws, const DocumentState& doc);

// A recovery file left by a window whose process has ended.
struct LeftRecoveryFile {
    std::string path;
    std::int64_t modifiedMsSinceEpoch = 0;
    std::string modifiedText; // local time, "2024-05-01 14:03"
};

class RecoveryFile {
public:
    // The file of this process in `folder` (created when missing); an empty folder disables it.
    // Lock files left by windows that ended without unsaved work are removed.
    explicit RecoveryFile(std::string folder);
    // Waits for a write still running; the file itself stays (Remove() takes it away).
    ~RecoveryFile();
    RecoveryFile(const RecoveryFile&) = delete;
    RecoveryFile& operator=(const RecoveryFile&) = delete;

    bool Enabled() const { return !path_.empty(); }
    const std::string& Path() const { return path_; }
    // A write started by Write() is still running.
    bool Busy() const { return busy_.load(); }
    // Writes the snapshot's document text to the file on a thread of its own; false (nothing
    // started) while a write runs or when the file is disabled.
    bool Write(WorkspaceSnapshot snapshot);
    // Waits for a write still running.
    void Wait();
    // Whether the last write that ended succeeded, and its message when not.
    bool LastWriteOk() const;
    std::string LastWriteMessage() const;
    // Waits for a write still running, then deletes the file.
    void Remove();
    // Takes the left file `from` as this window's own (a rename): the recovered work stays safe
    // until the window writes or removes its file.
    bool Adopt(const std::string& from);

    // The recovery files in `folder` whose windows have ended, the newest first.
    static std::vector<LeftRecoveryFile> LeftFiles(const std::string& folder);
    // Deletes a left recovery file and its lock.
    static void Discard(const std::string& path);

private:
    std::string folder_;
    std::string path_;
    std::unique_ptr<QLockFile> lock_;
    std::thread writer_;
    std::atomic<bool> busy_{false};
    std::atomic<bool> lastOk_{true};
    mutable std::mutex messageMutex_;
    std::string lastMessage_; // of the last write that ended
};

} // namespace statrix
