// What the DOE windows share: the services, the workspace and the DOE state they act on and the
// main window's recalculation that ends every action; the window itself is a SecondaryWindow.
#pragma once

#include "documents/services.h"
#include "factorial/doestate.h"
#include "workspace/ui/secondarywindow.h"
#include "workspace/workspace.h"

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

class DoeDialog : public SecondaryWindow {
    Q_OBJECT

public:
    DoeDialog(DoeContext context, const QString& caption, QWidget* parent);

    // The window brings its own tables up to date after a recalculation.
    virtual void Recalculated() {}

protected:
    DoeContext ctx_;
};

} // namespace statrix

class QTableWidget;

namespace statrix {

// Shows the level grid of the Rename and Block Level windows: one column per factor headed by
// its name, its level names 1 to 11 below, right-aligned.
void ShowLevelGrid(QTableWidget* table, const std::vector<std::vector<std::string>>& grid);

} // namespace statrix
