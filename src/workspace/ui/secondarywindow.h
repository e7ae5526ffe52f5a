// SecondaryWindow: what the DOE and tool windows share. A window kept beside the main window,
// shown and hidden, never destroyed; it opens its help page, reports in a message box, and a
// change it makes is an undo step named after it.
#pragma once

#include "documents/helppages.h"
#include "documents/services.h"
#include "workspace/workspace.h"

#include <QDialog>

#include <functional>
#include <string>

namespace statrix {

class SecondaryWindow : public QDialog {
    Q_OBJECT

public:
    SecondaryWindow(Platform& platform, const QString& caption, QWidget* parent);

    // Shows the window in front.
    void Present();

protected:
    // The main window's recalculation `recalculate` (empty: none), made to end an undo step
    // named after this window: its title at the time, which some windows change with their test.
    std::function<void()> NamingEdits(Workspace& ws, std::function<void()> recalculate);
    // Opens the help page beside the program; a missing page is reported in a message box.
    void OpenHelpPage(HelpPage page);
    void ShowMessage(const std::string& text);

private:
    Platform& platform_;
};

} // namespace statrix
