// Recording stand-ins for the desktop services, for window tests that run headless: they keep
// every message, dialog and clipboard content a user would have seen and answer from a script.
#pragma once

#include "documents/recordingprintcanvas.h"
#include "documents/services.h"

#include <QImage>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace statrix::testing {

// Message boxes: each one shown is stored; questions take the next scripted answer, or
// `defaultAnswer` when the script is used up.
class RecordingMessages : public MessageService {
public:
    enum class Kind { Information, Question };
    struct Shown {
        Kind kind;
        std::string title;
        std::string text;
    };

    void Information(const std::string& title, const std::string& text) override {
        shown.push_back({Kind::Information, title, text});
        if (whileShown) whileShown(); // what the window does while the box is open
    }
    bool AskYesNo(const std::string& title, const std::string& text) override {
        shown.push_back({Kind::Question, title, text});
        if (answers.empty()) return defaultAnswer;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // Takes the next scripted choice; without one, the next Yes/No answer or the default.
    Answer AskYesNoCancel(const std::string& title, const std::string& text) override {
        if (choices.empty()) return AskYesNo(title, text) ? Answer::Yes : Answer::No;
        shown.push_back({Kind::Question, title, text});
        const Answer answer = choices.front();
        choices.pop_front();
        return answer;
    }

    void Status(const std::string& text) override { statuses.push_back(text); }
    std::vector<std::string> statuses; // the status notes, in order
    // Takes the next scripted choice (nullopt = cancelled); without one, the first entry and no
    // text.
    std::optional<ListChoice> ChooseFromList(const std::string& title, const std::string& listLabel,
                                             const std::vector<std::string>& entries,
                                             const std::string&) override {
        shown.push_back({Kind::Question, title, listLabel});
        lists.push_back(entries);
        if (listChoices.empty()) return ListChoice{};
        const std::optional<ListChoice> choice = listChoices.front();
        listChoices.pop_front();
        return choice;
    }

    // The texts of all boxes shown, in order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Shown& s : shown) texts.push_back(s.text);
        return texts;
    }

    std::vector<Shown> shown;
    std::deque<bool> answers;   // true = Yes
    std::deque<Answer> choices; // Yes, No or Cancel questions
    std::deque<std::optional<ListChoice>> listChoices;
    std::vector<std::vector<std::string>> lists; // the entries of every list shown
    std::function<void()> whileShown;
    bool defaultAnswer = false;
};

// File dialogs: each request is stored with its options; the result is the next scripted path
// (std::nullopt = cancelled), or cancelled when the script is used up.
class ScriptedFileDialogs : public FileDialogService {
public:
    struct Request {
        bool save;
        FileDialogOptions options;
    };

    std::optional<std::string> OpenFile(const FileDialogOptions& options) override {
        return Next(false, options);
    }
    std::optional<std::string> SaveFile(const FileDialogOptions& options) override {
        return Next(true, options);
    }
    // The next scripted path with the next scripted filter entry (0 when none is left).
    std::optional<SavedFileChoice> SaveFileOfKind(const FileDialogOptions& options) override {
        const std::optional<std::string> path = Next(true, options);
        int filter = 0;
        if (!filters.empty()) {
            filter = filters.front();
            filters.pop_front();
        }
        if (!path) return std::nullopt;
        return SavedFileChoice{*path, filter};
    }

    std::vector<Request> requests;
    std::deque<std::optional<std::string>> paths;
    std::deque<int> filters;

private:
    std::optional<std::string> Next(bool save, const FileDialogOptions& options) {
        requests.push_back({save, options});
        if (paths.empty()) return std::nullopt;
        std::optional<std::string> path = paths.front();
        paths.pop_front();
        return path;
    }
};

