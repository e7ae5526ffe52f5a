// Help, DeBug, "Test Calculations": the window "Debug" and its popup menu.
#include "diagnostics/ui/debugwindow.h"
#include "widgets/gridview.h"

#include "app/mainwindowfixture.h"

namespace statrix {
namespace {

using DebugWindowTest = MainWindowFixture;

TEST_F(DebugWindowTest, CopiesTheSelectionAndClearsWithoutTouchingTheWorkspace) {
    Open(kExample);
    Trigger("testCalculationsAction");
    DebugWindow& debug = form->Debug();
    ASSERT_TRUE(debug.isVisible());
    EXPECT_EQ(debug.windowTitle(), "Debug");
    debug.Grid().SetCell(1, 1, "12.5");
    debug.Grid().SetCell(2, 2, "x");
    // SetCell writes to the grid behind the view, so the model is refreshed before cells are
    // selected through it.
    debug.scratchGrid->GridModel()->Refresh();
    debug.scratchGrid->SelectCells(1, 1, 2, 2);
    debug.copyAction->trigger();
    // Columns 1 to 2 of rows 1 to 2: the empty cells keep their tabs, after 12.5 and before x.
    EXPECT_EQ(services.clipboard.text, "12.5\t\r\n\tx\r\n");
    debug.clearAction->trigger();
    EXPECT_TRUE(debug.Grid().Cell(1, 1).empty());
    // Neither typing into the scratch grid nor clearing it may mark the opened document as
    // changed.
    EXPECT_FALSE(form->Work().status.DocumentModified);
}

} // namespace
} // namespace statrix
