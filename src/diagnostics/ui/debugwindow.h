// The developer's window "Debug" (Help, DeBug, "Test Calculations"): a large scratch grid
// with a popup menu to copy the selected cells and to clear the grid. It changes nothing in the
// workspace.
#pragma once

#include "documents/services.h"
#include "workspace/editing.h"
#include "workspace/textgrid.h"

#include <QDialog>

class QAction;

namespace statrix {

class GridView;
class TextGridModel;

class DebugWindow : public QDialog {
    Q_OBJECT

public:
    explicit DebugWindow(Platform& platform, QWidget* parent = nullptr);
    ~DebugWindow() override;

    TextGrid& Grid() { return grid_; }
    // The selected block in grid coordinates (the current cell when nothing is selected).
    CellRect Selection() const;

    void onCopyClicked();  // popup "Copy"
    void onClearClicked(); // popup "Clear"

    GridView* scratchGrid = nullptr;
    QAction* copyAction = nullptr;
    QAction* clearAction = nullptr;

private:
    Platform& platform_;
    TextGrid grid_;
    TextGridModel* model_ = nullptr;
};

} // namespace statrix
