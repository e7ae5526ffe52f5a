// What the tool windows share: the workspace and services they act on, the main window's
// recalculation that ends every action that writes, and a few control helpers; the window itself
// is a SecondaryWindow.
#pragma once

#include "documents/services.h"
#include "workspace/ui/secondarywindow.h"
#include "workspace/workspace.h"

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

// A tool window, in the tools' smaller font.
class ToolWindow : public SecondaryWindow {
    Q_OBJECT

public:
    ToolWindow(ToolContext context, const QString& caption, QWidget* parent);

protected:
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
