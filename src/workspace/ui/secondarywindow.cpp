// SecondaryWindow: the base of the DOE and tool windows.
#include "workspace/ui/secondarywindow.h"

#include "platform/folders.h"
#include "workspace/edithistory.h"

namespace statrix {

// Creates a modeless tool window and gives derived windows named undo steps, help and messages.
SecondaryWindow::SecondaryWindow(Platform& platform, const QString& caption, QWidget* parent)
    : QDialog(parent, Qt::Tool), platform_(platform) {
    setWindowTitle(caption);
    setModal(false);
}

void SecondaryWindow::Present() {
    show();
    raise();
    activateWindow();
}

std::function<void()> SecondaryWindow::NamingEdits(Workspace& ws,
                                                   std::function<void()> recalculate) {
    if (!recalculate) return recalculate;
    // The function returned refers to this window and to `ws`, so both must outlive it. The name
    // is set first, because the recalculation ends the undo step.
    return [this, &ws, recalculate = std::move(recalculate)] {
        NameEdit(ws, windowTitle().toStdString());
        recalculate();
    };
}

void SecondaryWindow::OpenHelpPage(HelpPage page) {
    statrix::OpenHelpPage(platform_, ProgramFolder(), page);
}

void SecondaryWindow::ShowMessage(const std::string& text) {
    platform_.messages.Information("Statrix", text);
}

} // namespace statrix