// A private clipboard that never touches the system's.
class FakeClipboard : public ClipboardService {
public:
    std::string Text() const override { return text; }
    void SetText(const std::string& t) override {
        text = t;
        ++textWrites;
    }
    void SetImage(const QImage& i) override {
        image = i;
        svg.clear();
        ++imageWrites;
    }
    void SetPicture(const QImage& bitmap, const std::string& vector) override {
        image = bitmap;
        svg = vector;
        ++imageWrites;
    }

    std::string text;
    QImage image;
    std::string svg; // the vector form of the last picture, empty for a bitmap alone
    int textWrites = 0;
    int imageWrites = 0;
};

// Records what would have been opened instead of starting any program.
class RecordingShell : public ShellService {
public:
    bool Open(const std::string& target) override {
        opened.push_back(target);
        return result;
    }

    std::vector<std::string> opened;
    bool result = true;
};

// A printer whose jobs keep their pages in a RecordingPrintCanvas; `jobs` holds every job
// started, finished or not, and outlives them. With `installed` false no printer job starts
// (PDF files still do).
class RecordingPrinters : public PrinterService {
public:
    struct JobRecord {
        std::string title;
        std::string pdfPath; // empty for a printer job
        bool finished = false;
        RecordingPrintCanvas pages;
    };

    const PageMeasure& PrinterPage() override { return page; }
    bool SetupPrinter() override {
        ++setups;
        return setupAnswer;
    }
    std::unique_ptr<PrintJob> StartPrinterJob(const std::string& title,
                                              std::string& error) override {
        if (!installed) {
            error = "There is no default printer currently selected.";
            return nullptr;
        }
        return Record(title, {});
    }
    std::unique_ptr<PrintJob> StartPdfJob(const std::string& path, const std::string& title,
                                          std::string&) override {
        return Record(title, path);
    }

    bool installed = true;
    bool setupAnswer = true;
    int setups = 0;
    RecordingPrintCanvas page; // the printer's page for the estimate
    std::vector<std::shared_ptr<JobRecord>> jobs;

private:
    class Job : public PrintJob {
    public:
        explicit Job(std::shared_ptr<JobRecord> record) : r_(std::move(record)) {}
        int PageWidth() const override { return r_->pages.PageWidth(); }
        int PageHeight() const override { return r_->pages.PageHeight(); }
        int TextWidth(std::string_view text) const override { return r_->pages.TextWidth(text); }
        int TextHeight(std::string_view text) const override { return r_->pages.TextHeight(text); }
        void NewPage() override { r_->pages.NewPage(); }
        void Text(int x, int y, std::string_view text, bool bold, Rgb colour) override {
            r_->pages.Text(x, y, text, bold, colour);
        }
        void Fill(int x, int y, int width, int height, Rgb colour) override {
            r_->pages.Fill(x, y, width, height, colour);
        }
        void Rule(int x1, int y1, int x2, int y2, RuleWeight weight) override {
            r_->pages.Rule(x1, y1, x2, y2, weight);
        }
        void Picture(int x, int y, int w, int h, int pw, int ph,
                     const std::function<void(graphs::Canvas&)>& draw) override {
            r_->pages.Picture(x, y, w, h, pw, ph, draw);
        }
        bool Finish(std::string&) override {
            r_->finished = true;
            return true;
        }

    private:
        std::shared_ptr<JobRecord> r_;
    };

    std::unique_ptr<PrintJob> Record(const std::string& title, const std::string& path) {
        auto record = std::make_shared<JobRecord>();
        record->title = title;
        record->pdfPath = path;
        jobs.push_back(record);
        return std::make_unique<Job>(record);
    }
};

// All five fakes and the Platform that refers to them.
struct RecordingPlatform {
    RecordingMessages messages;
    ScriptedFileDialogs files;
    FakeClipboard clipboard;
    RecordingShell shell;
    RecordingPrinters printer;
    Platform platform{messages, files, clipboard, shell, printer};

    RecordingPlatform() = default;
    RecordingPlatform(const RecordingPlatform&) = delete;
    RecordingPlatform& operator=(const RecordingPlatform&) = delete;
};

} // namespace statrix::testing
