// The File menu's document, CSV and preferences commands, headless against recording dialogs.
#include "documents/ui/documentcommands.h"

#include "documents/csv.h"
#include "documents/document.h"
#include "documents/textfile.h"
#include "presentation/doeanovagrid.h"
#include "support/recordingplatform.h"
#include "workspace/fixedwidthmeasure.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace statrix {
namespace {

class DocumentCommandsTest : public ::testing::Test {
protected:
    // The reference ws is bound to the workspace owned by ws_, so ws_ has to be declared before
    // it. The commands are created last, from a workspace that is already initialised and
    // calculated.
    DocumentCommandsTest() : ws_(std::make_unique<Workspace>()), ws(*ws_) {
        InitialiseWorkspace(ws);
        Recalculate(ws, font);
        DocumentWindow window;
        // The callbacks capture this and write into the fixture's members, which is how the tests
        // see what the window would show.
        window.setCaption = [this](const std::string& c) { caption = c; };
        window.setAppTitle = [this](const std::string& t) { appTitle = t; };
        window.settingsChanged = [this] { ++settingsSyncs; };
        window.setGraphsEnabled = [this](bool on) { graphsEnabled = on; };
        commands = std::make_unique<DocumentCommands>(ws, doc, fakes.platform, font, window);
    }

    std::string PathOf(const std::string& name) const {
        return QDir(dir.path()).filePath(QString::fromStdString(name)).toStdString();
    }
    // A workspace with one edited value, as after the user typed it.
    void Edit(const std::string& text) {
        ws.data.InputTable.SetCell(1, 2, text);
        MarkCellEdited(ws, TableId::Input, 1, 2);
        Recalculate(ws, font);
    }
    // A saved document holding `value` in cell A1.
    std::string SavedDocument(const std::string& name, const std::string& value) {
        auto other = std::make_unique<Workspace>();
        InitialiseWorkspace(*other);
        other->data.InputTable.SetCell(1, 2, value);
        Recalculate(*other, font);
        DocumentState otherDoc;
        otherDoc.DocumentName = PathOf(name);
        EXPECT_TRUE(WriteDocument(*other, otherDoc).ok);
        return otherDoc.DocumentName;
    }
    size_t FilesInFolder() const { return QDir(dir.path()).entryList(QDir::Files).size(); }

