// DocumentCommands: the File menu's document, CSV and preferences entries and the window events
// that open documents (dropped files, the command-line document, closing the window). It works
// on the workspace and the document state through the platform's message boxes and file
// dialogs; the main window binds its menu entries and events to it and keeps its controls in
// step through the callbacks of DocumentWindow.
//
// Cancelling a dialog changes nothing: "&Open" and "&Import..." replace the workspace only once
// a file has been chosen and read, "Save as" writes nothing, and a "Save data?" answered Cancel
// (or Escape, or its close button), or answered Yes with a saving that is cancelled or fails,
// keeps the workspace (and the window) open.
//
// Nothing typed is lost: every command first commits a cell edit still open and recalculates
// when an edit is pending, so it reads what the user sees. "&Open", "&Import..." and a dropped
// file ask "Save data?" (Yes, No, Cancel) when there are unsaved changes, "&New" and "&Exit"
// always, closing the window when there are. A document is read into a workspace of
// its own and replaces the current one only when it reads without a problem; a file that does
// not read as a document (a CSV opened by mistake, a truncated or foreign file) changes nothing
// and does not become the document, so the next "&Save" cannot overwrite it.
#pragma once

#include "documents/documentstate.h"
#include "documents/services.h"
#include "numeric/numbertext.h"
#include "pipeline/recalculate.h"
#include "workspace/workspace.h"

#include <functional>
#include <string>
#include <vector>

namespace statrix {

extern const char* const kSaveDataQuestion; // "Save data?"

// What the commands ask of the main window; every callback is optional.
struct DocumentWindow {
    std::function<void(const std::string&)> setCaption;  // the window caption
    std::function<void(const std::string&)> setAppTitle; // the application (task bar) title
    std::function<void()> settingsChanged;               // controls follow ws.settings
    std::function<void()> tablesChanged;                 // table views follow their grids
    std::function<void(bool)> setGraphsEnabled;          // GraphsEnabled
    std::function<RecalcHooks()> hooks;                  // drawing and layout during recalculation
    std::function<void()> commitEdit; // ends a cell edit still open, handing its text over
    std::function<void(const std::string&)> showStatus; // what a command did, in the status bar
};

class DocumentCommands {
public:
    DocumentCommands(Workspace& ws, DocumentState& doc, Platform& platform,
                     const TextMeasure& resultFont, DocumentWindow window);

    void NewClick();    // "&New"
    void OpenClick();   // "&Open"
    void SaveClick();   // "&Save"
    void SaveAsClick(); // "Save as"
    // "&Exit": true when the window may close.
    bool ExitClick();
    // Closing the main window (close box, system menu, Alt+F4): true when it may close.
    bool CloseQuery();
    // Files dropped on the main window: the last one is opened.
    void FilesDropped(const std::vector<std::string>& paths);
    // The first activation of the main window: opens the first command-line argument, once.
    void FirstActivation(const std::string& argument);

    // "&Import...": a CSV or TSV file, or a sheet of a workbook (.xlsx, .xlsm, .ods, .xls); the
    // imported data become an untitled document.
    void ImportClick();
    // Opens the recovery file at `path` as an untitled, modified document (the work a window
    // left unsaved when it ended without saving).
    void RecoverDocument(const std::string& path);
    void ExportCsvClick(); // "E&xport csv"

    // "Save Preferences" into `folder` (the program's application-data folder; empty: nothing
    // is written); the start-up reading of the same file.
    void SafePreferencesClick(const std::string& folder);
    void LoadPreferencesAtStart(const std::string& folder);

    // Commits an open cell edit and recalculates when an edit is pending.
    void CommitEdits();

private:
    bool SaveDocumentAs();
    // "Save data?" when the workspace has unsaved changes; true when the command may go on
    // (answered No, or Yes and saved; Cancel stops it).
    bool AskToSaveChanges();
    MessageService::Answer AskSaveData();
    // Acts on the answer to "Save data?": true when the command may go on.
    bool AnswerSaveData(MessageService::Answer answer);
    // Caption and application title of a document without a name.
    void ShowUntitled();
    bool WriteDocumentNow();
    bool OpenDocument(const std::string& path);
    void ImportWorkbook(const std::string& path);
    void ShowImported(const std::string& path, const std::string& message);
    void ShowCaption();
    void Error(const std::string& message);
    // What a command did, in the window's status bar: "Saved basic-study.statrix".
    void Status(const std::string& text);
    RecalcHooks Hooks() const;
    void Recalc();

    Workspace& ws_;
    DocumentState& doc_;
    Platform& platform_;
    const TextMeasure& font_;
    DocumentWindow window_;
    bool commandLineDone_ = false;
    bool exitAnswered_ = false;
};

} // namespace statrix
