// The services a window asks of the desktop: message boxes, file dialogs, the clipboard and the
// system's file and web handlers. Windows receive them bundled in a Platform, so every handler
// also runs headless against the recording fakes of the tests (tests/support).
#pragma once

#include "documents/printcanvas.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QImage;

namespace statrix {

// Simple message boxes.
class MessageService {
public:
    virtual ~MessageService() = default;
    // An information box with one OK button.
    virtual void Information(const std::string& title, const std::string& text) = 0;
    // A warning box with the buttons Yes and No; true when the answer is Yes.
    virtual bool AskYesNo(const std::string& title, const std::string& text) = 0;
    // A warning box with the buttons Yes, No and Cancel; Escape and the box's close button
    // answer Cancel.
    enum class Answer { Yes, No, Cancel };
    virtual Answer AskYesNoCancel(const std::string& title, const std::string& text) = 0;
    // A note of what a command did ("Saved picture bore.png"), shown in the main window's status
    // bar until the next one.
    virtual void Status(const std::string& text) = 0;
    // A list to choose one entry from (the first is selected) and a line of text beside it, with
    // OK and Cancel: the entry chosen and the text typed, nothing when cancelled.
    struct ListChoice {
        size_t index = 0;
        std::string text;
    };
    virtual std::optional<ListChoice> ChooseFromList(const std::string& title,
                                                     const std::string& listLabel,
                                                     const std::vector<std::string>& entries,
                                                     const std::string& textLabel) = 0;
};

struct FileDialogOptions {
    std::string title;
    std::string defaultExtension; // without the dot, e.g. "csv"; appended when the name has none
    std::string filter;           // "Description|pattern[|Description|pattern...]"
    std::string initialPath;      // folder or file the dialog starts at; empty for the last one
    bool overwritePrompt = true;  // save dialogs: ask before replacing an existing file
};

// A file chosen in a save dialog and the entry of the options' filter it was chosen with (0 for
// the first entry).
struct SavedFileChoice {
    std::string path;
    int filter = 0;
};

// The open and save file dialogs; an empty result means the user cancelled.
class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    virtual std::optional<std::string> OpenFile(const FileDialogOptions& options) = 0;
    virtual std::optional<std::string> SaveFile(const FileDialogOptions& options) = 0;
    // A save dialog whose filter entries are different kinds of file: it also tells the entry
    // chosen, and a name typed without an extension gets the pattern extension of that entry
    // (the default extension only when the entry has none).
    virtual std::optional<SavedFileChoice> SaveFileOfKind(const FileDialogOptions& options) = 0;
};

// The system clipboard: plain text (UTF-8) and pictures.
class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void SetImage(const QImage& image) = 0;
    // A copied graph in two forms at once: `bitmap` and the SVG document `svg` (UTF-8 XML) as
    // "image/svg+xml", so a program that takes vector pictures gets the vector form.
    virtual void SetPicture(const QImage& bitmap, const std::string& svg) = 0;
};

// Opens a file or a web address with the system's default handler, without waiting for it.
class ShellService {
public:
    virtual ~ShellService() = default;
    // `target` is a local path or an address with a scheme ("https://..."); false when the
    // system has no handler for it.
    virtual bool Open(const std::string& target) = 0;
};

// A print job on the printer or into a PDF file: its pages are drawn, then it is finished.
class PrintJob : public PrintCanvas {
public:
    // Ends the job and hands its pages over; false with the reason when that fails.
    virtual bool Finish(std::string& error) = 0;
};

// The system's default printer and PDF files.
class PrinterService {
public:
    virtual ~PrinterService() = default;
    // The page and print font of the printer a job would go to, for the page estimate; the
    // default page when no printer is installed.
    virtual const PageMeasure& PrinterPage() = 0;
    // The system's printer setup dialog; false when the user cancelled it.
    virtual bool SetupPrinter() = 0;
    // Starts a job on the printer; nullptr with the system's message in `error` when it
    // cannot start, for instance when no printer is installed.
    virtual std::unique_ptr<PrintJob> StartPrinterJob(const std::string& title,
                                                      std::string& error) = 0;
    // Starts a job that writes its pages into the PDF file `path`.
    virtual std::unique_ptr<PrintJob> StartPdfJob(const std::string& path, const std::string& title,
                                                  std::string& error) = 0;
};

// The services handed to every window.
struct Platform {
    MessageService& messages;
    FileDialogService& files;
    ClipboardService& clipboard;
    ShellService& shell;
    PrinterService& printer;
};

} // namespace statrix