    FixedWidthMeasure font;
    QTemporaryDir dir;
    testing::RecordingPlatform fakes;
    std::unique_ptr<Workspace> ws_;
    Workspace& ws;
    DocumentState doc;
    // Members are destroyed in reverse order, so the commands go before the workspace, document,
    // platform and font they were built with. Keep this declaration below those.
    std::unique_ptr<DocumentCommands> commands;
    std::string caption = "Statrix";
    std::string appTitle = "Statrix";
    int settingsSyncs = 0;
    bool graphsEnabled = true;
};

TEST_F(DocumentCommandsTest, OpenReadsTheChosenFileAndCancelChangesNothing) {
    Edit("5");
    commands->OpenClick(); // unsaved changes: "Save data?" answered No, then cancelled
    EXPECT_EQ(fakes.messages.Texts(), std::vector<std::string>{"Save data?"});
    ASSERT_EQ(fakes.files.requests.size(), 1u);
    EXPECT_EQ(fakes.files.requests[0].options.title, "Open file");
    EXPECT_EQ(fakes.files.requests[0].options.filter, "Statrix Files (*.statrix)|*.statrix;*.stx");
    EXPECT_EQ(ws.data.InputTable.Cell(1, 2), "5.00");
    EXPECT_TRUE(ws.status.DocumentModified);

    fakes.messages.shown.clear();
    fakes.files.paths.push_back(PathOf("missing.statrix"));
    commands->OpenClick(); // unreadable: a message, the workspace stays
    ASSERT_EQ(fakes.messages.Texts().size(), 2u);
    EXPECT_NE(fakes.messages.Texts()[1].find("\"missing.statrix\""), std::string::npos);
    EXPECT_EQ(ws.data.InputTable.Cell(1, 2), "5.00");
    EXPECT_TRUE(doc.DocumentName.empty());

    fakes.files.paths.push_back(SavedDocument("study.statrix", "7"));
    fakes.messages.answers = {false};
    commands->OpenClick();
    EXPECT_EQ(ws.data.InputTable.Cell(1, 2), "7.00");
    EXPECT_FALSE(ws.status.DocumentModified);
    EXPECT_EQ(doc.DocumentName, PathOf("study.statrix"));
    EXPECT_EQ(caption, "Statrix - study.statrix");
    EXPECT_EQ(appTitle, "study.statrix");
    EXPECT_GE(settingsSyncs, 1);
}

TEST_F(DocumentCommandsTest, AFileThatIsNoDocumentChangesNothing) {
    // A CSV opened by mistake, a truncated document, an empty file: the workspace keeps its
    // data, and the document keeps its name, so the next Save cannot overwrite the file.
    fakes.files.paths.push_back(SavedDocument("study.statrix", "7"));
    commands->OpenClick();
    ASSERT_EQ(ws.data.InputTable.Cell(1, 2), "7.00");
    const std::string study = doc.DocumentName;
    std::string truncated = ReadFileBytes(study).bytes;
    truncated.resize(truncated.find("<%End%>"));
    for (const auto& [name, bytes] :
         {std::pair<std::string, std::string>{"data.csv", "1,2\r\n3,4\r\n"},
          {"cut.statrix", truncated},
          {"empty.statrix", ""}}) {
        SCOPED_TRACE(name);
        const std::string path = PathOf(name);
        ASSERT_TRUE(WriteFileAtomically(path, bytes).ok);
        fakes.messages.shown.clear();
        fakes.files.paths.push_back(path);
        commands->OpenClick();
        ASSERT_EQ(fakes.messages.Texts().size(), 1u);
        EXPECT_NE(fakes.messages.Texts()[0].find("The file was not opened"), std::string::npos);
        EXPECT_EQ(ws.data.InputTable.Cell(1, 2), "7.00");
        EXPECT_EQ(ws.analysis.ColumnStats[1].summary.n, 1.0);
        EXPECT_EQ(doc.DocumentName, study);
        EXPECT_EQ(caption, "Statrix - study.statrix");
        commands->SaveClick();
        EXPECT_EQ(ReadFileBytes(path).bytes, bytes);
    }
}

TEST_F(DocumentCommandsTest, ADocumentWithCellsBeyondTheTableOpensAndSaysWhatWasLeftOut) {
    const std::string path = PathOf("wide.statrix");
    ASSERT_TRUE(WriteFileAtomically(path, "<%Input%>\r\n\"A\",\r\n7," + std::string(300, ',') +
                                              "9,\r\n<%End%>\r\n")
                    .ok);
    fakes.files.paths.push_back(path);
    commands->OpenClick();
    ASSERT_EQ(fakes.messages.Texts().size(), 1u);
    EXPECT_EQ(fakes.messages.Texts()[0],
              "Line 3 of \"wide.statrix\": cells beyond the input table were left out.\nThe "
              "rest of the document was opened; saving it writes only what is shown.");
    EXPECT_EQ(ws.data.InputTable.Cell(1, 2), "7.00");
    EXPECT_EQ(doc.DocumentName, path);
}

// A document saved with "Max Tol." below "Min Tol." says so once when it opens: before, the
// message came only when a tolerance was edited, while the capability rows stood empty.
TEST_F(DocumentCommandsTest, ADocumentWithSwappedTolerancesSaysSoOnce) {
    const std::string path = PathOf("swapped.statrix");
    ASSERT_TRUE(WriteFileAtomically(path, "<%Input%>\r\n\"A\",\r\n9,\r\n10,\r\n12,\r\n<%End%>\r\n"
                                          "<%Results%>\r\n\"\",\r\n,\r\n7,\r\n13,\r\n<%End%>\r\n")
                    .ok);
    // The window's recalculation shows its messages too.
    DocumentWindow window;
    window.hooks = [this] {
        RecalcHooks hooks;
        hooks.showMessage = [this](const std::string& m) {
            fakes.platform.messages.Information("Statrix", m);
        };
        return hooks;
    };
    DocumentCommands withMessages(ws, doc, fakes.platform, font, window);
    fakes.files.paths.push_back(path);
    withMessages.OpenClick();
    EXPECT_EQ(fakes.messages.Texts(),
              std::vector<std::string>{"\"Max Tol.\" is below \"Min Tol.\" in column A: no "
                                       "capability figures are shown for it until the tolerances "
                                       "are put right."});
    EXPECT_FALSE(ws.analysis.ColumnStats[1].capability);
}

TEST_F(DocumentCommandsTest, OpeningTakesTheDocumentsInteractionsOnlyWhenItReads) {
    // A DOE study with the interaction of its two factors.
    auto other = std::make_unique<Workspace>();
    InitialiseWorkspace(*other);
    DocumentState otherDoc;
    other->settings.mode = ModeDoe;
    ApplyModeShape(*other);
    const char* runs[][2] = {{"lo", "a"}, {"hi", "a"}, {"lo", "b"}, {"hi", "b"}};
    other->tables.FactorialTable.SetCell(1, 1, "T");
    other->tables.FactorialTable.SetCell(2, 1, "P");
    for (int k = 0; k < 4; ++k) {
        other->tables.FactorialTable.SetCell(1, k + 2, runs[k][0]);
        other->tables.FactorialTable.SetCell(2, k + 2, runs[k][1]);
        other->data.InputTable.SetCell(1, k + 2, std::to_string(10 + k));
    }
    otherDoc.doe.interactions.rows = {{.name1 = "T", .name2 = "P", .column1 = 1, .column2 = 2}};
    Recalculate(*other, otherDoc, font);
    otherDoc.DocumentName = PathOf("doe.statrix");
    ASSERT_TRUE(WriteDocument(*other, otherDoc).ok);

    // The current list; a file that does not read leaves it as it is.
    doc.doe.interactions.rows = {{.name1 = "X", .name2 = "Y", .column1 = 3, .column2 = 4}};
    const DoeState* held = &doc.doe; // what the DOE windows hold on to
    std::string cut = ReadFileBytes(otherDoc.DocumentName).bytes;
    cut.resize(cut.find("<%End%>\r\n<%MAnova%>")); // the numbers never end
    ASSERT_TRUE(WriteFileAtomically(PathOf("cut.statrix"), cut).ok);
    fakes.files.paths.push_back(PathOf("cut.statrix"));
    commands->OpenClick();
    ASSERT_EQ(doc.doe.interactions.rows.size(), 1u);
    EXPECT_EQ(doc.doe.interactions.rows[0].name1, "X");

    fakes.files.paths.push_back(otherDoc.DocumentName);
    commands->OpenClick();
    EXPECT_EQ(&doc.doe, held);
    ASSERT_EQ(doc.doe.interactions.rows.size(), 1u);
    EXPECT_EQ(doc.doe.interactions.rows[0].name1, "T");
    EXPECT_EQ(doc.doe.coding.levelTotal, 8); // 2 + 2 levels and 4 interaction cells
    EXPECT_EQ(ws.tables.LevelStrip.Cell(5, 1), "int T - P");
    EXPECT_EQ(ws.analysis.ColumnStats[6].summary.mean.value(), 10.0); // cell (lo, a): run 1 alone

    // "&New" from DOE mode empties the list, and the ANOVA grid with its pool marks and
    // confirmation levels, which would otherwise apply to the next study and be saved with it.
    doc.DoeAnovaTable.SetRowCount(6);
    doc.DoeAnovaTable.SetCell(anova::Pool, 3, "p");
    doc.DoeAnovaTable.SetCell(anova::Level, 1, "hi  (1.00)");
    doc.DoeAnovaTable.SetCell(anova::Effect, 1, "1.00");
    const TextGrid* grid = &doc.DoeAnovaTable;
    fakes.messages.answers = {false};
    commands->NewClick();
    EXPECT_TRUE(doc.doe.interactions.rows.empty());
    EXPECT_EQ(&doc.DoeAnovaTable, grid);
    EXPECT_EQ(doc.DoeAnovaTable.RowCount(), 2);
    EXPECT_EQ(doc.DoeAnovaTable.Cell(anova::Pool, 0), "pool");
    doc.DoeAnovaTable.SetRowCount(6);
    for (int r = 1; r < 6; ++r)
        for (int c = 0; c < anova::ColumnCount; ++c)
            EXPECT_EQ(doc.DoeAnovaTable.Cell(c, r), "") << "row " << r << " column " << c;
}

TEST_F(DocumentCommandsTest, OpenImportAndDropAskBeforeReplacingUnsavedWork) {
    doc.DocumentName = PathOf("mine.statrix");
    const std::string other = SavedDocument("other.statrix", "9");
    // Answered Yes: the work is saved to its document first, then the other file opens.
    Edit("5");
    fakes.messages.answers = {true};
    commands->FilesDropped({other});
    EXPECT_EQ(fakes.messages.Texts(), std::vector<std::string>{"Save data?"});
    EXPECT_EQ(ws.data.InputTable.Cell(1, 2), "9.00");
    EXPECT_NE(ReadFileBytes(PathOf("mine.statrix")).bytes.find("\r\n5,"), std::string::npos);

    // Yes on a new workspace whose save dialog is cancelled: nothing is opened or imported.
    commands->NewClick();
    Edit("6");
    fakes.messages.shown.clear();
    for (const auto& command : {&DocumentCommands::OpenClick, &DocumentCommands::ImportClick}) {
        fakes.messages.answers = {true};
        const size_t dialogs = fakes.files.requests.size();
        (commands.get()->*command)();
        EXPECT_EQ(fakes.files.requests.size(), dialogs + 1); // only the save dialog
        EXPECT_EQ(fakes.files.requests.back().options.title, "Save file");
        EXPECT_EQ(ws.data.InputTable.Cell(1, 2), "6.00");
    }
    fakes.messages.answers = {true};
    commands->FilesDropped({other});
    EXPECT_EQ(ws.data.InputTable.Cell(1, 2), "6.00");
    EXPECT_EQ(fakes.messages.Texts().size(), 3u);
}

// Cancel, Escape and the box's close button stop every command that asks "Save data?": the
// workspace, the document and its file stay as they were and the window stays open.
TEST_F(DocumentCommandsTest, CancelOnSaveDataStopsTheCommand) {
    doc.DocumentName = SavedDocument("mine.statrix", "1");
    const std::string saved = ReadFileBytes(doc.DocumentName).bytes;
    const std::string other = SavedDocument("other.statrix", "9");
    const std::string csv = PathOf("in.csv");
    ASSERT_TRUE(WriteFileAtomically(csv, "7\r\n").ok);
    Edit("5");
    const struct {
        const char* name;
        std::function<bool()> run; // false: the window would stay open
    } commandsAsking[] = {
        {"New", [&] { return (commands->NewClick(), true); }},
        {"Open", [&] { return (commands->OpenClick(), true); }},
        {"Import", [&] { return (commands->ImportClick(), true); }},
        {"Drop", [&] { return (commands->FilesDropped({other}), true); }},
        {"Exit", [&] { return commands->ExitClick(); }},
        {"Close", [&] { return commands->CloseQuery(); }},
    };
    for (const auto& command : commandsAsking) {
        SCOPED_TRACE(command.name);
        fakes.messages.shown.clear();
        fakes.messages.choices = {MessageService::Answer::Cancel};
        fakes.files.paths = {other, csv}; // what a dialog would choose if one were shown
        const size_t dialogs = fakes.files.requests.size();
        const bool closes = command.run();
        EXPECT_EQ(fakes.messages.Texts(), std::vector<std::string>{"Save data?"});
        EXPECT_EQ(fakes.files.requests.size(), dialogs);
        EXPECT_EQ(ws.data.InputTable.Cell(1, 2), "5.00");
        EXPECT_TRUE(ws.status.DocumentModified);
        EXPECT_EQ(doc.DocumentName, PathOf("mine.statrix"));
        EXPECT_EQ(ReadFileBytes(doc.DocumentName).bytes, saved);
        EXPECT_FALSE(closes &&
                     (command.name == std::string("Exit") || command.name == std::string("Close")));
    }
    EXPECT_TRUE(graphsEnabled); // a cancelled closing draws on
}

TEST_F(DocumentCommandsTest, SaveAsCancelledWritesNothing) {
    Edit("5");
    commands->SaveAsClick();
    EXPECT_EQ(FilesInFolder(), 0u);
    EXPECT_TRUE(ws.status.DocumentModified);
    EXPECT_EQ(caption, "Statrix");

    fakes.files.paths.push_back(PathOf("a.statrix"));
    commands->SaveAsClick();
    EXPECT_EQ(fakes.files.requests.back().options.title, "Save file");
    EXPECT_TRUE(fakes.files.requests.back().options.overwritePrompt);
    EXPECT_EQ(doc.DocumentName, PathOf("a.statrix"));
    EXPECT_FALSE(ws.status.DocumentModified);
    EXPECT_EQ(caption, "Statrix - a.statrix");

    // With a document, "Save as" cancelled still writes nothing (the old file stays as it was).
    Edit("6");
    const std::string before = ReadFileBytes(doc.DocumentName).bytes;
    commands->SaveAsClick();
    EXPECT_EQ(ReadFileBytes(doc.DocumentName).bytes, before);
    EXPECT_TRUE(ws.status.DocumentModified);
}

TEST_F(DocumentCommandsTest, SaveWritesTheDocumentAndReportsFailure) {
    Edit("5");
    commands->SaveClick(); // no name yet: the dialog, cancelled
    EXPECT_EQ(fakes.files.requests.size(), 1u);
    EXPECT_TRUE(ws.status.DocumentModified);

    doc.DocumentName = PathOf("no-such-folder/x.statrix");
    commands->SaveClick();
    ASSERT_EQ(fakes.messages.Texts().size(), 1u);
    EXPECT_NE(fakes.messages.Texts()[0].find("\"x.statrix\""), std::string::npos);
    EXPECT_TRUE(ws.status.DocumentModified); // a failed save is not reported as saved

    doc.DocumentName = PathOf("x.statrix");
    commands->SaveClick();
    EXPECT_FALSE(ws.status.DocumentModified);
    EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(DocumentCommandsTest, NewAsksAndKeepsTheWorkspaceWhenSavingIsCancelled) {
    Edit("5");
    fakes.messages.answers = {true}; // Yes, then the dialog is cancelled
    commands->NewClick();
    EXPECT_EQ(fakes.messages.Texts(), std::vector<std::string>{"Save data?"});
    EXPECT_EQ(ws.data.InputTable.Cell(1, 2), "5.00");

    fakes.messages.answers = {false};
    doc.DocumentName = PathOf("old.statrix");
    commands->NewClick();
    EXPECT_EQ(ws.data.InputTable.Cell(1, 2), "");
    EXPECT_TRUE(doc.DocumentName.empty());
    EXPECT_FALSE(ws.status.DocumentModified);
    EXPECT_EQ(caption, "Statrix");
    EXPECT_EQ(appTitle, "Statrix");
    EXPECT_EQ(FilesInFolder(), 0u);
}

TEST_F(DocumentCommandsTest, ExitAndClosing) {
    Edit("5");
    fakes.messages.answers = {true}; // Yes, but the save dialog is cancelled: stay open
    EXPECT_FALSE(commands->ExitClick());

    fakes.messages.answers = {false}; // No: close, and the closing asks no second time
    EXPECT_TRUE(commands->ExitClick());
    EXPECT_TRUE(commands->CloseQuery());
    // Each ExitClick asked once and the CloseQuery after the second added nothing.
    EXPECT_EQ(fakes.messages.Texts().size(), 2u);
    EXPECT_FALSE(graphsEnabled);

    // Closing asks only when something changed; Yes saves to the document.
    doc.DocumentName = PathOf("c.statrix");
    // The workspace still counts as changed, because No saved nothing. The earlier answer covered
    // just one closing, so this one asks again.
    fakes.messages.answers = {true};
    EXPECT_TRUE(commands->CloseQuery());
    EXPECT_EQ(fakes.messages.Texts().size(), 3u);
    EXPECT_EQ(FilesInFolder(), 1u);
    // The save just made cleared the changes, so closing passes without a question.
    EXPECT_TRUE(commands->CloseQuery());
    EXPECT_EQ(fakes.messages.Texts().size(), 3u);
}

TEST_F(DocumentCommandsTest, DroppedFilesAndTheCommandLine) {
    const std::string a = SavedDocument("a.statrix", "1");
    const std::string b = SavedDocument("b.statrix", "2");
    const std::string c = SavedDocument("c.statrix", "3");
    commands->FilesDropped({a, b, c});
    EXPECT_EQ(ws.data.InputTable.Cell(1, 2), "3.00");
    EXPECT_EQ(doc.DocumentName, c);
    EXPECT_TRUE(fakes.messages.shown.empty());

    commands->FirstActivation(a);
    EXPECT_EQ(ws.data.InputTable.Cell(1, 2), "1.00");
    commands->FirstActivation(b); // once per run
    EXPECT_EQ(ws.data.InputTable.Cell(1, 2), "1.00");
}

TEST_F(DocumentCommandsTest, ImportAndExportCsv) {
    Edit("5");
    ws.status.DocumentModified = false;
    doc.DocumentName = PathOf("kept.statrix");
    commands->ImportClick(); // cancelled: nothing changes
    EXPECT_EQ(ws.data.InputTable.Cell(1, 2), "5.00");
    EXPECT_EQ(fakes.files.requests[0].options.filter.substr(0, 51),
              "Data Files (*.csv *.tsv *.xlsx *.xlsm *.ods *.xls)|");

    const std::string csv = PathOf("in.csv");
    ASSERT_TRUE(WriteFileAtomically(csv, "Length;Width\r\n1,5;2\r\n").ok);
    fakes.files.paths.push_back(csv);
    fakes.messages.answers = {true};
    commands->ImportClick();
    EXPECT_EQ(fakes.messages.Texts(), std::vector<std::string>{"Is the first row label text?"});
    EXPECT_EQ(ws.data.InputTable.Cell(1, 1), "Length");
    EXPECT_EQ(ws.data.InputTable.Cell(1, 2), "1.50");
    EXPECT_TRUE(ws.status.DocumentModified);
    // The import is an untitled document: "&Save" asks for a name and leaves the document open
    // before alone (it used to be overwritten with the imported data).
    EXPECT_EQ(doc.DocumentName, "");
    EXPECT_EQ(caption, "Statrix");
    ASSERT_TRUE(WriteFileAtomically(PathOf("kept.statrix"), "kept").ok);
    commands->SaveClick(); // the save dialog, cancelled
    EXPECT_EQ(fakes.files.requests.back().options.title, "Save file");
    EXPECT_EQ(ReadFileBytes(PathOf("kept.statrix")).bytes, "kept");
    EXPECT_TRUE(ws.status.DocumentModified);

    fakes.files.paths.push_back(PathOf("out.csv"));
    commands->ExportCsvClick();
    EXPECT_EQ(fakes.files.requests.back().options.filter, "CSV files (*.csv)|*.csv");
    EXPECT_EQ(ReadFileBytes(PathOf("out.csv")).bytes, "\"Length\",\"Width\",\r\n1.5,2,\r\n");
}

// A workbook: the sheet chosen from the list of sheets with their sizes, a typed range, then the
// first-row question; a workbook that cannot be read, or a range that is none, changes nothing.
TEST_F(DocumentCommandsTest, ImportAWorkbookSheetOrRangeAndRefuseBadOnes) {
    const std::string workbooks = std::string(STATRIX_TEST_DATA_DIR) + "workbooks/";
    Edit("5");
    ws.status.DocumentModified = false;
    for (const char* bad : {"truncated.xlsx", "encrypted.xlsx", "bomb.xlsx"}) {
        fakes.files.paths.push_back(workbooks + bad);
        commands->ImportClick();
    }
    fakes.files.paths.push_back(workbooks + "values.xlsx");
    fakes.messages.listChoices = {MessageService::ListChoice{0, "A1:B"}};
    commands->ImportClick();
    fakes.files.paths.push_back(workbooks + "values.ods");
    fakes.messages.listChoices = {MessageService::ListChoice{2, ""}};
    commands->ImportClick();
    const std::vector<std::string> texts = fakes.messages.Texts();
    ASSERT_EQ(texts.size(), 7u);
    EXPECT_EQ(texts[1], "The workbook is protected by a password.\nNothing was imported; the "
                        "workspace is unchanged.");
    EXPECT_EQ(texts[4], "\"A1:B\" is not a range such as B3:F200; nothing was imported.");
    EXPECT_EQ(texts[6], "The sheet \"Empty\" holds no values; nothing was imported.");
    EXPECT_EQ(ws.data.InputTable.Cell(1, 2), "5.00");
    EXPECT_FALSE(ws.status.DocumentModified);

    fakes.messages.shown.clear();
    fakes.messages.lists.clear();
    fakes.files.paths.push_back(workbooks + "values.xlsx");
    fakes.messages.listChoices = {MessageService::ListChoice{1, ""}};
    fakes.messages.answers = {false};
    commands->ImportClick();
    ASSERT_EQ(fakes.messages.lists.size(), 1u);
    EXPECT_EQ(fakes.messages.lists[0], (std::vector<std::string>{"Values (7 rows x 6 columns)",
                                                                 "Second (2 rows x 2 columns)"}));
    EXPECT_EQ(fakes.messages.Texts().back(), "Is the first row label text?");
    EXPECT_EQ(ws.data.InputTable.Cell(2, 3), "4.00");
    EXPECT_EQ(doc.DocumentName, "");
    EXPECT_TRUE(ws.status.DocumentModified);

    // Dropped, a workbook is imported the same way (here its range B2:C3, names in B2).
    ws.status.DocumentModified = false;
    fakes.messages.listChoices = {MessageService::ListChoice{0, " b2:c3 "}};
    fakes.messages.answers = {true};
    commands->FilesDropped({workbooks + "values.xlsx"});
    EXPECT_EQ(ws.data.CellValuesBackup(1, 1 + 1), -2.5e20);
    EXPECT_EQ(ws.data.InputTable.Cell(2, 1), "0.33333333333333331"); // a name as the file has it
    EXPECT_EQ(ws.data.InputTable.Cell(1, 3), "");
}

TEST_F(DocumentCommandsTest, PreferencesSavedAndLoaded) {
    // Neither folder level exists yet, so saving has to create the path, or the loading below
    // would find nothing.
    const std::string folder = PathOf("appdata/statrix");
    ws.settings.showGraph = false;
    commands->SafePreferencesClick(folder);
    EXPECT_TRUE(fakes.messages.shown.empty());
    // The setting is switched back on so that the loading has something to change; otherwise the
    // check after it would prove nothing.
    ws.settings.showGraph = true;
    commands->LoadPreferencesAtStart(folder);
    EXPECT_FALSE(ws.settings.showGraph);
    EXPECT_GE(settingsSyncs, 1);
    commands->SafePreferencesClick(""); // no application-data folder: nothing is written
    EXPECT_TRUE(fakes.messages.shown.empty());
}

} // namespace
} // namespace statrix
