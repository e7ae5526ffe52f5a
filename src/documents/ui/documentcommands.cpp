#include "documents/ui/documentcommands.h"

#include "documents/csv.h"
#include "documents/document.h"
#include "documents/preferences.h"
#include "documents/textfile.h"

namespace statrix {

const char* const kSaveDataQuestion = "Save data?";

namespace {

const char* const kTitle = "Statrix";

FileDialogOptions DocumentSaveDialog() {
    return {"Save file", "statrix", "Statrix Files (*.statrix)|*.statrix", {}, true};
}
FileDialogOptions DocumentOpenDialog() {
    return {"Open file", "statrix", "Statrix Files (*.statrix)|*.statrix;*.stx", {}, false};
}
FileDialogOptions CsvOpenDialog() {
    return {"Open file", "csv", "CSV Files (*.csv)|*.csv", {}, false};
}
FileDialogOptions CsvSaveDialog() {
    return {"Save file", "csv", "CSV files (*.csv)|*.csv", {}, true};
}

} // namespace

DocumentCommands::DocumentCommands(Workspace& ws, DocumentState& doc, Platform& platform,
                                   const TextMeasure& resultFont, DocumentWindow window)
    : ws_(ws), doc_(doc), platform_(platform), font_(resultFont), window_(std::move(window)) {}

RecalcHooks DocumentCommands::Hooks() const {
    return window_.hooks ? window_.hooks() : RecalcHooks{};
}

void DocumentCommands::Recalc() {
    InvalidateAllColumns(ws_);
    Recalculate(ws_, font_, Hooks());
}

void DocumentCommands::Error(const std::string& message) {
    if (!message.empty()) platform_.messages.Information(kTitle, message);
}

void DocumentCommands::ShowCaption() {
    const std::string name = FileNamePart(doc_.DocumentName);
    if (window_.setCaption) window_.setCaption(std::string(kTitle) + " - " + name);
    if (window_.setAppTitle) window_.setAppTitle(name);
}

// The save dialog; the chosen file is written at once and becomes the document. Cancelled, it
// writes nothing. True when the document was saved.
bool DocumentCommands::SaveDocumentAs() {
    const std::optional<std::string> path = platform_.files.SaveFile(DocumentSaveDialog());
    if (!path || path->empty()) return false;
    const DocumentResult written = WriteDocumentTo(ws_, doc_, *path);
    if (!written.ok) {
        Error(written.message);
        return false;
    }
    doc_.DocumentName = *path;
    ShowCaption();
    return true;
}

// Saves to the current document, or asks for a name when there is none.
bool DocumentCommands::WriteDocumentNow() {
    if (doc_.DocumentName.empty()) return SaveDocumentAs();
    const DocumentResult written = WriteDocument(ws_, doc_);
    if (!written.ok) {
        Error(written.message);
        return false;
    }
    ShowCaption();
    return true;
}

void DocumentCommands::NewClick() {
    if (platform_.messages.AskYesNo(kTitle, kSaveDataQuestion)) {
        if (!SaveDocumentAs()) return; // not saved: the workspace stays
    } else if (window_.setAppTitle) {
        window_.setAppTitle(kTitle);
    }
    ResetWorkspaceAndDocument(ws_, doc_);
    if (window_.setCaption) window_.setCaption(kTitle);
    doc_.DocumentName.clear();
    Recalc();
    ws_.DocumentModified = false;
    if (window_.settingsChanged) window_.settingsChanged();
    if (window_.tablesChanged) window_.tablesChanged();
}

// Reads a document; an unreadable file leaves the workspace and the document name alone. True
// when the file was read (a message may still have been shown for a bad line).
bool DocumentCommands::OpenDocument(const std::string& path) {
    const FileBytes file = ReadFileBytes(path);
    if (!file.ok) {
        Error(file.message);
        return false;
    }
    doc_.DocumentName = path;
    const DocumentResult read =
        ReadDocumentBytes(ws_, doc_, file.bytes, FileNamePart(path), font_, Hooks());
    if (!read.ok) Error(read.message);
    ShowCaption();
    if (window_.settingsChanged) window_.settingsChanged();
    if (window_.tablesChanged) window_.tablesChanged();
    return true;
}

void DocumentCommands::OpenClick() {
    const std::optional<std::string> path = platform_.files.OpenFile(DocumentOpenDialog());
    if (!path || path->empty()) return;
    if (OpenDocument(*path)) ws_.DocumentModified = false;
}

void DocumentCommands::SaveClick() {
    if (WriteDocumentNow()) ws_.DocumentModified = false;
}

void DocumentCommands::SaveAsClick() {
    if (SaveDocumentAs()) ws_.DocumentModified = false;
}

bool DocumentCommands::ExitClick() {
    if (platform_.messages.AskYesNo(kTitle, kSaveDataQuestion)) {
        if (!WriteDocumentNow()) return false;
        ws_.DocumentModified = false;
    }
    exitAnswered_ = true; // the closing that follows asks no second time
    return true;
}

bool DocumentCommands::CloseQuery() {
    if (window_.setGraphsEnabled) window_.setGraphsEnabled(false);
    const bool ask = ws_.DocumentModified && !exitAnswered_;
    exitAnswered_ = false;
    if (ask && platform_.messages.AskYesNo(kTitle, kSaveDataQuestion)) {
        if (!WriteDocumentNow()) {
            if (window_.setGraphsEnabled) window_.setGraphsEnabled(true);
            return false;
        }
        ws_.DocumentModified = false;
    }
    return true;
}

void DocumentCommands::FilesDropped(const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    OpenDocument(paths.back());
}

void DocumentCommands::FirstActivation(const std::string& argument) {
    if (commandLineDone_) return;
    commandLineDone_ = true;
    if (!argument.empty()) OpenDocument(argument);
}

void DocumentCommands::ImportCsvClick() {
    const std::optional<std::string> path = platform_.files.OpenFile(CsvOpenDialog());
    if (!path || path->empty()) return;
    const CsvImport csv = ReadCsvFile(*path);
    if (!csv.ok) {
        Error(csv.message);
        return;
    }
    if (csv.tooBig) platform_.messages.Information(kTitle, kImportTooBigMessage);
    const bool names = platform_.messages.AskYesNo(kTitle, kImportQuestion);
    Error(ImportCsv(ws_, doc_, csv, names, font_, Hooks()));
    if (window_.settingsChanged) window_.settingsChanged();
    if (window_.tablesChanged) window_.tablesChanged();
}

void DocumentCommands::ExportCsvClick() {
    const std::optional<std::string> path = platform_.files.SaveFile(CsvSaveDialog());
    if (!path || path->empty()) return;
    const WriteResult written = ExportCsv(ws_, *path);
    if (!written.ok) Error(written.message);
}

void DocumentCommands::SafePreferencesClick(const std::string& folder) {
    if (folder.empty()) return;
    const PreferencesResult saved = SavePreferences(ws_, folder);
    if (!saved.ok) Error(saved.message);
}

void DocumentCommands::LoadPreferencesAtStart(const std::string& folder) {
    if (!folder.empty()) {
        const PreferencesResult loaded = LoadPreferences(ws_, folder, font_, Hooks());
        if (!loaded.ok) Error(loaded.message);
    }
    if (window_.settingsChanged) window_.settingsChanged();
    if (window_.tablesChanged) window_.tablesChanged();
}

} // namespace statrix
