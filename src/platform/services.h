// The services a window asks of the desktop: message boxes, file dialogs, the clipboard and the
// system's file and web handlers. Windows receive them bundled in a Platform, so every handler
// also runs headless against the recording fakes of platform/testing.
#pragma once

#include <optional>
#include <string>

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
};

struct FileDialogOptions {
    std::string title;
    std::string defaultExtension; // without the dot, e.g. "csv"; appended when the name has none
    std::string filter;           // "Description|pattern[|Description|pattern...]"
    std::string initialPath;      // folder or file the dialog starts at; empty for the last one
    bool overwritePrompt = true;  // save dialogs: ask before replacing an existing file
};

// The open and save file dialogs; an empty result means the user cancelled.
class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    virtual std::optional<std::string> OpenFile(const FileDialogOptions& options) = 0;
    virtual std::optional<std::string> SaveFile(const FileDialogOptions& options) = 0;
};

// The system clipboard: plain text (UTF-8) and pictures.
class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void SetImage(const QImage& image) = 0;
};

// Opens a file or a web address with the system's default handler, without waiting for it.
class ShellService {
public:
    virtual ~ShellService() = default;
    // `target` is a local path or an address with a scheme ("https://..."); false when the
    // system has no handler for it.
    virtual bool Open(const std::string& target) = 0;
};

// The services handed to every window.
struct Platform {
    MessageService& messages;
    FileDialogService& files;
    ClipboardService& clipboard;
    ShellService& shell;
};

} // namespace statrix
