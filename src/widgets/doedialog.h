// What the DOE windows share: the services, the workspace and the DOE state they act on, the main
// window's recalculation that ends every action, and the help pages beside the program.
#pragma once

#include "documents/helppages.h"
#include "documents/services.h"
#include "factorial/doestate.h"
#include "workspace/workspace.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

namespace statrix {

struct DoeContext {
    Workspace& ws;
    DoeState& doe;
    Platform& platform;
    std::function<void()> recalculate; // the main window's recalculation and table refresh
};

class DoeDialog : public QDialog {
    Q_OBJECT

public:
    DoeDialog(DoeContext context, const QString& caption, QWidget* parent);

    // The window brings its own tables up to date after a recalculation.
    virtual void Recalculated() {}

protected:
    // Opens the help page beside the program; a missing page is reported in a message box.
    void OpenHelpPage(HelpPage page);
    void ShowMessage(const std::string& text);

    DoeContext ctx_;
};

} // namespace statrix

class QTableWidget;

namespace statrix {

// Shows the level grid of the Rename and Block Level windows: one column per factor headed by
// its name, its level names 1 to 11 below, right-aligned.
void ShowLevelGrid(QTableWidget* table, const std::vector<std::vector<std::string>>& grid);

} // namespace statrix
