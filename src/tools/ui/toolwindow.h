// What the tool windows share: the workspace and services they act on, the main window's
// recalculation that ends every action that writes, and a few control helpers.
#pragma once

#include "documents/helppages.h"
#include "documents/services.h"
#include "workspace/workspace.h"

#include <QDialog>

#include <functional>
#include <string>

class QComboBox;
class QLineEdit;

namespace statrix {

class ModelGraphWindow;

struct ToolContext {
    Workspace& ws;
    Platform& platform;
    std::function<void()> recalculate;       // the main window's recalculation and table refresh
    std::function<void()> commitEdit;        // ends an open cell edit and recalculates when pending
    ModelGraphWindow* modelGraphs = nullptr; // the regression and correlation graph window
};

// A secondary window kept on top of the main window, shown and hidden, never destroyed.
class ToolWindow : public QDialog {
    Q_OBJECT

public:
    ToolWindow(ToolContext context, const QString& caption, QWidget* parent);

    // Shows the window in front.
    void Present();

protected:
    // Opens the help page beside the program; a missing page is reported in a message box.
    void OpenHelpPage(HelpPage page);
    void ShowMessage(const std::string& text);

    // A drop-down list of the column letters "A" to "IP" starting at `start` (0 = "A").
    static QComboBox* ColumnList(QWidget* parent, int start, const QString& name);
    // Resets the edit box to `fallback` whenever its text stops being a number (a lone "-" is
    // allowed while a negative number is typed when `allowMinus`).
    static void KeepNumber(QLineEdit* edit, const QString& fallback, bool allowMinus = false);
    // The same for whole numbers.
    static void KeepWholeNumber(QLineEdit* edit, const QString& fallback);

    ToolContext ctx_;
};

} // namespace statrix
