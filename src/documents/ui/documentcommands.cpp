#include "documents/ui/documentcommands.h"

#include "documents/csv.h"
#include "documents/document.h"
#include "documents/inputcells.h"
#include "documents/preferences.h"
#include "documents/sheetimport.h"
#include "documents/textfile.h"

#include <memory>
#include <utility>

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
FileDialogOptions ImportOpenDialog() {
    return {
        "Open file",
        "csv",
        "Data Files (*.csv *.tsv *.xlsx *.xlsm *.ods *.xls)|*.csv;*.tsv;*.xlsx;*.xlsm;*.ods;*.xls|"
        "CSV Files (*.csv)|*.csv|TSV Files (*.tsv)|*.tsv|"
        "Excel Workbooks (*.xlsx *.xlsm)|*.xlsx;*.xlsm|"
        "OpenDocument Spreadsheets (*.ods)|*.ods|Excel 97-2003 Workbooks (*.xls)|*.xls",
        {},
        false};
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
    Recalculate(ws_, doc_, font_, Hooks());
}

void DocumentCommands::CommitEdits() {
    if (window_.commitEdit) window_.commitEdit();
    if (ws_.status.EditPending) Recalculate(ws_, doc_, font_, Hooks());
}

bool DocumentCommands::AskToSaveChanges() {
    return !ws_.status.DocumentModified || AnswerSaveData(AskSaveData());
}

MessageService::Answer DocumentCommands::AskSaveData() {
    return platform_.messages.AskYesNoCancel(kTitle, kSaveDataQuestion);
}

bool DocumentCommands::AnswerSaveData(MessageService::Answer answer) {
    switch (answer) {
    case MessageService::Answer::No:
        return true;
    case MessageService::Answer::Cancel:
        return false;
    case MessageService::Answer::Yes:
        break;
    }
    if (!WriteDocumentNow()) return false;
    ws_.status.DocumentModified = false;
    return true;
}

void DocumentCommands::Error(const std::string& message) {
    if (!message.empty()) platform_.messages.Information(kTitle, message);
}

void DocumentCommands::Status(const std::string& text) {
    if (window_.showStatus) window_.showStatus(text);
}

namespace {

std::string Columns(int count) {
    return std::to_string(count) + (count == 1 ? " column" : " columns");
}

} // namespace

void DocumentCommands::ShowUntitled() {
    if (window_.setCaption) window_.setCaption(kTitle);
    if (window_.setAppTitle) window_.setAppTitle(kTitle);
}

void DocumentCommands::RecoverDocument(const std::string& path) {
    if (!OpenDocument(path)) return;
    // The recovered work has no file of its own yet and is not saved anywhere.
    doc_.DocumentName.clear();
    ws_.status.DocumentModified = true;
    ShowUntitled();
    // Not "Opened recovery-….statrix": that file is the program's own, not the user's document.
    Status("Recovered the unsaved work of the last session (not saved yet)");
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
    Status("Saved " + FileNamePart(*path));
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
    Status("Saved " + FileNamePart(doc_.DocumentName));
    return true;
}

void DocumentCommands::NewClick() {
    CommitEdits();
    switch (AskSaveData()) {
    case MessageService::Answer::Cancel:
        return;
    case MessageService::Answer::Yes:
        if (!SaveDocumentAs()) return; // not saved: the workspace stays
        break;
    case MessageService::Answer::No:
        break;
    }
    ResetWorkspaceAndDocument(ws_, doc_);
    doc_.DocumentName.clear();
    ShowUntitled();
    Recalc();
    ws_.status.DocumentModified = false;
    if (window_.settingsChanged) window_.settingsChanged();
    if (window_.tablesChanged) window_.tablesChanged();
}

// Reads a document into a workspace of its own and puts it in place of the current one when it
// could be read; a part left out is then named in a message. A file that is no readable
// document says why, and the workspace and the document name stay as they were. True when the
// document was opened.
bool DocumentCommands::OpenDocument(const std::string& path) {
    KeptLines lines = KeptLines::FromFile(path, MaxDocumentLines, false);
    if (!lines.ok) {
        Error(lines.message);
        return false;
    }
    auto fresh = std::make_unique<Workspace>(); // large: off the stack
    CopyWorkspaceFrame(ws_, *fresh);
    DocumentState freshDoc = doc_;
    const DocumentResult read =
        ReadDocumentLines(*fresh, freshDoc, std::move(lines), FileNamePart(path), font_);
    if (!read.ok) {
        Error(read.message + "\nThe file was not opened; the workspace is unchanged.");
        return false;
    }
    SwapWorkspaceContents(ws_, *fresh);
    fresh.reset();
    // Swapped rather than assigned, so that views of the grid see the change; the DOE state
    // stays the same object, which the DOE windows hold on to, and takes the document's content.
    doc_.DoeAnovaTable.Swap(freshDoc.DoeAnovaTable);
    std::swap(doc_.doe, freshDoc.doe);
    doc_.DocumentName = path;
    // A document just read holds no unsaved work, however it was opened (the reading itself
    // sets the flag through the decimals), so the next Open or drop asks nothing.
    ws_.status.DocumentModified = false;
    // The window draws and lays out the document just put in place; nothing needs computing.
    Recalculate(ws_, doc_, font_, Hooks());
    ShowCaption();
    Status("Opened " + FileNamePart(path));
    if (window_.settingsChanged) window_.settingsChanged();
    if (window_.tablesChanged) window_.tablesChanged();
    if (!read.message.empty())
        Error(read.message +
              "\nThe rest of the document was opened; saving it writes only what is shown.");
    Error(read.swappedTolerances);
    return true;
}

void DocumentCommands::OpenClick() {
    CommitEdits();
    if (!AskToSaveChanges()) return;
    const std::optional<std::string> path = platform_.files.OpenFile(DocumentOpenDialog());
    if (!path || path->empty()) return;
    OpenDocument(*path);
}

void DocumentCommands::SaveClick() {
    CommitEdits();
    if (WriteDocumentNow()) ws_.status.DocumentModified = false;
}

void DocumentCommands::SaveAsClick() {
    CommitEdits();
    if (SaveDocumentAs()) ws_.status.DocumentModified = false;
}

bool DocumentCommands::ExitClick() {
    CommitEdits();
    if (!AnswerSaveData(AskSaveData())) return false;
    exitAnswered_ = true; // the closing that follows asks no second time
    return true;
}

bool DocumentCommands::CloseQuery() {
    CommitEdits();
    if (window_.setGraphsEnabled) window_.setGraphsEnabled(false);
    const bool ask = ws_.status.DocumentModified && !exitAnswered_;
    exitAnswered_ = false;
    if (ask && !AnswerSaveData(AskSaveData())) {
        if (window_.setGraphsEnabled) window_.setGraphsEnabled(true);
        return false;
    }
    return true;
}

void DocumentCommands::FilesDropped(const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    CommitEdits();
    if (!AskToSaveChanges()) return;
    // A dropped workbook is imported as File > Import imports it; any other file is opened.
    if (IsWorkbookFile(paths.back()))
        ImportWorkbook(paths.back());
    else
        OpenDocument(paths.back());
}

void DocumentCommands::FirstActivation(const std::string& argument) {
    if (commandLineDone_) return;
    commandLineDone_ = true;
    if (!argument.empty()) OpenDocument(argument);
}

void DocumentCommands::ImportClick() {
    CommitEdits();
    if (!AskToSaveChanges()) return;
    const std::optional<std::string> path = platform_.files.OpenFile(ImportOpenDialog());
    if (!path || path->empty()) return;
    if (IsWorkbookFile(*path)) {
        ImportWorkbook(*path);
        return;
    }
    const CsvImport csv = ReadCsvFile(*path);
    if (!csv.ok) {
        Error(csv.message);
        return;
    }
    const bool names = platform_.messages.AskYesNo(kTitle, kImportQuestion);
    ShowImported(*path, ImportCsv(ws_, doc_, csv, names, font_, Hooks()));
}

// The sheet (of several, each with its used size) and an optional range, then the sheet read
// whole before anything changes: a workbook that cannot be read leaves the workspace as it was.
void DocumentCommands::ImportWorkbook(const std::string& path) {
    const WorkbookContents book = ListWorkbookSheets(path);
    if (!book.ok) {
        Error(book.message + "\nNothing was imported; the workspace is unchanged.");
        return;
    }
    std::vector<std::string> entries;
    for (const SheetSummary& sheet : book.sheets) entries.push_back(SheetChoiceText(sheet));
    const std::optional<MessageService::ListChoice> choice = platform_.messages.ChooseFromList(
        "Import sheet", "Sheet of " + FileNamePart(path) + ":", entries,
        "Range (such as B3:F200; empty for the sheet's used range):");
    if (!choice || choice->index >= book.sheets.size()) return;
    CellRange range;
    const bool typed = choice->text.find_first_not_of(' ') != std::string::npos;
    if (typed && !ParseCellRange(choice->text, range)) {
        Error("\"" + choice->text + "\" is not a range such as B3:F200; nothing was imported.");
        return;
    }
    const SheetGrid grid = ReadSheetForImport(path, choice->index, typed ? &range : nullptr);
    if (!grid.ok) {
        Error(grid.message + "\nNothing was imported; the workspace is unchanged.");
        return;
    }
    if (grid.cells.empty()) {
        Error("The sheet \"" + grid.sheetName + "\" holds no values" +
              (typed ? " in " + CellRangeText(range) : std::string()) + "; nothing was imported.");
        return;
    }
    const bool names = platform_.messages.AskYesNo(kTitle, kImportQuestion);
    ShowImported(path, ImportSheet(ws_, doc_, grid, names, font_, Hooks()));
}

void DocumentCommands::ShowImported(const std::string& path, const std::string& message) {
    // The imported data are a new document: "&Save" asks for its name rather than writing over
    // the document that was open before.
    doc_.DocumentName.clear();
    ShowUntitled();
    Status("Imported " + Columns(SavedInputExtent(ws_).columns) + " from " + FileNamePart(path));
    Error(message);
    if (window_.settingsChanged) window_.settingsChanged();
    if (window_.tablesChanged) window_.tablesChanged();
}

void DocumentCommands::ExportCsvClick() {
    CommitEdits();
    const std::optional<std::string> path = platform_.files.SaveFile(CsvSaveDialog());
    if (!path || path->empty()) return;
    const WriteResult written = ExportCsv(ws_, *path);
    if (!written.ok) {
        Error(written.message);
        return;
    }
    Status("Exported " + Columns(SavedInputExtent(ws_).columns) + " to " + FileNamePart(*path));
}

void DocumentCommands::SafePreferencesClick(const std::string& folder) {
    if (folder.empty()) return;
    CommitEdits();
    const PreferencesResult saved = SavePreferences(ws_, folder);
    if (!saved.ok)
        Error(saved.message);
    else
        Status("Saved the preferences");
}

void DocumentCommands::LoadPreferencesAtStart(const std::string& folder) {
    if (!folder.empty()) {
        const PreferencesResult loaded = LoadPreferences(ws_, doc_, folder, font_, Hooks());
        if (!loaded.ok) Error(loaded.message);
    }
    if (window_.settingsChanged) window_.settingsChanged();
    if (window_.tablesChanged) window_.tablesChanged();
}

} // namespace statrix
